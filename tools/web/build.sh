#!/usr/bin/env bash
# Builds the browser version of the game into build-web/site/: index.html and what it loads,
# nothing else a web server needs.
#
# Everything comes from Debian: emscripten, and the libraries' own source packages (SDL2 and
# its image, font and sound libraries, FreeType, Box2D, SQLite), built once with emscripten
# into build-web/deps/prefix and kept between runs. Emscripten's "ports" would download their
# sources from the internet, which a Debian machine does not need to reach.
#
#   tools/web/build.sh            the libraries (once), then the game
#   tools/web/build.sh --deps     only the libraries
#
# RIVET_JOBS sets the parallel jobs (default: all cores); the libraries take
# RIVET_WEB_DEPS_JOBS when it is set.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
web="${RIVET_WEB_DIR:-$here/build-web}"
deps="$web/deps"
prefix="$deps/prefix"
sources="$deps/src"
jobs="${RIVET_JOBS:-$(nproc)}"
deps_jobs="${RIVET_WEB_DEPS_JOBS:-$jobs}"
only_deps=0
[ "${1:-}" = "--deps" ] && only_deps=1

say() { echo "web: $*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# ---- tools -------------------------------------------------------------------------------

packages=(emscripten dpkg-dev tcl chromium nlohmann-json3-dev build-essential cmake python3 xz-utils ${RIVET_EXTRA_PACKAGES:-})
# The browser test drives Chromium through playwright-core from npm; a node that came without
# npm (Debian splits them) gets Debian's.
command -v npm >/dev/null 2>&1 || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
updated=0
if [ "${#missing[@]}" -gt 0 ]; then
  say "installing ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  updated=1
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Node 18 and later fetch files through their own fetch(), which cannot read the file paths
# emscripten's tools hand it; the optimiser's passes look for acorn where Debian puts it.
export NODE_OPTIONS="--no-experimental-fetch${NODE_OPTIONS:+ $NODE_OPTIONS}"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# ---- library sources ---------------------------------------------------------------------

# The source packages, by the folder they build in.
declare -A source_package=(
  [sdl2]=libsdl2 [sdl2-image]=libsdl2-image [sdl2-ttf]=libsdl2-ttf [sdl2-mixer]=libsdl2-mixer
  [freetype]=freetype [box2d]=box2d [sqlite3]=sqlite3
)

have_deb_src() {
  grep -rqsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}

# A deb-src entry for the mirror apt already uses, so `apt-get source` can fetch.
add_deb_src() {
  local uri="" suite="bookworm"
  uri="$(grep -rhsE '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '{print $2}' |
           grep -E '/debian/?$' | head -n1 || true)"
  if [ -z "$uri" ]; then
    uri="$(grep -hsE '^deb[[:space:]]' /etc/apt/sources.list 2>/dev/null | awk '{for (i = 2; i <= NF; i++)
             if ($i ~ /^(https?|file):/) { print $i; exit }}' | grep -E '/debian/?$' | head -n1 || true)"
  fi
  [ -n "$uri" ] || uri="http://deb.debian.org/debian"
  if [ -r /etc/os-release ]; then
    # shellcheck disable=SC1091
    suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  fi
  say "adding the source packages of $uri ($suite) to apt"
  as_root tee /etc/apt/sources.list.d/rivetrun-deb-src.sources >/dev/null <<EOF
Types: deb-src
URIs: $uri
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  updated=1
}

fetch_source() {
  local name="$1" pkg="${source_package[$1]}"
  [ -f "$sources/$name/.fetched" ] && return 0
  have_deb_src || add_deb_src
  local tmp
  tmp="$(mktemp -d "$deps/fetch-XXXXXX")"
  say "fetching the source package $pkg"
  if ! (cd "$tmp" && apt-get source -qq "$pkg" >/dev/null 2>"$tmp/log"); then
    if [ "$updated" = 0 ]; then
      as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
      updated=1
    fi
    (cd "$tmp" && apt-get source -qq "$pkg" >/dev/null 2>"$tmp/log") || {
      cat "$tmp/log" >&2
      rm -rf "$tmp"
      return 1
    }
  fi
  local dir
  dir="$(find "$tmp" -mindepth 1 -maxdepth 1 -type d | head -n1)"
  rm -rf "${sources:?}/$name"
  mv "$dir" "$sources/$name"
  rm -rf "$tmp"
  touch "$sources/$name/.fetched"
}

