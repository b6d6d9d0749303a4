// Internal side of the region name index: its fixed table and the filling of
// it from a region file.
#ifndef VOK_REGION_REGION_INDEX_H
#define VOK_REGION_REGION_INDEX_H

#include "region/region.h"

namespace vok::region {

// The table never grows or rehashes. 65535, not 65536: a key's bucket is its
// hash modulo 65535.
constexpr int kBucketCount = 65535;

inline int BucketOf(int hash) { return hash % kBucketCount; }

// Appends the nodes of one pass (a build from a file) as addNode does, without
// walking a chain per node: a bucket's tail is looked up on the pass's first
// node for it and remembered while the appender lives. Only one appender lives
// at a time, and nothing else changes the index meanwhile.
class IndexAppender {
 public:
  IndexAppender();
  IndexAppender(const IndexAppender&) = delete;
  IndexAppender& operator=(const IndexAppender&) = delete;

  void Add(const char* key, const char* name);

 private:
  RegionNode** tails_;  // per bucket: the last node, or null while not looked up
};

// Adds one node per line of the file open on fd that has a "|"
// (ReadIndexEntry), from the current position to the end, behind whatever the
// index holds already.
void AddEntriesFromFile(int fd);

}  // namespace vok::region

// The bucket heads, in static storage so that the index is empty when the
// library is loaded. Each chain keeps its nodes in the order they were added.
extern RegionNode* g_regionTable[vok::region::kBucketCount];

#endif  // VOK_REGION_REGION_INDEX_H
