// Filling the name index from a region file.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "region/bkdr_hash.h"
#include "region/byte_sources.h"
#include "region/line_readers.h"
#include "region/node_recycler.h"
#include "region/region_index.h"

namespace vok::region {

namespace {

// Bucket-grouped build: the entries of a file are read first, sorted by
// bucket (stably, so each bucket keeps file order), and the nodes made in that
// order. So the nodes of a chain lie side by side wherever the allocator
// places a run of blocks: a lookup walks neighbouring memory instead of taking
// a cache miss per node, each node links behind the node made just before it
// (still in the cache) instead of behind one made many lines earlier, and
// release later meets the nodes in the order they were made. The sort is a
// radix sort that reads and writes its lists in order, where linking entries
// bucket by bucket would jump all over them. A batch holds at most
// g_batchLimits; a larger file is built batch by batch, each sorted on its own.
BatchLimits g_batchLimits = {64 << 20, 4 << 20};

// One entry read from the file, before its node is made.
struct PendingEntry {
  uint32_t text;  // where its key starts in the batch's text; its name follows the key's NUL
  uint16_t key_length;
  uint16_t name_length;
  int hash;
  uint16_t bucket;
};

// Sorts count entries by bucket, stably, a byte of the bucket per pass, with
// scratch as the second list; the sorted entries end in *entries.
void SortByBucket(PendingEntry** entries, PendingEntry** scratch, size_t count) {
  PendingEntry* from = *entries;
  PendingEntry* to = *scratch;
  for (int shift = 0; shift < 16; shift += 8) {
    size_t starts[256] = {};
    for (size_t i = 0; i < count; ++i) ++starts[(from[i].bucket >> shift) & 0xFF];
    size_t start = 0;
    for (size_t& s : starts) start += std::exchange(s, start);
    for (size_t i = 0; i < count; ++i) to[starts[(from[i].bucket >> shift) & 0xFF]++] = from[i];
    std::swap(from, to);
  }
  *entries = from;
  *scratch = to;
}

class Batch {
 public:
  explicit Batch(size_t text_hint)
      : text_hint_(std::min(std::max<size_t>(text_hint, 64), g_batchLimits.text_bytes)) {}
  ~Batch() {
    free(text_);
    free(entries_);
    free(scratch_);
  }
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  // Adds an entry of key and name (each without NUL); false when there is no
  // memory for it.
  bool Add(const char* key, size_t key_length, const char* name, size_t name_length, int hash) {
    const size_t size = key_length + 1 + name_length + 1;
    if (text_size_ + size > text_capacity_ &&
        !Grow(&text_, &text_capacity_, text_size_ + size, text_hint_)) {
      return false;
    }
    if (entry_count_ == entry_capacity_ && !GrowEntries()) return false;
    char* text = text_ + text_size_;
    memcpy(text, key, key_length);
    text[key_length] = '\0';
    memcpy(text + key_length + 1, name, name_length);
    text[key_length + 1 + name_length] = '\0';
    entries_[entry_count_++] = {
        static_cast<uint32_t>(text_size_), static_cast<uint16_t>(key_length),
        static_cast<uint16_t>(name_length), hash, static_cast<uint16_t>(BucketOf(hash))};
    text_size_ += size;
    return true;
  }

  bool full() const {
    return text_size_ >= g_batchLimits.text_bytes || entry_count_ >= g_batchLimits.entries;
  }
  bool empty() const { return entry_count_ == 0; }

  // Makes and links the nodes, bucket by bucket, of the blocks nodes hands
  // out; the batch is empty afterwards.
  void MakeNodes(NodeRecycler* nodes) {
    SortByBucket(&entries_, &scratch_, entry_count_);
    int bucket = -1;
    RegionNode* last = nullptr;
    for (size_t i = 0; i < entry_count_; ++i) {
      const PendingEntry& e = entries_[i];
      if (e.bucket != bucket) {
        bucket = e.bucket;
        last = LastNode(bucket);
      }
      const char* key = text_ + e.text;
      RegionNode* node =
          nodes->Make(key, e.key_length, key + e.key_length + 1, e.name_length, e.hash);
      if (node == nullptr) continue;  // left out rather than added half-made
      LinkBehind(node, last);
      last = node;
    }
    text_size_ = 0;
    entry_count_ = 0;
  }

 private:
  // Grows *block to hold at least `needed` bytes.
  static bool Grow(char** block, size_t* capacity, size_t needed, size_t hint) {
    const size_t grown = std::max({needed, *capacity * 2, hint});
    char* bigger = static_cast<char*>(realloc(*block, grown));
    if (bigger == nullptr) return false;
    *block = bigger;
    *capacity = grown;
    return true;
  }

