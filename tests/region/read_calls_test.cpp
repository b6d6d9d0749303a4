// The read() calls of the natives' passes, counted: the executable is linked
// with read wrapped (-Wl,--wrap=read), so the library's own calls come here.
// A pass reads each byte of the file once and stops at the size the file
// reported, so it never makes a read() that finds the end.
#include <errno.h>
#include <gtest/gtest.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vok/region.h>

#include <functional>
#include <string>

#include "region/region_index.h"
#include "region/region_listing.h"
#include "tests/region/region_test_support.h"

namespace {

struct ReadRecord {
  int fd = -1;
  size_t calls = 0;
  size_t bytes = 0;
  size_t ended = 0;      // calls that returned 0
  size_t after_end = 0;  // calls made after one returned 0
};
ReadRecord g_reads;

// Appended to the file of g_reads.fd at its first read, then cleared.
const char* g_appendAtFirstRead = nullptr;

}  // namespace

extern "C" ssize_t __real_read(int fd, void* buffer, size_t size);
extern "C" ssize_t __wrap_read(int fd, void* buffer, size_t size) {
  if (fd == g_reads.fd && g_appendAtFirstRead != nullptr) {
    // Another writer appends while the pass reads: pwrite leaves the offset be.
    struct stat info;
    fstat(fd, &info);
    const size_t length = strlen(g_appendAtFirstRead);
    EXPECT_EQ(pwrite(fd, g_appendAtFirstRead, length, info.st_size), static_cast<ssize_t>(length));
    g_appendAtFirstRead = nullptr;
  }
  const ssize_t got = __real_read(fd, buffer, size);
  if (fd == g_reads.fd) {
    if (g_reads.ended) ++g_reads.after_end;
    ++g_reads.calls;
    if (got == 0) ++g_reads.ended;
    if (got > 0) g_reads.bytes += static_cast<size_t>(got);
  }
  return got;
}

namespace {

using vok::region::test::BytesFile;
using vok::region::test::kTestBlockSize;
using vok::region::test::RegionIndexTest;

ReadRecord Reads(const std::string& bytes, const std::function<void(int)>& pass) {
  BytesFile file(bytes);
  g_reads = {};
  g_reads.fd = file.fd();
  pass(file.fd());
  const ReadRecord record = g_reads;
  g_reads = {};
  return record;
}

std::string Lines(size_t size) {
  std::string text;
  for (int i = 0; text.size() < size; ++i) text += "CN_P" + std::to_string(i) + "|name\n";
  text.resize(size);
  return text;
}

TEST_F(RegionIndexTest, EveryPassReadsEachByteOnceAndNoReadFindsTheEnd) {
  const std::function<void(int)> passes[] = {
      [](int fd) { vok::region::test::AddEntriesFromFile(fd); },
      [](int fd) { vok::region::ReplaceIndexFromFile(fd); },
      [](int fd) { vok::region::SelectCountries(fd); },
      [](int fd) { vok::region::SelectProvinces(fd, "CN"); },
      [](int fd) { vok::region::SelectCities(fd, "CN", "P1"); },
  };
  const std::string files[] = {
      "",
      "CN|China\n",
      Lines(kTestBlockSize - 1),
      Lines(kTestBlockSize),
      Lines(kTestBlockSize + 1),
      Lines(kTestBlockSize * 40 + 7),
      "CN_P1_X|" + std::string(kTestBlockSize * 5, 'n') + "\nCN|China",
  };
  for (const std::string& bytes : files) {
    for (size_t p = 0; p < std::size(passes); ++p) {
      const ReadRecord reads = Reads(bytes, passes[p]);
      SCOPED_TRACE("pass " + std::to_string(p) + ", " + std::to_string(bytes.size()) + " bytes");
      EXPECT_EQ(reads.bytes, bytes.size());
      EXPECT_EQ(reads.ended, 0u);
      EXPECT_EQ(reads.after_end, 0u);
      EXPECT_LE(reads.calls, 2 * bytes.size() / kTestBlockSize + 1);
    }
    release();
  }
}

// A line appended to the file while a pass reads it (at the pass's first
// read()) is not read: each pass reads exactly the size that fstat gave when
// it began, so the new line reaches neither the index nor a listing, on both
// build paths (a small file is built from memory, a large one in blocks).
TEST_F(RegionIndexTest, ALineAppendedWhileAPassReadsDoesNotReachIt) {
  const std::string small = "CN|China\n";
  const std::string large = Lines(1 << 20) + "\nCN|China\n";
  for (const std::string& bytes : {small, large}) {
    SCOPED_TRACE(bytes.size());
    g_appendAtFirstRead = "XX|appended\n";
    const ReadRecord build = Reads(bytes, [](int fd) { vok::region::ReplaceIndexFromFile(fd); });
    EXPECT_EQ(g_appendAtFirstRead, nullptr) << "no read() to append at";
    EXPECT_EQ(build.bytes, bytes.size());
    EXPECT_EQ(build.ended, 0u);
    EXPECT_NE(findNode("CN"), nullptr);
    EXPECT_EQ(findNode("XX"), nullptr);

    addNode("XX", "in the index");
    size_t listed = 0;
    g_appendAtFirstRead = "XX|appended\n";
    const ReadRecord listing =
        Reads(bytes, [&](int fd) { listed = vok::region::SelectCountries(fd).size(); });
    EXPECT_EQ(listing.bytes, bytes.size());
    EXPECT_EQ(listing.ended, 0u);
    EXPECT_EQ(listed, 1u) << "CN only";
    release();
  }
}

}  // namespace
