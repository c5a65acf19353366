#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang into build-fuzz/ and runs
# each for a fixed time. Fails when any target finds a crash, a hang, a leak or a
# sanitizer report; what it found is left in build-fuzz/findings/<target>/ (copy it
# into tests/fuzz/regressions/<target>/ once fixed, so the suite replays it).
#
#   tools/fuzz.sh [SECONDS] [TARGET...]    default: 60 seconds, every target
#   RIVET_FUZZ_JOBS=4 tools/fuzz.sh 1800   several workers per target (long runs)
#
# New inputs that reach new code stay in build-fuzz/corpus/<target>/; the committed
# seeds in tests/fuzz/corpus/ are only read.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
shift || true
build="${RIVET_FUZZ_BUILD_DIR:-$here/build-fuzz}"
jobs="${RIVET_FUZZ_JOBS:-1}"

# clang and its sanitizer and fuzzer runtimes are needed for this build only; the rest are
# the normal build's packages (Box2D, SDL2, ...).
RIVET_EXTRA_PACKAGES="clang libclang-rt-14-dev" RIVET_SETUP_ONLY_PACKAGES=1 "$here/tools/setup.sh" "$build"

cmake --preset fuzz -S "$here" -B "$build" >/dev/null
# Every target is a file tests/fuzz/targets/<Name>Fuzz.cpp, named <name> in lower case (as CMake names it).
targets=("$@")
if [ "${#targets[@]}" -eq 0 ]; then
  for f in "$here"/tests/fuzz/targets/*Fuzz.cpp; do
    stem="$(basename "$f" .cpp)"
    targets+=("$(echo "${stem%Fuzz}" | tr '[:upper:]' '[:lower:]')")
  done
fi
cmake --build "$build" -j"${RIVET_BUILD_JOBS:-8}" --target "${targets[@]/#/fuzz-}"

failed=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  findings="$build/findings/$t"
  mkdir -p "$corpus" "$findings"
  # A target's own seeds come first; one without any starts from nothing (the replay test says so).
  seeds=()
  [ -d "$here/tests/fuzz/corpus/$t" ] && seeds=("$here/tests/fuzz/corpus/$t")
  dict=()
  [ -f "$here/tests/fuzz/dict/$t.dict" ] && dict=(-dict="$here/tests/fuzz/dict/$t.dict")
  log="$build/fuzz-$t.log"
  echo "fuzz: $t for ${seconds}s ($jobs job(s)), log in $log" >&2
  status=0
  if [ "$jobs" -gt 1 ]; then
    # Fork mode keeps going after a finding and keeps each one.
    (cd "$findings" && "$build/fuzz-$t" "${dict[@]}" -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 \
      -ignore_ooms=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=32768 \
      -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" >"$log" 2>&1) || status=$?
  else
    (cd "$findings" && "$build/fuzz-$t" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -max_len=32768 -print_final_stats=1 -artifact_prefix="$findings/" \
      "$corpus" "${seeds[@]}" >"$log" 2>&1) || status=$?
  fi
  found=$(find "$findings" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  runs=$(grep -oE '(stat::number_of_executed_units: *[0-9]+|#[0-9]+)' "$log" | tail -1 | grep -oE '[0-9]+$' || echo 0)
  echo "fuzz: $t: $runs inputs, $found finding(s), exit $status" >&2
  if [ "$status" -ne 0 ] || [ "$found" -gt 0 ]; then failed+=("$t"); fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (see $build/findings/)" >&2
  exit 1
fi
