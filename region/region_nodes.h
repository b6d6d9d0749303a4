// A node's life, in one place: the one way a node is made (MakeNode, or
// NodeSource::Make of an old node's memory) and the one way it is freed
// (FreeOneNode). A node is one malloc block, and each of its strings another,
// as region.h promises; the node owns them.
#ifndef VOK_REGION_REGION_NODES_H
#define VOK_REGION_REGION_NODES_H

#include <stddef.h>
#include <vok/region.h>

#include "region/address_order.h"

namespace vok::region {

// A malloc'd copy of text's first length bytes and a NUL; null when memory
// runs out.
char* CopyText(const char* text, size_t length);

// A new unlinked node with copies of key and name (of the given lengths,
// without their NUL), the key's hash, no children and no component; null when
// memory runs out, with nothing left allocated.
RegionNode* MakeNode(const char* key, size_t key_length, const char* name, size_t name_length,
                     int hash);

// Frees node and its strings; not the nodes behind it.
void FreeOneNode(RegionNode* node);

// Where a build takes its nodes from: new ones, or after TakeIndex the old
// index's nodes while any are left. Taking them over spares the allocator
// freeing three blocks a line and handing out as many again. Rebuild of
// 200,100 lines, old nodes taken over against release and a first build:
// glibc 23.5 against about 55 ms, Scudo 85 against about 210, jemalloc 17.7
// against about 30.
class NodeSource {
 public:
  NodeSource() = default;  // holds no old nodes: every node is a new one
  // Frees the old nodes not handed out.
  ~NodeSource();
  NodeSource(const NodeSource&) = delete;
  NodeSource& operator=(const NodeSource&) = delete;

  // Takes every node out of the index to be used again; the index is empty
  // afterwards. Nodes that the list of them has no memory for are freed.
  void TakeIndex();

  // A node as MakeNode makes it. An old node's block serves it while any is
  // left, and an old key or name block its new text when the old text is at
  // least as long (the block has room); otherwise that block is freed and one
  // of the new length made. Null when memory runs out, with nothing of it left
  // allocated.
  RegionNode* Make(const char* key, size_t key_length, const char* name, size_t name_length,
                   int hash);

 private:
  AddressOrder old_;
  size_t held_ = 0;   // old nodes in old_
  size_t taken_ = 0;  // of them handed out
};

}  // namespace vok::region

#endif  // VOK_REGION_REGION_NODES_H
