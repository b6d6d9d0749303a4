#!/usr/bin/env bash
# Builds examples/consumer against the installed tree PREFIX, finding it with
# its CMake package (MODE cmake) or with pkg-config only (MODE pkg-config), and
# runs what it built: the region program on the bundled region file, and the
# notes JNI library with the peer classes of the installed jar in a JVM.
# JAVA names the java launcher (default: java on PATH).
# Usage: consumer_test.sh MODE SOURCE_DIR PREFIX WORK VERSION
set -euo pipefail
mode="$1" source_dir="$2" prefix="$3" work="$4" version="$5"

case "$mode" in
  cmake) configure=(-DCMAKE_PREFIX_PATH="$prefix") ;;
  pkg-config)
    # Only the installed .pc file: no CMake package can be found.
    export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
    configure=(-DNOTES_USE_PKG_CONFIG=ON)
    ;;
  *)
    echo "consumer_test: unknown mode '$mode'" >&2
    exit 2
    ;;
esac

rm -rf "$work"
cmake -S "$source_dir/examples/consumer" -B "$work" -DCMAKE_BUILD_TYPE=Release "${configure[@]}" >"$work.log" 2>&1 &&
  cmake --build "$work" >>"$work.log" 2>&1 || {
  cat "$work.log"
  exit 1
}

failed=0
if ! grep -q "Using libVokCommon $version\$" "$work.log"; then
  echo "FAIL: the consumer did not find version $version:"
  grep "libVokCommon" "$work.log" || true
  failed=1
fi
# check NAME EXPECTED COMMAND...: runs COMMAND and compares its output.
check() {
  local name="$1" expected="$2"
  shift 2
  local actual
  if ! actual="$("$@" 2>&1)"; then
    echo "FAIL: $name exited non-zero:"
    echo "$actual"
    failed=1
  elif [ "$actual" != "$expected" ]; then
    echo "FAIL: $name printed something else:"
    diff <(echo "$expected") <(echo "$actual") || true
    failed=1
  else
    echo "$name: as expected"
  fi
}

check region-lookup "$(printf 'CN_BJ\t北京市\nGB_ENG_LND\t伦敦市\nXX_YY\t-')" \
  "$work/region-lookup" "$source_dir/data/regions_zh_CN.txt" CN_BJ GB_ENG_LND XX_YY

check NotesMain "title: Plan
untitled: null
seal matches javax.crypto: true
AesEcb matches javax.crypto: true
spell D6D8: zhong,chong" \
  "${JAVA:-java}" -Xcheck:jni -Djava.library.path="$prefix/lib:$work" \
  -cp "$prefix/share/java/VokCommon.jar:$work/notes.jar" com.example.notes.NotesMain

exit "$failed"
