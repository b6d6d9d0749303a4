// An example sibling library: it includes only libVokCommon's toolkit header,
// links against libVokCommon.so, and serves natives of its own class
// com.quillor.zx.sibling.SiblingDemo.
//
// The toolkit never checks or clears Java exceptions, so a sibling checks
// after every toolkit call that may leave one pending (each getter, setter,
// holder store, construction, list append and conversion to Java) and returns
// at once, letting Java throw it.
#include <vok/vok_toolkit.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr char kTitleBegin[] = "<t>";
constexpr char kTitleEnd[] = "</t>";
constexpr char kSealClass[] = "com/quillor/zx/sibling/SiblingDemo$Seal";

bool Thrown(JNIEnv* env) { return env->ExceptionCheck() == JNI_TRUE; }

// Owners of the toolkit's native copies: jstringToChars gives malloc memory,
// jbyteArrayToChars a new[] block.
struct FreeChars {
  void operator()(char* chars) const { std::free(chars); }
};
using MallocChars = std::unique_ptr<char, FreeChars>;
using NewBytes = std::unique_ptr<char[]>;

// The note's text through its getter, as native bytes; false if it threw.
bool ReadText(JNIEnv* env, jobject note, std::string& text) {
  jstring str = JMethod::Get(tagSTRING{}, env, note, "getText");
  if (Thrown(env)) return false;
  MallocChars chars(jstringToChars(env, str));
  env->DeleteLocalRef(str);
  text = chars ? chars.get() : "";
  return true;
}

// Counts one view and seals the note; the new view count, or -1 if anything threw.
jint CountViewAndSeal(JNIEnv* env, jobject note) {
  const jint views = JMethod::Get(tagINT{}, env, note, "getViews") + 1;
  if (Thrown(env)) return -1;
  JMethod::Set(env, note, views, "setViews");
  if (Thrown(env)) return -1;
  JMethod::Set(env, note, jboolean{JNI_TRUE}, "setSealed");
  if (Thrown(env)) return -1;
  const jlong stamp = JMethod::Get(tagLONG{}, env, note, "getStamp");
  if (Thrown(env)) return -1;
  JMethod::Set(env, note, stamp + 1, "setStamp");
  if (Thrown(env)) return -1;
  return views;
}

// The note's body encrypted under key, as a new byte[]; null on failure.
jbyteArray EncryptBody(JNIEnv* env, jobject note, jbyteArray key) {
  jbyteArray body = JMethod::Get(tagBYTEARRAY{}, env, note, "getBody");
  if (Thrown(env)) return nullptr;
  int bodyLen = 0;
  int keyLen = 0;
  NewBytes plain(jbyteArrayToChars(env, body, bodyLen));
  env->DeleteLocalRef(body);
  if (Thrown(env)) return nullptr;
  NewBytes keyBytes(jbyteArrayToChars(env, key, keyLen));
  if (Thrown(env)) return nullptr;

  RBBuffer sealed;
  if (AESECBEncrypt(plain.get(), static_cast<unsigned>(bodyLen), sealed, keyBytes.get(),
                    static_cast<unsigned>(keyLen), 1) != 0) {
    return nullptr;
  }
  hexdump(reinterpret_cast<const char*>(sealed.GetArray()), sealed.GetLen(), JNITAG);
  return charsToJbyteArray(env, reinterpret_cast<const char*>(sealed.GetArray()), sealed.GetLen());
}

}  // namespace

extern "C" JNIEXPORT jboolean JNICALL Java_com_quillor_zx_sibling_SiblingDemo_seal(
    JNIEnv* env, jclass, jobject note, jbyteArray key, jobject title, jobject views,
    jobject sealedBody, jobject seals) {
  std::string text;
  if (!ReadText(env, note, text) || !CheckBegin(text, kTitleBegin)) return JNI_FALSE;

  const std::string titleText = GetSub(text, kTitleBegin, kTitleEnd);
  jstring titleString = charsToJstring(env, titleText.data(), static_cast<int>(titleText.size()));
  if (Thrown(env)) return JNI_FALSE;
  CreateObject_PString(env, title, titleString);
  if (Thrown(env)) return JNI_FALSE;

  const jint viewCount = CountViewAndSeal(env, note);
  if (viewCount < 0) return JNI_FALSE;
  CreateObject_PInt(env, views, viewCount);
  if (Thrown(env)) return JNI_FALSE;

  jbyteArray encrypted = EncryptBody(env, note, key);
  if (!encrypted) return JNI_FALSE;
  CreateObject_PByteArray(env, sealedBody, encrypted);
  if (Thrown(env)) return JNI_FALSE;

  jobject seal = CreateObject_Cmd(env, kSealClass, viewCount);
  if (Thrown(env)) return JNI_FALSE;
  const bool added = ListAdd_J(env, seals, seal);
  if (Thrown(env)) return JNI_FALSE;
  return added ? JNI_TRUE : JNI_FALSE;
}

extern "C" JNIEXPORT jint JNICALL Java_com_quillor_zx_sibling_SiblingDemo_swapLogLevel(JNIEnv*,
                                                                                       jclass,
                                                                                       jint level) {
  const int previous = g_logLevel;
  g_logLevel = level;
  return previous;
}
