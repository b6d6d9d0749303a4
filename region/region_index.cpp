// The exported functions of the process-wide region name index, over its
// table and its nodes (region_index.h). Nothing here is
// locked; region calls are made one at a time (region.h).
#include "region/region_index.h"

#include <string.h>

extern "C" VOK_EXPORT void addNode(const char* key, const char* name) {
  if (key == nullptr || name == nullptr) return;
  const int hash = BKDRHash(key);
  RegionNode* node = vok::region::MakeNode(key, strlen(key), name, strlen(name), hash);
  // A node whose memory cannot be had is left out rather than added half-made.
  // The chain is walked on every call: the table keeps no tails.
  if (node) vok::region::LinkBehind(node, vok::region::LastNode(vok::region::BucketOf(hash)));
}

extern "C" VOK_EXPORT RegionNode* findNode(const char* key) {
  if (key == nullptr) return nullptr;
  return vok::region::FindInTable(key, BKDRHash(key));
}

extern "C" VOK_EXPORT void freeNode(RegionNode* node) {
  // A loop rather than recursion: a chain may be as long as the file.
  while (node) {
    RegionNode* next = node->next;
    vok::region::FreeOneNode(node);
    node = next;
  }
}

extern "C" VOK_EXPORT void release(void) { vok::region::FreeAllNodes(); }
