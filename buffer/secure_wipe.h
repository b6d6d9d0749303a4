// Internal to the library, not exported.
//
// SecureWipe: zeroes n bytes at p, and the compiler may not drop the stores,
// even when the bytes are freed or go out of scope right after (a plain memset
// there is a dead store it is free to remove). For every copy of a key, a key
// schedule or plaintext that the library makes, before it is freed or its
// scope ends. Bionic at the library's lowest API level has no explicit_bzero.
//
// Wipes of a small size known at compile time (the stack copies of a key or a
// block) are made inline, as 16-byte volatile stores the compiler must make
// as written; a memset of such sizes becomes `rep stos`, whose start-up alone
// costs about as much as the encryption of a short message (bench/aes). Any
// other size goes to SecureWipeOutOfLine (secure_wipe.cpp): the same stores
// up to a kilobyte, memset behind a compiler barrier above.
//
// The inline part has internal linkage and uses only compiler builtins, so
// that the files compiled with an instruction set's flags
// (aes/aes_x86_*.cpp, aes_armv8.cpp) can include it: no copy of it compiled
// with those flags can be the one that the rest of the library calls.
#ifndef VOK_BUFFER_SECURE_WIPE_H
#define VOK_BUFFER_SECURE_WIPE_H

#include <cstddef>

namespace vok {

typedef unsigned char WipeBlock16 __attribute__((vector_size(16), aligned(1)));

void SecureWipeOutOfLine(void* p, size_t n);

// WipeByStores: the 16-byte volatile stores, then single bytes for the rest.
static inline void WipeByStores(void* p, size_t n) {
  auto* bytes = static_cast<volatile unsigned char*>(p);
  size_t i = 0;
  for (; i + sizeof(WipeBlock16) <= n; i += sizeof(WipeBlock16)) {
    *reinterpret_cast<volatile WipeBlock16*>(bytes + i) = WipeBlock16{};
  }
  for (; i < n; ++i) bytes[i] = 0;
}

static inline void SecureWipe(void* p, size_t n) {
  if (__builtin_constant_p(n) && n <= 256) {
    WipeByStores(p, n);
    return;
  }
  SecureWipeOutOfLine(p, n);
}

}  // namespace vok

#endif  // VOK_BUFFER_SECURE_WIPE_H
