# cmake -DSOURCE_DIR=... [-DARCH=...] -P print_dep_facts.cmake: what the CMake
# reader of the dependency table sees, one "cmake<TAB>name<TAB>column<TAB>value"
# line per fact (every column, and "dir": vok_dep_dir() with ARCH for {arch}),
# for check_dependency_table.py to compare with the table and the other readers.
include(${SOURCE_DIR}/cmake/VokDeps.cmake)
file(STRINGS ${VOK_DEP_TABLE} header REGEX "^name\t")
string(REPLACE "\t" ";" header "${header}")
vok_dep_list(names)
foreach(name IN LISTS names)
  vok_dep_facts(${name} fact)
  foreach(column IN LISTS header)
    message("cmake\t${name}\t${column}\t${fact_${column}}")
  endforeach()
  vok_dep_dir(${name} dir ${ARCH})
  message("cmake\t${name}\tdir\t${dir}")
endforeach()
