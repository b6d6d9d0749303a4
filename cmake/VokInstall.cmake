# What `cmake --install` writes, all relative to the prefix so that the tree
# can be moved anywhere:
#   lib/libVokCommon.so
#   include/vok/   the public headers, as they stand in the source tree
#   lib/cmake/VokCommon/   the CMake package (target VokCommon::VokCommon)
#   lib/pkgconfig/VokCommon.pc
#   share/java/VokCommon.jar   the Java peer classes (builds with the JVM parts)
# The public headers are also copied to <build>/include/vok, which serves
# in-tree consumers the way the installed folder serves outside ones.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VOK_PUBLIC_HEADERS ${PROJECT_SOURCE_DIR}/include/vok/vok_export.h
  ${PROJECT_SOURCE_DIR}/include/vok/vok_toolkit.h ${PROJECT_SOURCE_DIR}/include/vok/region.h)
set(VOK_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/VokCommon)
set(VOK_INSTALL_JARDIR ${CMAKE_INSTALL_DATADIR}/java)

foreach(header IN LISTS VOK_PUBLIC_HEADERS)
  get_filename_component(name ${header} NAME)
  configure_file(${header} ${PROJECT_BINARY_DIR}/include/vok/${name} COPYONLY)
endforeach()
target_include_directories(VokCommon INTERFACE
  $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/include>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

install(TARGETS VokCommon EXPORT VokCommonTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${VOK_PUBLIC_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vok)

install(EXPORT VokCommonTargets NAMESPACE VokCommon:: DESTINATION ${VOK_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/package/VokCommonConfig.cmake.in
  ${PROJECT_BINARY_DIR}/package/VokCommonConfig.cmake
  INSTALL_DESTINATION ${VOK_INSTALL_CMAKEDIR}
  PATH_VARS CMAKE_INSTALL_INCLUDEDIR VOK_INSTALL_JARDIR)
# One major version keeps the ABI; the version file also refuses a consumer
# whose pointer size differs from the library's.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/VokCommonConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/package/VokCommonConfig.cmake
  ${PROJECT_BINARY_DIR}/package/VokCommonConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/VokJniHeaders.cmake
  DESTINATION ${VOK_INSTALL_CMAKEDIR})

# pkg-config finds its prefix from the .pc file's own folder (pcfiledir), so the
# file holds no absolute path but jni.h's folders: the JDK's, which a consumer
# can override with --define-variable=java_home=DIR, or VOK_JNI_INCLUDE_DIR.
file(RELATIVE_PATH VOK_PC_PREFIX_FROM_PCDIR
  /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" VOK_PC_PREFIX_FROM_PCDIR "${VOK_PC_PREFIX_FROM_PCDIR}")
if(ANDROID)
  set(VOK_PC_JAVA_HOME "")
  set(VOK_PC_JNI_CFLAGS "")
elseif(VOK_JNI_INCLUDE_DIR)
  set(VOK_PC_JAVA_HOME "")
  set(VOK_PC_JNI_CFLAGS " -I${VOK_JNI_INCLUDE_DIR}")
else()
  set(VOK_PC_JAVA_HOME ${JAVA_HOME})
  set(VOK_PC_JNI_CFLAGS " -I\${java_home}/include -I\${java_home}/include/linux")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/package/VokCommon.pc.in
  ${PROJECT_BINARY_DIR}/package/VokCommon.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/package/VokCommon.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

if(VOK_WITH_JVM)
  install(FILES ${VOK_JAR} DESTINATION ${VOK_INSTALL_JARDIR})
endif()

# <build>/package/build-info.json: what the packaging tools need to know of
# this build (tools/package.sh, tools/make_aar.py): the version, the target,
# and for an Android build the ABI, API level, NDK major version, C++ runtime
# and whether the NDK was a stand-in.
if(ANDROID)
  set(ndk_version ${CMAKE_ANDROID_NDK_VERSION})
  if(NOT ndk_version AND ANDROID_NDK_MAJOR)
    set(ndk_version ${ANDROID_NDK_MAJOR})
  endif()
  if(NOT ndk_version AND EXISTS ${ANDROID_NDK}/source.properties)
    file(STRINGS ${ANDROID_NDK}/source.properties ndk_version REGEX "^Pkg\\.Revision")
    string(REGEX REPLACE "^Pkg\\.Revision *= *" "" ndk_version "${ndk_version}")
  endif()
  string(REGEX MATCH "^[0-9]+" ndk_major "${ndk_version}")
  if(NOT ndk_major)
    set(ndk_major null)  # the AAR tool refuses a build whose NDK it cannot tell
  endif()
  set(stl ${ANDROID_STL})
  if(NOT stl)
    set(stl ${CMAKE_ANDROID_STL_TYPE})
  endif()
  # A stand-in NDK (the tests' one) says so; what it builds is no Android library.
  if(ANDROID_NDK_STANDIN)
    set(standin true)
  else()
    set(standin false)
  endif()
  set(VOK_BUILD_INFO_ANDROID "{\"abi\": \"${ANDROID_ABI}\", \"api\": ${vok_api}, \"ndk\": ${ndk_major}, \
\"stl\": \"${stl}\", \"standin\": ${standin}}")
else()
  set(VOK_BUILD_INFO_ANDROID null)
endif()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/package/build-info.json CONTENT [[
{
  "name": "@PROJECT_NAME@",
  "version": "@PROJECT_VERSION@",
  "system": "@CMAKE_SYSTEM_NAME@",
  "processor": "@CMAKE_SYSTEM_PROCESSOR@",
  "android": @VOK_BUILD_INFO_ANDROID@
}
]] @ONLY)
