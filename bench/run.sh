#!/usr/bin/env bash
# Runs every benchmark against a built tree and prints each ratio.
set -euo pipefail
build="$1"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
shopt -s nullglob
for b in "$root"/bench/run-*.sh; do
  echo "== $(basename "$b" .sh)"
  "$b" "$build"
done
