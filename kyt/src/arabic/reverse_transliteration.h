// Latin romanisations of Arabic-script names back into Arabic script, by
// ordered rule tables: scheme 0 generic Arabic (vocalised with option 0x20),
// 1 Pashto, 2 the vocalised romanisation with hyphenated articles and
// prefixes, 3 Persian.
//
// A ReverseArabicTransliteration holds its own copy of the vocalised rules
// (which option codes 2 and 3 patch) and its own word hook; each call keeps
// its state on the stack, so one object may translate on many threads at
// once as long as nobody changes its options or hook meanwhile.
#ifndef KYT_ARABIC_REVERSE_TRANSLITERATION_H
#define KYT_ARABIC_REVERSE_TRANSLITERATION_H

#include <cstdint>
#include <vector>

#include "arabic/reverse_rules.h"
#include "qd_kyt_arabic_rev_transliterate.h"

namespace qd {
namespace kyt {
namespace internal {

// Option bits of Transliterate.
enum ReverseOptionBits : int {
  kRevDoubled = 0x1,
  kRevPresentationForms = 0x2,
  kRevShaddaOnDoubled = 0x8,
  kRevVocalised = 0x20,
  kRevNoArticleSukun = 0x40,
  kRevNoWasla = 0x80,
  kRevLongVowelSukun = 0x100,
  kRevPlainArticleAlef = 0x200,
  kRevNoFinalSukun = 0x800,
  kRevNotAtWordStart = 0x10000,
};

// The units of the consonant test: narrow, or wide (with the seated alefs
// and the wasla).
bool ReverseConsonant(uint16_t u, bool wide);

// True when the text written so far, output[0, length), wants a sukun
// before a following consonant (or at its end).
bool FinalSukuun(const uint16_t* output, int length, bool longVowels);

// The rule engine: converts [source, end) into output (capacity units plus
// the terminator) and returns the number of units written; the terminator
// is written when capacity >= 0.
int GenericRuleMatcher(const ReverseRule* rules, int count, const uint16_t* source,
                       const uint16_t* end, uint16_t* output, int capacity, int flags);

// Scheme 2 over one word; returns the units written, or -1 when nothing was
// written at all (an empty source).
int MTSVocalizedMatchRules(const ReverseRule* rules, int count, ArabicReverseWordHook hook,
                           void* userData, const uint16_t* source, const uint16_t* end,
                           uint16_t* output, int capacity, int flags);

class ReverseArabicTransliteration {
 public:
  ReverseArabicTransliteration();

  // Converts the NUL-terminated source (the length is not used). Returns 1;
  // a scheme outside 0..3 writes an empty output and returns 0.
  int Transliterate(const uint16_t* source, int length, uint16_t* output, int capacity, int scheme,
                    void* userData, int flags) const;

  // Codes 2 and 3 write word-final aw/uw as long vowels or not; 0 and 1 do
  // nothing; any other code returns 0 at once.
  int SetOptions(int count, const ArabicTransliterateOptions* options);

  ArabicReverseWordHook SetWordHook(ArabicReverseWordHook hook);

  const ReverseRule* Rules() const { return rules_.data(); }
  bool FinalAwUw() const { return final_aw_uw_; }

 private:
  std::vector<ReverseRule> rules_;
  bool final_aw_uw_ = false;
  ArabicReverseWordHook hook_ = nullptr;
};

// Turns the word-final aw/uw rules of a vocalised table into long vowels
// (on) or back.
void PatchAWUW(ReverseRule* rules, int count, bool on);

// The process-wide object behind the plain functions.
ReverseArabicTransliteration& TheReverseTransliterator();

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
