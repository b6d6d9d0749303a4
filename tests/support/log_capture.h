// Records the library's log lines: the test executable's own
// __android_log_print is bound ahead of liblog's, so every call lands here.
#ifndef VOK_TEST_LOG_CAPTURE_H
#define VOK_TEST_LOG_CAPTURE_H

#include <string>
#include <vector>

namespace vok::test {

struct LogLine {
  int priority;
  std::string tag;
  std::string text;
  bool operator==(const LogLine& o) const {
    return priority == o.priority && tag == o.tag && text == o.text;
  }
};

// Lines recorded since the last call, which clears them.
std::vector<LogLine> TakeLogLines();

}  // namespace vok::test

#endif  // VOK_TEST_LOG_CAPTURE_H
