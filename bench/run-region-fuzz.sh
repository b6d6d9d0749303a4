#!/usr/bin/env bash
# Inputs per second of the region fuzz targets, checking all they check,
# beside the other targets of the same run: every target runs at once for a
# few seconds over its seed corpus (tools/ci-fuzz.sh, build-fuzz beside
# BUILD_DIR). Usage: bench/run-region-fuzz.sh BUILD_DIR [SECONDS]
set -euo pipefail
build="$(cd "$1" && pwd)"
seconds="${2:-10}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
"$root/tools/ci-fuzz.sh" "$seconds" "$(dirname "$build")/build-fuzz" >"$log" 2>&1 || {
  cat "$log"
  exit 1
}
sed -n 's/^fuzz \([a-z_]*\): clean after \([0-9]*\) runs in \([0-9]*\) s$/\1 \2 \3/p' "$log" |
  while read -r name runs secs; do
    goal=""
    case "$name" in region_*) goal="  (goal >= 10000)" ;; esac
    printf '%-24s %8d inputs/s%s\n' "$name" $((runs / secs)) "$goal"
  done
