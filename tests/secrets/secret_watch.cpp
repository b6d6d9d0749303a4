#include "tests/secrets/secret_watch.h"

#include <alloca.h>
#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace vok::test {
namespace {

// The watched thread's stack, and the part of it left unused above the job so
// that what the thread does after it (detaching from the VM, ending) reaches
// no frame of the job.
constexpr size_t kStackBytes = 1024 * 1024;
constexpr size_t kPadBytes = 256 * 1024;

// Every block freed on the watched thread, recorded as its size and its
// bytes, to be searched once the thread has ended: searching on the spot
// would run deep on the watched stack and overwrite what is to be found.
struct Recording {
  unsigned char* bytes;
  size_t used;
  size_t capacity;
  bool overflowed;
};
constexpr size_t kRecordingBytes = 64 * 1024 * 1024;
thread_local Recording* t_recording = nullptr;

// Each run of kRun bytes at p, in order, as one number. Reads byte by byte and
// is left out of AddressSanitizer's checks: a dead stack still carries the
// poisoned guard zones of the frames that were on it.
template <typename Fn>
__attribute__((no_sanitize_address)) void EachRun(const unsigned char* p, size_t n, Fn fn) {
  if (n < SecretWatch::kRun) return;
  uint64_t run = 0;
  for (size_t i = 0; i < n; ++i) {
    run = run >> 8 | static_cast<uint64_t>(p[i]) << 56;
    if (i + 1 >= SecretWatch::kRun) fn(run);
  }
}

// A run of few distinct bytes (zeros, a small integer, a bitsliced word of
// the kind any memory holds) says nothing of whose it is; a run of random
// bytes has fewer than five in about one case in a million.
constexpr int kLeastDistinct = 5;
int DistinctBytes(uint64_t run) {
  int count = 0;
  for (int i = 0; i < 8; ++i) {
    bool seen = false;
    for (int j = 0; j < i; ++j) seen = seen || ((run >> 8 * i) & 0xff) == ((run >> 8 * j) & 0xff);
    count += seen ? 0 : 1;
  }
  return count;
}

// What operator delete does with a block before it is freed.
void Record(const void* block, size_t n) {
  Recording* r = t_recording;
  if (!r || !block) return;
  if (r->capacity - r->used < sizeof n + n) {
    r->overflowed = true;
    return;
  }
  memcpy(r->bytes + r->used, &n, sizeof n);
  memcpy(r->bytes + r->used + sizeof n, block, n);
  r->used += sizeof n + n;
}

struct Job {
  const std::function<void()>* job;
  JavaVM* vm;
  Recording* recording;
  std::vector<std::string>* finds;
};

[[gnu::noinline]] void RunBelowPad(Job* run) {
  auto* pad = static_cast<volatile unsigned char*>(alloca(kPadBytes));
  pad[0] = 0;
  t_recording = run->recording;
  (*run->job)();
  t_recording = nullptr;
  pad[kPadBytes - 1] = 0;
}

// AttachCurrentThread takes a void** in OpenJDK's jni.h, a JNIEnv** in
// Android's.
template <typename EnvOut>
jint Attach(JavaVM* vm, JNIEnv** env, jint (JavaVM::*attach)(EnvOut, void*)) {
  return (vm->*attach)(reinterpret_cast<EnvOut>(env), nullptr);
}

void* ThreadMain(void* arg) {
  auto* run = static_cast<Job*>(arg);
  JNIEnv* env = nullptr;
  if (run->vm && Attach(run->vm, &env, &JavaVM::AttachCurrentThread) != JNI_OK) {
    run->finds->push_back("could not attach the watched thread to the VM");
    return nullptr;
  }
  RunBelowPad(run);
  if (run->vm) run->vm->DetachCurrentThread();
  return nullptr;
}

}  // namespace

