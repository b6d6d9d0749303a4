// AES-128 with x86's VAES instructions on 256-bit registers (two blocks per
// instruction); compiled with -mvaes -mavx2 (and only this file), called only
// on a CPU and OS that have VAES and AVX2. Where a CPU issues two 256-bit AES
// rounds a cycle, as it does two 128-bit ones, this outruns AES-NI (bench/aes).
// The key schedule is AES-NI's (aes_x86_ni.cpp); each round key is broadcast
// to both halves of a register. Sixteen blocks go through the rounds side by
// side; a last odd block takes the 128-bit form of the same instructions.
//
// Only headers without inline functions are included besides the intrinsics:
// an inline function compiled here with -mavx2 could be the copy that the
// linker keeps for the rest of the library.
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

#include "aes/aes_block.h"

namespace vok::aes {

extern const BlockCipher kX86NiCipher;  // aes_x86_ni.cpp: its key schedules

namespace {

constexpr size_t kPairs = 8;  // registers in flight, two blocks each

void SetEncryptKey(const unsigned char key[kBlockSize], Schedule* schedule) {
  kX86NiCipher.setEncryptKey(key, schedule);
}

void SetDecryptKey(const unsigned char key[kBlockSize], Schedule* schedule) {
  kX86NiCipher.setDecryptKey(key, schedule);
}

// Round key r in both 128-bit halves, loaded where it is used: one load per
// round serves every pair in flight, and no copy of the schedule is made on
// the stack (the block states and one key fit the registers, so nothing is
// spilled either).
__m256i WideKey(const Schedule& schedule, int r) {
  return _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(schedule.words) + r));
}

__m256i Load(const unsigned char* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
void Store(unsigned char* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// N pairs of blocks at once; N is a constant, so the loops over lanes unroll.
template <size_t N, bool kEncrypt>
void Pairs(const Schedule& schedule, const unsigned char* in, unsigned char* out) {
  __m256i s[N];
  const __m256i first = WideKey(schedule, 0);
  VOK_EACH_LANE
  for (size_t j = 0; j < N; ++j) s[j] = _mm256_xor_si256(Load(in + 2 * j * kBlockSize), first);
  VOK_EACH_ROUND
  for (int r = 1; r < kRounds; ++r) {
    const __m256i k = WideKey(schedule, r);
    VOK_EACH_LANE
    for (size_t j = 0; j < N; ++j) {
      s[j] = kEncrypt ? _mm256_aesenc_epi128(s[j], k) : _mm256_aesdec_epi128(s[j], k);
    }
  }
  const __m256i last = WideKey(schedule, kRounds);
  VOK_EACH_LANE
  for (size_t j = 0; j < N; ++j) {
    Store(out + 2 * j * kBlockSize,
          kEncrypt ? _mm256_aesenclast_epi128(s[j], last) : _mm256_aesdeclast_epi128(s[j], last));
  }
}

template <bool kEncrypt>
void Run(const Schedule& schedule, const unsigned char* in, unsigned char* out, size_t blocks) {
  constexpr size_t kStep = 2 * kPairs * kBlockSize;
  for (; blocks >= 2 * kPairs; blocks -= 2 * kPairs, in += kStep, out += kStep) {
    Pairs<kPairs, kEncrypt>(schedule, in, out);
  }
  for (; blocks >= 2; blocks -= 2, in += 2 * kBlockSize, out += 2 * kBlockSize) {
    Pairs<1, kEncrypt>(schedule, in, out);
  }
  if (blocks == 1) {
    const __m128i* rk = reinterpret_cast<const __m128i*>(schedule.words);
    __m128i s = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), rk[0]);
    VOK_EACH_ROUND
    for (int r = 1; r < kRounds; ++r)
      s = kEncrypt ? _mm_aesenc_si128(s, rk[r]) : _mm_aesdec_si128(s, rk[r]);
    s = kEncrypt ? _mm_aesenclast_si128(s, rk[kRounds]) : _mm_aesdeclast_si128(s, rk[kRounds]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), s);
  }
}

}  // namespace

extern const BlockCipher kX86VaesCipher = {"vaes",        true,      kRoundKeyBytes, SetEncryptKey,
                                           SetDecryptKey, Run<true>, Run<false>};

}  // namespace vok::aes
#endif
