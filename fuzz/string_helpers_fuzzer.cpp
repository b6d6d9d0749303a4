// CheckBegin and GetSub on arbitrary byte strings. The input is split into a
// begin marker, an end marker (each a length-prefixed string) and the text;
// the results are checked against a plain byte-by-byte model of the helpers.
#include <fuzzer/FuzzedDataProvider.h>
#include <vok/vok_toolkit.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool StartsAt(const std::string& text, std::size_t at, const std::string& part) {
  if (at > text.size() || text.size() - at < part.size()) return false;
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (text[at + i] != part[i]) return false;
  }
  return true;
}

// First offset at or after `from` where `part` starts, or text.size() + 1.
std::size_t FirstAt(const std::string& text, const std::string& part, std::size_t from) {
  for (std::size_t at = from; at <= text.size(); ++at) {
    if (StartsAt(text, at, part)) return at;
  }
  return text.size() + 1;
}

void CheckCheckBegin(const std::string& text, const std::string& prefix) {
  Check(CheckBegin(text, prefix) == StartsAt(text, 0, prefix));
  Check(CheckBegin(prefix + text, prefix));
  Check(CheckBegin(text, ""));
}

void CheckGetSub(const std::string& text, const std::string& begin, const std::string& end) {
  const std::string cut = GetSub(text, begin, end);
  if (text.empty() || begin.empty() || end.empty()) {
    Check(cut.empty());
    return;
  }
  const std::size_t beginAt = FirstAt(text, begin, 0);
  if (beginAt > text.size()) {
    Check(cut.empty());
    return;
  }
  // The cut is what follows the first begin marker, up to the first end
  // marker after it; without such an end marker it is empty.
  const std::size_t start = beginAt + begin.size();
  const std::size_t endAt = FirstAt(text, end, start);
  if (endAt > text.size()) {
    Check(cut.empty());
    return;
  }
  Check(StartsAt(text, start, cut));
  Check(start + cut.size() == endAt);
  Check(StartsAt(text, endAt, end));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string begin = input.ConsumeRandomLengthString(64);
  const std::string end = input.ConsumeRandomLengthString(64);
  const std::string text = input.ConsumeRemainingBytesAsString();

  CheckCheckBegin(text, begin);
  CheckCheckBegin(begin, end);
  CheckGetSub(text, begin, end);
  // Framed by the markers, the text is cut back out up to the first end
  // marker that starts within it (and whole when none does).
  if (!begin.empty() && !end.empty()) {
    const std::string framed = begin + text + end;
    const std::string cut = GetSub(framed, begin, end);
    Check(cut.size() <= text.size() && StartsAt(text, 0, cut));
    if (FirstAt(text + end, end, 0) == text.size()) Check(cut == text);
    CheckGetSub(framed, begin, end);
  }
  return 0;
}
