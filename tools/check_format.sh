#!/usr/bin/env bash
# Checks that every C++ file under src/, tests/, bench/ and tools/ is formatted as the
# repository's .clang-format says, with clang-format 14 (other versions format a few
# constructs differently, so the version is pinned). Lists the files that differ and
# exits 1 when there is any. Installs clang-format-14 from Debian's packages if missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

if ! command -v clang-format-14 >/dev/null; then
  echo "check_format: installing clang-format-14" >&2
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends clang-format-14
fi

mapfile -t files < <(find src tests bench tools -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.cc' -o -name '*.hpp' \) | sort)
if [ "${#files[@]}" -eq 0 ]; then
  echo "check_format: no C++ files found under $here" >&2
  exit 2
fi
bad=()
for f in "${files[@]}"; do
  clang-format-14 --style=file --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ "${#bad[@]}" -gt 0 ]; then
  printf 'not formatted: %s\n' "${bad[@]}"
  echo "check_format: ${#bad[@]} of ${#files[@]} files differ; run clang-format-14 -i on them" >&2
  exit 1
fi
echo "check_format: ${#files[@]} files formatted"
