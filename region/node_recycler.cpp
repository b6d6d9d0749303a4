#include "region/node_recycler.h"

#include <stdlib.h>
#include <string.h>

#include "region/region_index.h"

namespace vok::region {

namespace {

// How many old nodes ahead Make fetches a node, and half as far its strings,
// so that neither is waited for when its turn comes.
constexpr size_t kFetchAhead = 16;

// old holding text now, when old's text is at least as long; else a new copy
// of text, old freed. Null when memory runs out.
char* Refill(char* old, const char* text, size_t length) {
  if (old != nullptr && strnlen(old, length) == length) {
    memcpy(old, text, length);
    old[length] = '\0';
    return old;
  }
  free(old);
  return CopyText(text, length);
}

}  // namespace

NodeRecycler::~NodeRecycler() {
  // Only the nodes held: a list that ran out of memory holds some that
  // TakeIndex has freed already.
  if (taken_ < held_) FreeNodes(nodes_.Sorted(taken_));
}

void NodeRecycler::TakeIndex() {
  if (vok::region::TakeIndex(&nodes_)) {
    const AddressOrder::Range nodes = nodes_.Added();
    held_ = nodes.end() - nodes.begin();
    return;
  }
  AddressOrder freed;
  ReleaseIndex(&freed);
}

RegionNode* NodeRecycler::Make(const char* key, size_t key_length, const char* name,
                               size_t name_length, int hash) {
  if (taken_ == held_) return MakeNode(key, key_length, name, name_length, hash);
  void** old = nodes_.Added().begin();
  if (taken_ + kFetchAhead < held_) __builtin_prefetch(old[taken_ + kFetchAhead]);
  if (taken_ + kFetchAhead / 2 < held_) {
    const RegionNode* soon = static_cast<const RegionNode*>(old[taken_ + kFetchAhead / 2]);
    __builtin_prefetch(soon->key);
    __builtin_prefetch(soon->name);
  }
  RegionNode* node = static_cast<RegionNode*>(old[taken_++]);
  free(node->component);
  node->component = nullptr;
  node->key = Refill(node->key, key, key_length);
  node->name = Refill(node->name, name, name_length);
  if (node->key == nullptr || node->name == nullptr) {
    free(node->key);
    free(node->name);
    free(node);
    return nullptr;
  }
  node->hash = hash;
  node->childCount = 0;
  node->next = nullptr;
  return node;
}

}  // namespace vok::region
