// Holder objects, objects constructed by class name, and list appends. A
// missing class is the one failure that is logged; a missing field, constructor
// or method only gives the failure result, with the VM's error left pending.
#include <android/log.h>
#include <vok/vok_toolkit.h>

#include "jnitools/log.h"

namespace {

constexpr char kPIntNoClass[] = "Create_PInt: GetObjectClass fail";
constexpr char kPByteArrayNoClass[] = "Create_PByteArray: GetObjectClass fail";
constexpr char kPIntArrayNoClass[] = "Create_PIntArray: GetObjectClass fail";
constexpr char kPStringNoClass[] = "Create_PString: GetObjectClass fail";
constexpr char kCmdNoClass[] = "CreateObject_Cmd: get class fail";
constexpr char kListAddNoClass[] = "ListAdd_J: get class fail(ListAdd)";

// Each message is a fixed text and is its own format string.
template <const char* kMessage>
void LogMissingClass() {
  if (vok::LogEnabled(ANDROID_LOG_ERROR)) {
    __android_log_print(ANDROID_LOG_ERROR, vok::kToolkitTag, kMessage);
  }
}

// Stores into the holder's instance field "value" of type `descriptor` with
// store(field); false when the class or the field is missing.
template <const char* kMessage, typename Store>
bool StoreIntoValueField(JNIEnv* env, jobject holder, const char* descriptor, Store store) {
  bool stored = false;
  jclass cls = env->GetObjectClass(holder);
  if (cls) {
    jfieldID field = env->GetFieldID(cls, "value", descriptor);
    if (field) {
      store(field);
      stored = true;
    }
  } else {
    LogMissingClass<kMessage>();
  }
  env->DeleteLocalRef(cls);
  return stored;
}

// Android's runtime lets GetMethodID find a superclass's constructor too,
// where HotSpot finds none: constructors are not inherited. Construction
// through one would give an instance that its own class never initialised,
// so a constructor that the superclass answers with as well is one the class
// lacks. The superclass's own NoSuchMethodError, when it has no such
// constructor, belongs to this probe alone and is cleared.
bool IsInheritedConstructor(JNIEnv* env, jclass cls, jmethodID constructor,
                            const char* descriptor) {
  jclass super = env->GetSuperclass(cls);
  if (!super) return false;
  jmethodID above = env->GetMethodID(super, "<init>", descriptor);
  if (!above) env->ExceptionClear();
  env->DeleteLocalRef(super);
  return above == constructor;
}

// The NoSuchMethodError that HotSpot's GetMethodID leaves for a missing constructor.
void ThrowNoSuchConstructor(JNIEnv* env) {
  jclass error = env->FindClass("java/lang/NoSuchMethodError");
  if (error) env->ThrowNew(error, "<init>");
  env->DeleteLocalRef(error);
}

// Instance of className made by its constructor of type `descriptor` with
// construct(class, constructor); null when the class or constructor is missing.
template <typename Construct>
jobject ConstructByName(JNIEnv* env, const char* className, const char* descriptor,
                        Construct construct) {
  jobject created = nullptr;
  jclass cls = env->FindClass(className);
  if (cls) {
    jmethodID constructor = env->GetMethodID(cls, "<init>", descriptor);
    if (constructor && IsInheritedConstructor(env, cls, constructor, descriptor)) {
      ThrowNoSuchConstructor(env);
      constructor = nullptr;
    }
    if (constructor) created = construct(cls, constructor);
  } else {
    LogMissingClass<kCmdNoClass>();
  }
  env->DeleteLocalRef(cls);
  return created;
}

}  // namespace

bool CreateObject_PInt(JNIEnv* env, jobject holder, int value) {
  return StoreIntoValueField<kPIntNoClass>(
      env, holder, "I", [&](jfieldID field) { env->SetIntField(holder, field, value); });
}

bool CreateObject_PByteArray(JNIEnv* env, jobject holder, jbyteArray value) {
  return StoreIntoValueField<kPByteArrayNoClass>(
      env, holder, "[B", [&](jfieldID field) { env->SetObjectField(holder, field, value); });
}

bool CreateObject_PIntArray(JNIEnv* env, jobject holder, jintArray value) {
  return StoreIntoValueField<kPIntArrayNoClass>(
      env, holder, "[I", [&](jfieldID field) { env->SetObjectField(holder, field, value); });
}

bool CreateObject_PString(JNIEnv* env, jobject holder, jstring value) {
  return StoreIntoValueField<kPStringNoClass>(
      env, holder, "Ljava/lang/String;",
      [&](jfieldID field) { env->SetObjectField(holder, field, value); });
}

jobject CreateObject_Cmd(JNIEnv* env, const char* className) {
  return ConstructByName(env, className, "()V", [&](jclass cls, jmethodID constructor) {
    return env->NewObject(cls, constructor);
  });
}

jobject CreateObject_Cmd(JNIEnv* env, const char* className, int arg) {
  return ConstructByName(env, className, "(I)V", [&](jclass cls, jmethodID constructor) {
    return env->NewObject(cls, constructor, arg);
  });
}

bool ListAdd_J(JNIEnv* env, jobject list, jobject element) {
  bool added = false;
  jclass cls = env->GetObjectClass(list);
  if (cls) {
    jmethodID add = env->GetMethodID(cls, "add", "(Ljava/lang/Object;)Z");
    if (add) added = env->CallBooleanMethod(list, add, element) != JNI_FALSE;
  } else {
    LogMissingClass<kListAddNoClass>();
  }
  env->DeleteLocalRef(cls);
  return added;
}
