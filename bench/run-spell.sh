#!/usr/bin/env bash
# spellGetJni against a pure-Java String[] table and against the floor of any
# JNI lookup, side by side in one run. Usage: bench/run-spell.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
exec java -Xms512m -Xmx512m -Djava.library.path="$build:$build/bench/spell" \
  -cp "$build/bench-classes:$build/classes" com.quillor.zx.bench.spell.SpellBench
