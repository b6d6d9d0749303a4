# Cross build for 64-bit ARM (AArch64, the arm64-v8a of Android devices) with
# Debian's g++ for the ABI's multiarch triple (cmake/android-abis.tsv) and the
# :arm64 libraries installed through dpkg multiarch. CTest runs the test
# programs under the ABI's qemu-user.
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-arm64.cmake \
#         -DVOK_WITH_JVM=OFF -DVOK_WITH_BENCH=OFF
include(${CMAKE_CURRENT_LIST_DIR}/VokAbis.cmake)
vok_abi_facts(arm64-v8a vok_abi)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${vok_abi_processor})

set(CMAKE_C_COMPILER ${vok_abi_multiarch}-gcc)
set(CMAKE_CXX_COMPILER ${vok_abi_multiarch}-g++)

# Devices with 16 KB pages load only libraries whose LOAD segments are aligned
# to 16 KB. GNU ld would use 64 KB here; the ABI's page size is what an Android
# build gets.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,-z,max-page-size=${vok_abi_page_size}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-z,max-page-size=${vok_abi_page_size}")
set(VOK_MIN_SEGMENT_ALIGNMENT ${vok_abi_page_size})

include(${CMAKE_CURRENT_LIST_DIR}/VokDebianCross.cmake)
vok_debian_cross_target(${vok_abi_multiarch} ${vok_abi_qemu})
