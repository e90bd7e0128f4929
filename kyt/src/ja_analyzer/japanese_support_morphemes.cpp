// The morphemes the Japanese language support makes: from dictionary hits,
// from explicit values, for separators and middle dots, for text that no
// dictionary knows (one morpheme per run of one character class) and for
// white-space-delimited words.
#include "ja_analyzer/japanese_morpheme.h"
#include "ja_analyzer/japanese_unknown_word_info.h"
#include "qd_japanese_language_support.h"
#include "qd_japanese_word_info.h"

#include <unicode/uscript.h>

#include <vector>

namespace {

using JLS = QD_JapaneseLanguageSupport;
namespace unknown = qd::kyt::internal::unknown_morphemes;

// The lookup record of a morpheme the language support makes itself.
QD_Dictionary::WordInfo OwnInfo(unsigned length, const uint32_t* record, uint8_t flag1) {
  // The info only points at record and copies nothing. The record starts directly with POS,
  // without the leading record count that a dictionary value has.
  QD_Dictionary::WordInfo info{};
  info.length = length;
  info.entryIndex = 0xFFFFFFFF;
  info.value = record;
  info.format = QD_JapaneseWordInfo::kJapaneseFormatWord;
  info.userWord = QD_JapaneseWordInfo::kPatternNotGiven;
  // flag1 tells the makers apart: runs of unknown text pass 0, while explicit values, separators
  // and white-space-delimited words pass 1.
  info.flag1 = flag1;
  info.flag2 = 0;
  info.setIndex = QD_JapaneseWordInfo::kNoDictionaryIndex;
  return info;
}

UScriptCode ScriptOf(unsigned short unit) {
  // ICU functions return at once when the status already holds a failure, so it must start as
  // U_ZERO_ERROR. Each unit is asked for alone, so half of a surrogate pair does not get the
  // script of its whole character.
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(unit, &status);
  return U_SUCCESS(status) ? script : USCRIPT_INVALID_CODE;
}

// The length of the run from text[0] whose units all pass test.
template <typename Test>
unsigned RunOf(const unsigned short* text, unsigned length, Test test) {
  // Counting starts at 1 because the caller has already classified text[0]; test never sees that
  // unit, and length must be at least 1.
  unsigned n = 1;
  while (n < length && test(text[n])) ++n;
  return n;
}

} // namespace

// The other makers in this file all end here, so each morpheme gets the language support's option
// bits in this one place.
QD_JapaneseMorpheme* JLS::CreateMorpheme(const unsigned short* text,
                                         const QD_Dictionary::WordInfo& info,
                                         QD_JapaneseMorphemeAllocator* allocator) const {
  QD_JapaneseMorpheme* m = allocator->Alloc(0, text, info);
  m->SetOptionBits(m_OptionBits);
  return m;
}

QD_JapaneseMorpheme* JLS::CreateMorpheme(const unsigned short* text, unsigned length, unsigned pos,
                                         unsigned subpos, unsigned conjug, unsigned flags,
                                         const unsigned char* pattern,
                                         QD_JapaneseMorphemeAllocator* allocator) const {
  // pattern is length-prefixed: its first byte counts the component lengths that follow. {2, 1, 3}
  // gives a record ending in 2, 1, 3, and a null pattern gives ncomp 0 with no lengths.
  const unsigned n = pattern == nullptr ? 0 : pattern[0];
  std::vector<uint32_t> record = {pos, subpos, conjug, flags, n};
  for (unsigned i = 0; i < n; ++i) record.push_back(pattern[1 + i]);
  return CreateMorpheme(text, OwnInfo(length, record.data(), 1), allocator);
}

QD_JapaneseMorpheme* JLS::CreateSeparatorMorpheme(const unsigned short* text, unsigned length,
                                                  QD_JapaneseMorphemeAllocator* allocator) const {
  return CreateMorpheme(text, OwnInfo(length, qd::kyt::internal::g_SeparatorWordInfo, 1),
                        allocator);
}

QD_JapaneseMorpheme* JLS::CreateMiddleDotMorpheme(const unsigned short* text,
                                                  QD_JapaneseMorphemeAllocator* allocator) const {
  // These are the values of g_Unknown1WordInfo, which CreateUnknownMorphemes gives to a middle
  // dot, but here flag1 is 1 instead of 0.
  return CreateMorpheme(text, 1, 0x4000000, 0x4000, 0, 0, nullptr, allocator);
}

