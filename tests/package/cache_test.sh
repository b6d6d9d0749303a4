#!/usr/bin/env bash
# The build cache of ./vok android (tools/cache.sh) on the tests' stand-in NDK,
# for one ABI, with a small OpenSSL-shaped source tree (fake-openssl/) where the
# real one is not needed to show a fault; each case on a scratch cache of its
# own under /tmp:
#   poisoned     a tree with one line more in crypto/aes/aes_ecb.c, built first,
#                is not reused for the genuine tarball
#   error        a tree with #error is compiled (and fails), not matched to the
#                genuine build
#   truncated    a truncated tarball fails and leaves no entry
#   damaged      cached sources and a cached build with a file changed are
#                noticed and filled again, with the genuine bytes
#   relative     a relative VOK_CACHE is made absolute
#   unsafe       a cache or source path with a space is refused before anything runs
#   pinned       a default source (under VOK_DEPS) that is not the one the
#                dependency table pins is refused
#   compiler     an NDK whose clang says another version is not given the build
#                of the first
#   at-once      two ./vok android runs at once on a cold cache both succeed and
#                write the same AAR bytes
# Usage: cache_test.sh SOURCE_DIR BESIDE WORK
set -uo pipefail
source_dir="$1" beside="$2" work="$3"
root="$source_dir"
# shellcheck source=../../tools/cross-builds.sh
. "$source_dir/tools/cross-builds.sh"

rm -rf "$work"
mkdir -p "$work"
scratch="$(mktemp -d /tmp/vok-cache-test.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
ndk="$(standin_ndk "$beside")" || exit 1
abi="$(abi_of qemu -)" # an ABI whose programs run here: the library's own checks run too
# shellcheck source=failures.sh
. "$(dirname "${BASH_SOURCE[0]}")/failures.sh"

# The genuine tree, and its tarball with one large file last (a truncated
# tarball still unpacks the tree's own files).
genuine="$scratch/openssl-3.0.99"
cp -R "$source_dir/tests/package/fake-openssl" "$genuine"
head -c 262144 /dev/urandom | base64 >"$genuine/zz-padding.txt"
tar -C "$scratch" -czf "$scratch/genuine.tar.gz" openssl-3.0.99
size="$(stat -c %s "$scratch/genuine.tar.gz")"
head -c $((size / 2)) "$scratch/genuine.tar.gz" >"$scratch/truncated.tar.gz"
# variant NAME LINE: the genuine tree with LINE added to crypto/aes/aes_ecb.c.
variant() {
  cp -R "$genuine" "$scratch/$1"
  echo "$2" >>"$scratch/$1/crypto/aes/aes_ecb.c"
}
variant poisoned 'int vok_poisoned_symbol = 1;'
variant error '#error not to be compiled'

# android CACHE LOG ARG...: ./vok android for the ABI, its output in LOG.
android() {
  local cache="$1" log="$2"
  shift 2
  env -u ANDROID_NDK_ROOT ANDROID_NDK_HOME="${NDK:-$ndk}" VOK_CACHE="$cache" VOK_JOBS=4 \
    "$source_dir/vok" android --abi "$abi" "$@" >"$log" 2>&1
}
# root_of LOG: the OpenSSL root that a --deps-only run printed.
root_of() { sed -n "s/^$abi //p" "$1"; }
has_symbol() { "$ndk/toolchains/llvm/prebuilt/linux-x86_64/bin/llvm-nm" "$1/lib/libcrypto.a" | grep -q " $2$"; }
# leftovers CACHE: what a failed or finished fill left that is not an entry.
leftovers() { find "$1" -mindepth 2 -maxdepth 2 \( -name '*.tmp.*' -o -name '*.build' \); }

