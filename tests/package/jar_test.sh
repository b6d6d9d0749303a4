#!/usr/bin/env bash
# tools/make_jar.py twice over the peer classes, a second apart: the same bytes,
# entries in sorted order with the manifest first, and the build's own jar
# (BUILD_JAR) is that same jar.
# Usage: jar_test.sh SOURCE_DIR WORK VERSION BUILD_JAR
set -euo pipefail
source_dir="$1" work="$2" version="$3" build_jar="$4"
rm -rf "$work"
mkdir -p "$work"
python3 -B "$source_dir/tools/make_jar.py" --version "$version" --out "$work/a.jar" "$source_dir/java" >/dev/null
sleep 1
python3 -B "$source_dir/tools/make_jar.py" --version "$version" --out "$work/b.jar" "$source_dir/java" >/dev/null
failed=0
cmp -s "$work/a.jar" "$work/b.jar" || { echo "FAIL: two jars of the same sources differ"; failed=1; }
cmp -s "$work/a.jar" "$build_jar" || { echo "FAIL: $build_jar differs from make_jar.py's jar"; failed=1; }
python3 - "$work/a.jar" <<'PY' || failed=1
import sys, zipfile
names = zipfile.ZipFile(sys.argv[1]).namelist()
if names != sorted(names) or names[:2] != ["META-INF/", "META-INF/MANIFEST.MF"]:
    sys.exit(f"FAIL: entries out of order: {names}")
PY
[ "$failed" -eq 0 ] && echo "jar: the same bytes twice, entries sorted"
exit "$failed"
