#!/usr/bin/env bash
# Writes what consumers of libVokCommon take into DIST_DIR (emptied first),
# from the built host tree BUILD_DIR, and prints each path it wrote:
#   VokCommon-<version>-linux-<processor>/   the install tree (cmake --install)
#   VokCommon-<version>.jar                  the Java peer classes
#   VokCommon-<version>-linux-standin.aar    the AAR, by tools/make_aar.py
# With no NDK here, the AAR's libraries are Linux cross builds standing in for
# Android ones: build-ndk-armv7/ (clang, libc++, lld, shaped like the NDK's
# armeabi-v7a build) for armeabi-v7a and build-arm64/ (16 KB pages) for
# arm64-v8a, beside BUILD_DIR. A missing one is configured as its test suite
# configures it; then the library alone is built in each.
# Usage: tools/package.sh BUILD_DIR DIST_DIR
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "$1" && pwd)"
dist="$2"
beside="$(dirname "$build")"
jobs="$(nproc 2>/dev/null || echo 2)"
# shellcheck source=cross-builds.sh
. "$root/tools/cross-builds.sh"
standin_shapes=(ndk-armv7 arm64)
# What the stand-ins say in abi.json: the API level and NDK of the Android
# build they imitate (the android-armeabi-v7a preset's API level, NDK r26).
standin_api=21
standin_ndk=26

info() {
  python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' \
    "$build/package/build-info.json" "$1"
}
version="$(info version)"
processor="$(info processor)"

standin_builds=()
for shape in "${standin_shapes[@]}"; do
  dir="$beside/build-$shape"
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    mkdir -p "$dir"
    cross_args "$shape" "$beside"
    if ! cmake -S "$root" -B "$dir" "${cross_cmake_args[@]}" >"$dir/configure.log" 2>&1; then
      cat "$dir/configure.log"
      exit 1
    fi
  fi
  cmake --build "$dir" --target VokCommon -j "$jobs" >/dev/null
  standin_builds+=("$dir")
done

rm -rf "$dist"
mkdir -p "$dist"
dist="$(cd "$dist" && pwd)"

tree="$dist/VokCommon-$version-linux-$processor"
cmake --install "$build" --prefix "$tree" >/dev/null
cp "$build/VokCommon.jar" "$dist/VokCommon-$version.jar"
aar="$(python3 "$root/tools/make_aar.py" --standin --api "$standin_api" --ndk "$standin_ndk" \
  --jar "$build/VokCommon.jar" --dist "$dist" "${standin_builds[@]}")"

echo "package: wrote into $dist"
echo "  $(basename "$tree")/   install tree:"
(cd "$tree" && find . -type f | sed 's|^\./|    |' | LC_ALL=C sort)
echo "  VokCommon-$version.jar   Java peer classes"
echo "  $(basename "$aar")   AAR with the Prefab package, from ${standin_builds[*]##*/}:"
python3 -c 'import sys, zipfile; print("\n".join("    " + n for n in zipfile.ZipFile(sys.argv[1]).namelist()))' "$aar"
