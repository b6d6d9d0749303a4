// BKDRHash's steps, for callers that hash text of a known extent.
#ifndef VOK_REGION_BKDR_HASH_H
#define VOK_REGION_BKDR_HASH_H

#include <stddef.h>

namespace vok::region {

// BKDRHash of text up to its first NUL or its first `room` bytes, whichever
// ends first; *length gets the number of bytes hashed, the length of the text
// as C reads it.
inline int BoundedBKDRHash(const char* text, size_t room, size_t* length) {
  // All 32 bits take part in every step; only the result drops the top bit.
  unsigned int h = 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  size_t i = 0;
  for (; i < room && p[i]; ++i) h = h * 1313u + p[i];
  *length = i;
  return static_cast<int>(h & 0x7FFFFFFFu);
}

}  // namespace vok::region

#endif  // VOK_REGION_BKDR_HASH_H
