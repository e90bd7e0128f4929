// The algorithmic dictionary: numbers, Latin-script words and a handful of
// colloquial verb contractions, found from the characters alone. The
// analyzer's switches (its QD_YZT_InstanceOptions, handed in as the lookup's
// user data) choose between the consistent finds, which keep numbers and
// Latin words apart the same way wherever they stand, and the older ones,
// which run on through everything that is not Japanese script when
// SegmentNonJapanese is off.
#include "qd_japanese_dictionary.h"
#include "qd_japanese_language_support.h"
#include "qd_yzt_instance_options.h"

namespace {

using JLS = QD_JapaneseLanguageSupport;
using Find = QD_JapaneseAlgorithmicDictionary::Find;
namespace wi = QD_JapaneseWordInfo;

// The finders report a miss as an empty Find, which Answer recognises by its length of 0.
Find Found(unsigned length, const uint32_t* value, uint8_t flag) { return {length, value, flag}; }

// Units that end the finds when SegmentNonJapanese is off.
bool IsJapaneseOrBreak(unsigned short u) {
  return JLS::IsCJKIdeographicCharacter(u) || JLS::IsHiraganaCharacter(u) ||
         JLS::IsKatakanaCharacter(u) || JLS::IsSeparator(u) || JLS::IsSurrogatePairCharacter(u);
}

// The cast is unchecked, so the lookup's user data must be null or point to a
// QD_YZT_InstanceOptions.
const QD_YZT_InstanceOptions* Options(const void* options) {
  return static_cast<const QD_YZT_InstanceOptions*>(options);
}
// Null options count as not consistent here and as segmenting in SegmentNonJapanese, so a lookup
// without user data gets the older finds in their segmenting form.
bool Consistent(const void* options) {
  return Options(options) && Options(options)->ConsistentLatinSegmentation;
}
bool SegmentNonJapanese(const void* options) {
  return !Options(options) || Options(options)->SegmentNonJapanese;
}

// The contractions, longest first for each starting unit.
struct Contraction {
  // Units in use. Shorter rows leave the rest of `units` zero, and ContractionFind stops before
  // them.
  unsigned length;
  unsigned short units[5];
  const uint32_t* value;
};

// ContractionFind takes the first row that fits, so a row must stand before any row that is its
// prefix. With 3063 3061 3083 3048 ahead of the same units plus 3070, the five-unit form would
// never be found.
const Contraction kContractions[] = {
    {5, {0x3063, 0x3061, 0x3083, 0x3063, 0x305F}, wi::g_ChauVerbWordInfo},
    {5, {0x3063, 0x3061, 0x3083, 0x3048, 0x3070}, wi::g_ChauVerbWordInfo},
    {5, {0x3063, 0x3061, 0x3083, 0x304A, 0x3046}, wi::g_ChauVerbWordInfo},
    {5, {0x3093, 0x3058, 0x3083, 0x3063, 0x305F}, wi::g_ChauVerbWordInfo},
    {5, {0x3093, 0x3058, 0x3083, 0x3048, 0x3070}, wi::g_ChauVerbWordInfo},
    {5, {0x3093, 0x3058, 0x3083, 0x304A, 0x3046}, wi::g_ChauVerbWordInfo},
    {4, {0x3063, 0x3061, 0x3083, 0x3046}, wi::g_ChauVerbWordInfo},
    {4, {0x3063, 0x3061, 0x3083, 0x3048}, wi::g_ChauVerbWordInfo},
    {4, {0x3063, 0x3061, 0x3083, 0x304A}, wi::g_ChauVerbWordInfo},
    {4, {0x3093, 0x3058, 0x3083, 0x3046}, wi::g_ChauVerbWordInfo},
    {4, {0x3093, 0x3058, 0x3083, 0x3048}, wi::g_ChauVerbWordInfo},
    {4, {0x3093, 0x3058, 0x3083, 0x304A}, wi::g_ChauVerbWordInfo},
    {4, {0x3044, 0x3061, 0x3083, 0x3046}, wi::g_ChauVerbWordInfo},
    {3, {0x3061, 0x3083, 0x3046}, wi::g_ChauVerbWordInfo},
    {3, {0x3061, 0x3085, 0x3046}, wi::g_ChauVerbWordInfo},
    {3, {0x3061, 0x3083, 0x304A}, wi::g_ChauVerbWordInfo2},
};

bool IsNumberMark(unsigned short u) { return u == ',' || u == '.' || u == 0xFF0C || u == 0xFF0E; }

} // namespace

