// The toolkit header is the one file a sibling library includes: it must
// compile first and alone, and declare the exported functions with exactly
// these types (their mangled names are the library's ABI). Everything here
// is checked at compile time.
#include <vok/vok_toolkit.h>

#include <string>
#include <type_traits>

namespace {

template <typename Signature>
constexpr bool Declared(Signature) {
  return true;
}

static_assert(Declared<bool (*)(JNIEnv*, jobject, jstring, const char*)>(&JMethod::Set));
static_assert(Declared<bool (*)(JNIEnv*, jobject, jint, const char*)>(&JMethod::Set));
static_assert(Declared<bool (*)(JNIEnv*, jobject, jlong, const char*)>(&JMethod::Set));
static_assert(Declared<bool (*)(JNIEnv*, jobject, jobject, const char*)>(&JMethod::Set));
static_assert(Declared<bool (*)(JNIEnv*, jobject, jbyteArray, const char*)>(&JMethod::Set));
static_assert(Declared<bool (*)(JNIEnv*, jobject, jboolean, const char*)>(&JMethod::Set));
static_assert(Declared<jstring (*)(tagSTRING, JNIEnv*, jobject, const char*)>(&JMethod::Get));
static_assert(Declared<jint (*)(tagINT, JNIEnv*, jobject, const char*)>(&JMethod::Get));
static_assert(Declared<jint (*)(tagINT, JNIEnv*, jobject, const char*, jint)>(&JMethod::Get));
static_assert(Declared<jboolean (*)(tagBOOLEAN, JNIEnv*, jobject, const char*)>(&JMethod::Get));
static_assert(Declared<jlong (*)(tagLONG, JNIEnv*, jobject, const char*)>(&JMethod::Get));
static_assert(Declared<jobject (*)(tagLIST, JNIEnv*, jobject, const char*)>(&JMethod::Get));
static_assert(Declared<jbyteArray (*)(tagBYTEARRAY, JNIEnv*, jobject, const char*)>(&JMethod::Get));
static_assert(Declared<jbyteArray (*)(tagBYTEARRAY, JNIEnv*, jobject, const char*, jbyteArray)>(
    &JMethod::Get));
static_assert(Declared<jobject (*)(tagOBJ, JNIEnv*, jobject, const char*, jint)>(&JMethod::Get));
static_assert(Declared<jobject (*)(tagOBJ, JNIEnv*, jobject, const char*)>(&JMethod::Get));

static_assert(Declared<bool (*)(JNIEnv*, jobject, int)>(&CreateObject_PInt));
static_assert(Declared<bool (*)(JNIEnv*, jobject, jbyteArray)>(&CreateObject_PByteArray));
static_assert(Declared<bool (*)(JNIEnv*, jobject, jintArray)>(&CreateObject_PIntArray));
static_assert(Declared<bool (*)(JNIEnv*, jobject, jstring)>(&CreateObject_PString));
static_assert(Declared<jobject (*)(JNIEnv*, const char*)>(&CreateObject_Cmd));
static_assert(Declared<jobject (*)(JNIEnv*, const char*, int)>(&CreateObject_Cmd));
static_assert(Declared<bool (*)(JNIEnv*, jobject, jobject)>(&ListAdd_J));

static_assert(Declared<bool (*)(std::string, std::string)>(&CheckBegin));
static_assert(Declared<std::string (*)(std::string, std::string, std::string)>(&GetSub));

// The tags are empty types that only select an overload.
static_assert(std::is_empty_v<tagSTRING> && std::is_empty_v<tagINT> &&
              std::is_empty_v<tagBOOLEAN> && std::is_empty_v<tagLONG> && std::is_empty_v<tagLIST> &&
              std::is_empty_v<tagBYTEARRAY> && std::is_empty_v<tagOBJ>);

}  // namespace
