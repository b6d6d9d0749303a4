#!/usr/bin/env bash
# AES side by side in one run, every ratio printed beside its goal:
# AESECBEncrypt/Decrypt against EVP, the bare block-function loop and the
# constant-time cipher (C++), then aesCryptEcb against the same loop, javax.crypto
# and its JNI floor (Java), then what the ciphers add to the stripped library per
# build shape (bench/aes/size-growth.sh, about a minute of builds; VOK_BENCH_SIZE=0
# leaves it out). When VOK_BENCH_BASELINE names a baseline build (bench/run.sh
# --baseline REF), the Java bench also runs against the baseline's library, in
# alternating rounds with today's, and aesCryptEcb's time today/baseline is
# printed per size and direction (the median of the rounds).
# Usage: bench/run-aes.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
baseline="${VOK_BENCH_BASELINE:-}"
"$build/bench/aes/aes_bench"
# java_bench LIBRARY_DIR: the Java bench with the libVokCommon.so of LIBRARY_DIR.
java_bench() {
  java -Xms512m -Xmx512m -Djava.library.path="$1:$build/bench/aes" \
    -cp "$build/bench-classes:$build/classes" com.quillor.zx.bench.aes.AesBench
}
if [ -z "$baseline" ]; then
  java_bench "$build"
else
  rounds="$(mktemp -d)"
  trap 'rm -rf "$rounds"' EXIT
  for round in 1 2 3; do
    java_bench "$build" >"$rounds/today-$round"
    java_bench "$baseline" >"$rounds/baseline-$round"
  done
  cat "$rounds/today-1"
  echo "aesCryptEcb today/baseline, time (lower is faster), median of 3 alternating rounds:"
  # Lines "encrypt   64 B  aesCryptEcb   262 ns ...": direction, size, time.
  for side in today baseline; do
    awk -v side="$side" '$4 == "aesCryptEcb" { print side, $1, $2, $5 }' "$rounds/$side"-*
  done | awk '
    { key = $2 " " $3; t[$1, key, ++n[$1, key]] = $4; if (!(key in seen)) { seen[key] = 1; order[++k] = key } }
    function median(side, key,   i, j, m, v, x) {
      m = n[side, key]
      for (i = 1; i <= m; i++) v[i] = t[side, key, i]
      for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (v[j] < v[i]) { x = v[i]; v[i] = v[j]; v[j] = x }
      return v[int((m + 1) / 2)]
    }
    END {
      for (i = 1; i <= k; i++) {
        split(order[i], p, " ")
        a = median("today", order[i]); b = median("baseline", order[i])
        printf "%-8s %8s B  today %10d ns  baseline %10d ns  today/baseline %5.2fx\n", p[1], p[2], a, b, a / b
      }
    }'
fi
if [ "${VOK_BENCH_SIZE:-1}" != 0 ]; then
  echo "stripped libVokCommon.so, without and with the AES ciphers (bytes)"
  "$here/aes/size-growth.sh"
fi
