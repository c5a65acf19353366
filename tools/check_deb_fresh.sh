#!/usr/bin/env bash
# Installs the game's .deb on a fresh Debian 12 and plays it there, the way a player would get it:
# debootstrap makes a minimal bookworm in a folder, `apt install ./rivetrun_*.deb` pulls what the
# package asks for from Debian's mirror, and an ordinary user starts the installed game from a
# folder of their own, headless, then from its desktop entry in an Xvfb screen. The screen is kept
# as a PNG to look at.
#
#   sudo tools/check_deb_fresh.sh [BUILD] [FOLDER]     # BUILD defaults to build/, FOLDER to build/fresh-debian
#
# Needs root (debootstrap, chroot, mounts) and Debian's mirror; it is not a step of .ci/run, since a
# minimal system is a 40 MB download and a few minutes. A FOLDER that already holds a system is
# reused, so a second run only reinstalls the package.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
root="${2:-$build/fresh-debian}"
mirror="${RIVET_DEBIAN_MIRROR:-http://deb.debian.org/debian}"

fail() { echo "check_deb_fresh: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || fail "needs root (debootstrap, chroot and mounts): run it with sudo"
command -v debootstrap >/dev/null || apt-get install -y -q debootstrap >/dev/null ||
  fail "debootstrap is missing and could not be installed"

(cd "$build" && cpack -G DEB >"$build/cpack.log" 2>&1) || fail "cpack could not make the .deb: $(tail -3 "$build/cpack.log")"
deb="$(ls "$build"/rivetrun_*.deb | head -1)"

if [ ! -x "$root/usr/bin/apt" ]; then
  echo "check_deb_fresh: making a minimal Debian 12 in $root"
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$build/debootstrap.log" 2>&1 ||
    fail "debootstrap failed: $(tail -3 "$build/debootstrap.log")"
fi

mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
mkdir -p "$root/dev/pts"
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount --bind /dev "$root/dev" && mounted+=("$root/dev")
mount -t devpts devpts "$root/dev/pts" && mounted+=("$root/dev/pts")
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

in_root sh -c 'apt-get purge -y -q rivetrun >/dev/null 2>&1; apt-get update -q >/dev/null &&
  cd /tmp && apt install -y -q ./rivetrun_*.deb' >"$build/fresh-install.log" 2>&1 ||
  fail "apt install of the .deb failed: $(tail -5 "$build/fresh-install.log")"
grep -E 'newly installed|Setting up rivetrun' "$build/fresh-install.log" | sed 's/^/check_deb_fresh: /'

in_root sh -c 'id player >/dev/null 2>&1 || useradd -m player'
report="$(in_root su - player -c 'rm -rf ~/.local/share/rivetrun /tmp/elsewhere; mkdir -p /tmp/elsewhere &&
  cd /tmp/elsewhere && rivetrun --headless --scene Level1 --autoplay --report 2>/dev/null')" ||
  fail "the installed game failed headless"
grep -q '"levelComplete":true' <<<"$report" || fail "the installed game's bot did not finish Level1: $report"
echo "check_deb_fresh: headless from /tmp/elsewhere: $(grep -o '"scene":"[^"]*"\|"stateHash":"[^"]*"\|"levelComplete":[a-z]*' <<<"$report" | paste -sd' ')"

# The desktop entry, as a menu would start it, in a screen of its own.
in_root sh -c 'apt-get install -y -q xvfb xauth libglib2.0-bin x11-apps netpbm procps >/dev/null 2>&1' ||
  fail "could not install Xvfb in the fresh system"
cat >"$root/tmp/desktop-launch.sh" <<'EOF'
cd /tmp/elsewhere
SDL_AUDIODRIVER=dummy gio launch /usr/share/applications/rivetrun.desktop &
sleep 6
xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >/tmp/desktop-launch.png
pgrep -x rivetrun >/dev/null || { echo "the desktop entry started no game" >&2; exit 1; }
pkill -TERM -x rivetrun; sleep 1
test -f ~/.local/share/rivetrun/settings.db || { echo "no save in ~/.local/share/rivetrun" >&2; exit 1; }
EOF
chmod +x "$root/tmp/desktop-launch.sh"
in_root su - player -c 'xvfb-run -a -s "-screen 0 1280x720x24" /tmp/desktop-launch.sh' >"$build/fresh-desktop.log" 2>&1 ||
  fail "the desktop entry's run failed: $(tail -3 "$build/fresh-desktop.log")"
cp "$root/tmp/desktop-launch.png" "$build/fresh-debian-desktop.png"
echo "check_deb_fresh: started from its desktop entry; the screen is $build/fresh-debian-desktop.png"
