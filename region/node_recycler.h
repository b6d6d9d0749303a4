// Recycled nodes: a build that replaces the index takes the old nodes over
// instead of freeing them and asking the allocator for as many blocks again.
#ifndef VOK_REGION_NODE_RECYCLER_H
#define VOK_REGION_NODE_RECYCLER_H

#include <stddef.h>

#include "region/address_order.h"
#include "region/region.h"

namespace vok::region {

// Freeing the old index's three blocks a line and allocating three new ones
// costs about as much as all the rest of a build. So a node block is used
// again for a new node, and a key or name block for the new text when its
// old text is at least as long (the block has room); otherwise that block is
// freed and one of the new length made. The old nodes are handed out chain by
// chain, which for an index the builder made is the order it made them in:
// a file built again gives each line the blocks its line had, and allocates
// nothing. Each node and string is still a block of its own from malloc,
// owned by the index as any other.
class NodeRecycler {
 public:
  NodeRecycler() = default;  // holds no old nodes: every node is a new one
  // Frees the old nodes not handed out, in address order, as release frees.
  ~NodeRecycler();
  NodeRecycler(const NodeRecycler&) = delete;
  NodeRecycler& operator=(const NodeRecycler&) = delete;

  // Takes every node out of the index to be used again; the index is empty
  // afterwards. Without memory for the list of them, they are freed as
  // release frees them instead.
  void TakeIndex();

  // A node as MakeNode makes it (unlinked, no children, no component), of an
  // old node's blocks while any is left; null when memory runs out, with
  // nothing of it left allocated.
  RegionNode* Make(const char* key, size_t key_length, const char* name, size_t name_length,
                   int hash);

 private:
  AddressOrder nodes_;
  size_t held_ = 0;   // old nodes in nodes_
  size_t taken_ = 0;  // of them handed out
};

}  // namespace vok::region

#endif  // VOK_REGION_NODE_RECYCLER_H
