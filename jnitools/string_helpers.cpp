// Byte-string helpers: a prefix test and the cut between two markers. Plain
// byte comparisons; no encoding, case or locale is involved.
#include <vok/vok_toolkit.h>

bool CheckBegin(std::string text, std::string prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

std::string GetSub(std::string text, std::string begin, std::string end) {
  if (text.empty() || begin.empty() || end.empty()) return {};
  const std::size_t begin_at = text.find(begin);
  if (begin_at == std::string::npos) return {};
  // Only the first begin marker counts; the end marker is searched for after it.
  const std::size_t cut_start = begin_at + begin.size();
  const std::size_t end_at = text.find(end, cut_start);
  if (end_at == std::string::npos) return {};
  return text.substr(cut_start, end_at - cut_start);
}
