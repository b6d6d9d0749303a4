// The table of the region name index: the bucket heads, the list of the
// buckets that have a head, and the walks and links of their chains. What a
// node holds and how it is made and freed is region_nodes.h's.
#ifndef VOK_REGION_REGION_TABLE_H
#define VOK_REGION_REGION_TABLE_H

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

// Makes node (unlinked) the head of its bucket's chain, ahead of the nodes
// there.
void LinkAtFront(RegionNode* node);

// Reverses every chain. A build into an empty index links each node at the
// front of its chain (no walk, no tail kept per bucket) and then reverses the
// chains, which leaves each in file order.
void ReverseChains();

// Takes every node out of the table, chain by chain in the order the buckets
// got their heads: take(node, context) is called once for each (it may free
// the node), and the table is empty afterwards.
void TakeAllNodes(void (*take)(RegionNode* node, void* context), void* context);

}  // namespace vok::region

// The bucket heads, in static storage so that the index is empty when the
// library is loaded. Each chain keeps its nodes in the order they were added.
// Read it; only the functions above change it.
extern RegionNode* g_regionTable[vok::region::kBucketCount];

#endif  // VOK_REGION_REGION_TABLE_H
