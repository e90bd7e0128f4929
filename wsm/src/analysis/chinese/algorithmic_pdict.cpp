// The rules of the numeric pseudo-dictionary. Three kinds of run start a
// text: numbers (a table-driven automaton, or with ConsistentLatinSegmentation
// one run of digits, Chinese numerals and Latin letters), runs of one foreign
// script, and single punctuation or symbol units.
#include "analysis/chinese/algorithmic_pdict.h"

#include "analysis/chinese/chinese_char_classes.h"
#include "analysis/chinese/zh_unit_facts.h"
#include "qd_chinese_word_info.h"
#include "qd_language_support.h"
#include "qd_xunicode_character.h"

namespace qd::wsm::internal {
namespace {

using WordInfo = QD_Dictionary::WordInfo;

qd_xcharacter_category Category(unsigned short u) { return ZhUnitFacts::Get().Category(u); }
qd_xscript_system Script(unsigned short u) { return ZhUnitFacts::Get().Script(u); }
// Relies on the enum placing the letter categories first, with qd_xcc_Lo the last of them.
bool IsLetter(unsigned short u) { return Category(u) <= qd_xcc_Lo; }
bool IsPunctuation(unsigned short u) {
  const auto c = Category(u);
  return c >= qd_xcc_Pc && c <= qd_xcc_Po;
}
bool IsSymbol(unsigned short u) {
  const auto c = Category(u);
  return c >= qd_xcc_Sm && c <= qd_xcc_So;
}
bool IsSurrogate(unsigned short u) { return u >= 0xD800 && u <= 0xDFFF; }
// The class table gives this bit to U+3007 and U+4E07 but not to U+96F6, U+70B9, U+9EDE, U+842C or
// U+25CB, so callers that want those name them.
bool IsChineseNumeral(unsigned short u) {
  return (ChineseCharClass(u) & kClassChineseNumeral) != 0;
}
bool IsAsciiOrFullwidthDigit(unsigned short u) {
  return (u >= 0x30 && u <= 0x39) || (u >= 0xFF10 && u <= 0xFF19);
}
// The numeric units without the ASCII and fullwidth digits.
bool IsChineseNumberChar(unsigned short u) {
  return u == 0x25CB || u == 0x3007 || IsChineseNumeral(u) || u == 0x96F6 || u == 0x70B9 ||
         u == 0x9EDE || u == 0x4E07 || u == 0x842C;
}
bool IsNumericChar(unsigned short u) {
  return IsAsciiOrFullwidthDigit(u) || IsChineseNumberChar(u);
}

// Script runs can start neither on Han nor on units without a script.
bool StartsForeignRun(unsigned short u) {
  if (IsSurrogate(u)) return false;
  const auto script = Script(u);
  return script != qd_xss_Han && script != qd_xss_None;
}

// Fills the record and returns true, so a rule can end by returning this call. The rules call it
// only once the match is certain, which leaves the caller's record untouched on a miss.
bool Hit(WordInfo& hit, unsigned length, const uint32_t* record, bool atomic) {
  hit.length = length;
  hit.entryIndex = 0xFFFFFFFF;
  hit.value = record;
  hit.format = QD_ChineseWordInfo::kChineseFormatWord;
  hit.userWord = 0;
  QD_ChineseWordInfo::SetAtomic(hit, atomic);
  QD_ChineseWordInfo::SetUserDictionary(hit, false);
  QD_ChineseWordInfo::SetDictionaryIndex(hit, -1);
  return true;
}

// The number automaton. Columns: 0 white space, 1 digit, 2 comma, 3 point,
// 4 separator, 5 currency, 6 percent, 7 Chinese numeral, 8 point character
// (U+70B9, U+9EDE), 9 ten thousand (U+4E07, U+842C).
int Column(unsigned short u, bool whitespaceSeparates) {
  // The order of the tests matters: U+3007 and U+4E07 also carry the Chinese numeral bit, so they
  // must be taken as digit and ten thousand before the numeral test puts them in column 7.
  if (IsAsciiOrFullwidthDigit(u) || u == 0x25CB || u == 0x3007) return 1;
  if (whitespaceSeparates) {
    if (u == ',' || u == 0xFF0C) return 2;
    if (u == '.' || u == 0xFF0E || u == 0x00B7 || u == 0x30FB || u == 0xFF65) return 3;
  } else if (u == ',' || u == '.' || u == 0xFF0C || u == 0xFF0E || u == 0xFF0F || u == 0x00B7 ||
             u == 0x30FB || u == 0xFF65) {
    return 4;
  }
  if (Category(u) == qd_xcc_Sc) return 5;
  if (u == '%' || u == 0xFF05) return 6;
  if (u == 0x09 || u == 0x0A || u == 0x0D || u == 0x20 || u == 0x85 || u == 0xA0 || u == 0x2028 ||
      u == 0x3000)
    return 0;
  if (u == 0x70B9 || u == 0x9EDE) return 8;
  if (u == 0x4E07 || u == 0x842C) return 9;
  if (IsChineseNumeral(u) || u == 0x96F6) return 7;
  return -1;
}

// White space separates numbers: 16 states, final state 16.
constexpr int kSeparatedFinal = 16;
// The row is the current state and -1 stops the run. States 2, 3, 4 and 6 stand for one, two,
// three and more leading digits, so a first comma is accepted only after one to three; 5, 7 and 8
// then demand three digits. 1,234.5% goes through 2, 5, 7, 8, 9, 10, 11, 12 and matches 8 units,
// while 1,23 runs out in state 8 and falls back to 1 unit.
constexpr signed char kSeparated[16][10] = {
    {-1, 2, -1, -1, -1, 1, -1, 13, 14, 13},   {-1, 2, -1, -1, -1, -1, -1, -1, 4, -1},
    {-1, 3, 5, 10, -1, -1, 12, -1, 5, -1},    {-1, 4, 5, 10, -1, -1, 12, -1, 5, -1},
    {-1, 6, 5, 10, -1, -1, 12, -1, 5, -1},    {-1, 7, -1, -1, -1, -1, -1, -1, -1, -1},
    {-1, 6, -1, 10, -1, -1, 12, -1, -1, -1},  {-1, 8, -1, -1, -1, -1, -1, -1, -1, -1},
    {-1, 9, -1, -1, -1, -1, -1, -1, -1, -1},  {-1, -1, 5, 10, -1, -1, 12, -1, -1, -1},
    {-1, 11, -1, -1, -1, -1, -1, -1, -1, -1}, {-1, 11, -1, -1, -1, -1, 12, -1, -1, -1},
    {-1, 16, -1, -1, -1, -1, -1, -1, -1, -1}, {-1, 13, -1, -1, -1, -1, 16, 13, 14, 13},
    {-1, 15, -1, -1, -1, -1, -1, 15, -1, -1}, {-1, 15, -1, -1, -1, -1, 16, 15, -1, 16},
};
// Besides the start, the states left out still need a unit: a lone currency sign (1), an
// unfinished comma group (5, 7, 8), a point with nothing after it (10, 14).
bool SeparatedEnds(int state) {
  switch (state) {
  case 2:
  case 3:
  case 4:
  case 6:
  case 9:
  case 11:
  case 12:
  case 13:
  case 15:
  case 16: return true;
  default: return false;
  }
}

// White space inside numbers: 9 states, final state 9.
constexpr int kJoinedFinal = 9;
// State 3 holds white space after digits and is no end, so 12 345 matches 6 units, but 12 and a
// trailing space only 2. Commas and points share column 4 and groups of three are not checked:
// 1,23 matches all 4 units.
constexpr signed char kJoined[9][10] = {
    {0, 1, -1, -1, -1, 2, -1, 5, 6, 5},     {3, 1, -1, -1, 4, -1, 9, -1, 4, -1},
    {3, 1, -1, -1, -1, -1, -1, 5, -1, 5},   {3, 1, -1, -1, 4, -1, 9, -1, 4, -1},
    {3, 8, -1, -1, -1, -1, -1, -1, -1, -1}, {5, 5, -1, -1, -1, -1, 9, 5, 6, 5},
    {6, 7, -1, -1, -1, -1, -1, 7, -1, -1},  {7, 7, -1, -1, -1, -1, 9, 7, -1, 9},
    {-1, 8, -1, -1, 4, -1, 9, -1, -1, -1},
};
bool JoinedEnds(int state) {
  return state == 1 || state == 5 || state == 7 || state == 8 || state == 9;
}

// Returns the longest prefix that reached an end state, not the place where the automaton stopped:
// 3.x stops at the x, but the point is no end, so only the 3 matches.
bool InternalFind_Number(const unsigned short* text, unsigned length, bool whitespaceSeparates,
                         WordInfo& hit) {
  const int final = whitespaceSeparates ? kSeparatedFinal : kJoinedFinal;
  int state = 0;
  unsigned lastGood = 0;
  unsigned match = 0;
  bool stopped = false;
  for (unsigned i = 0; i < length; ++i) {
    const int column = Column(text[i], whitespaceSeparates);
    const int next = column < 0            ? -1
                     : whitespaceSeparates ? kSeparated[state][column]
                                           : kJoined[state][column];
    if (next < 0) {
      stopped = true;
      break;
    }
    state = next;
    if (whitespaceSeparates ? SeparatedEnds(state) : JoinedEnds(state)) lastGood = i + 1;
    // The final state has no row in either table, so the loop must leave here; another step would
    // index past the last row.
    if (state == final) {
      lastGood = i + 1;
      stopped = true;
      break;
    }
  }
  match = lastGood;
  // Takes effect only when the whole text is one currency sign and white space separates: state 1
  // is no end, yet the lone sign counts as a number. A sign before an unfit unit has set stopped
  // and stays a miss.
  if (!stopped && match == 0 && (state == 1 || state == final)) match = length;
  if (match == 0) return false;
  // One Chinese numeral alone is no number: U+4E00 by itself misses, while a lone digit 5 is a
  // hit.
  if (match == 1 && (IsChineseNumeral(text[0]) || text[0] == 0x96F6)) return false;
  return Hit(hit, match, g_NumericSynthWordInfo, false);
}

// Takes digits and Latin letters in one run and picks the record at the end: 12 gets the numeric
// one, 3G and 12:30 the undefined one. The first unit is numeric, so the hit has at least one
// unit.
bool ConsistentNumericFind(const unsigned short* text, unsigned length, WordInfo& hit) {
  if (!IsNumericChar(text[0])) return false;
  const bool chineseStyle = IsChineseNumberChar(text[0]);
  // The first unit fixes the style, which matters only after a comma or point: 1,2 is one run of 3
  // units, but 1, a comma and U+4E8C end after the 1.
  auto sameStyleDigit = [chineseStyle](unsigned short u) {
    if (u == 0x25CB || u == 0x3007) return true;
    return chineseStyle ? IsChineseNumberChar(u) : IsAsciiOrFullwidthDigit(u);
  };
  bool alphanumeric = false;
  unsigned i = 0;
  while (i < length) {
    const unsigned short u = text[i];
    if (IsNumericChar(u)) {
      ++i;
    } else if (u == ':') {
      alphanumeric = true;
      ++i;
    } else if (Script(u) == qd_xss_Latin && (IsLetter(u) || Category(u) == qd_xcc_Nd)) {
      alphanumeric = true; // ASCII digits are numeric and taken above
      ++i;
    } else if ((u == ',' || u == '.' || u == 0xFF0C || u == 0xFF0E) && i + 1 < length &&
               sameStyleDigit(text[i + 1])) {
      i += 2;
    } else {
      break; // '-' and every other unit end the run
    }
  }
  return Hit(hit, i, alphanumeric ? g_UndefinedSynthWordInfo : g_NumericSynthWordInfo, true);
}

bool InternalFind_Script(const unsigned short* text, unsigned length, bool punctuationBreaks,
                         const QD_WUX_InstanceOptions& options, WordInfo& hit) {
  const unsigned short first = text[0];
  // Punctuation and symbols come before the script test, which would refuse those that have no
  // script.
  if (IsPunctuation(first)) return Hit(hit, 1, g_PunctSynthWordInfo, true);
  if (IsSymbol(first)) return Hit(hit, 1, g_UndefinedSynthWordInfo, true);
  if (!StartsForeignRun(first)) return false;
  const auto script = Script(first);
  const bool breakAtPunctuation = punctuationBreaks || options.BreakAtIntraWordPunctuation;
  unsigned i = 0;
  for (; i < length; ++i) {
    const unsigned short u = text[i];
    if (Script(u) != script || QD_LanguageSupport::IsSeparator(u)) break;
    const auto c = Category(u);
    // Brackets end a run even when other punctuation may stay inside it.
    if (c == qd_xcc_Ps || c == qd_xcc_Pe) break;
    if (breakAtPunctuation && IsPunctuation(u)) break;
  }
  // A run that ends before its first unit (a separator) is no hit.
  if (i == 0) return false;
  return Hit(hit, i, IsLetter(first) ? g_ForeignSynthWordInfo : g_UndefinedSynthWordInfo, true);
}

// Punctuation has no rule of its own here: it stays inside a run of its script, and a first unit
// without a script is a miss.
bool ForeignWhitespaceFind(const unsigned short* text, unsigned length, WordInfo& hit) {
  const unsigned short first = text[0];
  if (!StartsForeignRun(first)) return false;
  const auto script = Script(first);
  unsigned i = 0;
  while (i < length && Script(text[i]) == script && !QD_LanguageSupport::IsSeparator(text[i])) ++i;
  if (i == 0) return false;
  return Hit(hit, i, IsLetter(first) ? g_ForeignSynthWordInfo : g_UndefinedSynthWordInfo, true);
}

bool StartsNumber(unsigned short u) {
  return Category(u) == qd_xcc_Sc || IsAsciiOrFullwidthDigit(u) || u == 0x25CB || u == 0x3007 ||
         IsChineseNumeral(u) || u == 0x96F6 || u == 0x70B9 || u == 0x9EDE;
}

} // namespace

// The shortcut holds only while IsChineseNumberChar lists each unit of the block that starts a
// rule; a new numeric ideograph must be added there too, or the rules never see it.
bool x_AlgorithmicPDict::InternalFind(const unsigned short* text, unsigned length,
                                      const QD_WUX_InstanceOptions* options, WordInfo& hit) {
  // Most lookups of Chinese text start on an ideograph of the main block,
  // which starts no rule unless it is a number unit: no number, no run of
  // another script, no punctuation or symbol.
  if (text != nullptr && length != 0 && text[0] >= 0x4E00 && text[0] <= 0x9FFF &&
      !IsChineseNumberChar(text[0]))
    return false;
  return GeneralFind(text, length, options, hit);
}

bool x_AlgorithmicPDict::GeneralFind(const unsigned short* text, unsigned length,
                                     const QD_WUX_InstanceOptions* options, WordInfo& hit) {
  if (!text || length == 0) return false;
  // Used for null options and built once, on the first call. Switches not cleared here keep what
  // the default constructor gives them.
  static const QD_WUX_InstanceOptions kAllOff = [] {
    QD_WUX_InstanceOptions o;
    o.WhitespaceIsNumberSeparator = false;
    o.ConsistentLatinSegmentation = false;
    return o;
  }();
  const QD_WUX_InstanceOptions& o = options ? *options : kAllOff;
  // The switches rank in this order: ForeignWhitespaceTokenization shuts out the number rules, and
  // ConsistentLatinSegmentation leaves WhitespaceIsNumberSeparator without effect.
  if (o.ForeignWhitespaceTokenization) return ForeignWhitespaceFind(text, length, hit);
  if (o.ConsistentLatinSegmentation) {
    return ConsistentNumericFind(text, length, hit) ||
           InternalFind_Script(text, length, true, o, hit);
  }
  // The script rule is not tried when the automaton finds nothing: a dollar sign before a letter
  // is a miss here.
  if (StartsNumber(text[0]))
    return InternalFind_Number(text, length, o.WhitespaceIsNumberSeparator, hit);
  return InternalFind_Script(text, length, false, o, hit);
}

bool x_AlgorithmicPDict::FindExact(const unsigned short*, unsigned, void*, WordInfo*, unsigned&,
                                   const QD_LookupOptions*) const {
  return false;
}

// The user data is cast unchecked, so it must be null or point to a QD_WUX_InstanceOptions. A miss
// leaves count as it was.
bool x_AlgorithmicPDict::FindLongest(const unsigned short* text, unsigned length, void* userData,
                                     WordInfo* info, unsigned& count,
                                     const QD_LookupOptions*) const {
  if (!info || count == 0) return false;
  if (!InternalFind(text, length, static_cast<const QD_WUX_InstanceOptions*>(userData), *info))
    return false;
  count = 1;
  return true;
}

// The rules yield at most one match for a text, so the longest match is also the whole list.
bool x_AlgorithmicPDict::FindAllMatches(const unsigned short* text, unsigned length, void* userData,
                                        WordInfo* info, unsigned& count,
                                        const QD_LookupOptions* options) const {
  return FindLongest(text, length, userData, info, count, options);
}

} // namespace qd::wsm::internal
