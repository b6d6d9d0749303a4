# Toolchain file of the Android presets: finds the NDK under any of its usual
# names (-DANDROID_NDK=, then the environment's ANDROID_NDK_HOME, ANDROID_NDK_ROOT
# or ANDROID_NDK) and hands over to the NDK's own toolchain file.
set(vok_ndk_candidates "${ANDROID_NDK}" "$ENV{ANDROID_NDK_HOME}" "$ENV{ANDROID_NDK_ROOT}" "$ENV{ANDROID_NDK}")
set(vok_ndk "")
foreach(candidate IN LISTS vok_ndk_candidates)
  if(candidate AND EXISTS "${candidate}/build/cmake/android.toolchain.cmake")
    set(vok_ndk "${candidate}")
    break()
  endif()
endforeach()
if(NOT vok_ndk)
  message(FATAL_ERROR "Android NDK not found: set ANDROID_NDK_HOME or ANDROID_NDK_ROOT to the NDK's "
    "folder (the one with build/cmake/android.toolchain.cmake)")
endif()
set(ANDROID_NDK "${vok_ndk}")
include("${vok_ndk}/build/cmake/android.toolchain.cmake")
