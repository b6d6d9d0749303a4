// Floors of the region natives: the least work any implementation of them must
// do, in a library of its own so that libVokCommon.so exports nothing for
// benchmarks. RegionBench prints each native's time beside its floor's.
#include <fcntl.h>
#include <jni.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <vok/region.h>

#include <string>
#include <vector>

namespace {

// Read in blocks of this size, as the library's passes do.
constexpr size_t kBlockSize = 64 * 1024;

// Calls on_line(begin, end) for every line of the file (without its newline),
// reading it with read() and finding line ends with memchr. The floor's files
// have short lines, so a line is never longer than a block.
template <typename OnLine>
void ForEachLine(JNIEnv* env, jstring path, OnLine on_line) {
  const char* chars = env->GetStringUTFChars(path, nullptr);
  const int fd = open(chars, O_RDONLY | O_CLOEXEC);
  env->ReleaseStringUTFChars(path, chars);
  if (fd < 0) return;
  static char block[kBlockSize];
  size_t kept = 0;
  for (;;) {
    const ssize_t got = read(fd, block + kept, kBlockSize - kept);
    if (got <= 0) break;
    const char* next = block;
    const char* end = block + kept + got;
    for (const char* newline; (newline = static_cast<const char*>(memchr(next, '\n', end - next)));
         next = newline + 1) {
      on_line(next, newline);
    }
    kept = end - next;
    memmove(block, next, kept);
  }
  if (kept > 0) on_line(block, block + kept);
  close(fd);
}

char* Copy(const char* begin, const char* end) {
  char* copy = static_cast<char*>(malloc(end - begin + 1));
  memcpy(copy, begin, end - begin);
  copy[end - begin] = '\0';
  return copy;
}

// The nodes of the last build, in the order they were made.
std::vector<RegionNode*> g_nodes;
// Names in lookup order, for the lookup floor.
std::vector<std::string> g_names;

}  // namespace

extern "C" {

// buildFromFile's floor under the index layout: free the previous build's
// nodes, read the file, and per line three allocations and copies (the node,
// its code, its name). No hash, no bucket, no chain.
JNIEXPORT void JNICALL Java_com_quillor_zx_bench_region_RegionFloor_build(JNIEnv* env, jclass,
                                                                          jstring path) {
  for (RegionNode* node : g_nodes) {
    free(node->key);
    free(node->name);
    free(node);
  }
  g_nodes.clear();
  ForEachLine(env, path, [](const char* begin, const char* end) {
    const char* bar = static_cast<const char*>(memchr(begin, '|', end - begin));
    if (bar == nullptr) return;
    auto* node = static_cast<RegionNode*>(malloc(sizeof(RegionNode)));
    *node = {0, Copy(begin, bar), Copy(bar + 1, end), 0, nullptr, nullptr};
    g_nodes.push_back(node);
  });
}

// A listing's floor: one read() + memchr pass over the file; the line count.
JNIEXPORT jlong JNICALL Java_com_quillor_zx_bench_region_RegionFloor_scan(JNIEnv* env, jclass,
                                                                          jstring path) {
  jlong lines = 0;
  ForEachLine(env, path, [&](const char*, const char*) { ++lines; });
  return lines;
}

JNIEXPORT void JNICALL
Java_com_quillor_zx_bench_region_RegionFloor_prepareNames(JNIEnv* env, jclass, jobjectArray names) {
  g_names.clear();
  for (jsize i = 0; i < env->GetArrayLength(names); ++i) {
    auto name = static_cast<jstring>(env->GetObjectArrayElement(names, i));
    const char* chars = env->GetStringUTFChars(name, nullptr);
    g_names.emplace_back(chars);
    env->ReleaseStringUTFChars(name, chars);
    env->DeleteLocalRef(name);
  }
}

// getLocName's floor: the code's characters taken and given back, and a new
// string of the same bytes as the name looked up (prepared name i).
JNIEXPORT jstring JNICALL Java_com_quillor_zx_bench_region_RegionFloor_name(JNIEnv* env, jclass,
                                                                            jstring code, jint i) {
  const char* chars = env->GetStringUTFChars(code, nullptr);
  env->ReleaseStringUTFChars(code, chars);
  return env->NewStringUTF(g_names[i].c_str());
}

}  // extern "C"
