#!/usr/bin/env bash
# Runs the whole test suite on a configured and built tree: CTest over the
# host build (GoogleTest, JUnit under -Xcheck:jni, generator checks).
set -euo pipefail
build="$1"
ctest --test-dir "$build" --output-on-failure -j "$(nproc 2>/dev/null || echo 2)"
