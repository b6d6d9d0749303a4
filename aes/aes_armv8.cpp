// AES-128 with the ARMv8 Cryptography Extensions, for arm64 and for 32-bit ARM
// code on ARMv8 cores; compiled with the crypto target flags (and only this
// file), called only on a CPU that has the instructions. The key schedule uses
// AESE with a zero round key as SubWord; the decryption keys are AESIMC of the
// encryption ones. Four blocks go through the rounds side by side, which hides
// the latency of AESE+AESMC on the cores this runs on.
//
// Only headers without inline functions are included besides the intrinsics:
// an inline function compiled here with the crypto flags could be the copy
// that the linker keeps for the rest of the library.
#if defined(__aarch64__) || defined(__arm__)
#include <arm_neon.h>

#include "aes/aes_block.h"
#include "buffer/secure_wipe.h"

namespace vok::aes {
namespace {

constexpr size_t kLanes = 4;

uint8x16_t* RoundKeys(Schedule* schedule) { return reinterpret_cast<uint8x16_t*>(schedule->words); }
const uint8x16_t* RoundKeys(const Schedule& schedule) {
  return reinterpret_cast<const uint8x16_t*>(schedule.words);
}

// SubBytes of each byte of w: with the word in all four columns, AESE's
// ShiftRows moves nothing, and a zero round key adds nothing.
uint32_t SubWord(uint32_t w) {
  uint8x16_t v = vaeseq_u8(vreinterpretq_u8_u32(vdupq_n_u32(w)), vdupq_n_u8(0));
  return vgetq_lane_u32(vreinterpretq_u32_u8(v), 0);
}

// The key expansion, into the schedule; its frame is wiped by SetEncryptKey.
[[gnu::noinline]] void ExpandKey(const unsigned char key[kBlockSize], Schedule* schedule) {
  static const uint8_t kRcon[kRounds] = {0x01, 0x02, 0x04, 0x08, 0x10,
                                         0x20, 0x40, 0x80, 0x1b, 0x36};
  // Words as they lie in memory (little-endian): RotWord is a right rotation by 8.
  uint32_t w[4 * (kRounds + 1)];
  for (int i = 0; i < 4; ++i) {
    w[i] = static_cast<uint32_t>(key[4 * i]) | static_cast<uint32_t>(key[4 * i + 1]) << 8 |
           static_cast<uint32_t>(key[4 * i + 2]) << 16 |
           static_cast<uint32_t>(key[4 * i + 3]) << 24;
  }
  VOK_EACH_ROUND
  for (int r = 1; r <= kRounds; ++r) {
    uint32_t* k = w + 4 * r;
    uint32_t sub = SubWord(k[-1]);
    k[0] = k[-4] ^ ((sub >> 8) | (sub << 24)) ^ kRcon[r - 1];
    k[1] = k[-3] ^ k[0];
    k[2] = k[-2] ^ k[1];
    k[3] = k[-1] ^ k[2];
  }
  uint8x16_t* rk = RoundKeys(schedule);
  VOK_EACH_ROUND
  for (int r = 0; r <= kRounds; ++r) rk[r] = vreinterpretq_u8_u32(vld1q_u32(w + 4 * r));
}

// A bound, with room to spare, on ExpandKey's frame (tests/secrets/residue_test.cpp
// finds anything left beyond it).
constexpr size_t kExpandFrameBytes = 512;

// Overlays the frame that ExpandKey has just left with one array and wipes
// it: the expanded words w, and what the compiler keeps beside them (32-bit
// ARM's g++ assembles each new round key in a stack slot of its own).
[[gnu::noinline]] void WipeExpandFrame() {
  unsigned char frame[kExpandFrameBytes];
  SecureWipe(frame, sizeof frame);
}

// Out of line: SetDecryptKey calls it too.
[[gnu::noinline]] void SetEncryptKey(const unsigned char key[kBlockSize], Schedule* schedule) {
  ExpandKey(key, schedule);
  WipeExpandFrame();
}

// The equivalent inverse cipher's keys: reversed, InvMixColumns on rounds 1-9.
// Made in place from the encryption keys, pair by pair from both ends, so
// that no second schedule is made on the stack.
void SetDecryptKey(const unsigned char key[kBlockSize], Schedule* schedule) {
  SetEncryptKey(key, schedule);
  uint8x16_t* k = RoundKeys(schedule);
  const uint8x16_t first = k[0];
  k[0] = k[kRounds];
  k[kRounds] = first;
  VOK_EACH_ROUND
  for (int i = 1; i < kRounds / 2; ++i) {
    const uint8x16_t low = k[i];
    k[i] = vaesimcq_u8(k[kRounds - i]);
    k[kRounds - i] = vaesimcq_u8(low);
  }
  k[kRounds / 2] = vaesimcq_u8(k[kRounds / 2]);
}

// N blocks at once, in either direction; N is a constant, so the loops over
// lanes unroll. AESE (AESD) adds the round key before SubBytes, so the last
// key is added after the last round.
template <size_t N, bool kEncrypt>
void Lanes(const uint8x16_t* k, const unsigned char* in, unsigned char* out) {
  uint8x16_t s[N];
  VOK_EACH_LANE
  for (size_t j = 0; j < N; ++j) s[j] = vld1q_u8(in + j * kBlockSize);
  VOK_EACH_ROUND
  for (int r = 0; r < kRounds - 1; ++r) {
    VOK_EACH_LANE
    for (size_t j = 0; j < N; ++j) {
      s[j] = kEncrypt ? vaesmcq_u8(vaeseq_u8(s[j], k[r])) : vaesimcq_u8(vaesdq_u8(s[j], k[r]));
    }
  }
  VOK_EACH_LANE
  for (size_t j = 0; j < N; ++j) {
    const uint8x16_t last =
        kEncrypt ? vaeseq_u8(s[j], k[kRounds - 1]) : vaesdq_u8(s[j], k[kRounds - 1]);
    vst1q_u8(out + j * kBlockSize, veorq_u8(last, k[kRounds]));
  }
}

template <bool kEncrypt>
void Run(const Schedule& schedule, const unsigned char* in, unsigned char* out, size_t blocks) {
  const uint8x16_t* k = RoundKeys(schedule);
  for (; blocks >= kLanes;
       blocks -= kLanes, in += kLanes * kBlockSize, out += kLanes * kBlockSize) {
    Lanes<kLanes, kEncrypt>(k, in, out);
  }
  for (; blocks > 0; --blocks, in += kBlockSize, out += kBlockSize) Lanes<1, kEncrypt>(k, in, out);
}

}  // namespace

extern const BlockCipher kArmv8Cipher = {"armv8-ce",    true,      kRoundKeyBytes, SetEncryptKey,
                                         SetDecryptKey, Run<true>, Run<false>};

}  // namespace vok::aes
#endif
