// A sibling-style library for the ART suite: it includes only the toolkit
// header, links against libVokCommon.so and calls every toolkit function from
// inside a native method, as the application's sibling libraries do, so that
// the runtime's CheckJNI sees each JNI call in a real native frame.
//
// Java side (tests/art/smali/com/quillor/zx/art/Sibling.smali):
//   static native String run(String name)   a case; null when it passed, else
//                                           what failed
//   static native int logLevelAtLoad()      g_logLevel as it is right now
//   static native String badUtf()           control: Latin-1 to NewStringUTF
//   static native byte[] wrongType()        control: a String for a byte[]
//   static native int wrongLength(byte[] a) control: the length, plus one
#include <jni.h>
#include <vok/region.h>
#include <vok/vok_toolkit.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The failures of one case, as ASCII text for NewStringUTF.
class Checks {
 public:
  void Expect(bool ok, const char* what, int line) {
    if (!ok) {
      char buf[256];
      std::snprintf(buf, sizeof buf, "line %d: %s; ", line, what);
      failures_ += buf;
    }
  }
  const std::string& failures() const { return failures_; }

 private:
  std::string failures_;
};

#define EXPECT(cond) checks.Expect((cond), #cond, __LINE__)

constexpr char kPkg[] = "com/quillor/zx/art/";

std::string Cls(const char* name) { return std::string(kPkg) + name; }

jobject Make(JNIEnv* env, const std::string& cls) {
  jclass c = env->FindClass(cls.c_str());
  if (c == nullptr) return nullptr;
  jmethodID init = env->GetMethodID(c, "<init>", "()V");
  jobject o = init ? env->NewObject(c, init) : nullptr;
  env->DeleteLocalRef(c);
  return o;
}

// Whether the pending exception is of class cls; clears it either way.
bool TakePending(JNIEnv* env, const char* cls) {
  jthrowable t = env->ExceptionOccurred();
  if (t == nullptr) return false;
  env->ExceptionClear();
  jclass c = env->FindClass(cls);
  bool is = c != nullptr && env->IsInstanceOf(t, c);
  env->DeleteLocalRef(c);
  env->DeleteLocalRef(t);
  return is;
}

std::u16string Chars(JNIEnv* env, jstring s) {
  if (s == nullptr) return u"<null>";
  const jchar* c = env->GetStringChars(s, nullptr);
  std::u16string out(reinterpret_cast<const char16_t*>(c), env->GetStringLength(s));
  env->ReleaseStringChars(s, c);
  return out;
}

jbyteArray Bytes(JNIEnv* env, const std::string& b) {
  jbyteArray a = env->NewByteArray(static_cast<jsize>(b.size()));
  env->SetByteArrayRegion(a, 0, static_cast<jsize>(b.size()),
                          reinterpret_cast<const jbyte*>(b.data()));
  return a;
}

std::string ArrayBytes(JNIEnv* env, jbyteArray a) {
  std::string out(static_cast<size_t>(env->GetArrayLength(a)), '\0');
  env->GetByteArrayRegion(a, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(&out[0]));
  return out;
}

jint IntField(JNIEnv* env, jobject o, const char* name) {
  jclass c = env->GetObjectClass(o);
  jint v = env->GetIntField(o, env->GetFieldID(c, name, "I"));
  env->DeleteLocalRef(c);
  return v;
}

jobject ObjectField(JNIEnv* env, jobject o, const char* name, const char* desc) {
  jclass c = env->GetObjectClass(o);
  jobject v = env->GetObjectField(o, env->GetFieldID(c, name, desc));
  env->DeleteLocalRef(c);
  return v;
}

// ---- Conversions ------------------------------------------------------------

