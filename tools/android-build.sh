#!/usr/bin/env bash
# ./vok android: everything an app ships, in one command, for every ABI of
# cmake/android-abis.tsv, with the NDK that ANDROID_NDK_HOME or ANDROID_NDK_ROOT
# names:
#   1. OpenSSL's libcrypto per ABI from OpenSSL's sources, as its Android notes
#      say (the ABI's Configure target, the NDK's clang on PATH), kept minimal:
#      static, no shared library, no tests, no loadable modules or engines, and
#      of libcrypto only what the library links: the AES objects and the CPU
#      feature probes they may call, archived as libcrypto.a (neither libssl
#      nor the apps nor the rest of libcrypto are compiled). Should a probe
#      library that calls the AES block functions not link against that, the
#      whole libcrypto.a is built instead. Each build is kept in the cache
#      (VOK_CACHE, default ~/.cache/vok; tools/cache.sh) under a digest of its
#      sources' files, the ABI, its Configure line and the NDK's compiler, so
#      it is built once and reused until one of those changes, and only while
#      its files are still those it was built with.
#   2. minizip and BearSSL's constant-time AES, which the library's build
#      compiles from zlib's contrib/minizip and from BearSSL's sources.
#   3. The library per ABI with its CMake preset (android-<abi>) into
#      OUT/build-android-<abi>/, and its exported interface checked
#      (check-exports).
#   4. The jar of the peer classes and the AAR (tools/make_aar.py) into DIST,
#      and the AAR as a Maven repository in DIST/maven/ (tools/make_maven_repo.py:
#      com.quillor.zx:vokcommon:<version>, its POM, Gradle module metadata and
#      checksums).
# Then it prints what it wrote, with sizes.
#
# OpenSSL's, zlib's and BearSSL's sources are each given once, as a folder or a
# tarball (--openssl, --zlib, --bearssl), a tarball unpacked into the cache; by
# default they are the ones tools/install-deps.sh fetched into the folders of
# cmake/dependencies.tsv (under VOK_DEPS), which must have the table's digests.
# The cache, the NDK and OpenSSL's sources must lie on paths that OpenSSL's
# build can take (no space, say). --abi builds the named ABIs only;
# --deps-only stops after step 1 and prints one line per ABI,
# "ABI OPENSSL_ROOT" (for the test suites' builds of each ABI).
# Usage: tools/android-build.sh [--openssl SRC] [--zlib SRC] [--bearssl SRC] [--out DIR] [--dist DIR]
#                               [--abi ABI]...
#                               [--deps-only]
set -euo pipefail
shopt -s inherit_errexit

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=abis.sh
. "$root/tools/abis.sh"
# shellcheck source=deps.sh
. "$root/tools/deps.sh"
# shellcheck source=cache.sh
. "$root/tools/cache.sh"
jobs="${VOK_JOBS:-$(nproc 2>/dev/null || echo 2)}"
openssl_src="" zlib_src="" bearssl_src="" out="$root" dist="" abis=() deps_only=0

usage() {
  sed -n '2,/^set -euo/p' "$0" | sed -e '$d' -e 's/^# \{0,1\}//' >&2
  exit 2
}
while [ $# -gt 0 ]; do
  case "$1" in
    --openssl | --zlib | --bearssl | --out | --dist | --abi) [ $# -ge 2 ] || usage ;;
  esac
  case "$1" in
    --openssl) openssl_src="$2" && shift 2 ;;
    --zlib) zlib_src="$2" && shift 2 ;;
    --bearssl) bearssl_src="$2" && shift 2 ;;
    --out) out="$2" && shift 2 ;;
    --dist) dist="$2" && shift 2 ;;
    --abi) abis+=("$2") && shift 2 ;;
    --deps-only) deps_only=1 && shift ;;
    *) usage ;;
  esac
