# Stands in for the NDK's build/cmake/android.toolchain.cmake in configure-only
# tests of the Android presets. It sets what the library's CMake files read
# from the NDK's (ANDROID, ANDROID_ABI, ANDROID_PLATFORM_LEVEL, a sysroot that is
# searched alone, a jni.h with Android's spelling), with the host's clang
# aimed at the ABI's processor. Nothing configured with it is built.
set(CMAKE_SYSTEM_NAME Linux)
set(ANDROID TRUE)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ANDROID_ABI ANDROID_PLATFORM)
string(REPLACE "android-" "" ANDROID_PLATFORM_LEVEL "${ANDROID_PLATFORM}")

if(ANDROID_ABI STREQUAL "armeabi-v7a")
  set(CMAKE_SYSTEM_PROCESSOR armv7-a)
  set(triple armv7a-linux-gnueabihf)
elseif(ANDROID_ABI STREQUAL "arm64-v8a")
  set(CMAKE_SYSTEM_PROCESSOR aarch64)
  set(triple aarch64-linux-gnu)
elseif(ANDROID_ABI STREQUAL "x86_64")
  set(CMAKE_SYSTEM_PROCESSOR x86_64)
  set(triple x86_64-linux-gnu)
else()
  message(FATAL_ERROR "unknown ANDROID_ABI '${ANDROID_ABI}'")
endif()
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER_TARGET ${triple})
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
# Like the NDK's sysroot, this needs no C library of the target: clang's own
# stdint.h and stdarg.h serve Android's jni.h.
set(CMAKE_CXX_FLAGS_INIT "-ffreestanding -isystem /usr/include/android/nativehelper")

set(CMAKE_FIND_ROOT_PATH ${CMAKE_CURRENT_LIST_DIR}/../../sysroot)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
