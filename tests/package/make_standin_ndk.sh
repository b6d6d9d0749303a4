#!/usr/bin/env bash
# Makes NDK_DIR a stand-in for the Android NDK, laid out as the NDK is, for a
# machine without one: source.properties, build/cmake/android.toolchain.cmake
# (standin-ndk/android.toolchain.cmake) and toolchains/llvm/prebuilt/linux-x86_64/
# with, per ABI of cmake/android-abis.tsv and API level, <clang_target><api>-clang
# and -clang++ (Debian's clang for the ABI's Linux triple, with the ABI's code
# generation, this sysroot, libc++ and lld), clang itself and llvm's tools, and a
# sysroot of Android's jni.h, liblog's header, libc++'s headers, a
# libc++_shared.so per ABI (Debian's libc++.a linked whole under that name, as
# the NDK ships it) and, per API level, liblog.so and libz.so (Debian's). So
# OpenSSL's android-* targets and CMake projects take it for an NDK.
# Debian's libc++ packages come unpacked per architecture from the libcxx
# folders of cmake/dependencies.tsv (tools/install-deps.sh). A stand-in made from
# the same inputs is kept as it is, so that nothing built with it goes stale.
# Usage: make_standin_ndk.sh NDK_DIR
set -euo pipefail
ndk="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
# shellcheck source=../../tools/abis.sh
. "$root/tools/abis.sh"
# shellcheck source=../../tools/deps.sh
. "$root/tools/deps.sh"
last_api=35
ndk_revision=26.3.11579264

# libcxx ARCH: the folder of libc++ for the Debian architecture ARCH.
libcxx() { dep_dir libcxx "$1"; }
mapfile -t libcxx_markers < <(for abi in $(abi_list); do dep_marker libcxx "$(abi_fact "$abi" debian_arch)"; done |
  LC_ALL=C sort -u)
stamp="$(cat "${BASH_SOURCE[0]}" "$here/standin-ndk/android.toolchain.cmake" "$abi_table" \
  "$root/cmake/VokAbis.cmake" "$root/cmake/VokTable.cmake" "${libcxx_markers[@]}" 2>/dev/null | sha256sum | cut -c1-16)"
if [ -f "$ndk/.stamp" ] && [ "$(cat "$ndk/.stamp")" = "$stamp" ]; then
  exit 0
fi

host_clang="$(readlink -f "$(command -v clang)")"
tmp="$ndk.tmp"
rm -rf "$tmp"
prebuilt="$tmp/toolchains/llvm/prebuilt/linux-x86_64"
bin="$prebuilt/bin" sysroot="$prebuilt/sysroot"
mkdir -p "$tmp/build/cmake" "$bin" "$sysroot/usr/include"

cat >"$tmp/source.properties" <<PROPS
Pkg.Desc = Android NDK stand-in (Debian's clang, lld and libc++ for Linux targets)
Pkg.Revision = $ndk_revision
PROPS
cp "$here/standin-ndk/android.toolchain.cmake" "$root/cmake/VokAbis.cmake" "$root/cmake/VokTable.cmake" \
  "$abi_table" "$tmp/build/cmake/"

for tool in llvm-ar llvm-nm llvm-ranlib llvm-readelf llvm-strip llvm-objcopy llvm-objdump ld.lld; do
  ln -s "$(readlink -f "$(command -v "$tool")")" "$bin/$tool"
done
for driver in clang clang++; do
  printf '#!/bin/sh\nexec %s "$@"\n' "${host_clang%/*}/$driver" >"$bin/$driver"
  chmod +x "$bin/$driver"
done

ln -s /usr/include/android/nativehelper/jni.h "$sysroot/usr/include/jni.h"
ln -s /usr/include/android/android "$sysroot/usr/include/android"
first_arch="$(abi_fact "$(abi_list | head -n 1)" debian_arch)"
cp -r "$(libcxx "$first_arch")"/usr/lib/llvm-*/include/c++ "$sysroot/usr/include/"

for abi in $(abi_list); do
  triple="$(abi_fact "$abi" ndk_triple)" multiarch="$(abi_fact "$abi" multiarch)"
  target="$(abi_fact "$abi" clang_target)" codegen="$(abi_fact "$abi" codegen)"
  runtime="$(echo "$(libcxx "$(abi_fact "$abi" debian_arch)")"/usr/lib/llvm-*/lib)"
  lib="$sysroot/usr/lib/$triple"
  mkdir -p "$lib"
  # 32-bit ARM unwinds with libunwind, which the NDK's runtime carries inside.
  unwind=()
  [ "$(abi_fact "$abi" elf_machine)" = 40 ] && unwind=("$runtime/libunwind.a")
  "$host_clang" --target="$multiarch" $codegen -fuse-ld=lld -shared -nostdlib++ -o "$lib/libc++_shared.so" \
    -Wl,-soname,libc++_shared.so -Wl,--whole-archive "$runtime/libc++.a" -Wl,--no-whole-archive \
    "${unwind[@]}" -lpthread
  echo 'INPUT(-lc++_shared)' >"$lib/libc++.so"
  for api in $(seq "$(abi_fact "$abi" api)" "$last_api"); do
    mkdir -p "$lib/$api"
    ln -s "/usr/lib/$multiarch/android/liblog.so" "$lib/$api/liblog.so"
    ln -s "/usr/lib/$multiarch/libz.so" "$lib/$api/libz.so"
    for driver in clang clang++; do
      cxx=""
      [ "$driver" = clang++ ] && cxx='-nostdinc++ -isystem "$sysroot/usr/include/c++/v1" -stdlib=libc++ '
      cat >"$bin/$target$api-$driver" <<WRAPPER
#!/bin/sh
# $target$api-$driver of the stand-in NDK: Debian's $driver for $multiarch.
bin="\$(dirname "\$0")"
sysroot="\$bin/../sysroot"
exec "\$bin/$driver" --target=$multiarch $codegen -Qunused-arguments -fuse-ld=lld \\
  ${cxx}-isystem "\$sysroot/usr/include" \\
  -L"\$sysroot/usr/lib/$triple/$api" -L"\$sysroot/usr/lib/$triple" "\$@"
WRAPPER
      chmod +x "$bin/$target$api-$driver"
    done
  done
done

echo "$stamp" >"$tmp/.stamp"
rm -rf "$ndk"
mv "$tmp" "$ndk"
