#include "region/byte_sources.h"
#include "region/line_readers.h"
#include "region/region_index.h"

namespace vok::region {

void AddEntriesFromFile(int fd) {
  char code[kFieldSize];
  char name[kFieldSize];
  IndexAppender index;
  BlockBytes bytes(fd);
  for (;;) {
    switch (ReadIndexEntry(bytes, code, name)) {
      case IndexEntry::kEntry:
        index.Add(code, name);
        break;
      case IndexEntry::kNoEntry:
        break;
      case IndexEntry::kEnd:
        return;
    }
  }
}

}  // namespace vok::region
