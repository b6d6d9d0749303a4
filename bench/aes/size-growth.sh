#!/usr/bin/env bash
# How much the stripped library has grown since BASE, per build shape: today's
# library alone (Release, no tests) built from this tree, beside the library of
# the commit BASE built by bench/baseline.sh with the same toolchain and
# dependencies; for the host and each cross shape whose toolchain is
# installed, compared with the AES ciphers' budget of at most 16 KiB. BASE
# defaults to the tree before the ciphers came (the parent of the commit that
# added aes/aes_choice.cpp), so the growth counts the ciphers and whatever else
# has changed since. Beside the file's growth, that of the bytes loaded from it
# (code and data): the file grows in whole pages where a segment must end on
# one (16 KiB on arm64), so a few bytes more can cost a page, or none. Today's
# builds go to WORK (default: a temporary folder, removed afterwards). Exits
# non-zero when a shape that is installed does not build.
# Usage: bench/aes/size-growth.sh [BASE [WORK]]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
base="${1:-}"
if [ -z "$base" ]; then
  added="$(git -C "$root" log --diff-filter=A --format=%H -- aes/aes_choice.cpp | tail -n 1)"
  base="$added^"
fi
work="${2:-}"
if [ -z "$work" ]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
fi
jobs="$(nproc 2>/dev/null || echo 2)"
[ "$jobs" -gt 8 ] && jobs=8
goal=16384
# shellcheck source=../../tools/cross-builds.sh
. "$root/tools/cross-builds.sh"
only_library=(-DCMAKE_BUILD_TYPE=Release -DVOK_WITH_JVM=OFF -DVOK_WITH_TESTS=OFF
  -DVOK_WITH_BENCH=OFF -DVOK_WITH_EXAMPLES=OFF)

# today SHAPE: builds today's library for SHAPE in WORK; prints its path.
today() {
  local shape="$1" dir="$work/$1" args=()
  if [ "$shape" != host ]; then
    cross_args "$shape" "$root" || return 1
    args=("${cross_cmake_args[@]}")
  fi
  cmake -S "$root" -B "$dir" "${args[@]}" "${only_library[@]}" -DVOK_WERROR=ON >"$dir.log" 2>&1 &&
    cmake --build "$dir" -j "$jobs" --target VokCommon >>"$dir.log" 2>&1 &&
    echo "$dir/libVokCommon.so"
}

# loaded READELF FILE: the bytes of FILE's sections that are loaded into memory
# with contents in the file.
loaded() {
  local total=0 type size flags
  while read -r type size flags; do
    [ "$type" != NOBITS ] && [[ "$flags" == *A* ]] && total=$((total + 16#$size))
  done < <("$1" -SW "$2" | sed -n 's/^ *\[ *[0-9]*\] //p' | awk '{print $2, $5, $7}')
  echo "$total"
}

echo "growth since $base ($(git -C "$root" rev-parse --short=12 "$base^{commit}"))"
printf '%-10s %10s %10s %10s %14s   %s\n' shape base today growth "code and data" \
  "goal <= 16 KiB"
missed=0 failed=0
for shape in host armhf arm64 $(for abi in $(abi_list); do abi_fact "$abi" suite; done); do
  strip=strip readelf=readelf
  case "$shape" in
    armhf | ndk-armv7) command -v arm-linux-gnueabihf-strip >/dev/null || continue
      strip=arm-linux-gnueabihf-strip readelf=arm-linux-gnueabihf-readelf ;;
    arm64 | ndk-arm64) command -v aarch64-linux-gnu-strip >/dev/null || continue
      strip=aarch64-linux-gnu-strip readelf=aarch64-linux-gnu-readelf ;;
  esac
  if ! after="$(today "$shape")"; then
    echo "$shape: today's library does not build (log: $work/$shape.log, kept)"
    trap - EXIT
    failed=$((failed + 1))
    continue
  fi
  if ! before="$("$root/bench/baseline.sh" --shape "$shape" "$base" -DVOK_WITH_JVM=OFF \
    2>"$work/$shape-base.log")/libVokCommon.so"; then
    echo "$shape: the library of $base does not build (log: $work/$shape-base.log, kept)"
    trap - EXIT
    failed=$((failed + 1))
    continue
  fi
  "$strip" -o "$work/before.so" "$before"
  "$strip" -o "$work/after.so" "$after"
  b="$(stat -c %s "$work/before.so")" a="$(stat -c %s "$work/after.so")"
  verdict=met
  if [ $((a - b)) -gt "$goal" ]; then
    verdict="NOT MET"
    missed=$((missed + 1))
  fi
  code=$(($(loaded "$readelf" "$work/after.so") - $(loaded "$readelf" "$work/before.so")))
  printf '%-10s %10d %10d %+10d %+14d   %s\n' "$shape" "$b" "$a" $((a - b)) "$code" "$verdict"
done
echo "size goals missed: $missed"
[ "$failed" -eq 0 ] || { echo "size bench: $failed build(s) failed" >&2; exit 1; }
