# The library's export list. Each module keeps the names it exports in its own
# exports.map fragment (plain C names, and an extern "C++" block of demangled
# signatures); the fragments are joined into one version script that hides
# everything else, libcrypto's and the C++ runtime's internals included.

include(CheckCXXSourceCompiles)

set(VOK_VERSION_SCRIPT ${CMAKE_BINARY_DIR}/libVokCommon.map)
set_property(GLOBAL PROPERTY VOK_EXPORT_FRAGMENTS "")

function(vok_add_exports fragment)
  get_filename_component(path ${fragment} ABSOLUTE)
  set_property(GLOBAL APPEND PROPERTY VOK_EXPORT_FRAGMENTS ${path})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
endfunction()

# vok_jni_h_names_jnienv_struct(OUT): _JNIEnv or JNIEnv_, the struct behind
# JNIEnv in the jni.h of vok::jni_headers.
function(vok_jni_h_names_jnienv_struct out)
  get_target_property(CMAKE_REQUIRED_INCLUDES vok::jni_headers INTERFACE_INCLUDE_DIRECTORIES)
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles([[
    #include <jni.h>
    _JNIEnv* android_spelling(JNIEnv* env) { return env; }
    int main() { return 0; }]] VOK_JNI_H_NAMES_UNDERSCORE_JNIENV)
  if(VOK_JNI_H_NAMES_UNDERSCORE_JNIENV)
    set(${out} _JNIEnv PARENT_SCOPE)
  else()
    set(${out} JNIEnv_ PARENT_SCOPE)
  endif()
endfunction()

function(vok_write_version_script)
  get_property(fragments GLOBAL PROPERTY VOK_EXPORT_FRAGMENTS)
  set(body "{\n  global:\n")
  foreach(f IN LISTS fragments)
    file(READ ${f} text)
    string(APPEND body "${text}\n")
  endforeach()
  string(APPEND body "  local:\n    *;\n};\n")
  # Fragments spell C++ signatures as they demangle with Android's jni.h, which
  # names the JNIEnv struct _JNIEnv; the JDK's jni.h names it JNIEnv_. The
  # spelling follows the jni.h this build compiles against.
  vok_jni_h_names_jnienv_struct(struct_name)
  if(NOT struct_name STREQUAL "_JNIEnv")
    string(REPLACE "_JNIEnv*" "${struct_name}*" body "${body}")
  endif()
  file(CONFIGURE OUTPUT ${VOK_VERSION_SCRIPT} CONTENT "${body}" @ONLY)
endfunction()