Find QD_JapaneseAlgorithmicDictionary::InternalFind(const unsigned short* text, unsigned length,
                                                    const void* options) {
  // Tested before the first unit is classified, so with this switch on neither the numeric finders
  // nor the contractions are reached.
  if (Options(options) && Options(options)->ForeignWhitespaceTokenization)
    return LatinFind2(text, length);
  // Needs at least one unit; Answer has already turned away null and empty text.
  const unsigned short first = text[0];
  // The numeric test goes before the Latin one, so a unit that passes both starts a number.
  if (JLS::IsNumericCharacter(first) || JLS::IsNumericJoinCharacter(first))
    return NumericFind(text, length, options);
  if (JLS::IsLatinCharacter(first)) return LatinFind(text, length, options);
  return ContractionFind(text, length);
}

Find QD_JapaneseAlgorithmicDictionary::NumericFind(const unsigned short* text, unsigned length,
                                                   const void* options) {
  if (Consistent(options)) return ConsistentNumericFind(text, length);
  // A joiner never opens a number: it becomes a word of one unit, even when numerals follow it.
  if (JLS::IsNumericJoinCharacter(text[0])) return Found(1, wi::g_OtherWordInfo, 0);
  if (!JLS::IsNumericCharacter(text[0])) return {};
  unsigned n = 0;
  if (SegmentNonJapanese(options)) {
    while (n < length) {
      if (JLS::IsNumericCharacter(text[n])) {
        // A joiner is taken only together with a numeral after it. For numeral, joiner, numeral,
        // joiner at the end of the text, n goes 1, 3 and stops, leaving the last joiner outside.
        ++n;
      } else if (JLS::IsNumericJoinCharacter(text[n]) && n + 1 < length &&
                 JLS::IsNumericCharacter(text[n + 1])) {
        n += 2;
      } else {
        break;
      }
    }
    // A lone kanji numeral is left to the lexicon.
    if (n == 1 && JLS::IsCJKIdeographicCharacter(text[0])) return {};
    return Found(n, wi::g_NumericWordInfo, 1);
  }
  // A numeral can also be a CJK ideograph, which ends this kind of run, so there is nothing to
  // find.
  if (IsJapaneseOrBreak(text[0])) return {};
  // The run goes on through letters and symbols up to the first Japanese or break unit. One unit
  // that is neither numeral nor joiner changes the word info for the whole run: "12ab" is one find
  // of four units with g_OtherWordInfo, still with flag 1.
  bool mixed = false;
  while (n < length && !IsJapaneseOrBreak(text[n])) {
    if (!JLS::IsNumericCharacter(text[n]) && !JLS::IsNumericJoinCharacter(text[n])) mixed = true;
    ++n;
  }
  return Found(n, mixed ? wi::g_OtherWordInfo : wi::g_NumericWordInfo, 1);
}

// Lets Latin letters and colons into the run, at the price of the numeric word info: "3:45pm" is
// one find of six units with g_OtherWordInfo, while "1,234" keeps g_NumericWordInfo.
Find QD_JapaneseAlgorithmicDictionary::ConsistentNumericFind(const unsigned short* text,
                                                             unsigned length) {
  if (JLS::IsNumericJoinCharacter(text[0])) return Found(1, wi::g_OtherWordInfo, 0);
  if (!JLS::IsNumericCharacter(text[0])) return {};
  unsigned n = 0;
  bool mixed = false;
  while (n < length) {
    const unsigned short u = text[n];
    if (JLS::IsNumericCharacter(u) || JLS::IsLatinCharacter(u) || u == ':') {
      if (u == ':' || !JLS::IsNumericCharacter(u)) mixed = true;
      // Only the mark is taken here; the numeral after it is counted on the next pass. A mark
      // without one stays outside, so "12." gives 2. A colon has no such condition.
      ++n;
    } else if (IsNumberMark(u) && n + 1 < length && JLS::IsNumericCharacter(text[n + 1])) {
      ++n;
    } else {
      break; // "-" and everything else end the run
    }
  }
  // The same exception as in NumericFind. Two or more kanji numerals in a row are still a find.
  if (n == 1 && JLS::IsCJKIdeographicCharacter(text[0])) return {};
  return Found(n, mixed ? wi::g_OtherWordInfo : wi::g_NumericWordInfo, 1);
}

// Relies on InternalFind having seen a Latin first unit, so the segmenting loop below takes at
// least one unit.
Find QD_JapaneseAlgorithmicDictionary::LatinFind(const unsigned short* text, unsigned length,
                                                 const void* options) {
  if (Consistent(options)) return ConsistentLatinFind(text, length);
  unsigned n = 0;
  // Spelled out rather than left to the helper, but with the same outcome: null options go on to
  // the segmenting loop.
  if (Options(options) && !Options(options)->SegmentNonJapanese) {
    while (n < length && !IsJapaneseOrBreak(text[n])) ++n;
    return Found(n, wi::g_OtherWordInfo, 0);
  }
  // A joiner stays in the word only when a Latin or katakana unit follows it. For a letter, a
  // joiner and two katakana, n goes 1, 3, 4, and the run ends even if more letters come next.
  while (n < length) {
    const unsigned short u = text[n];
    if (JLS::IsLatinCharacter(u)) {
      ++n;
    } else if (JLS::IsWordJoinCharacter(u) && n + 1 < length) {
      if (JLS::IsLatinCharacter(text[n + 1])) {
        n += 2;
      } else if (JLS::IsKatakanaCharacter(text[n + 1])) {
        // A joiner into katakana takes the katakana word with it and ends
        // the run there.
        n += 2;
        while (n < length && JLS::IsKatakanaCharacter(text[n])) ++n;
        break;
      } else {
        break;
      }
    } else {
      break;
    }
  }
  return Found(n, wi::g_OtherWordInfo, 0);
}

