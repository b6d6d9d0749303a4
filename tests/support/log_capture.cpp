#include "tests/support/log_capture.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {
std::mutex g_mutex;
std::vector<vok::test::LogLine> g_lines;
}  // namespace

extern "C" int __android_log_print(int priority, const char* tag, const char* format, ...) {
  char text[4096];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::lock_guard<std::mutex> lock(g_mutex);
  g_lines.push_back({priority, tag ? tag : "", text});
  return 1;
}

namespace vok::test {

std::vector<LogLine> TakeLogLines() {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::vector<LogLine> out;
  out.swap(g_lines);
  return out;
}

}  // namespace vok::test
