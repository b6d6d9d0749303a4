#!/usr/bin/env bash
# Runs the whole test suite, given the configured and built host tree BUILD_DIR:
#   host   CTest over BUILD_DIR (GoogleTest, JUnit under -Xcheck:jni, exports, data checks)
#   asan   the JVM-free tests built with AddressSanitizer (leaks detected) and
#          UndefinedBehaviorSanitizer in build-asan/; any report fails; then the
#          region natives from eight Java threads with the library under ASan
#          (tests/region/threads_under_asan.sh, build-asan-jvm/), and the AES
#          natives' JUnit tests in that JVM (tests/aes/natives_under_asan.sh)
#   armhf  the library and the JVM-free tests cross-built for 32-bit ARM in
#          build-armhf/ and run under qemu-user
#   arm64  the same for 64-bit ARM in build-arm64/, linked for 16 KB pages
#   ndk-armv7, ndk-arm64, ndk-x86_64  (the suite column of cmake/android-abis.tsv)
#          the library and the JVM-free tests of each Android ABI as the NDK
#          builds it, with the stand-in NDK of the tests (build-standin-ndk/:
#          clang, libc++ as c++_shared, lld, Android's jni.h, OpenSSL built from
#          its sources, minizip from zlib's) in build-ndk-*/, run under the
#          ABI's qemu-user (x86_64 natively)
#   package  ./vok android on the stand-in NDK, twice, and its AAR opened and
#          checked; ./vok package's dist/ (CTest label aar)
#   fuzz   every libFuzzer target for VOK_FUZZ_SECONDS (30) over its seed corpus
#          (tools/ci-fuzz.sh, build-fuzz/)
#   art    the natives and the toolkit in Android's own runtime under CheckJNI
#          (tests/art): the host library in ART for x86-64 (build-art-x86_64/),
#          the armhf and ndk-armv7 libraries in ART for armhf under qemu-arm
#          (build-art-armhf/), the arm64 library in ART for arm64 under
#          qemu-aarch64 (build-art-arm64/)
# The extra build folders sit beside BUILD_DIR. Ends with "N passed, N failed"
# (tests of every suite, one per fuzz target, one failure per failed build) and
# exits non-zero when anything failed. A suite whose toolchain is missing fails,
# unless VOK_ALLOW_SKIP=1 lets it be skipped. A test still running after five
# minutes fails, so that a hang (under qemu, say) cannot stall the run.
# Each suite's line in the summary says how long it took.
# Usage: tools/run-tests.sh BUILD_DIR [SUITE...]   (default: all, in this order)
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "$1" && pwd)"
shift
suites=("$@")
jobs="$(nproc 2>/dev/null || echo 2)"
beside="$(dirname "$build")"
# shellcheck source=cross-builds.sh
. "$root/tools/cross-builds.sh"
mapfile -t ndk_suites < <(for abi in $(abi_list); do abi_fact "$abi" suite; done)
[ ${#suites[@]} -eq 0 ] && suites=(host asan armhf arm64 "${ndk_suites[@]}" package art fuzz)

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
  # The region natives from eight Java threads, in a JVM, with the library under ASan.
  "$root/tests/region/threads_under_asan.sh" "$beside/build-asan-jvm" &&
    "$root/tests/aes/natives_under_asan.sh" "$beside/build-asan-jvm"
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
    -DVOK_ART_SOURCE_DIR="$art_sources" "$@" && cmake --build "$dir" -j "$jobs"; } >"$dir/build.log" 2>&1; then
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
    -DVOK_ART_LIBRARY_PATH="$(standin_runtime_dir "$beside" armeabi-v7a)" || status=1
  if ! have_art_arm64; then
    echo "art: no ART for arm64 (aarch64-linux-gnu-g++, qemu-aarch64, android-libart:arm64, 7z.so)"
    [ "${VOK_ALLOW_SKIP:-0}" = 1 ] || status=1
    return $status
  fi
  cross_args arm64 "$beside"
  build_tree "$beside/build-arm64" "${cross_cmake_args[@]}" || return 1
  art_harness "$beside/build-art-arm64" "arm64=$beside/build-arm64" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-arm64.cmake" "$dex" || status=1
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
    [ -f "$vok_deps/libcxx-$(abi_fact "$1" debian_arch)/.complete" ] &&
    [ -f "$vok_deps/zlib/contrib/minizip/unzip.c" ] &&
    [ -f "${VOK_BEARSSL_SOURCE_DIR:-$vok_deps/bearssl}/src/symcipher/aes_ct64.c" ] && ls "$vok_deps"/openssl/openssl_*.orig.tar.gz >/dev/null 2>&1
}
have_every_ndk_toolchain() {
  local abi
  for abi in $(abi_list); do
    have_ndk_toolchain "$abi" || return 1
  done
}

