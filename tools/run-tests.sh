#!/usr/bin/env bash
# Runs the test suites, given the configured and built host tree BUILD_DIR.
# The suites are the rows of suite_table below, in the order of a full run;
# `tools/run-tests.sh --list` (and `./vok help`) prints them. The extra build
# folders sit beside BUILD_DIR. Ends with "N passed, N failed" (tests of every
# suite, one per fuzz target, one failure per failed build) and exits non-zero
# when anything failed. A suite whose toolchain is missing fails, unless
# VOK_ALLOW_SKIP=1 lets it be skipped. A test still running after five
# minutes fails, so that a hang (under qemu, say) cannot stall the run.
# Each suite's line in the summary says how long it took.
# Usage: tools/run-tests.sh BUILD_DIR [SUITE...]   (default: all, in order)
#        tools/run-tests.sh --list
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=cross-builds.sh
. "$root/tools/cross-builds.sh"

# The suites, one row each, in the order of a full run:
#   NAME | PROBE | RUN | WHAT PROBE LOOKS FOR | WHAT THE SUITE RUNS
# PROBE (a command) says whether the suite's toolchain is here; RUN runs the
# suite. The ndk-* row is one suite per ABI of cmake/android-abis.tsv (its
# suite column): {abi}, {suite} and {qemu} are the ABI's own, {on} where its
# tests run; in any row's texts {deps} is the dependency folder. Each suite's build folder is
# build-NAME/ beside BUILD_DIR (the art suite's build-art-ABI/).
suite_table() {
  cat <<'EOF'
host     | true                        | suite_host          | -  | CTest over BUILD_DIR: GoogleTest, JUnit under -Xcheck:jni, the exports, the data checks
asan     | true                        | suite_asan          | -  | the JVM-free tests under ASan and UBSan, leaks detected; the region natives from Java threads and the AES natives' JUnit tests in a JVM under ASan
armhf    | have_commands arm-linux-gnueabihf-g++ qemu-arm     | cross_suite armhf   | arm-linux-gnueabihf-g++ or qemu-arm   | the library and the JVM-free tests for 32-bit ARM (g++), under qemu-arm
arm64    | have_commands aarch64-linux-gnu-g++ qemu-aarch64   | cross_suite arm64   | aarch64-linux-gnu-g++ or qemu-aarch64 | the same for 64-bit ARM, linked for 16 KB pages, under qemu-aarch64
ndk-*    | have_ndk_toolchain {abi}    | cross_suite {suite} | clang, ld.lld, perl, {qemu} Android's jni.h or {deps} | {abi} as the NDK builds it (the tests' stand-in NDK), and its JVM-free tests {on}
package  | have_every_ndk_toolchain    | suite_package       | the stand-in NDK's toolchain of an ABI | ./vok android on the stand-in NDK twice, its AAR checked; ./vok package's dist/
art      | have_art                    | suite_art           | android-libart, smali or the runtime's sources in {deps}/art | the natives and the toolkit in Android's own runtime under CheckJNI (tests/art/README.md)
fuzz     | have_fuzz_toolchain         | suite_fuzz          | clang++ with libFuzzer (libclang-rt-14-dev) | every libFuzzer target for VOK_FUZZ_SECONDS (30) over its seed corpus
EOF
}

# Reads suite_table into suite_names (in order) and, by name, suite_probe,
# suite_run, suite_needs and suite_what; one ndk-* suite per ABI.
declare -a suite_names=()
declare -A suite_probe=() suite_run=() suite_needs=() suite_what=()
read_suites() {
  local name probe run needs what abi="" suite="" qemu=""
  while IFS='|' read -r name probe run needs what; do
    if [ "$name" = "ndk-*" ]; then
      for abi in $(abi_list); do
        suite="$(abi_fact "$abi" suite)"
        qemu="$(abi_fact "$abi" qemu)"
        add_suite "$suite" "$(fill "$probe")" "$(fill "$run")" "$(fill "$needs")" "$(fill "$what")"
      done
    else
      add_suite "$name" "$probe" "$run" "$(fill "$needs")" "$(fill "$what")"
    fi
  done < <(suite_table | sed -E 's/[[:space:]]*[|][[:space:]]*/|/g; s/[[:space:]]+$//')
}
# fill TEXT: TEXT with the placeholders of the ABI in abi, suite and qemu (empty
# outside the ndk-* row), and {deps}.
fill() {
  local text="${1//\{abi\}/$abi}"
  text="${text//\{suite\}/$suite}"
  text="${text//\{qemu\}/${qemu:+$qemu,}}"
  local on="natively"
  [ -z "$qemu" ] || on="under $qemu"
  text="${text//\{on\}/$on}"
  echo "${text//\{deps\}/$vok_deps}"
}
add_suite() {
  suite_names+=("$1")
  suite_probe[$1]="$2" suite_run[$1]="$3" suite_needs[$1]="$4" suite_what[$1]="$5"
}
read_suites

