// The repair of Arabic words rebuilt from SATTS romanisation: SATTS writes
// neither teh marbuta nor alef maksura nor the seat of a hamza, so a final
// heh or yeh takes the letter of the dictionary's reading of the word, and
// an alef followed by a separate hamza is tried with the hamza on the alef
// until a spelling the dictionaries know turns up.
#ifndef KYT_ARABIC_NAMES_KLUDGE_SATTS_H
#define KYT_ARABIC_NAMES_KLUDGE_SATTS_H

#include <cstddef>
#include <vector>

#include "qd_gencstring.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

class ARSingleton;

class KludgeSATTS {
 public:
  using Word = QD_UTIL::GenCString<unsigned short, qd_us_char_traits>;

  // Spellings looked up for one word at most. Taken in order (the hamza on
  // the alef first, the leftmost pair decided first), they cover every
  // spelling of a word with up to six alef-hamza pairs.
  static constexpr size_t kMaxLookups = 64;

  KludgeSATTS(unsigned entityType, ARSingleton* models) : entityType(entityType), models(models) {}

  // The word (never empty) repaired.
  Word KludgeWord(const Word& word);
  // True when the dictionaries read the word as some other text with
  // letters left after its vowel marks go; `output` is then that text
  // without its marks.
  bool Lookup(const Word& word, Word& output);
  void Recurse(const qd_ustring& prefix, Word rest, int depth);

  // How many lookups the last KludgeWord made (for tests).
  size_t lookups() const { return lookups_; }

 private:
  unsigned entityType;
  ARSingleton* models;
  std::vector<Word> candidates;
  size_t lookups_ = 0;
  size_t recursionLookups_ = 0;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
