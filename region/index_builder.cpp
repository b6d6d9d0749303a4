// Filling the name index from a region file: the file's entries are read
// line by line, each made a node (of the NodeSource handed in) and linked into
// its bucket's chain, each chain in file order.
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "region/bkdr_hash.h"
#include "region/byte_sources.h"
#include "region/line_readers.h"
#include "region/region_index.h"
#include "region/region_nodes.h"
#include "region/region_table.h"

namespace vok::region {

namespace {

// Calls on_entry(code, code_room, name, name_room) for every line of the file
// that has a "|", in file order: the code and the name as C text of at most
// 511 bytes, each ending at its first NUL or after its room.
template <typename OnEntry>
void ForEachEntry(int fd, OnEntry on_entry) {
  BlockBytes bytes(fd);
  char code[kFieldSize];
  char name[kFieldSize];
  for (;;) {
    // Whole lines found with memchr: a line is one entry, as ReadIndexEntry reads it.
    const char* begin;
    const char* end;
    if (bytes.NextLine(&begin, &end)) {
      const char* bar = static_cast<const char*>(memchr(begin, '|', end - begin));
      if (bar != nullptr) {
        on_entry(begin, std::min<size_t>(bar - begin, kFieldMaxLength), bar + 1,
                 std::min<size_t>(end - bar - 1, kFieldMaxLength));
      }
      continue;
    }
    // A line longer than a block, or the end of the file: byte by byte.
    switch (ReadIndexEntry(bytes, code, name)) {
      case IndexEntry::kEntry:
        on_entry(code, kFieldSize, name, kFieldSize);
        break;
      case IndexEntry::kNoEntry:
        break;
      case IndexEntry::kEnd:
        return;
    }
  }
}

// Builds into an empty index: each node at the front of its chain, then every
// chain reversed into file order, with no tail kept per bucket (a table-sized
// block from the heap per build, which Scudo maps afresh each time;
// bench/run-region.sh, the app's path: the first build).
void BuildStreaming(int fd, NodeSource* nodes) {
  ForEachEntry(fd, [&](const char* code, size_t code_room, const char* name, size_t name_room) {
    size_t key_length;
    const int hash = BoundedBKDRHash(code, code_room, &key_length);
    const char* name_nul = static_cast<const char*>(memchr(name, '\0', name_room));
    const size_t name_length = name_nul ? name_nul - name : name_room;
    RegionNode* node = nodes->Make(code, key_length, name, name_length, hash);
    // A node whose memory cannot be had is left out rather than added half-made.
    if (node) LinkAtFront(node);
  });
  ReverseChains();
}

}  // namespace

void ReplaceIndexFromFile(int fd) {
  NodeSource old_nodes;
  old_nodes.TakeIndex();
  BuildStreaming(fd, &old_nodes);
}

}  // namespace vok::region
