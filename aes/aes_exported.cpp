// The exported AES-ECB functions: the ECB layer (aes_ecb.cpp) with the cipher
// that aes_choice.cpp picks, in both directions.
#include <vok/vok_toolkit.h>

#include "aes/aes_block.h"

extern "C" VOK_EXPORT int AESECBEncrypt(const char* data, unsigned int dataLen, RBBuffer& out,
                                        const char* key, unsigned int keyLen,
                                        unsigned char padding) {
  return vok::aes::EcbEncrypt(vok::aes::ChosenCipher(), data, dataLen, out, key, keyLen, padding);
}

extern "C" VOK_EXPORT int AESECBDecrypt(const char* data, unsigned int dataLen, RBBuffer& out,
                                        const char* key, unsigned int keyLen,
                                        unsigned char padding) {
  return vok::aes::EcbDecrypt(vok::aes::ChosenCipher(), data, dataLen, out, key, keyLen, padding);
}
