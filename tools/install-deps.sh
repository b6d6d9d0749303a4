#!/usr/bin/env bash
# Installs every Debian package that the build, the tests, the benchmarks, the
# sanitizer and fuzz builds (llvm: llvm-symbolizer, for file:line in their
# reports) and the 32-bit ARM cross build use. Idempotent and non-interactive:
# packages already present are not touched, and apt runs only when something is
# missing.
# Usage: tools/install-deps.sh [--no-armhf]
set -euo pipefail

want_armhf=1
[ "${1:-}" = "--no-armhf" ] && want_armhf=0

native_pkgs=(
  build-essential g++ clang lld libclang-rt-14-dev llvm cmake make pkg-config
  clang-format python3 file binutils
  openjdk-17-jdk-headless junit5
  libgtest-dev libbenchmark-dev
  android-liblog-dev libssl-dev zlib1g-dev libminizip-dev
  iso-codes unicode-data
)
armhf_pkgs=(
  g++-arm-linux-gnueabihf qemu-user
  libssl-dev:armhf libgtest-dev:armhf android-liblog-dev:armhf
  libminizip-dev:armhf zlib1g-dev:armhf
)

missing() {
  local out=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || out+=("$p")
  done
  echo "${out[@]:-}"
}

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

if [ "$want_armhf" = 1 ] && ! dpkg --print-foreign-architectures | grep -qx armhf; then
  $SUDO dpkg --add-architecture armhf
fi

todo="$(missing "${native_pkgs[@]}")"
[ "$want_armhf" = 1 ] && todo="$todo $(missing "${armhf_pkgs[@]}")"
todo="$(echo $todo)"

if [ -n "$todo" ]; then
  echo "install-deps: installing $todo"
  $SUDO apt-get update -qq
  # shellcheck disable=SC2086
  $SUDO apt-get install -y -qq --no-install-recommends $todo >/dev/null
fi
echo "install-deps: all packages present"
