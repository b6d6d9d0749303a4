#include <stdlib.h>
#include <string.h>

#include "region/region_index.h"

namespace vok::region {

char* CopyText(const char* text, size_t length) {
  char* copy = static_cast<char*>(malloc(length + 1));
  if (copy) {
    memcpy(copy, text, length);
    copy[length] = '\0';
  }
  return copy;
}

namespace {

// Where an index node keeps its key: in the node's own block, one byte past
// the node. That address is odd, and malloc never hands one out, so a node a
// sibling made (its key a malloc'd block) is never taken for one of these.
char* InlineKeyOf(RegionNode* node) { return reinterpret_cast<char*>(node + 1) + 1; }

}  // namespace

RegionNode* MakeNode(const char* key, size_t key_length, const char* name, size_t name_length,
                     int hash) {
  // The key in the node's block: two allocations a line instead of three, and
  // a lookup compares the key on the node's own cache line (bench/run-region.sh:
  // the app path's first build and getLocName).
  RegionNode* node = static_cast<RegionNode*>(malloc(sizeof(RegionNode) + 1 + key_length + 1));
  char* name_copy = CopyText(name, name_length);
  if (!node || !name_copy) {
    free(node);
    free(name_copy);
    return nullptr;
  }
  char* key_copy = InlineKeyOf(node);
  memcpy(key_copy, key, key_length);
  key_copy[key_length] = '\0';
  node->hash = hash;
  node->key = key_copy;
  node->name = name_copy;
  node->childCount = 0;
  node->component = nullptr;
  node->next = nullptr;
  return node;
}

void FreeOneNode(RegionNode* node) {
  if (node->key != InlineKeyOf(node)) free(node->key);
  free(node->name);
  free(node->component);
  free(node);
}

}  // namespace vok::region
