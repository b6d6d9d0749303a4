# Cross build for 32-bit ARM shaped like the NDK's armeabi-v7a build, for a
# machine without the NDK: clang with libc++ and lld, the NDK's code generation
# and hardening flags, Android's jni.h (whose JNIEnv struct is _JNIEnv, so the
# version script keeps the Android spelling), the shared system zlib and
# minizip compiled from zlib's contrib/minizip with 32-bit offsets, as below
# API 24. The C library stays Debian's armhf glibc, so the float ABI is hard
# where the NDK's is softfp. CTest runs the test programs under qemu-user.
#
# VOK_NDK_DEPS (default: deps/ in the build folder, filled by
# tools/install-deps.sh) holds libc++ for armhf (libcxx/), zlib's sources (zlib/)
# and an OpenSSL root (openssl/).
#   cmake -S . -B build-ndk-armv7 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-armv7-ndk.cmake \
#         -DVOK_WITH_JVM=OFF -DVOK_WITH_BENCH=OFF
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(VOK_NDK_DEPS "${CMAKE_BINARY_DIR}/deps" CACHE PATH "libc++, zlib's sources and OpenSSL for this build")
# Compiler checks run in their own folders and must see the same one.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VOK_NDK_DEPS)
set(vok_libcxx ${VOK_NDK_DEPS}/libcxx/llvm)
if(NOT EXISTS ${vok_libcxx}/include/c++/v1/__config)
  message(FATAL_ERROR "libc++ for armhf not found in ${VOK_NDK_DEPS}/libcxx: run tools/install-deps.sh")
endif()

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET arm-linux-gnueabihf)
set(CMAKE_CXX_COMPILER_TARGET arm-linux-gnueabihf)

# The NDK's armeabi-v7a code generation (Thumb-2, VFPv3-D16) and its defaults
# for hardening and format strings.
set(vok_ndk_flags "-march=armv7-a -mthumb -mfpu=vfpv3-d16 -fstack-protector-strong \
-D_FORTIFY_SOURCE=2 -Wformat -Werror=format-security -ffunction-sections -fdata-sections \
-funwind-tables")
set(CMAKE_C_FLAGS_INIT "${vok_ndk_flags}")
set(CMAKE_CXX_FLAGS_INIT "${vok_ndk_flags} -nostdinc++ -isystem ${vok_libcxx}/include/c++/v1")

# lld as the NDK runs it: no undefined symbols, no version-script name without
# its symbol, warnings fatal, a SHA-1 build id. libc++ is shared (c++_shared).
set(vok_ndk_link "-fuse-ld=lld -Qunused-arguments -stdlib=libc++ -L${vok_libcxx}/lib -Wl,-rpath,${vok_libcxx}/lib \
-Wl,--no-undefined -Wl,--no-undefined-version -Wl,--fatal-warnings -Wl,--build-id=sha1")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${vok_ndk_link}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${vok_ndk_link}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${vok_ndk_link}")

set(VOK_JNI_INCLUDE_DIR /usr/include/android/nativehelper CACHE PATH "Android's jni.h (android-libnativehelper-dev)")
set(OPENSSL_ROOT_DIR ${VOK_NDK_DEPS}/openssl CACHE PATH "OpenSSL for armhf, as an Android build points to it")
set(VOK_MINIZIP_SOURCE_DIR ${VOK_NDK_DEPS}/zlib/contrib/minizip CACHE PATH "zlib's contrib/minizip")
set(VOK_MINIZIP_NO_64 ON CACHE BOOL "minizip with 32-bit offsets, as below API 24")
set(VOK_SYSTEM_ZLIB ON CACHE BOOL "the shared system zlib, as on Android")
set(VOK_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest built with libc++")

include(${CMAKE_CURRENT_LIST_DIR}/VokDebianCross.cmake)
vok_debian_cross_target(arm-linux-gnueabihf qemu-arm)
