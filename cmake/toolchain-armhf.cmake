# Cross build for 32-bit ARM (armhf) with Debian's g++ for armeabi-v7a's
# multiarch triple (cmake/android-abis.tsv) and the :armhf libraries installed
# through dpkg multiarch. CTest runs the test programs under the ABI's qemu-user
# with the armhf sysroot.
#   cmake -S . -B build-armhf -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-armhf.cmake \
#         -DVOK_WITH_JVM=OFF -DVOK_WITH_BENCH=OFF
include(${CMAKE_CURRENT_LIST_DIR}/VokAbis.cmake)
vok_abi_facts(armeabi-v7a vok_abi)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(CMAKE_C_COMPILER ${vok_abi_multiarch}-gcc)
set(CMAKE_CXX_COMPILER ${vok_abi_multiarch}-g++)

include(${CMAKE_CURRENT_LIST_DIR}/VokDebianCross.cmake)
vok_debian_cross_target(${vok_abi_multiarch} ${vok_abi_qemu})
