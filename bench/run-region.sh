#!/usr/bin/env bash
# The region natives against their floors and a plain-Java peer, and the line
# readers against readers that lock the stream for every byte, side by side in
# one run each; the natives once under each allocator that Android uses:
# glibc's (the host's), Scudo (Android 11 and later) and jemalloc (Android 5
# to 10), the last two loaded with LD_PRELOAD. An allocator that is not
# installed is skipped with a note (tools/install-deps.sh installs both).
# Usage: bench/run-region.sh BUILD_DIR [glibc|scudo|jemalloc...]
set -euo pipefail
build="$(cd "$1" && pwd)"
shift
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
allocators=("$@")
[ ${#allocators[@]} -eq 0 ] && allocators=(glibc scudo jemalloc)

# preload_of NAME: the library to preload for an allocator ("" for glibc's).
preload_of() {
  case "$1" in
    glibc) echo "" ;;
    scudo) echo "$(clang -print-resource-dir 2>/dev/null)/lib/linux/libclang_rt.scudo_standalone-$(uname -m).so" ;;
    jemalloc) echo "/usr/lib/$(uname -m)-linux-gnu/libjemalloc.so.2" ;;
    *) echo "unknown allocator $1" >&2; exit 2 ;;
  esac
}

for allocator in "${allocators[@]}"; do
  preload="$(preload_of "$allocator")"
  if [ -n "$preload" ] && [ ! -f "$preload" ]; then
    echo "== allocator $allocator: not installed ($preload), skipped"
    continue
  fi
  echo "== allocator $allocator"
  LD_PRELOAD="$preload" java -Xms512m -Xmx512m -Djava.library.path="$build:$build/bench/region" \
    -cp "$build/bench-classes:$build/classes" com.quillor.zx.bench.region.RegionBench \
    "$root/data/regions_zh_CN.txt"
done
"$build/bench/region/region_reader_bench"
