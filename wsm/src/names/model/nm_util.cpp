// The matchers' small helpers.
#include "qd_nm_util.h"

#include "qd_latin_diacritics.h"
#include "qd_nm_exceptions.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace QDNM {

// Has to leave by throwing: callers such as NameImpl::AddTransliteration use the checked pointer
// right after the call. A null file or expression adds nothing to the message.
void ThrowAssert(const char* expression, const char* file, unsigned line) {
  std::string message = "WSM internal error (report to Quendalcorp): assertion failure in file ";
  message += file != nullptr ? file : "";
  message += " line ";
  message += std::to_string(line);
  message += ": ";
  message += expression != nullptr ? expression : "";
  throw InternalException(message.c_str());
}

void LowercaseChars(qd_ustring& text) {
  for (unsigned short& unit : text) {
    if (unit >= 'A' && unit <= 'Z') unit = static_cast<unsigned short>(unit + 32);
  }
}

qd_ustring StripAnyDiacritics(const qd_ustring& text) {
  bool changes = false;
  for (unsigned short unit : text) {
    // A unit counts as a change if the table has a replacement for it, '?' included: the table
    // gives 'e' for U+00E9 and '?' for U+00D7, while U+4E00 lies outside its ranges and gives 0.
    if (IsCombiningDiacritic(unit) || (unit > 0x7F && LatinDiacriticReplacement(unit) != 0)) {
      changes = true;
      break;
    }
  }
  if (!changes) return text;

  qd_ustring result;
  result.reserve(text.size());
  for (unsigned short unit : text) {
    if (unit <= 0x7F) {
      result += unit;
    } else if (IsCombiningDiacritic(unit)) {
      continue;
    } else if (unsigned short plain = LatinDiacriticReplacement(unit)) {
      result += plain;
    } else {
      result += unit;
    }
  }
  return result;
}

std::vector<std::string> split(std::string text, char separator) {
  std::vector<std::string> pieces;
  size_t position = 0;
  while (position < text.size()) {
    const size_t next = text.find(separator, position);
    if (next == std::string::npos) {
      pieces.push_back(text.substr(position));
      break;
    }
    // Empty pieces are dropped: with ',' as separator, ",a,,b" gives "a" and "b". Only a leading
    // separator makes next equal to position, as later rounds start on another character.
    if (next > position) pieces.push_back(text.substr(position, next - position));
    position = text.find_first_not_of(separator, next);
    if (position == std::string::npos) break;
  }
  return pieces;
}

namespace {

// Floats ordered as integers: negative values map below zero, and both
// zeros map to 0. Kept in 64 bits so that differences cannot overflow.
int64_t OrderedInteger(float value) {
  int32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // A set sign bit makes bits negative: -0.0 has the bits INT32_MIN and gives 0, and the next
  // float below it has INT32_MIN + 1 and gives -1.
  if (bits < 0) return static_cast<int64_t>(INT32_MIN) - bits;
  return bits;
}

} // namespace

bool AlmostEqual2sComplement(float a, float b, int maxUlps) {
  // The upper limit keeps infinity (0x7F800000) apart from the usual quiet NaN (0x7FC00000): they
  // lie 4194304 steps apart, one more than the largest maxUlps allowed.
  if (!(maxUlps > 0 && maxUlps < 4 * 1024 * 1024)) {
    ThrowAssert("maxUlps > 0 && maxUlps < 4 * 1024 * 1024", "nm_util", 86);
  }
  const int64_t difference = OrderedInteger(a) - OrderedInteger(b);
  return std::llabs(difference) <= maxUlps;
}

} // namespace QDNM
