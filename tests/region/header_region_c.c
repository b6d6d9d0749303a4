/* region.h compiled as C, first and alone: a sibling written in C includes it
   as it is. The declarations must have exactly these types. */
#include <stddef.h>
#include <vok/region.h>

int (*const vok_test_hash)(const char*) = BKDRHash;
int (*const vok_test_myfgets)(FILE*, int, char*, int) = myfgets;
int (*const vok_test_myrgets)(FILE*, char*, int*, char*, char*) = myrgets;
void (*const vok_test_add)(const char*, const char*) = addNode;
RegionNode* (*const vok_test_find)(const char*) = findNode;
void (*const vok_test_free)(RegionNode*) = freeNode;
void (*const vok_test_release)(void) = release;

/* The node's fields in their order, as a C struct. */
typedef char vok_test_hash_first[offsetof(RegionNode, hash) == 0 ? 1 : -1];
typedef char
    vok_test_next_last[offsetof(RegionNode, next) > offsetof(RegionNode, component) ? 1 : -1];

/* Called from the C++ side of the test, so that the C translation unit runs. */
int vok_test_region_from_c(void) {
  RegionNode node = {0, NULL, NULL, 0, NULL, NULL};
  return vok_test_hash("abc") + node.childCount;
}
