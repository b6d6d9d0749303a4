// The AES choice as a function of what the CPU and the OS report: a table of
// CPUs in, the instructions out. (Which cipher this machine gets is
// aes_ciphers_test's CipherChoice.)
#include "aes/aes_choice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using vok::aes::HardwareAes;
using vok::aes::X86Cpu;

constexpr uint32_t kAes = 1u << 25, kOsxsave = 1u << 27, kAvx = 1u << 28;  // leaf 1, ECX
constexpr uint32_t kAvx2 = 1u << 5;                                        // leaf 7, EBX
constexpr uint32_t kVaes = 1u << 9;                                        // leaf 7, ECX
constexpr uint32_t kAvxOs = kAes | kOsxsave | kAvx;
constexpr uint64_t kX87 = 0x1, kSse = 0x2, kYmm = 0x4, kZmm = 0xe0;  // XCR0

std::string Names(const X86Cpu& cpu) {
  HardwareAes kinds[vok::aes::kMaxHardwareAes];
  size_t n = vok::aes::X86HardwareAes(cpu, kinds);
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out +=
        std::string(out.empty() ? "" : " ") + (kinds[i] == HardwareAes::kVaes ? "vaes" : "aes-ni");
  }
  return out.empty() ? "none" : out;
}

TEST(AesChoice, X86FromCpuidAndXcr0) {
  struct Case {
    const char* cpu;
    X86Cpu words;
    const char* expected;
  } cases[] = {
      {"no AES-NI (Nehalem)",
       {true, kOsxsave | kAvx, true, kAvx2, kVaes, kX87 | kSse | kYmm},
       "none"},
      {"AES-NI, no AVX (Westmere)", {true, kAes, true, 0, 0, 0}, "aes-ni"},
      {"AES-NI and AVX2, no VAES (Haswell)",
       {true, kAvxOs, true, kAvx2, 0, kX87 | kSse | kYmm},
       "aes-ni"},
      {"VAES and AVX2 (Ice Lake, Zen 3)",
       {true, kAvxOs, true, kAvx2, kVaes, kX87 | kSse | kYmm},
       "vaes aes-ni"},
      {"VAES with AVX-512 state too",
       {true, kAvxOs, true, kAvx2, kVaes, kX87 | kSse | kYmm | kZmm},
       "vaes aes-ni"},
      // The OS does not save the 256-bit registers: VAES would corrupt them.
      {"VAES, XCR0 without YMM", {true, kAvxOs, true, kAvx2, kVaes, kX87 | kSse}, "aes-ni"},
      {"VAES, XCR0 without SSE", {true, kAvxOs, true, kAvx2, kVaes, kX87 | kYmm}, "aes-ni"},
      {"VAES, OS without XSAVE", {true, kAes | kAvx, true, kAvx2, kVaes, 0}, "aes-ni"},
      {"VAES, AVX off", {true, kAes | kOsxsave, true, kAvx2, kVaes, kX87 | kSse | kYmm}, "aes-ni"},
      {"VAES without AVX2", {true, kAvxOs, true, 0, kVaes, kX87 | kSse | kYmm}, "aes-ni"},
      {"VAES without AES-NI",
       {true, kOsxsave | kAvx, true, kAvx2, kVaes, kX87 | kSse | kYmm},
       "none"},
      {"no leaf 7", {true, kAvxOs, false, kAvx2, kVaes, kX87 | kSse | kYmm}, "aes-ni"},
      {"no leaf 1", {false, kAvxOs, true, kAvx2, kVaes, kX87 | kSse | kYmm}, "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(Names(c.words), c.expected) << c.cpu;
}

// <asm/hwcap.h>: arm64 HWCAP_AES is bit 3 and HWCAP_PMULL bit 4; 32-bit
// HWCAP2_AES bit 0 and HWCAP2_PMULL bit 1.
TEST(AesChoice, ArmFromTheHardwareCapabilities) {
  struct Case {
    const char* cpu;
    unsigned long hwcap;
    bool arm64;
    bool arm32;
  } cases[] = {
      {"none", 0, false, false},
      {"AES alone", 1ul << 3, true, false},
      {"PMULL alone", 1ul << 4, false, false},
      {"AES, PMULL, SHA1, SHA2 (Cortex-A53)", (1ul << 3) | (1ul << 4) | (1ul << 5) | (1ul << 6),
       true, false},
      {"32-bit AES alone", 1ul << 0, false, true},
      {"32-bit PMULL alone", 1ul << 1, false, false},
      {"32-bit AES and PMULL", 0x3ul, false, true},
      {"every other bit", ~((1ul << 3) | 1ul), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vok::aes::Arm64HasAes(c.hwcap), c.arm64) << c.cpu;
    EXPECT_EQ(vok::aes::Arm32HasAes(c.hwcap), c.arm32) << c.cpu;
  }
}

}  // namespace
