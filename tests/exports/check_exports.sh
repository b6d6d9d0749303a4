#!/usr/bin/env bash
# Compares the dynamic symbol table of a shared library with a list of expected
# demangled names; prints every missing and every unexpected name and fails on
# either. Usage: check_exports.sh NM LIBRARY EXPECTED_LIST JLONG_TYPE
set -euo pipefail
nm_tool="$1" library="$2" expected_list="$3" jlong="$4"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# Strip the address and type columns; constructors and destructors appear once
# per variant (complete, base) and collapse into one name.
"$nm_tool" -D --defined-only -C "$library" | sed -E 's/^[0-9a-fA-F]+ [A-Za-z] //' |
  LC_ALL=C sort -u >"$tmp/actual"
grep -v -e '^#' -e '^[[:space:]]*$' "$expected_list" | sed "s/\bjlong\b/$jlong/g" |
  LC_ALL=C sort -u >"$tmp/expected"

LC_ALL=C comm -23 "$tmp/expected" "$tmp/actual" | sed 's/^/missing export: /' >"$tmp/report"
LC_ALL=C comm -13 "$tmp/expected" "$tmp/actual" | sed 's/^/unexpected export: /' >>"$tmp/report"
if [ -s "$tmp/report" ]; then
  cat "$tmp/report"
  exit 1
fi
echo "exports: $(wc -l <"$tmp/actual") names, as expected"
