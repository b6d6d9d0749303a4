# The table of Android ABIs (cmake/android-abis.tsv) for CMake code:
#   vok_abi_list(OUT)             the ABIs, in the table's order
#   vok_abi_facts(ABI PREFIX)     sets PREFIX_<column> for each column of ABI's row
#                                 (empty for '-'); fails on an ABI the table lacks
#   vok_abi_of(COLUMN VALUE OUT)  the ABI whose COLUMN is VALUE, or empty
# Toolchain files include this, so it reads nothing but the table.
set(VOK_ABI_TABLE ${CMAKE_CURRENT_LIST_DIR}/android-abis.tsv)

include(${CMAKE_CURRENT_LIST_DIR}/VokTable.cmake)

# Macros, so that vok_table_* set their results in the caller's scope.
macro(vok_abi_list out)
  vok_table_keys("${VOK_ABI_TABLE}" "${out}")
endmacro()

macro(vok_abi_facts abi prefix)
  vok_table_facts("${VOK_ABI_TABLE}" "${abi}" "${prefix}" ABI)
endmacro()

macro(vok_abi_of column value out)
  vok_table_find("${VOK_ABI_TABLE}" "${column}" "${value}" "${out}")
endmacro()