  // Grows the entries and the sort's second list together.
  bool GrowEntries() {
    const size_t grown = std::max<size_t>(entry_capacity_ * 2, text_hint_ / 16);
    void* entries = realloc(entries_, grown * sizeof(PendingEntry));
    if (entries == nullptr) return false;
    entries_ = static_cast<PendingEntry*>(entries);
    void* scratch = realloc(scratch_, grown * sizeof(PendingEntry));
    if (scratch == nullptr) return false;
    scratch_ = static_cast<PendingEntry*>(scratch);
    entry_capacity_ = grown;
    return true;
  }

  size_t text_hint_;
  char* text_ = nullptr;
  size_t text_size_ = 0;
  size_t text_capacity_ = 0;
  PendingEntry* entries_ = nullptr;
  PendingEntry* scratch_ = nullptr;
  size_t entry_count_ = 0;
  size_t entry_capacity_ = 0;
};

// The file's size, to size the batch's text; 0 when unknown.
size_t FileSize(int fd) {
  struct stat info;
  return fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1 : 0;
}

// Reads a file's entries into batches.
class EntryReader {
 public:
  explicit EntryReader(int fd) : bytes_(fd) {}

  // Reads entries into batch until the file ends (false) or the batch can
  // take no more (true: make its nodes, then call again).
  bool Fill(Batch* batch) {
    if (carried_) {
      const bool empty = batch->empty();
      if (!Take(batch, code_, kFieldSize, name_, kFieldSize)) {
        if (!empty) return true;
        // Not even an empty batch has room: this entry on its own.
        carried_ = false;
        RegionNode* node = MakeNode(code_, carried_key_, name_, carried_name_, carried_hash_);
        if (node) LinkBehind(node, LastNode(BucketOf(carried_hash_)));
      }
    }
    for (;;) {
      if (batch->full()) return true;
      // Whole lines found with memchr: a line is one entry, as ReadIndexEntry reads it.
      const char* begin;
      const char* end;
      if (bytes_.NextLine(&begin, &end)) {
        const char* bar = static_cast<const char*>(memchr(begin, '|', end - begin));
        if (bar == nullptr) continue;
        if (!Take(batch, begin, std::min<size_t>(bar - begin, kFieldMaxLength), bar + 1,
                  std::min<size_t>(end - bar - 1, kFieldMaxLength))) {
          return true;
        }
        continue;
      }
      // A line longer than a block, or the end of the file: byte by byte.
      switch (ReadIndexEntry(bytes_, code_, name_)) {
        case IndexEntry::kEntry:
          if (!Take(batch, code_, kFieldSize, name_, kFieldSize)) return true;
          break;
        case IndexEntry::kNoEntry:
          break;
        case IndexEntry::kEnd:
          return false;
      }
    }
  }

 private:
  // Adds code and name (each cut to 511 bytes already; as C text each ends at
  // its first NUL) to the batch. When the batch has no memory for it, the
  // entry is kept to be taken first by the next Fill.
  bool Take(Batch* batch, const char* code, size_t code_room, const char* name, size_t name_room) {
    size_t key_length;
    const int hash = BoundedBKDRHash(code, code_room, &key_length);
    const char* name_nul = static_cast<const char*>(memchr(name, '\0', name_room));
    const size_t name_length = name_nul ? name_nul - name : name_room;
    carried_ = !batch->Add(code, key_length, name, name_length, hash);
    if (carried_) {
      memmove(code_, code, key_length);
      code_[key_length] = '\0';
      memmove(name_, name, name_length);
      name_[name_length] = '\0';
      carried_key_ = key_length;
      carried_name_ = name_length;
      carried_hash_ = hash;
    }
    return !carried_;
  }

  BlockBytes bytes_;
  char code_[kFieldSize];
  char name_[kFieldSize];
  bool carried_ = false;
  size_t carried_key_ = 0;
  size_t carried_name_ = 0;
  int carried_hash_ = 0;
};

}  // namespace

void SetBatchLimits(BatchLimits limits) { g_batchLimits = limits; }

void AddEntriesFromFile(int fd) {
  Batch batch(FileSize(fd));
  EntryReader reader(fd);
  NodeRecycler new_nodes_only;
  while (reader.Fill(&batch)) batch.MakeNodes(&new_nodes_only);
  batch.MakeNodes(&new_nodes_only);
}

void ReplaceIndexFromFile(int fd) {
  // The file's first batch is read, and its big blocks taken, while the old
  // nodes still live; they are taken over just before the new nodes are made,
  // what is left of them freed after, and the big blocks given back last. So
  // the allocator is not asked for a big block while it holds many small ones
  // just freed (which costs it a reorganisation of them).
  Batch batch(FileSize(fd));
  EntryReader reader(fd);
  bool more = reader.Fill(&batch);
  NodeRecycler old_nodes;
  old_nodes.TakeIndex();
  batch.MakeNodes(&old_nodes);
  while (more) {
    more = reader.Fill(&batch);
    batch.MakeNodes(&old_nodes);
  }
}

}  // namespace vok::region