void JLS::CreateUnknownMorphemes(const unsigned short* text, unsigned length,
                                 QD_JapaneseMorpheme** out, unsigned& count,
                                 QD_JapaneseMorphemeAllocator* allocator, bool mark) const {
  // count carries the room in out on entry and the number of morphemes made on return. When the
  // room runs out, the rest of the text stays uncovered.
  const unsigned room = count;
  count = 0;
  unsigned p = 0;
  while (p < length && count < room) {
    const unsigned short* at = text + p;
    const unsigned rest = length - p;
    const unsigned short c = at[0];
    const UScriptCode script = ScriptOf(c);
    unsigned run = 1;
    const uint32_t* record = unknown::g_Unknown4WordInfo;
    // The order of these tests decides the class, as the first match wins. With the middle dot
    // tested before katakana, a dot met at the start of a run becomes a morpheme of its own.
    if (IsMiddleDotCharacter(c)) {
      record = unknown::g_Unknown1WordInfo;
    } else if (script == USCRIPT_HAN) {
      // run stays 1, so three Han units in a row make three morphemes.
      record = unknown::g_Unknown0WordInfo;
    } else if (IsKatakanaCharacter(c)) {
      run = RunOf(at, rest, IsKatakanaCharacter);
      record = unknown::g_Unknown1WordInfo;
    } else if (script == USCRIPT_HIRAGANA) {
      run = RunOf(at, rest, [](unsigned short u) { return ScriptOf(u) == USCRIPT_HIRAGANA; });
      bool small = false;
      // A single small kana anywhere in the run switches the record of the whole run, not just of
      // that unit.
      for (unsigned i = 0; i < run; ++i) small = small || IsSmallHiraganaCharacter(at[i]);
      record = small ? unknown::g_Unknown5WordInfo : unknown::g_Unknown2WordInfo;
    } else if (IsPunctuationOrSymbol(c)) {
      // The record is the default one already; what this branch adds is that the unit stays alone
      // instead of starting a run in a later branch.
      record = unknown::g_Unknown4WordInfo;
    } else if (IsLatinCharacter(c)) {
      run = RunOf(at, rest, IsLatinCharacter);
      record = unknown::g_Unknown3WordInfo;
    } else if (IsSeparator(c)) {
      run = RunOf(at, rest, IsSeparator);
    } else {
      const bool white = IsWhiteSpace(c);
      // The remaining units are grouped by script and by being white space or not, and punctuation
      // ends the run. Two Cyrillic letters before a space that reach this branch give a run of 2.
      run = RunOf(at, rest, [&](unsigned short u) {
        return !IsPunctuation(u) && IsWhiteSpace(u) == white && ScriptOf(u) == script;
      });
    }
    QD_JapaneseMorpheme* m = CreateMorpheme(at, OwnInfo(run, record, 0), allocator);
    m->SetCompound(mark);
    out[count++] = m;
    // run is at least 1 in every branch, so the loop always moves forward.
    p += run;
  }
}

void JLS::CreateWhitespaceDelimitedMorphemes(const unsigned short* text, unsigned length,
                                             QD_JapaneseMorpheme** out, unsigned& count,
                                             QD_JapaneseMorphemeAllocator* allocator,
                                             bool mark) const {
  const unsigned room = count;
  count = 0;
  unsigned start = 0;
  // The test for count == 0 lets an empty text still yield one morpheme of length 0. Neighbouring
  // white-space units also give empty morphemes: "a  b" with two spaces yields lengths 1, 0 and 1.
  // A single trailing space adds none, because start then equals length.
  while (count < room && (count == 0 || start < length)) {
    unsigned end = start;
    while (end < length && !IsWhiteSpace(text[end])) ++end;
    QD_JapaneseMorpheme* m = CreateMorpheme(
        text + start,
        OwnInfo(end - start, qd::kyt::internal::whitespace_morphemes::g_Unknown0WordInfo, 1),
        allocator);
    m->SetCompound(mark);
    out[count++] = m;
    // The next word starts after the white-space unit that ended this one.
    if (end >= length) break;
    start = end + 1;
  }
}
