# Cross build for 32-bit ARM (armhf) with Debian's arm-linux-gnueabihf toolchain
# and the :armhf libraries installed through dpkg multiarch. CTest runs the
# test programs under qemu-user with the armhf sysroot.
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-armhf.cmake \
#         -DVOK_WITH_JVM=OFF -DVOK_WITH_BENCH=OFF
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)

include(${CMAKE_CURRENT_LIST_DIR}/VokDebianCross.cmake)
vok_debian_cross_target(arm-linux-gnueabihf qemu-arm)
