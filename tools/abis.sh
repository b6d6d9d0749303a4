# The table of Android ABIs (cmake/android-abis.tsv) for shell scripts; source
# it with root set to the source tree.
#   abi_list                   the ABIs, one a line, in the table's order
#   abi_fact ABI COLUMN        the value (empty for '-'); fails on an unknown ABI
#   abi_of COLUMN VALUE        the ABI whose COLUMN is VALUE (fails when none)
abi_table="$root/cmake/android-abis.tsv"

# shellcheck source=tables.sh
. "$root/tools/tables.sh"

abi_list() { table_keys "$abi_table"; }
abi_fact() { table_fact "$abi_table" "$1" "$2"; }
abi_of() { table_find "$abi_table" "$1" "$2"; }
