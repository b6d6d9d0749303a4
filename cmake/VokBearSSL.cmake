# vok::bearssl: BearSSL's constant-time (bitsliced) AES, the library's AES for
# CPUs without AES instructions, compiled from BearSSL's sources for every
# build shape: the Linux builds, the sanitizer and fuzz builds, the NDK-shaped
# one and Android alike. One way for all of them, because the NDK has no
# BearSSL and Debian's libbearssl.a exists for Linux only; only seven small
# files of the library are needed (the 32-bit aes_ct, the 64-bit aes_ct64 and a
# word decoder), and a 32-bit build links only aes_ct's, a 64-bit one aes_ct64's.
#
# BearSSL's source tree (the folder with src/ and inc/) is where
# cmake/dependencies.tsv says: VOK_BEARSSL_SOURCE_DIR when set (as a CMake or an
# environment variable), else the bearssl folder that tools/install-deps.sh
# fills under VOK_DEPS (apt-get source bearssl). Include this file once; it
# defines the target and nothing else.

include(${CMAKE_CURRENT_LIST_DIR}/VokDeps.cmake)
set(VOK_BEARSSL_SOURCE_DIR "" CACHE PATH
  "BearSSL's source tree (src/, inc/), for its constant-time AES (empty: the dependency table's folder)")

if(NOT TARGET vok_bearssl)
  vok_dep_dir(bearssl vok_bearssl_dir)
  set(vok_bearssl_files
    src/symcipher/aes_ct.c src/symcipher/aes_ct_enc.c src/symcipher/aes_ct_dec.c
    src/symcipher/aes_ct64.c src/symcipher/aes_ct64_enc.c src/symcipher/aes_ct64_dec.c
    src/codec/dec32le.c)
  set(vok_bearssl_sources "")
  foreach(file IN LISTS vok_bearssl_files)
    if(NOT EXISTS ${vok_bearssl_dir}/${file})
      message(FATAL_ERROR "BearSSL's sources not found: ${vok_bearssl_dir} has no ${file}. Run "
        "tools/install-deps.sh (VOK_DEPS names its folder), or set VOK_BEARSSL_SOURCE_DIR "
        "(BEARSSL_SOURCE_DIR for the Android presets) to BearSSL's source tree (apt-get source bearssl)")
    endif()
    list(APPEND vok_bearssl_sources ${vok_bearssl_dir}/${file})
  endforeach()
  add_library(vok_bearssl STATIC ${vok_bearssl_sources})
  target_include_directories(vok_bearssl PRIVATE ${vok_bearssl_dir}/src ${vok_bearssl_dir}/inc)
  # Hidden: nothing of BearSSL leaves libVokCommon. Its own code, its own warnings.
  set_target_properties(vok_bearssl PROPERTIES
    C_VISIBILITY_PRESET hidden POSITION_INDEPENDENT_CODE ON)
  target_compile_options(vok_bearssl PRIVATE -w)
  # aes_ct64 (64-bit builds) optimised for size, as BearSSL's own build compiles
  # it: -O3 unrolls its bitsliced rounds into kilobytes more code, for a cipher
  # that 64-bit devices, which nearly all have AES instructions, hardly ever run;
  # it costs that cipher some of its speed (bench/aes). 32-bit builds keep -O3
  # for aes_ct: many armeabi-v7a phones run it for every call.
  set_source_files_properties(
    ${vok_bearssl_dir}/src/symcipher/aes_ct64.c ${vok_bearssl_dir}/src/symcipher/aes_ct64_enc.c
    ${vok_bearssl_dir}/src/symcipher/aes_ct64_dec.c
    PROPERTIES COMPILE_OPTIONS $<$<NOT:$<CONFIG:Debug>>:-Os>)
  add_library(vok::bearssl ALIAS vok_bearssl)
endif()
