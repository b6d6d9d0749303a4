// The ceiling of AES over OpenSSL's block functions: a fresh 128-bit key
// schedule and a loop of AES_ecb_encrypt over bytes that are already whole
// (padded) blocks, written into a buffer that is already there.
#ifndef VOK_BENCH_AES_BARE_AES_H
#define VOK_BENCH_AES_BARE_AES_H

#include <cstddef>

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>

namespace vok::bench {

inline void BareAes(const unsigned char* in, size_t len, unsigned char* out,
                    const unsigned char* key16, bool encrypt) {
  AES_KEY schedule;
  if (encrypt) {
    AES_set_encrypt_key(key16, 128, &schedule);
  } else {
    AES_set_decrypt_key(key16, 128, &schedule);
  }
  const int direction = encrypt ? AES_ENCRYPT : AES_DECRYPT;
  for (size_t i = 0; i < len; i += AES_BLOCK_SIZE) {
    AES_ecb_encrypt(in + i, out + i, &schedule, direction);
  }
}

}  // namespace vok::bench

#endif  // VOK_BENCH_AES_BARE_AES_H
