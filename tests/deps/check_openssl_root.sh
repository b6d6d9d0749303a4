#!/usr/bin/env bash
# Configures the OpenSSL lookup alone as a cross build, once per kind of
# OpenSSL root, on a host that has libssl-dev and with a sysroot that holds an
# OpenSSL too: only what the root holds may be found.
# Usage: check_openssl_root.sh CMAKE PROJECT_DIR WORK_DIR
set -uo pipefail
cmake_tool="$1" project="$2" work="$3"

for host_file in /usr/include/openssl/aes.h "/usr/lib/$(gcc -print-multiarch)/libcrypto.a"; do
  if [ ! -f "$host_file" ]; then
    echo "the host has no $host_file (libssl-dev), so this check would show nothing"
    exit 1
  fi
done

rm -rf "$work"
sysroot="$work/sysroot"
mkdir -p "$sysroot/usr/include/openssl" "$sysroot/usr/lib"
touch "$sysroot/usr/include/openssl/aes.h" "$sysroot/usr/lib/libcrypto.a"

# make_root NAME FILES...: an OpenSSL root holding the named (empty) files.
make_root() {
  local dir="$work/$1"
  shift
  mkdir -p "$dir"
  for f in "$@"; do
    mkdir -p "$dir/$(dirname "$f")"
    touch "$dir/$f"
  done
}

failed=0
# case NAME EXPECTATION FILES...: EXPECTATION is "found" or "not found".
case_root() {
  local name="$1" expect="$2"
  shift 2
  make_root "$name" "$@"
  local root="$work/$name" out status=0
  out="$("$cmake_tool" -S "$project" -B "$work/build-$name" \
    -DCMAKE_TOOLCHAIN_FILE="$project/cross_toolchain.cmake" -DVOK_TEST_SYSROOT="$sysroot" \
    -DOPENSSL_ROOT_DIR="$root" 2>&1)" || status=$?
  local problem=""
  if [ "$expect" = found ]; then
    [ "$status" -eq 0 ] || problem="the configure failed"
    grep -qxF -- "-- OpenSSL headers: $root/include" <<<"$out" || problem="$problem; headers not from the root"
    grep -qxF -- "-- libcrypto: $root/lib/libcrypto.a" <<<"$out" || problem="$problem; libcrypto not from the root"
  else
    [ "$status" -ne 0 ] || problem="the configure succeeded"
    # CMake wraps its messages: compare with the line breaks and indents folded.
    tr -s ' \n' '  ' <<<"$out" | grep -qF "OpenSSL not found under OPENSSL_ROOT_DIR=$root:" ||
      problem="$problem; no message naming the root"
  fi
  # What the lookup found, even when the configure failed, is in the cache.
  local entry value
  for entry in VOK_OPENSSL_INCLUDE VOK_LIBCRYPTO_A; do
    value="$(sed -n "s/^$entry:[A-Z]*=//p" "$work/build-$name/CMakeCache.txt")"
    case "$value" in
      *-NOTFOUND | "$root"/*) ;;
      *) problem="$problem; $entry=$value is outside the root" ;;
    esac
  done
  if [ -n "$problem" ]; then
    echo "FAILED $name: ${problem#; }"
    echo "$out"
    failed=1
  else
    echo "ok $name: $expect"
  fi
}

case_root empty "not found"
case_root headers-only "not found" include/openssl/aes.h
case_root library-only "not found" lib/libcrypto.a
case_root complete found include/openssl/aes.h lib/libcrypto.a
exit "$failed"
