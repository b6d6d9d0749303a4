#!/usr/bin/env bash
# Writes what consumers of libVokCommon take into DIST_DIR (emptied first),
# from the built host tree BUILD_DIR, and prints each path it wrote:
#   VokCommon-<version>-linux-<processor>/   the install tree (cmake --install)
#   VokCommon-<version>.jar                  the Java peer classes
#   VokCommon-<version>.aar                  the AAR, by ./vok android
#   maven/                                   the AAR as a Maven repository, by ./vok android
# The AAR's ABIs are built by tools/android-build.sh into build-android-<abi>/
# beside BUILD_DIR, with the NDK of ANDROID_NDK_HOME or ANDROID_NDK_ROOT; with
# neither set, with the tests' stand-in NDK (build-standin-ndk/ beside
# BUILD_DIR), whose AAR is named VokCommon-<version>-linux-standin.aar.
# Usage: tools/package.sh BUILD_DIR DIST_DIR
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "$1" && pwd)"
dist="$2"
beside="$(dirname "$build")"
# shellcheck source=cross-builds.sh
. "$root/tools/cross-builds.sh"

info() {
  python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' \
    "$build/package/build-info.json" "$1"
}
version="$(info version)"
processor="$(info processor)"

if [ -z "${ANDROID_NDK_HOME:-}${ANDROID_NDK_ROOT:-}" ]; then
  ANDROID_NDK_HOME="$(standin_ndk "$beside")"
  export ANDROID_NDK_HOME
fi

rm -rf "$dist"
mkdir -p "$dist"
dist="$(cd "$dist" && pwd)"

tree="$dist/VokCommon-$version-linux-$processor"
cmake --install "$build" --prefix "$tree" >/dev/null
"$root/tools/android-build.sh" --out "$beside" --dist "$dist" >"$dist/android.txt"
aar="$(ls "$dist"/VokCommon-"$version"*.aar)"
rm "$dist/android.txt"

echo "package: wrote into $dist"
echo "  $(basename "$tree")/   install tree:"
(cd "$tree" && find . -type f | sed 's|^\./|    |' | LC_ALL=C sort)
echo "  VokCommon-$version.jar   Java peer classes"
echo "  $(basename "$aar")   AAR with the Prefab package, from build-android-*/:"
python3 -c 'import sys, zipfile; print("\n".join("    " + n for n in zipfile.ZipFile(sys.argv[1]).namelist()))' "$aar"
echo "  maven/   the AAR as a Maven repository:"
(cd "$dist/maven" && find . -type f ! -name '*.md5' ! -name '*.sha*' | sed 's|^\./|    |' | LC_ALL=C sort)
