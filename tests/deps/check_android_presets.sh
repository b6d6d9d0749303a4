#!/usr/bin/env bash
# Configures the Android presets of CMakePresets.json as an NDK user runs them,
# with a stand-in NDK (fake_ndk_toolchain.cmake, a sysroot holding liblog and
# libz), one OpenSSL root per ABI and minizip's file names: the NDK is found
# under either of its usual names, each ABI takes its own OpenSSL root and no
# other, an empty root stops the configure, 64-bit ABIs link for 16 KB pages,
# and only the library is built.
# Usage: check_android_presets.sh CMAKE SOURCE_DIR WORK_DIR
set -uo pipefail
cmake_tool="$1" source_dir="$2" work="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

rm -rf "$work"
mkdir -p "$work/ndk/build/cmake" "$work/ndk/sysroot/usr/lib" "$work/minizip"
cp "$here/fake_ndk_toolchain.cmake" "$work/ndk/build/cmake/android.toolchain.cmake"
touch "$work/ndk/sysroot/usr/lib/liblog.so" "$work/ndk/sysroot/usr/lib/libz.so"
echo "Pkg.Revision = 26.1.10909125" >"$work/ndk/source.properties"
touch "$work/minizip/"{ioapi.c,unzip.c,zip.c,mztools.c}
mkdir -p "$work/bearssl/src/symcipher" "$work/bearssl/src/codec"
touch "$work/bearssl/src/symcipher/"aes_ct{,_enc,_dec,64,64_enc,64_dec}.c "$work/bearssl/src/codec/dec32le.c"
for abi in armeabi-v7a arm64-v8a; do
  mkdir -p "$work/openssl/$abi/include/openssl" "$work/openssl/$abi/lib"
  touch "$work/openssl/$abi/include/openssl/aes.h" "$work/openssl/$abi/lib/libcrypto.a"
done
mkdir -p "$work/openssl/x86_64"

failed=0
# configure ABI NDK_VARIABLE: runs the ABI's preset into $work/build-ABI with the
# NDK named by NDK_VARIABLE (none: no NDK at all); sets out and status.
configure() {
  local abi="$1" ndk_var="$2"
  local env_args=(-u ANDROID_NDK -u ANDROID_NDK_HOME -u ANDROID_NDK_ROOT
    OPENSSL_ANDROID_ROOT="$work/openssl" MINIZIP_SOURCE_DIR="$work/minizip"
    BEARSSL_SOURCE_DIR="$work/bearssl")
  [ "$ndk_var" != none ] && env_args+=("$ndk_var=$work/ndk")
  status=0
  out="$(cd "$source_dir" &&
    env "${env_args[@]}" "$cmake_tool" --preset "android-$abi" -B "$work/build-$abi" 2>&1)" || status=$?
  out="$(tr -s ' \n' '  ' <<<"$out")"
}

# check NAME CONDITION...: reports the case as failed unless CONDITION holds.
check() {
  local name="$1"
  shift
  if ! "$@"; then
    echo "FAILED $name"
    echo "$out"
    failed=1
  else
    echo "ok $name"
  fi
}
cache() { sed -n "s/^$2:[A-Z]*=//p" "$work/build-$1/CMakeCache.txt"; }
says() { grep -qF -- "$1" <<<"$out"; }
link_has() { grep -qF -- "$2" "$work/build-$1/CMakeFiles/VokCommon.dir/link.txt"; }
library_only() {
  [ "$(cache "$1" VOK_WITH_TESTS)" = OFF ] && [ "$(cache "$1" VOK_WITH_BENCH)" = OFF ] &&
    [ "$(cache "$1" VOK_WITH_JVM)" = OFF ] && [ "$(cache "$1" VOK_WITH_EXAMPLES)" = OFF ] &&
    [ ! -d "$work/build-$1/tests" ] && [ ! -d "$work/build-$1/examples" ]
}
own_openssl() {
  [ "$(cache "$1" VOK_OPENSSL_INCLUDE)" = "$work/openssl/$1/include" ] &&
    [ "$(cache "$1" VOK_LIBCRYPTO_A)" = "$work/openssl/$1/lib/libcrypto.a" ]
}
android_spelling() { grep -qF '_JNIEnv*' "$work/build-$1/libVokCommon.map"; }
# aar_info_is ABI JSON: what the AAR tool reads of the build (package/build-info.json).
aar_info_is() {
  python3 -c 'import json, sys; sys.exit(json.load(open(sys.argv[1]))["android"] != json.loads(sys.argv[2]))' \
    "$work/build-$1/package/build-info.json" "$2"
}
minizip_32bit() { grep -q 'IOAPI_NO_64' "$work/build-$1/CMakeFiles/vok_minizip.dir/flags.make"; }

configure arm64-v8a ANDROID_NDK_HOME
check "arm64-v8a configures with ANDROID_NDK_HOME" [ "$status" -eq 0 ]
check "arm64-v8a takes its own OpenSSL root" own_openssl arm64-v8a
check "arm64-v8a links for 16 KB pages" link_has arm64-v8a "-z,max-page-size=16384"
check "arm64-v8a asks the NDK for flexible page sizes" \
  [ "$(cache arm64-v8a ANDROID_SUPPORT_FLEXIBLE_PAGE_SIZES)" = ON ]
check "arm64-v8a builds the library only" library_only arm64-v8a
check "arm64-v8a keeps Android's JNIEnv spelling" android_spelling arm64-v8a
check "arm64-v8a compiles minizip with 32-bit offsets below API 24" minizip_32bit arm64-v8a
check "arm64-v8a tells the AAR tool its ABI, API level, NDK and C++ runtime" aar_info_is arm64-v8a \
  '{"abi": "arm64-v8a", "api": 21, "ndk": 26, "stl": "c++_shared", "standin": false}'

configure armeabi-v7a ANDROID_NDK_ROOT
check "armeabi-v7a configures with ANDROID_NDK_ROOT" [ "$status" -eq 0 ]
check "armeabi-v7a takes its own OpenSSL root" own_openssl armeabi-v7a
check "armeabi-v7a keeps the NDK's page size" eval '! link_has armeabi-v7a max-page-size'
check "armeabi-v7a builds the library only" library_only armeabi-v7a

configure x86_64 ANDROID_NDK_HOME
check "x86_64 with an empty OpenSSL root stops" [ "$status" -ne 0 ]
check "x86_64 names its empty root" says "OpenSSL not found under OPENSSL_ROOT_DIR=$work/openssl/x86_64:"
check "x86_64 found no OpenSSL elsewhere" \
  eval '[[ "$(cache x86_64 VOK_OPENSSL_INCLUDE)$(cache x86_64 VOK_LIBCRYPTO_A)" != */* ]]'

rm -rf "$work/build-armeabi-v7a"
configure armeabi-v7a none
check "no NDK named stops with a message" eval '[ "$status" -ne 0 ] && says "Android NDK not found"'
exit "$failed"