void SecretWatch::Add(const std::string& name, const unsigned char* bytes, size_t n) {
  const size_t index = names_.size();
  names_.push_back(name);
  EachRun(bytes, n, [&](uint64_t run) {
    if (DistinctBytes(run) >= kLeastDistinct) needles_.push_back({run, index});
  });
  std::sort(needles_.begin(), needles_.end(),
            [](const Needle& a, const Needle& b) { return a.run < b.run; });
}

void SecretWatch::Search(const char* where, const unsigned char* p, size_t n,
                         std::vector<std::string>* finds) const {
  // The highest offset of each name's runs, from the end of the block (for a
  // stack: how far below its top).
  std::vector<size_t> below(names_.size(), 0);
  size_t end = kRun - 1;
  EachRun(p, n, [&](uint64_t run) {
    ++end;
    auto it = std::lower_bound(needles_.begin(), needles_.end(), run,
                               [](const Needle& a, uint64_t r) { return a.run < r; });
    for (; it != needles_.end() && it->run == run; ++it) below[it->name] = n - (end - kRun);
  });
  for (size_t k = 0; k < names_.size(); ++k) {
    if (below[k] == 0) continue;
    if (std::string(where) == "stack") {
      finds->push_back("stack, " + std::to_string(below[k]) + " B below its top: " + names_[k]);
    } else {
      finds->push_back(std::string(where) + ": " + names_[k]);
    }
  }
}

void SecretWatch::Deeper(const std::function<void()>& fn) {
  auto* pad = static_cast<volatile unsigned char*>(alloca(kDeeperBytes));
  pad[0] = 0;
  fn();
  pad[kDeeperBytes - 1] = 0;
}

std::vector<std::string> SecretWatch::Run(const std::function<void()>& job, JavaVM* vm) {
  std::vector<std::string> finds;
  void* stack =
      mmap(nullptr, kStackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  void* record =
      mmap(nullptr, kRecordingBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (stack == MAP_FAILED || record == MAP_FAILED) return {"no memory for the watch"};
  Recording recording{static_cast<unsigned char*>(record), 0, kRecordingBytes, false};
  Job run{&job, vm, &recording, &finds};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstack(&attr, stack, kStackBytes);
  pthread_t thread;
  if (pthread_create(&thread, &attr, ThreadMain, &run) != 0) {
    finds.push_back("could not start the watched thread");
  } else {
    pthread_join(thread, nullptr);
    // A VM may have guarded the lowest pages of the stack while the thread ran.
    mprotect(stack, kStackBytes, PROT_READ | PROT_WRITE);
    for (size_t at = 0; at < recording.used;) {
      size_t n = 0;
      memcpy(&n, recording.bytes + at, sizeof n);
      char where[64];
      snprintf(where, sizeof where, "freed block of %zu B", n);
      Search(where, recording.bytes + at + sizeof n, n, &finds);
      at += sizeof n + n;
    }
    if (recording.overflowed) finds.push_back("more blocks freed than could be recorded");
    Search("stack", static_cast<const unsigned char*>(stack), kStackBytes, &finds);
  }
  pthread_attr_destroy(&attr);
  munmap(stack, kStackBytes);
  munmap(record, kRecordingBytes);
  return finds;
}

}  // namespace vok::test

// The allocator of the test program: malloc, with the requested size kept in
// front of each block so that a freed block is searched exactly, and new
// blocks filled with a pattern so that no stale bytes of an earlier block
// count against the code that reuses it.
namespace {

constexpr size_t kHeader = alignof(std::max_align_t);
constexpr unsigned char kFresh = 0xA5;

void* Allocate(size_t n) {
  auto* block = static_cast<unsigned char*>(malloc(n + kHeader));
  if (!block) return nullptr;
  memcpy(block, &n, sizeof n);
  memset(block + kHeader, kFresh, n);
  return block + kHeader;
}

void Release(void* p) {
  if (!p) return;
  unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
  size_t n = 0;
  memcpy(&n, block, sizeof n);
  vok::test::Record(p, n);
  free(block);
}

}  // namespace

void* operator new(size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new(size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
