#include "region/line_readers.h"
#include "region/region_index.h"

namespace vok::region {

void AddEntriesFromFile(FILE* file) {
  char code[kFieldSize];
  char name[kFieldSize];
  StreamLock lock(file);
  for (;;) {
    switch (ReadIndexEntryUnlocked(file, code, name)) {
      case IndexEntry::kEntry:
        addNode(code, name);
        break;
      case IndexEntry::kNoEntry:
        break;
      case IndexEntry::kEnd:
        return;
    }
  }
}

}  // namespace vok::region
