// Internal scoped holders for JNI resources, so that no early return of a
// native leaks UTF characters, array elements or local references. Each makes
// exactly the JNI call named in its comment, once, and nothing else.
#ifndef VOK_JNI_SCOPED_H
#define VOK_JNI_SCOPED_H

#include <jni.h>

namespace vok {

// Characters of a Java string: GetStringUTFChars on construction (none for a
// null string), ReleaseStringUTFChars on destruction.
class ScopedUtfChars {
 public:
  ScopedUtfChars(JNIEnv* env, jstring str)
      : env_(env), str_(str), chars_(str ? env->GetStringUTFChars(str, nullptr) : nullptr) {}
  ~ScopedUtfChars() {
    if (chars_) env_->ReleaseStringUTFChars(str_, chars_);
  }
  ScopedUtfChars(const ScopedUtfChars&) = delete;
  ScopedUtfChars& operator=(const ScopedUtfChars&) = delete;

  // Null for a null string or when the VM could not give the characters.
  const char* c_str() const { return chars_; }

 private:
  JNIEnv* env_;
  jstring str_;
  const char* chars_;
};

// A local reference deleted with DeleteLocalRef when the holder goes away,
// unless release() handed it on.
template <typename T>
class ScopedLocalRef {
 public:
  ScopedLocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
  ~ScopedLocalRef() {
    if (ref_) env_->DeleteLocalRef(ref_);
  }
  ScopedLocalRef(const ScopedLocalRef&) = delete;
  ScopedLocalRef& operator=(const ScopedLocalRef&) = delete;

  T get() const { return ref_; }
  T release() {
    T ref = ref_;
    ref_ = nullptr;
    return ref;
  }

 private:
  JNIEnv* env_;
  T ref_;
};

}  // namespace vok

#endif  // VOK_JNI_SCOPED_H
