// ART gives some of its worker threads stacks of 64 KB, which Bionic accepts
// and glibc on AArch64 refuses (its PTHREAD_STACK_MIN is 128 KB, for 64 KB
// pages): the runtime then aborts as it starts. The launcher's own
// pthread_attr_setstack, bound ahead of the C library's, lets glibc give
// such a thread a stack of the least size it takes instead.
#include <dlfcn.h>
#include <limits.h>
#include <pthread.h>

extern "C" int pthread_attr_setstack(pthread_attr_t* attr, void* stack, size_t size) {
  const size_t least = PTHREAD_STACK_MIN;
  if (size < least) return pthread_attr_setstacksize(attr, least);
  using SetStack = int (*)(pthread_attr_t*, void*, size_t);
  static const SetStack real =
      reinterpret_cast<SetStack>(dlsym(RTLD_NEXT, "pthread_attr_setstack"));
  return real(attr, stack, size);
}