void JavaToNative(JNIEnv* env, Checks& checks) {
  // The text as the VM's GetStringUTFChars gives it: U+0000 as C0 80, and a
  // supplementary character as this runtime writes it (four bytes, where
  // HotSpot writes its surrogates as two three-byte sequences).
  const jchar text[] = {'a', 0, 0xE9, 0xD83D, 0xDE00};
  jstring s = env->NewString(text, 5);
  const char* vm = env->GetStringUTFChars(s, nullptr);
  const std::string fromVm(vm);
  env->ReleaseStringUTFChars(s, vm);
  char* c = jstringToChars(env, s);
  EXPECT(c != nullptr && std::string(c) == fromVm);
  EXPECT(fromVm.compare(0, 5, "a\xC0\x80\xC3\xA9") == 0);
  EXPECT(jstringLength(env, s) == static_cast<int>(std::strlen(c)));
  std::free(c);
  char* empty = jstringToChars(env, env->NewStringUTF(""));
  EXPECT(empty != nullptr && empty[0] == '\0');
  std::free(empty);
  EXPECT(jstringToChars(env, nullptr) == nullptr);
  EXPECT(jstringLength(env, nullptr) == 0);

  int n = -1;
  char* b = jbyteArrayToChars(env, Bytes(env, std::string("\x00\x80\xff", 3)), n);
  EXPECT(n == 3 && b != nullptr && std::memcmp(b, "\x00\x80\xff", 3) == 0);
  delete[] b;
  char* b2 = jbyteArrayToChars(env, Bytes(env, "xyz"));
  EXPECT(b2 != nullptr && std::memcmp(b2, "xyz", 3) == 0);
  delete[] b2;
  n = -1;
  EXPECT(jbyteArrayToChars(env, env->NewByteArray(0), n) == nullptr && n == 0);
  n = -1;
  EXPECT(jbyteArrayToChars(env, nullptr, n) == nullptr && n == 0);
  EXPECT(jbyteArrayToChars(env, nullptr) == nullptr);
  EXPECT(jbyteArrayToChars(env, env->NewByteArray(0)) == nullptr);
  EXPECT(jbyteArrayLength(env, Bytes(env, "abcd")) == 4);
  EXPECT(jbyteArrayLength(env, nullptr) == 0);

  jshortArray shorts = env->NewShortArray(3);
  const jshort sv[] = {-1, 0x7fff, -32768};
  env->SetShortArrayRegion(shorts, 0, 3, sv);
  n = -1;
  short* sc = jshortArrayToShorts(env, shorts, n);
  EXPECT(n == 3 && sc != nullptr && sc[0] == -1 && sc[1] == 0x7fff && sc[2] == -32768);
  delete[] sc;
  n = -1;
  EXPECT(jshortArrayToShorts(env, env->NewShortArray(0), n) == nullptr && n == 0);
  EXPECT(jshortArrayToShorts(env, nullptr, n) == nullptr && n == 0);

  jintArray ints = env->NewIntArray(2);
  const jint iv[] = {INT32_MIN, 42};
  env->SetIntArrayRegion(ints, 0, 2, iv);
  n = -1;
  int* ic = jintArrayToInts(env, ints, n);
  EXPECT(n == 2 && ic != nullptr && ic[0] == INT32_MIN && ic[1] == 42);
  delete[] ic;
  n = -1;
  EXPECT(jintArrayToInts(env, env->NewIntArray(0), n) == nullptr && n == 0);
  EXPECT(jintArrayToInts(env, nullptr, n) == nullptr && n == 0);
}

void NativeToJava(JNIEnv* env, Checks& checks) {
  EXPECT(Chars(env, charsToJstring(env, "h\xC3\xA9llo")) == u"h\u00e9llo");
  EXPECT(Chars(env, charsToJstring(env, "\xF0\x9F\x98\x80")) == u"\U0001F600");
  EXPECT(Chars(env, charsToJstring(env, "")) == u"");
  EXPECT(Chars(env, charsToJstring(env, nullptr)) == std::u16string(1, u'\0'));
  EXPECT(Chars(env, charsToJstring(env, "ab\0cd", 5)) == std::u16string(u"ab\0cd", 5));
  EXPECT(Chars(env, charsToJstring(env, "ab\0cd")) == u"ab");
  EXPECT(Chars(env, charsToJstring(env, "abc", 0)) == u"");
  EXPECT(Chars(env, charsToJstring(env, nullptr, 7)) == std::u16string(1, u'\0'));
  // Ill-formed bytes go to the Java decoder unchecked: no abort, some string.
  EXPECT(charsToJstring(env, "caf\xE9 \xC0\x80 \xED\xA0\x80", 11) != nullptr);

  jbyteArray a = charsToJbyteArray(env, "\x01\xfe\x00z", 4);
  EXPECT(a != nullptr && ArrayBytes(env, a) == std::string("\x01\xfe\x00z", 4));
  for (int len : {0, -1}) {
    jbyteArray e = charsToJbyteArray(env, nullptr, len);
    EXPECT(e != nullptr && env->GetArrayLength(e) == 0);
    jintArray ei = intsToJIntArray(env, nullptr, len);
    EXPECT(ei != nullptr && env->GetArrayLength(ei) == 0);
  }
  const int iv[] = {7, -7, INT32_MAX};
  jintArray ia = intsToJIntArray(env, iv, 3);
  jint back[3] = {};
  env->GetIntArrayRegion(ia, 0, 3, back);
  EXPECT(env->GetArrayLength(ia) == 3 && back[0] == 7 && back[1] == -7 && back[2] == INT32_MAX);
}

