// freeNode with every free of the test recorded: the executable is linked with
// free wrapped (-Wl,--wrap=free), so the library's own calls come here too.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <set>

#include "region/region.h"

namespace {

bool g_recording = false;
std::set<void*>* g_freed = nullptr;

}  // namespace

extern "C" void __real_free(void* p);
extern "C" void __wrap_free(void* p) {
  if (g_recording && p != nullptr) {
    g_recording = false;  // the set's own allocations stay out of the record
    g_freed->insert(p);
    g_recording = true;
  }
  __real_free(p);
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
