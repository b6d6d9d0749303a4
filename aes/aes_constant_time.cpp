// AES-128 for CPUs without AES instructions: BearSSL's bitsliced AES, which
// computes the S-box with boolean operations and so reads no table at an index
// that depends on the key or the data (a table-driven AES leaks both through
// the cache to other code on the same core). 64-bit builds take aes_ct64 (four
// blocks per pass through the rounds), 32-bit builds aes_ct (two blocks).
//
// BearSSL's public API has no ECB; its bitsliced primitives are declared in
// its internal header, whose declarations are repeated here (its other contents
// are not needed). cmake/VokBearSSL.cmake compiles the few sources they live in.
#include <cstdint>
#include <cstring>

#include "aes/aes_block.h"
#include "buffer/secure_wipe.h"

// aes_ct64 in 64-bit builds, aes_ct in 32-bit ones. VOK_AES_CT_BITS=32 builds
// the 32-bit form on a 64-bit host too, for its constant-time check
// (tests/secrets).
#if !defined(VOK_AES_CT_BITS)
#if UINTPTR_MAX > 0xffffffffu
#define VOK_AES_CT_BITS 64
#else
#define VOK_AES_CT_BITS 32
#endif
#endif

extern "C" {
#if VOK_AES_CT_BITS == 64
unsigned br_aes_ct64_keysched(uint64_t* comp_skey, const void* key, size_t key_len);
void br_aes_ct64_skey_expand(uint64_t* skey, unsigned num_rounds, const uint64_t* comp_skey);
void br_aes_ct64_ortho(uint64_t* q);
void br_aes_ct64_interleave_in(uint64_t* q0, uint64_t* q1, const uint32_t* w);
void br_aes_ct64_interleave_out(uint32_t* w, uint64_t q0, uint64_t q1);
void br_aes_ct64_bitslice_encrypt(unsigned num_rounds, const uint64_t* skey, uint64_t* q);
void br_aes_ct64_bitslice_decrypt(unsigned num_rounds, const uint64_t* skey, uint64_t* q);
#else
unsigned br_aes_ct_keysched(uint32_t* comp_skey, const void* key, size_t key_len);
void br_aes_ct_skey_expand(uint32_t* skey, unsigned num_rounds, const uint32_t* comp_skey);
void br_aes_ct_ortho(uint32_t* q);
void br_aes_ct_bitslice_encrypt(unsigned num_rounds, const uint32_t* skey, uint32_t* q);
void br_aes_ct_bitslice_decrypt(unsigned num_rounds, const uint32_t* skey, uint32_t* q);
#endif
}

