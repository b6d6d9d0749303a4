// Every toolkit function and every native, called again and again inside one
// small local frame, as a sibling library's loop calls them. A call that leaves
// a single local reference behind piles them up past the frame's capacity, and
// -Xcheck:jni's "JNI local refs: N, exceeds capacity" warning fails the test
// (the JNI warning pattern of every JVM test). Each test deletes exactly the
// references that the functions hand to it.
#include <gtest/gtest.h>
#include <jni.h>
#include <unistd.h>
#include <vok/vok_toolkit.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "tests/jnitools/each_conversion.h"
#include "tests/jnitools/toolkit_fixture.h"

extern "C" {
JNIEXPORT jbyteArray JNICALL Java_com_quillor_zx_jniinterface_AesEcb_aesCryptEcb(
    JNIEnv*, jclass, jbyteArray data, jbyteArray key, jboolean encrypt, jboolean padding);
JNIEXPORT void JNICALL Java_com_quillor_zx_jniinterface_AesEcb_test(JNIEnv*, jclass);
JNIEXPORT jstring JNICALL Java_com_quillor_zx_platformtools_SpellMap_spellGetJni(JNIEnv*, jclass,
                                                                                 jint row,
                                                                                 jint column);
JNIEXPORT void JNICALL Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_buildFromFile(
    JNIEnv*, jclass, jstring path);
JNIEXPORT jstring JNICALL Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getLocName(
    JNIEnv*, jclass, jstring code);
JNIEXPORT void JNICALL
Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_release(JNIEnv*, jclass);
JNIEXPORT jobjectArray JNICALL
Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getCountries(JNIEnv*, jclass,
                                                                           jstring path);
JNIEXPORT jobjectArray JNICALL
Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getProvinces(JNIEnv*, jclass,
                                                                           jstring path,
                                                                           jstring country);
JNIEXPORT jobjectArray JNICALL
Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getCities(JNIEnv*, jclass,
                                                                        jstring path,
                                                                        jstring country,
                                                                        jstring province);
}

namespace vok::test {
namespace {

// The checker allows a frame its capacity plus 32 before it warns; a hundred
// calls that each leak one reference pass that by far.
constexpr int kCalls = 100;
constexpr jint kFrameCapacity = 16;

class LocalReferences : public ToolkitTest {
 protected:
  // kCalls rounds of `round` in one new frame, with no frame of their own:
  // whatever a round leaves behind stays until the frame ends.
  void Repeat(const std::function<void()>& round, jint capacity = kFrameCapacity) {
    ASSERT_EQ(env_->PushLocalFrame(capacity), JNI_OK);
    for (int i = 0; i < kCalls && !HasFailure(); ++i) round();
    env_->PopLocalFrame(nullptr);
  }
  // A call into Java must be followed by an exception check before the next
  // JNI call: Drop and Checked make it.
  void Drop(jobject ref) {
    ExpectNothingThrown();
    EXPECT_NE(ref, nullptr);
    env_->DeleteLocalRef(ref);
  }
  template <typename T>
  T Checked(T result) {
    ExpectNothingThrown();
    return result;
  }
};

TEST_F(LocalReferences, Conversions) {
  const ConversionInputs inputs{
      env_->NewStringUTF("text"), JavaBytes("bytes"), JavaShorts({1, -2, 3}),
      JavaInts({4, -5, 6}),       "a\xc3\xa9",        {7, 8, 9}};
  Repeat([&] { ConvertEachOnce(env_, inputs); });
}

TEST_F(LocalReferences, MethodAccessors) {
  jobject bean = Make(kBean);
  jstring name = env_->NewStringUTF("Ada");
  jbyteArray data = JavaBytes("\x01\x02");
  jobject item = Make("java/lang/Object");
  ASSERT_TRUE(Checked(JMethod::Set(env_, bean, data, "setData")));
  Append(ObjectField(bean, "items", "Ljava/util/List;"), item);
  Repeat([&] {
    EXPECT_TRUE(Checked(JMethod::Set(env_, bean, name, "setName")));
    EXPECT_TRUE(Checked(JMethod::Set(env_, bean, jint{3}, "setCount")));
    EXPECT_TRUE(Checked(JMethod::Set(env_, bean, jlong{4}, "setStamp")));
    EXPECT_TRUE(Checked(JMethod::Set(env_, bean, item, "setPayload")));
    EXPECT_TRUE(Checked(JMethod::Set(env_, bean, data, "setData")));
    EXPECT_TRUE(Checked(JMethod::Set(env_, bean, jboolean{JNI_TRUE}, "setFlag")));
    Drop(JMethod::Get(tagSTRING{}, env_, bean, "getName"));
    EXPECT_EQ(Checked(JMethod::Get(tagINT{}, env_, bean, "getCount")), 3);
    EXPECT_EQ(Checked(JMethod::Get(tagINT{}, env_, bean, "times", 2)), 6);
    EXPECT_EQ(Checked(JMethod::Get(tagBOOLEAN{}, env_, bean, "isFlag")), JNI_TRUE);
    EXPECT_EQ(Checked(JMethod::Get(tagLONG{}, env_, bean, "getStamp")), 4);
    Drop(JMethod::Get(tagLIST{}, env_, bean, "getItems"));
    Drop(JMethod::Get(tagBYTEARRAY{}, env_, bean, "getData"));
    Drop(JMethod::Get(tagBYTEARRAY{}, env_, bean, "xor", data));
    Drop(JMethod::Get(tagOBJ{}, env_, bean, "item", 0));
    Drop(JMethod::Get(tagOBJ{}, env_, bean, "getPayload"));
    // A missing method: the class reference goes on this path too.
    EXPECT_EQ(JMethod::Get(tagINT{}, env_, bean, "noSuchGetter"), -1);
    EXPECT_TRUE(Thrown(kNoSuchMethodError));
    EXPECT_FALSE(JMethod::Set(env_, bean, jint{1}, "noSuchSetter"));
    EXPECT_TRUE(Thrown(kNoSuchMethodError));
  });
}

TEST_F(LocalReferences, ObjectHelpers) {
  jobject intHolder = Holder("IntHolder");
  jobject bytesHolder = Holder("ByteArrayHolder");
  jobject intsHolder = Holder("IntArrayHolder");
  jobject stringHolder = Holder("StringHolder");
  jbyteArray bytes = JavaBytes("b");
  jintArray ints = JavaInts({1});
  jstring text = env_->NewStringUTF("s");
  jobject list = Make("java/util/ArrayList");
  Repeat([&] {
    EXPECT_TRUE(Checked(CreateObject_PInt(env_, intHolder, 5)));
    EXPECT_TRUE(Checked(CreateObject_PByteArray(env_, bytesHolder, bytes)));
    EXPECT_TRUE(Checked(CreateObject_PIntArray(env_, intsHolder, ints)));
    EXPECT_TRUE(Checked(CreateObject_PString(env_, stringHolder, text)));
    Drop(CreateObject_Cmd(env_, kPlain));
    Drop(CreateObject_Cmd(env_, kSized, 3));
    EXPECT_TRUE(Checked(ListAdd_J(env_, list, text)));
    // A missing field, constructor or class: nothing stays behind either.
    EXPECT_FALSE(CreateObject_PInt(env_, stringHolder, 5));
    EXPECT_TRUE(Thrown(kNoSuchFieldError));
    EXPECT_EQ(CreateObject_Cmd(env_, kSized), nullptr);
    EXPECT_TRUE(Thrown(kNoSuchMethodError));
    EXPECT_EQ(CreateObject_Cmd(env_, kMissing, 1), nullptr);
    EXPECT_TRUE(Thrown(kNoClassDefFoundError));
  });
  TakeLogLines();
}

// A region file in a temporary folder, removed with the fixture.
class RegionFile {
 public:
  RegionFile() {
    char name[] = "/tmp/vok-local-refs-XXXXXX";
    int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    path_ = name;
    static const char kLines[] = "CN|中国\nCN_BJ|北京\nCN_BJ_HD|海淀\nJP|日本\n";
    EXPECT_EQ(write(fd, kLines, sizeof kLines - 1), static_cast<ssize_t>(sizeof kLines - 1));
    close(fd);
  }
  ~RegionFile() { std::remove(path_.c_str()); }
  const char* path() const { return path_.c_str(); }