if [ "${1:-}" = --list ]; then
  for name in "${suite_names[@]}"; do
    printf '  %-11s %s\n' "$name" "${suite_what[$name]}"
  done
  exit 0
fi
if [ $# -eq 0 ]; then
  echo "usage: tools/run-tests.sh BUILD_DIR [SUITE...] | --list" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
shift
suites=("$@")
[ ${#suites[@]} -eq 0 ] && suites=("${suite_names[@]}")
for suite in "${suites[@]}"; do
  if [ -z "${suite_run[$suite]+set}" ]; then
    echo "run-tests: unknown suite '$suite' (${suite_names[*]})" >&2
    exit 2
  fi
done
jobs="$(nproc 2>/dev/null || echo 2)"
beside="$(dirname "$build")"

total_passed=0
total_failed=0
summary=()

# count LOG: sets suite_passed and suite_failed from CTest's closing line or
# from the fuzz run's (0 and 1 when the log has neither, a build error say).
count() {
  local log="$1" line
  suite_passed="" suite_failed=""
  # CTest's closing lines, added up (the art suite runs two CTest trees).
  line="$(grep -aE '[0-9]+ tests failed out of [0-9]+' "$log" |
    sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1 \2/' | awk '{f += $1; t += $2} END {if (NR) print f, t}')"
  if [ -n "$line" ]; then
    suite_failed="${line% *}"
    suite_passed=$((${line#* } - suite_failed))
  fi
  line="$(grep -E '^fuzz targets passed: [0-9]+ of [0-9]+' "$log" | tail -n 1)"
  if [ -n "$line" ]; then
    suite_passed="$(sed -E 's/.*: ([0-9]+) of ([0-9]+)/\1/' <<<"$line")"
    suite_failed=$(($(sed -E 's/.*: ([0-9]+) of ([0-9]+)/\2/' <<<"$line") - suite_passed))
  fi
  if [ -z "$suite_passed" ] && grep -q 'No tests were found' "$log"; then
    suite_passed=0 suite_failed=0
  fi
  if [ -z "$suite_passed" ]; then
    suite_passed=0 suite_failed=1
  fi
}

# run_suite NAME COMMAND...: runs one suite, showing and logging its output.
run_suite() {
  local name="$1"
  shift
  local log="$build/test-logs/$name.log" start=$SECONDS status=0
  mkdir -p "$build/test-logs"
  echo "==== $name"
  "$@" 2>&1 | tee "$log" || status=$?
  count "$log"
  # A suite that failed without a failing test still counts as one failure.
  if [ "$status" -ne 0 ] && [ "$suite_failed" -eq 0 ]; then
    suite_failed=1
  fi
  total_passed=$((total_passed + suite_passed))
  total_failed=$((total_failed + suite_failed))
  summary+=("$(printf '%-9s %d passed, %d failed (%d s)' "$name" "$suite_passed" "$suite_failed" \
    $((SECONDS - start)))")
}

# skip_or_fail NAME REASON: a missing toolchain skips the suite only when allowed.
skip_or_fail() {
  if [ "${VOK_ALLOW_SKIP:-0}" = 1 ]; then
    summary+=("$(printf '%-9s skipped: %s' "$1" "$2")")
  else
    echo "==== $1: $2 (run tools/install-deps.sh, or set VOK_ALLOW_SKIP=1 to skip)"
    total_failed=$((total_failed + 1))
    summary+=("$(printf '%-9s failed: %s' "$1" "$2")")
  fi
}

# build_tree DIR CMAKE_ARGS...: configures and builds an extra tree quietly.
build_tree() {
  local dir="$1" arg cached
  shift
  # A tree configured with another toolchain file (one since renamed or
  # removed, say) cannot be configured again: start it afresh. CMake keeps
  # the file it first read in CMakeSystem.cmake, whatever the cache says now.
  for arg in "$@"; do
    case "$arg" in
      -DCMAKE_TOOLCHAIN_FILE=*)
        cached="$(sed -n 's/^include("\(.*\)")$/\1/p' "$dir"/CMakeFiles/*/CMakeSystem.cmake 2>/dev/null | head -n 1)"
        if [ -n "$cached" ] && [ "$cached" != "${arg#*=}" ]; then
          rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
        fi
        ;;
    esac
  done
  mkdir -p "$dir"
  if ! { cmake -S "$root" -B "$dir" "$@" && cmake --build "$dir" -j "$jobs"; } >"$dir/build.log" 2>&1; then
    tail -n 40 "$dir/build.log"
    echo "build failed (log: $dir/build.log)"
    return 1
  fi
}

# The AAR's tests (label aar) need the cross builds: the package suite runs them.
suite_host() {
  ctest --test-dir "$build" --output-on-failure --timeout 300 -j "$jobs" -LE aar
}

suite_package() {
  ctest --test-dir "$build" --output-on-failure --timeout 300 -L aar
}

suite_asan() {
  build_tree "$beside/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOK_SANITIZE=address,undefined \
    -DVOK_WITH_JVM=OFF -DVOK_WITH_BENCH=OFF || return 1
  ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}" \
    UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:${UBSAN_OPTIONS:-}" \
    ctest --test-dir "$beside/build-asan" --output-on-failure --timeout 300 -j "$jobs" || return 1
  # In a JVM with the library under ASan: the region natives from eight Java
  # threads, the AES natives over every length.
  "$root/tests/support/junit_under_asan.sh" "$beside/build-asan-jvm" "region threads" \
    com.quillor.zx.storage.RegionThreadsTest &&
    "$root/tests/support/junit_under_asan.sh" "$beside/build-asan-jvm" "AES natives" \
      com.quillor.zx.jniinterface.AesEcbTest
}

# cross_suite NAME: builds build-NAME/ as tools/cross-builds.sh says and runs its
# tests under qemu-user (the toolchain's CMAKE_CROSSCOMPILING_EMULATOR).
cross_suite() {
  local name="$1"
  cross_args "$name" "$beside" || return 1
  build_tree "$beside/build-$name" "${cross_cmake_args[@]}" || return 1
  ctest --test-dir "$beside/build-$name" --output-on-failure --timeout 300 -j "$jobs"
}

# art_harness DIR LIBRARIES [CMAKE_ARGS...]: builds the ART harness in DIR for
# the libraries NAME=TREE;... and runs its tests.
art_harness() {
  local dir="$1" libraries="$2"
  shift 2
  mkdir -p "$dir"
  if ! { cmake -S "$root/tests/art/harness" -B "$dir" -DVOK_WERROR=ON -DVOK_ART_LIBRARIES="$libraries" \
    -DVOK_ART_SOURCE_DIR="$(dep_dir art)" "$@" && cmake --build "$dir" -j "$jobs"; } >"$dir/build.log" 2>&1; then
    tail -n 40 "$dir/build.log"
    echo "build failed (log: $dir/build.log)"
    return 1
  fi
  # A control spends most of its seconds waiting in the runtime's abort: run more at
  # once than there are cores.
  ctest --test-dir "$dir" --output-on-failure --timeout 120 -j "$((jobs < 4 ? 4 : jobs))"
}

# The 32-bit ARM libraries come from the trees of the armhf and ndk-armv7
# suites (built here when those suites did not run first).
suite_art() {
  local status=0 name
  art_harness "$beside/build-art-x86_64" "host=$build" || status=1
  if ! have_art_armhf; then
    echo "art: no ART for armhf (arm-linux-gnueabihf-g++, qemu-arm, android-libart:armhf, 7z.so, libc++)"
    [ "${VOK_ALLOW_SKIP:-0}" = 1 ] || status=1
    return $status
  fi
  for name in armhf ndk-armv7; do
    cross_args "$name" "$beside" || return 1
    build_tree "$beside/build-$name" "${cross_cmake_args[@]}" || return 1
  done
  # The dex files of the x86-64 tree serve every ABI.
  local dex="-DVOK_ART_DEX_DIR=$beside/build-art-x86_64/dex"
  art_harness "$beside/build-art-armhf" "armhf=$beside/build-armhf;ndk-armv7=$beside/build-ndk-armv7" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-armhf.cmake" "$dex" \
    -DVOK_ART_LIBRARY_PATH="$(standin_runtime_dir "$beside" armeabi-v7a)" -DVOK_ART_7Z_DIR="$(dep_dir 7z armhf)" ||
    status=1
  if have_art_x86; then
    cross_args ndk-x86 "$beside" || return 1
    build_tree "$beside/build-ndk-x86" "${cross_cmake_args[@]}" || return 1
    art_harness "$beside/build-art-x86" "ndk-x86=$beside/build-ndk-x86" \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-x86.cmake" "$dex" \
      -DVOK_ART_LIBRARY_PATH="$(standin_runtime_dir "$beside" x86)" -DVOK_ART_7Z_DIR="$(dep_dir 7z i386)" ||
      status=1
  else
    echo "art: no ART for x86 (clang, android-libart:i386, libgtest-dev:i386, 7z.so)"
    [ "${VOK_ALLOW_SKIP:-0}" = 1 ] || status=1
  fi
  if ! have_art_arm64; then
    echo "art: no ART for arm64 (aarch64-linux-gnu-g++, qemu-aarch64, android-libart:arm64, 7z.so)"
    [ "${VOK_ALLOW_SKIP:-0}" = 1 ] || status=1
    return $status
  fi
  cross_args arm64 "$beside"
  build_tree "$beside/build-arm64" "${cross_cmake_args[@]}" || return 1
  art_harness "$beside/build-art-arm64" "arm64=$beside/build-arm64" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-arm64.cmake" "$dex" -DVOK_ART_7Z_DIR="$(dep_dir 7z arm64)" ||
    status=1
  return $status
}

suite_fuzz() {
  "$root/tools/ci-fuzz.sh" "${VOK_FUZZ_SECONDS:-30}" "$beside/build-fuzz"
}

# have_ndk_toolchain ABI: what the NDK-shaped build of ABI needs, from
# install-deps.sh: clang, lld, the ABI's qemu, Android's jni.h, libc++ for its
# architecture, zlib's, BearSSL's and OpenSSL's sources.
have_ndk_toolchain() {
  local qemu
  qemu="$(abi_fact "$1" qemu)"
  command -v clang++ >/dev/null && command -v ld.lld >/dev/null && command -v perl >/dev/null &&
    { [ -z "$qemu" ] || command -v "$qemu" >/dev/null; } &&
    [ -f /usr/include/android/nativehelper/jni.h ] &&
    dep_present libcxx "$(abi_fact "$1" debian_arch)" && dep_present zlib && dep_present bearssl &&
    dep_present openssl
}
have_every_ndk_toolchain() {
  local abi
  for abi in $(abi_list); do
    have_ndk_toolchain "$abi" || return 1
  done
}

have_art() {
  [ -f /usr/lib/x86_64-linux-gnu/android/libart.so ] && command -v smali >/dev/null && dep_present art
}
have_art_armhf() {
  [ -f /usr/lib/arm-linux-gnueabihf/android/libart.so ] && dep_present 7z armhf &&
    command -v arm-linux-gnueabihf-g++ >/dev/null && have_ndk_toolchain armeabi-v7a
}
have_art_x86() {
  [ -f /usr/lib/i386-linux-gnu/android/libart.so ] && dep_present 7z i386 &&
    [ -f /usr/lib/i386-linux-gnu/libgtest.a ] && have_ndk_toolchain x86
}
have_art_arm64() {
  [ -f /usr/lib/aarch64-linux-gnu/android/libart.so ] && dep_present 7z arm64 &&
    command -v aarch64-linux-gnu-g++ >/dev/null && command -v qemu-aarch64 >/dev/null
}

have_fuzz_toolchain() {
  command -v clang++ >/dev/null &&
    [ -f "$(clang++ -print-resource-dir)/lib/linux/libclang_rt.fuzzer-$(uname -m).a" ]
}

have_commands() {
  local command
  for command in "$@"; do
    command -v "$command" >/dev/null || return 1
  done
}

for suite in "${suites[@]}"; do
  read -ra probe <<<"${suite_probe[$suite]}"
  read -ra run <<<"${suite_run[$suite]}"
  if "${probe[@]}"; then
    run_suite "$suite" "${run[@]}"
  else
    skip_or_fail "$suite" "${suite_needs[$suite]} not found"
  fi
done

echo "==== summary"
printf '%s\n' "${summary[@]}"
echo "all suites: $SECONDS s"
echo "$total_passed passed, $total_failed failed"
[ "$total_failed" -eq 0 ]
