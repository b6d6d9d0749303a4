#include "buffer/secure_wipe.h"

namespace vok {

namespace {
constexpr size_t kWipeByStoresUpTo = 1024;
}  // namespace

void SecureWipeOutOfLine(void* p, size_t n) {
  if (n <= kWipeByStoresUpTo) {
    auto* bytes = static_cast<volatile unsigned char*>(p);
    size_t i = 0;
    for (; i + sizeof(WipeBlock16) <= n; i += sizeof(WipeBlock16)) {
      *reinterpret_cast<volatile WipeBlock16*>(bytes + i) = WipeBlock16{};
    }
    for (; i < n; ++i) bytes[i] = 0;
    return;
  }
  __builtin_memset(p, 0, n);
  __asm__ __volatile__("" : : "r"(p) : "memory");
}

}  // namespace vok
