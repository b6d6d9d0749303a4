// Internal side of the region name index: its fixed table, the making and
// linking of nodes, and the filling of it from a region file.
#ifndef VOK_REGION_REGION_INDEX_H
#define VOK_REGION_REGION_INDEX_H

#include <stddef.h>
#include <stdint.h>

#include "region/address_order.h"
#include "region/region.h"

namespace vok::region {

// The table never grows or rehashes. 65535, not 65536: a key's bucket is its
// hash modulo 65535.
constexpr int kBucketCount = 65535;

inline int BucketOf(int hash) { return hash % kBucketCount; }

// A malloc'd copy of text's first length bytes and a NUL; null when memory
// runs out.
char* CopyText(const char* text, size_t length);

// A new unlinked node with copies of key and name (of the given lengths,
// without their NUL) and the key's hash; null when memory runs out, with
// nothing left allocated.
RegionNode* MakeNode(const char* key, size_t key_length, const char* name, size_t name_length,
                     int hash);

// The last node of bucket's chain as it stands now; null for an empty bucket.
RegionNode* LastNode(int bucket);

// Links node behind last, the last node of its bucket's chain, or makes it the
// bucket's head when last is null.
void LinkBehind(RegionNode* node, RegionNode* last);

// The buckets that have a head, each once, in the order they got it: *count of them.
const uint16_t* OccupiedBuckets(int* count);

// Frees every node, as release does, with freed as the list of them; the list's
// memory goes back when freed goes away.
void ReleaseIndex(AddressOrder* freed);

// Takes every node out of the index without freeing any: the index is empty
// afterwards and nodes holds them, chain by chain in the order the buckets got
// their heads. False, with the index as it was, when the list ran out of memory.
bool TakeIndex(AddressOrder* nodes);

// Frees each node of the list, its strings with it, in the list's order.
void FreeNodes(AddressOrder::Range nodes);

// Adds one node per line of the file open on fd that has a "|"
// (ReadIndexEntry), from the current position to the end, behind whatever the
// index holds already.
void AddEntriesFromFile(int fd);

// A build reads a file's entries in batches of at most this many bytes of
// text and entries each: 64 MiB and 4 Mi entries. Tests and fuzz targets set
// them small, so that short files take many batches.
struct BatchLimits {
  size_t text_bytes;
  size_t entries;
};
void SetBatchLimits(BatchLimits limits);

// Empties the index and adds the file's entries: release, then
// AddEntriesFromFile, with the same result.
void ReplaceIndexFromFile(int fd);

}  // namespace vok::region

// The bucket heads, in static storage so that the index is empty when the
// library is loaded. Each chain keeps its nodes in the order they were added.
extern RegionNode* g_regionTable[vok::region::kBucketCount];

#endif  // VOK_REGION_REGION_INDEX_H
