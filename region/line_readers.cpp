// The two exported region file readers. Each call takes the stream lock once
// and reads byte by byte with getc_unlocked, which keeps fgetc's semantics
// without paying for a lock per byte.
#include "region/line_readers.h"

#include <limits.h>

#include "region/region.h"

namespace vok::region {

int ReadRegionLineUnlocked(FILE* file, char* components, int* level, char* key, char* name) {
  int separators = 0;       // "_" and "|" seen so far: the level of the line
  char* slot = components;  // slot of the current component; null from the fourth on
  int in_slot = 0;          // bytes stored in the current slot
  int in_key = 0;           // bytes stored in the key
  int in_name = 0;          // bytes stored in the name
  bool past_bar = false;    // after the first "|" every byte up to the newline is name

  auto next_component = [&] {
    if (slot) slot[in_slot] = '\0';
    if (separators < INT_MAX) ++separators;
    slot = separators < kSlotCount ? components + separators * kFieldSize : nullptr;
    in_slot = 0;
  };

  for (;;) {
    const int byte = getc_unlocked(file);
    if (byte == EOF) {
      // The partial line is not reported, but what was written stays terminated.
      if (past_bar) {
        name[in_name] = '\0';
      } else {
        if (slot) slot[in_slot] = '\0';
        key[in_key] = '\0';
      }
      return EOF;
    }
    if (past_bar) {
      if (byte == '\n') {
        name[in_name] = '\0';
        *level = separators;
        return 0;
      }
      if (in_name < kFieldMaxLength) name[in_name++] = static_cast<char>(byte);
      continue;
    }
    switch (byte) {
      case '_':
        next_component();
        if (in_key < kFieldMaxLength) key[in_key++] = '_';
        break;
      case '|':
        next_component();
        key[in_key] = '\0';
        past_bar = true;
        break;
      case '\n':
        // No "|" on the line (a blank line too): it is no entry, and level 0
        // makes every listing skip it.
        if (slot) slot[in_slot] = '\0';
        key[in_key] = '\0';
        name[0] = '\0';
        *level = 0;
        return 0;
      default:
        if (slot && in_slot < kFieldMaxLength) slot[in_slot++] = static_cast<char>(byte);
        if (in_key < kFieldMaxLength) key[in_key++] = static_cast<char>(byte);
        break;
    }
  }
}

}  // namespace vok::region

extern "C" VOK_REGION_EXPORT int myfgets(FILE* file, int size, char* buffer, int delimiter) {
  if (size < 1) return 0;  // not even room for the NUL
  vok::region::StreamLock lock(file);
  const int limit = size - 1;
  int stored = 0;
  while (stored < limit) {
    const int byte = getc_unlocked(file);
    if (byte == EOF) {
      buffer[stored] = '\0';
      return EOF;
    }
    if (byte == delimiter) break;
    buffer[stored++] = static_cast<char>(byte);
  }
  // At the size limit the rest of the field stays in the stream for the next call.
  buffer[stored] = '\0';
  return 0;
}

extern "C" VOK_REGION_EXPORT int myrgets(FILE* file, char* components, int* level, char* key,
                                         char* name) {
  vok::region::StreamLock lock(file);
  return vok::region::ReadRegionLineUnlocked(file, components, level, key, name);
}
