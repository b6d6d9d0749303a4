// AES-128 with x86's AES-NI instructions; compiled with -maes (and only this
// file), called only on a CPU that has them. The key schedule is made by
// AESKEYGENASSIST, the decryption keys by AESIMC from the encryption ones.
// Eight blocks go through the rounds side by side: one AESENC's latency is
// several cycles, and independent blocks fill it.
//
// Only headers without inline functions are included besides the intrinsics:
// an inline function compiled here with -maes could be the copy that the
// linker keeps for the rest of the library.
#if defined(__x86_64__) || defined(__i386__)
#include <wmmintrin.h>

#include "aes/aes_block.h"

namespace vok::aes {
namespace {

constexpr size_t kLanes = 8;

__m128i* RoundKeys(Schedule* schedule) { return reinterpret_cast<__m128i*>(schedule->words); }
const __m128i* RoundKeys(const Schedule& schedule) {
  return reinterpret_cast<const __m128i*>(schedule.words);
}

// One step of the key expansion: the previous round key and the
// AESKEYGENASSIST of it (SubWord(RotWord(w3)) ^ rcon in its top word).
__m128i ExpandStep(__m128i key, __m128i assist) {
  assist = _mm_shuffle_epi32(assist, 0xff);
  key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
  key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
  key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
  return _mm_xor_si128(key, assist);
}

// The round constant is an immediate operand, hence one line per round.
#define VOK_EXPAND(i, rcon) \
  rk[i] = ExpandStep(rk[i - 1], _mm_aeskeygenassist_si128(rk[i - 1], rcon))

// Out of line: SetDecryptKey calls it too.
[[gnu::noinline]] void SetEncryptKey(const unsigned char key[kBlockSize], Schedule* schedule) {
  __m128i* rk = RoundKeys(schedule);
  rk[0] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key));
  VOK_EXPAND(1, 0x01);
  VOK_EXPAND(2, 0x02);
  VOK_EXPAND(3, 0x04);
  VOK_EXPAND(4, 0x08);
  VOK_EXPAND(5, 0x10);
  VOK_EXPAND(6, 0x20);
  VOK_EXPAND(7, 0x40);
  VOK_EXPAND(8, 0x80);
  VOK_EXPAND(9, 0x1b);
  VOK_EXPAND(10, 0x36);
}
#undef VOK_EXPAND

// The equivalent inverse cipher's keys: reversed, InvMixColumns on rounds 1-9.
// Made in place from the encryption keys, pair by pair from both ends, so
// that no second schedule is made on the stack.
void SetDecryptKey(const unsigned char key[kBlockSize], Schedule* schedule) {
  SetEncryptKey(key, schedule);
  __m128i* k = RoundKeys(schedule);
  const __m128i first = k[0];
  k[0] = k[kRounds];
  k[kRounds] = first;
  VOK_EACH_ROUND
  for (int i = 1; i < kRounds / 2; ++i) {
    const __m128i low = k[i];
    k[i] = _mm_aesimc_si128(k[kRounds - i]);
    k[kRounds - i] = _mm_aesimc_si128(low);
  }
  k[kRounds / 2] = _mm_aesimc_si128(k[kRounds / 2]);
}

__m128i Load(const unsigned char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
void Store(unsigned char* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// N blocks at once, in either direction; N is a constant, so the loops over
// lanes unroll.
template <size_t N, bool kEncrypt>
void Lanes(const __m128i* k, const unsigned char* in, unsigned char* out) {
  __m128i s[N];
  VOK_EACH_LANE
  for (size_t j = 0; j < N; ++j) s[j] = _mm_xor_si128(Load(in + j * kBlockSize), k[0]);
  VOK_EACH_ROUND
  for (int r = 1; r < kRounds; ++r) {
    VOK_EACH_LANE
    for (size_t j = 0; j < N; ++j) {
      s[j] = kEncrypt ? _mm_aesenc_si128(s[j], k[r]) : _mm_aesdec_si128(s[j], k[r]);
    }
  }
  VOK_EACH_LANE
  for (size_t j = 0; j < N; ++j) {
    Store(out + j * kBlockSize, kEncrypt ? _mm_aesenclast_si128(s[j], k[kRounds])
                                         : _mm_aesdeclast_si128(s[j], k[kRounds]));
  }
}

template <bool kEncrypt>
void Run(const Schedule& schedule, const unsigned char* in, unsigned char* out, size_t blocks) {
  const __m128i* k = RoundKeys(schedule);
  for (; blocks >= kLanes;
       blocks -= kLanes, in += kLanes * kBlockSize, out += kLanes * kBlockSize) {
    Lanes<kLanes, kEncrypt>(k, in, out);
  }
  for (; blocks > 0; --blocks, in += kBlockSize, out += kBlockSize) Lanes<1, kEncrypt>(k, in, out);
}

}  // namespace

extern const BlockCipher kX86NiCipher = {"aes-ni",      true,      kRoundKeyBytes, SetEncryptKey,
                                         SetDecryptKey, Run<true>, Run<false>};

}  // namespace vok::aes
#endif
