// The region name index, one part of the region decoder: BKDRHash's steps,
// the table of 65535 chained buckets (its heads and occupied buckets are the
// table's own, in region_table.cpp), a node's life (made, freed),
// and the build from a region file. The exported index functions are in
// region_index.cpp. Files: bkdr_hash.cpp, region_table.cpp, region_nodes.cpp,
// release_order.cpp, index_builder.cpp, region_index.cpp.
#ifndef VOK_REGION_REGION_INDEX_H
#define VOK_REGION_REGION_INDEX_H

#include <stddef.h>
#include <vok/region.h>

#include <utility>

// ---- BKDRHash's steps, for callers that hash text of a known extent (the
// exported BKDRHash is in bkdr_hash.cpp).

namespace vok::region {

// BKDRHash of text up to its first NUL or its first `room` bytes, whichever
// ends first; *length gets the number of bytes hashed, the length of the text
// as C reads it.
inline int BoundedBKDRHash(const char* text, size_t room, size_t* length) {
  // All 32 bits take part in every step; only the result drops the top bit.
  unsigned int h = 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  size_t i = 0;
  for (; i < room && p[i]; ++i) h = h * 1313u + p[i];
  *length = i;
  return static_cast<int>(h & 0x7FFFFFFFu);
}

}  // namespace vok::region

// ---- The table: the bucket heads, the list of the buckets that have a head,
// and the walks and links of their chains (region_table.cpp).

namespace vok::region {

// The table never grows or rehashes. 65535, not 65536: a key's bucket is its
// hash modulo 65535.
constexpr int kBucketCount = 65535;

inline int BucketOf(int hash) { return hash % kBucketCount; }

// The first node of key's chain with that hash and key; null when none.
RegionNode* FindInTable(const char* key, int hash);

// As FindInTable, for the key of the first length bytes of key (no NUL among
// them), which need not be NUL-terminated.
RegionNode* FindSpanInTable(const char* key, size_t length, int hash);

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

// ---- A node's life, in one place (region_nodes.cpp): the one way a node is
// made (MakeNode) and the one way it is freed (FreeOneNode). A node and its
// key are one malloc block, the key behind the node; its name and component
// are blocks of their own, which a sibling may replace (region.h). The node
// owns them. A node of a sibling's making, each string a block of its own, is
// freed the same way.

namespace vok::region {

// A malloc'd copy of text's first length bytes and a NUL; null when memory
// runs out.
char* CopyText(const char* text, size_t length);

// A new unlinked node with copies of key (in the node's block) and name (of
// the given lengths, without their NUL), the key's hash, no children and no component; null when
// memory runs out, with nothing left allocated.
RegionNode* MakeNode(const char* key, size_t key_length, const char* name, size_t name_length,
                     int hash);

// Frees node and its strings, whether MakeNode or a sibling made it; not the
// nodes behind it.
void FreeOneNode(RegionNode* node);

// Empties the table and frees every node, in the order of their addresses
// (release_order.cpp). Freed in order, the blocks go back to the allocator as
// neighbours and come out of it in order again, so the next build's nodes lie
// one after another instead of all over the heap (bench/run-region.sh: the
// stress file's getLocName and first build after a release, under Scudo and
// glibc).
void FreeAllNodes();

}  // namespace vok::region

// ---- The radix sorts of the build (entries by bucket) and of release (nodes
// by address) are made of this pass.

namespace vok::region {

// One stable pass of a radix sort: the count items of from go to `to` in the
// order of their byte digit(item) (0 to 255), items of one digit in the order
// they had. Byte digits keep the counts at 2 KiB of stack: the natives that
// build and release run on stacks of 32 KiB.
template <typename Item, typename Digit>
void StableBytePass(Item* from, Item* to, size_t count, Digit digit) {
  size_t starts[256] = {};
  for (size_t i = 0; i < count; ++i) ++starts[digit(from[i])];
  size_t start = 0;
  for (size_t& s : starts) start += std::exchange(s, start);
  for (size_t i = 0; i < count; ++i) to[starts[digit(from[i])]++] = from[i];
}

}  // namespace vok::region

// ---- The build from a region file (index_builder.cpp).

namespace vok::region {

// Empties the index and adds one node per line of the file open on fd that
// has a "|" (ReadIndexEntry), from the current position to the end, in file
// order: release, then addNode of each entry, with the same result.
void ReplaceIndexFromFile(int fd);

}  // namespace vok::region

#endif  // VOK_REGION_REGION_INDEX_H
