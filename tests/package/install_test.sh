#!/usr/bin/env bash
# Installs the build tree into WORK/staged and moves it to WORK/prefix, where
# the consumer tests find it. Checks what a consumer relies on: exactly the
# expected files, the library under its one name and SONAME, the public headers
# as they are in the sources, one version in the CMake package (which takes a
# request of its major version up to its own), the pkg-config file and the
# jar, and no path of the source tree, the build tree or the
# staging prefix in any installed file (so the tree works wherever it is moved).
# Usage: install_test.sh SOURCE_DIR BUILD_DIR WORK VERSION
set -euo pipefail
source_dir="$1" build_dir="$2" work="$3" version="$4"
# shellcheck source=failures.sh
. "$(dirname "${BASH_SOURCE[0]}")/failures.sh"

rm -rf "$work"
mkdir -p "$work"
cmake --install "$build_dir" --prefix "$work/staged" >/dev/null
mv "$work/staged" "$work/prefix"
cd "$work/prefix"

expected_files="include/vok/region.h
include/vok/vok_export.h
include/vok/vok_toolkit.h
lib/cmake/VokCommon/VokCommonConfig.cmake
lib/cmake/VokCommon/VokCommonConfigVersion.cmake
lib/cmake/VokCommon/VokCommonTargets-CONFIG.cmake
lib/cmake/VokCommon/VokCommonTargets.cmake
lib/cmake/VokCommon/VokJniHeaders.cmake
lib/libVokCommon.so
lib/pkgconfig/VokCommon.pc
share/java/VokCommon.jar"
# The targets file of the build's configuration: -release, -debug, ...
actual_files="$(find . \( -type f -o -type l \) | sed -e 's|^\./||' \
  -e 's|VokCommonTargets-[a-z]*\.cmake$|VokCommonTargets-CONFIG.cmake|' | LC_ALL=C sort)"
if [ "$actual_files" != "$expected_files" ]; then
  fail "installed files differ from the expected ones:"
  diff <(echo "$expected_files") <(echo "$actual_files") || true
fi

soname="$(readelf -d lib/libVokCommon.so | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')"
[ "$soname" = libVokCommon.so ] || fail "SONAME is '$soname', not libVokCommon.so"

for header in "$source_dir"/include/vok/*.h; do
  cmp -s "include/vok/${header##*/}" "$header" || fail "${header##*/} differs from the source"
done

# The CMake package takes requests of its own major version up to its version.
major="${version%%.*}" minor="${version#*.}"
minor="${minor%%.*}"
for case in "$version:yes" "$major:yes" "$major.$((minor + 1)):no" "$((major + 1)):no" "$((major - 1)).9:no"; do
  want="${case%:*}" taken="${case#*:}"
  out="$(cmake -S "$source_dir/tests/package/find_version" -B "$work/find-version" -DWANT="$want" \
    -DCMAKE_PREFIX_PATH="$PWD" 2>&1)"
  grep -q -- "-- taken: $taken\$" <<<"$out" || fail "find_package(VokCommon $want): taken should be $taken"
  rm -rf "$work/find-version"
done
pc_version="$(PKG_CONFIG_PATH="$PWD/lib/pkgconfig" pkg-config --modversion VokCommon)"
[ "$pc_version" = "$version" ] || fail "pkg-config gives version '$pc_version'"
jar_version="$(unzip -p share/java/VokCommon.jar META-INF/MANIFEST.MF | tr -d '\r' |
  sed -n 's/^Implementation-Version: //p')"
[ "$jar_version" = "$version" ] || fail "the jar's manifest gives version '$jar_version'"

# Debug information names the sources by nature; what the library loads with must not.
objcopy --strip-debug lib/libVokCommon.so "$work/library-without-debug-info"
for path in "$source_dir" "$build_dir" "$work/staged"; do
  if grep -rlF --exclude=libVokCommon.so "$path" . "$work/library-without-debug-info"; then
    fail "the files above hold the path $path"
  fi
done

[ "$failed" -eq 0 ] && echo "install: $(echo "$expected_files" | wc -l) files, version $version, relocatable"
exit "$failed"
