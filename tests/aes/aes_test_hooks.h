// What the cipher tests ask of the library beyond aes/aes_block.h.
#ifndef VOK_TESTS_AES_AES_TEST_HOOKS_H
#define VOK_TESTS_AES_AES_TEST_HOOKS_H

#include <cstring>

#include "aes/aes_block.h"

namespace vok::aes::test {

// The fastest of the CPU's AES instructions, or null when this CPU or build
// has none.
inline const BlockCipher* HardwareCipher() {
  const BlockCipher* ciphers[kMaxCiphers];
  AvailableCiphers(ciphers);
  return ciphers[0]->hardware ? ciphers[0] : nullptr;
}

// A hardware cipher's schedule as bytes, round key 0 first: every hardware
// cipher keeps them so at the start of its Schedule.
inline void HardwareRoundKeys(const Schedule& schedule, unsigned char out[kRoundKeyBytes]) {
  memcpy(out, schedule.words, kRoundKeyBytes);
}

}  // namespace vok::aes::test

#endif  // VOK_TESTS_AES_AES_TEST_HOOKS_H
