// The process-wide region name index: a fixed table of chained buckets.
// Nothing here is locked; region calls are made one at a time.
#include "region/region_index.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "region/address_order.h"

using vok::region::BucketOf;
using vok::region::kBucketCount;

RegionNode* g_regionTable[kBucketCount];

namespace {

// Occupied buckets: the buckets that have a head, in the order they got it.
// release visits these instead of all 65535, so emptying a small index (a
// fuzz input's, say) costs what its nodes cost, not a walk of the table.
uint16_t g_occupied[kBucketCount];
int g_occupiedCount = 0;

// How many nodes ahead a walk fetches the node it will need.
constexpr int kPrefetchAhead = 8;

void FreeOne(RegionNode* node) {
  free(node->key);
  free(node->name);
  free(node->component);
  free(node);
}

}  // namespace

namespace vok::region {

char* CopyText(const char* text, size_t length) {
  char* copy = static_cast<char*>(malloc(length + 1));
  if (copy) {
    memcpy(copy, text, length);
    copy[length] = '\0';
  }
  return copy;
}

RegionNode* MakeNode(const char* key, size_t key_length, const char* name, size_t name_length,
                     int hash) {
  RegionNode* node = static_cast<RegionNode*>(malloc(sizeof(RegionNode)));
  char* key_copy = CopyText(key, key_length);
  char* name_copy = CopyText(name, name_length);
  if (!node || !key_copy || !name_copy) {
    free(node);
    free(key_copy);
    free(name_copy);
    return nullptr;
  }
  node->hash = hash;
  node->key = key_copy;
  node->name = name_copy;
  node->childCount = 0;
  node->component = nullptr;
  node->next = nullptr;
  return node;
}

RegionNode* LastNode(int bucket) {
  RegionNode* last = g_regionTable[bucket];
  while (last && last->next) last = last->next;
  return last;
}

void LinkBehind(RegionNode* node, RegionNode* last) {
  if (last) {
    last->next = node;
    return;
  }
  const int bucket = BucketOf(node->hash);
  g_regionTable[bucket] = node;
  g_occupied[g_occupiedCount++] = static_cast<uint16_t>(bucket);
}

const uint16_t* OccupiedBuckets(int* count) {
  *count = g_occupiedCount;
  return g_occupied;
}

}  // namespace vok::region

// Walks the chain on every call: the table keeps no tails.
extern "C" VOK_REGION_EXPORT void addNode(const char* key, const char* name) {
  if (key == nullptr || name == nullptr) return;
  const int hash = BKDRHash(key);
  RegionNode* node = vok::region::MakeNode(key, strlen(key), name, strlen(name), hash);
  // A node whose memory cannot be had is left out rather than added half-made.
  if (node) vok::region::LinkBehind(node, vok::region::LastNode(BucketOf(hash)));
}

extern "C" VOK_REGION_EXPORT RegionNode* findNode(const char* key) {
  if (key == nullptr) return nullptr;
  const int hash = BKDRHash(key);
  for (RegionNode* node = g_regionTable[BucketOf(hash)]; node; node = node->next) {
    // The stored hash rules out most nodes before any string is compared.
    if (node->hash == hash && strcmp(node->key, key) == 0) return node;
  }
  return nullptr;
}

extern "C" VOK_REGION_EXPORT void freeNode(RegionNode* node) {
  // A loop rather than recursion: a chain may be as long as the file.
  while (node) {
    RegionNode* next = node->next;
    FreeOne(node);
    node = next;
  }
}

namespace vok::region {

namespace {

// Adds every node of the index to nodes, chain by chain in the order the
// buckets got their heads; false when the list ran out of memory.
bool GatherNodes(AddressOrder* nodes) {
  for (int i = 0; i < g_occupiedCount; ++i) {
    // Prefetched chains: the head of a chain a few buckets ahead is fetched
    // while this one is walked, so the walk does not wait on one cache miss
    // after another.
    if (i + kPrefetchAhead < g_occupiedCount) {
      __builtin_prefetch(g_regionTable[g_occupied[i + kPrefetchAhead]]);
    }
    for (RegionNode* node = g_regionTable[g_occupied[i]]; node; node = node->next) {
      if (!nodes->Add(node)) return false;
    }
  }
  return true;
}

void ClearTable() {
  for (int i = 0; i < g_occupiedCount; ++i) g_regionTable[g_occupied[i]] = nullptr;
  g_occupiedCount = 0;
}

}  // namespace

void FreeNodes(AddressOrder::Range nodes) {
  for (void** node = nodes.begin(); node != nodes.end(); ++node) {
    if (nodes.end() - node > kPrefetchAhead) __builtin_prefetch(node[kPrefetchAhead]);
    FreeOne(static_cast<RegionNode*>(*node));
  }
}

void ReleaseIndex(AddressOrder* freed) {
  // Address-ordered release: the nodes are freed in the order of their
  // addresses, not bucket by bucket (which is the order of their hashes, all
  // over the heap). Freed in order, the blocks go back to the allocator as
  // neighbours, so it can merge them and hand them out again in order, and the
  // next build writes its nodes one after another instead of scattering them
  // over the heap (a build after a scattered release costs several times more).
  if (GatherNodes(freed)) {
    FreeNodes(freed->Sorted());
  } else {
    // No memory for the list: the chains as they are.
    for (int i = 0; i < g_occupiedCount; ++i) freeNode(g_regionTable[g_occupied[i]]);
  }
  ClearTable();
}

bool TakeIndex(AddressOrder* nodes) {
  if (!GatherNodes(nodes)) return false;
  ClearTable();
  return true;
}

}  // namespace vok::region

extern "C" VOK_REGION_EXPORT void release(void) {
  vok::region::AddressOrder freed;
  vok::region::ReleaseIndex(&freed);
}
