#include "buffer/secure_wipe.h"

namespace vok {

namespace {
constexpr size_t kWipeByStoresUpTo = 1024;
}  // namespace

void SecureWipeOutOfLine(void* p, size_t n) {
  if (n <= kWipeByStoresUpTo) {
    WipeByStores(p, n);
    return;
  }
  __builtin_memset(p, 0, n);
  __asm__ __volatile__("" : : "r"(p) : "memory");
}

}  // namespace vok
