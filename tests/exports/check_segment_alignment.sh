#!/usr/bin/env bash
# Fails unless every LOAD segment of a shared library is aligned to at least
# MIN_BYTES, so that the library loads on devices with pages of that size.
# Usage: check_segment_alignment.sh READELF LIBRARY MIN_BYTES
set -euo pipefail
readelf_tool="$1" library="$2" min="$3"

# Program header lines: "LOAD Offset VirtAddr PhysAddr FileSiz MemSiz Flg Align",
# where Flg may hold spaces ("R E"); Align is the last column.
aligns="$("$readelf_tool" -lW "$library" | awk '$1 == "LOAD" { print $NF }')"
if [ -z "$aligns" ]; then
  echo "no LOAD segments in $library"
  exit 1
fi
status=0
n=0
for align in $aligns; do
  n=$((n + 1))
  if [ $((align)) -lt "$min" ]; then
    echo "LOAD segment $n of $library is aligned to $((align)) bytes, below $min"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "segments: all $n LOAD segments aligned to at least $min bytes"
exit "$status"
