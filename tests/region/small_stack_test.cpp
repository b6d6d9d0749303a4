// Every region pass on a thread with a 32 KiB stack: an app may call the
// natives from a thread it made with a small stack, so no pass may keep a
// block of the file, or anything else large, on the stack.
#include <gtest/gtest.h>
#include <pthread.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>

#include <functional>
#include <string>

#include "region/region.h"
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

// Runs job on a new thread of kStackSize bytes of stack and waits for it.
void OnSmallStack(const std::function<void()>& job) {
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  // glibc refuses stacks below its minimum (128 KiB on AArch64, 64 KiB pages).
  const size_t floor = static_cast<size_t>(sysconf(_SC_THREAD_STACK_MIN));
  ASSERT_EQ(pthread_attr_setstacksize(&attr, std::max(kStackSize, floor)), 0);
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
  size_t countries = 0, provinces = 0, cities = 0;
  bool found = false;
  int lines = 0;
  OnSmallStack([&] {
    vok::region::ReplaceIndexFromFile(BytesFile(text).fd());
    vok::region::ReplaceIndexFromFile(BytesFile(text).fd());
    vok::region::AddEntriesFromFile(BytesFile("XX|more\n").fd());
    countries = vok::region::SelectCountries(BytesFile(text).fd()).size();
    provinces = vok::region::SelectProvinces(BytesFile(text).fd(), "C7").size();
    cities = vok::region::SelectCities(BytesFile(text).fd(), "C7", "P7").size();
    found = findNode("C7_P7_X") != nullptr;
    BytesFile stream(text);
    char components[3 * 512], key[512], name[512];
    int level;
    while (myrgets(stream.get(), components, &level, key, name) == 0) ++lines;
    BytesFile fields("CN|China\n");
    myfgets(fields.get(), 512, key, '|');
    release();
  });
  EXPECT_EQ(countries, 20000u);
  EXPECT_EQ(provinces, 400u);
  EXPECT_EQ(cities, 1u);
  EXPECT_TRUE(found);
  EXPECT_EQ(lines, 60000);
}

}  // namespace
