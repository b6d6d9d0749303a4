#include "tests/region/region_test_support.h"

#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "region/byte_sources.h"
#include "region/region_index.h"

namespace vok::region::test {

namespace {

// Small blocks for every region test, so that short files cross many blocks.
class SmallLimits : public ::testing::Environment {
 public:
  void SetUp() override { SetBlockSize(kTestBlockSize); }
};

const ::testing::Environment* const g_smallLimits =
    ::testing::AddGlobalTestEnvironment(new SmallLimits);

}  // namespace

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
