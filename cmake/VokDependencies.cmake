# Imported targets for what the library builds and links against:
#   vok::jni_headers  jni.h (the NDK's sysroot on Android, VOK_JNI_INCLUDE_DIR
#                     when set, the JDK's elsewhere)
#   vok::log          Android's liblog
#   vok::crypto       OpenSSL's libcrypto, static, for the AES block functions
#   vok::minizip      minizip (whole archive) and zlib, linked into the library
#                     only, which re-exports minizip's reader (cmake/minizip.exports.map)
#   vok::jvm          libjvm for tests that start a JVM (host only)
# OpenSSL comes from OPENSSL_ROOT_DIR alone when it is set (always on Android),
# else from the multiarch folder of a Debian system. minizip comes from Debian's
# libminizip.a, or is compiled from zlib's contrib/minizip sources when
# VOK_MINIZIP_SOURCE_DIR names that folder; always on Android, whose NDK has
# zlib but no minizip, where it defaults to contrib/minizip of the zlib folder
# of cmake/dependencies.tsv.

set(VOK_MINIZIP_SOURCE_DIR "" CACHE PATH "zlib's contrib/minizip folder, to build minizip from source")
set(VOK_JNI_INCLUDE_DIR "" CACHE PATH "Folder of the jni.h to compile against instead of the JDK's")
set(OPENSSL_ROOT_DIR "" CACHE PATH "Root of an OpenSSL built for the target (include/, lib/libcrypto.a)")
option(VOK_SYSTEM_ZLIB "Link the system's shared libz, as Android does, instead of libz.a" ${ANDROID})
# The Android API level the build targets (the packaging metadata reads it too).
set(vok_api ${ANDROID_PLATFORM_LEVEL})
if(NOT vok_api)
  set(vok_api ${CMAKE_SYSTEM_VERSION})
endif()
# Bionic has fopen64, ftello64 and fseeko64 from API 24 only.
if(ANDROID AND vok_api LESS 24)
  set(vok_no_64 ON)
else()
  set(vok_no_64 OFF)
endif()
option(VOK_MINIZIP_NO_64 "Compile minizip with 32-bit file offsets (IOAPI_NO_64)" ${vok_no_64})

include(${CMAKE_CURRENT_LIST_DIR}/VokOpenSSL.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/VokDeps.cmake)

add_library(vok::jni_headers INTERFACE IMPORTED)
add_library(vok::log INTERFACE IMPORTED)
add_library(vok::crypto INTERFACE IMPORTED)
add_library(vok::minizip INTERFACE IMPORTED)

# vok_minizip_from_source(ZLIB): minizip's reader, its stdio file functions and
# the rest of the archive as a static library with default visibility (the
# version script picks what leaves libVokCommon), linked whole with ZLIB.
function(vok_minizip_from_source zlib)
  set(dir ${VOK_MINIZIP_SOURCE_DIR})
  if(NOT EXISTS ${dir}/unzip.c OR NOT EXISTS ${dir}/ioapi.c)
    message(FATAL_ERROR "VOK_MINIZIP_SOURCE_DIR=${dir} is not zlib's contrib/minizip folder "
      "(run tools/install-deps.sh, or set VOK_MINIZIP_SOURCE_DIR)")
  endif()
  add_library(vok_minizip STATIC ${dir}/ioapi.c ${dir}/unzip.c ${dir}/zip.c ${dir}/mztools.c)
  # Sibling code includes <minizip/unzip.h>; the sources include "unzip.h".
  target_include_directories(vok_minizip SYSTEM PUBLIC ${dir})
  set_target_properties(vok_minizip PROPERTIES
    C_VISIBILITY_PRESET default POSITION_INDEPENDENT_CODE ON)
  target_compile_options(vok_minizip PRIVATE -w)
  if(VOK_MINIZIP_NO_64)
    target_compile_definitions(vok_minizip PRIVATE IOAPI_NO_64)
  endif()
  set_target_properties(vok::minizip PROPERTIES INTERFACE_LINK_LIBRARIES
    "-Wl,--whole-archive;vok_minizip;-Wl,--no-whole-archive;${zlib}")
endfunction()

# OpenSSL: only where it is pointed to, for every build that names a root.
if(OPENSSL_ROOT_DIR)
  vok_find_openssl_root(${OPENSSL_ROOT_DIR})
  set_target_properties(vok::crypto PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${VOK_OPENSSL_INCLUDE}
    INTERFACE_LINK_LIBRARIES ${VOK_LIBCRYPTO_A})
elseif(ANDROID)
  message(FATAL_ERROR "Android builds need OPENSSL_ROOT_DIR: an OpenSSL built for ${ANDROID_ABI} "
    "with include/ and lib/libcrypto.a (see docs/platform.md)")
endif()

