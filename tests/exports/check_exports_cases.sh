#!/usr/bin/env bash
# Runs check_exports.sh on one library as other toolchains or a broken build
# would show it: the library's real nm lines edited by one sed program per case
# (through an nm wrapper). A spelling of another toolchain must pass; a leaked,
# a missing or a resized symbol must be refused with the line that names it.
# Usage: check_exports_cases.sh NM LIBRARY   (a 64-bit or a 32-bit library)
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
real_nm="$1" library="$2"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failed=0

# check_case NAME EXPECTATION SED_PROGRAM: EXPECTATION is "pass" or a line that
# the refusing check must print. nm's portable lines are "NAME TYPE VALUE SIZE".
check_case() {
  local name="$1" expect="$2" program="$3" out status=0
  printf '#!/usr/bin/env bash\n%q "$@" | sed -E %q\n' "$real_nm" "$program" >"$tmp/nm"
  chmod +x "$tmp/nm"
  out="$(bash "$here/check_exports.sh" --nm "$tmp/nm" "$library" 2>&1)" || status=$?
  if { [ "$expect" = pass ] && [ "$status" -eq 0 ]; } ||
    { [ "$expect" != pass ] && [ "$status" -ne 0 ] && grep -qxF -- "$expect" <<<"$out"; }; then
    echo "ok $name"
  else
    echo "FAILED $name (expected: $expect)"
    echo "$out"
    failed=1
  fi
}

ndk_string='std::__ndk1::basic_string<char, std::__ndk1::char_traits<char>, std::__ndk1::allocator<char> >'
check_case "the NDK's spelling (std::__ndk1, _JNIEnv)" pass \
  "s/std::(__cxx11|__1)::basic_string<char, std::char_traits<char>, std::allocator<char> >/$ndk_string/g
   s/std::__1::/std::__ndk1::/g
   s/\\bJNIEnv_\\b/_JNIEnv/g"
check_case "a leaked runtime symbol" \
  "unexpected export: std::string::append(char const*)" \
  "\$a $ndk_string::append(char const*) W 1000 10"
check_case "a missing export" "missing export: unzOpen64" "/^unzOpen64 /d"
check_case "a data object of another size" "missing export: g_logLevel [data, 4 bytes]" \
  "s/^(g_logLevel [A-Za-z] [0-9a-fA-F]+) [0-9a-fA-F]+\$/\\1 8/"
exit "$failed"
