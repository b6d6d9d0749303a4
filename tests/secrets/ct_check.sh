#!/usr/bin/env bash
# The constant-time check (ct_check.cpp) under valgrind's memcheck: the
# library's run must be clean, and the control (OpenSSL's table-driven AES)
# must be reported, else the check itself sees nothing and fails.
# Usage: tests/secrets/ct_check.sh VALGRIND CT_CHECK   (VALGRIND may be a
# command with arguments, quoted as one word: "qemu-arm -L / .../memcheck")
set -uo pipefail
valgrind="$1"
check="$2"
if [ -z "$valgrind" ] || ! command -v ${valgrind%% *} >/dev/null; then
  echo "ct_check: valgrind not found (tools/install-deps.sh installs it)"
  exit 1
fi
options=(--tool=memcheck --error-exitcode=99 --leak-check=no --track-origins=yes -q)
status=0
# shellcheck disable=SC2086
$valgrind "${options[@]}" "$check" library || status=$?
if [ "$status" -ne 0 ]; then
  echo "ct_check: FAILED: the library branches on or indexes by a secret (status $status)"
  exit 1
fi
# shellcheck disable=SC2086
$valgrind "${options[@]}" "$check" control >/dev/null 2>&1
status=$?
if [ "$status" -ne 99 ]; then
  echo "ct_check: FAILED: the control, OpenSSL's table-driven AES, was not reported (status $status)"
  exit 1
fi
echo "ct_check: clean; the control was reported, as it must be"
