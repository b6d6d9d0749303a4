# The table of dependencies (cmake/dependencies.tsv) for CMake code:
#   vok_dep_list(OUT)               the dependencies, in the table's order
#   vok_dep_facts(NAME PREFIX)      sets PREFIX_<column> for each column of NAME's row
#                                   (empty for '-'); fails on a name the table lacks
#   vok_dep_dir(NAME OUT [ARCH])    its folder: the override variable's value (a CMake
#                                   variable, else the environment's) when set, else
#                                   the row's folder under $ENV{VOK_DEPS} (default
#                                   build-deps/ beside the sources); ARCH, a Debian
#                                   architecture, stands for {arch}
# Reads nothing but the table.
set(VOK_DEP_TABLE ${CMAKE_CURRENT_LIST_DIR}/dependencies.tsv)
get_filename_component(vok_dep_source_dir_ ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)

include(${CMAKE_CURRENT_LIST_DIR}/VokTable.cmake)

# Macros, so that vok_table_* set their results in the caller's scope.
macro(vok_dep_list out)
  vok_table_keys("${VOK_DEP_TABLE}" "${out}")
endmacro()

macro(vok_dep_facts name prefix)
  vok_table_facts("${VOK_DEP_TABLE}" "${name}" "${prefix}" dependency)
endmacro()

function(vok_dep_dir name out)
  vok_dep_facts(${name} dep)
  set(arch "${ARGV2}")
  set(dir "")
  if(dep_override)
    if(NOT "${${dep_override}}" STREQUAL "")
      set(dir "${${dep_override}}")
    elseif(NOT "$ENV{${dep_override}}" STREQUAL "")
      set(dir "$ENV{${dep_override}}")
    endif()
  endif()
  if(dir STREQUAL "")
    if(DEFINED ENV{VOK_DEPS} AND NOT "$ENV{VOK_DEPS}" STREQUAL "")
      set(deps "$ENV{VOK_DEPS}")
    else()
      set(deps "${vok_dep_source_dir_}/build-deps")
    endif()
    string(REPLACE "{arch}" "${arch}" folder "${dep_folder}")
    set(dir "${deps}/${folder}")
  endif()
  set(${out} "${dir}" PARENT_SCOPE)
endfunction()
