#!/usr/bin/env bash
# Builds libVokCommon.so of another commit, so that a bench can run it beside
# today's: REF (any commit, tag or branch) is exported with git archive into
# build-baseline-<sha>/src (ignored by git, as every build* folder is) and its
# library built in build-baseline-<sha>/build. A tree already built for that
# commit is reused. Prints the build folder (the one holding libVokCommon.so)
# on stdout, the build's own output on stderr; exits non-zero when REF is not a
# commit or its library does not build.
# Usage: bench/baseline.sh REF [TARGET...]   (default target: VokCommon)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=../tools/deps.sh
. "$root/tools/deps.sh"
ref="${1:?usage: bench/baseline.sh REF [TARGET...]}"
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(VokCommon)

sha="$(git -C "$root" rev-parse --verify --quiet "$ref^{commit}")" || {
  echo "baseline: $ref is not a commit" >&2
  exit 2
}
tree="$root/build-baseline-${sha:0:12}"
src="$tree/src"
build="$tree/build"

if [ ! -f "$src/.complete" ]; then
  rm -rf "$src"
  mkdir -p "$src"
  git -C "$root" archive "$sha" | tar -x -C "$src"
  touch "$src/.complete"
fi

jobs="$(nproc 2>/dev/null || echo 2)"
[ "$jobs" -gt 8 ] && jobs=8
{
  # This tree's dependency folders serve the baseline's build (a tree from
  # before the dependency table looks for them beside its own sources).
  cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVOK_WITH_TESTS=OFF \
    -DVOK_WITH_EXAMPLES=OFF -DVOK_WITH_BENCH=OFF -DVOK_BEARSSL_SOURCE_DIR="$(dep_dir bearssl)" \
    --no-warn-unused-cli >/dev/null &&
    cmake --build "$build" -j "$jobs" --target "${targets[@]}" >/dev/null
} >&2 || {
  echo "baseline: the library of $ref (${sha:0:12}) does not build" >&2
  exit 1
}
[ -f "$build/libVokCommon.so" ] || {
  echo "baseline: no libVokCommon.so in $build" >&2
  exit 1
}
echo "$build"
