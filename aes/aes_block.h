// Internal: the AES-128 block ciphers behind AESECBEncrypt and AESECBDecrypt.
// Nothing here is exported; the tests reach it through the library's objects.
//
// Every cipher works on whole 16-byte blocks, any number of them per call, with
// input and output that are the same bytes or do not overlap at all (the ECB
// layer sees to that). One
// schedule serves either direction it was made for and is dropped by the caller,
// who wipes its first scheduleBytes bytes (all that the cipher writes) first.
// A cipher wipes every copy of key, schedule or data bytes that it makes on
// the stack itself, before it returns.
#ifndef VOK_AES_BLOCK_H
#define VOK_AES_BLOCK_H

#include <cstddef>
#include <cstdint>

class RBBuffer;

namespace vok::aes {

constexpr size_t kBlockSize = 16;
constexpr int kRounds = 10;  // AES-128
constexpr size_t kRoundKeyBytes = kBlockSize * (kRounds + 1);

// Room for the largest schedule any cipher keeps (the 64-bit bitsliced one:
// 88 words of 64 bits), aligned for vector loads.
struct alignas(16) Schedule {
  uint64_t words[88];
};

// In the hardware ciphers, put before a loop over the blocks in flight (at
// most 16): it is unrolled at any optimisation level, so that every block's
// state stays in a register.
#define VOK_EACH_LANE _Pragma("GCC unroll 16")
// And before a loop over the rounds or the round keys: it stays a loop with
// either compiler. Unrolled, it multiplies the code of every lane count for no
// speed, since the AES units, not the loop, set the pace.
#define VOK_EACH_ROUND _Pragma("GCC unroll 1")

struct BlockCipher {
  const char* name;      // "aes-ni", "vaes", "armv8-ce" or "constant-time"
  bool hardware;         // the CPU's AES instructions
  size_t scheduleBytes;  // of a Schedule, the bytes that the key setup writes
  void (*setEncryptKey)(const unsigned char key[kBlockSize], Schedule* schedule);
  void (*setDecryptKey)(const unsigned char key[kBlockSize], Schedule* schedule);
  void (*encrypt)(const Schedule& schedule, const unsigned char* in, unsigned char* out,
                  size_t blocks);
  void (*decrypt)(const Schedule& schedule, const unsigned char* in, unsigned char* out,
                  size_t blocks);
};

// The cipher that AESECBEncrypt and AESECBDecrypt use, chosen once per process
// (aes_choice.cpp says how and why).
const BlockCipher& ChosenCipher();

// Every cipher this CPU runs, the chosen one first, the constant-time one last.
constexpr size_t kMaxCiphers = 3;
size_t AvailableCiphers(const BlockCipher* out[kMaxCiphers]);

// Bitsliced software AES that reads no table at a secret-dependent index; on
// every CPU. (Every hardware cipher keeps its round keys first in a Schedule,
// round key 0 first, as bytes; the decryption schedule is that of the
// equivalent inverse cipher: the round keys reversed, InvMixColumns applied
// to rounds 1 to 9.)
const BlockCipher& ConstantTimeCipher();

// AESECBEncrypt and AESECBDecrypt with the cipher named (they pass
// ChosenCipher()): same arguments, results and effects on out.
int EcbEncrypt(const BlockCipher& cipher, const char* data, unsigned int dataLen, RBBuffer& out,
               const char* key, unsigned int keyLen, unsigned char padding);
int EcbDecrypt(const BlockCipher& cipher, const char* data, unsigned int dataLen, RBBuffer& out,
               const char* key, unsigned int keyLen, unsigned char padding);

// The same in place, for aesCryptEcb's native copy: bytes holds dataLen bytes
// and, for encryption with padding, 16 bytes of room after them. Same refusals
// and results; *resultLen receives the length of the result at bytes (0 when
// refused). A refused decryption leaves zeros there, not plaintext.
int EcbEncryptInPlace(const BlockCipher& cipher, unsigned char* bytes, unsigned int dataLen,
                      const char* key, unsigned int keyLen, unsigned char padding,
                      unsigned int* resultLen);
int EcbDecryptInPlace(const BlockCipher& cipher, unsigned char* bytes, unsigned int dataLen,
                      const char* key, unsigned int keyLen, unsigned char padding,
                      unsigned int* resultLen);

}  // namespace vok::aes

#endif  // VOK_AES_BLOCK_H