// ---- Getters and setters by name -------------------------------------------

void Setters(JNIEnv* env, Checks& checks) {
  jobject bean = Make(env, Cls("Bean"));
  jstring name = env->NewStringUTF("n\xC3\xA9");
  EXPECT(JMethod::Set(env, bean, name, "setName"));
  EXPECT(env->IsSameObject(ObjectField(env, bean, "name", "Ljava/lang/String;"), name));
  EXPECT(JMethod::Set(env, bean, jint{-5}, "setCount") && IntField(env, bean, "count") == -5);
  EXPECT(JMethod::Set(env, bean, jlong{1} << 40, "setStamp"));
  EXPECT(JMethod::Get(tagLONG{}, env, bean, "getStamp") == jlong{1} << 40);
  jobject payload = Make(env, Cls("Bean"));
  EXPECT(JMethod::Set(env, bean, payload, "setPayload"));
  EXPECT(env->IsSameObject(JMethod::Get(tagOBJ{}, env, bean, "getPayload"), payload));
  jbyteArray data = Bytes(env, "\x0f\xf0");
  EXPECT(JMethod::Set(env, bean, data, "setData"));
  EXPECT(env->IsSameObject(JMethod::Get(tagBYTEARRAY{}, env, bean, "getData"), data));
  EXPECT(JMethod::Set(env, bean, jboolean{JNI_TRUE}, "setFlag"));
  EXPECT(JMethod::Get(tagBOOLEAN{}, env, bean, "isFlag") == 1);
  EXPECT(JMethod::Set(env, bean, jboolean{JNI_FALSE}, "setFlag"));
  EXPECT(JMethod::Get(tagBOOLEAN{}, env, bean, "isFlag") == 0);
  // A setter that throws: found and called, so true, with its exception pending.
  EXPECT(JMethod::Set(env, bean, jint{1}, "setBroken"));
  EXPECT(TakePending(env, "java/lang/IllegalStateException"));
}

void Getters(JNIEnv* env, Checks& checks) {
  jobject bean = Make(env, Cls("Bean"));
  JMethod::Set(env, bean, env->NewStringUTF("bean"), "setName");
  JMethod::Set(env, bean, jint{6}, "setCount");
  EXPECT(Chars(env, JMethod::Get(tagSTRING{}, env, bean, "getName")) == u"bean");
  EXPECT(JMethod::Get(tagINT{}, env, bean, "getCount") == 6);
  EXPECT(JMethod::Get(tagINT{}, env, bean, "times", jint{7}) == 42);
  JMethod::Set(env, bean, Bytes(env, "\x01\x02"), "setData");
  jbyteArray x = JMethod::Get(tagBYTEARRAY{}, env, bean, "xor", Bytes(env, "\x01\x01\x01"));
  EXPECT(x != nullptr && ArrayBytes(env, x) == std::string("\x00\x03\x00", 3));
  jobject items = JMethod::Get(tagLIST{}, env, bean, "getItems");
  EXPECT(items != nullptr);
  jobject first = env->NewStringUTF("first");
  EXPECT(ListAdd_J(env, items, first));
  // Erased generics: List.get(int) returns Object.
  EXPECT(env->IsSameObject(JMethod::Get(tagOBJ{}, env, items, "get", jint{0}), first));
  EXPECT(env->IsSameObject(JMethod::Get(tagOBJ{}, env, bean, "item", jint{0}), first));
  // A getter that throws: its exception pending, not the failure value promised.
  JMethod::Get(tagINT{}, env, bean, "getBroken");
  EXPECT(TakePending(env, "java/lang/IllegalStateException"));
}