# ---- libraries ---------------------------------------------------------------------------

common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
        -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF)
declare -A recipe=(
  [sdl2]="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF"
  [box2d]="-DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF"
  [freetype]="-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
  [sdl2-ttf]="-DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF"
  [sdl2-image]="-DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF"
  # WAV effects and Ogg Vorbis music through the decoder that ships inside SDL2_mixer.
  [sdl2-mixer]="-DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_VORBIS=STB"
  [sqlite3]="-O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0"
)
order=(sdl2 box2d freetype sdl2-ttf sdl2-image sdl2-mixer sqlite3)

# A library is built again only when its recipe or its source changed.
stamp_of() {
  local name="$1"
  printf '%s\n%s\n' "${recipe[$name]}" "$(cat "$sources/$name/debian/changelog" 2>/dev/null | head -n1)" |
    sha1sum | cut -c1-16
}

build_library() {
  local name="$1" stamp
  stamp="$(stamp_of "$name")"
  [ "$(cat "$prefix/.built-$name" 2>/dev/null || true)" = "$stamp" ] && return 0
  local src="$sources/$name" out="$deps/build/$name" log="$deps/build/$name.log"
  rm -rf "$out"
  mkdir -p "$out"
  say "building $name (log: $log)"
  local start=$SECONDS
  if [ "$name" = sqlite3 ]; then
    # The amalgamation is made by the source tree's own tools (tclsh), then compiled as one file.
    {
      (cd "$out" && "$src/configure" --disable-tcl --enable-static --disable-shared &&
        make -j"$deps_jobs" sqlite3.c sqlite3.h) &&
        # shellcheck disable=SC2086
        (cd "$out" && emcc ${recipe[sqlite3]} -c sqlite3.c -o sqlite3.o && emar rcs libsqlite3.a sqlite3.o) &&
        mkdir -p "$prefix/lib" "$prefix/include" &&
        cp "$out/libsqlite3.a" "$prefix/lib/" && cp "$out/sqlite3.h" "$prefix/include/"
    } >"$log" 2>&1 || { tail -n 30 "$log" >&2; return 1; }
  else
    {
      # shellcheck disable=SC2086
      emcmake cmake -S "$src" -B "$out" "${common[@]}" ${recipe[$name]} &&
        cmake --build "$out" -j"$deps_jobs" && cmake --install "$out"
    } >"$log" 2>&1 || { tail -n 30 "$log" >&2; return 1; }
  fi
  echo "$stamp" >"$prefix/.built-$name"
  say "built $name in $((SECONDS - start)) s"
}

mkdir -p "$sources" "$prefix/include" "$deps/build"
for name in "${order[@]}"; do
  fetch_source "$name"
  build_library "$name"
done
# Header-only: Debian's headers serve any target.
if [ ! -d "$prefix/include/nlohmann" ]; then
  cp -r /usr/include/nlohmann "$prefix/include/"
fi
[ "$only_deps" = 1 ] && exit 0

# ---- the game ----------------------------------------------------------------------------

game="$web/game"
site="$web/site"
say "building the game (RIVET_JOBS=$jobs)"
emcmake cmake -S "$here" -B "$game" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DRIVET_WEB_PREFIX="$prefix" >"$web/configure.log" 2>&1 ||
  { tail -n 40 "$web/configure.log" >&2; exit 1; }
cmake --build "$game" -j"$jobs" --target rivetrun-site
# The site is made afresh from the build's output: nothing stale stays for a server to give out.
rm -rf "$site.new"
cp -r "$game/site" "$site.new"
rm -rf "$site"
mv "$site.new" "$site"
say "the site is in $site ($(du -sh "$site" | cut -f1)); serve it with tools/web/serve.py"
