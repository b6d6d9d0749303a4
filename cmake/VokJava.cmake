# Java side: the peer classes and the command-line tool (build/classes), the
# JUnit tests and their fixtures (build/test-classes) and the Java benchmarks
# (build/bench-classes). Sources are found by glob, so a new .java file only
# needs a re-run of cmake.

find_package(Java 17 REQUIRED COMPONENTS Development Runtime)
find_file(VOK_JUNIT_JAR junit-platform-console-standalone.jar PATHS /usr/share/java NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT VOK_JUNIT_JAR)
  message(FATAL_ERROR "junit-platform-console-standalone.jar not found: install junit5")
endif()

set(VOK_CLASSES ${CMAKE_BINARY_DIR}/classes)
set(VOK_TEST_CLASSES ${CMAKE_BINARY_DIR}/test-classes)
set(VOK_BENCH_CLASSES ${CMAKE_BINARY_DIR}/bench-classes)

# vok_javac(target outdir classpath sources...)
function(vok_javac target outdir classpath)
  set(stamp ${CMAKE_BINARY_DIR}/${target}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${outdir}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
    COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -Xlint:all -Werror -d ${outdir} -cp "${classpath}" ${ARGN}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${ARGN}
    COMMENT "javac ${target}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${stamp})
endfunction()

file(GLOB_RECURSE VOK_JAVA_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/java/*.java ${CMAKE_SOURCE_DIR}/tools/cli/*.java)
vok_javac(vok_java ${VOK_CLASSES} "" ${VOK_JAVA_SOURCES})
add_dependencies(vok_java VokCommon)

if(VOK_WITH_TESTS)
  file(GLOB_RECURSE VOK_JAVA_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/java/*.java)
  if(VOK_JAVA_TEST_SOURCES)
    vok_javac(vok_java_tests ${VOK_TEST_CLASSES} "${VOK_CLASSES}:${VOK_JUNIT_JAR}" ${VOK_JAVA_TEST_SOURCES})
    add_dependencies(vok_java_tests vok_java)
  endif()
endif()

if(VOK_WITH_BENCH)
  file(GLOB_RECURSE VOK_JAVA_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/java/*.java)
  if(VOK_JAVA_BENCH_SOURCES)
    vok_javac(vok_java_bench ${VOK_BENCH_CLASSES} "${VOK_CLASSES}" ${VOK_JAVA_BENCH_SOURCES})
    add_dependencies(vok_java_bench vok_java)
  endif()
endif()

# The jar of the peer classes alone (neither the tool nor the tests), for Java
# programs and for the AAR's classes.jar, written by tools/make_jar.py (the
# same tool ./vok android uses): Java 8 class files, so that any JVM and every
# Android dexer takes them, in entries sorted and dated alike, so that the same
# sources give the same bytes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB_RECURSE VOK_PEER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/java/*.java)
set(VOK_JAR ${CMAKE_BINARY_DIR}/VokCommon.jar)
add_custom_command(OUTPUT ${VOK_JAR}
  COMMAND ${CMAKE_COMMAND} -E env JAVAC=${Java_JAVAC_EXECUTABLE}
          ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/make_jar.py --version ${PROJECT_VERSION}
          --out ${VOK_JAR} ${CMAKE_SOURCE_DIR}/java
  DEPENDS ${VOK_PEER_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/package/MANIFEST.MF.in
          ${CMAKE_SOURCE_DIR}/tools/make_jar.py ${CMAKE_SOURCE_DIR}/tools/reproducible_zip.py
  COMMENT "jar VokCommon.jar"
  VERBATIM)
add_custom_target(vok_jar ALL DEPENDS ${VOK_JAR})
