#include "region/bkdr_hash.h"

#include <stdint.h>
#include <vok/region.h>

extern "C" VOK_EXPORT int BKDRHash(const char* s) {
  if (s == nullptr) return 0;
  size_t length;
  return vok::region::BoundedBKDRHash(s, SIZE_MAX, &length);
}
