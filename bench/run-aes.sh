#!/usr/bin/env bash
# AES side by side in one run, every ratio printed beside its goal:
# AESECBEncrypt/Decrypt against EVP, the bare block-function loop and the
# constant-time cipher (C++), then aesCryptEcb against the same loop, javax.crypto
# and its JNI floor (Java). Usage: bench/run-aes.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
"$build/bench/aes/aes_bench"
exec java -Xms512m -Xmx512m -Djava.library.path="$build:$build/bench/aes" \
  -cp "$build/bench-classes:$build/classes" com.quillor.zx.bench.aes.AesBench
