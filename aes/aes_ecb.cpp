// AES-128-ECB with optional PKCS#7-style padding, over the block cipher that
// aes_choice.cpp picks: the CPU's AES instructions, else constant-time software
// AES (docs/aes.md). All whole blocks go to the cipher in one call, so that it
// can keep several in flight; no block overlaps another's output.
//
// Every copy of the key, of its schedule and of plaintext that a call makes
// (the 16-byte cipher key, the schedule, the padded last block, the private
// input copy) is wiped before it goes out of scope or is freed, on every path.
#include <vok/vok_toolkit.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "aes/aes_block.h"
#include "aes/declassify.h"
#include "buffer/secure_wipe.h"

namespace vok::aes {
namespace {

constexpr unsigned kBlock = kBlockSize;
constexpr int kRefused = 8;

// A key schedule on the stack, made for AES-128 whatever the key length (the
// first 16 key bytes, zero-filled), and wiped when it goes out of scope.
class KeySchedule {
 public:
  KeySchedule(const BlockCipher& cipher, const char* key, unsigned keyLen, bool encrypt)
      : cipher_(cipher) {
    unsigned char cipher_key[kBlock] = {};
    memcpy(cipher_key, key, keyLen < kBlock ? keyLen : kBlock);
    (encrypt ? cipher.setEncryptKey : cipher.setDecryptKey)(cipher_key, &schedule_);
    SecureWipe(cipher_key, sizeof cipher_key);
  }
  ~KeySchedule() {
    const size_t used = cipher_.scheduleBytes;
    SecureWipe(&schedule_, used < sizeof schedule_ ? used : sizeof schedule_);
  }
  KeySchedule(const KeySchedule&) = delete;
  KeySchedule& operator=(const KeySchedule&) = delete;

  const Schedule& get() const { return schedule_; }

 private:
  const BlockCipher& cipher_;
  Schedule schedule_;
};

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
    if (bytes_) {
      memcpy(copy_.get(), data, len);
      copy_len_ = len;
    }
  }
  ~StableInput() {
    if (copy_) SecureWipe(copy_.get(), copy_len_);
  }
  StableInput(const StableInput&) = delete;
  StableInput& operator=(const StableInput&) = delete;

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
  size_t copy_len_ = 0;
  const unsigned char* bytes_;
};

// Zeroes the storage of out after its write position, so that no decrypted
// byte (removed padding, or a whole refused plaintext) stays behind there.
void ZeroSpareRoom(RBBuffer& out) {
  int write_pos = out.GetWritePos();
  int room = out.GetWriteCapacity() - write_pos;
  if (room > 0) memset(out.GetArray() + write_pos, 0, static_cast<size_t>(room));
}

}  // namespace

namespace {

// The refusals of encryption (8), or the padding and the total to write.
bool EncryptionAccepted(const char* data, unsigned dataLen, const char* key, unsigned char padding,
                        unsigned* pad, unsigned* total) {
  if (!key || !data || dataLen == 0) return false;
  unsigned tail = dataLen % kBlock;
  if (!padding && tail != 0) return false;
  *pad = padding ? kBlock - tail : 0;
  uint64_t sum = static_cast<uint64_t>(dataLen) + *pad;
  if (sum > INT_MAX) return false;
  *total = static_cast<unsigned>(sum);
  return true;
}

// The refusals of decryption that come before any block is deciphered.
bool DecryptionAccepted(const char* data, unsigned dataLen, const char* key,
                        unsigned char padding) {
  if (!key || !data) return false;
  if (dataLen % kBlock != 0) return false;
  if (padding && dataLen == 0) return false;  // no final byte to examine
  return dataLen <= INT_MAX;                  // before any byte is read
}

// Whole blocks straight from in; only the padded last block is assembled, on
// the stack.
void EncryptPadded(const BlockCipher& cipher, const Schedule& schedule, const unsigned char* in,
                   unsigned dataLen, unsigned pad, unsigned char* out) {
  unsigned tail = dataLen % kBlock;
  unsigned whole = dataLen - tail;
  cipher.encrypt(schedule, in, out, whole / kBlock);
  if (pad != 0) {
    unsigned char last[kBlock];
    memcpy(last, in + whole, tail);
    memset(last + tail, static_cast<int>(pad), pad);
    cipher.encrypt(schedule, last, out + whole, 1);
    SecureWipe(last, sizeof last);
  }
}

// The number of padding bytes the last plaintext byte names, or 0 when it is
// 0 or above 16. Only that byte is examined; the bytes before it are not.
unsigned PaddingLength(const unsigned char* plain, unsigned len) {
  VOK_DECLASSIFY(plain + len - 1, 1);
  unsigned last = plain[len - 1];
  return last >= 1 && last <= kBlock ? last : 0;
}

}  // namespace

