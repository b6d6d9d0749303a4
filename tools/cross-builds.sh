# How each cross build is configured, for the test runner and the packaging
# script (sourced by both, with root set to the source tree).
# cross_args NAME BESIDE: sets cross_cmake_args to the cmake arguments of the
# cross build NAME (armhf, arm64, ndk-armv7), whose folder is BESIDE/build-NAME.
cross_args() {
  local name="$1" beside="$2" toolchain="$1"
  local extra=()
  if [ "$name" = ndk-armv7 ]; then
    # libc++, zlib's sources and OpenSSL that install-deps.sh puts in place.
    toolchain=armv7-ndk
    extra=(-DVOK_NDK_DEPS="$beside/build-ndk-armv7/deps")
  fi
  cross_cmake_args=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$toolchain.cmake"
    -DCMAKE_BUILD_TYPE=Release -DVOK_WERROR=ON -DVOK_WITH_JVM=OFF -DVOK_WITH_BENCH=OFF "${extra[@]}")
}
