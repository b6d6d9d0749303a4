# Cross build for 64-bit ARM (AArch64, the arm64-v8a of Android devices) with
# Debian's aarch64-linux-gnu toolchain and the :arm64 libraries installed
# through dpkg multiarch. CTest runs the test programs under qemu-user.
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-arm64.cmake \
#         -DVOK_WITH_JVM=OFF -DVOK_WITH_BENCH=OFF
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Devices with 16 KB pages load only libraries whose LOAD segments are aligned
# to 16 KB. GNU ld would use 64 KB here; 16 KB is what an Android build gets.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,-z,max-page-size=16384")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-z,max-page-size=16384")
set(VOK_MIN_SEGMENT_ALIGNMENT 16384)

set(VOK_ARM64_SYSROOT /usr/aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64;-L;${VOK_ARM64_SYSROOT})

# Libraries and headers come from the multiarch folders and the cross
# toolchain's own folder, never from the host's x86_64 ones.
set(CMAKE_FIND_ROOT_PATH ${VOK_ARM64_SYSROOT} /usr/lib/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
