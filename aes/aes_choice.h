// Internal: the choice of AES instructions as a function of what the CPU and
// the OS report, apart from reading it, so that tests can ask it about any
// CPU (tests/aes/aes_choice_test.cpp).
#ifndef VOK_AES_AES_CHOICE_H
#define VOK_AES_AES_CHOICE_H

#include <cstddef>
#include <cstdint>

namespace vok::aes {

enum class HardwareAes { kAesNi, kVaes, kArmv8 };

// What x86's CPUID and XGETBV report: leaf 1's ECX, leaf 7 (subleaf 0)'s EBX
// and ECX when the CPU has that leaf, and XCR0 when the OS has enabled XGETBV
// (leaf 1's OSXSAVE bit; 0 otherwise).
struct X86Cpu {
  bool has_leaf1;
  uint32_t leaf1_ecx;
  bool has_leaf7;
  uint32_t leaf7_ebx;
  uint32_t leaf7_ecx;
  uint64_t xcr0;
};

// The AES instructions that such a CPU runs, fastest first: VAES (with AVX2,
// and the OS saving the 256-bit registers), then AES-NI. Returns how many.
constexpr size_t kMaxHardwareAes = 2;
size_t X86HardwareAes(const X86Cpu& cpu, HardwareAes out[kMaxHardwareAes]);

// Whether the ARMv8 AES instructions run: from AT_HWCAP on arm64, from
// AT_HWCAP2 for 32-bit code on an ARMv8 core.
bool Arm64HasAes(unsigned long hwcap);
bool Arm32HasAes(unsigned long hwcap2);

}  // namespace vok::aes

#endif  // VOK_AES_AES_CHOICE_H
