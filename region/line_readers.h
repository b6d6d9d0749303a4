// Internal side of the region file readers: the field sizes, and forms of the
// readers that run inside a lock the caller already holds (flockfile), so a
// whole pass over a file takes the stream lock once.
#ifndef VOK_REGION_LINE_READERS_H
#define VOK_REGION_LINE_READERS_H

#include <stdio.h>

namespace vok::region {

// Every field a reader stores (a component, a key, a name) goes into a buffer
// of this many bytes: at most 511 bytes of text and a NUL.
constexpr int kFieldSize = 512;
constexpr int kFieldMaxLength = kFieldSize - 1;
// Component slots of one line: country, province, city.
constexpr int kSlotCount = 3;

// The buffers of one line as myrgets fills them.
struct RegionLine {
  char components[kSlotCount * kFieldSize];
  char key[kFieldSize];
  char name[kFieldSize];
  int level;

  const char* slot(int i) const { return components + i * kFieldSize; }
};

// myrgets without taking the stream lock; the caller holds it.
int ReadRegionLineUnlocked(FILE* file, char* components, int* level, char* key, char* name);

inline int ReadRegionLineUnlocked(FILE* file, RegionLine* line) {
  return ReadRegionLineUnlocked(file, line->components, &line->level, line->key, line->name);
}

// What ReadIndexEntryUnlocked found.
enum class IndexEntry {
  kEntry,    // a line with a "|": code and name are filled
  kNoEntry,  // a line without "|" (a blank line too): nothing to add
  kEnd,      // no bytes left
};

// Reads one line of a region file for the name index: the code is the bytes
// before the first "|", the name the bytes after it up to the newline or the
// end of the file. Each is cut to 511 bytes (the rest of the field dropped),
// so no byte of one line reaches another. Caller holds the stream lock.
IndexEntry ReadIndexEntryUnlocked(FILE* file, char* code, char* name);

// Holds a stream's lock for one scope.
class StreamLock {
 public:
  explicit StreamLock(FILE* file) : file_(file) { flockfile(file_); }
  ~StreamLock() { funlockfile(file_); }
  StreamLock(const StreamLock&) = delete;
  StreamLock& operator=(const StreamLock&) = delete;

 private:
  FILE* file_;
};

}  // namespace vok::region

#endif  // VOK_REGION_LINE_READERS_H
