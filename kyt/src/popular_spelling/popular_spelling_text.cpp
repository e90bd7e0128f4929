#include "popular_spelling/popular_spelling_text.h"

#include <string>

#include "qd_strtod.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

const unsigned short kHyphen = 0x002D;
const unsigned short kEntrySeparator = 0x003B; // ';'
const unsigned short kFieldSeparator = 0x007C; // '|'

// The non-empty pieces of [begin, end) between separators.
std::vector<qd_ustring> Pieces(const unsigned short* begin, const unsigned short* end,
                               unsigned short separator, size_t maximum) {
  std::vector<qd_ustring> pieces;
  const unsigned short* start = begin;
  for (const unsigned short* p = begin; p <= end && pieces.size() < maximum; ++p) {
    if (p == end || *p == separator) {
      if (p > start) pieces.emplace_back(start, p);
      start = p + 1;
    }
  }
  return pieces;
}

// The probability field as the number reader sees it: ASCII as it stands,
// any other unit as a byte that no number contains (the UTF-8 of such a
// unit never continues a number either).
bool ReadProbability(const qd_ustring& field, double& probability) {
  std::string bytes;
  bytes.reserve(field.size());
  for (unsigned short unit : field) bytes.push_back(unit < 0x80 ? static_cast<char>(unit) : '\x7f');
  char* end = nullptr;
  probability = qd_strtod(bytes.c_str(), &end);
  return end != nullptr && end != bytes.c_str();
}

} // namespace

qd_ustring WithoutHyphens(const qd_ustring& text) {
  qd_ustring out;
  out.reserve(text.size());
  for (unsigned short unit : text) {
    if (unit != kHyphen) out.push_back(unit);
  }
  return out;
}

bool ValueIsWord(const unsigned short* value, const char* word) {
  if (value == nullptr) return false;
  size_t i = 0;
  for (; word[i] != '\0'; ++i) {
    if (value[i] != static_cast<unsigned char>(word[i])) return false;
  }
  return value[i] == 0;
}

std::vector<PinyinEntry> ParsePinyinValue(const unsigned short* value, size_t maximum) {
  std::vector<PinyinEntry> entries;
  if (value == nullptr || maximum == 0) return entries;
  const unsigned short* end = value;
  while (*end != 0) ++end;
  for (const qd_ustring& entry : Pieces(value, end, kEntrySeparator, maximum)) {
    const std::vector<qd_ustring> fields =
        Pieces(entry.data(), entry.data() + entry.size(), kFieldSeparator, 3);
    PinyinEntry parsed;
    if (fields.size() < 3 || !ReadProbability(fields[1], parsed.probability)) continue;
    parsed.characters = fields[0];
    static const unsigned short kForeign[] = {'f', 'o', 'r', 'e', 'i', 'g', 'n', 0};
    parsed.foreign = fields[2] == qd_ustring(kForeign);
    entries.push_back(std::move(parsed));
  }
  return entries;
}

} // namespace internal
} // namespace kyt
} // namespace qd
