// Every region native called on a thread with a small stack, attached to a
// real JVM: an app may make such a thread, so no native may keep a block of
// the file, or anything else large, on the stack. The thread's stack is the
// room the JVM needs to attach a thread and 32 KiB for the natives; the test
// paints the stack below the caller and checks the natives stayed in the
// 32 KiB beneath it.
#include <gtest/gtest.h>
#include <jni.h>
#include <pthread.h>
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "tests/region/region_test_support.h"
#include "tests/support/test_jvm.h"

extern "C" {
JNIEXPORT void JNICALL Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_buildFromFile(
    JNIEnv*, jclass, jstring);
JNIEXPORT jstring JNICALL
Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getLocName(JNIEnv*, jclass, jstring);
JNIEXPORT void JNICALL
Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_release(JNIEnv*, jclass);
JNIEXPORT jobjectArray JNICALL
Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getCountries(JNIEnv*, jclass,
                                                                           jstring);
JNIEXPORT jobjectArray JNICALL
Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getProvinces(JNIEnv*, jclass, jstring,
                                                                           jstring);
JNIEXPORT jobjectArray JNICALL
Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getCities(JNIEnv*, jclass, jstring,
                                                                        jstring, jstring);
}

namespace {

using vok::region::test::NamedFile;

constexpr size_t kNativeRoom = 32 * 1024;
constexpr size_t kThreadStack = 1024 * 1024;
constexpr unsigned char kPaint = 0xA5;

struct NativesRun {
  JavaVM* vm;
  const char* path;
  size_t deepest = 0;  // the most stack any native took below its caller
  int listed = -1;
  bool named = false;
  bool attached = false;
};

// Paints the kNativeRoom bytes below the caller's frame (and a margin past
// them), then calls job; returns how far below the mark the stack was used.
template <typename Job>
__attribute__((noinline)) size_t StackUsedBy(Job job) {
  const uintptr_t frame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  unsigned char* top = reinterpret_cast<unsigned char*>(frame - 1024);
  unsigned char* bottom = top - 2 * kNativeRoom;
  // The stack grows down; the painted bytes are not yet in use.
  memset(bottom, kPaint, top - bottom);
  job();
  unsigned char* p = bottom;
  while (p < top && *p == kPaint) ++p;
  return static_cast<size_t>(top - p);
}

void* Natives(void* arg) {
  NativesRun& run = *static_cast<NativesRun*>(arg);
  JNIEnv* env = nullptr;
  if (run.vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
    return nullptr;
  run.attached = true;
  env->PushLocalFrame(64);
  jstring path = env->NewStringUTF(run.path);
  jstring country = env->NewStringUTF("C7");
  jstring province = env->NewStringUTF("P7");
  jstring code = env->NewStringUTF("C7_P7_X");
  // The VM loads a class by running Java code, and a Java call probes the
  // stack tens of KiB down: the VM's own room, which any thread that calls
  // into Java needs. The class the listings make is loaded before the watch.
  env->DeleteLocalRef(env->FindClass("com/quillor/zx/storage/RegionCodeDecoder$Region"));
  auto deeper = [&](size_t used) { run.deepest = std::max(run.deepest, used); };
  deeper(StackUsedBy([&] {
    Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_buildFromFile(env, nullptr, path);
  }));
  deeper(StackUsedBy([&] {
    Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_buildFromFile(env, nullptr, path);
  }));
  deeper(StackUsedBy([&] {
    run.named = Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getLocName(
                    env, nullptr, code) != nullptr;
  }));
  deeper(StackUsedBy([&] {
    Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getCountries(env, nullptr, path);
  }));
  deeper(StackUsedBy([&] {
    Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getProvinces(env, nullptr, path,
                                                                               country);
  }));
  deeper(StackUsedBy([&] {
    jobjectArray cities = Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getCities(
        env, nullptr, path, country, province);
    run.listed = cities ? env->GetArrayLength(cities) : -1;
  }));
  deeper(StackUsedBy([&] {
    Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_release(env, nullptr);
  }));
  env->PopLocalFrame(nullptr);
  run.vm->DetachCurrentThread();
  return nullptr;
}

TEST(RegionNatives, EachStaysWithin32KiBOfStack) {
  std::string text;
  for (int i = 0; i < 20000; ++i) {
    const std::string country = "C" + std::to_string(i % 50);
    const std::string province = country + "_P" + std::to_string(i);
    text += country + "|Country\n" + province + "|Province\n" + province + "_X|City\n";
  }
  NamedFile file(text);
  NativesRun run{nullptr, file.path()};
  ASSERT_EQ(vok::test::Env()->GetJavaVM(&run.vm), JNI_OK);
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, kThreadStack), 0);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attr, Natives, &run), 0);
  pthread_attr_destroy(&attr);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
  ASSERT_TRUE(run.attached);
  EXPECT_TRUE(run.named);
  EXPECT_EQ(run.listed, 1);
  EXPECT_LT(run.deepest, kNativeRoom);
}

}  // namespace
