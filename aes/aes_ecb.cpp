// AES-128-ECB with optional PKCS#7-style padding over OpenSSL's block
// functions. The block functions, not EVP: linked statically they cost a few
// kilobytes where EVP drags in the whole provider framework (docs/aes.md).
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "jnitools/vok_toolkit.h"

// The block functions are deprecated in OpenSSL 3 but are the interface this
// library exports; keep the warning off for this file only.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/aes.h>

namespace {

constexpr unsigned kBlock = AES_BLOCK_SIZE;
constexpr int kRefused = 8;

// AES-128 whatever the key length: the first 16 key bytes, zero-filled.
void MakeKeySchedule(const char* key, unsigned keyLen, bool encrypt, AES_KEY* schedule) {
  unsigned char cipherKey[kBlock] = {};
  memcpy(cipherKey, key, keyLen < kBlock ? keyLen : kBlock);
  if (encrypt) {
    AES_set_encrypt_key(cipherKey, 128, schedule);
  } else {
    AES_set_decrypt_key(cipherKey, 128, schedule);
  }
}

// The input bytes, read from a private copy when they lie in out's own storage:
// reserving room in out may move that storage and free the input under us.
// (The key needs no copy: its schedule is made before out is touched.)
class StableInput {
 public:
  StableInput(const char* data, unsigned len, RBBuffer& out)
      : bytes_(reinterpret_cast<const unsigned char*>(data)) {
    if (!Overlaps(bytes_, len, out)) return;
    copy_.reset(new (std::nothrow) unsigned char[len]);
    bytes_ = copy_.get();
    if (bytes_) memcpy(copy_.get(), data, len);
  }

  // Null when the private copy could not be allocated.
  const unsigned char* bytes() const { return bytes_; }

 private:
  static bool Overlaps(const unsigned char* data, unsigned len, RBBuffer& out) {
    const unsigned char* storage = out.GetArray();
    if (!storage || len == 0) return false;
    // A block taken over by Attach reports capacity 0 but holds GetLen() bytes.
    int extent = out.GetWriteCapacity() > out.GetLen() ? out.GetWriteCapacity() : out.GetLen();
    uintptr_t begin = reinterpret_cast<uintptr_t>(storage);
    uintptr_t end = begin + static_cast<unsigned>(extent) + 1;
    uintptr_t first = reinterpret_cast<uintptr_t>(data);
    return first < end && first + len > begin;
  }

  std::unique_ptr<unsigned char[]> copy_;
  const unsigned char* bytes_;
};

// Zeroes the storage of out after its write position, so that no decrypted
// byte (removed padding, or a whole refused plaintext) stays behind there.
void ZeroSpareRoom(RBBuffer& out) {
  int writePos = out.GetWritePos();
  int room = out.GetWriteCapacity() - writePos;
  if (room > 0) memset(out.GetArray() + writePos, 0, static_cast<size_t>(room));
}

}  // namespace

extern "C" VOK_EXPORT int AESECBEncrypt(const char* data, unsigned int dataLen, RBBuffer& out,
                                        const char* key, unsigned int keyLen,
                                        unsigned char padding) {
  if (!key || !data || dataLen == 0) return kRefused;
  unsigned tail = dataLen % kBlock;
  if (!padding && tail != 0) return kRefused;
  unsigned pad = padding ? kBlock - tail : 0;
  uint64_t total = static_cast<uint64_t>(dataLen) + pad;
  if (total > INT_MAX) return kRefused;

  // The key schedule before out is touched: the key may lie in out's storage.
  AES_KEY schedule;
  MakeKeySchedule(key, keyLen, true, &schedule);
  StableInput input(data, dataLen, out);
  if (!input.bytes()) return kRefused;
  // One reservation for the whole ciphertext; no block is followed by growth.
  if (out.EnsureWriteSize(static_cast<int>(total)) != 0) return kRefused;
  unsigned char* target = out.GetWritePtr(0);

  // Whole blocks straight from the input; only the padded last block is
  // assembled, on the stack.
  unsigned whole = dataLen - tail;
  for (unsigned i = 0; i < whole; i += kBlock) {
    AES_ecb_encrypt(input.bytes() + i, target + i, &schedule, AES_ENCRYPT);
  }
  if (pad != 0) {
    unsigned char last[kBlock];
    memcpy(last, input.bytes() + whole, tail);
    memset(last + tail, static_cast<int>(pad), pad);
    AES_ecb_encrypt(last, target + whole, &schedule, AES_ENCRYPT);
  }
  out.AddWritePos(static_cast<int>(total));
  return 0;
}

extern "C" VOK_EXPORT int AESECBDecrypt(const char* data, unsigned int dataLen, RBBuffer& out,
                                        const char* key, unsigned int keyLen,
                                        unsigned char padding) {
  if (!key || !data) return kRefused;
  if (dataLen % kBlock != 0) return kRefused;
  if (padding && dataLen == 0) return kRefused;  // no final byte to examine
  if (dataLen > INT_MAX) return kRefused;        // before any byte is read

  // The key schedule before out is touched, as for encryption.
  AES_KEY schedule;
  MakeKeySchedule(key, keyLen, false, &schedule);
  StableInput input(data, dataLen, out);
  if (!input.bytes()) return kRefused;
  unsigned char* target = out.GetWritePtr(static_cast<int>(dataLen));
  if (!target) return kRefused;

  for (unsigned i = 0; i < dataLen; i += kBlock) {
    AES_ecb_encrypt(input.bytes() + i, target + i, &schedule, AES_DECRYPT);
  }
  if (!padding) {
    out.AddWritePos(static_cast<int>(dataLen));
    return 0;
  }
  // Only the last byte is examined; the padding bytes before it are not.
  unsigned removed = target[dataLen - 1];
  bool valid = removed >= 1 && removed <= kBlock;
  if (valid) out.AddWritePos(static_cast<int>(dataLen - removed));
  ZeroSpareRoom(out);
  return valid ? 0 : kRefused;
}
