# Cross build for 32-bit ARM (armhf) with Debian's arm-linux-gnueabihf toolchain
# and the :armhf libraries installed through dpkg multiarch. CTest runs the
# test programs under qemu-user with the armhf sysroot.
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-armhf.cmake \
#         -DVOK_WITH_JVM=OFF -DVOK_WITH_BENCH=OFF
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)

set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)

set(VOK_ARMHF_SYSROOT /usr/arm-linux-gnueabihf)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm;-L;${VOK_ARMHF_SYSROOT})

# Libraries and headers come from the multiarch folders and the cross
# toolchain's own folder, never from the host's x86_64 ones.
set(CMAKE_FIND_ROOT_PATH ${VOK_ARMHF_SYSROOT} /usr/lib/arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
