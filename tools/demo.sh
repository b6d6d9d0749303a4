#!/usr/bin/env bash
# A short tour of libVokCommon on the bundled data, through the command-line tool.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
key=000102030405060708090a0b0c0d0e0f

# show N ARGS...: runs ./vok ARGS and prints the first N lines of its answer.
show() {
  local n="$1" out
  shift
  echo "\$ ./vok $*"
  out="$("$root/vok" "$@")"
  head -n "$n" <<<"$out"
  local total
  total="$(wc -l <<<"$out")"
  [ "$total" -gt "$n" ] && echo "... ($total lines)"
  echo
}

echo "== Region decoder on data/regions_zh_CN.txt (code, name, + when it has children)"
show 5 region countries
show 5 region provinces CN
show 5 region cities CN GD
show 1 region name CN_GD_440300
show 5 region cities GB ENG
show 1 region name GB_ENG_LND
show 1 region name TW

echo "== Pinyin spelling of GBK characters"
show 10 spell 中国重庆的绿

# The key in a file that only its owner reads (mktemp's mode), not in argv,
# where every user of the machine would see it.
key_file="$(mktemp)"
trap 'rm -f "$key_file"' EXIT
echo "$key" >"$key_file"
echo "== AES-128-ECB with padding (key $key, in key.hex)"
plain="libVokCommon says hello"
echo "\$ printf '$plain' | ./vok aes encrypt --key-file key.hex | od -An -tx1"
printf '%s' "$plain" | "$root/vok" aes encrypt --key-file "$key_file" | od -An -tx1
echo "\$ ... | ./vok aes decrypt --key-file key.hex"
printf '%s' "$plain" | "$root/vok" aes encrypt --key-file "$key_file" | "$root/vok" aes decrypt --key-file "$key_file"
echo
