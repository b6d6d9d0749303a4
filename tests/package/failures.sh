# shellcheck shell=bash
# The failure tally every package test keeps: fail MESSAGE prints one failure
# and marks the test failed, and the test ends with exit "$failed", so that
# one run reports every failed check rather than only the first.
# shellcheck disable=SC2034 # read by the test that sources this
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
