// Java strings made from UTF-8 text of any quality, for the natives
// (internal, not exported).
#ifndef VOK_JNITOOLS_UTF8_STRING_JNI_H
#define VOK_JNITOOLS_UTF8_STRING_JNI_H

#include <jni.h>

namespace vok {

// A new local Java string of the UTF-8 text (NewStringUTF of its modified
// UTF-8 form, see modified_utf8.h); null when the VM could not make it.
jstring NewStringOfUtf8(JNIEnv* env, const char* text);

}  // namespace vok

#endif  // VOK_JNITOOLS_UTF8_STRING_JNI_H
