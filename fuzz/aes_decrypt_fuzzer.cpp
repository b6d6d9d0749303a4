// AESECBDecrypt with padding on arbitrary ciphertext and keys, into a buffer
// that already holds bytes and has spare room full of non-zero bytes, once
// with each block cipher this CPU runs (each of its AES instruction sets and
// the constant-time cipher); every cipher decrypts to the same bytes.
//
// Input: byte 0 picks the key length (0-32), byte 1 the prefix length and the
// spare room; then the key, then the ciphertext.
//
// Invariants: the result is 0 or 8; on 0 the appended plaintext is the
// unpadded decryption minus as many bytes as its last byte says (1-16); on 8
// the contents and length are unchanged, and 8 happens exactly when the length
// is refused or the last byte is 0 or above 16; whenever blocks were decrypted
// no byte after the write position is left non-zero; a refused length touches
// nothing at all. aesCryptEcb's in-place form gives the same code and bytes, and
// zeros where it refused a plaintext.
#include <vok/vok_toolkit.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "aes/aes_block.h"

namespace {

void Check(bool ok) {
  if (!ok) abort();
}

std::vector<unsigned char> Storage(RBBuffer& buffer) {
  const unsigned char* array = buffer.GetArray();
  return std::vector<unsigned char>(array, array + buffer.GetWriteCapacity() + 1);
}

// The invariants above for one cipher; returns the unpadded decryption.
std::vector<unsigned char> CheckCipher(const vok::aes::BlockCipher& cipher, const char* data,
                                       unsigned dataLen, const char* key, unsigned keyLen,
                                       int prefixLen, int spare) {
  RBBuffer out;
  std::vector<unsigned char> prefix(prefixLen, 'p');
  out.Write(prefix.data(), prefixLen);
  Check(out.EnsureWriteSize(spare) == 0);
  memset(out.GetWritePtr(0), 0xA5, static_cast<size_t>(out.GetWriteCapacity() - prefixLen));
  std::vector<unsigned char> before = Storage(out);

  // The reference: the same blocks without padding.
  RBBuffer raw;
  int rawResult = vok::aes::EcbDecrypt(cipher, data, dataLen, raw, key, keyLen, 0);

  int result = vok::aes::EcbDecrypt(cipher, data, dataLen, out, key, keyLen, 1);
  Check(result == 0 || result == 8);
  bool lengthRefused = dataLen == 0 || dataLen % 16 != 0;
  Check(rawResult == (lengthRefused && dataLen != 0 ? 8 : 0));
  if (lengthRefused) {
    Check(result == 8);
    Check(Storage(out) == before);
    return {};
  }

  unsigned last = raw.GetArray()[dataLen - 1];
  bool validPadding = last >= 1 && last <= 16;
  Check(result == (validPadding ? 0 : 8));
  Check(std::vector<unsigned char>(out.GetArray(), out.GetArray() + prefixLen) == prefix);
  unsigned appended = validPadding ? dataLen - last : 0;
  Check(out.GetLen() == prefixLen + static_cast<int>(appended));
  Check(memcmp(out.GetArray() + prefixLen, raw.GetArray(), appended) == 0);

  std::vector<unsigned char> inPlace(data, data + dataLen);
  unsigned inPlaceLen = 0;
  Check(vok::aes::EcbDecryptInPlace(cipher, inPlace.data(), dataLen, key, keyLen, 1, &inPlaceLen) ==
        result);
  Check(inPlaceLen == appended);
  Check(memcmp(inPlace.data(), raw.GetArray(), appended) == 0);
  for (unsigned i = appended; i < dataLen; ++i) Check(inPlace[i] == 0);
  for (int i = out.GetWritePos(); i < out.GetWriteCapacity(); ++i) Check(out.GetArray()[i] == 0);
  return std::vector<unsigned char>(raw.GetArray(), raw.GetArray() + raw.GetLen());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  if (size < 2) return 0;
  size_t keyLen = input[0] % 33;
  int prefixLen = input[1] % 32;
  int spare = (input[1] >> 5) * 16;
  if (size < 2 + keyLen) return 0;
  const char* key = reinterpret_cast<const char*>(input + 2);
  const char* data = key + keyLen;
  unsigned dataLen = static_cast<unsigned>(size - 2 - keyLen);
  auto len = static_cast<unsigned>(keyLen);

  const vok::aes::BlockCipher* ciphers[vok::aes::kMaxCiphers];
  size_t count = vok::aes::AvailableCiphers(ciphers);
  std::vector<unsigned char> first =
      CheckCipher(*ciphers[0], data, dataLen, key, len, prefixLen, spare);
  for (size_t i = 1; i < count; ++i) {
    Check(CheckCipher(*ciphers[i], data, dataLen, key, len, prefixLen, spare) == first);
  }
  return 0;
}
