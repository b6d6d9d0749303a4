#include "jnitools/utf8_string_jni.h"

#include <string>

#include "jnitools/modified_utf8.h"

namespace vok {

jstring NewStringOfUtf8(JNIEnv* env, const char* text) {
  // Well-formed text without four-byte characters, the usual case, goes as it is.
  if (IsModifiedUtf8(text)) return env->NewStringUTF(text);
  return env->NewStringUTF(ToModifiedUtf8(text).c_str());
}

}  // namespace vok
