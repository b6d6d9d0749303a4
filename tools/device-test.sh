#!/usr/bin/env bash
# ./vok device-test: the JVM-free tests on an Android device or emulator that
# adb reaches, with the NDK of ANDROID_NDK_HOME or ANDROID_NDK_ROOT:
#   1. the ABI: --abi, else what the device reports (getprop
#      ro.product.cpu.abi); it must be a row of cmake/android-abis.tsv
#   2. the NDK build of that ABI with the tests on, in OUT/build-device-<abi>/,
#      configured and built when missing or out of date, else reused (OpenSSL
#      for it from tools/android-build.sh's cache); the tests read their data
#      from the device's scratch folder
#   3. pushed to that scratch folder, /data/local/tmp/vok-device-test: the
#      test executables (tools/device_plan.py: those CTest runs as programs of
#      the tree, without a qemu CPU model), libc++_shared.so, libVokCommon.so
#      and the test data
#   4. each test run there with LD_LIBRARY_PATH set to the folder's lib/, and
#      its output brought back into OUT/build-device-<abi>/device-logs/ (shown
#      when it fails)
#   5. the scratch folder removed, whatever happened.
# Ends with the summary line of ./vok test's suites ("device    N passed, N
# failed (S s)") and "N passed, N failed"; exits non-zero when any test failed
# or any step did. adb is ADB if set, else adb on PATH; --serial picks a device
# when several are attached (as adb -s).
# Usage: tools/device-test.sh [--abi ABI] [--serial SERIAL] [--out DIR]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=cross-builds.sh
. "$root/tools/cross-builds.sh"
jobs="${VOK_JOBS:-$(nproc 2>/dev/null || echo 2)}"
scratch=/data/local/tmp/vok-device-test
abi="" serial="" out="$root"

usage() {
  sed -n '2,/^set -euo/p' "$0" | sed -e '$d' -e 's/^# \{0,1\}//' >&2
  exit 2
}
while [ $# -gt 0 ]; do
  case "$1" in
    --abi | --serial | --out) [ $# -ge 2 ] || usage ;;
  esac
  case "$1" in
    --abi) abi="$2" && shift 2 ;;
    --serial) serial="$2" && shift 2 ;;
    --out) out="$2" && shift 2 ;;
    *) usage ;;
  esac
done

fail() {
  echo "device-test: $*" >&2
  exit 1
}
log() { echo "device-test: $*" >&2; }

adb_program="${ADB:-adb}"
command -v "$adb_program" >/dev/null || fail "adb not found (put it on PATH, or set ADB)"
adb() {
  if [ -n "$serial" ]; then
    "$adb_program" -s "$serial" "$@"
  else
    "$adb_program" "$@"
  fi
}
# device_shell COMMAND: runs COMMAND in the device's shell; prints its output
# with the carriage returns of older adb removed.
device_shell() {
  adb shell "$1" | tr -d '\r'
}

state="$(adb get-state 2>&1 | tr -d '\r')" || fail "no device${serial:+ '$serial'}: $state"
[ "$state" = device ] || fail "the device${serial:+ '$serial'} is '$state', not ready"
reported="$(device_shell 'getprop ro.product.cpu.abi')" || fail "the device did not say its ABI"
abi="${abi:-$reported}"
[ -n "$abi" ] || fail "the device reports no ABI (getprop ro.product.cpu.abi is empty)"
abi_fact "$abi" abi >/dev/null 2>&1 ||
  fail "no build for the ABI '$abi' (cmake/android-abis.tsv has: $(abi_list | xargs))"
log "$abi${serial:+ on $serial}${reported:+ (the device reports $reported)}"

ndk="${ANDROID_NDK_HOME:-${ANDROID_NDK_ROOT:-}}"
[ -n "$ndk" ] || fail "set ANDROID_NDK_HOME or ANDROID_NDK_ROOT to the NDK's folder"
[ -f "$ndk/build/cmake/android.toolchain.cmake" ] || fail "$ndk is no NDK (no build/cmake/android.toolchain.cmake)"
ndk="$(cd "$ndk" && pwd -P)"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
build="$out/build-device-$abi"

