#!/usr/bin/env bash
# Installs the Debian packages the build needs (only the missing ones), then
# configures and builds into the given folder. Shared by ./play, ./test and CI.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${1:-$here/build}"
shift || true

# tiled: the map editor levels are drawn in; the tests export its maps with it.
packages=(build-essential cmake pkg-config python3 libbox2d-dev libsdl2-dev libsdl2-image-dev
          libsdl2-ttf-dev libsdl2-mixer-dev libsqlite3-dev nlohmann-json3-dev libcpp-httplib-dev
          libgtest-dev libgmock-dev xvfb xauth tiled ${RIVET_EXTRA_PACKAGES:-})
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}" >&2
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The fuzz build configures itself with clang (tools/fuzz.sh); it only needs the packages.
[ "${RIVET_SETUP_ONLY_PACKAGES:-0}" = 1 ] && exit 0

cmake -S "$here" -B "$build_dir" -DCMAKE_BUILD_TYPE="${RIVET_BUILD_TYPE:-Release}" "$@" >/dev/null
cmake --build "$build_dir" -j"${RIVET_JOBS:-$(nproc)}"
