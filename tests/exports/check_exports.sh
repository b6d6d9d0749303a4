#!/usr/bin/env bash
# Compares the dynamic symbol table of a libVokCommon.so, built by any of its
# toolchains, with the one expected list; prints every missing and every
# unexpected name and fails on either.
#   check_exports.sh [--nm NM] LIBRARY [EXPECTED_LIST]
# NM defaults to $NM, then llvm-nm, then nm (GNU nm reads foreign ELF files too).
# EXPECTED_LIST defaults to expected_symbols.txt beside this script.
#
# The list is written in one spelling, and the library's names are read into it:
#   JNIEnv       the JDK's JNIEnv_ and Android's _JNIEnv
#   std::string  libstdc++'s std::__cxx11::basic_string<char, ...>, libc++'s
#                std::__1:: and the NDK's std::__ndk1:: (inline namespaces dropped)
#   jlong        long in a 64-bit library, long long in a 32-bit one
#   [data, N bytes]  a data object and its size; [data, pointer] is 4 or 8 bytes
#                    by the library's ELF class
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

nm_tool="${NM:-}"
if [ "${1:-}" = --nm ]; then
  nm_tool="$2"
  shift 2
fi
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: check_exports.sh [--nm NM] LIBRARY [EXPECTED_LIST]" >&2
  exit 2
fi
library="$1" expected_list="${2:-$here/expected_symbols.txt}"
[ -n "$nm_tool" ] || nm_tool="$(command -v llvm-nm || command -v nm)"

# The ELF class (byte 5 of the header) gives the sizes of jlong and pointers.
case "$(od -An -tu1 -j4 -N1 "$library" | tr -d ' ')" in
  1) jlong="long long" pointer=4 ;;
  2) jlong="long" pointer=8 ;;
  *)
    echo "check_exports: $library is not an ELF file" >&2
    exit 2
    ;;
esac

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# Portable nm lines are "NAME TYPE VALUE [SIZE]", the name demangled (it may hold
# spaces). Constructors and destructors appear once per variant (complete, base)
# and collapse into one name.
"$nm_tool" -D --defined-only -C -S -P "$library" >"$tmp/nm"
while IFS= read -r line; do
  if [[ "$line" =~ ^(.*)\ ([A-Za-z])\ [0-9a-fA-F]+(\ ([0-9a-fA-F]+))?$ ]]; then
    name="${BASH_REMATCH[1]}" type="${BASH_REMATCH[2]}" size="${BASH_REMATCH[4]}"
    case "$type" in
      [BbDdGgRrSsVv]) echo "$name [data, $((16#${size:-0})) bytes]" ;;
      *) echo "$name" ;;
    esac
  else
    echo "check_exports: cannot read nm line: $line" >&2
    exit 2
  fi
done <"$tmp/nm" |
  sed -E -e 's/std::(__cxx11|__1|__ndk1)::/std::/g' \
    -e 's/std::basic_string<char, std::char_traits<char>, std::allocator<char> >/std::string/g' \
    -e 's/\b(JNIEnv_|_JNIEnv)\b/JNIEnv/g' |
  LC_ALL=C sort -u >"$tmp/actual"

grep -v -e '^#' -e '^[[:space:]]*$' "$expected_list" |
  sed -E -e "s/\bjlong\b/$jlong/g" -e "s/\[data, pointer\]/[data, $pointer bytes]/" |
  LC_ALL=C sort -u >"$tmp/expected"

LC_ALL=C comm -23 "$tmp/expected" "$tmp/actual" | sed 's/^/missing export: /' >"$tmp/report"
LC_ALL=C comm -13 "$tmp/expected" "$tmp/actual" | sed 's/^/unexpected export: /' >>"$tmp/report"
if [ -s "$tmp/report" ]; then
  cat "$tmp/report"
  echo "exports of $library differ from $expected_list"
  exit 1
fi
echo "exports: $(wc -l <"$tmp/actual") names, as expected"
