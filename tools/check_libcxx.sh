#!/usr/bin/env bash
# Compiles the game's sources (src/: host, game and the executable's main, what the browser build
# compiles) with clang and LLVM's libc++, and fails on any error or warning. The browser build is
# clang and libc++ too; GCC and libstdc++ forgive things it does not (a header that another one
# happens to include, a library extension), and this finds them natively in a minute or two.
#
# Syntax only, nothing linked: Debian's Box2D, cpp-httplib and GoogleTest are C++ libraries built
# against libstdc++, and cpp-httplib's interface passes std::string, so objects built against
# libc++ cannot link with them. Clang's checks and template instantiation all run in the front
# end; leaving out code generation halves the time (about 80 s on two cores).
#
#   tools/check_libcxx.sh       RIVET_JOBS=4 limits the compilers run at once
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${RIVET_LIBCXX_BUILD_DIR:-$here/build-libcxx}"
cd "$here"

# Coroutines come through the host's shim: libc++ before 14 has no <coroutine>.
if grep -rnE '^\s*#\s*include\s*<(experimental/)?coroutine>' src tests bench tools --include='*.h' \
  --include='*.cpp' | grep -v '^src/host/core/Coroutine.h:'; then
  echo "check_libcxx: include host/core/Coroutine.h instead of the coroutine header" >&2
  exit 1
fi

RIVET_EXTRA_PACKAGES="clang libc++-14-dev libc++abi-14-dev" RIVET_SETUP_ONLY_PACKAGES=1 "$here/tools/setup.sh" "$build"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-stdlib=libc++" >/dev/null

# Every compile command CMake would run for src/, with its own flags (our warnings-as-errors included).
python3 - "$build/compile_commands.json" "$here/src/" "${RIVET_JOBS:-$(nproc)}" <<'PY'
import concurrent.futures, json, os, shlex, subprocess, sys

src, jobs = sys.argv[2], int(sys.argv[3])
commands = [e for e in json.load(open(sys.argv[1])) if os.path.abspath(e["file"]).startswith(src)]
# The game's HTTP client also builds without TLS (the browser has no OpenSSL): it is checked a
# second time with cpp-httplib's TLS members hidden.
for entry in list(commands):
    if entry["file"].endswith("src/ads/RemoteConfigClient.cpp"):
        commands.append(dict(entry, command=entry["command"] + " -UCPPHTTPLIB_OPENSSL_SUPPORT"))


def check_one(entry):
    args = shlex.split(entry["command"])
    at = args.index("-o")
    args[at:at + 2] = ["-fsyntax-only"]
    run = subprocess.run(args, cwd=entry["directory"], capture_output=True, text=True)
    return entry["file"], run.returncode, run.stdout + run.stderr


failed = 0
with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    for source, code, text in pool.map(check_one, commands):
        if code != 0 or text.strip():
            failed += 1
            sys.stdout.write(text)
            print("check_libcxx: %s: %s" % (os.path.relpath(source), "failed" if code else "warned"))
print("check_libcxx: %d of %d sources compile cleanly with clang and libc++" % (len(commands) - failed, len(commands)))
sys.exit(1 if failed else 0)
PY
