// The forward Arabic-to-Latin engine: the MTS romanisation (letter-faithful:
// emphatics as capitals, long vowels doubled, teh marbuta as "ä" or "+",
// hamza seats told apart, an underscore after a consonant without a vowel),
// the USG1 scheme code (the same output) and the Persian rule list.
//
// The object holds the MTS letter table (which the option codes change), a
// vocalised flag and a word hook; each call keeps its own state on the
// stack, so calls with unchanged settings may run on many threads at once.
#ifndef KYT_ARABIC_FORWARD_TRANSLITERATION_H
#define KYT_ARABIC_FORWARD_TRANSLITERATION_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "arabic/generic_engine.h"
#include "qd_kyt_arabic_transliterate.h"

namespace qd {
namespace kyt {
namespace internal {

// Values of the scheme code of Transliterate.
enum ArabicTransliterateSchemes { kForwardMTS = 2, kForwardUSG1 = 3, kForwardPersian = 4 };

// The MTS letters of U+0621..U+0652.
extern const ArabicLetterRow FRArabicMTSVocalized[kArabicLetterRows];

// The fixed MTS output of the five Persian letters, empty for other units.
std::u16string_view MTSPersianLetter(uint16_t u);

class ForwardArabicTransliteration {
 public:
  ForwardArabicTransliteration();
  ForwardArabicTransliteration(const ForwardArabicTransliteration&) = delete;
  ForwardArabicTransliteration& operator=(const ForwardArabicTransliteration&) = delete;

  // Applies the codes in order (see ArabicTransliterateOptions); false at
  // the first code outside 0..7, the codes before it staying applied.
  bool SetOptions(int count, const ArabicTransliterateOptions* options);

  // `length` units of `source` (no terminator needed) by the loop that
  // `scheme` selects. Returns the count of the full output (the Persian
  // loop: plus one). A null source, or one of 2^28 units or more, counts 0
  // (Persian: 1) and leaves an empty terminated output.
  unsigned Transliterate(const uint16_t* source, size_t length, uint16_t* output, int capacity,
                         int scheme, void* userData, int options) const;

  ArabicTransliterateWordHook SetWordHook(ArabicTransliterateWordHook hook);

  const ArabicLetterRow* Table() const { return table_; }
  bool Vocalised() const { return vocalised_ != 0; }
  ArabicTransliterateWordHook Hook() const { return hook_; }

 private:
  ArabicLetterRow table_[kArabicLetterRows];
  int32_t vocalised_ = 0;
  ArabicTransliterateWordHook hook_ = nullptr;
};

// The Persian rule list over `length` units; returns the count plus one.
unsigned PersianTranslate(const uint16_t* source, size_t length, uint16_t* output, int capacity);

// The MTS loop; returns the count.
int MTSTranslate(const ForwardArabicTransliteration& engine, const uint16_t* source, size_t length,
                 uint16_t* output, int capacity, void* userData, int options);

// The process-wide object behind the plain functions.
ForwardArabicTransliteration& TheOldTransliterator();

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
