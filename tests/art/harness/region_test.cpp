// The region natives under the runtime's CheckJNI, which aborts on anything
// but modified UTF-8 given to NewStringUTF: region files of ill-formed and
// four-byte UTF-8, fields at every length limit, and listings past the
// runtime's first local reference table.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/art/harness/art_runtime.h"

namespace vok::art {
namespace {

constexpr char kDecoder[] = "com/quillor/zx/storage/RegionCodeDecoder$DecoderJni";
constexpr char kRegionArray[] = "[Lcom/quillor/zx/storage/RegionCodeDecoder$Region;";

struct Region {
  std::u16string code, name;
  bool hasChildren;
  bool operator==(const Region& o) const {
    return code == o.code && name == o.name && hasChildren == o.hasChildren;
  }
};

std::ostream& operator<<(std::ostream& os, const std::u16string& s) {
  for (char16_t c : s) {
    if (c >= 0x20 && c < 0x7f) {
      os << static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      os << buf;
    }
  }
  return os;
}

std::ostream& operator<<(std::ostream& os, const Region& r) {
  return os << r.code << "|" << r.name << (r.hasChildren ? " +" : "");
}

std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

class RegionNativeTest : public ArtTest {
 protected:
  void SetUp() override {
    ArtTest::SetUp();
    cls_ = Class(kDecoder);
    const char* tmp = std::getenv("TMPDIR");
    dir_ = std::string(tmp ? tmp : "/tmp") + "/vok-art-XXXXXX";
    ASSERT_NE(mkdtemp(&dir_[0]), nullptr);
  }
  void TearDown() override {
    Call("release", "()V");
    for (const std::string& f : files_) std::remove(f.c_str());
    rmdir(dir_.c_str());
    ArtTest::TearDown();
  }

  std::string File(const std::string& bytes) {
    std::string path = dir_ + "/regions" + std::to_string(files_.size()) + ".txt";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    files_.push_back(path);
    return path;
  }

  jobject Call(const char* name, const char* sig, const std::vector<std::string>& args = {}) {
    std::vector<const char*> chars;
    for (const std::string& a : args) chars.push_back(a.c_str());
    return CallWithNulls(name, sig, chars);
  }

  // A null entry passes a null String.
  jobject CallWithNulls(const char* name, const char* sig, const std::vector<const char*>& args) {
    jmethodID m = StaticMethod(cls_, name, sig);
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i)
      values[i].l = args[i] ? env_->NewStringUTF(args[i]) : nullptr;
    jobject out = nullptr;
    if (sig[std::string(sig).size() - 1] == 'V') {
      env_->CallStaticVoidMethodA(cls_, m, values.data());
    } else {
      out = env_->CallStaticObjectMethodA(cls_, m, values.data());
    }
    EXPECT_FALSE(env_->ExceptionCheck()) << name;
    for (jvalue& v : values) env_->DeleteLocalRef(v.l);
    return out;
  }

  void Build(const std::string& path) { Call("buildFromFile", "(Ljava/lang/String;)V", {path}); }

  std::u16string Name(const std::string& code) {
    auto s =
        static_cast<jstring>(Call("getLocName", "(Ljava/lang/String;)Ljava/lang/String;", {code}));
    std::u16string out = Chars(s);
    env_->DeleteLocalRef(s);
    return out;
  }

  std::vector<Region> Read(jobject array) {
    std::vector<Region> out;
    if (array == nullptr) return out;
    jclass arrayClass = Class(kRegionArray);
    EXPECT_TRUE(env_->IsInstanceOf(array, arrayClass));
    jclass region = Class("com/quillor/zx/storage/RegionCodeDecoder$Region");
    jfieldID code = env_->GetFieldID(region, "code", "Ljava/lang/String;");
    jfieldID name = env_->GetFieldID(region, "name", "Ljava/lang/String;");
    jfieldID flag = env_->GetFieldID(region, "hasChildren", "Z");
    auto a = static_cast<jobjectArray>(array);
    for (jsize i = 0; i < env_->GetArrayLength(a); ++i) {
      jobject r = env_->GetObjectArrayElement(a, i);
      auto c = static_cast<jstring>(env_->GetObjectField(r, code));
      auto n = static_cast<jstring>(env_->GetObjectField(r, name));
      out.push_back({Chars(c), Chars(n), env_->GetBooleanField(r, flag) == JNI_TRUE});
      env_->DeleteLocalRef(c);
      env_->DeleteLocalRef(n);
      env_->DeleteLocalRef(r);
    }
    env_->DeleteLocalRef(region);
    env_->DeleteLocalRef(arrayClass);
    env_->DeleteLocalRef(array);
    return out;
  }

