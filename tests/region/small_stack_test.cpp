// Every region pass on a thread with a 32 KiB stack: an app may call the
// natives from a thread it made with a small stack, so no pass may keep a
// block of the file, or anything else large, on the stack.
#include <gtest/gtest.h>
#include <pthread.h>
#include <stdio.h>
#include <unistd.h>
#include <vok/region.h>

#include <functional>
#include <string>
#include <utility>

#include "region/region_index.h"
#include "region/region_listing.h"
#include "tests/region/region_test_support.h"

namespace {

using vok::region::test::BytesFile;
using vok::region::test::RegionIndexTest;

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer pads every frame with guard zones.
constexpr size_t kStackSize = 128 * 1024;
#else
constexpr size_t kStackSize = 32 * 1024;
#endif

// The stack of the test's threads: 32 KiB, or the least the C library allows
// where that is more (128 KiB on AArch64, for its 64 KiB pages).
size_t StackSize() {
  const long least = sysconf(_SC_THREAD_STACK_MIN);
  return least > 0 && static_cast<size_t>(least) > kStackSize ? static_cast<size_t>(least)
                                                              : kStackSize;
}

// Runs job on a new thread of StackSize() bytes of stack and waits for it.
void OnSmallStack(const std::function<void()>& job) {
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, StackSize()), 0);
  pthread_t thread;
  auto run = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&job)), 0);
  pthread_attr_destroy(&attr);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
}

std::string ManyLines() {
  std::string text;
  for (int i = 0; i < 20000; ++i) {
    text += "C" + std::to_string(i % 50) + "|Country\n";
    text += "C" + std::to_string(i % 50) + "_P" + std::to_string(i) + "|Province\n";
    text += "C" + std::to_string(i % 50) + "_P" + std::to_string(i) + "_X|City\n";
  }
  return text;
}

TEST_F(RegionIndexTest, EveryPassRunsOnA32KiBStack) {
  const std::string text = ManyLines();
  const BytesFile replaced(text);
  const BytesFile replaced_again(text);
  const BytesFile countries_file(text);
  const BytesFile provinces_file(text);
  const BytesFile cities_file(text);
  const BytesFile stream(text);
  const BytesFile fields("CN|China\n");
  size_t countries = 0, provinces = 0, cities = 0;
  bool found = false;
  int lines = 0;
  char key[512];
  const std::pair<const char*, std::function<void()>> passes[] = {
      {"build", [&] { vok::region::ReplaceIndexFromFile(replaced.fd()); }},
      {"rebuild", [&] { vok::region::ReplaceIndexFromFile(replaced_again.fd()); }},
      {"countries", [&] { countries = vok::region::SelectCountries(countries_file.fd()).size(); }},
      {"provinces",
       [&] { provinces = vok::region::SelectProvinces(provinces_file.fd(), "C7").size(); }},
      {"cities", [&] { cities = vok::region::SelectCities(cities_file.fd(), "C7", "P7").size(); }},
      {"findNode", [&] { found = findNode("C7_P7_X") != nullptr; }},
      {"myrgets",
       [&] {
         char components[3 * 512], name[512];
         int level;
         while (myrgets(stream.get(), components, &level, key, name) == 0) ++lines;
       }},
      {"myfgets", [&] { myfgets(fields.get(), 512, key, '|'); }},
      {"release", [] { release(); }},
  };
  for (const auto& [what, pass] : passes) {
    SCOPED_TRACE(what);
    OnSmallStack(pass);
  }
  EXPECT_EQ(countries, 20000u);
  EXPECT_EQ(provinces, 400u);
  EXPECT_EQ(cities, 1u);
  EXPECT_TRUE(found);
  EXPECT_EQ(lines, 60000);
}

}  // namespace
