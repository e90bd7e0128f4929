/*
 * Converts Latin text to Arabic script by taking, at each position, the first table rule that
 * matches and appending its output. Transliterate picks the table by scheme and runs
 * GenericRuleMatcher, except for scheme 2, which goes to MTSVocalizedMatchRules. The matcher looks
 * back at its own output through FinalSukuun to decide where a sukun belongs. The plain functions
 * at the end share one process-wide object whose patched rules and word hook persist between
 * calls, so set them before the conversions they should affect.
 */
#include "arabic/reverse_transliteration.h"

#include <cstddef>

#include "arabic/arabic_letters.h"

namespace qd {
namespace kyt {
namespace internal {

using namespace ar;

// Teh marbuta lies inside the beh to yeh range, so it has to be ruled out first. The matcher
// applies the wide test to the unit about to be written, FinalSukuun the narrow one to the unit
// already there.
bool ReverseConsonant(uint16_t u, bool wide) {
  if (u == kTehMarbuta) return false;
  if (u == kHamza || u == kAlefHamzaAbove || u == kAlefHamzaBelow || (u >= kBeh && u <= kYeh) ||
      IsPersianLetter(u))
    return true;
  return wide && (u == kAlefMadda || u == kWasla || u == 0x0672 || u == 0x0673 || u == kWawHamza ||
                  u == kYehHamza);
}

// Judges by the last unit and the one before it. Waw after fatha (the diphthong aw) wants a sukun,
// but waw after damma is a long vowel and wants one only with longVowels. Empty text and text
// ending in a short vowel give false.
bool FinalSukuun(const uint16_t* output, int length, bool longVowels) {
  if (length <= 0) return false;
  const uint16_t c = output[length - 1];
  const uint16_t v = length > 1 ? output[length - 2] : 0;
  if (ReverseConsonant(c, false)) {
    if (length == 1) return true;
    const bool long_vowel = (v == kDamma && c == kWaw) || (v == kFatha && c == kAlefMaksura) ||
                            (v == kKasra && c == kYeh);
    return long_vowel ? longVowels : true;
  }
  if (c == kAlef) return length > 1 && IsShortVowel(v) && longVowels;
  return c == kShadda;
}

namespace {

constexpr uint16_t kZwnj = 0x200C;

// The number of pattern letters (markers not counted) when `rule` matches
// at p, or 0.
int MatchLength(const ReverseRule& rule, const uint16_t* p, const uint16_t* end, bool wordStart) {
  int i = 0;
  // The marker takes a pattern unit but no source unit, hence two indexes: "[start]aa" against
  // "aab" ends with i = 3 and k = 2, and returns 2.
  if (rule.pattern[0] == kRuleWordStart) {
    if (!wordStart) return 0;
    i = 1;
  }
  int k = 0;
  // The bound on i ends a seven-letter pattern, which has no NUL; the bound on p + k is tested
  // before the read.
  for (; i < kRuleUnits && rule.pattern[i] != 0 && rule.pattern[i] != kRuleWordEnd; ++i, ++k)
    if (p + k >= end || p[k] != rule.pattern[i]) return 0;
  if (k == 0) return 0;
  if (i < kRuleUnits && rule.pattern[i] == kRuleWordEnd) {
    const uint16_t* after = p + k;
    // Units up to 0x40, such as space, digits and hyphen, end a word. The apostrophe is below that
    // limit too but is a letter in the tables, so "aa[end]" does not match in "aa'".
    if (after < end && (*after > 0x40 || *after == '\'')) return 0;
  }
  return k;
}

int OutputLength(const ReverseRule& rule) {
  int n = 0;
  while (n < kRuleUnits && rule.output[n] != 0) ++n;
  return n;
}

} // namespace

// Keeps q + n equal to capacity in the main loop, so output needs capacity + 1 units with the
// terminator. When room runs out the text is cut, possibly inside a rule's output, and still
// terminated.
int GenericRuleMatcher(const ReverseRule* rules, int count, const uint16_t* source,
                       const uint16_t* end, uint16_t* output, int capacity, int flags) {
  if (capacity < 0) return 0;
  const bool vocalised = (flags & kRevVocalised) != 0;
  const bool long_vowels = (flags & kRevLongVowelSukun) != 0;
  const uint16_t* p = source;
  int q = 0;
  int n = capacity;
  bool word_start = (flags & kRevNotAtWordStart) == 0;
  bool underscore = false;
  while (p < end && n > 0) {
    // "s_h" gives 0633 0647, where "sh" gives 0634. The flag also suppresses the sukun before the
    // next letter.
    if (*p == '_') { // a separator that keeps the letters apart
      ++p;
      underscore = true;
      continue;
    }
    const ReverseRule* rule = nullptr;
    int k = 0;
    for (int r = 0; r < count && rule == nullptr; ++r)
      if ((k = MatchLength(rules[r], p, end, word_start)) > 0) rule = &rules[r];
    if (rule == nullptr) {
      const uint16_t u = *p++;
      output[q++] = u;
      --n;
      // Other copied units leave word_start as it was, so a start rule still applies after leading
      // punctuation.
      if (u == ' ' || u == '\t') word_start = true;
      underscore = false;
      continue;
    }
    // A doubled letter, or a doubled digraph in h, read as one.
    int consumed = k;
    bool doubled = false;
    if ((flags & kRevDoubled) != 0) {
      // With both doubling flags "bb" becomes 0628 0651, and "shsh" likewise 0634 0651; without
      // kRevShaddaOnDoubled only the single letter is written.
      if (k == 1 && p + 1 < end && p[1] == p[0]) {
        consumed = 2;
        doubled = (flags & kRevShaddaOnDoubled) != 0;
      } else if (k == 2 && p[1] == 'h' && p + 3 < end && p[2] == p[0] && p[3] == p[1]) {
        consumed = 4;
        doubled = (flags & kRevShaddaOnDoubled) != 0;
      }
    }
    const int out_len = OutputLength(*rule);
    // The sukun closes the previous consonant before the new one is written. Vocalised "qalb"
    // gives 0642 064E 0644 0652 0628, then a final 0652 from the step after the loop.
    if (vocalised && !doubled && !underscore && q > 0 && out_len > 0 &&
        ReverseConsonant(rule->output[0], true) && FinalSukuun(output, q, long_vowels)) {
      output[q++] = kSukun;
      --n;
    }
    p += consumed;
    const int first = q;
    for (int i = 0; i < out_len && n > 0; ++i, --n) output[q++] = rule->output[i];
    if (!vocalised) {
      // Non-vocalised text keeps neither wasla nor a rule's closing shadda: "alll" at a word start
      // gives 0627 0644 0644. The shadda for doubling is added afterwards, or it would be removed
      // here at once.
      if (q > first && output[first] == kWasla) output[first] = kAlef;
      if (q > 0 && output[q - 1] == kShadda) {
        --q;
        ++n;
      }
    }
    if (doubled && n > 0) {
      output[q++] = kShadda;
      --n;
    }
    // The joiner is then copied as an unmatched unit, which leaves the flag set, so the letter
    // after it counts as word-initial.
    word_start = p < end && *p == kZwnj;
    underscore = false;
  }
  if (vocalised && q > 0 && n > 0) {
    if (FinalSukuun(output, q, long_vowels)) {
      if ((flags & kRevNoFinalSukun) == 0) output[q++] = kSukun;
    } else if (long_vowels && n > 1 && q > 2 && output[q - 3] == kDamma && output[q - 2] == kWaw &&
               output[q - 1] == kAlef) {
      // Damma, waw, alef becomes damma, waw, sukun, alef: the sukun takes the alef's place and the
      // alef moves one unit on.
      output[q - 1] = kSukun;
      output[q++] = kAlef;
    }
  }
  // The non-vocalised and Pashto tables have no rule for '+', so a trailing one is copied and has
  // to be removed here.
  if (q > 0 && output[q - 1] == '+') --q;
  output[q] = 0;
  return q;
}

void PatchAWUW(ReverseRule* rules, int count, bool on) {
  for (int r = 0; r < count; ++r) {
    uint16_t* pat = rules[r].pattern;
    if ((pat[0] != 'a' && pat[0] != 'u') || pat[1] != 'w') continue;
    // Skips "aww" and "uww" but accepts both the plain and the already patched form, so repeated
    // calls are harmless. When on, "aw" inside a word falls through to the "a" and "w" rules,
    // which write the same 064E 0648.
    if (pat[2] != 0 && !(pat[2] == kRuleWordEnd && pat[3] == 0)) continue;
    const uint16_t vowel = pat[0] == 'a' ? kFatha : kDamma;
    uint16_t* out = rules[r].output;
    // Clearing first keeps the sukun and alef of the long form from surviving a switch back to
    // off.
    for (int i = 0; i < kRuleUnits; ++i) out[i] = 0;
    out[0] = vowel;
    out[1] = kWaw;
    pat[2] = on ? kRuleWordEnd : 0;
    if (on) {
      if (vowel == kFatha) {
        out[2] = kSukun;
        out[3] = kAlef;
      } else {
        out[2] = kAlef;
      }
    }
  }
}

ReverseArabicTransliteration::ReverseArabicTransliteration() {
  // Scheme 0 vocalised and scheme 2 read this copy; the other tables are unaffected by SetOptions.
  const ReverseRuleTable table = ArabicRulesVocalized();
  rules_.assign(table.rules, table.rules + table.count);
}

int ReverseArabicTransliteration::Transliterate(const uint16_t* source, int /*length*/,
                                                uint16_t* output, int capacity, int scheme,
                                                void* userData, int flags) const {
  // Without a usable buffer the call only reports whether the scheme is valid.
  if (output == nullptr || capacity < 0) return scheme >= 0 && scheme <= 3 ? 1 : 0;
  if (scheme < 0 || scheme > 3) {
    output[0] = 0;
    return 0;
  }
  static const uint16_t kEmpty[1] = {0};
  if (source == nullptr) source = kEmpty;
  size_t length = 0;
  while (source[length] != 0) ++length;
  const uint16_t* end = source + length;
  const int count = static_cast<int>(rules_.size());
  int written = 0;
  switch (scheme) {
  case 0: {
    const ReverseRuleTable table = (flags & kRevVocalised) != 0
                                       ? ReverseRuleTable{rules_.data(), count}
                                       : ArabicRulesNonvocalized();
    written = GenericRuleMatcher(table.rules, table.count, source, end, output, capacity, flags);
    break;
  }
  case 1: {
    const ReverseRuleTable table = PashtoRules();
    written = GenericRuleMatcher(table.rules, table.count, source, end, output, capacity, flags);
    break;
  }
  case 2:
    written = MTSVocalizedMatchRules(rules_.data(), count, hook_, userData, source, end, output,
                                     capacity, flags);
    break;
  default: {
    const ReverseRuleTable table = PersianReverseRules();
    written = GenericRuleMatcher(table.rules, table.count, source, end, output, capacity, flags);
    break;
  }
  }
  // Runs last because the sukun tests work on the base letters; the test on written also keeps out
  // scheme 2's -1.
  if ((flags & kRevPresentationForms) != 0 && written > 0) ApplyPresentationForms(output, written);
  return 1;
}

int ReverseArabicTransliteration::SetOptions(int count, const ArabicTransliterateOptions* options) {
  if (count > 0 && options == nullptr) return 0;
  // Codes take effect in order: 2 followed by an unknown code returns 0 but leaves the patch on.
  for (int i = 0; i < count; ++i) {
    switch (options[i].code) {
    case 0:
    case 1: break;
    case 2:
      final_aw_uw_ = true;
      PatchAWUW(rules_.data(), static_cast<int>(rules_.size()), true);
      break;
    case 3:
      final_aw_uw_ = false;
      PatchAWUW(rules_.data(), static_cast<int>(rules_.size()), false);
      break;
    default: return 0;
    }
  }
  return 1;
}

// Returning the old hook lets a caller restore it later.
ArabicReverseWordHook ReverseArabicTransliteration::SetWordHook(ArabicReverseWordHook hook) {
  ArabicReverseWordHook previous = hook_;
  hook_ = hook;
  return previous;
}

ReverseArabicTransliteration& TheReverseTransliterator() {
  static ReverseArabicTransliteration object;
  return object;
}

} // namespace internal
} // namespace kyt
} // namespace qd

using qd::kyt::internal::TheReverseTransliterator;

int ArabicRevTransliterate(const uint16_t* source, uint16_t* output, int capacity, int scheme,
                           void* userData, int flags) {
  return TheReverseTransliterator().Transliterate(source, -1, output, capacity, scheme, userData,
                                                  flags);
}

// The change applies to later conversions by any caller, as the object is shared.
int ArabicTransliterateSetOptions(int count, const ArabicTransliterateOptions* options) {
  return TheReverseTransliterator().SetOptions(count, options);
}

ArabicReverseWordHook SetArabicReverseTransliterateWordHook(ArabicReverseWordHook hook) {
  return TheReverseTransliterator().SetWordHook(hook);
}