done
[ ${#abis[@]} -eq 0 ] && mapfile -t abis < <(abi_list)
mkdir -p "$out"
out="$(cd "$out" && pwd)"
dist="${dist:-$out/dist}"

fail() {
  echo "android: $*" >&2
  exit 1
}
log() { echo "android: $*" >&2; }

cache_init
ndk="${ANDROID_NDK_HOME:-${ANDROID_NDK_ROOT:-}}"
[ -n "$ndk" ] || fail "set ANDROID_NDK_HOME or ANDROID_NDK_ROOT to the NDK's folder"
[ -f "$ndk/build/cmake/android.toolchain.cmake" ] || fail "$ndk is no NDK (no build/cmake/android.toolchain.cmake)"
ndk="$(cd "$ndk" && pwd -P)"
safe_path "the NDK's folder" "$ndk"
ndk_bin="$ndk/toolchains/llvm/prebuilt/linux-x86_64/bin"
for abi in "${abis[@]}"; do
  abi_fact "$abi" abi >/dev/null || fail "unknown ABI '$abi' (cmake/android-abis.tsv has: $(abi_list | xargs))"
done
for tool in cmake make perl python3 javac; do
  command -v "$tool" >/dev/null || fail "$tool not found"
done

# source_dir NAME GIVEN MARKER: the source folder of NAME: GIVEN (a folder, or
# a tarball unpacked into the cache), else the table's, whose digest must be
# the table's; fails unless it holds MARKER.
source_dir() {
  local name="$1" given="$2" marker="$3" src want got override
  src="${given:-$(dep_dir "$name")}"
  if [ -z "$given" ] && [ "$name" = openssl ]; then
    src="$(dep_marker openssl)"
  fi
  [ -e "$src" ] || fail "$name's sources not found at '$src': give --$name, or run tools/install-deps.sh"
  override="$(dep_fact "$name" override)"
  if [ -z "$given" ] && [ -z "${!override:-}" ]; then
    want="$(dep_fact "$name" sha256)"
    if [ -f "$src" ]; then got="$(sha256sum "$src" | cut -c1-64)"; else got="$(tree_digest "$src")"; fi ||
      fail "cannot read every file of $src"
    [ "$got" = "$want" ] || fail "$src is not the $name that cmake/dependencies.tsv names (SHA-256 $got," \
      "not $want): run tools/install-deps.sh after removing it, or give --$name"
  fi
  if [ -f "$src" ]; then
    unpacked "$name" "$src" "$marker"
    src="$entry"
  fi
  src="$(cd "$src" && pwd)"
  [ -f "$src/$marker" ] || fail "$src is not $name's source folder (no $marker)"
  echo "$src"
}
openssl_src="$(source_dir openssl "$openssl_src" Configure)" || exit 1
safe_path "OpenSSL's source folder" "$openssl_src"
zlib_src="$(source_dir zlib "$zlib_src" "$(dep_fact zlib marker)")" || exit 1
bearssl_src="$(source_dir bearssl "$bearssl_src" "$(dep_fact bearssl marker)")" || exit 1
# What OpenSSL's build is made from: its files, wherever they came from.
openssl_digest="$(tree_digest "$openssl_src")" || fail "cannot read every file of $openssl_src"
openssl_version="$(sed -n 's/^\(MAJOR\|MINOR\|PATCH\)=\(.*\)/\2/p' "$openssl_src/VERSION.dat" | paste -sd.)"
[ -n "$openssl_version" ] || fail "$openssl_src/VERSION.dat gives no version"

# OpenSSL 3.0 has no switch for its apps; they are not built, as only
# libcrypto's objects are.
openssl_options=(no-shared no-module no-tests no-dso no-engine no-ui-console)
# The objects of libcrypto.a that the library can link: AES (the block
# functions are all it calls) and the CPU feature probes of crypto/.
openssl_members='^crypto/(aes/|libcrypto-lib-([a-z0-9_]*cpuid|ctype|mem_clr|armcap)\.o$)'
# The probe links as the library does, exporting its own names only: 32-bit
# x86's AES assembly reaches OPENSSL_ia32cap_P PC-relative, which lld takes
# only for a symbol that stays inside the library.
probe_link='-Wl,--no-undefined -Wl,--version-script=probe.map'
declare -A openssl_root openssl_key_of

# openssl_make CC: in OpenSSL's configured build folder, compiles the objects
# of libcrypto.a that the library links and archives them as libcrypto.a
# (compiling for the ABI with CC); all of libcrypto.a when a probe
# that calls the AES block functions does not link against those alone.
openssl_make() {
  local cc="$1" objects
  make -j "$jobs" build_generated || return 1
  objects="$(sed -n '/^libcrypto.a: /,/[^\\]$/p' Makefile | tr -d '\\' | tr ' ' '\n' | grep -E "$openssl_members")"
  printf '%s\n' '#include <openssl/aes.h>' 'void probe(unsigned char *b, AES_KEY *k) {' \
    '  AES_set_encrypt_key(b, 128, k); AES_set_decrypt_key(b, 128, k); AES_ecb_encrypt(b, b, k, 1); }' \
    >probe.c
  echo '{ global: probe; local: *; };' >probe.map
  # shellcheck disable=SC2086
  if [ -n "$objects" ] && make -j "$jobs" $objects && "$ndk_bin/llvm-ar" rcs libcrypto.a $objects &&
    "$cc" -shared -fPIC -Wno-deprecated-declarations -Iinclude -I"$openssl_src/include" -o probe.so \
      probe.c libcrypto.a $probe_link; then
    return 0
  fi
  echo "the AES objects alone do not link: building all of libcrypto.a"
  rm -f libcrypto.a
  make -j "$jobs" libcrypto.a
}

# openssl_key ABI: the name of the cache entry of the ABI's OpenSSL build
# (include/, lib/libcrypto.a): the OpenSSL version and the ABI, and a digest of
# what makes it: OpenSSL's files, the Configure line, the chosen objects and how
# they are made, and the toolchain (the NDK's release, its clang's version
# string and the ABI's driver).
openssl_key() {
  local abi="$1" cc key
  cc="$ndk_bin/$(abi_fact "$abi" clang_target)$(abi_fact "$abi" api)-clang"
  [ -x "$cc" ] || fail "the NDK has no $cc"
  key="$({ echo "$openssl_digest $openssl_version $(openssl_configure "$abi") $openssl_members $probe_link"
    declare -f openssl_make build_openssl
    grep -h '^Pkg.Revision' "$ndk/source.properties"; "$cc" --version; cat "$cc"; } 2>/dev/null |
    sha256sum | cut -c1-32)"
  echo "$openssl_version-$abi-$key"
}
openssl_configure() {
  echo "$(abi_fact "$1" openssl_target) -D__ANDROID_API__=$(abi_fact "$1" api) ${openssl_options[*]}"
}

