// Looks for what a call leaves behind of its secrets (a key, a schedule,
// plaintext): in every heap block freed while it runs, and in its stack once
// it has returned.
//
// The test program replaces the global operator new and delete (the allocator
// of every copy the library makes: new[] for the array conversions and
// RBBuffer's blocks); each block deleted on the watched thread is recorded,
// with its contents, before it goes back to malloc, and searched later. The call runs on a thread
// whose stack is a block of the watch's own, searched whole after the thread has ended. A secret
// counts as left behind where any run of kRun of its bytes is found. Blocks that the VM hands out
// and frees (GetByteArrayElements) are the VM's: they go through malloc and free, not operator
// delete, and are not searched.
#ifndef VOK_TESTS_SECRETS_SECRET_WATCH_H
#define VOK_TESTS_SECRETS_SECRET_WATCH_H

#include <jni.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vok::test {

class SecretWatch {
 public:
  static constexpr size_t kRun = 8;

  // Every run of kRun bytes of `bytes` is looked for under this name, but for
  // runs of fewer than five distinct bytes, which say nothing of whose they are.
  void Add(const std::string& name, const unsigned char* bytes, size_t n);

  // Runs job on a thread of its own (attached to vm when given), then returns
  // one line per find: where ("freed block of 64 B", "stack") and whose.
  std::vector<std::string> Run(const std::function<void()>& job, JavaVM* vm = nullptr);

  // Calls fn a little deeper on the stack, so that what the job does after it
  // (a buffer destroyed, a result compared) cannot overwrite its frames.
  static constexpr size_t kDeeperBytes = 16 * 1024;
  static void Deeper(const std::function<void()>& fn);

  // The names found in n bytes at p, one line each, where says where.
  void Search(const char* where, const unsigned char* p, size_t n,
              std::vector<std::string>* finds) const;

 private:
  struct Needle {
    uint64_t run;
    size_t name;
  };
  std::vector<std::string> names_;
  std::vector<Needle> needles_;  // sorted by run
};

}  // namespace vok::test

#endif  // VOK_TESTS_SECRETS_SECRET_WATCH_H
