#!/usr/bin/env bash
# Builds libVokCommon.so of another commit, so that a bench can run or measure
# it beside today's: REF (any commit, tag or branch) is exported with git
# archive into build-baseline-<sha>/src (ignored by git, as every build* folder
# is) and its library built in build-baseline-<sha>/build (the host) or
# build-baseline-<sha>/build-SHAPE (a cross shape of tools/cross-builds.sh:
# armhf, arm64, an ndk-* suite), with the baseline's own toolchain files and
# this tree's dependency folders and stand-in NDK. A tree already built for
# that commit is reused. Prints the build folder (the one holding
# libVokCommon.so) on stdout, the build's own output on stderr; exits non-zero
# when REF is not a commit or its library does not build.
# Usage: bench/baseline.sh [--shape SHAPE] REF [CMAKE_ARG...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=../tools/cross-builds.sh
. "$root/tools/cross-builds.sh"
shape=host
if [ "${1:-}" = --shape ]; then
  shape="${2:?--shape needs a build shape}"
  shift 2
fi
ref="${1:?usage: bench/baseline.sh [--shape SHAPE] REF [CMAKE_ARG...]}"
shift
extra_args=("$@")

sha="$(git -C "$root" rev-parse --verify --quiet "$ref^{commit}")" || {
  echo "baseline: $ref is not a commit" >&2
  exit 2
}
tree="$root/build-baseline-${sha:0:12}"
src="$tree/src"
build="$tree/build"
[ "$shape" = host ] || build="$tree/build-$shape"

if [ ! -f "$src/.complete" ]; then
  rm -rf "$src"
  mkdir -p "$src"
  git -C "$root" archive "$sha" | tar -x -C "$src"
  touch "$src/.complete"
fi

args=()
if [ "$shape" != host ]; then
  cross_args "$shape" "$root" || {
    echo "baseline: $shape is not configured here (its toolchain or dependencies are missing)" >&2
    exit 1
  }
  # The baseline's own toolchain files; the NDK's (outside both trees) is shared.
  for arg in "${cross_cmake_args[@]}"; do
    args+=("${arg/#-DCMAKE_TOOLCHAIN_FILE=$root\/cmake/-DCMAKE_TOOLCHAIN_FILE=$src/cmake}")
  done
fi

jobs="$(nproc 2>/dev/null || echo 2)"
[ "$jobs" -gt 8 ] && jobs=8
{
  # This tree's dependency folders serve the baseline's build (a tree from
  # before the dependency table looks for them beside its own sources).
  cmake -S "$src" -B "$build" "${args[@]}" -DCMAKE_BUILD_TYPE=Release -DVOK_WITH_TESTS=OFF \
    -DVOK_WITH_EXAMPLES=OFF -DVOK_WITH_BENCH=OFF -DVOK_BEARSSL_SOURCE_DIR="$(dep_dir bearssl)" \
    "${extra_args[@]}" --no-warn-unused-cli >/dev/null &&
    cmake --build "$build" -j "$jobs" --target VokCommon >/dev/null
} >&2 || {
  echo "baseline: the library of $ref (${sha:0:12}) does not build for $shape" >&2
  exit 1
}
[ -f "$build/libVokCommon.so" ] || {
  echo "baseline: no libVokCommon.so in $build" >&2
  exit 1
}
echo "$build"
