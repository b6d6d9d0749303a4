// Emptying the index in address order: every node is gathered from the
// table, the list sorted by address, and the nodes freed in that order.
#include <stdint.h>
#include <stdlib.h>

#include <algorithm>
#include <utility>

#include "region/region_index.h"

namespace vok::region {

namespace {

// The nodes taken from the table, in a list grown as they come; a node that
// finds no room (memory ran out) is freed at once instead.
struct NodeList {
  RegionNode** nodes = nullptr;
  size_t count = 0;
  size_t capacity = 0;
};

void Gather(RegionNode* node, void* context) {
  NodeList* list = static_cast<NodeList*>(context);
  if (list->count == list->capacity) {
    const size_t capacity = list->capacity ? list->capacity * 2 : 1024;
    void* grown = realloc(list->nodes, capacity * sizeof(RegionNode*));
    if (grown == nullptr) {
      FreeOneNode(node);
      return;
    }
    list->nodes = static_cast<RegionNode**>(grown);
    list->capacity = capacity;
  }
  list->nodes[list->count++] = node;
}

uintptr_t AddressOf(const RegionNode* node) { return reinterpret_cast<uintptr_t>(node); }

// Sorts count nodes by address with a radix sort over the bits in which the
// addresses differ: a few passes where a comparison sort of a large index
// takes several times the frees it orders. False, the list unsorted, when
// there is no memory for the second list.
bool SortByAddress(RegionNode** nodes, size_t count) {
  if (count < 2 || std::is_sorted(nodes, nodes + count)) return true;
  uintptr_t lowest = AddressOf(nodes[0]);
  uintptr_t highest = lowest;
  uintptr_t differing = 0;
  for (size_t i = 1; i < count; ++i) {
    lowest = std::min(lowest, AddressOf(nodes[i]));
    highest = std::max(highest, AddressOf(nodes[i]));
    differing |= AddressOf(nodes[i]) ^ AddressOf(nodes[0]);
  }
  RegionNode** other = static_cast<RegionNode**>(malloc(count * sizeof(RegionNode*)));
  if (other == nullptr) return false;
  RegionNode** from = nodes;
  RegionNode** to = other;
  // Aligned blocks share their low bits, which sort nothing: the digits start
  // above them.
  for (int shift = __builtin_ctzll(differing);
       shift < static_cast<int>(sizeof(uintptr_t) * 8) && ((highest - lowest) >> shift) != 0;
       shift += 8) {
    StableBytePass(from, to, count, [&](const RegionNode* node) {
      return ((AddressOf(node) - lowest) >> shift) & 0xFF;
    });
    std::swap(from, to);
  }
  if (from != nodes) std::copy(from, from + count, nodes);
  free(other);
  return true;
}

}  // namespace

void FreeAllNodes() {
  NodeList list;
  TakeAllNodes(Gather, &list);
  // Unsorted when memory ran out: the frees are the same, in another order.
  SortByAddress(list.nodes, list.count);
  for (size_t i = 0; i < list.count; ++i) FreeOneNode(list.nodes[i]);
  free(list.nodes);
}

}  // namespace vok::region
