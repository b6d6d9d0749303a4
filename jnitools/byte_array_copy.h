// Internal to the library, not exported.
#ifndef VOK_JNITOOLS_BYTE_ARRAY_COPY_H
#define VOK_JNITOOLS_BYTE_ARRAY_COPY_H

#include <jni.h>

#include <cstddef>

namespace vok {

// CopyByteArray: the bytes of a Java array copied as jbyteArrayToChars copies
// them, by the same JNI calls in the same order, into a new[] block with
// `room` spare bytes after them, so that the caller can extend the data in
// place. Null with a count of 0 for a null or empty array, or when the VM or
// the allocator refuses; the caller frees the block with delete[].
char* CopyByteArray(JNIEnv* env, jbyteArray array, int& count, size_t room);

}  // namespace vok

#endif  // VOK_JNITOOLS_BYTE_ARRAY_COPY_H
