#include "region/region_table.h"

#include <string.h>

RegionNode* g_regionTable[vok::region::kBucketCount];

namespace vok::region {

namespace table_detail {
// Occupied buckets: the buckets that have a head, in the order they got it.
// Emptying the table visits these instead of all 65535, so emptying a small
// index (a fuzz input's, say) costs what its nodes cost, not a walk of the table.
uint16_t g_occupied[kBucketCount];
int g_occupiedCount = 0;
}  // namespace table_detail

using table_detail::g_occupied;
using table_detail::g_occupiedCount;

RegionNode* FindInTable(const char* key, int hash) {
  for (RegionNode* node = g_regionTable[BucketOf(hash)]; node; node = node->next) {
    // The stored hash rules out most nodes before any string is compared.
    if (node->hash == hash && strcmp(node->key, key) == 0) return node;
  }
  return nullptr;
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
