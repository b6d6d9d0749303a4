# The table of Android ABIs (cmake/android-abis.tsv) for shell scripts; source
# it with root set to the source tree.
#   abi_list                   the ABIs, one a line, in the table's order
#   abi_fact ABI COLUMN        the value (empty for '-'); fails on an unknown ABI
#   abi_of COLUMN VALUE        the ABI whose COLUMN is VALUE (fails when none)
abi_table="$root/cmake/android-abis.tsv"

abi_list() {
  awk -F'\t' '/^#/ { next } !seen++ { next } { print $1 }' "$abi_table"
}

abi_fact() {
  awk -F'\t' -v abi="$1" -v column="$2" '
    /^#/ { next }
    !header++ { for (i = 1; i <= NF; i++) if ($i == column) c = i; if (!c) exit 2; next }
    $1 == abi { print ($c == "-" ? "" : $c); found = 1; exit }
    END { if (!found) exit 1 }' "$abi_table"
}

abi_of() {
  awk -F'\t' -v column="$1" -v value="$2" '
    /^#/ { next }
    !header++ { for (i = 1; i <= NF; i++) if ($i == column) c = i; if (!c) exit 2; next }
    $c == value { print $1; found = 1; exit }
    END { if (!found) exit 1 }' "$abi_table"
}
