# The library's export list. Each module keeps the names it exports in its own
# exports.map fragment (plain C names, and an extern "C++" block of demangled
# signatures); the fragments are joined into one version script that hides
# everything else, libcrypto's and the C++ runtime's internals included.

set(VOK_VERSION_SCRIPT ${CMAKE_BINARY_DIR}/libVokCommon.map)
set_property(GLOBAL PROPERTY VOK_EXPORT_FRAGMENTS "")

function(vok_add_exports fragment)
  get_filename_component(path ${fragment} ABSOLUTE)
  set_property(GLOBAL APPEND PROPERTY VOK_EXPORT_FRAGMENTS ${path})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
endfunction()

function(vok_write_version_script)
  get_property(fragments GLOBAL PROPERTY VOK_EXPORT_FRAGMENTS)
  set(body "{\n  global:\n")
  foreach(f IN LISTS fragments)
    file(READ ${f} text)
    string(APPEND body "${text}\n")
  endforeach()
  string(APPEND body "  local:\n    *;\n};\n")
  if(NOT ANDROID)
    # Fragments spell C++ signatures as they demangle on Android, whose jni.h
    # names the JNIEnv struct _JNIEnv; the JDK's jni.h, used everywhere else,
    # names it JNIEnv_.
    string(REPLACE "_JNIEnv*" "JNIEnv_*" body "${body}")
  endif()
  file(CONFIGURE OUTPUT ${VOK_VERSION_SCRIPT} CONTENT "${body}" @ONLY)
endfunction()
