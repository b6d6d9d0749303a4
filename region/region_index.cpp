// The process-wide region name index: a fixed table of chained buckets.
// Nothing here is locked; region calls are made one at a time.
#include "region/region_index.h"

#include <stdlib.h>
#include <string.h>

using vok::region::BucketOf;
using vok::region::kBucketCount;

RegionNode* g_regionTable[kBucketCount];

namespace {

char* CopyString(const char* s) {
  const size_t size = strlen(s) + 1;
  char* copy = static_cast<char*>(malloc(size));
  if (copy) memcpy(copy, s, size);
  return copy;
}

// A new unlinked node with copies of key and name; null for a null argument
// and when memory runs out (the entry is left out rather than added half-made).
RegionNode* MakeNode(const char* key, const char* name) {
  if (key == nullptr || name == nullptr) return nullptr;
  RegionNode* node = static_cast<RegionNode*>(malloc(sizeof(RegionNode)));
  char* key_copy = CopyString(key);
  char* name_copy = CopyString(name);
  if (!node || !key_copy || !name_copy) {
    free(node);
    free(key_copy);
    free(name_copy);
    return nullptr;
  }
  node->hash = BKDRHash(key);
  node->key = key_copy;
  node->name = name_copy;
  node->childCount = 0;
  node->component = nullptr;
  node->next = nullptr;
  return node;
}

// The last node of bucket's chain as it stands now; null for an empty bucket.
RegionNode* LastNode(int bucket) {
  RegionNode* last = g_regionTable[bucket];
  while (last && last->next) last = last->next;
  return last;
}

// Links node behind last, or makes it the head of its bucket when last is null.
void Link(RegionNode* node, RegionNode* last) {
  if (last) {
    last->next = node;
  } else {
    g_regionTable[BucketOf(node->hash)] = node;
  }
}

}  // namespace

namespace vok::region {

namespace {
// The tails of the one living IndexAppender; static, as it is too big for a stack.
RegionNode* g_passTails[kBucketCount];
}  // namespace

IndexAppender::IndexAppender() : tails_(g_passTails) { memset(g_passTails, 0, sizeof g_passTails); }

void IndexAppender::Add(const char* key, const char* name) {
  RegionNode* node = MakeNode(key, name);
  if (node == nullptr) return;
  RegionNode*& tail = tails_[BucketOf(node->hash)];
  if (tail == nullptr) tail = LastNode(BucketOf(node->hash));
  Link(node, tail);
  tail = node;
}

}  // namespace vok::region

// Walks the chain on every call: a sibling library may have relinked or freed
// nodes through `next` since the last one, so no remembered tail can be trusted.
extern "C" VOK_REGION_EXPORT void addNode(const char* key, const char* name) {
  RegionNode* node = MakeNode(key, name);
  if (node) Link(node, LastNode(BucketOf(node->hash)));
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
    }
  }
}
