#include <stdint.h>
#include <vok/region.h>

#include "region/region_index.h"

extern "C" VOK_EXPORT int BKDRHash(const char* s) {
  if (s == nullptr) return 0;
  size_t length;
  return vok::region::BoundedBKDRHash(s, SIZE_MAX, &length);
}
