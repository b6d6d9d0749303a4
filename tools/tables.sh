# Reading the project's tab-separated tables (cmake/android-abis.tsv,
# cmake/dependencies.tsv) in shell scripts: lines starting with '#' are
# comments, the first other line names the columns, each further line is a row
# keyed by its first cell, and '-' stands for an empty cell.
#   table_keys TABLE                the rows' keys, one a line, in the table's order
#   table_fact TABLE KEY COLUMN     the value (empty for '-'); fails on an unknown KEY
#   table_find TABLE COLUMN VALUE   the key of the row whose COLUMN is VALUE (fails when none)

table_keys() {
  awk -F'\t' '/^#/ { next } !seen++ { next } { print $1 }' "$1"
}

table_fact() {
  awk -F'\t' -v key="$2" -v column="$3" '
    /^#/ { next }
    !header++ { for (i = 1; i <= NF; i++) if ($i == column) c = i; if (!c) exit 2; next }
    $1 == key { print ($c == "-" ? "" : $c); found = 1; exit }
    END { if (!found) exit 1 }' "$1"
}

table_find() {
  awk -F'\t' -v column="$2" -v value="$3" '
    /^#/ { next }
    !header++ { for (i = 1; i <= NF; i++) if ($i == column) c = i; if (!c) exit 2; next }
    $c == value { print $1; found = 1; exit }
    END { if (!found) exit 1 }' "$1"
}
