// The process-wide region name index: a fixed table of chained buckets.
// Nothing here is locked; region calls are made one at a time.
#include "region/region_index.h"

#include <stdlib.h>
#include <string.h>

using vok::region::BucketOf;
using vok::region::kBucketCount;

RegionNode* g_regionTable[kBucketCount];

namespace {

// The last node of each non-empty chain, so that appending does not walk the
// chain (a file with many equal codes would otherwise build in quadratic time).
// Only meaningful where the bucket's head is set.
RegionNode* g_regionTails[kBucketCount];

char* CopyString(const char* s) {
  const size_t size = strlen(s) + 1;
  char* copy = static_cast<char*>(malloc(size));
  if (copy) memcpy(copy, s, size);
  return copy;
}

}  // namespace

extern "C" VOK_REGION_EXPORT void addNode(const char* key, const char* name) {
  if (key == nullptr || name == nullptr) return;
  RegionNode* node = static_cast<RegionNode*>(malloc(sizeof(RegionNode)));
  char* key_copy = CopyString(key);
  char* name_copy = CopyString(name);
  if (!node || !key_copy || !name_copy) {
    // Out of memory: the entry is left out rather than added half-made.
    free(node);
    free(key_copy);
    free(name_copy);
    return;
  }
  node->hash = BKDRHash(key);
  node->key = key_copy;
  node->name = name_copy;
  node->childCount = 0;
  node->component = nullptr;
  node->next = nullptr;

  const int bucket = BucketOf(node->hash);
  if (g_regionTable[bucket] == nullptr) {
    g_regionTable[bucket] = node;
  } else {
    g_regionTails[bucket]->next = node;
  }
  g_regionTails[bucket] = node;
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
    free(node->key);
    free(node->name);
    free(node->component);
    free(node);
    node = next;
  }
}

extern "C" VOK_REGION_EXPORT void release(void) {
  for (int bucket = 0; bucket < kBucketCount; ++bucket) {
    if (g_regionTable[bucket]) {
      freeNode(g_regionTable[bucket]);
      g_regionTable[bucket] = nullptr;
      g_regionTails[bucket] = nullptr;
    }
  }
}
