#!/usr/bin/env bash
# ./vok android as an app team runs it, on the tests' stand-in NDK: builds
# every ABI of cmake/android-abis.tsv into BESIDE/build-android-<abi>/ and the
# jar, AAR and Maven repository into WORK/dist, then checks the AAR (check_aar.py: layout, each
# library's architecture, c++_shared's libc++_shared.so, no search path, page
# alignment, sorted entries, and no entry naming the source, build, NDK or
# cache folders). A second run with nothing changed must rebuild nothing slow:
# every ABI's OpenSSL kept, no object compiled or linked, the same jar and AAR
# bytes, and the same Maven repository.
# Usage: android_test.sh SOURCE_DIR BESIDE WORK VERSION
set -uo pipefail
source_dir="$1" beside="$2" work="$3" version="$4"
root="$source_dir"
# shellcheck source=../../tools/cross-builds.sh
. "$source_dir/tools/cross-builds.sh"
cache="${VOK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vok}"

rm -rf "$work"
mkdir -p "$work"
ndk="$(standin_ndk "$beside")" || exit 1
# shellcheck source=failures.sh
. "$(dirname "${BASH_SOURCE[0]}")/failures.sh"

# run N: ./vok android into BESIDE and WORK/dist, its output in WORK/run-N.txt.
run() {
  if ! env -u ANDROID_NDK_ROOT ANDROID_NDK_HOME="$ndk" "$source_dir/vok" android --out "$beside" \
    --dist "$work/dist" >"$work/run-$1.txt" 2>&1; then
    cat "$work/run-$1.txt"
    echo "FAIL: ./vok android (run $1) failed"
    exit 1
  fi
}

run 1
cat "$work/run-1.txt"
aar="$work/dist/VokCommon-$version-linux-standin.aar"
jar="$work/dist/VokCommon-$version.jar"
mapfile -t abis < <(abi_list)
python3 -B "$source_dir/tests/package/check_aar.py" "$aar" "$source_dir" "$version" \
  "$(abi_fact "${abis[0]}" api)" "${abis[@]}" --standin --build-path "$source_dir" --build-path "$beside" \
  --build-path "$ndk" --build-path "$cache" --build-path "$work" || failed=1
for f in "$aar" "$jar" "$work/dist/maven/com/quillor/zx/vokcommon/$version-linux-standin/vokcommon-$version-linux-standin.pom"; do
  grep -qF "$f" "$work/run-1.txt" || fail "./vok android did not print $f"
done

cp "$aar" "$work/first.aar"
cp "$jar" "$work/first.jar"
cp -r "$work/dist/maven" "$work/first-maven"
stamps() { stat -c '%n %Y' "$beside"/build-android-*/libVokCommon.so "$cache"/openssl/*/lib/libcrypto.a; }
before="$(stamps)"
sleep 1
run 2
for abi in "${abis[@]}"; do
  grep -qE "libcrypto.a \(OpenSSL .*, kept\)$" <(grep -F -- "-$abi-" "$work/run-2.txt") ||
    fail "run 2 built OpenSSL for $abi again"
  if grep -E '(Building|Linking) ' "$beside/build-android-$abi/android-build.log"; then
    fail "run 2 compiled or linked for $abi"
  fi
done
[ "$(stamps)" = "$before" ] || fail "run 2 rewrote a library: $(diff <(echo "$before") <(stamps))"
cmp -s "$aar" "$work/first.aar" || fail "the AAR of run 2 differs from run 1's"
cmp -s "$jar" "$work/first.jar" || fail "the jar of run 2 differs from run 1's"
diff -r "$work/dist/maven" "$work/first-maven" >/dev/null || fail "the Maven repository of run 2 differs from run 1's"

[ "$failed" -eq 0 ] && echo "android: ${abis[*]} built, checked, and kept by a second run"
exit "$failed"
