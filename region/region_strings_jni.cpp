#include "region/region_strings_jni.h"

#include <string>

#include "region/modified_utf8.h"

namespace vok::region {

jstring NewRegionString(JNIEnv* env, const char* text) {
  // Well-formed text without four-byte characters, the usual case, goes as it is.
  if (IsModifiedUtf8(text)) return env->NewStringUTF(text);
  return env->NewStringUTF(ToModifiedUtf8(text).c_str());
}

}  // namespace vok::region
