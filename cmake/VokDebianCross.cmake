# vok_debian_cross_target(TRIPLE QEMU), for the cross toolchain files: the
# target's libraries and headers come from Debian's multiarch folders and the
# cross toolchain's own folder /usr/TRIPLE, never from the host's, and CTest
# starts each test program under qemu-user with /usr/TRIPLE as the root of the
# target's shared libraries.
macro(vok_debian_cross_target triple qemu)
  set(CMAKE_LIBRARY_ARCHITECTURE ${triple})
  set(CMAKE_CROSSCOMPILING_EMULATOR ${qemu};-L;/)
  set(CMAKE_FIND_ROOT_PATH /usr/${triple} /usr/lib/${triple})
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
endmacro()
