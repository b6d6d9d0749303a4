// The one place that picks the AES block cipher, once per process.
//
// 1. The CPU's AES instructions when it has them. They are constant-time by
//    construction and far faster than any software AES (bench/aes).
//    - x86: VAES on 256-bit registers when the CPU has VAES and AVX2 and the
//      OS saves the wide registers: two blocks per instruction, faster than
//      AES-NI from a few KiB on (bench/aes). Otherwise AES-NI.
//    - arm64, and 32-bit ARM code on ARMv8 cores: the ARMv8 Cryptography
//      Extensions. (Many armeabi-v7a phones are ARMv7 cores without them.)
// 2. Otherwise BearSSL's bitsliced AES (aes_constant_time.cpp): slower than
//    OpenSSL's table-driven block functions (its 64-bit form is compiled for
//    size, cmake/VokBearSSL.cmake; bench/aes),
//    but it reads no table at a secret-dependent index, as a table-driven AES
//    does on every block and in its key schedule; cache-timing attacks across
//    apps have been shown against that on Android phones.
// OpenSSL's block functions, still exported under their own names, are not
// used here: a static libcrypto reaches only its table-driven code through
// them, and its hardware routines have no public interface.
//
// The choice is made on first use by function-local statics, which C++
// initialises exactly once even when threads race to them; it never changes.
// What the CPU reports is read here; what it means is decided apart from the
// reading (X86HardwareAes, Arm64HasAes, Arm32HasAes; aes/aes_choice.h).
#include "aes/aes_choice.h"

#include "aes/aes_block.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#elif defined(__aarch64__) || defined(__arm__)
#include <sys/auxv.h>
#endif

namespace vok::aes {

size_t X86HardwareAes(const X86Cpu& cpu, HardwareAes out[kMaxHardwareAes]) {
  constexpr uint32_t kAes = 1u << 25, kOsxsave = 1u << 27, kAvx = 1u << 28;  // leaf 1, ECX
  constexpr uint32_t kAvx2 = 1u << 5;                                        // leaf 7, EBX
  constexpr uint32_t kVaes = 1u << 9;                                        // leaf 7, ECX
  constexpr uint64_t kSseAndAvxState = 0x6;                                  // XCR0
  size_t n = 0;
  if (!cpu.has_leaf1 || (cpu.leaf1_ecx & kAes) == 0) return 0;
  const bool wide_registers_saved = (cpu.leaf1_ecx & kOsxsave) != 0 &&
                                    (cpu.leaf1_ecx & kAvx) != 0 &&
                                    (cpu.xcr0 & kSseAndAvxState) == kSseAndAvxState;
  if (wide_registers_saved && cpu.has_leaf7 && (cpu.leaf7_ebx & kAvx2) != 0 &&
      (cpu.leaf7_ecx & kVaes) != 0) {
    out[n++] = HardwareAes::kVaes;
  }
  out[n++] = HardwareAes::kAesNi;
  return n;
}

// The kernel's hardware capability bits (<asm/hwcap.h>): HWCAP_AES on arm64,
// HWCAP2_AES for 32-bit code; PMULL is the bit beside each.
bool Arm64HasAes(unsigned long hwcap) { return (hwcap & (1ul << 3)) != 0; }
bool Arm32HasAes(unsigned long hwcap2) { return (hwcap2 & (1ul << 0)) != 0; }

#if defined(__x86_64__) || defined(__i386__)
extern const BlockCipher kX86NiCipher;    // aes_x86_ni.cpp
extern const BlockCipher kX86VaesCipher;  // aes_x86_vaes.cpp

namespace {

X86Cpu ReadX86Cpu() {
  X86Cpu cpu{};
  unsigned a = 0, b = 0, c = 0, d = 0;
  cpu.has_leaf1 = __get_cpuid(1, &a, &b, &c, &d) != 0;
  cpu.leaf1_ecx = cpu.has_leaf1 ? c : 0;
  if ((cpu.leaf1_ecx & bit_OSXSAVE) != 0) {  // else XGETBV faults
    unsigned xcr0 = 0, xcr0_high = 0;
    __asm__("xgetbv" : "=a"(xcr0), "=d"(xcr0_high) : "c"(0));
    cpu.xcr0 = static_cast<uint64_t>(xcr0_high) << 32 | xcr0;
  }
  cpu.has_leaf7 = __get_cpuid_count(7, 0, &a, &b, &c, &d) != 0;
  cpu.leaf7_ebx = cpu.has_leaf7 ? b : 0;
  cpu.leaf7_ecx = cpu.has_leaf7 ? c : 0;
  return cpu;
}

// Fastest first.
size_t HardwareCiphers(const BlockCipher* out[kMaxCiphers]) {
  HardwareAes kinds[kMaxHardwareAes];
  size_t n = X86HardwareAes(ReadX86Cpu(), kinds);
  for (size_t i = 0; i < n; ++i) {
    out[i] = kinds[i] == HardwareAes::kVaes ? &kX86VaesCipher : &kX86NiCipher;
  }
  return n;
}

}  // namespace

#elif defined(__aarch64__) || defined(__arm__)
extern const BlockCipher kArmv8Cipher;  // aes_armv8.cpp

namespace {

// Bionic has getauxval from API 18.
size_t HardwareCiphers(const BlockCipher* out[kMaxCiphers]) {
#if defined(__aarch64__)
  const bool has_aes = Arm64HasAes(getauxval(AT_HWCAP));
#else
  const bool has_aes = Arm32HasAes(getauxval(AT_HWCAP2));
#endif
  if (!has_aes) return 0;
  out[0] = &kArmv8Cipher;
  return 1;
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

const BlockCipher& ChosenCipher() {
  static const BlockCipher& chosen = *Available().ciphers[0];
  return chosen;
}

}  // namespace vok::aes
