# cmake -DSOURCE_DIR=... -P print_abi_facts.cmake: what the CMake readers of the
# ABI table see, one "reader<TAB>abi<TAB>column<TAB>value" line per fact, for
# check_abi_table.py to compare with the table:
#   cmake      vok_abi_facts() for every ABI and column
#   armhf      toolchain-armhf.cmake: its compiler and test emulator
#   arm64      toolchain-arm64.cmake: the same and its page size
include(${SOURCE_DIR}/cmake/VokAbis.cmake)
file(STRINGS ${VOK_ABI_TABLE} header REGEX "^abi\t")
string(REPLACE "\t" ";" header "${header}")
vok_abi_list(abis)
foreach(abi IN LISTS abis)
  vok_abi_facts(${abi} fact)
  foreach(column IN LISTS header)
    message("cmake\t${abi}\t${column}\t${fact_${column}}")
  endforeach()
endforeach()

foreach(shape armhf arm64)
  unset(CMAKE_CROSSCOMPILING_EMULATOR)
  unset(VOK_MIN_SEGMENT_ALIGNMENT)
  include(${SOURCE_DIR}/cmake/toolchain-${shape}.cmake)
  list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 qemu)
  message("${shape}\t-\tcompiler\t${CMAKE_CXX_COMPILER}")
  message("${shape}\t-\tqemu\t${qemu}")
  message("${shape}\t-\tpage_size\t${VOK_MIN_SEGMENT_ALIGNMENT}")
endforeach()
