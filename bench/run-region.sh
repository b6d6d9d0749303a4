#!/usr/bin/env bash
# The region decoder under each allocator that Android uses: glibc's (the
# host's), Scudo (Android 11 and later) and jemalloc (Android 5 to 10), the
# last two loaded with LD_PRELOAD. An allocator that is not installed is
# skipped with a note (tools/install-deps.sh installs both). Per allocator:
# - the app's path (RegionAppBench): every run a fresh JVM that loads the
#   library, builds the bundled file once, looks codes up and lists; the
#   200,100-line generated file as the stress case; beside the plain-Java peer
#   and, when VOK_BENCH_BASELINE names a baseline build (bench/run.sh
#   --baseline REF), the baseline library, in alternating rounds;
# - the natives in one long-lived JVM against their floors and the peer
#   (RegionBench), today's library and then the baseline's;
# then the line readers against readers that lock the stream for every byte.
# VOK_BENCH_RUNS sets the app path's runs a side (default 11).
# Usage: bench/run-region.sh BUILD_DIR [glibc|scudo|jemalloc...]
set -euo pipefail
build="$(cd "$1" && pwd)"
shift
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
allocators=("$@")
[ ${#allocators[@]} -eq 0 ] && allocators=(glibc scudo jemalloc)
baseline="${VOK_BENCH_BASELINE:-}"
runs="${VOK_BENCH_RUNS:-11}"
classes="$build/bench-classes:$build/classes"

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
  VOK_BENCH_PRELOAD="$preload" VOK_BENCH_ALLOCATOR="$allocator" java -cp "$classes" \
    com.quillor.zx.bench.region.RegionAppBench "$runs" "$root/data/regions_zh_CN.txt" "$build" $baseline
  for lib in "$build" $baseline; do
    [ -n "$baseline" ] && echo "-- long-lived JVM, library of $lib"
    LD_PRELOAD="$preload" java -Xms512m -Xmx512m -Djava.library.path="$lib:$build/bench/region" \
      -cp "$classes" com.quillor.zx.bench.region.RegionBench "$root/data/regions_zh_CN.txt"
  done
done
"$build/bench/region/region_reader_bench"
