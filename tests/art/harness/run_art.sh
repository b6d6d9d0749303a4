#!/usr/bin/env bash
# Runs the ART launcher with the environment the runtime wants, natively (none) or
# under qemu-user, and judges how it ended:
#   run_art.sh EMULATOR LIBRARY_PATH SCRATCH pass|abort:REASON|reports:TEXT LAUNCHER ARGS...
# pass: the launcher must exit 0. abort:REASON: it must die by a signal after
# the runtime's CheckJNI error ("JNI DETECTED ERROR IN APPLICATION") whose text
# holds REASON: SIGABRT, or under qemu SIGILL or SIGSEGV, where the ARM
# unwinder stops after printing the error. reports:TEXT: the same run in pass
# mode must fail, its output holding TEXT (the control of pass mode itself).
set -uo pipefail
emulator="$1" library_path="$2" scratch="$3" expect="$4"
shift 4

if [ "${expect%%:*}" = reports ]; then
  text="${expect#reports:}"
  if out="$("$0" "$emulator" "$library_path" "$scratch" pass "$@" 2>&1)"; then
    tail -n 30 <<<"$out"
    echo "expected pass mode to fail the run ($text), it passed"
    exit 1
  fi
  if ! grep -aqF -- "$text" <<<"$out"; then
    tail -n 30 <<<"$out"
    echo "pass mode failed the run, but not with $text"
    exit 1
  fi
  echo "pass mode failed the run as it should ($text)"
  exit 0
fi

mkdir -p "$scratch/data/dalvik-cache" "$scratch/root" "$scratch/tmp"
export ANDROID_DATA="$scratch/data" ANDROID_ROOT="$scratch/root" TMPDIR="$scratch/tmp"
if [ "$emulator" != none ]; then
  # One glibc in the guest: the multiarch one (qemu's -L would add another).
  export QEMU_LD_PREFIX=/ QEMU_SET_ENV="LD_LIBRARY_PATH=$library_path"
  cmd=("$emulator" "$@")
else
  export LD_LIBRARY_PATH="$library_path${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
  cmd=("$@")
fi

if [ "$expect" = pass ]; then
  exec "${cmd[@]}"
fi
log="$(mktemp)"
"${cmd[@]}" >"$log" 2>&1
status=$?
reason="${expect#abort:}"
if grep -a "JNI DETECTED ERROR IN APPLICATION" "$log" | grep -aqF -- "$reason" && [ "$status" -gt 128 ]; then
  grep -a -m 3 "JNI DETECTED ERROR IN APPLICATION\|in call to\|from " "$log" | head -n 3
  echo "aborted as it should (status $status)"
  rm -f "$log"
  exit 0
fi
tail -n 30 "$log"
echo "expected a CheckJNI abort ($reason), got status $status"
rm -f "$log"
exit 1
