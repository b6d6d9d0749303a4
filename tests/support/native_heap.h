// The process's native heap in use: bytes that malloc has handed out and not
// taken back, in every arena (blocks it maps on their own are not counted).
// mallinfo2 where the C library has it (glibc 2.33 on); mallinfo where it has
// only that (Bionic), whose int fields are read as unsigned, which is exact up
// to 4 GiB, far above any heap a test makes. The build says which it has
// (VOK_HAVE_MALLINFO2, VOK_HAVE_MALLINFO).
#ifndef VOK_TESTS_SUPPORT_NATIVE_HEAP_H
#define VOK_TESTS_SUPPORT_NATIVE_HEAP_H

#include <malloc.h>

#include <cstddef>

namespace vok::test {

#if VOK_HAVE_MALLINFO
inline size_t HeapInUseByMallinfo() {
  // Deprecated in glibc in favour of mallinfo2, and all that Bionic has.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  struct mallinfo info = mallinfo();
#pragma GCC diagnostic pop
  return static_cast<unsigned int>(info.uordblks);
}
#endif

#if VOK_HAVE_MALLINFO2
inline size_t HeapInUseByMallinfo2() { return mallinfo2().uordblks; }
#endif

#if VOK_HAVE_MALLINFO2 || VOK_HAVE_MALLINFO
inline size_t NativeHeapInUse() {
#if VOK_HAVE_MALLINFO2
  return HeapInUseByMallinfo2();
#else
  return HeapInUseByMallinfo();
#endif
}
#endif

}  // namespace vok::test

#endif  // VOK_TESTS_SUPPORT_NATIVE_HEAP_H
