#!/usr/bin/env bash
# An nm that prints a library's names as the NDK's toolchain spells them
# (std::__ndk1::, _JNIEnv), so that the exports check can be shown to read the
# NDK's spelling on a machine without the NDK. VOK_REAL_NM is the real nm.
set -euo pipefail
"${VOK_REAL_NM:?}" "$@" | sed -E \
  -e 's/std::(__cxx11|__1)::basic_string<char, std::char_traits<char>, std::allocator<char> >/std::__ndk1::basic_string<char, std::__ndk1::char_traits<char>, std::__ndk1::allocator<char> >/g' \
  -e 's/std::__1::/std::__ndk1::/g' -e 's/\bJNIEnv_\b/_JNIEnv/g'
