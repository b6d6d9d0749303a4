// JMethod: getters and setters of a Java object reached by method name. The
// descriptor is fixed by the overload, the class comes from the object itself
// (so inherited methods are found), and nothing is cached between calls.
// Exceptions that a lookup or the Java method leaves pending stay pending.
#include <vok/vok_toolkit.h>

namespace {

// The shape every accessor shares: result = failure; GetObjectClass; GetMethodID;
// if found, result = call(method); DeleteLocalRef(class), null class included.
template <typename Result, typename Call>
Result CallNamedMethod(JNIEnv* env, jobject target, const char* methodName, const char* descriptor,
                       Result failure, Call call) {
  Result result = failure;
  jclass cls = env->GetObjectClass(target);
  if (cls) {
    jmethodID method = env->GetMethodID(cls, methodName, descriptor);
    if (method) result = call(method);
  }
  env->DeleteLocalRef(cls);
  return result;
}

// Setters: true once the void method was found and called, whatever it threw.
template <typename Value>
bool CallSetter(JNIEnv* env, jobject target, Value value, const char* methodName,
                const char* descriptor) {
  return CallNamedMethod(env, target, methodName, descriptor, false, [&](jmethodID method) {
    env->CallVoidMethod(target, method, value);
    return true;
  });
}

}  // namespace

bool JMethod::Set(JNIEnv* env, jobject target, jstring value, const char* methodName) {
  return CallSetter(env, target, value, methodName, "(Ljava/lang/String;)V");
}

bool JMethod::Set(JNIEnv* env, jobject target, jint value, const char* methodName) {
  return CallSetter(env, target, value, methodName, "(I)V");
}

bool JMethod::Set(JNIEnv* env, jobject target, jlong value, const char* methodName) {
  return CallSetter(env, target, value, methodName, "(J)V");
}

bool JMethod::Set(JNIEnv* env, jobject target, jobject value, const char* methodName) {
  return CallSetter(env, target, value, methodName, "(Ljava/lang/Object;)V");
}

bool JMethod::Set(JNIEnv* env, jobject target, jbyteArray value, const char* methodName) {
  return CallSetter(env, target, value, methodName, "([B)V");
}

bool JMethod::Set(JNIEnv* env, jobject target, jboolean value, const char* methodName) {
  return CallSetter(env, target, value, methodName, "(Z)V");
}

jstring JMethod::Get(tagSTRING, JNIEnv* env, jobject target, const char* methodName) {
  return CallNamedMethod<jstring>(
      env, target, methodName, "()Ljava/lang/String;", nullptr, [&](jmethodID method) {
        return static_cast<jstring>(env->CallObjectMethod(target, method));
      });
}

jint JMethod::Get(tagINT, JNIEnv* env, jobject target, const char* methodName) {
  return CallNamedMethod<jint>(env, target, methodName, "()I", -1, [&](jmethodID method) {
    return env->CallIntMethod(target, method);
  });
}

jint JMethod::Get(tagINT, JNIEnv* env, jobject target, const char* methodName, jint arg) {
  return CallNamedMethod<jint>(env, target, methodName, "(I)I", -1, [&](jmethodID method) {
    return env->CallIntMethod(target, method, arg);
  });
}

// 255 on failure is neither JNI_FALSE nor JNI_TRUE, so a caller can tell it apart.
jboolean JMethod::Get(tagBOOLEAN, JNIEnv* env, jobject target, const char* methodName) {
  return CallNamedMethod<jboolean>(env, target, methodName, "()Z", 255, [&](jmethodID method) {
    return env->CallBooleanMethod(target, method);
  });
}

jlong JMethod::Get(tagLONG, JNIEnv* env, jobject target, const char* methodName) {
  return CallNamedMethod<jlong>(env, target, methodName, "()J", -1, [&](jmethodID method) {
    return env->CallLongMethod(target, method);
  });
}

jobject JMethod::Get(tagLIST, JNIEnv* env, jobject target, const char* methodName) {
  return CallNamedMethod<jobject>(
      env, target, methodName, "()Ljava/util/List;", nullptr,
      [&](jmethodID method) { return env->CallObjectMethod(target, method); });
}

jbyteArray JMethod::Get(tagBYTEARRAY, JNIEnv* env, jobject target, const char* methodName) {
  return CallNamedMethod<jbyteArray>(
      env, target, methodName, "()[B", nullptr, [&](jmethodID method) {
        return static_cast<jbyteArray>(env->CallObjectMethod(target, method));
      });
}

jbyteArray JMethod::Get(tagBYTEARRAY, JNIEnv* env, jobject target, const char* methodName,
                        jbyteArray arg) {
  return CallNamedMethod<jbyteArray>(
      env, target, methodName, "([B)[B", nullptr, [&](jmethodID method) {
        return static_cast<jbyteArray>(env->CallObjectMethod(target, method, arg));
      });
}

jobject JMethod::Get(tagOBJ, JNIEnv* env, jobject target, const char* methodName, jint arg) {
  return CallNamedMethod<jobject>(
      env, target, methodName, "(I)Ljava/lang/Object;", nullptr,
      [&](jmethodID method) { return env->CallObjectMethod(target, method, arg); });
}

jobject JMethod::Get(tagOBJ, JNIEnv* env, jobject target, const char* methodName) {
  return CallNamedMethod<jobject>(
      env, target, methodName, "()Ljava/lang/Object;", nullptr,
      [&](jmethodID method) { return env->CallObjectMethod(target, method); });
}
