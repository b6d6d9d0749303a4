// Builds whose allocations fail, one at a time or all from some point on, on
// both build paths: into an empty index and replacing a full one. The
// executable is linked with malloc and realloc wrapped
// (-Wl,--wrap=malloc,--wrap=realloc), so the library's own calls come here.
// Whatever fails, the build ends, the index holds whole nodes only, each
// chain a part of the file's in file order, and nothing leaks (the
// sanitizer build checks that at exit).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <vok/region.h>

#include <string>
#include <utility>
#include <vector>

#include "region/region_index.h"
#include "tests/region/region_test_support.h"

namespace {

enum class Failing { kNone, kOne, kFromThenOn };
Failing g_failing = Failing::kNone;
long g_countdown = 0;  // allocations left before the failure
bool g_failed = false;

bool FailNow() {
  if (g_failing == Failing::kNone) return false;
  if (g_countdown > 0) {
    --g_countdown;
    return false;
  }
  g_failed = true;
  if (g_failing == Failing::kOne) g_failing = Failing::kNone;
  return true;
}

}  // namespace

extern "C" void* __real_malloc(size_t size);
extern "C" void* __wrap_malloc(size_t size) { return FailNow() ? nullptr : __real_malloc(size); }
extern "C" void* __real_realloc(void* p, size_t size);
extern "C" void* __wrap_realloc(void* p, size_t size) {
  return FailNow() ? nullptr : __real_realloc(p, size);
}

namespace {

using vok::region::test::AllEntries;
using vok::region::test::BytesFile;
using vok::region::test::RegionIndexTest;
using Entries = std::vector<std::pair<std::string, std::string>>;

bool IsPartOf(const Entries& part, const Entries& whole) {
  size_t w = 0;
  for (const auto& entry : part) {
    while (w < whole.size() && whole[w] != entry) ++w;
    if (w == whole.size()) return false;
    ++w;
  }
  return true;
}

void ExpectWholeNodes() {
  for (const RegionNode* head : g_regionTable) {
    for (const RegionNode* node = head; node; node = node->next) {
      ASSERT_NE(node->key, nullptr);
      ASSERT_NE(node->name, nullptr);
      EXPECT_EQ(node->hash, BKDRHash(node->key));
      EXPECT_EQ(node->childCount, 0);
      EXPECT_EQ(node->component, nullptr);
    }
  }
}

TEST_F(RegionIndexTest, BuildsWhoseAllocationsFailEndWithWholeNodesInFileOrder) {
  std::string bytes;
  std::string old_bytes;
  for (int i = 0; i < 300; ++i) {
    // Names of every length, so that a replacing build both reuses and makes blocks.
    bytes += "C" + std::to_string(i % 97) + "|" + std::string(i % 40, 'n') + "\n";
    old_bytes += "C" + std::to_string(i % 50) + "|" + std::string((i * 7) % 40, 'o') + "\n";
  }
  vok::region::test::AddEntriesFromFile(BytesFile(bytes).fd());
  const Entries whole = AllEntries();
  release();

  struct Path {
    const char* what;
    bool replacing;
  };
  const Path paths[] = {{"into an empty index", false}, {"replacing an index", true}};
  const Failing failings[] = {Failing::kOne, Failing::kFromThenOn};
  for (const Path& path : paths) {
    for (const Failing failing : failings) {
      for (long at = 0;; ++at) {
        SCOPED_TRACE(std::string(path.what) + (failing == Failing::kOne ? ", one" : ", all") +
                     " from allocation " + std::to_string(at));
        if (path.replacing) vok::region::test::AddEntriesFromFile(BytesFile(old_bytes).fd());
        BytesFile file(bytes);
        g_failed = false;
        g_countdown = at;
        g_failing = failing;
        if (path.replacing) {
          vok::region::ReplaceIndexFromFile(file.fd());
        } else {
          vok::region::test::AddEntriesFromFile(file.fd());
        }
        g_failing = Failing::kNone;
        ExpectWholeNodes();
        const Entries built = AllEntries();
        EXPECT_TRUE(IsPartOf(built, whole));
        release();
        if (!g_failed) {
          EXPECT_EQ(built, whole) << "no allocation failed";
          break;
        }
        if (HasFailure()) return;
      }
    }
  }
}

}  // namespace
