# The stand-in NDK's build/cmake/android.toolchain.cmake (tests/package/
# make_standin_ndk.sh copies it there). Takes what an NDK build is given
# (ANDROID_ABI, ANDROID_PLATFORM, ANDROID_STL) and sets what the NDK's own file
# sets for a project (ANDROID, ANDROID_NDK, ANDROID_PLATFORM_LEVEL,
# ANDROID_NDK_MAJOR, the per-API clang of the ABI, llvm's tools, the sysroot as
# the only root searched, the NDK's default flags), so a project configures as
# it would with the NDK. The C library is Debian's glibc for the ABI's
# processor, not Bionic: CMAKE_SYSTEM_NAME stays Linux, and ANDROID_NDK_STANDIN
# says so to whoever packages what it built. Programs run under the ABI's
# qemu-user (natively on x86_64), with the sysroot's libc++_shared.so and
# Debian's liblog on the library path: no build path is written into anything.
cmake_minimum_required(VERSION 3.18)
get_filename_component(ANDROID_NDK "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
set(ANDROID_NDK_STANDIN TRUE)
include(${CMAKE_CURRENT_LIST_DIR}/VokAbis.cmake)

if(NOT ANDROID_ABI)
  set(ANDROID_ABI armeabi-v7a)
endif()
if(NOT ANDROID_PLATFORM)
  set(ANDROID_PLATFORM android-21)
endif()
if(NOT ANDROID_STL)
  set(ANDROID_STL c++_static)
endif()
if(NOT ANDROID_STL STREQUAL "c++_shared")
  message(FATAL_ERROR "The stand-in NDK has only the shared C++ runtime: set ANDROID_STL=c++_shared")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ANDROID_ABI ANDROID_PLATFORM ANDROID_STL)
string(REGEX REPLACE "^android-" "" ANDROID_PLATFORM_LEVEL "${ANDROID_PLATFORM}")
vok_abi_facts(${ANDROID_ABI} vok_ndk_abi)

file(STRINGS ${ANDROID_NDK}/source.properties vok_ndk_revision REGEX "^Pkg\\.Revision")
string(REGEX MATCH "[0-9]+" ANDROID_NDK_MAJOR "${vok_ndk_revision}")
set(ANDROID TRUE)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${vok_ndk_abi_processor})

set(vok_ndk_prebuilt ${ANDROID_NDK}/toolchains/llvm/prebuilt/linux-x86_64)
set(vok_ndk_clang ${vok_ndk_prebuilt}/bin/${vok_ndk_abi_clang_target}${ANDROID_PLATFORM_LEVEL}-clang)
if(NOT EXISTS ${vok_ndk_clang})
  message(FATAL_ERROR "The stand-in NDK has no ${vok_ndk_clang}: is ${ANDROID_PLATFORM} a level it has?")
endif()
set(CMAKE_C_COMPILER ${vok_ndk_clang})
set(CMAKE_CXX_COMPILER ${vok_ndk_clang}++)
foreach(tool AR RANLIB NM READELF STRIP OBJCOPY OBJDUMP)
  string(TOLOWER ${tool} name)
  set(CMAKE_${tool} ${vok_ndk_prebuilt}/bin/llvm-${name} CACHE FILEPATH "llvm's ${name} of the NDK")
endforeach()

# The NDK's defaults for every compile and link of a project.
set(vok_ndk_flags "-DANDROID -fdata-sections -ffunction-sections -funwind-tables -fstack-protector-strong \
-no-canonical-prefixes -D_FORTIFY_SOURCE=2 -Wformat -Werror=format-security")
set(CMAKE_C_FLAGS_INIT "${vok_ndk_flags}")
set(CMAKE_CXX_FLAGS_INIT "${vok_ndk_flags}")
set(vok_ndk_link "-Wl,--build-id=sha1 -Wl,--no-undefined -Wl,--no-undefined-version -Wl,--fatal-warnings")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${vok_ndk_link}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${vok_ndk_link}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${vok_ndk_link}")

set(vok_ndk_sysroot ${vok_ndk_prebuilt}/sysroot)
set(CMAKE_FIND_ROOT_PATH ${vok_ndk_sysroot})
set(CMAKE_SYSTEM_LIBRARY_PATH /usr/lib/${vok_ndk_abi_ndk_triple}/${ANDROID_PLATFORM_LEVEL}
  /usr/lib/${vok_ndk_abi_ndk_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The "device": the ABI's qemu-user over Debian's libraries of its processor,
# the multiarch loader and C library alone (-L /).
set(vok_ndk_library_path
  "${vok_ndk_sysroot}/usr/lib/${vok_ndk_abi_ndk_triple}:/usr/lib/${vok_ndk_abi_multiarch}/android")
if(vok_ndk_abi_qemu)
  set(CMAKE_CROSSCOMPILING_EMULATOR
    ${vok_ndk_abi_qemu} -L / -E LD_LIBRARY_PATH=${vok_ndk_library_path})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR env LD_LIBRARY_PATH=${vok_ndk_library_path})
endif()