# build_openssl TMP ABI: builds the ABI's OpenSSL (in the entry's build folder
# beside TMP) and puts its headers and libcrypto.a into TMP.
build_openssl() {
  local tmp="$1" abi="$2" work cc configure
  cc="$ndk_bin/$(abi_fact "$abi" clang_target)$(abi_fact "$abi" api)-clang"
  read -ra configure <<<"$(openssl_configure "$abi")"
  work="${tmp%.tmp.*}.build"
  rm -rf "$work"
  mkdir -p "$work"
  log "OpenSSL $openssl_version for $abi (${configure[0]}): building (log: $work/build.log)"
  if ! (cd "$work" && export ANDROID_NDK_ROOT="$ndk" PATH="$ndk_bin:$PATH" &&
    perl "$openssl_src/Configure" "${configure[@]}" && openssl_make "$cc") >"$work/build.log" 2>&1; then
    # The log stays, beside the entry; the half-built folder does not.
    tail -n 30 "$work/build.log" >&2
    mv "$work/build.log" "${work%.build}.failed.log"
    rm -rf "$work"
    log "OpenSSL for $abi failed to build (log: ${work%.build}.failed.log)"
    return 1
  fi
  mkdir -p "$tmp/include/openssl" "$tmp/lib"
  cp "$openssl_src"/include/openssl/*.h "$work"/include/openssl/*.h "$tmp/include/openssl/" &&
    cp "$work/libcrypto.a" "$tmp/lib/" || return 1
  rm -rf "$work"
}

# openssl_entry ABI: the ABI's OpenSSL from the cache, built when it is not
# there or damaged; its state (kept, built, rebuilt) into states/ABI.
openssl_entry() {
  local abi="$1"
  cache_entry openssl "${openssl_key_of[$abi]}" build_openssl "$abi" || return 1
  echo "$entry_state" >"$states/$abi"
}

# build_library ABI: the library with the ABI's preset, and its exports checked.
build_library() {
  local abi="$1" dir="$out/build-android-$1" roots="$out/build-android-openssl"
  local build_log="$out/build-android-$1/android-build.log"
  # The presets find each ABI's OpenSSL as OPENSSL_ANDROID_ROOT/<abi>.
  mkdir -p "$roots" "$dir"
  ln -sfn "${openssl_root[$abi]}" "$roots/$abi"
  log "libVokCommon for $abi: $dir"
  if ! (cd "$root" && export ANDROID_NDK_HOME="$ndk" OPENSSL_ANDROID_ROOT="$roots" \
    MINIZIP_SOURCE_DIR="$zlib_src/contrib/minizip" BEARSSL_SOURCE_DIR="$bearssl_src" &&
    cmake --preset "android-$abi" -B "$dir" && cmake --build "$dir" -j "$jobs" --target VokCommon &&
    cmake --build "$dir" --target check-exports) >"$build_log" 2>&1; then
    tail -n 30 "$build_log" >&2
    fail "the library for $abi failed (log: $build_log)"
  fi
}

# each FUNCTION ABI...: runs FUNCTION for every ABI side by side (OpenSSL's
# Configure and header generation are mostly one process each); fails when any
# failed.
each() {
  local function="$1" pid status=0
  shift
  local pids=()
  for abi in "$@"; do
    "$function" "$abi" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    wait "$pid" || status=1
  done
  return "$status"
}

states="$(mktemp -d)"
trap 'rm -rf "$states"' EXIT
for abi in "${abis[@]}"; do
  openssl_key_of[$abi]="$(openssl_key "$abi")"
  openssl_root[$abi]="$cache/openssl/${openssl_key_of[$abi]}"
done
each openssl_entry "${abis[@]}" || fail "OpenSSL could not be built for every ABI"
if [ "$deps_only" = 1 ]; then
  for abi in "${abis[@]}"; do
    echo "$abi ${openssl_root[$abi]}"
  done
  exit 0
fi
each build_library "${abis[@]}" || exit 1

version="$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["version"])' \
  "$out/build-android-${abis[0]}/package/build-info.json")"
mkdir -p "$dist"
dist="$(cd "$dist" && pwd)"
jar="$dist/VokCommon-$version.jar"
python3 "$root/tools/make_jar.py" --version "$version" --out "$jar" "$root/java" >/dev/null
builds=()
for abi in "${abis[@]}"; do
  builds+=("$out/build-android-$abi")
done
aar="$(python3 "$root/tools/make_aar.py" --jar "$jar" --dist "$dist" "${builds[@]}")"
maven_aar="$(python3 "$root/tools/make_maven_repo.py" --aar "$aar" --out "$dist/maven")"

size() { stat -c %s "$1"; }
echo "android: wrote (bytes)"
printf '  %10d  %s\n' "$(size "$aar")" "$aar" "$(size "$jar")" "$jar"
for f in "${maven_aar%.aar}".{aar,pom,module}; do
  printf '  %10d  %s\n' "$(size "$f")" "$f"
done
for abi in "${abis[@]}"; do
  printf '  %10d  %s\n' "$(size "$out/build-android-$abi/libVokCommon.so")" "$out/build-android-$abi/libVokCommon.so"
done
for abi in "${abis[@]}"; do
  printf '  %10d  %s (OpenSSL %s, %s)\n' "$(size "${openssl_root[$abi]}/lib/libcrypto.a")" \
    "${openssl_root[$abi]}/lib/libcrypto.a" "$openssl_version" "$(cat "$states/$abi")"
done
