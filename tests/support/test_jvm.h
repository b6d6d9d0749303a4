// One JVM per test process, started on first use through the invocation API
// with -Xcheck:jni and the Java test classes on its class path.
#ifndef VOK_TEST_JVM_H
#define VOK_TEST_JVM_H

#include <jni.h>

namespace vok::test {

// The calling thread's JNIEnv (the main thread's, attached at creation).
JNIEnv* Env();

// Fails the current test if a Java exception is pending; clears it either way.
void ExpectNoPendingException(JNIEnv* env);
// True if an exception of class `className` ("java/lang/NoSuchMethodError") is
// pending; clears whatever is pending.
bool TakePendingException(JNIEnv* env, const char* className);

}  // namespace vok::test

#endif  // VOK_TEST_JVM_H
