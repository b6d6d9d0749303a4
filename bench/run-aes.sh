#!/usr/bin/env bash
# AES side by side in one run, every ratio printed: AESECBEncrypt/Decrypt
# against the bare block-function loop (C++), then aesCryptEcb against the same
# loop and against javax.crypto (Java). Usage: bench/run-aes.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
"$build/bench/aes/aes_bench"
exec java -Xms512m -Xmx512m -Djava.library.path="$build:$build/bench/aes" \
  -cp "$build/bench-classes:$build/classes" com.quillor.zx.bench.aes.AesBench