case_poisoned() {
  local c="$scratch/c-poisoned"
  android "$c" "$work/poisoned-1.txt" --deps-only --openssl "$scratch/poisoned" || return 1
  android "$c" "$work/poisoned-2.txt" --deps-only --openssl "$scratch/genuine.tar.gz" || return 1
  has_symbol "$(root_of "$work/poisoned-1.txt")" vok_poisoned_symbol || echo "the poisoned tree's build lacks its symbol"
  [ "$(root_of "$work/poisoned-1.txt")" != "$(root_of "$work/poisoned-2.txt")" ] ||
    echo "the genuine tarball was given the poisoned tree's build"
  ! has_symbol "$(root_of "$work/poisoned-2.txt")" vok_poisoned_symbol || echo "the genuine build holds the poisoned symbol"
}

case_error() {
  local c="$scratch/c-error"
  android "$c" "$work/error-1.txt" --deps-only --openssl "$scratch/genuine.tar.gz" || return 1
  if android "$c" "$work/error-2.txt" --deps-only --openssl "$scratch/error"; then
    echo "a tree with #error built: $(cat "$work/error-2.txt")"
  fi
  grep -q 'error not to be compiled' "$work/error-2.txt" || echo "the #error tree was not compiled"
  [ -z "$(leftovers "$c")" ] || echo "the failed build left $(leftovers "$c")"
}

case_truncated() {
  local c="$scratch/c-truncated"
  if android "$c" "$work/truncated-1.txt" --deps-only --openssl "$scratch/truncated.tar.gz"; then
    echo "a truncated tarball was taken"
  fi
  grep -q 'cannot be unpacked whole' "$work/truncated-1.txt" || echo "no word of the truncated tarball"
  [ -z "$(find "$c/sources" -mindepth 1 -maxdepth 1 -type d)" ] || echo "an entry was kept: $(ls "$c/sources")"
  android "$c" "$work/truncated-2.txt" --deps-only --openssl "$scratch/genuine.tar.gz" ||
    echo "the genuine tarball failed after the truncated one"
}

case_damaged() {
  local c="$scratch/c-damaged" built source
  android "$c" "$work/damaged-1.txt" --deps-only --openssl "$scratch/genuine.tar.gz" || return 1
  built="$(root_of "$work/damaged-1.txt")"
  cp "$built/lib/libcrypto.a" "$work/genuine-libcrypto.a"
  source="$(echo "$c"/sources/openssl-*/)"
  echo 'int vok_poisoned_symbol = 1;' >>"$source/crypto/aes/aes_ecb.c"
  echo damage >>"$built/lib/libcrypto.a"
  android "$c" "$work/damaged-2.txt" --deps-only --openssl "$scratch/genuine.tar.gz" || return 1
  [ "$(grep -c 'is damaged' "$work/damaged-2.txt")" = 2 ] || echo "not both damaged entries noticed"
  cmp -s "$source/crypto/aes/aes_ecb.c" "$genuine/crypto/aes/aes_ecb.c" || echo "the damaged sources were kept"
  cmp -s "$built/lib/libcrypto.a" "$work/genuine-libcrypto.a" || echo "the rebuilt libcrypto.a differs"
}

case_relative() {
  (cd "$scratch" && android c-relative "$work/relative.txt" --deps-only --openssl "$scratch/genuine.tar.gz") ||
    return 1
  case "$(root_of "$work/relative.txt")" in
    "$scratch/c-relative/openssl/"*) [ -f "$(root_of "$work/relative.txt")/lib/libcrypto.a" ] || echo "no libcrypto.a" ;;
    *) echo "OpenSSL's root is $(root_of "$work/relative.txt"), not in $scratch/c-relative" ;;
  esac
}

case_unsafe() {
  local spaced="$scratch/with space"
  cp -R "$genuine" "$scratch/tree with space"
  if android "$spaced" "$work/unsafe-1.txt" --deps-only --openssl "$scratch/genuine.tar.gz"; then
    echo "a cache path with a space was taken"
  fi
  grep -q "cannot take (a space, say)" "$work/unsafe-1.txt" || echo "no clear word: $(cat "$work/unsafe-1.txt")"
  [ ! -e "$spaced" ] || echo "the refused cache was made"
  if android "$scratch/c-unsafe" "$work/unsafe-2.txt" --deps-only --openssl "$scratch/tree with space"; then
    echo "a source path with a space was taken"
  fi
  grep -q "OpenSSL's source folder .* cannot take" "$work/unsafe-2.txt" || echo "no clear word: $(cat "$work/unsafe-2.txt")"
  [ ! -e "$scratch/c-unsafe/openssl" ] || echo "OpenSSL was built from the refused source"
}

