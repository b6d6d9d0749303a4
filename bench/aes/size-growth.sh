#!/usr/bin/env bash
# What the AES ciphers add to the stripped library, per build shape: the
# library alone (Release, no tests) built from the tree BASE, and from the same
# tree with aes/ and cmake/VokBearSSL.cmake of the working tree in place of its
# own, so nothing else that changed since counts; for the host and each cross
# shape whose toolchain is installed, stripped and compared beside the goal of
# at most 16 KiB. Beside the file's growth, that of the bytes loaded from it
# (code and data): the file grows in whole pages where a segment must end on
# one (16 KiB on arm64), so a few bytes more can cost a page, or none. BASE defaults to the tree before the ciphers came (the parent
# of the commit that added aes/aes_choice.cpp). Builds go to WORK (default: a
# temporary folder, removed afterwards).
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

mkdir -p "$work/base-src" "$work/with-ciphers"
git -C "$root" archive "$base" | tar -x -C "$work/base-src"
cp -R "$work/base-src/." "$work/with-ciphers/"
rm -rf "$work/with-ciphers/aes"
cp -R "$root/aes" "$work/with-ciphers/aes"
cp "$root/cmake/VokBearSSL.cmake" "$work/with-ciphers/cmake/"
# shellcheck source=../../tools/cross-builds.sh
. "$root/tools/cross-builds.sh"
only_library=(-DCMAKE_BUILD_TYPE=Release -DVOK_WITH_JVM=OFF -DVOK_WITH_TESTS=OFF
  -DVOK_WITH_BENCH=OFF -DVOK_WITH_EXAMPLES=OFF
  -DVOK_BEARSSL_SOURCE_DIR="$(dep_dir bearssl)")

# build SOURCE DIR ARGS...: the stripped library's path, or nothing on failure.
build() {
  local source="$1" dir="$2"
  shift 2
  if cmake -S "$source" -B "$dir" "$@" "${only_library[@]}" >"$dir.log" 2>&1 &&
    cmake --build "$dir" -j "$jobs" --target VokCommon >>"$dir.log" 2>&1; then
    echo "$dir/libVokCommon.so"
  fi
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

printf '%-10s %10s %10s %10s %14s   %s\n' shape before after growth "code and data" \
  "goal <= 16 KiB"
missed=0
for shape in host armhf arm64 ndk-armv7 ndk-arm64 ndk-x86_64; do
  args=(-DVOK_WERROR=ON)
  strip=strip readelf=readelf
  case "$shape" in
    armhf | ndk-armv7) command -v arm-linux-gnueabihf-strip >/dev/null || continue
      strip=arm-linux-gnueabihf-strip readelf=arm-linux-gnueabihf-readelf ;;
    arm64 | ndk-arm64) command -v aarch64-linux-gnu-strip >/dev/null || continue
      strip=aarch64-linux-gnu-strip readelf=aarch64-linux-gnu-readelf ;;
  esac
  if [ "$shape" != host ]; then
    if ! cross_args "$shape" "$root"; then
      echo "$shape: not configured (its toolchain or dependencies are missing)"
      missed=$((missed + 1))
      continue
    fi
    args=("${cross_cmake_args[@]}")
  fi
  # The base tree's own toolchain files (the NDK's is the same for both), the
  # same dependency folders for both.
  base_args=()
  for arg in "${args[@]}"; do
    base_args+=("${arg/#-DCMAKE_TOOLCHAIN_FILE=$root\/cmake/-DCMAKE_TOOLCHAIN_FILE=$work/base-src/cmake}")
  done
  before="$(build "$work/base-src" "$work/$shape-before" "${base_args[@]}")"
  after="$(build "$work/with-ciphers" "$work/$shape-after" "${base_args[@]}")"
  if [ -z "$before" ] || [ -z "$after" ]; then
    echo "$shape: build failed (logs in $work, kept)"
    trap - EXIT
    missed=$((missed + 1))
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
