#!/usr/bin/env bash
# Runs one JUnit test class against libVokCommon.so built with AddressSanitizer,
# the sanitizer's runtime loaded into the JVM: a use-after-free, a double free
# or a write past a native's block is reported, and fails the run. The JVM's
# own signals and memory are left to it (no leak check, its SEGV handler).
# The tree is configured and built here, the same for every class, so that the
# callers share one.
#   region: RegionThreadsTest, eight Java threads mixing every region call
#           through the peer class (what a race would free twice)
#   AES:    AesEcbTest, every length from 0 to 300 and some large ones, both
#           directions, with and without padding (the padding needs 16 bytes
#           of room after the native's copy of the data)
# Usage: tests/support/junit_under_asan.sh BUILD_DIR NAME CLASS
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$1" name="$2" class="$3"
jobs="$(nproc 2>/dev/null || echo 2)"
mkdir -p "$build"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ \
         -DCMAKE_C_COMPILER=gcc -DVOK_SANITIZE=address -DVOK_WITH_BENCH=OFF -DVOK_WITH_EXAMPLES=OFF &&
       cmake --build "$build" -j "$jobs" --target VokCommon vok_java_tests; } >"$build/build.log" 2>&1; then
  tail -n 40 "$build/build.log"
  echo "$name under ASan: the build failed (log: $build/build.log)"
  exit 1
fi
junit="$(sed -n 's/^VOK_JUNIT_JAR:FILEPATH=//p' "$build/CMakeCache.txt")"
log="$build/${class##*.}-under-asan.log"
status=0
LD_PRELOAD="$(g++ -print-file-name=libasan.so)" \
  ASAN_OPTIONS="detect_leaks=0:handle_segv=0:allow_user_segv_handler=1" \
  java -Xcheck:jni -Djava.library.path="$build" -Dvok.source.dir="$root" -Dvok.build.dir="$build" \
  -jar "$junit" --disable-banner --disable-ansi-colors --details=summary --fail-if-no-tests \
  --class-path "$build/test-classes:$build/classes" \
  --select-class "$class" >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ] || grep -q "ERROR: AddressSanitizer" "$log"; then
  tail -n 60 "$log"
  echo "$name under ASan: FAILED (log: $log)"
  exit 1
fi
echo "$name under ASan: clean"