// Missing methods and near-miss descriptors: the failure value, no call made,
// NoSuchMethodError pending, and only DeleteLocalRef after the failed lookup.
void AccessorFailures(JNIEnv* env, Checks& checks) {
  jobject bean = Make(env, Cls("Bean"));
  const char* nsme = "java/lang/NoSuchMethodError";
  EXPECT(!JMethod::Set(env, bean, env->NewStringUTF("t"), "setText"));
  EXPECT(TakePending(env, nsme));
  EXPECT(!JMethod::Set(env, bean, jint{1}, "setNothing"));
  EXPECT(TakePending(env, nsme));
  EXPECT(!JMethod::Set(env, bean, jlong{1}, "setCount"));
  EXPECT(TakePending(env, nsme));
  EXPECT(!JMethod::Set(env, bean, static_cast<jobject>(bean), "setName"));
  EXPECT(TakePending(env, nsme));
  EXPECT(!JMethod::Set(env, bean, static_cast<jbyteArray>(nullptr), "setCount"));
  EXPECT(TakePending(env, nsme));
  EXPECT(!JMethod::Set(env, bean, jboolean{1}, "setCount"));
  EXPECT(TakePending(env, nsme));
  EXPECT(JMethod::Get(tagSTRING{}, env, bean, "getNothing") == nullptr);
  EXPECT(TakePending(env, nsme));
  EXPECT(JMethod::Get(tagINT{}, env, bean, "getNothing") == -1);
  EXPECT(TakePending(env, nsme));
  EXPECT(JMethod::Get(tagINT{}, env, bean, "getNothing", jint{1}) == -1);
  EXPECT(TakePending(env, nsme));
  EXPECT(JMethod::Get(tagBOOLEAN{}, env, bean, "getCount") == 255);
  EXPECT(TakePending(env, nsme));
  EXPECT(JMethod::Get(tagLONG{}, env, bean, "getCount") == -1);
  EXPECT(TakePending(env, nsme));
  EXPECT(JMethod::Get(tagLIST{}, env, bean, "getArrayItems") == nullptr);
  EXPECT(TakePending(env, nsme));
  EXPECT(JMethod::Get(tagBYTEARRAY{}, env, bean, "getName") == nullptr);
  EXPECT(TakePending(env, nsme));
  EXPECT(JMethod::Get(tagBYTEARRAY{}, env, bean, "getData", env->NewByteArray(1)) == nullptr);
  EXPECT(TakePending(env, nsme));
  EXPECT(JMethod::Get(tagOBJ{}, env, bean, "getName") == nullptr);
  EXPECT(TakePending(env, nsme));
  EXPECT(JMethod::Get(tagOBJ{}, env, bean, "getName", jint{0}) == nullptr);
  EXPECT(TakePending(env, nsme));
}

// ---- Holders, constructed objects and lists --------------------------------

