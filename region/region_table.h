// The table of the region name index: the bucket heads, the list of the
// buckets that have a head, and the walks and links of their chains. What a
// node holds and how it is made and freed is region_nodes.h's.
#ifndef VOK_REGION_REGION_TABLE_H
#define VOK_REGION_REGION_TABLE_H

#include <stdint.h>
#include <vok/region.h>

namespace vok::region {

// The table never grows or rehashes. 65535, not 65536: a key's bucket is its
// hash modulo 65535.
constexpr int kBucketCount = 65535;

inline int BucketOf(int hash) { return hash % kBucketCount; }

// The first node of key's chain with that hash and key; null when none.
RegionNode* FindInTable(const char* key, int hash);

// The last node of bucket's chain as it stands now; null for an empty bucket.
RegionNode* LastNode(int bucket);

// Links node (unlinked) behind last, the last node of its bucket's chain, or
// makes it the bucket's head when last is null.
void LinkBehind(RegionNode* node, RegionNode* last);

// The buckets that have a head, each once, in the order they got it: *count of them.
const uint16_t* OccupiedBuckets(int* count);

// Takes every node out of the table, chain by chain in the order the buckets
// got their heads: take(node) is called once for each (it may free the node),
// and the table is empty afterwards.
template <typename Take>
void TakeAllNodes(Take take);

}  // namespace vok::region

// The bucket heads, in static storage so that the index is empty when the
// library is loaded. Each chain keeps its nodes in the order they were added.
extern RegionNode* g_regionTable[vok::region::kBucketCount];

namespace vok::region {

namespace table_detail {
extern uint16_t g_occupied[kBucketCount];
extern int g_occupiedCount;
}  // namespace table_detail

template <typename Take>
void TakeAllNodes(Take take) {
  using table_detail::g_occupied;
  using table_detail::g_occupiedCount;
  for (int i = 0; i < g_occupiedCount; ++i) {
    RegionNode*& head = g_regionTable[g_occupied[i]];
    for (RegionNode* node = head; node;) {
      RegionNode* next = node->next;
      take(node);
      node = next;
    }
    head = nullptr;
  }
  g_occupiedCount = 0;
}

}  // namespace vok::region

#endif  // VOK_REGION_REGION_TABLE_H
