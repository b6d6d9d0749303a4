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

# vok_dep_rows_(HEADER ROWS): the header's columns, and the rows as
# "|"-joined lists (the table has no "|" nor ";").
function(vok_dep_rows_ header_out rows_out)
  file(STRINGS ${VOK_DEP_TABLE} lines REGEX "^[^#]")
  list(POP_FRONT lines header)
  string(REPLACE "\t" ";" header "${header}")
  set(rows "")
  foreach(line IN LISTS lines)
    string(REPLACE "\t" "|" line "${line}")
    list(APPEND rows "${line}")
  endforeach()
  set(${header_out} "${header}" PARENT_SCOPE)
  set(${rows_out} "${rows}" PARENT_SCOPE)
endfunction()

function(vok_dep_list out)
  vok_dep_rows_(header rows)
  set(names "")
  foreach(row IN LISTS rows)
    string(REPLACE "|" ";" cells "${row}")
    list(GET cells 0 name)
    list(APPEND names ${name})
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

function(vok_dep_facts name prefix)
  vok_dep_rows_(header rows)
  foreach(row IN LISTS rows)
    string(REPLACE "|" ";" cells "${row}")
    list(GET cells 0 first)
    if(first STREQUAL name)
      set(i 0)
      foreach(column IN LISTS header)
        list(GET cells ${i} value)
        if(value STREQUAL "-")
          set(value "")
        endif()
        set(${prefix}_${column} "${value}" PARENT_SCOPE)
        math(EXPR i "${i} + 1")
      endforeach()
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "dependency '${name}' is not in ${VOK_DEP_TABLE}")
endfunction()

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
