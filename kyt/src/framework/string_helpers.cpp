// The translators' small string functions.
#include "framework/string_helpers.h"

#include <cstdlib>
#include <memory>
#include <new>

#include "qd_kyt_exceptions.h"
#include "qd_xwchar.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

// Cuts, filters and converts short UTF-16 and 8-bit texts for the translators. The functions share
// no state and may be called in any order. Most return a new value, while the tokeniser and the
// 8-bit split write to the caller's vectors. Characters are tested one UTF-16 unit at a time, so
// surrogate halves count as ordinary text.
bool IsArabicBlock(unsigned short unit) {
  return (unit >= 0x0600 && unit <= 0x06FF) || unit == 0x200C;
}

template <class Keep>
qd_ustring Filter(const qd_ustring& text, Keep keep) {
  qd_ustring result;
  result.reserve(text.size());
  for (unsigned short unit : text) {
    if (keep(unit)) result += unit;
  }
  return result;
}

} // namespace

// Both vectors grow in step, one flag for each piece: "ab", U+0628, U+200C, "1" gives pieces of 2,
// 2 and 1 units flagged false, true, false.
void qd_simple_ar_tokenize(const qd_ustring& text, std::vector<qd_ustring>& pieces,
                           std::vector<bool>& isArabic) {
  size_t start = 0;
  while (start < text.size()) {
    const bool arabic = IsArabicBlock(text[start]);
    size_t end = start + 1;
    while (end < text.size() && IsArabicBlock(text[end]) == arabic) ++end;
    pieces.push_back(text.substr(start, end - start));
    isArabic.push_back(arabic);
    start = end;
  }
}

qd_ustring stripHarakat(const qd_ustring& text) {
  return Filter(text, [](unsigned short unit) { return unit < 0x064E || unit > 0x0652; });
}

qd_ustring trimDigits(const qd_ustring& text) {
  return Filter(text, [](unsigned short unit) { return unit < '0' || unit > '9'; });
}

qd_ustring trimSpace(const qd_ustring& text) {
  const size_t first = text.find_first_not_of(static_cast<unsigned short>(' '));
  if (first == qd_ustring::npos) return qd_ustring();
  const size_t last = text.find_last_not_of(static_cast<unsigned short>(' '));
  return text.substr(first, last - first + 1);
}

qd_ustring getTitle(const std::vector<qd_ustring>& tokens) {
  for (const qd_ustring& token : tokens) {
    if (token.find(static_cast<unsigned short>('^')) == qd_ustring::npos) continue;
    // The token holds the mark, so its size is at least 1 and the subtraction cannot wrap. "mr^"
    // becomes "Mr", and a lone "^" gives an empty title.
    qd_ustring title = token.substr(0, token.size() - 1);
    if (!title.empty() && title[0] >= 'a' && title[0] <= 'z') {
      title[0] = static_cast<unsigned short>(title[0] - 32);
    }
    return title;
  }
  return qd_ustring();
}

std::vector<qd_ustring> split(const qd_ustring& text, char separator) {
  const unsigned short sep = static_cast<unsigned char>(separator);
  std::vector<qd_ustring> fields;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(sep, start);
    // The last field ends with the text, which puts start one past the end and stops the loop:
    // "a,,b" gives "a" and "b".
    if (end == qd_ustring::npos) end = text.size();
    if (end > start) fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

void split(const std::string& text, const std::string& delimiter,
           std::vector<std::string>& fields) {
  // An empty delimiter would match at start again and again without moving on. The test precedes
  // the clear, so fields is untouched when it throws.
  if (delimiter.empty()) throw TranslatorComputationException("split: the delimiter is empty.");
  fields.clear();
  size_t start = 0;
  for (size_t at = text.find(delimiter); at != std::string::npos;
       at = text.find(delimiter, start)) {
    if (at > start) fields.push_back(text.substr(start, at - start));
    start = at + delimiter.size();
  }
  if (start < text.size()) fields.push_back(text.substr(start));
}

size_t parseSizeT(const std::string& text) {
  return static_cast<size_t>(std::strtoul(text.c_str(), nullptr, 0));
}

qd_ustring qd_strtoustr(const std::string& utf8) {
  // Valid UTF-8 never needs more UTF-16 units than it has bytes (four bytes give two units), so
  // the extra zero unit remains as the terminator.
  std::vector<unsigned short> buffer(utf8.size() + 1, 0);
  qd_xutf8toutf16n(buffer.data(), buffer.size(), utf8.data(), utf8.size());
  return qd_ustring(buffer.data()); // up to the first NUL
}

void* BaseAlloc::Create(size_t bytes) {
  // malloc(0) may return null, so one byte is requested instead and null can only mean failure.
  void* block = std::malloc(bytes != 0 ? bytes : 1);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void BaseAlloc::Destroy(void* block, size_t) { std::free(block); }

} // namespace internal
} // namespace kyt
} // namespace qd
