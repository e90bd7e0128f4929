/*
 * Changes the case of one ASCII letter per text or per token. Both single-letter functions hand a
 * C library function to one shared helper, which edits pure ASCII in place and otherwise
 * decomposes, edits and recomposes. The per-token function splits at white space and rebuilds the
 * text from the pieces.
 */
#include "translit/latin_capitalization.h"

#include <cctype>
#include <vector>

#include "framework/base_translator.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

bool IsAsciiLetter(unsigned short unit) {
  return (unit >= 'a' && unit <= 'z') || (unit >= 'A' && unit <= 'Z');
}

unsigned short ChangeFirstLetter(qd_ustring& text, int (*change)(int)) {
  // ASCII text is its own decomposition and composition (and stays so
  // whatever the letter becomes: nothing after it combines).
  bool ascii = true;
  for (unsigned short unit : text) ascii = ascii && unit < 0x80;
  if (ascii) {
    for (unsigned short& unit : text) {
      if (unit == '(') break;
      if (!IsAsciiLetter(unit)) continue;
      const unsigned short before = unit;
      unit = static_cast<unsigned short>(change(unit));
      return before;
    }
    return 0;
  }
  // Decomposing lets an accented initial count as an ASCII letter: é becomes e plus U+0301, the e
  // becomes E, and compose joins them to É.
  qd_ustring decomposed = BaseTranslator::decomposeD(text);
  unsigned short before = 0;
  for (unsigned short& unit : decomposed) {
    if (unit == '(') break;
    // This test also keeps the argument within the range toupper and tolower are defined for.
    if (!IsAsciiLetter(unit)) continue;
    before = unit;
    unit = static_cast<unsigned short>(change(unit));
    break;
  }
  text = BaseTranslator::compose(decomposed);
  return before;
}

} // namespace

unsigned short capitalizeFirstLatinLetter(qd_ustring& text) {
  return ChangeFirstLetter(text, std::toupper);
}

unsigned short lowercaseFirstLatinLetter(qd_ustring& text) {
  return ChangeFirstLetter(text, std::tolower);
}

void capitalizeFirstLatinLetterEachToken(qd_ustring& text) {
  std::vector<qd_ustring> tokens;
  std::vector<size_t> offsets;
  BaseTranslator::WhitespaceTokenize(text, tokens, offsets);
  qd_ustring joined;
  for (qd_ustring& token : tokens) {
    capitalizeFirstLatinLetter(token);
    if (!joined.empty()) joined += BaseTranslator::SPACE;
    joined += token;
  }
  text = joined;
}

} // namespace internal
} // namespace kyt
} // namespace qd
