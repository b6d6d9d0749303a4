// Freeing the index's nodes with every free of the test recorded, and realloc
// made to fail on demand: the executable is linked with both wrapped
// (-Wl,--wrap=free,--wrap=realloc), so the library's own calls come here too.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <vok/region.h>

#include <set>
#include <string>

#include "region/region_index.h"

namespace {

bool g_recording = false;
std::set<void*>* g_freed = nullptr;
int g_freedTwice = 0;
// realloc fails for more than this many bytes.
size_t g_reallocLimit = SIZE_MAX;

}  // namespace

extern "C" void __real_free(void* p);
extern "C" void __wrap_free(void* p) {
  if (g_recording && p != nullptr) {
    g_recording = false;  // the set's own allocations stay out of the record
    if (!g_freed->insert(p).second) ++g_freedTwice;
    g_recording = true;
  }
  __real_free(p);
}

extern "C" void* __real_realloc(void* p, size_t size);
extern "C" void* __wrap_realloc(void* p, size_t size) {
  return size > g_reallocLimit ? nullptr : __real_realloc(p, size);
}

namespace {

// Nodes made by hand, as a sibling library may: each string malloc'd.
RegionNode* MakeNode(const char* key, const char* component, RegionNode* next,
                     std::set<void*>* blocks) {
  auto* node = static_cast<RegionNode*>(malloc(sizeof(RegionNode)));
  *node = {BKDRHash(key), strdup(key), strdup("name"), 0, component ? strdup(component) : nullptr,
           next};
  for (void* block : {static_cast<void*>(node), static_cast<void*>(node->key),
                      static_cast<void*>(node->name), static_cast<void*>(node->component)}) {
    if (block) blocks->insert(block);
  }
  return node;
}

TEST(FreeNode, FreesTheNodeItsStringsAndTheRestOfTheChain) {
  std::set<void*> made;
  RegionNode* head =
      MakeNode("a", "a", MakeNode("b", nullptr, MakeNode("c", "c", nullptr, &made), &made), &made);
  std::set<void*> freed;
  g_freed = &freed;
  g_recording = true;
  freeNode(head);
  g_recording = false;
  EXPECT_EQ(freed, made);
}

TEST(FreeNode, FreesNothingForNull) {
  std::set<void*> freed;
  g_freed = &freed;
  g_recording = true;
  freeNode(nullptr);
  g_recording = false;
  EXPECT_TRUE(freed.empty());
}

}  // namespace
