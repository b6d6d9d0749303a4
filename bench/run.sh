#!/usr/bin/env bash
# Runs every benchmark (each bench/run-*.sh) against a built tree and prints
# each ratio. With --baseline REF the library of REF is built in a tree of its
# own (bench/baseline.sh) and handed to every bench as VOK_BENCH_BASELINE (its
# build folder): a bench that knows it runs both libraries in alternating
# rounds and prints today/baseline beside each ratio; a bench that does not
# says so. Everything printed also goes into docs/figures.md, with the command,
# the machine and the date: the one place where the project keeps figures.
# Exits non-zero when a bench (or the baseline) cannot build or run.
# Usage: bench/run.sh BUILD_DIR [--baseline REF] [--no-figures]
set -euo pipefail
build="$(cd "$1" && pwd)"
shift
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
baseline_ref=""
write_figures=1
while [ $# -gt 0 ]; do
  case "$1" in
    --baseline) baseline_ref="${2:?--baseline needs a commit, tag or branch}"; shift 2 ;;
    --no-figures) write_figures=0; shift ;;
    *) echo "bench: unknown argument $1" >&2; exit 2 ;;
  esac
done

out="$(mktemp)"
trap 'rm -f "$out"' EXIT
{
  if [ -n "$baseline_ref" ]; then
    VOK_BENCH_BASELINE="$("$root/bench/baseline.sh" "$baseline_ref")"
    export VOK_BENCH_BASELINE
    echo "baseline: $baseline_ref ($(git -C "$root" rev-parse --short=12 "$baseline_ref^{commit}")), today: $(git -C "$root" describe --always --dirty)"
  fi
  shopt -s nullglob
  for b in "$root"/bench/run-*.sh; do
    echo "== $(basename "$b" .sh)"
    if [ -n "$baseline_ref" ] && ! grep -q VOK_BENCH_BASELINE "$b"; then
      echo "(today's library only: this bench has no baseline side)"
    fi
    "$b" "$build"
  done
} 2>&1 | tee "$out"
status="${PIPESTATUS[0]}"
[ "$status" -eq 0 ] || exit "$status"

if [ "$write_figures" = 1 ]; then
  cpu="$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo 2>/dev/null | head -1)"
  {
    echo "# Figures"
    echo
    echo "Written by \`./vok bench\` (bench/run.sh); every figure of the project is here or in"
    echo "the bench's own output. Run again to replace it."
    echo
    echo "- command: \`./vok bench${baseline_ref:+ --baseline $baseline_ref}\`"
    echo "- date: $(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "- commit: $(git -C "$root" describe --always --dirty)"
    echo "- machine: $(uname -srm), ${cpu:-unknown CPU}, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
    echo
    echo '```'
    cat "$out"
    echo '```'
  } >"$root/docs/figures.md"
  echo "(written to docs/figures.md)"
fi
