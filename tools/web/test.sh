#!/usr/bin/env bash
# The browser test of .ci/run: builds the site (tools/web/build.sh), installs the pinned
# playwright-core from npm (no browser download: Debian's chromium is driven), then runs
# tools/web/test.mjs against build-web/site/ on 127.0.0.1. The native build (./test) must be
# there first: the browser's state hashes are compared with its own.
#
#   tools/web/test.sh [test.mjs options]     e.g. --shots DIR, --only NAME
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
"$here/tools/web/build.sh"
[ -x "$here/build/rivetrun" ] || "$here/tools/setup.sh" "$here/build"
cd "$here/tools/web"
# The lock file pins playwright-core; its install script would fetch browsers, which we never use.
if ! node -e 'require.resolve("playwright-core")' 2>/dev/null ||
   [ "$(node -p 'require("playwright-core/package.json").version' 2>/dev/null)" != \
     "$(node -p 'require("./package-lock.json").packages["node_modules/playwright-core"].version')" ]; then
  npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
fi
exec node "$here/tools/web/test.mjs" --site "${RIVET_WEB_DIR:-$here/build-web}/site" --native "$here/build/rivetrun" "$@"
