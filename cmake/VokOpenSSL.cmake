# vok_find_openssl_root(ROOT): sets VOK_OPENSSL_INCLUDE (the folder holding
# openssl/aes.h) and VOK_LIBCRYPTO_A (the static libcrypto) from an OpenSSL
# built for the target and installed under ROOT, and from nowhere else: neither
# the host's system folders nor the toolchain's sysroot are searched, so a cross
# build can never pick up the host's headers or libcrypto.a. Fails the
# configure when ROOT does not hold both.
function(vok_find_openssl_root root)
  get_filename_component(root "${root}" ABSOLUTE)
  # A result found under another root is stale.
  if(NOT "${root}" STREQUAL "${VOK_OPENSSL_ROOT_SEARCHED}")
    unset(VOK_OPENSSL_INCLUDE CACHE)
    unset(VOK_LIBCRYPTO_A CACHE)
    set(VOK_OPENSSL_ROOT_SEARCHED "${root}" CACHE INTERNAL "OpenSSL root of the cached results")
  endif()
  find_path(VOK_OPENSSL_INCLUDE openssl/aes.h PATHS "${root}/include"
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  find_file(VOK_LIBCRYPTO_A libcrypto.a PATHS "${root}/lib" "${root}/lib64"
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT VOK_OPENSSL_INCLUDE OR NOT VOK_LIBCRYPTO_A)
    message(FATAL_ERROR "OpenSSL not found under OPENSSL_ROOT_DIR=${root}: it needs "
      "include/openssl/aes.h and lib/libcrypto.a of an OpenSSL built for this target")
  endif()
endfunction()
