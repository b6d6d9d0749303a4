#!/usr/bin/env bash
# Runs the ART launcher with the environment the runtime wants, natively (none) or
# under qemu-user, and judges how it ended:
#   run_art.sh EMULATOR STANDINS SCRATCH pass|abort LAUNCHER ARGS...
# pass: the launcher must exit 0. abort: it must die on a CheckJNI error
# ("JNI DETECTED ERROR IN APPLICATION"), by SIGABRT, or SIGILL where the armhf
# unwinder stops after printing the error.
set -uo pipefail
emulator="$1" standins="$2" scratch="$3" expect="$4"
shift 4

mkdir -p "$scratch/data/dalvik-cache" "$scratch/root" "$scratch/tmp"
export ANDROID_DATA="$scratch/data" ANDROID_ROOT="$scratch/root" TMPDIR="$scratch/tmp"
if [ "$emulator" != none ]; then
  # One glibc in the guest: the multiarch one (qemu's -L would add another).
  export QEMU_LD_PREFIX=/ QEMU_SET_ENV="LD_LIBRARY_PATH=$standins"
  cmd=("$emulator" "$@")
else
  export LD_LIBRARY_PATH="$standins${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
  cmd=("$@")
fi

if [ "$expect" = pass ]; then
  exec "${cmd[@]}"
fi
log="$(mktemp)"
"${cmd[@]}" >"$log" 2>&1
status=$?
if grep -q "JNI DETECTED ERROR IN APPLICATION" "$log" && { [ "$status" -eq 134 ] || [ "$status" -eq 132 ]; }; then
  grep -m 3 "JNI DETECTED ERROR IN APPLICATION\|in call to\|from " "$log" | head -n 3
  echo "aborted as it should (status $status)"
  rm -f "$log"
  exit 0
fi
tail -n 30 "$log"
echo "expected a CheckJNI abort, got status $status"
rm -f "$log"
exit 1