void Holders(JNIEnv* env, Checks& checks) {
  for (const char* kind : {"Holders$IntHolder", "Holders$InheritedIntHolder"}) {
    jobject h = Make(env, Cls(kind));
    EXPECT(CreateObject_PInt(env, h, -123456) && IntField(env, h, "value") == -123456);
  }
  jobject bh = Make(env, Cls("Holders$ByteArrayHolder"));
  jbyteArray bytes = Bytes(env, "ab");
  EXPECT(CreateObject_PByteArray(env, bh, bytes));
  EXPECT(env->IsSameObject(ObjectField(env, bh, "value", "[B"), bytes));
  jobject ih = Make(env, Cls("Holders$IntArrayHolder"));
  jintArray ints = env->NewIntArray(2);
  EXPECT(CreateObject_PIntArray(env, ih, ints));
  EXPECT(env->IsSameObject(ObjectField(env, ih, "value", "[I"), ints));
  jobject sh = Make(env, Cls("Holders$StringHolder"));
  jstring s = env->NewStringUTF("new");
  EXPECT(CreateObject_PString(env, sh, s));
  EXPECT(env->IsSameObject(ObjectField(env, sh, "value", "Ljava/lang/String;"), s));
  EXPECT(CreateObject_PString(env, sh, nullptr));
  EXPECT(ObjectField(env, sh, "value", "Ljava/lang/String;") == nullptr);
  // A "value" of another type: unchanged, false, NoSuchFieldError pending.
  jobject lh = Make(env, Cls("Holders$LongHolder"));
  EXPECT(!CreateObject_PInt(env, lh, 1));
  EXPECT(TakePending(env, "java/lang/NoSuchFieldError"));
  EXPECT(!CreateObject_PByteArray(env, ih, bytes));
  EXPECT(TakePending(env, "java/lang/NoSuchFieldError"));
  EXPECT(!CreateObject_PIntArray(env, bh, ints));
  EXPECT(TakePending(env, "java/lang/NoSuchFieldError"));
  EXPECT(!CreateObject_PString(env, ih, s));
  EXPECT(TakePending(env, "java/lang/NoSuchFieldError"));
}

void Commands(JNIEnv* env, Checks& checks) {
  jobject plain = CreateObject_Cmd(env, Cls("Commands$Plain").c_str());
  EXPECT(plain != nullptr &&
         Chars(env, static_cast<jstring>(ObjectField(env, plain, "made", "Ljava/lang/String;"))) ==
             u"plain");
  jobject sized = CreateObject_Cmd(env, Cls("Commands$Sized").c_str(), 12);
  EXPECT(sized != nullptr && IntField(env, sized, "size") == 12);
  // No constructor of that shape: null, NoSuchMethodError pending. This
  // runtime's GetMethodID also finds a superclass's constructor (Object's
  // "()V" for Sized), which must not make a Sized that Sized never built.
  EXPECT(CreateObject_Cmd(env, Cls("Commands$Sized").c_str()) == nullptr);
  EXPECT(TakePending(env, "java/lang/NoSuchMethodError"));
  EXPECT(CreateObject_Cmd(env, Cls("Commands$Plain").c_str(), 1) == nullptr);
  EXPECT(TakePending(env, "java/lang/NoSuchMethodError"));
  // A constructor that throws: null (as NewObject gives), its exception pending.
  EXPECT(CreateObject_Cmd(env, Cls("Commands$Failing").c_str()) == nullptr);
  EXPECT(TakePending(env, "java/lang/IllegalStateException"));
  EXPECT(CreateObject_Cmd(env, Cls("Commands$Failing").c_str(), 3) == nullptr);
  EXPECT(TakePending(env, "java/lang/IllegalArgumentException"));
  // A missing class: null, logged (the launcher checks the line), and the
  // runtime's NoClassDefFoundError pending.
  EXPECT(CreateObject_Cmd(env, Cls("NoSuchCommand").c_str()) == nullptr);
  EXPECT(TakePending(env, "java/lang/NoClassDefFoundError"));
  EXPECT(CreateObject_Cmd(env, Cls("NoSuchCommand").c_str(), 1) == nullptr);
  EXPECT(TakePending(env, "java/lang/NoClassDefFoundError"));
}

void Lists(JNIEnv* env, Checks& checks) {
  jobject list = Make(env, Cls("Items"));
  jobject a = env->NewStringUTF("a");
  EXPECT(ListAdd_J(env, list, a));
  EXPECT(ListAdd_J(env, list, nullptr));
  EXPECT(JMethod::Get(tagINT{}, env, list, "size") == 2);
  EXPECT(env->IsSameObject(JMethod::Get(tagOBJ{}, env, list, "get", jint{0}), a));
  // add's own answer: a collection that refuses gives false.
  EXPECT(!ListAdd_J(env, Make(env, Cls("Items$Refusing")), a));
  // A list that throws from add: the exception stays pending.
  ListAdd_J(env, Make(env, Cls("Items$Full")), a);
  EXPECT(TakePending(env, "java/lang/IllegalStateException"));
  // Something without add: false, NoSuchMethodError pending.
  EXPECT(!ListAdd_J(env, Make(env, Cls("Bean")), a));
  EXPECT(TakePending(env, "java/lang/NoSuchMethodError"));
}

