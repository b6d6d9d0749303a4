// Java strings made from region text.
#ifndef VOK_REGION_REGION_STRINGS_JNI_H
#define VOK_REGION_REGION_STRINGS_JNI_H

#include <jni.h>

namespace vok::region {

// A new local Java string of the UTF-8 text (NewStringUTF of its modified
// UTF-8 form, see modified_utf8.h); null when the VM could not make it.
jstring NewRegionString(JNIEnv* env, const char* text);

}  // namespace vok::region

#endif  // VOK_REGION_REGION_STRINGS_JNI_H
