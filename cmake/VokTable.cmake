# Reading the project's tab-separated tables (cmake/android-abis.tsv,
# cmake/dependencies.tsv): lines starting with '#' are comments, the first
# other line names the columns, each further line is a row keyed by its first
# cell, and '-' stands for an empty cell. The tables hold no '|' nor ';'.
#   vok_table_keys(TABLE OUT)                 the rows' keys, in the table's order
#   vok_table_facts(TABLE KEY PREFIX WHAT)    sets PREFIX_<column> for each column
#                                             of KEY's row; fails naming WHAT when
#                                             the table lacks KEY
#   vok_table_find(TABLE COLUMN VALUE OUT)    the key of the row whose COLUMN is
#                                             VALUE, or empty
# Toolchain files include this, so it reads nothing but the table it is given.

# vok_table_rows_(TABLE HEADER ROWS): the header's columns, and the rows as
# "|"-joined lists.
function(vok_table_rows_ table header_out rows_out)
  file(STRINGS ${table} lines REGEX "^[^#]")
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

function(vok_table_keys table out)
  vok_table_rows_(${table} header rows)
  set(keys "")
  foreach(row IN LISTS rows)
    string(REPLACE "|" ";" cells "${row}")
    list(GET cells 0 key)
    list(APPEND keys ${key})
  endforeach()
  set(${out} "${keys}" PARENT_SCOPE)
endfunction()

function(vok_table_facts table key prefix what)
  vok_table_rows_(${table} header rows)
  foreach(row IN LISTS rows)
    string(REPLACE "|" ";" cells "${row}")
    list(GET cells 0 first)
    if(first STREQUAL key)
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
  message(FATAL_ERROR "${what} '${key}' is not in ${table}")
endfunction()

function(vok_table_find table column value out)
  vok_table_rows_(${table} header rows)
  list(FIND header ${column} i)
  if(i LESS 0)
    message(FATAL_ERROR "${table} has no column '${column}'")
  endif()
  set(${out} "" PARENT_SCOPE)
  foreach(row IN LISTS rows)
    string(REPLACE "|" ";" cells "${row}")
    list(GET cells ${i} cell)
    if(cell STREQUAL value)
      list(GET cells 0 key)
      set(${out} ${key} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()
