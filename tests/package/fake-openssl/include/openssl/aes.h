/* The AES block functions' declarations, as OpenSSL's aes.h makes them. */
#ifndef OPENSSL_AES_H
#define OPENSSL_AES_H
#include <stddef.h>
#define AES_ENCRYPT 1
#define AES_DECRYPT 0
typedef struct aes_key_st {
  unsigned int rd_key[60];
  int rounds;
} AES_KEY;
int AES_set_encrypt_key(const unsigned char* user_key, const int bits, AES_KEY* key);
int AES_set_decrypt_key(const unsigned char* user_key, const int bits, AES_KEY* key);
void AES_ecb_encrypt(const unsigned char* in, unsigned char* out, const AES_KEY* key,
                     const int enc);
#endif