if(ANDROID)
  # The NDK's sysroot has jni.h, liblog and zlib; minizip is built here.
  find_library(VOK_ANDROID_LOG log REQUIRED)
  set_target_properties(vok::log PROPERTIES INTERFACE_LINK_LIBRARIES ${VOK_ANDROID_LOG})
  find_library(VOK_ANDROID_Z z REQUIRED)
  if(NOT VOK_MINIZIP_SOURCE_DIR)
    vok_dep_dir(zlib vok_zlib_dir)
    set(VOK_MINIZIP_SOURCE_DIR ${vok_zlib_dir}/contrib/minizip)
  endif()
  vok_minizip_from_source(${VOK_ANDROID_Z})
  set(VOK_LOG_RUNPATH "")
  return()
endif()

# jni.h: a named folder (Android's own jni.h, say), else the host JDK's headers,
# which also serve the Linux cross builds (jni_md.h picks the 32-bit jlong there).
include(${CMAKE_CURRENT_LIST_DIR}/VokJniHeaders.cmake)
if(VOK_WITH_JVM OR NOT VOK_JNI_INCLUDE_DIR)
  vok_jdk_home(VOK_JDK_HOME)
  if(NOT VOK_JDK_HOME)
    message(FATAL_ERROR "jni.h not found: install openjdk-17-jdk-headless or set JAVA_HOME")
  endif()
  set(JAVA_HOME ${VOK_JDK_HOME} CACHE PATH "JDK root")
endif()
if(VOK_JNI_INCLUDE_DIR)
  if(NOT EXISTS ${VOK_JNI_INCLUDE_DIR}/jni.h)
    message(FATAL_ERROR "VOK_JNI_INCLUDE_DIR=${VOK_JNI_INCLUDE_DIR} has no jni.h")
  endif()
  set_target_properties(vok::jni_headers PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${VOK_JNI_INCLUDE_DIR})
else()
  set_target_properties(vok::jni_headers PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${JAVA_HOME}/include;${JAVA_HOME}/include/linux")
endif()

# liblog from android-liblog-dev lives in the multiarch lib folder's android/.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(VOK_MULTIARCH_LIB /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
else()
  set(VOK_MULTIARCH_LIB /usr/lib)
endif()
find_library(VOK_LIBLOG log PATHS ${VOK_MULTIARCH_LIB}/android NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT VOK_LIBLOG)
  message(FATAL_ERROR "liblog not found in ${VOK_MULTIARCH_LIB}/android: install android-liblog-dev")
endif()
get_filename_component(VOK_LOG_RUNPATH ${VOK_LIBLOG} DIRECTORY)
# Its headers sit one level down: /usr/include/android/android/log.h.
find_path(VOK_LIBLOG_INCLUDE android/log.h PATHS /usr/include/android NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
set_target_properties(vok::log PROPERTIES INTERFACE_LINK_LIBRARIES ${VOK_LIBLOG}
  INTERFACE_INCLUDE_DIRECTORIES ${VOK_LIBLOG_INCLUDE})

# Without a root, libcrypto.a of the multiarch folder and the compiler's own
# include path (Debian's libssl-dev for the target architecture).
if(NOT OPENSSL_ROOT_DIR)
  find_file(VOK_LIBCRYPTO_A libcrypto.a PATHS ${VOK_MULTIARCH_LIB} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT VOK_LIBCRYPTO_A)
    message(FATAL_ERROR "libcrypto.a not found in ${VOK_MULTIARCH_LIB}: install libssl-dev")
  endif()
  set_target_properties(vok::crypto PROPERTIES INTERFACE_LINK_LIBRARIES ${VOK_LIBCRYPTO_A})
endif()

# zlib: the shared system library, or Debian's libz.a. That archive is not
# position-independent; it links into the shared library because the version
# script keeps zlib's symbols local.
if(VOK_SYSTEM_ZLIB)
  find_library(VOK_LIBZ z PATHS ${VOK_MULTIARCH_LIB} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
else()
  find_file(VOK_LIBZ libz.a PATHS ${VOK_MULTIARCH_LIB} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
endif()
if(NOT VOK_LIBZ)
  message(FATAL_ERROR "zlib not found in ${VOK_MULTIARCH_LIB}: install zlib1g-dev")
endif()
# minizip: no code of the library calls it, so the whole archive is pulled in.
if(VOK_MINIZIP_SOURCE_DIR)
  vok_minizip_from_source(${VOK_LIBZ})
else()
  find_file(VOK_LIBMINIZIP_A libminizip.a PATHS ${VOK_MULTIARCH_LIB} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT VOK_LIBMINIZIP_A)
    message(FATAL_ERROR "libminizip.a not found in ${VOK_MULTIARCH_LIB}: install libminizip-dev")
  endif()
  set_target_properties(vok::minizip PROPERTIES INTERFACE_LINK_LIBRARIES
    "-Wl,--whole-archive;${VOK_LIBMINIZIP_A};-Wl,--no-whole-archive;${VOK_LIBZ}")
endif()

if(VOK_WITH_JVM)
  find_library(VOK_LIBJVM jvm PATHS ${JAVA_HOME}/lib/server NO_DEFAULT_PATH REQUIRED)
  add_library(vok::jvm INTERFACE IMPORTED)
  set_target_properties(vok::jvm PROPERTIES INTERFACE_LINK_LIBRARIES ${VOK_LIBJVM})
  set(VOK_JVM_RUNPATH ${JAVA_HOME}/lib/server)
endif()