namespace vok::aes {
namespace {

// BearSSL's functions keep copies of the key (its expanded words), the data
// and their bitsliced forms in locals of their own, which no caller can name.
// Called right after them, this overlays their frames with one array and
// wipes it. Its size is a bound, with room to spare, on how deep they reach
// (tests/secrets/residue_test.cpp checks that nothing is left).
constexpr size_t kBorrowedStackBytes = 2048;
[[gnu::noinline]] void WipeBorrowedStack() {
  unsigned char area[kBorrowedStackBytes];
  SecureWipe(area, sizeof area);
}

// Blocks are read as little-endian 32-bit words, as BearSSL's own modes do.
// Every target of this library is little-endian, so a copy is that load.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "words are read little-endian");

#if VOK_AES_CT_BITS == 64
constexpr size_t kLanes = 4;

// One schedule for both directions: the bitsliced decryption takes the
// encryption round keys in reverse.
void SetKey(const unsigned char key[kBlockSize], Schedule* schedule) {
  uint64_t compressed[30];
  br_aes_ct64_keysched(compressed, key, kBlockSize);
  br_aes_ct64_skey_expand(schedule->words, kRounds, compressed);
  SecureWipe(compressed, sizeof compressed);
  WipeBorrowedStack();
}
constexpr size_t kScheduleBytes = 8 * (kRounds + 1) * sizeof(uint64_t);

// Up to four blocks; missing lanes are zeros and are not written back.
template <bool kEncrypt>
void Run(const Schedule& schedule, const unsigned char* in, unsigned char* out, size_t blocks) {
  uint32_t w[4 * kLanes];
  uint64_t q[8];
  while (blocks > 0) {
    size_t n = blocks < kLanes ? blocks : kLanes;
    memset(w, 0, sizeof w);
    memcpy(w, in, n * kBlockSize);
    for (size_t i = 0; i < kLanes; ++i) br_aes_ct64_interleave_in(&q[i], &q[i + 4], w + 4 * i);
    br_aes_ct64_ortho(q);
    if (kEncrypt) {
      br_aes_ct64_bitslice_encrypt(kRounds, schedule.words, q);
    } else {
      br_aes_ct64_bitslice_decrypt(kRounds, schedule.words, q);
    }
    br_aes_ct64_ortho(q);
    for (size_t i = 0; i < kLanes; ++i) br_aes_ct64_interleave_out(w + 4 * i, q[i], q[i + 4]);
    memcpy(out, w, n * kBlockSize);
    in += n * kBlockSize;
    out += n * kBlockSize;
    blocks -= n;
  }
  SecureWipe(w, sizeof w);
  SecureWipe(q, sizeof q);
  WipeBorrowedStack();
}
#else
constexpr size_t kLanes = 2;

uint32_t* Words(Schedule* schedule) { return reinterpret_cast<uint32_t*>(schedule->words); }
const uint32_t* Words(const Schedule& schedule) {
  return reinterpret_cast<const uint32_t*>(schedule.words);
}

void SetKey(const unsigned char key[kBlockSize], Schedule* schedule) {
  uint32_t compressed[60];
  br_aes_ct_keysched(compressed, key, kBlockSize);
  br_aes_ct_skey_expand(Words(schedule), kRounds, compressed);
  SecureWipe(compressed, sizeof compressed);
  WipeBorrowedStack();
}
constexpr size_t kScheduleBytes = 8 * (kRounds + 1) * sizeof(uint32_t);

// Two blocks per pass: the words of the first in q[0, 2, 4, 6], of the second
// in q[1, 3, 5, 7]. A missing second block is zeros and is not written back.
template <bool kEncrypt>
void Run(const Schedule& schedule, const unsigned char* in, unsigned char* out, size_t blocks) {
  uint32_t w[4 * kLanes];
  uint32_t q[8];
  while (blocks > 0) {
    size_t n = blocks < kLanes ? blocks : kLanes;
    memset(w, 0, sizeof w);
    memcpy(w, in, n * kBlockSize);
    for (size_t i = 0; i < 4; ++i) {
      q[2 * i] = w[i];
      q[2 * i + 1] = w[4 + i];
    }
    br_aes_ct_ortho(q);
    if (kEncrypt) {
      br_aes_ct_bitslice_encrypt(kRounds, Words(schedule), q);
    } else {
      br_aes_ct_bitslice_decrypt(kRounds, Words(schedule), q);
    }
    br_aes_ct_ortho(q);
    for (size_t i = 0; i < 4; ++i) {
      w[i] = q[2 * i];
      w[4 + i] = q[2 * i + 1];
    }
    memcpy(out, w, n * kBlockSize);
    in += n * kBlockSize;
    out += n * kBlockSize;
    blocks -= n;
  }
  SecureWipe(w, sizeof w);
  SecureWipe(q, sizeof q);
  WipeBorrowedStack();
}
#endif

const BlockCipher kConstantTimeCipher = {"constant-time", false,     kScheduleBytes, SetKey,
                                         SetKey,          Run<true>, Run<false>};

}  // namespace

const BlockCipher& ConstantTimeCipher() { return kConstantTimeCipher; }

}  // namespace vok::aes