int EcbEncrypt(const BlockCipher& cipher, const char* data, unsigned int dataLen, RBBuffer& out,
               const char* key, unsigned int keyLen, unsigned char padding) {
  unsigned pad = 0;
  unsigned total = 0;
  if (!EncryptionAccepted(data, dataLen, key, padding, &pad, &total)) return kRefused;

  // The key schedule before out is touched: the key may lie in out's storage.
  const KeySchedule schedule(cipher, key, keyLen, true);
  StableInput input(data, dataLen, out);
  if (!input.bytes()) return kRefused;
  // One reservation for the whole ciphertext; no block is followed by growth.
  if (out.EnsureWriteSize(static_cast<int>(total)) != 0) return kRefused;
  EncryptPadded(cipher, schedule.get(), input.bytes(), dataLen, pad, out.GetWritePtr(0));
  out.AddWritePos(static_cast<int>(total));
  return 0;
}

int EcbDecrypt(const BlockCipher& cipher, const char* data, unsigned int dataLen, RBBuffer& out,
               const char* key, unsigned int keyLen, unsigned char padding) {
  if (!DecryptionAccepted(data, dataLen, key, padding)) return kRefused;

  // The key schedule before out is touched, as for encryption.
  const KeySchedule schedule(cipher, key, keyLen, false);
  StableInput input(data, dataLen, out);
  if (!input.bytes()) return kRefused;
  unsigned char* target = out.GetWritePtr(static_cast<int>(dataLen));
  if (!target) return kRefused;

  cipher.decrypt(schedule.get(), input.bytes(), target, dataLen / kBlock);
  if (!padding) {
    out.AddWritePos(static_cast<int>(dataLen));
    return 0;
  }
  unsigned removed = PaddingLength(target, dataLen);
  if (removed != 0) out.AddWritePos(static_cast<int>(dataLen - removed));
  ZeroSpareRoom(out);
  return removed != 0 ? 0 : kRefused;
}

int EcbEncryptInPlace(const BlockCipher& cipher, unsigned char* bytes, unsigned int dataLen,
                      const char* key, unsigned int keyLen, unsigned char padding,
                      unsigned int* resultLen) {
  *resultLen = 0;
  unsigned pad = 0;
  unsigned total = 0;
  const char* data = reinterpret_cast<const char*>(bytes);
  if (!EncryptionAccepted(data, dataLen, key, padding, &pad, &total)) return kRefused;
  const KeySchedule schedule(cipher, key, keyLen, true);
  // The padding goes into the room after the data: one run over every block.
  memset(bytes + dataLen, static_cast<int>(pad), pad);
  cipher.encrypt(schedule.get(), bytes, bytes, total / kBlock);
  *resultLen = total;
  return 0;
}

int EcbDecryptInPlace(const BlockCipher& cipher, unsigned char* bytes, unsigned int dataLen,
                      const char* key, unsigned int keyLen, unsigned char padding,
                      unsigned int* resultLen) {
  *resultLen = 0;
  const char* data = reinterpret_cast<const char*>(bytes);
  if (!DecryptionAccepted(data, dataLen, key, padding)) return kRefused;
  const KeySchedule schedule(cipher, key, keyLen, false);
  cipher.decrypt(schedule.get(), bytes, bytes, dataLen / kBlock);
  unsigned removed = padding ? PaddingLength(bytes, dataLen) : 0;
  if (padding && removed == 0) {
    SecureWipe(bytes, dataLen);  // no refused plaintext stays behind
    return kRefused;
  }
  SecureWipe(bytes + dataLen - removed, removed);
  *resultLen = dataLen - removed;
  return 0;
}

}  // namespace vok::aes
