#!/usr/bin/env bash
# Installs the Debian packages the build needs (only the missing ones), then
# configures and builds into the given folder. Shared by ./play, ./test and CI.
#
#   tools/setup.sh [BUILD_DIR] [CMAKE_ARGS...]
#   RIVET_PRESET      the configuration of CMakePresets.json (release, debug, sanitizers, fuzz); release
#   RIVET_BUILD_TYPE  overrides the preset's build type
#   RIVET_TARGETS     builds only these targets (./play: the game alone); everything by default
#   RIVET_JOBS        compilers run at once; all cores by default
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${1:-$here/build}"
shift || true

# tiled: the map editor levels are drawn in; the tests export its maps with it.
# The python, font and vorbis packages run the asset generators, which the tests run too.
packages=(build-essential cmake pkg-config python3 libbox2d-dev libsdl2-dev libsdl2-image-dev
          libsdl2-ttf-dev libsdl2-mixer-dev libsqlite3-dev nlohmann-json3-dev libcpp-httplib-dev
          libgtest-dev libgmock-dev xvfb xauth tiled
          python3-pil python3-numpy python3-fonttools vorbis-tools fonts-dotgothic16 fonts-dejavu-core
          ${RIVET_EXTRA_PACKAGES:-})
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

build_type=()
[ -n "${RIVET_BUILD_TYPE:-}" ] && build_type=(-DCMAKE_BUILD_TYPE="$RIVET_BUILD_TYPE")
cmake --preset "${RIVET_PRESET:-release}" -S "$here" -B "$build_dir" "${build_type[@]}" "$@" >/dev/null
targets=()
for t in ${RIVET_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build_dir" -j"${RIVET_JOBS:-$(nproc)}" "${targets[@]}"
