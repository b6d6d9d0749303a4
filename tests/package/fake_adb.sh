#!/usr/bin/env bash
# A stand-in for adb and one attached device, for testing ./vok device-test on
# a machine without either. The "device" is the folder FAKE_ADB_DEVICE: a path
# /data/... of the device is that folder's data/...; push and pull copy (a
# folder pushed to a path that does not exist becomes that path, as with adb),
# and shell runs its command with bash in that folder's terms, its output with
# CRLF line ends as older adb gives it. A program pushed there runs under the
# qemu-user of the device's ABI, which sees the device's paths, with Debian's
# liblog and zlib of that ABI's processor as the device's system libraries.
#   FAKE_ADB_DEVICE   the device's folder; when it does not exist, no device is attached
#   FAKE_ADB_ABI      what getprop ro.product.cpu.abi answers, an ABI of cmake/android-abis.tsv or not
#   FAKE_ADB_SERIAL   the device's serial (emulator-5554); -s with another one finds no device
#   FAKE_ADB_PUSH_FAILS=1   every push fails, as with a full or read-only disk
#   FAKE_ADB_SPOIL    a path under a pushed folder whose file the device garbles after the push
#   FAKE_ADB_LOG      a file that gets one line per adb command
# Usage (as adb): fake_adb.sh [-s SERIAL] get-state | shell COMMAND... | push LOCAL REMOTE | pull REMOTE LOCAL
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
# shellcheck source=../../tools/abis.sh
. "$root/tools/abis.sh"
device="${FAKE_ADB_DEVICE:-}"
serial="${FAKE_ADB_SERIAL:-emulator-5554}"

[ -n "${FAKE_ADB_LOG:-}" ] && echo "adb $*" >>"$FAKE_ADB_LOG"
if [ "${1:-}" = -s ]; then
  if [ "${2:-}" != "$serial" ]; then
    echo "adb: device '${2:-}' not found" >&2
    exit 1
  fi
  shift 2
fi
if [ -z "$device" ] || [ ! -d "$device" ]; then
  echo "adb: no devices/emulators found" >&2
  exit 1
fi

# on_device PATH: where the device's PATH is here.
on_device() {
  case "$1" in
    /*) echo "$device$1" ;;
    *) echo "$device/$1" ;;
  esac
}

# wrap_programs DIR: every ELF program under DIR, moved aside and replaced by
# a script that runs it as a device of its ABI would (an x86_64 device runs x86
# programs too): under the qemu-user of the ABI's processor (qemu-i386 and
# qemu-x86_64 too, as a Westmere: AES-NI without the VAES that qemu computes
# wrongly), whose -L makes the device's absolute paths this folder's, falling
# back to the machine's own files (its C library and loader) where the folder
# has none; with Debian's liblog and zlib of that processor as its system
# libraries. On x86 a /proc/cpuinfo of the model's flags stands in for the
# host's, which qemu-user shows.
wrap_programs() {
  local program abi qemu multiarch x86
  while IFS= read -r -d '' program; do
    readelf -lW "$program" 2>/dev/null | grep -q 'program interpreter' || continue
    abi="$(abi_of elf_machine "$(od -An -tu2 -j18 -N2 "$program" | tr -d ' ')")" || continue
    qemu="$(abi_fact "$abi" qemu)" x86=0
    case "$qemu-$(abi_fact "$abi" processor)" in
      -i686) qemu="qemu-i386 -cpu Westmere" x86=1 ;;
      -x86_64) qemu="qemu-x86_64 -cpu Westmere" x86=1 ;;
    esac
    if [ "$x86" = 1 ]; then
      mkdir -p "$device/proc"
      printf 'processor\t: 0\nflags\t\t: fpu cx8 cmov mmx fxsr sse sse2 pni ssse3 sse4_1 sse4_2 popcnt aes\n' \
        >"$device/proc/cpuinfo"
    fi
    multiarch="$(abi_fact "$abi" multiarch)"
    mv "$program" "$(dirname "$program")/.$(basename "$program").real"
    cat >"$program" <<WRAPPER
#!/bin/sh
LD_LIBRARY_PATH="\${LD_LIBRARY_PATH:+\$LD_LIBRARY_PATH:}/usr/lib/$multiarch/android" \\
  exec $qemu -L "$device" "\$(dirname "\$0")/.$(basename "$program").real" "\$@"
WRAPPER
    chmod 755 "$program"
  done < <(find "$1" -type f -print0)
}

command="${1:-}"
shift
case "$command" in
  get-state)
    echo device
    ;;
  shell)
    script="$*"
    script="${script//\/data\//$device/data/}"
    getprop='getprop() { [ "$1" = ro.product.cpu.abi ] && echo "${FAKE_ADB_ABI:-}"; return 0; }'
    (cd "$device" && bash -c "$getprop
$script") 2>&1 | sed 's/$/\r/'
    exit "${PIPESTATUS[0]}"
    ;;
  push)
    [ $# -eq 2 ] || { echo "adb: push takes LOCAL REMOTE here" >&2 && exit 1; }
    if [ "${FAKE_ADB_PUSH_FAILS:-0}" = 1 ]; then
      echo "adb: error: failed to copy '$1' to '$2': remote No space left on device" >&2
      exit 1
    fi
    target="$(on_device "$2")"
    [ -d "$target" ] && target="$target/$(basename "$1")"
    mkdir -p "$(dirname "$target")"
    cp -r "$1" "$target" || exit 1
    [ -d "$target" ] && wrap_programs "$target"
    if [ -n "${FAKE_ADB_SPOIL:-}" ] && [ -f "$target/$FAKE_ADB_SPOIL" ]; then
      echo "garbled by the device" >"$target/$FAKE_ADB_SPOIL"
    fi
    echo "$1: 1 file pushed."
    ;;
  pull)
    [ $# -eq 2 ] || { echo "adb: pull takes REMOTE LOCAL here" >&2 && exit 1; }
    source="$(on_device "$1")"
    [ -e "$source" ] || { echo "adb: error: remote object '$1' does not exist" >&2 && exit 1; }
    cp -r "$source" "$2"
    ;;
  *)
    echo "adb: unknown command '$command' (this stand-in knows get-state, shell, push, pull)" >&2
    exit 1
    ;;
esac
