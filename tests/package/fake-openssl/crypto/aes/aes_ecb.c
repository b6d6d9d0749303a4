/* Not a cipher: just enough for a library to link, so that the cache tests
 * can tell one build from another by what it holds. */
#include <openssl/aes.h>
#include <string.h>

int AES_set_encrypt_key(const unsigned char* user_key, const int bits, AES_KEY* key) {
  memcpy(key->rd_key, user_key, 16);
  key->rounds = bits / 32 + 6;
  return 0;
}

int AES_set_decrypt_key(const unsigned char* user_key, const int bits, AES_KEY* key) {
  return AES_set_encrypt_key(user_key, bits, key);
}

void AES_ecb_encrypt(const unsigned char* in, unsigned char* out, const AES_KEY* key,
                     const int enc) {
  (void)key;
  (void)enc;
  memmove(out, in, 16);
}
