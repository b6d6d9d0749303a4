# Cross build for 64-bit ARM (AArch64, the arm64-v8a of Android devices) with
# Debian's aarch64-linux-gnu toolchain and the :arm64 libraries installed
# through dpkg multiarch. CTest runs the test programs under qemu-user.
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-arm64.cmake \
#         -DVOK_WITH_JVM=OFF -DVOK_WITH_BENCH=OFF
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Devices with 16 KB pages load only libraries whose LOAD segments are aligned
# to 16 KB. GNU ld would use 64 KB here; 16 KB is what an Android build gets.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,-z,max-page-size=16384")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-z,max-page-size=16384")
set(VOK_MIN_SEGMENT_ALIGNMENT 16384)

include(${CMAKE_CURRENT_LIST_DIR}/VokDebianCross.cmake)
vok_debian_cross_target(aarch64-linux-gnu qemu-aarch64)
