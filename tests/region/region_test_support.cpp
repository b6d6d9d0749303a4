/*
 * Gives the region tests a block size they can change, temporary files, a time limit and a dump of
 * the index. RegionBlockSize returns the variable that SetTestBlockSize writes, so a changed size
 * holds for later tests in the process until it is set back.
 */
#include "tests/region/region_test_support.h"

#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "region/region_index.h"
#include "region/region_readers.h"

namespace vok::region::test {

namespace {

size_t g_testBlockSize = kTestBlockSize;

}  // namespace

void SetTestBlockSize(size_t bytes) { g_testBlockSize = bytes; }

void AddEntriesFromFile(int fd) {
  // A failed assertion returns from this function alone: an index with entries stays as it is, and
  // the caller runs on.
  for (const RegionNode* head : g_regionTable) ASSERT_EQ(head, nullptr) << "the index is not empty";
  ReplaceIndexFromFile(fd);
}

NamedFile::NamedFile(const std::string& bytes) {
  const char* folder = getenv("TMPDIR");
  std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/region-XXXXXX";
  const int fd = mkstemp(pattern.data());
  EXPECT_GE(fd, 0);
  EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(fd);
  path_ = pattern;
}

NamedFile::~NamedFile() { unlink(path_.c_str()); }

Watchdog::Watchdog(const char* what, unsigned seconds) {
  static const char* g_what;
  // The handler captures nothing and reaches the text through this static, so a second watchdog
  // would replace the first one's text, as it would its alarm.
  g_what = what;
  struct sigaction on_alarm = {};
  on_alarm.sa_handler = [](int) {
    (void)!write(2, g_what, strlen(g_what));
    (void)!write(2, ": still running\n", 16);
    _exit(1);
  };
  sigaction(SIGALRM, &on_alarm, &before_);
  alarm(seconds);
}

Watchdog::~Watchdog() {
  // The alarm goes first: a SIGALRM after the old handler is back would by default end the
  // process.
  alarm(0);
  sigaction(SIGALRM, &before_, nullptr);
}

std::vector<std::pair<std::string, std::string>> AllEntries() {
  std::vector<std::pair<std::string, std::string>> entries;
  for (RegionNode* head : g_regionTable) {
    for (RegionNode* node = head; node; node = node->next)
      entries.emplace_back(node->key, node->name);
  }
  return entries;
}

}  // namespace vok::region::test

namespace vok::region {

// The library's passes read blocks of this size in every test linked with this
// support, so that short files cross many blocks.
size_t RegionBlockSize() { return test::g_testBlockSize; }

}  // namespace vok::region