  std::vector<Region> Countries(const std::string& path) {
    return Read(Call("getCountries",
                     "(Ljava/lang/String;)[Lcom/quillor/zx/storage/RegionCodeDecoder$Region;",
                     {path}));
  }
  std::vector<Region> Provinces(const std::string& path, const std::string& country) {
    return Read(Call(
        "getProvinces",
        "(Ljava/lang/String;Ljava/lang/String;)[Lcom/quillor/zx/storage/RegionCodeDecoder$Region;",
        {path, country}));
  }
  std::vector<Region> Cities(const std::string& path, const std::string& country,
                             const std::string& province) {
    return Read(Call("getCities",
                     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)"
                     "[Lcom/quillor/zx/storage/RegionCodeDecoder$Region;",
                     {path, country, province}));
  }

  jclass cls_ = nullptr;
  std::string dir_;
  std::vector<std::string> files_;
};

TEST_F(RegionNativeTest, DecodesAndListsAWellFormedFile) {
  const std::string path = File(
      "CN|\xE4\xB8\xAD\xE5\x9B\xBD\nCN_11|\xE5\x8C\x97\xE4\xBA\xAC\nCN_11_01|"
      "\xE4\xB8\x9C\xE5\x9F\x8E\n"
      "FR|France\nFR_75|Paris\n");
  EXPECT_EQ(Name("CN"), u"<null>");
  Build(path);
  EXPECT_EQ(Name("CN"), u"\u4e2d\u56fd");
  EXPECT_EQ(Name("CN_11_01"), u"\u4e1c\u57ce");
  EXPECT_EQ(Name("XX"), u"<null>");
  EXPECT_EQ(Countries(path),
            (std::vector<Region>{{u"CN", u"\u4e2d\u56fd", true}, {u"FR", u"France", true}}));
  EXPECT_EQ(Provinces(path, "CN"), (std::vector<Region>{{u"11", u"\u5317\u4eac", true}}));
  EXPECT_EQ(Cities(path, "CN", "11"), (std::vector<Region>{{u"01", u"\u4e1c\u57ce", false}}));
  EXPECT_EQ(Provinces(path, "cn"), std::vector<Region>{});
  Call("release", "()V");
  EXPECT_EQ(Name("CN"), u"<null>");
  EXPECT_EQ(Countries(path), std::vector<Region>{});
}

// A file under a folder whose name holds a character beyond U+FFFF: the
// runtime hands the natives its four-byte UTF-8 whichever form the Java
// string was made from (four bytes, or the surrogate pair of modified UTF-8),
// and every native opens the file by its real name.
TEST_F(RegionNativeTest, OpensAPathBeyondTheBasicPlane) {
  const std::string folder = dir_ + "/emoji-\xF0\x9F\x98\x80";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::string path = folder + "/r.txt";
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("CN|China\nCN_GD|Guangdong\nCN_GD_GZ|Guangzhou\n", f);
  std::fclose(f);
  const std::string as_pair = dir_ + "/emoji-\xED\xA0\xBD\xED\xB8\x80/r.txt";
  for (const std::string& given : {path, as_pair}) {
    SCOPED_TRACE(given);
    Build(given);
    EXPECT_EQ(Name("CN"), u"China");
    EXPECT_EQ(Countries(given), (std::vector<Region>{{u"CN", u"China", true}}));
    EXPECT_EQ(Provinces(given, "CN"), (std::vector<Region>{{u"GD", u"Guangdong", true}}));
    EXPECT_EQ(Cities(given, "CN", "GD"), (std::vector<Region>{{u"GZ", u"Guangzhou", false}}));
    Call("release", "()V");
  }
  std::remove(path.c_str());
  rmdir(folder.c_str());
}

TEST_F(RegionNativeTest, AnswersNullForAFileThatCannotBeOpened) {
  const std::string missing = dir_ + "/missing.txt";
  EXPECT_EQ(
      Call("getCountries", "(Ljava/lang/String;)[Lcom/quillor/zx/storage/RegionCodeDecoder$Region;",
           {missing}),
      nullptr);
  Build(missing);
  EXPECT_EQ(Name(""), u"<null>");
}

