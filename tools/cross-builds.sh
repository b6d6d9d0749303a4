# How each cross build is configured, for the test runner and the packaging
# script (sourced by both, with root set to the source tree).
# cross_args NAME BESIDE: sets cross_cmake_args to the cmake arguments of the
# cross build NAME, whose folder is BESIDE/build-NAME: armhf and arm64 (Debian's
# g++), or the suite of an ABI of cmake/android-abis.tsv (ndk-armv7, ndk-arm64,
# ndk-x86, ndk-x86_64: the ABI as the NDK builds it, with the stand-in NDK, the tests on
# and OpenSSL built for it by tools/android-build.sh). Fails when a dependency
# cannot be made.
# shellcheck source=abis.sh
. "$root/tools/abis.sh"
# shellcheck source=deps.sh
. "$root/tools/deps.sh"

# standin_ndk BESIDE: makes (or keeps) the tests' stand-in NDK in
# BESIDE/build-standin-ndk and prints its path.
standin_ndk() {
  local ndk="$1/build-standin-ndk"
  bash "$root/tests/package/make_standin_ndk.sh" "$ndk" >&2 || return 1
  echo "$ndk"
}

# standin_runtime_dir BESIDE ABI: the folder of the stand-in NDK's
# libc++_shared.so for ABI, which its builds' programs load it from.
standin_runtime_dir() {
  echo "$1/build-standin-ndk/toolchains/llvm/prebuilt/linux-x86_64/sysroot/usr/lib/$(abi_fact "$2" ndk_triple)"
}

cross_common_args=(-DCMAKE_BUILD_TYPE=Release -DVOK_WERROR=ON -DVOK_WITH_JVM=OFF -DVOK_WITH_BENCH=OFF)
cross_args() {
  local name="$1" beside="$2" abi ndk openssl
  cross_cmake_args=("${cross_common_args[@]}")
  case "$name" in
    armhf | arm64)
      cross_cmake_args+=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$name.cmake")
      return
      ;;
  esac
  abi="$(abi_of suite "$name")" || { echo "cross-builds: no build named $name" >&2 && return 1; }
  ndk="$(standin_ndk "$beside")" || return 1
  # Every ABI's OpenSSL at once, side by side: the other ndk-* builds find theirs kept.
  openssl="$(ANDROID_NDK_HOME="$ndk" bash "$root/tools/android-build.sh" --deps-only | sed -n "s/^$abi //p")"
  [ -n "$openssl" ] || return 1
  ndk_test_args "$abi" "$ndk" "$openssl"
}

# ndk_test_args ABI NDK OPENSSL_ROOT: sets cross_cmake_args to the cmake
# arguments of ABI's build with the NDK (or a stand-in) in NDK, with the tests
# and the example sibling on and the JVM off (the ndk-* suites, ./vok device-test).
ndk_test_args() {
  local abi="$1" ndk="$2" openssl="$3"
  cross_cmake_args=("${cross_common_args[@]}" -DCMAKE_TOOLCHAIN_FILE="$ndk/build/cmake/android.toolchain.cmake"
    -DANDROID_ABI="$abi" -DANDROID_PLATFORM="android-$(abi_fact "$abi" api)" -DANDROID_STL=c++_shared
    -DVOK_WITH_TESTS=ON -DVOK_WITH_EXAMPLES=ON -DOPENSSL_ROOT_DIR="$openssl"
    -DVOK_MINIZIP_SOURCE_DIR="$(dep_dir zlib)/contrib/minizip"
    -DVOK_GTEST_SOURCE_DIR="${VOK_GTEST_SOURCE_DIR:-/usr/src/googletest}"
    -DVOK_BEARSSL_SOURCE_DIR="$(dep_dir bearssl)")
}