// ---- What needs no JNI ------------------------------------------------------

// With a Java exception pending, the paths that promise no JNI call make none:
// the runtime aborts on any other call. The exception is still there after.
void PendingException(JNIEnv* env, Checks& checks) {
  jclass ise = env->FindClass("java/lang/IllegalStateException");
  env->ThrowNew(ise, "pending");
  env->DeleteLocalRef(ise);
  int n = -1;
  EXPECT(jstringToChars(env, nullptr) == nullptr);
  EXPECT(jstringLength(env, nullptr) == 0);
  EXPECT(jbyteArrayToChars(env, nullptr) == nullptr);
  EXPECT(jbyteArrayToChars(env, nullptr, n) == nullptr && n == 0);
  EXPECT(jshortArrayToShorts(env, nullptr, n) == nullptr && n == 0);
  EXPECT(jintArrayToInts(env, nullptr, n) == nullptr && n == 0);
  EXPECT(jbyteArrayLength(env, nullptr) == 0);
  g_logLevel = 0;
  hexdump("\x01\x02", 2, "ArtPending");
  EXPECT(CheckBegin("abc", "ab") && GetSub("aXbY", "X", "Y") == "b");
  RBBuffer out;
  EXPECT(AESECBEncrypt("0123456789abcdef", 16, out, "k", 1, 1) == 0 && out.GetLen() == 32);
  RBBuffer plain;
  EXPECT(AESECBDecrypt(reinterpret_cast<const char*>(out.GetReadPtr()), 32, plain, "k", 1, 1) == 0);
  EXPECT(plain.GetLen() == 16 && std::memcmp(plain.GetReadPtr(), "0123456789abcdef", 16) == 0);
  EXPECT(TakePending(env, "java/lang/IllegalStateException"));
}

void Buffer(JNIEnv*, Checks& checks) {
  RBBuffer b;
  EXPECT(b.GetArray() == nullptr && b.GetLen() == 0 && b.GetWriteCapacity() == 0);
  EXPECT(b.Write("abc", 3) == 3 && b.Write("de", 2) == 2 && b.GetWriteCapacity() == 5);
  EXPECT(b.GetArray()[5] == 0);
  char r[3] = {};
  EXPECT(b.Read(r, 3) == 3 && std::memcmp(r, "abc", 3) == 0 && b.GetLen() == 5);
  RBBuffer copy(b);
  EXPECT(copy.GetLen() == 5 && copy.GetReadPos() == 3);
  unsigned char* out = nullptr;
  int len = 0;
  copy.Detach(&out, len);
  EXPECT(out != nullptr && len == 5 && copy.GetArray() == nullptr);
  RBBuffer attached;
  attached.Attach(out, len);
  EXPECT(attached.GetLen() == 5 && attached.GetWriteCapacity() == 0);
  RBBuffer moved;
  moved.Attach(&attached);
  EXPECT(moved.GetLen() == 5 && attached.GetArray() == nullptr);
  RBBuffer assigned;
  assigned = moved;
  EXPECT(assigned.GetLen() == 5 && std::memcmp(assigned.GetArray(), "abcde", 5) == 0);
  assigned.Reset();
  EXPECT(assigned.GetArray() == nullptr && assigned.EnsureWriteSize(0) == 0);
  EXPECT(assigned.GetWriteCapacity() == 1 && assigned.GetWritePtr(0) != nullptr);
  assigned.SetWritePos(1);
  assigned.AddWritePos(-1);
  assigned.SetReadPos(0);
  assigned.AddReadPos(0);
  EXPECT(assigned.GetWritePos() == 0 && assigned.GetReadPos() == 0);
}

void Strings(JNIEnv*, Checks& checks) {
  EXPECT(CheckBegin("", ""));
  EXPECT(!CheckBegin("ab", "abc"));
  EXPECT(CheckBegin("abc", "ab"));
  EXPECT(!CheckBegin("Abc", "ab"));
  EXPECT(GetSub("abXcdYef", "X", "Y") == "cd");
  EXPECT(GetSub("aXb", "X", "X").empty());
  EXPECT(GetSub("XXaYY", "X", "Y") == "Xa");
  EXPECT(GetSub("", "X", "Y").empty());
}