// Null for any argument: a clear answer, and no JNI call on the null string
// (the runtime's CheckJNI aborts on GetStringUTFChars of null).
TEST_F(RegionNativeTest, AnswersNullArguments) {
  const std::string path = File("CN|China\nCN_11|Beijing\nCN_11_01|Dongcheng\n");
  const char* list1 = "(Ljava/lang/String;)[Lcom/quillor/zx/storage/RegionCodeDecoder$Region;";
  const char* list2 =
      "(Ljava/lang/String;Ljava/lang/String;)[Lcom/quillor/zx/storage/RegionCodeDecoder$Region;";
  const char* list3 =
      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)[Lcom/quillor/zx/storage/"
      "RegionCodeDecoder$Region;";
  Build(path);
  EXPECT_EQ(CallWithNulls("getLocName", "(Ljava/lang/String;)Ljava/lang/String;", {nullptr}),
            nullptr);
  EXPECT_EQ(CallWithNulls("getCountries", list1, {nullptr}), nullptr);
  EXPECT_EQ(CallWithNulls("getProvinces", list2, {nullptr, "CN"}), nullptr);
  EXPECT_EQ(CallWithNulls("getCities", list3, {nullptr, nullptr, nullptr}), nullptr);
  EXPECT_EQ(Read(CallWithNulls("getProvinces", list2, {path.c_str(), nullptr})),
            std::vector<Region>{});
  EXPECT_EQ(Read(CallWithNulls("getCities", list3, {path.c_str(), "CN", nullptr})),
            std::vector<Region>{});
  EXPECT_EQ(Read(CallWithNulls("getCities", list3, {path.c_str(), nullptr, "11"})),
            std::vector<Region>{});
  EXPECT_EQ(Name("CN"), u"China");
  CallWithNulls("buildFromFile", "(Ljava/lang/String;)V", {nullptr});
  EXPECT_EQ(Name("CN"), u"<null>");
}

// What no JVM on a desktop notices: names and codes that are not modified
// UTF-8 reach Java as the characters of their well-formed UTF-8, each
// ill-formed sequence as U+FFFD and each four-byte character as its pair.
TEST_F(RegionNativeTest, TurnsAnyUtf8IntoJavaText) {
  const std::string path = File(
      "L1|caf\xE9\n"                   // Latin-1
      "L2|\xF0\x9F\x98\x80!\n"         // four bytes: U+1F600
      "L3|\xED\xA0\x80x\n"             // an encoded surrogate
      "L4|ab\xE4\xB8\n"                // cut short at the line's end
      "L5|\xC0\x80z\n"                 // modified UTF-8's NUL, not UTF-8
      "L6|\xB9\xFA\xBC\xD2\n"          // GBK
      "\xF0\x9F\x98\x80|emoji\n"       // a four-byte code
      "\xF0\x9F\x98\x80_\xE9|mixed\n"  // and a Latin-1 province under it
      "Z\xE9|latin\n");
  Build(path);
  EXPECT_EQ(Name("L1"), u"caf\ufffd");
  EXPECT_EQ(Name("L2"), u"\U0001F600!");
  EXPECT_EQ(Name("L3"), u"\ufffdx");
  EXPECT_EQ(Name("L4"), u"ab\ufffd");
  for (const char* code : {"L5", "L6"}) {
    std::u16string name = Name(code);
    EXPECT_NE(name, u"<null>") << code;
    for (char16_t c : name) EXPECT_TRUE(c == u'z' || c == 0xFFFD || c >= 0x80) << code;
  }
  std::vector<Region> countries = Countries(path);
  ASSERT_EQ(countries.size(), 8u);
  EXPECT_EQ(countries[6], (Region{u"\U0001F600", u"emoji", true}));
  EXPECT_EQ(countries[7], (Region{u"Z\ufffd", u"latin", false}));
  // This runtime gives a supplementary character back to native code in four
  // bytes (HotSpot in six), so a four-byte code from Java finds the file's.
  EXPECT_EQ(Name("\xF0\x9F\x98\x80"), u"emoji");
  EXPECT_EQ(Provinces(path, "\xF0\x9F\x98\x80"),
            (std::vector<Region>{{u"\ufffd", u"mixed", false}}));
}

// Fields at 511 bytes are whole; a longer one is cut there and the rest of
// the field dropped, also through the middle of a two-byte character.
TEST_F(RegionNativeTest, KeepsEveryLengthLimit) {
  const std::string code511(511, 'A'), name511(511, 'n'), country255(255, 'C'),
      province255(255, 'P');
  const std::string path =
      File(code511 + "|max code\n" + "M|" + name511 + "\n" + std::string(512, 'B') + "|spill\n" +
           "S|" + std::string(510, 's') + "\xC3\xA9\n" + "T|tail\n" + country255 + "|c\n" +
           country255 + "_" + province255 + "|p\n" + std::string(300, 'X') + "|x\n" +
           std::string(300, 'X') + "_" + std::string(300, 'Y') + "|y\n");
  Build(path);
  EXPECT_EQ(Name(code511), u"max code");
  EXPECT_EQ(Name("M"), Ascii(name511));
  EXPECT_EQ(Name(std::string(511, 'B')), u"spill");
  EXPECT_EQ(Name("S"), Ascii(std::string(510, 's')) + u"\ufffd");
  EXPECT_EQ(Provinces(path, country255), (std::vector<Region>{{Ascii(province255), u"p", false}}));
  // A Java code longer than any key: no name, no overrun.
  EXPECT_EQ(Name(std::string(4096, 'A')), u"<null>");
  std::vector<Region> countries = Countries(path);
  ASSERT_FALSE(countries.empty());
  EXPECT_EQ(countries[0], (Region{Ascii(code511), u"max code", false}));
  // Over the province key's 510 bytes: the library's choice, but no abort.
  Provinces(path, std::string(300, 'X'));
  Cities(path, std::string(300, 'X'), std::string(300, 'Y'));
}

