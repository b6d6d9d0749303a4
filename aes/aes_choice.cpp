// The one place that picks the AES block cipher, once per process.
//
// 1. The CPU's AES instructions when it has them (AES-NI on x86; the ARMv8
//    Cryptography Extensions on arm64 and on ARMv8 cores running 32-bit ARM
//    code). They are constant-time by construction and an order of magnitude
//    faster than any software AES.
// 2. Otherwise BearSSL's bitsliced AES (aes_constant_time.cpp): slower than a
//    table-driven AES on such CPUs (older armeabi-v7a phones), but it reads no
//    table at a secret-dependent index, which a table-driven AES does, on every
//    block and in its key schedule; cache-timing attacks across apps have been
//    shown against that on Android phones.
// OpenSSL's block functions, still exported under their own names, are not
// used here: a static libcrypto reaches only its table-driven code through
// them, and its hardware routines have no public interface.
//
// The choice is made on first use by a function-local static, which C++
// initialises exactly once even when threads race to it; it never changes.
#include <cstring>

#include "aes/aes_block.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#elif defined(__aarch64__) || defined(__arm__)
#include <sys/auxv.h>
#endif

namespace vok::aes {

#if defined(__x86_64__) || defined(__i386__)
extern const BlockCipher kX86NiCipher;  // aes_x86_ni.cpp

namespace {
// CPUID leaf 1, ECX bit 25.
bool CpuHasAes() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  return __get_cpuid(1, &a, &b, &c, &d) && (c & bit_AES) != 0;
}
const BlockCipher* const kHardware = &kX86NiCipher;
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
const BlockCipher* const kHardware = &kArmv8Cipher;
}  // namespace

#else
namespace {
bool CpuHasAes() { return false; }
const BlockCipher* const kHardware = nullptr;
}  // namespace
#endif

const BlockCipher* HardwareCipher() {
  static const bool available = CpuHasAes();
  return available ? kHardware : nullptr;
}

const BlockCipher& ChosenCipher() {
  static const BlockCipher& chosen = HardwareCipher() ? *HardwareCipher() : ConstantTimeCipher();
  return chosen;
}

void HardwareRoundKeys(const Schedule& schedule, unsigned char out[kRoundKeyBytes]) {
  // Both hardware ciphers keep the round keys first, in order, as bytes.
  memcpy(out, schedule.words, kRoundKeyBytes);
}

}  // namespace vok::aes
