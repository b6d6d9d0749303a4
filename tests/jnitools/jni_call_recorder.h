// Records the JNI calls that code makes through one real JNIEnv: the env's
// function table is swapped for a copy whose entries below write their name
// (and, for the Release calls, the mode) to a list before they call the VM's
// own entry. Everything else goes straight to the VM. One recorder at a time,
// on the thread that owns the env; the table is restored when it goes.
#ifndef VOK_TESTS_JNITOOLS_JNI_CALL_RECORDER_H
#define VOK_TESTS_JNITOOLS_JNI_CALL_RECORDER_H

#include <jni.h>

#include <cstdarg>
#include <string>
#include <vector>

namespace vok::test {

class JniCallRecorder {
 public:
  explicit JniCallRecorder(JNIEnv* env) : env_(env), vm_(env->functions), table_(*env->functions) {
    active_ = this;
    table_.GetArrayLength = [](JNIEnv* e, jarray a) {
      Call call("GetArrayLength");
      return Vm()->GetArrayLength(e, a);
    };
    table_.GetByteArrayElements = [](JNIEnv* e, jbyteArray a, jboolean* c) {
      Call call("GetByteArrayElements");
      return Vm()->GetByteArrayElements(e, a, c);
    };
    table_.GetShortArrayElements = [](JNIEnv* e, jshortArray a, jboolean* c) {
      Call call("GetShortArrayElements");
      return Vm()->GetShortArrayElements(e, a, c);
    };
    table_.GetIntArrayElements = [](JNIEnv* e, jintArray a, jboolean* c) {
      Call call("GetIntArrayElements");
      return Vm()->GetIntArrayElements(e, a, c);
    };
    table_.ReleaseByteArrayElements = [](JNIEnv* e, jbyteArray a, jbyte* p, jint mode) {
      Call call("ReleaseByteArrayElements mode " + std::to_string(mode));
      Vm()->ReleaseByteArrayElements(e, a, p, mode);
    };
    table_.ReleaseShortArrayElements = [](JNIEnv* e, jshortArray a, jshort* p, jint mode) {
      Call call("ReleaseShortArrayElements mode " + std::to_string(mode));
      Vm()->ReleaseShortArrayElements(e, a, p, mode);
    };
    table_.ReleaseIntArrayElements = [](JNIEnv* e, jintArray a, jint* p, jint mode) {
      Call call("ReleaseIntArrayElements mode " + std::to_string(mode));
      Vm()->ReleaseIntArrayElements(e, a, p, mode);
    };
    table_.GetStringUTFChars = [](JNIEnv* e, jstring s, jboolean* c) {
      Call call("GetStringUTFChars");
      return Vm()->GetStringUTFChars(e, s, c);
    };
    table_.ReleaseStringUTFChars = [](JNIEnv* e, jstring s, const char* p) {
      Call call("ReleaseStringUTFChars");
      Vm()->ReleaseStringUTFChars(e, s, p);
    };
    table_.GetStringUTFLength = [](JNIEnv* e, jstring s) {
      Call call("GetStringUTFLength");
      return Vm()->GetStringUTFLength(e, s);
    };
    table_.NewByteArray = [](JNIEnv* e, jsize n) {
      Call call("NewByteArray");
      return Vm()->NewByteArray(e, n);
    };
    table_.NewIntArray = [](JNIEnv* e, jsize n) {
      Call call("NewIntArray");
      return Vm()->NewIntArray(e, n);
    };
    table_.SetByteArrayRegion = [](JNIEnv* e, jbyteArray a, jsize start, jsize n, const jbyte* p) {
      Call call("SetByteArrayRegion");
      Vm()->SetByteArrayRegion(e, a, start, n, p);
    };
    table_.SetIntArrayRegion = [](JNIEnv* e, jintArray a, jsize start, jsize n, const jint* p) {
      Call call("SetIntArrayRegion");
      Vm()->SetIntArrayRegion(e, a, start, n, p);
    };
    table_.FindClass = [](JNIEnv* e, const char* name) {
      Call call("FindClass");
      return Vm()->FindClass(e, name);
    };
    table_.GetMethodID = [](JNIEnv* e, jclass c, const char* name, const char* sig) {
      Call call("GetMethodID");
      return Vm()->GetMethodID(e, c, name, sig);
    };
    table_.NewStringUTF = [](JNIEnv* e, const char* text) {
      Call call("NewStringUTF");
      return Vm()->NewStringUTF(e, text);
    };
    // C++'s JNIEnv::NewObject(...) reaches the VM through NewObjectV.
    table_.NewObjectV = [](JNIEnv* e, jclass c, jmethodID m, va_list args) {
      Call call("NewObject");
      return Vm()->NewObjectV(e, c, m, args);
    };
    table_.DeleteLocalRef = [](JNIEnv* e, jobject ref) {
      Call call("DeleteLocalRef");
      Vm()->DeleteLocalRef(e, ref);
    };
    env_->functions = &table_;
  }
  ~JniCallRecorder() {
    env_->functions = vm_;
    active_ = nullptr;
  }
  JniCallRecorder(const JniCallRecorder&) = delete;
  JniCallRecorder& operator=(const JniCallRecorder&) = delete;

  // The calls since construction or the last Take, in order; starts a new list.
  std::vector<std::string> Take() {
    std::vector<std::string> calls;
    calls.swap(calls_);
    return calls;
  }

 private:
  static const JNINativeInterface_* Vm() { return active_->vm_; }
  // One call into the VM: noted unless the VM is already inside one of ours.
  // The VM's own natives (class loading under FindClass, say) call JNI
  // through the same env; those calls are the VM's, not the caller's.
  class Call {
   public:
    explicit Call(std::string name) {
      if (active_->depth_++ == 0) active_->calls_.push_back(std::move(name));
    }
    ~Call() { --active_->depth_; }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
  };

  static inline JniCallRecorder* active_ = nullptr;
  JNIEnv* env_;
  const JNINativeInterface_* vm_;
  JNINativeInterface_ table_;
  std::vector<std::string> calls_;
  int depth_ = 0;
};

}  // namespace vok::test

#endif  // VOK_TESTS_JNITOOLS_JNI_CALL_RECORDER_H
