// The two exported region file readers. Each call takes the stream lock once
// and reads byte by byte with getc_unlocked, which keeps fgetc's semantics
// without paying for a lock per byte.
#include <vok/region.h>

#include "region/region_readers.h"

extern "C" VOK_EXPORT int myfgets(FILE* file, int size, char* buffer, int delimiter) {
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

extern "C" VOK_EXPORT int myrgets(FILE* file, char* components, int* level, char* key, char* name) {
  vok::region::StreamLock lock(file);
  vok::region::StreamBytes bytes(file);
  return vok::region::ReadRegionLine(bytes, components, level, key, name);
}
