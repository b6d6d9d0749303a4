#include "region/region.h"

extern "C" VOK_REGION_EXPORT int BKDRHash(const char* s) {
  if (s == nullptr) return 0;
  // All 32 bits take part in every step; only the result drops the top bit.
  unsigned int h = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p; ++p) {
    h = h * 1313u + *p;
  }
  return static_cast<int>(h & 0x7FFFFFFFu);
}
