#!/usr/bin/env bash
# Installs a built game into a temporary prefix and plays it from another folder, as a player
# would after `cmake --install`: headless with the bot (its report must show Level1 played), and in
# a window under Xvfb, whose save must land in $XDG_DATA_HOME/rivetrun, else in
# ~/.local/share/rivetrun, and never in the folder the game was started from. Then packs the .deb
# (cpack) and checks what it holds and what it asks of apt.
#
#   tools/check_install.sh [BUILD_DIR]    default: build/
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
tmp="$(mktemp -d "${TMPDIR:-/tmp}/rivetrun-install-XXXXXX")"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "check_install: $*" >&2
  exit 1
}

prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/rivetrun share/rivetrun/assets/scenes/build.json share/applications/rivetrun.desktop \
  share/icons/hicolor/256x256/apps/rivetrun.png; do
  [ -e "$prefix/$f" ] || fail "the install has no $f"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/rivetrun.desktop" || fail "the .desktop file is not valid"
fi
# A release build carries no path of the checkout: the installed game finds its assets beside itself.
if grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" && grep -qF "$here" "$prefix/bin/rivetrun"; then
  fail "the installed executable names the source tree ($here)"
fi

elsewhere="$tmp/elsewhere"
mkdir -p "$elsewhere" "$tmp/home"
cd "$elsewhere"
report="$(env -u XDG_DATA_HOME -u RIVET_ASSETS HOME="$tmp/home" "$prefix/bin/rivetrun" --headless --scene Level1 \
  --autoplay --frames 300 --report 2>"$tmp/headless.log")" || fail "the installed game failed headless: $(tail -3 "$tmp/headless.log")"
case "$report" in
  '{"scene":"Level1","frames":300,'*) ;;
  *) fail "the installed game's headless report is not Level1's 300 frames: ${report:0:200}" ;;
esac
echo "check_install: headless from $elsewhere: ${report:0:160}..."

# A window run keeps the player's save; it goes to the data folder, never to the current one.
if command -v xvfb-run >/dev/null; then
  window() {
    SDL_AUDIODRIVER=dummy xvfb-run -a "$prefix/bin/rivetrun" --frames 30 >"$tmp/window.log" 2>&1 ||
      fail "the installed game failed in a window: $(tail -3 "$tmp/window.log")"
  }
  env -u RIVET_ASSETS HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" bash -c "$(declare -f window fail); prefix='$prefix' tmp='$tmp' window"
  [ -f "$tmp/data/rivetrun/settings.db" ] || fail "no save in \$XDG_DATA_HOME/rivetrun after a window run"
  env -u RIVET_ASSETS -u XDG_DATA_HOME HOME="$tmp/home" bash -c "$(declare -f window fail); prefix='$prefix' tmp='$tmp' window"
  [ -f "$tmp/home/.local/share/rivetrun/settings.db" ] || fail "no save in ~/.local/share/rivetrun after a window run"
  echo "check_install: window runs saved in \$XDG_DATA_HOME/rivetrun and ~/.local/share/rivetrun"
fi
[ -z "$(ls -A "$elsewhere")" ] || fail "the game left files in the folder it was started from: $(ls -A "$elsewhere")"

# The package: the same files under /usr, and dependencies that are Debian packages.
(cd "$build" && cpack -G DEB -B "$tmp/deb" >"$tmp/cpack.log" 2>&1) || fail "cpack could not make the .deb: $(tail -3 "$tmp/cpack.log")"
deb="$(ls "$tmp"/deb/rivetrun_*.deb)"
contents="$(dpkg-deb --contents "$deb")"
for f in usr/bin/rivetrun usr/lib/rivetrun/librivetrun-remote.so usr/share/rivetrun/assets/scenes/build.json usr/share/applications/rivetrun.desktop \
  usr/share/icons/hicolor/256x256/apps/rivetrun.png; do
  grep -q " \./$f\$" <<<"$contents" || fail "the .deb has no /$f"
done
depends="$(dpkg-deb --field "$deb" Depends)"
[ -n "$depends" ] || fail "the .deb asks for no packages; the libraries it links would be missing"
echo "check_install: $(basename "$deb") depends on: $depends"
