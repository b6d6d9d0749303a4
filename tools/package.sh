#!/usr/bin/env bash
# Writes what consumers of libVokCommon take into DIST_DIR (emptied first),
# from the built host tree BUILD_DIR, and prints each path it wrote:
#   VokCommon-<version>-linux-<processor>/   the install tree (cmake --install)
#   VokCommon-<version>.jar                  the Java peer classes
# Usage: tools/package.sh BUILD_DIR DIST_DIR
set -euo pipefail

build="$(cd "$1" && pwd)"
dist="$2"

info() {
  python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' \
    "$build/package/build-info.json" "$1"
}
version="$(info version)"
processor="$(info processor)"

rm -rf "$dist"
mkdir -p "$dist"
dist="$(cd "$dist" && pwd)"

tree="$dist/VokCommon-$version-linux-$processor"
cmake --install "$build" --prefix "$tree" >/dev/null
cp "$build/VokCommon.jar" "$dist/VokCommon-$version.jar"

echo "package: wrote into $dist"
echo "  $(basename "$tree")/   install tree:"
(cd "$tree" && find . -type f | sed 's|^\./|    |' | LC_ALL=C sort)
echo "  VokCommon-$version.jar   Java peer classes"
