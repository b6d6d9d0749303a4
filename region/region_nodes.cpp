#include <stdlib.h>
#include <string.h>

#include "region/region_index.h"

namespace vok::region {

namespace {

void Fill(RegionNode* node, char* key, char* name, int hash) {
  node->hash = hash;
  node->key = key;
  node->name = name;
  node->childCount = 0;
  node->component = nullptr;
  node->next = nullptr;
}

}  // namespace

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
  Fill(node, key_copy, name_copy, hash);
  return node;
}

void FreeOneNode(RegionNode* node) {
  free(node->key);
  free(node->name);
  free(node->component);
  free(node);
}

}  // namespace vok::region
