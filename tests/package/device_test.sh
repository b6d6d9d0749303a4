#!/usr/bin/env bash
# ./vok device-test against a stand-in device (fake_adb.sh: a folder as the
# device, its programs under the ABI's qemu-user) and the tests' stand-in NDK,
# building into BESIDE/build-device-<abi>/:
#   flow      a 32-bit ARM device picked by its serial: every test program of
#             the build pushed with libc++_shared.so, the library and the test
#             data, run there, its output brought back, the summary line, and
#             nothing left on the device
#   failures  an x86 device: a test that fails there (the device garbles the
#             region file) fails the command; --abi on a device that reports
#             another ABI, reusing the build; no device, another serial, an
#             ABI with no build, and a push that fails each stop it, and none
#             leaves the scratch folder behind
# Usage: device_test.sh flow|failures SOURCE_DIR BESIDE WORK
set -uo pipefail
mode="$1" source_dir="$2" beside="$3" work="$4"
root="$source_dir"
# shellcheck source=../../tools/cross-builds.sh
. "$source_dir/tools/cross-builds.sh"
scratch=data/local/tmp/vok-device-test

rm -rf "$work"
mkdir -p "$work"
ndk="$(standin_ndk "$beside")" || exit 1
# shellcheck source=failures.sh
. "$(dirname "${BASH_SOURCE[0]}")/failures.sh"
check() {
  local what="$1"
  shift
  "$@" || fail "$what"
}

# device NAME: a fresh, empty device folder WORK/NAME.
device() {
  rm -rf "${work:?}/$1"
  mkdir -p "$work/$1/data/local/tmp"
  echo "$work/$1"
}

# run NAME [VAR=VALUE...] -- [ARGS...]: ./vok device-test with the stand-in
# adb, the device's settings and ARGS; its output in WORK/NAME.txt, its exit
# status in status.
run() {
  local name="$1" settings=()
  shift
  while [ "$1" != -- ]; do
    settings+=("$1")
    shift
  done
  shift
  env -u ANDROID_NDK_ROOT -u ANDROID_SERIAL ANDROID_NDK_HOME="$ndk" ADB="$source_dir/tests/package/fake_adb.sh" \
    FAKE_ADB_LOG="$work/$name.adb" "${settings[@]}" "$source_dir/vok" device-test "$@" >"$work/$name.txt" 2>&1
  status=$?
  echo "---- $name: exit status $status"
  cat "$work/$name.txt"
}
says() { grep -qF -- "$2" "$work/$1.txt"; }
clean() { [ ! -e "$1/$scratch" ]; }