# What install-deps.sh puts in place for the ART suite.
art_sources="$root/build-art/deps/art"
have_art() {
  [ -f /usr/lib/x86_64-linux-gnu/android/libart.so ] && command -v smali >/dev/null &&
    [ -f "$art_sources/.complete" ]
}
have_art_armhf() {
  [ -f /usr/lib/arm-linux-gnueabihf/android/libart.so ] &&
    [ -f "$root/build-art/deps/arm-linux-gnueabihf/7z.so" ] &&
    command -v arm-linux-gnueabihf-g++ >/dev/null && have_ndk_toolchain armeabi-v7a
}
have_art_arm64() {
  [ -f /usr/lib/aarch64-linux-gnu/android/libart.so ] && [ -f "$root/build-art/deps/aarch64-linux-gnu/7z.so" ] &&
    command -v aarch64-linux-gnu-g++ >/dev/null && command -v qemu-aarch64 >/dev/null
}

have_fuzz_toolchain() {
  command -v clang++ >/dev/null &&
    [ -f "$(clang++ -print-resource-dir)/lib/linux/libclang_rt.fuzzer-$(uname -m).a" ]
}

for suite in "${suites[@]}"; do
  case "$suite" in
    host | asan)
      run_suite "$suite" "suite_$suite"
      ;;
    armhf)
      if command -v arm-linux-gnueabihf-g++ >/dev/null && command -v qemu-arm >/dev/null; then
        run_suite armhf cross_suite armhf
      else
        skip_or_fail armhf "arm-linux-gnueabihf-g++ or qemu-arm not found"
      fi
      ;;
    arm64)
      if command -v aarch64-linux-gnu-g++ >/dev/null && command -v qemu-aarch64 >/dev/null; then
        run_suite arm64 cross_suite arm64
      else
        skip_or_fail arm64 "aarch64-linux-gnu-g++ or qemu-aarch64 not found"
      fi
      ;;
    ndk-*)
      if ! abi="$(abi_of suite "$suite")"; then
        echo "run-tests: unknown suite '$suite'" >&2
        exit 2
      elif have_ndk_toolchain "$abi"; then
        run_suite "$suite" cross_suite "$suite"
      else
        skip_or_fail "$suite" "clang, ld.lld, perl, $(abi_fact "$abi" qemu) Android's jni.h or $vok_deps not found"
      fi
      ;;
    package)
      if have_every_ndk_toolchain; then
        run_suite package suite_package
      else
        skip_or_fail package "the stand-in NDK's toolchain of an ABI not found"
      fi
      ;;
    art)
      if have_art; then
        run_suite art suite_art
      else
        skip_or_fail art "android-libart, smali or the runtime's sources in $art_sources not found"
      fi
      ;;
    fuzz)
      if have_fuzz_toolchain; then
        run_suite fuzz suite_fuzz
      else
        skip_or_fail fuzz "clang++ with libFuzzer (libclang-rt-14-dev) not found"
      fi
      ;;
    *)
      echo "run-tests: unknown suite '$suite' (host, asan, armhf, arm64, ${ndk_suites[*]}, package, art, fuzz)" >&2
      exit 2
      ;;
  esac
done

echo "==== summary"
printf '%s\n' "${summary[@]}"
echo "all suites: $SECONDS s"
echo "$total_passed passed, $total_failed failed"
[ "$total_failed" -eq 0 ]
