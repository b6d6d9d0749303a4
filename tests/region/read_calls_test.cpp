// The read() calls of the natives' passes, counted: the executable is linked
// with read wrapped (-Wl,--wrap=read), so the library's own calls come here.
// A pass reads each byte of the file once and stops at the size the file
// reported, so it never makes a read() that finds the end.
#include <errno.h>
#include <gtest/gtest.h>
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

}  // namespace

extern "C" ssize_t __real_read(int fd, void* buffer, size_t size);
extern "C" ssize_t __wrap_read(int fd, void* buffer, size_t size) {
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

}  // namespace
