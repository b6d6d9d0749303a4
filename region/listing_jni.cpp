// The listing natives of RegionCodeDecoder$DecoderJni (region_natives.h): the
// rules of region_listing.h, and Region objects made from the nodes they select.
#include <jni.h>
#include <vok/region.h>

#include <new>
#include <optional>
#include <string>
#include <vector>

#include "jnitools/jni_scoped.h"
#include "jnitools/modified_utf8.h"
#include "jnitools/utf8_string_jni.h"
#include "region/region_listing.h"
#include "region/region_natives.h"
#include "region/region_readers.h"

namespace {

using vok::ScopedUtfChars;
using vok::region::RegionFile;

constexpr char kRegionClass[] = "com/quillor/zx/storage/RegionCodeDecoder$Region";
constexpr char kStringSignature[] = "Ljava/lang/String;";

// The resources of one listing call: the path's characters and the file, then
// the arguments' characters. However the call ends, the file is closed first
// and the characters go back in the order they were taken.
class ListingScope {
 public:
  ListingScope(JNIEnv* env, jstring path) : env_(env) {
    path_.emplace(env, path);
    file_.emplace(vok::FileNameOfModifiedUtf8(path_->c_str(), &file_name_));
  }
  ~ListingScope() {
    file_.reset();
    path_.reset();
    for (auto& argument : arguments_) argument.reset();
  }
  ListingScope(const ListingScope&) = delete;
  ListingScope& operator=(const ListingScope&) = delete;

  // The open file's descriptor; -1 when the path is null, cannot be opened or
  // is not a regular file.
  int fd() const { return file_->fd(); }

  // Takes the characters of the next argument (country, then province); a null
  // argument gives null. False when the VM could not give them.
  bool TakeArgument(jstring argument, const char** chars) {
    std::optional<ScopedUtfChars>& slot = arguments_[taken_++];
    slot.emplace(env_, argument);
    *chars = slot->c_str();
    return argument == nullptr || *chars != nullptr;
  }

 private:
  JNIEnv* env_;
  std::optional<ScopedUtfChars> path_;
  std::string file_name_;  // the path in standard UTF-8, when it differs
  std::optional<RegionFile> file_;
  std::optional<ScopedUtfChars> arguments_[2];
  int taken_ = 0;
};

// Stores a new string of text in field and deletes its local reference. A
// null text (memory ran out for a component) leaves the field null. False when
// the VM could not make the string.
bool SetStringField(JNIEnv* env, jobject object, jfieldID field, const char* text) {
  if (text == nullptr) return true;
  jstring value = vok::NewStringOfUtf8(env, text);
  if (value == nullptr) return false;
  env->SetObjectField(object, field, value);
  env->DeleteLocalRef(value);
  return true;
}

// One Region per node, in order, with no constructor run. Each element's local
// reference is deleted once it is stored, so a listing of any length stays
// within the VM's local reference capacity. Null when a lookup or an
// allocation of the VM fails (its exception is then pending).
jobjectArray MakeRegionArray(JNIEnv* env, const std::vector<RegionNode*>& nodes) {
  jclass region_class = env->FindClass(kRegionClass);
  if (region_class == nullptr) return nullptr;
  jfieldID code_field = env->GetFieldID(region_class, "code", kStringSignature);
  if (code_field == nullptr) return nullptr;
  jfieldID name_field = env->GetFieldID(region_class, "name", kStringSignature);
  if (name_field == nullptr) return nullptr;
  jfieldID has_children_field = env->GetFieldID(region_class, "hasChildren", "Z");
  if (has_children_field == nullptr) return nullptr;

  const jsize count = static_cast<jsize>(nodes.size());
  jobjectArray array = env->NewObjectArray(count, region_class, nullptr);
  if (array == nullptr) return nullptr;
  for (jsize i = 0; i < count; ++i) {
    const RegionNode* node = nodes[i];
    vok::ScopedLocalRef<jobject> element(env, env->AllocObject(region_class));
    if (element.get() == nullptr) return nullptr;
    if (!SetStringField(env, element.get(), code_field, node->component)) return nullptr;
    if (!SetStringField(env, element.get(), name_field, node->name)) return nullptr;
    env->SetBooleanField(element.get(), has_children_field, node->childCount != 0);
    env->SetObjectArrayElement(array, i, element.get());
  }
  return array;
}

}  // namespace

extern "C" {

JNIEXPORT jobjectArray JNICALL
Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getCountries(JNIEnv* env, jclass,
                                                                           jstring path) {
  try {
    ListingScope scope(env, path);
    if (scope.fd() < 0) return nullptr;
    return MakeRegionArray(env, vok::region::SelectCountries(scope.fd()));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

JNIEXPORT jobjectArray JNICALL
Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getProvinces(JNIEnv* env, jclass,
                                                                           jstring path,
                                                                           jstring country) {
  try {
    ListingScope scope(env, path);
    if (scope.fd() < 0) return nullptr;
    const char* country_chars;
    if (!scope.TakeArgument(country, &country_chars)) return nullptr;
    return MakeRegionArray(env, vok::region::SelectProvinces(scope.fd(), country_chars));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

JNIEXPORT jobjectArray JNICALL
Java_com_quillor_zx_storage_RegionCodeDecoder_00024DecoderJni_getCities(JNIEnv* env, jclass,
                                                                        jstring path,
                                                                        jstring country,
                                                                        jstring province) {
  try {
    ListingScope scope(env, path);
    if (scope.fd() < 0) return nullptr;
    const char* country_chars;
    const char* province_chars;
    if (!scope.TakeArgument(country, &country_chars)) return nullptr;
    if (!scope.TakeArgument(province, &province_chars)) return nullptr;
    return MakeRegionArray(env,
                           vok::region::SelectCities(scope.fd(), country_chars, province_chars));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // extern "C"