 private:
  std::string path_;
};

TEST_F(LocalReferences, Natives) {
  RegionFile file;
  jstring path = env_->NewStringUTF(file.path());
  jstring code = env_->NewStringUTF("CN_BJ");
  jbyteArray data = JavaBytes("seventeen bytes!!");
  jbyteArray key = JavaBytes("0123456789abcdef");
  jbyteArray empty = JavaBytes("");
  Repeat([&] {
    Drop(Java_com_quillor_zx_jniinterface_AesEcb_aesCryptEcb(env_, nullptr, data, key, JNI_TRUE,
                                                             JNI_TRUE));
    Drop(Java_com_quillor_zx_jniinterface_AesEcb_aesCryptEcb(env_, nullptr, empty, key, JNI_FALSE,
                                                             JNI_TRUE));
    Java_com_quillor_zx_jniinterface_AesEcb_test(env_, nullptr);
    Drop(Java_com_quillor_zx_platformtools_SpellMap_spellGetJni(env_, nullptr, 0x55, 0x91));
    Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_buildFromFile(env_, nullptr,
                                                                                path);
    Drop(Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getLocName(env_, nullptr,
                                                                                  code));
    Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_release(env_, nullptr);
  });
  TakeLogLines();
}

// A listing keeps its Region class reference until it returns to Java; called
// straight from here, that is one reference per call, which the frame is made
// to hold, and not one more.
TEST_F(LocalReferences, ListingsKeepOnlyTheirClass) {
  RegionFile file;
  jstring path = env_->NewStringUTF(file.path());
  jstring country = env_->NewStringUTF("CN");
  jstring province = env_->NewStringUTF("BJ");
  Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_buildFromFile(env_, nullptr, path);
  for (int listing = 0; listing < 3; ++listing) {
    SCOPED_TRACE(listing);
    Repeat(
        [&] {
          jobjectArray regions =
              listing == 0
                  ? Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getCountries(
                        env_, nullptr, path)
              : listing == 1
                  ? Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getProvinces(
                        env_, nullptr, path, country)
                  : Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getCities(
                        env_, nullptr, path, country, province);
          ASSERT_NE(regions, nullptr);
          EXPECT_GT(env_->GetArrayLength(regions), 0);
          Drop(regions);
        },
        kFrameCapacity + kCalls);
  }
  Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_release(env_, nullptr);
}

}  // namespace
}  // namespace vok::test