// A city whose code of three components fills the 511 bytes.
TEST_F(RegionNativeTest, ListsACityAtTheLimit) {
  const std::string country(170, 'C'), province(170, 'P'), city(169, 'T');
  const std::string code = country + "_" + province + "_" + city;
  ASSERT_EQ(code.size(), 511u);
  const std::string path =
      File(country + "|c\n" + country + "_" + province + "|p\n" + code + "|t\n");
  Build(path);
  EXPECT_EQ(Name(code), u"t");
  EXPECT_EQ(Cities(path, country, province), (std::vector<Region>{{Ascii(city), u"t", false}}));
  EXPECT_EQ(Provinces(path, country), (std::vector<Region>{{Ascii(province), u"p", true}}));
}

// More elements than the runtime's first local reference table holds.
TEST_F(RegionNativeTest, ListsThousandsOfCountries) {
  std::string text;
  for (int i = 0; i < 3000; ++i)
    text += "K" + std::to_string(i) + "|country " + std::to_string(i) + "\n";
  const std::string path = File(text);
  Build(path);
  std::vector<Region> countries = Countries(path);
  ASSERT_EQ(countries.size(), 3000u);
  EXPECT_EQ(countries[2999], (Region{u"K2999", u"country 2999", false}));
}

// Run only on peers without the Region class or without its hasChildren
// field (the suite's peers-no-region.dex and peers-no-flag.dex): a listing
// answers null with the runtime's error pending, and makes no JNI call after
// the failed lookup but those allowed with an exception pending.
class DamagedPeers : public RegionNativeTest {};

TEST_F(DamagedPeers, ListingsAnswerNullWithTheErrorPending) {
  const std::string path = File("CN|China\nCN_11|Beijing\nCN_11_01|Dongcheng\n");
  Build(path);
  EXPECT_EQ(Name("CN"), u"China");
  jclass region = env_->FindClass("com/quillor/zx/storage/RegionCodeDecoder$Region");
  const char* error = region ? "java/lang/NoSuchFieldError" : "java/lang/NoClassDefFoundError";
  env_->ExceptionClear();
  env_->DeleteLocalRef(region);
  jclass errorClass = Class(error);
  const std::vector<std::vector<std::string>> calls = {{path}, {path, "CN"}, {path, "CN", "11"}};
  const char* names[] = {"getCountries", "getProvinces", "getCities"};
  const char* sigs[] = {
      "(Ljava/lang/String;)[Lcom/quillor/zx/storage/RegionCodeDecoder$Region;",
      "(Ljava/lang/String;Ljava/lang/String;)[Lcom/quillor/zx/storage/RegionCodeDecoder$Region;",
      ("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)"
       "[Lcom/quillor/zx/storage/RegionCodeDecoder$Region;")};
  for (size_t i = 0; i < calls.size(); ++i) {
    jmethodID m = StaticMethod(cls_, names[i], sigs[i]);
    std::vector<jvalue> values(calls[i].size());
    for (size_t k = 0; k < calls[i].size(); ++k)
      values[k].l = env_->NewStringUTF(calls[i][k].c_str());
    jobject out = env_->CallStaticObjectMethodA(cls_, m, values.data());
    jthrowable pending = env_->ExceptionOccurred();
    env_->ExceptionClear();
    EXPECT_EQ(out, nullptr) << names[i];
    EXPECT_TRUE(pending != nullptr && env_->IsInstanceOf(pending, errorClass))
        << names[i] << ": " << error;
    env_->DeleteLocalRef(pending);
    for (jvalue& v : values) env_->DeleteLocalRef(v.l);
  }
  // The index is as it was: the failed listings left it to the next call.
  EXPECT_EQ(Name("CN_11_01"), u"Dongcheng");
  env_->DeleteLocalRef(errorClass);
}

}  // namespace
}  // namespace vok::art
