// AESECBEncrypt and AESECBDecrypt hand the chosen cipher to the ECB layer, in
// both directions. Every cipher gives the same bytes, so the results cannot
// tell; the link wraps vok::aes::EcbEncrypt and EcbDecrypt (-Wl,--wrap, see
// CMakeLists.txt) and records the cipher each call is given.
#include <gtest/gtest.h>
#include <vok/vok_toolkit.h>

#include "aes/aes_block.h"

using vok::aes::BlockCipher;

namespace {
const BlockCipher* g_encrypt_cipher = nullptr;
const BlockCipher* g_decrypt_cipher = nullptr;
}  // namespace

// The symbols of vok::aes::EcbEncrypt and EcbDecrypt, as the link names them.
using EcbFunction = int(const BlockCipher& cipher, const char* data, unsigned dataLen,
                        RBBuffer& out, const char* key, unsigned keyLen, unsigned char padding);
extern "C" {
EcbFunction __real__ZN3vok3aes10EcbEncryptERKNS0_11BlockCipherEPKcjR8RBBufferS5_jh;
EcbFunction __real__ZN3vok3aes10EcbDecryptERKNS0_11BlockCipherEPKcjR8RBBufferS5_jh;
EcbFunction __wrap__ZN3vok3aes10EcbEncryptERKNS0_11BlockCipherEPKcjR8RBBufferS5_jh;
EcbFunction __wrap__ZN3vok3aes10EcbDecryptERKNS0_11BlockCipherEPKcjR8RBBufferS5_jh;

int __wrap__ZN3vok3aes10EcbEncryptERKNS0_11BlockCipherEPKcjR8RBBufferS5_jh(
    const BlockCipher& cipher, const char* data, unsigned dataLen, RBBuffer& out, const char* key,
    unsigned keyLen, unsigned char padding) {
  g_encrypt_cipher = &cipher;
  return __real__ZN3vok3aes10EcbEncryptERKNS0_11BlockCipherEPKcjR8RBBufferS5_jh(
      cipher, data, dataLen, out, key, keyLen, padding);
}
int __wrap__ZN3vok3aes10EcbDecryptERKNS0_11BlockCipherEPKcjR8RBBufferS5_jh(
    const BlockCipher& cipher, const char* data, unsigned dataLen, RBBuffer& out, const char* key,
    unsigned keyLen, unsigned char padding) {
  g_decrypt_cipher = &cipher;
  return __real__ZN3vok3aes10EcbDecryptERKNS0_11BlockCipherEPKcjR8RBBufferS5_jh(
      cipher, data, dataLen, out, key, keyLen, padding);
}
}

namespace {

TEST(ExportedFunctions, UseTheChosenCipherInBothDirections) {
  const char key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const char plain[20] = "nineteen characters";
  for (unsigned char padding : {1, 0}) {
    SCOPED_TRACE(padding ? "padding" : "no padding");
    g_encrypt_cipher = g_decrypt_cipher = nullptr;
    RBBuffer sealed;
    ASSERT_EQ(AESECBEncrypt(plain, padding ? 20 : 16, sealed, key, 16, padding), 0);
    RBBuffer opened;
    ASSERT_EQ(AESECBDecrypt(reinterpret_cast<const char*>(sealed.GetArray()),
                            static_cast<unsigned>(sealed.GetLen()), opened, key, 16, padding),
              0);
    ASSERT_EQ(opened.GetLen(), padding ? 20 : 16);
    EXPECT_EQ(g_encrypt_cipher, &vok::aes::ChosenCipher());
    EXPECT_EQ(g_decrypt_cipher, &vok::aes::ChosenCipher());
  }
}

}  // namespace
