#!/usr/bin/env bash
# AES side by side in one run, every ratio printed beside its goal:
# AESECBEncrypt/Decrypt against EVP, the bare block-function loop and the
# constant-time cipher (C++), then aesCryptEcb against the same loop, javax.crypto
# and its JNI floor (Java), then what the ciphers add to the stripped library per
# build shape (bench/aes/size-growth.sh, about a minute of builds; VOK_BENCH_SIZE=0
# leaves it out). Usage: bench/run-aes.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$build/bench/aes/aes_bench"
java -Xms512m -Xmx512m -Djava.library.path="$build:$build/bench/aes" \
  -cp "$build/bench-classes:$build/classes" com.quillor.zx.bench.aes.AesBench
if [ "${VOK_BENCH_SIZE:-1}" != 0 ]; then
  echo "stripped libVokCommon.so, without and with the AES ciphers (bytes)"
  "$here/aes/size-growth.sh"
fi
