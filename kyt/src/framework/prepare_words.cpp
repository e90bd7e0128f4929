// Word preparation. Articles: "al-" and "el-", the sun-letter forms that
// double the consonant ("as-s", "ad-d") and the two-letter ones ("ash-sh",
// "ath-th"), unless a lower-case letter, an apostrophe or a grave accent
// runs into them from the left (as in "Abdal-Rahman").
#include "framework/prepare_words.h"

#include "qd_latin_diacritics.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

// The C library's white space in the C locale.
bool IsCSpace(unsigned short unit) { return unit == ' ' || (unit >= 0x09 && unit <= 0x0D); }

void TrimTrailingSpace(qd_ustring& text) {
  while (!text.empty() && IsCSpace(text.back())) text.pop_back();
}

unsigned short AsciiLower(unsigned short unit) {
  return unit >= 'A' && unit <= 'Z' ? static_cast<unsigned short>(unit + 32) : unit;
}

} // namespace

// Returns 0 when some non-ASCII unit is neither a combining mark nor replaceable, 1 when all units
// are ASCII (an empty text too), and 2 when every non-ASCII unit can be reduced.
int AssessLatinDiacritization(const unsigned short* text, unsigned length) {
  bool allAscii = true;
  for (unsigned i = 0; i < length; ++i) {
    const unsigned short unit = text[i];
    if (unit < 0x80) continue;
    allAscii = false;
    if (!QDNM::IsCombiningDiacritic(unit) && QDNM::LatinDiacriticReplacement(unit) == 0) return 0;
  }
  return allAscii ? 1 : 2;
}

// Writes at most one unit per unit read, so out needs room for length units; no terminator is
// added. Units without a replacement are kept.
unsigned DeDiacritizeString(const unsigned short* text, unsigned length, unsigned short* out) {
  unsigned written = 0;
  for (unsigned i = 0; i < length; ++i) {
    const unsigned short unit = text[i];
    if (unit < 0x80) {
      out[written++] = unit;
    } else if (QDNM::IsCombiningDiacritic(unit)) {
      continue;
    } else if (unsigned short plain = QDNM::LatinDiacriticReplacement(unit)) {
      out[written++] = plain;
    } else {
      out[written++] = unit;
    }
  }
  return written;
}

// Returns the article's length with its hyphen, 3 or 4, or 0 for none. "as-s" passes because the
// second and fourth letters agree, "ash-sh" because "sh" is repeated after the hyphen.
size_t article_prefix(const unsigned short* text, size_t length, size_t index) {
  // The first test keeps the unsigned subtraction from wrapping.
  if (index >= length || length - index < 3) return 0;
  if (index > 0) {
    const unsigned short before = text[index - 1];
    if (before == '`' || (before >= 'a' && before <= 'z') || before == '\'') return 0;
  }
  // Zero filling makes a missing letter compare unequal: "as-" at the end of the text gives 0,
  // while "al-" gives 3.
  unsigned short c[6] = {0, 0, 0, 0, 0, 0};
  for (size_t i = 0; i < 6 && index + i < length; ++i) {
    if (text[index + i] >= 0x80) return 0;
    c[i] = AsciiLower(text[index + i]);
  }
  if (c[0] != 'a' && c[0] != 'e') return 0;
  if (c[2] == '-') return (c[1] == 'l' || c[1] == c[3]) ? 3 : 0;
  if (c[2] == 'h' && length - index >= 6) {
    return (c[3] == '-' && c[5] == 'h' && c[4] == c[1]) ? 4 : 0;
  }
  return 0;
}

bool PrepareWords(const qd_ustring& input, std::vector<qd_ustring>& words,
                  std::vector<qd_ustring>* rawWords, std::vector<_qd_PWExtentPair>* extents,
                  bool splitHyphens) {
  words.clear();
  if (rawWords != nullptr) rawWords->clear();
  if (extents != nullptr) extents->clear();

  // Replacements below are one unit for one and trimming is at the end only, so offsets in the
  // copy also hold for input.
  qd_ustring text = input;
  TrimTrailingSpace(text);
  for (unsigned short from : {0x09, 0x0D, 0x0A}) {
    for (unsigned short& unit : text) {
      if (unit == from) unit = ' ';
    }
  }
  if (splitHyphens) {
    for (size_t p = 0; p < text.size(); ++p) {
      if (text[p] != '-') continue;
      // The hyphen is the third unit of a short article or the fourth of a long one, hence the two
      // starts. In "al-Din-Ali" the hyphen at 2 stays and the one at 6 becomes a space, giving
      // "al-din" and "ali".
      const bool article = (p >= 2 && article_prefix(text.data(), text.size(), p - 2) != 0) ||
                           (p >= 3 && article_prefix(text.data(), text.size(), p - 3) != 0);
      if (!article) text[p] = ' ';
    }
  }
  TrimTrailingSpace(text);
  size_t position = 0;
  while (position < text.size() && text[position] == ' ') ++position;
  if (position == text.size()) return false;

  bool allNonEmpty = true;
  while (position < text.size()) {
    const size_t start = position;
    while (position < text.size() && text[position] != ' ') ++position;
    qd_ustring word = text.substr(start, position - start);
    // Taken before folding, so the raw word keeps its case and diacritics.
    if (rawWords != nullptr) rawWords->push_back(word);
    const unsigned length = static_cast<unsigned>(word.size());
    // Folding is all or nothing per word: one irreducible unit leaves every diacritic in that
    // word.
    if (AssessLatinDiacritization(word.data(), length) == 2) {
      qd_ustring plain(word.size(), 0);
      plain.resize(DeDiacritizeString(word.data(), length, &plain[0]));
      word.swap(plain);
    }
    // Lowering comes after the replacement, so capitals that it yields are lowered too.
    for (unsigned short& unit : word) unit = AsciiLower(unit);
    // A word made of combining marks alone folds to nothing. It is still appended, which keeps the
    // lists aligned by index, and the result turns false.
    if (word.empty()) allNonEmpty = false;
    words.push_back(word);
    if (extents != nullptr) {
      // The end is exclusive: "Ali Khan" gives 0 to 3 and 4 to 8.
      extents->push_back({static_cast<int>(start), static_cast<int>(position)});
    }
    while (position < text.size() && text[position] == ' ') ++position;
  }
  return allNonEmpty;
}

} // namespace internal
} // namespace kyt
} // namespace qd
