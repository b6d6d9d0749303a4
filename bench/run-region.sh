#!/usr/bin/env bash
# The region natives against their floors and a plain-Java peer, and the line
# readers against readers that lock the stream for every byte, side by side in
# one run each. Usage: bench/run-region.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
java -Xms512m -Xmx512m -Djava.library.path="$build:$build/bench/region" \
  -cp "$build/bench-classes:$build/classes" com.quillor.zx.bench.region.RegionBench \
  "$root/data/regions_zh_CN.txt"
"$build/bench/region/region_reader_bench"
