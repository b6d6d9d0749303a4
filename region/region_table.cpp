#include <stdint.h>
#include <string.h>

#include "region/region_index.h"

RegionNode* g_regionTable[vok::region::kBucketCount];

namespace vok::region {

namespace {
// Occupied buckets: the buckets that have a head, in the order they got it.
// Emptying the table visits these instead of all 65535, so emptying a small
// index (a fuzz input's, say) costs what its nodes cost, not a walk of the table.
uint16_t g_occupied[kBucketCount];
int g_occupiedCount = 0;
}  // namespace

RegionNode* FindInTable(const char* key, int hash) {
  for (RegionNode* node = g_regionTable[BucketOf(hash)]; node; node = node->next) {
    // The stored hash rules out most nodes before any string is compared.
    if (node->hash == hash && strcmp(node->key, key) == 0) return node;
  }
  return nullptr;
}

RegionNode* FindSpanInTable(const char* key, size_t length, int hash) {
  for (RegionNode* node = g_regionTable[BucketOf(hash)]; node; node = node->next) {
    // strncmp stops at the NUL of a shorter stored key.
    if (node->hash == hash && strncmp(node->key, key, length) == 0 && node->key[length] == '\0') {
      return node;
    }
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

void LinkAtFront(RegionNode* node) {
  const int bucket = BucketOf(node->hash);
  RegionNode*& head = g_regionTable[bucket];
  if (head == nullptr) g_occupied[g_occupiedCount++] = static_cast<uint16_t>(bucket);
  node->next = head;
  head = node;
}

void ReverseChains() {
  for (int i = 0; i < g_occupiedCount; ++i) {
    RegionNode*& head = g_regionTable[g_occupied[i]];
    RegionNode* reversed = nullptr;
    for (RegionNode* node = head; node;) {
      RegionNode* next = node->next;
      node->next = reversed;
      reversed = node;
      node = next;
    }
    head = reversed;
  }
}

void TakeAllNodes(void (*take)(RegionNode* node, void* context), void* context) {
  for (int i = 0; i < g_occupiedCount; ++i) {
    RegionNode*& head = g_regionTable[g_occupied[i]];
    for (RegionNode* node = head; node;) {
      RegionNode* next = node->next;
      take(node, context);
      node = next;
    }
    head = nullptr;
  }
  g_occupiedCount = 0;
}

}  // namespace vok::region