case_pinned() {
  local deps="$scratch/deps"
  mkdir -p "$deps"
  cp -R "$(dep_dir zlib)" "$deps/$(dep_fact zlib folder)"
  echo '/* one line more */' >>"$deps/$(dep_fact zlib folder)/$(dep_fact zlib marker)"
  if VOK_DEPS="$deps" VOK_BEARSSL_SOURCE_DIR="$(dep_dir bearssl)" VOK_ZLIB_SOURCE_DIR='' \
    android "$scratch/c-pinned" "$work/pinned.txt" --deps-only --openssl "$scratch/genuine.tar.gz"; then
    echo "a zlib that is not the table's was taken"
  fi
  grep -q "is not the zlib that cmake/dependencies.tsv names" "$work/pinned.txt" ||
    echo "no clear word: $(cat "$work/pinned.txt")"
}

case_compiler() {
  local c="$scratch/c-compiler" other="$scratch/ndk-other"
  android "$c" "$work/compiler-1.txt" --deps-only --openssl "$scratch/genuine.tar.gz" || return 1
  cp -R "$ndk" "$other"
  local clang="$other/toolchains/llvm/prebuilt/linux-x86_64/bin/clang"
  mv "$clang" "$clang.real"
  printf '#!/bin/sh\n"$(dirname "$0")/clang.real" "$@" || exit\ncase " $* " in *" --version "*) echo "Patched build 2";; esac\n' \
    >"$clang"
  chmod +x "$clang"
  NDK="$other" android "$c" "$work/compiler-2.txt" --deps-only --openssl "$scratch/genuine.tar.gz" || return 1
  [ "$(root_of "$work/compiler-1.txt")" != "$(root_of "$work/compiler-2.txt")" ] ||
    echo "a clang of another version string was given the first clang's build"
  grep -q 'building' "$work/compiler-2.txt" || echo "OpenSSL was not built for the other clang"
}

case_at_once() {
  local c="$scratch/c-at-once" run pids=() status=0
  tar -C "$(dep_dir zlib)/.." -czf "$scratch/zlib.tar.gz" "$(basename "$(dep_dir zlib)")"
  for run in a b; do
    android "$c" "$work/at-once-$run.txt" --openssl "$scratch/genuine.tar.gz" --zlib "$scratch/zlib.tar.gz" \
      --out "$work/at-once-$run" --dist "$work/at-once-$run/dist" &
    pids+=($!)
  done
  for run in 0 1; do
    wait "${pids[$run]}" || { status=1 && echo "run $run failed: $(tail -n 20 "$work/at-once-$([ $run = 0 ] && echo a || echo b).txt")"; }
  done
  [ "$status" = 0 ] || return 1
  local aars=("$work"/at-once-[ab]/dist/*.aar)
  [ ${#aars[@]} = 2 ] && cmp -s "${aars[0]}" "${aars[1]}" || echo "the two runs wrote different AARs: ${aars[*]}"
  [ -z "$(leftovers "$c")" ] || echo "the runs left $(leftovers "$c")"
}

for name in poisoned error truncated damaged relative unsafe pinned compiler at-once; do
  problems="$("case_${name//-/_}" 2>&1)" || problems="${problems:+$problems$'\n'}a run failed"
  if [ -n "$problems" ]; then
    fail "$name: $problems"
    for log in "$work/$name"-*.txt; do
      [ -f "$log" ] && sed 's/^/    /' "$log"
    done
  else
    echo "ok: $name"
  fi
done
[ "$failed" -eq 0 ] && echo "cache: every case held"
exit "$failed"
