// The one place that picks the AES block cipher, once per process.
//
// 1. The CPU's AES instructions when it has them. They are constant-time by
//    construction and an order of magnitude faster than any software AES.
//    - x86: VAES on 256-bit registers when the CPU has VAES and AVX2 and the
//      OS saves the wide registers: two blocks per instruction, 1.6x AES-NI's
//      speed at 1 KiB and 2x from 64 KiB on (bench/aes). Otherwise AES-NI.
//    - arm64, and 32-bit ARM code on ARMv8 cores: the ARMv8 Cryptography
//      Extensions. (Many armeabi-v7a phones are ARMv7 cores without them.)
// 2. Otherwise BearSSL's bitsliced AES (aes_constant_time.cpp): 0.3-0.86x
//    the speed of OpenSSL's table-driven block functions (x86-64, whose 64-bit
//    form is compiled for size, cmake/VokBearSSL.cmake; bench/aes),
//    but it reads no table at a secret-dependent index, as a table-driven AES
//    does on every block and in its key schedule; cache-timing attacks across
//    apps have been shown against that on Android phones.
// OpenSSL's block functions, still exported under their own names, are not
// used here: a static libcrypto reaches only its table-driven code through
// them, and its hardware routines have no public interface.
//
// The choice is made on first use by function-local statics, which C++
// initialises exactly once even when threads race to them; it never changes.
#include "aes/aes_block.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#elif defined(__aarch64__) || defined(__arm__)
#include <sys/auxv.h>
#endif

#include <cstring>

namespace vok::aes {

#if defined(__x86_64__) || defined(__i386__)
extern const BlockCipher kX86NiCipher;    // aes_x86_ni.cpp
extern const BlockCipher kX86VaesCipher;  // aes_x86_vaes.cpp

namespace {

// CPUID leaf 1, ECX bit 25.
bool CpuHasAesNi() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  return __get_cpuid(1, &a, &b, &c, &d) && (c & bit_AES) != 0;
}

// VAES and AVX2 (CPUID leaf 7), AVX with the OS saving the 256-bit registers
// (OSXSAVE, then XCR0's SSE and AVX bits).
bool CpuHasVaes() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
  if ((c & bit_AES) == 0 || (c & bit_OSXSAVE) == 0 || (c & bit_AVX) == 0) return false;
  unsigned xcr0 = 0, xcr0_high = 0;
  __asm__("xgetbv" : "=a"(xcr0), "=d"(xcr0_high) : "c"(0));
  if ((xcr0 & 0x6) != 0x6) return false;
  if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
  return (b & bit_AVX2) != 0 && (c & bit_VAES) != 0;
}

// Fastest first.
size_t HardwareCiphers(const BlockCipher* out[kMaxCiphers]) {
  size_t n = 0;
  if (CpuHasVaes()) out[n++] = &kX86VaesCipher;
  if (CpuHasAesNi()) out[n++] = &kX86NiCipher;
  return n;
}

}  // namespace

#elif defined(__aarch64__) || defined(__arm__)
extern const BlockCipher kArmv8Cipher;  // aes_armv8.cpp

namespace {

// The kernel's hardware capability bits (<asm/hwcap.h>): HWCAP_AES on arm64,
// HWCAP2_AES for 32-bit code on an ARMv8 core. Bionic has getauxval from API 18.
bool CpuHasAes() {
#if defined(__aarch64__)
  constexpr unsigned long kHwcapAes = 1ul << 3;
  return (getauxval(AT_HWCAP) & kHwcapAes) != 0;
#else
  constexpr unsigned long kHwcap2Aes = 1ul << 0;
  return (getauxval(AT_HWCAP2) & kHwcap2Aes) != 0;
#endif
}

size_t HardwareCiphers(const BlockCipher* out[kMaxCiphers]) {
  size_t n = 0;
  if (CpuHasAes()) out[n++] = &kArmv8Cipher;
  return n;
}

}  // namespace

#else
namespace {
size_t HardwareCiphers(const BlockCipher* [kMaxCiphers]) { return 0; }
}  // namespace
#endif

namespace {

struct CipherList {
  const BlockCipher* ciphers[kMaxCiphers] = {};
  size_t count = 0;
  CipherList() {
    count = HardwareCiphers(ciphers);
    ciphers[count++] = &ConstantTimeCipher();
  }
};

// Out of line, so that the functions below share one copy of the CPU checks.
[[gnu::noinline]] const CipherList& Available() {
  static const CipherList list;
  return list;
}

}  // namespace

size_t AvailableCiphers(const BlockCipher* out[kMaxCiphers]) {
  const CipherList& list = Available();
  for (size_t i = 0; i < list.count; ++i) out[i] = list.ciphers[i];
  return list.count;
}

const BlockCipher* HardwareCipher() {
  const BlockCipher* first = Available().ciphers[0];
  return first->hardware ? first : nullptr;
}

const BlockCipher& ChosenCipher() {
  static const BlockCipher& chosen = *Available().ciphers[0];
  return chosen;
}

void HardwareRoundKeys(const Schedule& schedule, unsigned char out[kRoundKeyBytes]) {
  // Every hardware cipher keeps the round keys first, in order, as bytes.
  memcpy(out, schedule.words, kRoundKeyBytes);
}

}  // namespace vok::aes