// Ignores word joiners, unlike LatinFind: a joiner that is not itself Latin ends the word.
Find QD_JapaneseAlgorithmicDictionary::ConsistentLatinFind(const unsigned short* text,
                                                           unsigned length) {
  unsigned n = 0;
  // True only directly after a unit that is both Latin and numeric. A mark clears it, so two marks
  // in a row cannot both be taken: "a1,,2" stops after "a1,". The mark needs no numeral after it,
  // unlike in ConsistentNumericFind.
  bool afterNumeric = false;
  while (n < length) {
    const unsigned short u = text[n];
    if (JLS::IsLatinCharacter(u)) {
      afterNumeric = JLS::IsNumericCharacter(u);
    } else if (afterNumeric && (u == ',' || u == '.' || u == ':')) {
      afterNumeric = false;
    } else {
      break;
    }
    ++n;
  }
  return Found(n, wi::g_OtherWordInfo, 0);
}

// Punctuation and symbols stay attached to the letters, so "(word)," is a single find of seven
// units.
Find QD_JapaneseAlgorithmicDictionary::LatinFind2(const unsigned short* text, unsigned length) {
  auto takes = [](unsigned short u) {
    return JLS::IsLatinCharacter(u) || JLS::IsPunctuationOrSymbol(u);
  };
  // InternalFind comes here without looking at the first unit, so it may be of any kind.
  if (!takes(text[0])) return {};
  unsigned n = 0;
  while (n < length && takes(text[n])) ++n;
  return Found(n, wi::g_OtherWordInfo, 0);
}

Find QD_JapaneseAlgorithmicDictionary::ContractionFind(const unsigned short* text,
                                                       unsigned length) {
  for (const Contraction& c : kContractions) {
    // The length test keeps the comparison below inside the text: a five-unit row is skipped when
    // only four units are left.
    if (c.length > length || c.units[0] != text[0]) continue;
    // Unit 0 has just been compared, so matching resumes at 1.
    unsigned i = 1;
    while (i < c.length && text[i] == c.units[i]) ++i;
    if (i == c.length) return Found(c.length, c.value, 0);
  }
  return {};
}

// `count` carries the room in `info` on entry and the number of records written on return. At most
// one record is written, and on false both are left as they were.
bool QD_JapaneseAlgorithmicDictionary::Answer(const unsigned short* text, unsigned length,
                                              void* userData, WordInfo* info,
                                              unsigned& count) const {
  if (!text || length == 0 || !info || count == 0) return false;
  const Find find = InternalFind(text, length, userData);
  if (find.length == 0) return false;
  info[0].length = find.length;
  info[0].value = find.value;
  info[0].format = wi::kJapaneseFormatWord;
  // 1 for the runs of the numeric finders; 0 for a lone joiner, a Latin word or a contraction.
  info[0].flag1 = find.flag;
  // The caller's record may hold another hit's flags: a stale user flag
  // would make a number rank as the caller's own word.
  info[0].flag2 = 0;
  info[0].userWord = wi::kPatternNotGiven;
  count = 1;
  return true;
}

bool QD_JapaneseAlgorithmicDictionary::FindExact(const unsigned short* text, unsigned length,
                                                 void* userData, WordInfo* info, unsigned& count,
                                                 const QD_LookupOptions*) const {
  return Answer(text, length, userData, info, count);
}

// One answer is enough here, since a run is extended as far as its finder's rules allow and the
// contraction table tries longer rows first.
bool QD_JapaneseAlgorithmicDictionary::FindLongest(const unsigned short* text, unsigned length,
                                                   void* userData, WordInfo* info, unsigned& count,
                                                   const QD_LookupOptions*) const {
  return Answer(text, length, userData, info, count);
}

// Shorter matches inside the run are not listed, so `count` is 1 on success however much room the
// caller offers. As in the other two lookups, the QD_LookupOptions are ignored and the switches
// come from `userData`.
bool QD_JapaneseAlgorithmicDictionary::FindAllMatches(const unsigned short* text, unsigned length,
                                                      void* userData, WordInfo* info,
                                                      unsigned& count,
                                                      const QD_LookupOptions*) const {
  return Answer(text, length, userData, info, count);
}
