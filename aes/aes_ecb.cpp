// AES-128-ECB with optional PKCS#7-style padding, over the block cipher that
// aes_choice.cpp picks: the CPU's AES instructions, else constant-time software
// AES (docs/aes.md). All whole blocks go to the cipher in one call, so that it
// can keep several in flight; no block overlaps another's output.
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "aes/aes_block.h"
#include "jnitools/vok_toolkit.h"

namespace vok::aes {
namespace {

constexpr unsigned kBlock = kBlockSize;
constexpr int kRefused = 8;

// AES-128 whatever the key length: the first 16 key bytes, zero-filled.
void MakeKeySchedule(const BlockCipher& cipher, const char* key, unsigned keyLen, bool encrypt,
                     Schedule* schedule) {
  unsigned char cipherKey[kBlock] = {};
  memcpy(cipherKey, key, keyLen < kBlock ? keyLen : kBlock);
  (encrypt ? cipher.setEncryptKey : cipher.setDecryptKey)(cipherKey, schedule);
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

int EcbEncrypt(const BlockCipher& cipher, const char* data, unsigned int dataLen, RBBuffer& out,
               const char* key, unsigned int keyLen, unsigned char padding) {
  if (!key || !data || dataLen == 0) return kRefused;
  unsigned tail = dataLen % kBlock;
  if (!padding && tail != 0) return kRefused;
  unsigned pad = padding ? kBlock - tail : 0;
  uint64_t total = static_cast<uint64_t>(dataLen) + pad;
  if (total > INT_MAX) return kRefused;

  // The key schedule before out is touched: the key may lie in out's storage.
  Schedule schedule;
  MakeKeySchedule(cipher, key, keyLen, true, &schedule);
  StableInput input(data, dataLen, out);
  if (!input.bytes()) return kRefused;
  // One reservation for the whole ciphertext; no block is followed by growth.
  if (out.EnsureWriteSize(static_cast<int>(total)) != 0) return kRefused;
  unsigned char* target = out.GetWritePtr(0);

  // Whole blocks straight from the input; only the padded last block is
  // assembled, on the stack.
  unsigned whole = dataLen - tail;
  cipher.encrypt(schedule, input.bytes(), target, whole / kBlock);
  if (pad != 0) {
    unsigned char last[kBlock];
    memcpy(last, input.bytes() + whole, tail);
    memset(last + tail, static_cast<int>(pad), pad);
    cipher.encrypt(schedule, last, target + whole, 1);
  }
  out.AddWritePos(static_cast<int>(total));
  return 0;
}

int EcbDecrypt(const BlockCipher& cipher, const char* data, unsigned int dataLen, RBBuffer& out,
               const char* key, unsigned int keyLen, unsigned char padding) {
  if (!key || !data) return kRefused;
  if (dataLen % kBlock != 0) return kRefused;
  if (padding && dataLen == 0) return kRefused;  // no final byte to examine
  if (dataLen > INT_MAX) return kRefused;        // before any byte is read

  // The key schedule before out is touched, as for encryption.
  Schedule schedule;
  MakeKeySchedule(cipher, key, keyLen, false, &schedule);
  StableInput input(data, dataLen, out);
  if (!input.bytes()) return kRefused;
  unsigned char* target = out.GetWritePtr(static_cast<int>(dataLen));
  if (!target) return kRefused;

  cipher.decrypt(schedule, input.bytes(), target, dataLen / kBlock);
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

}  // namespace vok::aes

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
