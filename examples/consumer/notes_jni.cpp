// The natives of com.example.notes.Notes, written against libVokCommon's
// installed toolkit header only. The toolkit never checks Java exceptions, so
// each native checks after a toolkit call that calls into Java.
#include <vok/vok_toolkit.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct FreeChars {
  void operator()(char* chars) const { std::free(chars); }
};

}  // namespace

// The text between "<t>" and "</t>" of a text that starts with "<t>"; null otherwise.
extern "C" JNIEXPORT jstring JNICALL Java_com_example_notes_Notes_title(JNIEnv* env, jclass,
                                                                        jstring text) {
  std::unique_ptr<char, FreeChars> chars(jstringToChars(env, text));
  if (!chars || !CheckBegin(chars.get(), "<t>")) return nullptr;
  const std::string title = GetSub(chars.get(), "<t>", "</t>");
  return charsToJstring(env, title.data(), static_cast<int>(title.size()));
}

// body encrypted with AES-128-ECB under key, padded; null when refused.
extern "C" JNIEXPORT jbyteArray JNICALL Java_com_example_notes_Notes_seal(JNIEnv* env, jclass,
                                                                          jbyteArray body,
                                                                          jbyteArray key) {
  int bodyLen = 0;
  int keyLen = 0;
  std::unique_ptr<char[]> plain(jbyteArrayToChars(env, body, bodyLen));
  std::unique_ptr<char[]> keyBytes(jbyteArrayToChars(env, key, keyLen));
  RBBuffer sealed;
  if (AESECBEncrypt(plain.get(), static_cast<unsigned>(bodyLen), sealed, keyBytes.get(),
                    static_cast<unsigned>(keyLen), 1) != 0) {
    return nullptr;
  }
  return charsToJbyteArray(env, reinterpret_cast<const char*>(sealed.GetArray()), sealed.GetLen());
}
