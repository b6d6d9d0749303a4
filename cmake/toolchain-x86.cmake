# Build for 32-bit x86 (the x86 ABI's processor) with Debian's clang for the
# ABI's multiarch triple (cmake/android-abis.tsv) over the :i386 libraries
# installed through dpkg multiarch (g++-multilib would remove the ARM cross
# compilers). The programs run natively on an x86-64 kernel.
#   cmake -S tests/art/harness -B build-art-x86 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-x86.cmake
include(${CMAKE_CURRENT_LIST_DIR}/VokAbis.cmake)
vok_abi_facts(x86 vok_abi)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${vok_abi_processor})

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${vok_abi_multiarch})
set(CMAKE_CXX_COMPILER_TARGET ${vok_abi_multiarch})
set(CMAKE_C_FLAGS_INIT "${vok_abi_codegen}")
set(CMAKE_CXX_FLAGS_INIT "${vok_abi_codegen}")

set(CMAKE_LIBRARY_ARCHITECTURE ${vok_abi_multiarch})
set(CMAKE_FIND_ROOT_PATH /usr/lib/${vok_abi_multiarch})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
