// Between the VM's modified UTF-8 and the standard UTF-8 of files, for the
// natives (internal, not exported). Text read from a file is UTF-8 of any
// quality, while the VM takes only modified UTF-8 (CheckJNI on a device aborts
// on anything else).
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

}  // namespace vok

#endif  // VOK_JNITOOLS_MODIFIED_UTF8_H
