#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer included) and runs all of them at once, each for
# SECONDS over a scratch copy of its seed corpus fuzz/corpus/<target>/, so the
# committed corpus never grows. Any crash, leak, timeout or sanitizer report
# fails; the input that caused it is kept in BUILD_DIR/corpus-work/<target>/.
# Usage: tools/ci-fuzz.sh [SECONDS] [BUILD_DIR]   (30 s; build-fuzz beside the sources)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
build="${2:-$root/build-fuzz}"
jobs="$(nproc 2>/dev/null || echo 2)"

mkdir -p "$build"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
         -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVOK_FUZZ=ON \
         -DVOK_WITH_JVM=OFF -DVOK_WITH_TESTS=OFF -DVOK_WITH_BENCH=OFF &&
       cmake --build "$build" -j "$jobs"; } >"$build/build.log" 2>&1; then
  tail -n 40 "$build/build.log"
  echo "fuzz: the build failed (log: $build/build.log)"
  echo "fuzz targets passed: 0 of 1"
  exit 1
fi

# The targets are the sources, so a stale binary of a removed one never runs.
targets=()
for source in "$root"/fuzz/*_fuzzer.cpp; do
  [ -f "$source" ] && targets+=("$(basename "$source" .cpp)")
done

work="$build/corpus-work"
rm -rf "$work"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"

for name in "${targets[@]}"; do
  dir="$work/$name"
  mkdir -p "$dir/corpus"
  if [ -d "$root/fuzz/corpus/$name" ]; then
    cp -R "$root/fuzz/corpus/$name/." "$dir/corpus/"
  fi
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$dir/")
  [ -f "$root/fuzz/$name.dict" ] && args+=(-dict="$root/fuzz/$name.dict")
  # The region targets read in small blocks (fuzz/region_small_limits.h): inputs
  # of up to 16 KiB cross hundreds of blocks.
  case "$name" in region_*) args+=(-max_len=16384) ;; esac
  ( rc=0
    "$build/fuzz/$name" "${args[@]}" "$dir/corpus" >"$dir/log" 2>&1 || rc=$?
    echo "$rc" >"$dir/rc" ) &
done
wait

passed=0
for name in "${targets[@]}"; do
  dir="$work/$name"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -n 1)"
  if [ "$(cat "$dir/rc")" = 0 ]; then
    passed=$((passed + 1))
    echo "fuzz $name: clean after ${runs:-?} runs in ${seconds} s"
  else
    tail -n 40 "$dir/log"
    echo "fuzz $name: FAILED (exit $(cat "$dir/rc")); log and input in $dir/"
  fi
done
echo "fuzz targets passed: $passed of ${#targets[@]}"
[ "$passed" = "${#targets[@]}" ]
