// Between the VM's modified UTF-8 and the standard UTF-8 of files and file
// names, for the natives (internal, not exported). Text read from a file is
// UTF-8 of any quality, while the VM takes only modified UTF-8 (CheckJNI on a
// device aborts on anything else); a path from GetStringUTFChars is modified
// UTF-8, while the file system names files in standard UTF-8.
#ifndef VOK_JNITOOLS_MODIFIED_UTF8_H
#define VOK_JNITOOLS_MODIFIED_UTF8_H

#include <string>

namespace vok {

// True when the NUL-terminated s is well-formed UTF-8 without a four-byte
// sequence: such text is already modified UTF-8 as it stands.
bool IsModifiedUtf8(const char* s);

// The modified UTF-8 form of the NUL-terminated UTF-8 text s: each character
// of one to three bytes as it is, each four-byte character as its surrogate
// pair (two three-byte sequences), and each ill-formed sequence as one
// U+FFFD: the characters that Java's own UTF-8 decoder makes of the same
// bytes (maximal subparts, as Unicode recommends, with an encoded surrogate
// taken as one sequence).
std::string ToModifiedUtf8(const char* s);

// The name to open for the NUL-terminated modified UTF-8 path that
// GetStringUTFChars gives: the path itself when it holds no surrogate pair
// (the usual case, and always the case for paths that ART gives, which hands
// four-byte UTF-8 already), else *storage made of it with each pair (two
// three-byte sequences) as the four-byte UTF-8 of its character. Anything else
// stays as it is. Null for a null path, and for a path holding an encoded NUL
// (C0 80), which names no file.
const char* FileNameOfModifiedUtf8(const char* path, std::string* storage);

}  // namespace vok

#endif  // VOK_JNITOOLS_MODIFIED_UTF8_H