// hexdump's lines and the log level: the launcher reads what was logged.
void HexDump(JNIEnv*, Checks& checks) {
  g_logLevel = 0;
  hexdump("\x01\xab\x7f", 3, JNITAG);
  g_logLevel = 1;
  hexdump("\x01", 1, JNITAG);
  g_logLevel = 0;
  EXPECT(std::string(JNITAG) == "Lanterno.Jni.AesECB");
}

// The region helpers work on the index that the Java natives read: this case
// leaves "SIB" in it for the launcher to look up through getLocName.
void RegionHelpers(JNIEnv*, Checks& checks) {
  EXPECT(BKDRHash("abc") == 167353766 && BKDRHash(nullptr) == 0 && BKDRHash("\xC3\xA9") == 256204);
  release();
  addNode("SIB", "from a sibling");
  RegionNode* node = findNode("SIB");
  EXPECT(node != nullptr && std::string(node->name) == "from a sibling" &&
         findNode("SIB2") == nullptr);
  freeNode(nullptr);
  FILE* f = std::tmpfile();
  std::fputs("CN_11|Beijing\n", f);
  std::rewind(f);
  char components[3 * 512], key[512], name[512];
  int level = 0;
  EXPECT(myrgets(f, components, &level, key, name) == 0 && level == 2 &&
         std::string(key) == "CN_11");
  EXPECT(std::string(components + 512) == "11" && std::string(name) == "Beijing");
  std::rewind(f);
  char field[512];
  EXPECT(myfgets(f, 512, field, '|') == 0 && std::string(field) == "CN_11");
  std::fclose(f);
}

const std::map<std::string, std::function<void(JNIEnv*, Checks&)>>& Cases() {
  static const std::map<std::string, std::function<void(JNIEnv*, Checks&)>> cases = {
      {"JavaToNative", JavaToNative},
      {"NativeToJava", NativeToJava},
      {"Setters", Setters},
      {"Getters", Getters},
      {"AccessorFailures", AccessorFailures},
      {"Holders", Holders},
      {"Commands", Commands},
      {"Lists", Lists},
      {"PendingException", PendingException},
      {"Buffer", Buffer},
      {"Strings", Strings},
      {"HexDump", HexDump},
      {"RegionHelpers", RegionHelpers},
  };
  return cases;
}

}  // namespace

extern "C" JNIEXPORT jstring JNICALL Java_com_quillor_zx_art_Sibling_run(JNIEnv* env, jclass,
                                                                         jstring name) {
  const char* n = env->GetStringUTFChars(name, nullptr);
  std::string which(n);
  env->ReleaseStringUTFChars(name, n);
  auto it = Cases().find(which);
  if (it == Cases().end()) return env->NewStringUTF(("no such case: " + which).c_str());
  Checks checks;
  env->PushLocalFrame(64);
  it->second(env, checks);
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    checks.Expect(false, "an exception was left pending", __LINE__);
  }
  env->PopLocalFrame(nullptr);
  return checks.failures().empty() ? nullptr : env->NewStringUTF(checks.failures().c_str());
}

extern "C" JNIEXPORT jint JNICALL Java_com_quillor_zx_art_Sibling_logLevelAtLoad(JNIEnv*, jclass) {
  return g_logLevel;
}

// The controls: each is an error that the runtime's CheckJNI aborts on.
extern "C" JNIEXPORT jstring JNICALL Java_com_quillor_zx_art_Sibling_badUtf(JNIEnv* env, jclass) {
  return env->NewStringUTF("caf\xE9");
}

extern "C" JNIEXPORT jobject JNICALL Java_com_quillor_zx_art_Sibling_wrongType(JNIEnv* env,
                                                                               jclass) {
  return env->NewStringUTF("not a byte array");
}

// The control of the runner itself: no CheckJNI error, only a wrong answer, which
// the suite's test of it must fail on and the runner must report.
extern "C" JNIEXPORT jint JNICALL Java_com_quillor_zx_art_Sibling_wrongLength(JNIEnv* env, jclass,
                                                                              jbyteArray a) {
  return jbyteArrayLength(env, a) + 1;
}
