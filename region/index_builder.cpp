// Filling the name index from a region file: the file's entries are read line
// by line, each made a node (of the NodeSource handed in) and linked at the
// end of its bucket's chain, in file order.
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

// Links nodes at the end of their buckets' chains, in the order they come.
// The last node of each chain that the build has touched is kept, so a line
// costs no walk of its chain (found once per bucket with LastNode).
class ChainLinker {
 public:
  ChainLinker() : tails_(static_cast<RegionNode**>(calloc(kBucketCount, sizeof *tails_))) {}
  ~ChainLinker() { free(tails_); }
  ChainLinker(const ChainLinker&) = delete;
  ChainLinker& operator=(const ChainLinker&) = delete;

  void Link(RegionNode* node) {
    const int bucket = BucketOf(node->hash);
    // Without memory for the tails, each chain is walked as addNode walks it.
    RegionNode* last = tails_ && tails_[bucket] ? tails_[bucket] : LastNode(bucket);
    LinkBehind(node, last);
    if (tails_) tails_[bucket] = node;
  }

 private:
  RegionNode** tails_;
};

void Build(int fd, NodeSource* nodes) {
  ChainLinker chains;
  ForEachEntry(fd, [&](const char* code, size_t code_room, const char* name, size_t name_room) {
    size_t key_length;
    const int hash = BoundedBKDRHash(code, code_room, &key_length);
    const char* name_nul = static_cast<const char*>(memchr(name, '\0', name_room));
    const size_t name_length = name_nul ? name_nul - name : name_room;
    RegionNode* node = nodes->Make(code, key_length, name, name_length, hash);
    // A node whose memory cannot be had is left out rather than added half-made.
    if (node) chains.Link(node);
  });
}

}  // namespace

void AddEntriesFromFile(int fd) {
  NodeSource new_nodes;
  Build(fd, &new_nodes);
}

void ReplaceIndexFromFile(int fd) {
  NodeSource old_nodes;
  old_nodes.TakeIndex();
  Build(fd, &old_nodes);
}

}  // namespace vok::region
