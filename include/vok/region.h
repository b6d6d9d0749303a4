// libVokCommon's region name index and region file readers, for sibling
// native libraries. Plain C functions; part of the library's ABI. Usable from
// C and C++.
//
// Every function here follows three rules:
//
// - One call at a time. The index is one process-wide table that nothing
//   locks. No two region calls may run at once, on any threads: neither these
//   functions nor the natives of RegionCodeDecoder$DecoderJni, which the Java
//   peer class makes one at a time by holding the lock of DecoderJni. A sibling
//   that calls these functions while Java may call the natives holds that same
//   lock (MonitorEnter on the DecoderJni class) around its calls and around
//   every use of a node. Any thread may make the calls; the readers (myfgets,
//   myrgets) touch only the stream and buffers they are given.
// - A node lives until the next build or release. A RegionNode* from
//   findNode, or reached through `next`, is valid until the next
//   buildFromFile, release() or the unloading of the library. After that it
//   may point to freed memory or, silently, to another entry: a build makes
//   its nodes of the old nodes' memory.
// - What a sibling may change in a node: `childCount`, and `component` or
//   `name` replaced by another malloc'd string (the old one freed with free);
//   the index frees them with the node. `hash`, `key` and `next` belong to the
//   index: changed, lookups miss and chains lose or free nodes twice.
//   freeNode is for chains of a sibling's own making, never for nodes that
//   are in the index (release empties it).
#ifndef VOK_REGION_H
#define VOK_REGION_H

#include <stdio.h>
#include <vok/vok_export.h>

#ifdef __cplusplus
extern "C" {
#endif

// RegionNode: one entry of the process-wide index. The node owns key, name and
// component: name and component are malloc'd blocks of their own; the key of a
// node the index made lies in the node's own block. A node a sibling makes has
// every string malloc'd; release and freeNode free either kind.
// next links the nodes of one bucket in insertion order.
// See the rules above for what may change and for how long a node lives.
typedef struct RegionNode {
  int hash;
  char* key;
  char* name;
  int childCount;
  char* component;
  struct RegionNode* next;
} RegionNode;

// BKDRHash: the hash of s (0 to 2^31 - 1); 0 for null or "".
VOK_EXPORT int BKDRHash(const char* s);

// myfgets: reads up to delimiter (consumed, not stored) or size - 1 bytes into
// buffer, always NUL-terminated; 0, or EOF (-1) when the file ended first.
VOK_EXPORT int myfgets(FILE* file, int size, char* buffer, int delimiter);

// myrgets: reads one line into the three 512-byte component slots of
// components, key and name (512 bytes each) and its level; 0, or EOF (-1)
// when the file ended before a newline (nothing of that line is reported).
// Each field is cut to 511 bytes; a fourth or later component goes into no
// slot but counts in the level; after the first "|" the rest of the line is
// name; a line without "|" has level 0.
VOK_EXPORT int myrgets(FILE* file, char* components, int* level, char* key, char* name);

// addNode: appends a node with copies of key and name to key's bucket; a null
// key or name adds nothing.
VOK_EXPORT void addNode(const char* key, const char* name);
// findNode: the first node added with key, or null (also for a null key). The
// index keeps ownership.
VOK_EXPORT RegionNode* findNode(const char* key);
// freeNode: frees node, its strings and the rest of its chain; null does nothing.
VOK_EXPORT void freeNode(RegionNode* node);
// release: frees every node; the index is empty afterwards.
VOK_EXPORT void release(void);

#ifdef __cplusplus
}
#endif

#endif  // VOK_REGION_H