case "$mode" in
  flow)
    dev="$(device phone)"
    run flow FAKE_ADB_DEVICE="$dev" FAKE_ADB_ABI=armeabi-v7a FAKE_ADB_SERIAL=phone-1 -- --serial phone-1 --out "$beside"
    build="$beside/build-device-armeabi-v7a"
    want="$(python3 "$source_dir/tools/device_plan.py" "$build" "$source_dir" | grep -c '^test')"
    check "the flow exits 0" [ "$status" -eq 0 ]
    check "the flow ran more than a handful of tests ($want)" [ "$want" -ge 10 ]
    check "the summary line counts every test as passed" says flow "$(printf '%-9s %d passed, 0 failed' device "$want")"
    check "the last line is the run's count" eval '[ "$(tail -n 1 "$work/flow.txt")" = "$want passed, 0 failed" ]'
    check "the ABI came from the device" says flow "armeabi-v7a on phone-1 (the device reports armeabi-v7a)"
    check "every adb command named the serial" eval '! grep -v "^adb -s phone-1 " "$work/flow.adb"'
    check "one push of the scratch folder" eval \
      '[ "$(grep -c "^adb -s phone-1 push .*/device-stage /data/local/tmp/vok-device-test$" "$work/flow.adb")" = 1 ]'
    for pushed in lib/libc++_shared.so lib/libVokCommon.so bin/region_bundled_test bin/aes_ecb_test \
      data/regions_zh_CN.txt tests/exports/fixtures/two_entries.zip; do
      check "pushed $pushed" [ -f "$build/device-stage/$pushed" ]
    done
    check "the pushed runtime is the NDK's" cmp -s "$build/device-stage/lib/libc++_shared.so" \
      "$(standin_runtime_dir "$beside" armeabi-v7a)/libc++_shared.so"
    check "the tests ran with the scratch folder's libraries" \
      grep -q "LD_LIBRARY_PATH=/data/local/tmp/vok-device-test/lib .*\./bin/region_bundled_test" "$work/flow.adb"
    check "each test's output came back" eval \
      '[ "$(find "$build/device-logs" -name "*.txt" | wc -l)" = "$want" ]'
    check "the output is the test's" grep -q 'PASSED' "$build/device-logs/region_bundled_test.txt"
    check "qemu CPU models are not asked for on a device" says flow "not on the device: aes_ecb_test_qemu_max"
    check "the scratch folder is gone" clean "$dev"
    ;;
  failures)
    dev="$(device tablet)"
    run spoiled FAKE_ADB_DEVICE="$dev" FAKE_ADB_ABI=x86 FAKE_ADB_SPOIL=data/regions_zh_CN.txt -- --out "$beside"
    check "a test failing on the device fails the command" [ "$status" -ne 0 ]
    check "the failing test is named" eval 'grep -qE "^  region_bundled_test +FAILED \(exit status [1-9]" "$work/spoiled.txt"'
    check "its output is shown" says spoiled "==== region_bundled_test"
    check "the summary counts one failure" eval 'grep -qE "^device +[0-9]+ passed, 1 failed" "$work/spoiled.txt"'
    check "the scratch folder is gone after a failure" clean "$dev"

    sleep 1
    stamp="$(stat -c %Y "$beside/build-device-x86/libVokCommon.so")"
    run asked FAKE_ADB_DEVICE="$dev" FAKE_ADB_ABI=x86_64 -- --abi x86 --out "$beside"
    check "--abi x86 on an x86_64 device passes" [ "$status" -eq 0 ]
    check "--abi wins over what the device reports" says asked "x86 (the device reports x86_64)"
    check "the build is reused" eval '! grep -E "(Building|Linking) " "$beside/build-device-x86/build.log"'
    check "the library is not linked again" [ "$(stat -c %Y "$beside/build-device-x86/libVokCommon.so")" = "$stamp" ]

    run missing FAKE_ADB_DEVICE="$work/no-such-device" FAKE_ADB_ABI=x86 -- --out "$work/none"
    check "no device fails" [ "$status" -ne 0 ]
    check "no device is said" says missing "device-test: no device: adb: no devices/emulators found"
    run serial FAKE_ADB_DEVICE="$dev" FAKE_ADB_ABI=x86 -- --serial other --out "$work/none"
    check "another serial fails" [ "$status" -ne 0 ]
    check "the serial is named" says serial "no device 'other'"
    run unknown FAKE_ADB_DEVICE="$dev" FAKE_ADB_ABI=riscv64 -- --out "$work/none"
    check "an ABI with no build fails" [ "$status" -ne 0 ]
    check "the ABI and the ABIs there are are named" \
      says unknown "no build for the ABI 'riscv64' (cmake/android-abis.tsv has: $(abi_list | xargs))"
    check "nothing was built for them" eval '[ ! -e "$work/none" ] || [ -z "$(ls -A "$work/none")" ]'
    check "nothing was pushed for them" eval '! grep -h " push " "$work/missing.adb" "$work/serial.adb" "$work/unknown.adb"'

    run push FAKE_ADB_DEVICE="$dev" FAKE_ADB_ABI=x86 FAKE_ADB_PUSH_FAILS=1 -- --out "$beside"
    check "a failed push fails" [ "$status" -ne 0 ]
    check "the push is named" says push "device-test: adb push to /data/local/tmp/vok-device-test failed"
    check "no test ran after a failed push" eval '! grep -q "vok-exit" "$work/push.adb"'
    check "the scratch folder is removed after a failed push" \
      eval '[ "$(tail -n 1 "$work/push.adb")" = "adb shell rm -rf /data/local/tmp/vok-device-test" ]'
    check "nothing is left on the device" clean "$dev"
    ;;
  *)
    echo "device_test: unknown mode '$mode'" >&2
    exit 2
    ;;
esac

[ "$failed" -eq 0 ] && echo "device-test: $mode checked"
exit "$failed"