# The build, made or brought up to date. A tree configured with another NDK
# cannot be configured again: it starts afresh.
openssl="$(ANDROID_NDK_HOME="$ndk" "$root/tools/android-build.sh" --abi "$abi" --deps-only | sed -n "s/^$abi //p")"
[ -n "$openssl" ] || fail "no OpenSSL for $abi (tools/android-build.sh --deps-only)"
ndk_test_args "$abi" "$ndk" "$openssl"
cached="$(sed -n 's/^include("\(.*\)")$/\1/p' "$build"/CMakeFiles/*/CMakeSystem.cmake 2>/dev/null | head -n 1)" || true
if [ -n "$cached" ] && [ "$cached" != "$ndk/build/cmake/android.toolchain.cmake" ]; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
mkdir -p "$build"
log "the tests for $abi: $build (log: $build/build.log)"
if ! { cmake -S "$root" -B "$build" "${cross_cmake_args[@]}" -DVOK_TEST_DATA_DIR="$scratch" &&
  cmake --build "$build" -j "$jobs"; } >"$build/build.log" 2>&1; then
  tail -n 30 "$build/build.log" >&2
  fail "the build for $abi failed (log: $build/build.log)"
fi

# What goes to the device, laid out as it will be there.
stage="$build/device-stage"
rm -rf "$stage"
plan="$(python3 "$root/tools/device_plan.py" "$build" "$root")" || fail "no list of the tests of $build"
mkdir -p "$stage/bin" "$stage/lib" "$stage/out" "$stage/tmp"
cp "$ndk/toolchains/llvm/prebuilt/linux-x86_64/sysroot/usr/lib/$(abi_fact "$abi" ndk_triple)/libc++_shared.so" \
  "$stage/lib/"
names=() programs=() arguments=() environments=()
while IFS=$'\t' read -r kind name program args env; do
  case "$kind" in
    test)
      [ -e "$stage/bin/${program##*/}" ] && fail "two tests' programs are named ${program##*/}"
      cp "$build/$program" "$stage/bin/"
      names+=("$name") programs+=("${program##*/}") arguments+=("$args") environments+=("$env")
      ;;
    lib) cp "$build/$name" "$stage/lib/" ;;
    skip) log "not on the device: $name ($program)" ;;
  esac
done <<<"$plan"
[ ${#names[@]} -gt 0 ] || fail "$build has no test programs"
while read -r path; do
  [ -n "$path" ] || continue
  mkdir -p "$stage/$(dirname "$path")"
  cp -r "$root/$path" "$stage/$path"
done <"$build/test-data.txt"

# From here on the scratch folder is removed on every way out.
cleanup() { device_shell "rm -rf $scratch" >/dev/null 2>&1 || log "could not remove $scratch from the device"; }
device_shell "rm -rf $scratch" >/dev/null || fail "the device's shell does not answer"
trap cleanup EXIT
log "pushing ${#names[@]} test programs, libc++_shared.so, libVokCommon.so and the test data to $scratch"
adb push "$stage" "$scratch" >/dev/null || fail "adb push to $scratch failed"
device_shell "chmod 755 $scratch/bin/*" >/dev/null

start=$SECONDS passed=0 failed=0 failures=()
logs="$build/device-logs"
rm -rf "$logs"
for i in "${!names[@]}"; do
  name="${names[$i]}" program="${programs[$i]}"
  reply="$(device_shell "cd $scratch && TMPDIR=$scratch/tmp LD_LIBRARY_PATH=$scratch/lib ${environments[$i]} \
./bin/$program ${arguments[$i]} >$scratch/out/$name.txt 2>&1; echo vok-exit:\$?")" || true
  status="$(sed -n 's/^vok-exit:\([0-9]*\)$/\1/p' <<<"$reply" | tail -n 1)"
  if [ "$status" = 0 ]; then
    passed=$((passed + 1))
    printf '  %-40s passed\n' "$name"
  else
    failed=$((failed + 1)) failures+=("$name")
    printf '  %-40s FAILED (%s)\n' "$name" "$([ -n "$status" ] && echo "exit status $status" ||
      echo "no exit status came back: $reply")"
  fi
done
adb pull "$scratch/out" "$logs" >/dev/null || log "could not bring the tests' output back from $scratch/out"
for name in "${failures[@]}"; do
  echo "==== $name (output: $logs/$name.txt)"
  cat "$logs/$name.txt" 2>/dev/null || echo "(no output came back)"
done

printf '%-9s %d passed, %d failed (%d s)\n' device "$passed" "$failed" $((SECONDS - start))
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
