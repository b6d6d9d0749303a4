# vok_jdk_home(OUT): the root of a JDK whose include/ holds jni.h: JAVA_HOME as
# a CMake or environment variable, else the JDK of the javac on PATH; empty
# when there is none. Used by the build and by the installed CMake package,
# which looks for the consumer's own JDK.
function(vok_jdk_home out)
  set(candidates "${JAVA_HOME}" "$ENV{JAVA_HOME}")
  find_program(_vok_javac javac)
  if(_vok_javac)
    # javac on PATH is usually a symbolic link into <jdk>/bin.
    get_filename_component(real "${_vok_javac}" REALPATH)
    get_filename_component(bin "${real}" DIRECTORY)
    get_filename_component(home "${bin}" DIRECTORY)
    list(APPEND candidates "${home}")
  endif()
  unset(_vok_javac CACHE)
  foreach(home IN LISTS candidates)
    if(home AND EXISTS "${home}/include/jni.h")
      set(${out} "${home}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()
