// The token record a chosen Japanese morpheme writes: its type from the
// record and the characters, the part lengths, the text, the normalised or
// dictionary form, and the system's part-of-speech codes for its POS bits.
//
// Buffers of 1 to 10 units come from the token allocator's pools, others
// from the heap (the allocator's Take applies that rule).
#include "ja_analyzer/japanese_join_rules.h"
#include "ja_analyzer/japanese_morpheme.h"
#include "qd_japanese_language_support.h"
#include "qd_numeric_token.h"
#include "qd_token_allocator.h"
#include "qd_xma_result.h"
#include "qd_xma_result_allocator.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <vector>

namespace {

using JLS = QD_JapaneseLanguageSupport;
using qd::kyt::internal::g_JoinRuleTables;
using qd::kyt::internal::kJoinRuleTableCount;

// Builds the token record for a chosen morpheme, with its text storage drawn from the token
// allocator. CreateResult fixes the type first, because normalize_result reads it to decide
// whether the text is parsed as a number. normalize_result then copies the text and may set a
// dictionary form. maybe_generate_dictionary_form derives one from the grammar only if
// hasDictionaryForm is still false, so that flag decides between the two. map_pos_information
// comes last and depends only on the morpheme's own bits.
constexpr uint32_t kPosNumeral = 0x1000;
constexpr uint32_t kPosUnknown = 0x4000000;
constexpr uint32_t kSubposUserWord = 0x40000;
constexpr uint32_t kPosLatinKatakana = 0x10000;

uint32_t TypeByCharacters(const unsigned short* text, unsigned length) {
  bool known = false, foreign = false, punctuation = false, white = false, numeric = false,
       control = false;
  for (unsigned i = 0; i < length; ++i) {
    const unsigned short c = text[i];
    // The text is read unit by unit, and u_isalpha is false for half of a surrogate pair, so the
    // second test is what lets such a unit count as a letter.
    if (u_isalpha(c) || JLS::IsSurrogatePairCharacter(c)) {
      const bool japanese = uscript_hasScript(c, USCRIPT_HAN) ||
                            uscript_hasScript(c, USCRIPT_KATAKANA) ||
                            uscript_hasScript(c, USCRIPT_HIRAGANA);
      (japanese ? known : foreign) = true;
    } else if (JLS::IsPunctuation(c) || c == u'+' || c == 0xFF0B) {
      // The ASCII and the full-width plus sign count as punctuation whatever IsPunctuation says of
      // them.
      punctuation = true;
    } else if (u_isJavaSpaceChar(c)) {
      white = true;
    } else if (JLS::IsNumericCharacter(c)) {
      numeric = true;
    } else if (u_charType(c) == U_CONTROL_CHAR) {
      // u_isJavaSpaceChar covers separators but not tab or line feed, so those can get this far
      // and count as control characters.
      control = true;
    }
  }
  // The order is a priority, not a majority: one Japanese letter outweighs everything else, so 3月
  // is a known word although it also holds a digit. Punctuation inside a number likewise leaves it
  // numeric.
  if (known) return QD_XMA_RESULT_KNOWN_WORD;
  if (foreign) return QD_XMA_RESULT_FOREIGN_WORD;
  if (numeric) return QD_XMA_RESULT_NUMERIC_WORD;
  if (punctuation) return QD_XMA_RESULT_INTERSTUFF_PUNCT;
  if (control) return QD_XMA_RESULT_INTERSTUFF_CTRL;
  if (white) return QD_XMA_RESULT_INTERSTUFF_WS;
  // Reached for an empty text, or when no unit matched any of the classes.
  return QD_XMA_RESULT_INTERSTUFF_UNDEFINED;
}

// Latin letters, word joiners and katakana, all three present.
bool IsMixedLatinKatakana(const unsigned short* text, unsigned length) {
  bool latin = false, joiner = false, katakana = false;
  for (unsigned i = 0; i < length; ++i) {
    const unsigned short c = text[i];
    if (JLS::IsLatinCharacter(c)) {
      latin = true;
    } else if (JLS::IsWordJoinCharacter(c)) {
      joiner = true;
    } else if (JLS::IsKatakanaCharacter(c)) {
      katakana = true;
    } else {
      // One unit of any other kind, such as a kanji, rules the whole word out.
      return false;
    }
  }
  return latin && joiner && katakana;
}

void SetDictionaryForm(QD_XMA_Result* record, QD_TokenAllocator* tokens,
                       const std::vector<unsigned short>& form) {
  // The form is copied into allocator storage because the vector belongs to the caller and dies
  // with it. Buffer, length and flag are set together, and the flag is raised even for an empty
  // form.
  unsigned short* storage = tokens->Take(static_cast<unsigned>(form.size()));
  std::copy(form.begin(), form.end(), storage);
  record->dictionaryForm.buffer = storage;
  record->dictionaryForm.length = static_cast<unsigned>(form.size());
  record->hasDictionaryForm = true;
}

void Append(std::vector<unsigned short>& out, const char16_t* text) {
  for (; text != nullptr && *text != 0; ++text) out.push_back(*text);
}

} // namespace

uint32_t QD_JapaneseMorpheme::ResultType() const {
  const unsigned n = Units();
  // This compares the whole value, not a bit. A pos_ of 0x1001 is not taken as a numeral here, and
  // map_pos_information would also choose by its lower bit.
  if (pos_ == kPosNumeral) return QD_XMA_RESULT_NUMERIC_WORD;
  // Without POS bits only a single middle dot is punctuation; two dots in a row come out as white
  // space. Testing n first keeps word_[0] from being read on an empty word.
  if (pos_ == 0)
    return n == 1 && JLS::IsMiddleDotCharacter(word_[0]) ? QD_XMA_RESULT_INTERSTUFF_PUNCT
                                                         : QD_XMA_RESULT_INTERSTUFF_WS;
  // A user word carries the unknown bit too, but skips this answer and is typed by the later
  // tests.
  if (pos_ == kPosUnknown && subpos_ != kSubposUserWord)
    return n == 1 && JLS::IsPunctuation(word_[0]) ? QD_XMA_RESULT_INTERSTUFF_PUNCT
                                                  : QD_XMA_RESULT_UNKNOWN_WORD;
  // Must come before TypeByCharacters, which would call the word known because of its katakana.
  if (pos_ == kPosLatinKatakana && IsMixedLatinKatakana(word_, n))
    return QD_XMA_RESULT_UNKNOWN_WORD;
  if (n == 0) return QD_XMA_RESULT_INTERSTUFF_UNDEFINED;
  return TypeByCharacters(word_, n);
}

QD_XMA_Result* QD_JapaneseMorpheme::CreateResult(QD_XMA_Result_Allocator* results,
                                                 QD_TokenAllocator* tokens) const {
  if (results == nullptr || tokens == nullptr) return nullptr;
  // normalize_result reads hasDictionaryForm and the form's length before anything here sets them,
  // so the record must arrive from Alloc with both cleared.
  QD_XMA_Result* record = results->Alloc();
  record->type = ResultType();
  // The offsets span the morpheme itself, not its place in a longer text: three units give 0 and
  // 3.
  record->start = 0;
  record->end = Units();
  record->maybeCompound = compoundp();
  // The first byte is the number of lengths and the lengths follow it: {2, 3, 1} allocates two
  // bytes and copies 3 and 1.
  if (const unsigned char* pattern = GetCompoundPattern()) {
    unsigned char* lengths = record->AllocateCompoundPattern(pattern[0]);
    std::copy(pattern + 1, pattern + 1 + pattern[0], lengths);
  } else {
    record->compoundPatternCount = 0;
    record->compoundPattern = nullptr;
  }
  // Only the room is taken here; the units arrive with the first copy in normalize_result, which
  // therefore has to run even when normalisation is switched off.
  record->token.buffer = tokens->Take(Units());
  record->token.length = Units();
  normalize_result(record, tokens);
  if (!record->hasDictionaryForm) maybe_generate_dictionary_form(record, tokens);
  map_pos_information(record);
  record->dictID = static_cast<int16_t>(dictionaryIndex_);
  return record;
}

void QD_JapaneseMorpheme::normalize_result(QD_XMA_Result* record, QD_TokenAllocator* tokens) const {
  const unsigned n = Units();
  std::copy(word_, word_ + n, record->token.buffer);
  // The copy above stands before this return, so the token text is complete whichever way the
  // method ends.
  if ((optionBits_ & kNormalizeResultToken) == 0 || record->hasDictionaryForm) return;

  if ((record->type & QD_XMA_RESULT_NUMERIC_WORD) && record->dictionaryForm.length == 0 && n != 0) {
    const QD_NumericToken number(word_, n, u',', u'.');
    // The length is asked for first, to size the buffer and to judge the result before anything is
    // stored.
    const unsigned normalized =
        number.getPartLength(QD_NumericToken::e_AllParts, QD_NumericToken::e_Normalized);
    const bool slash =
        std::any_of(word_, word_ + n, [](unsigned short c) { return c == u'/' || c == 0xFF0F; });
    // A number with a slash that would get shorter keeps its spelling: for the three units of 1/2,
    // a normalised length of 2 leaves here, a length of 3 goes on. Leaving also skips the middle
    // dot step below.
    if (normalized < n && slash) return;
    // A length of 0 or above 64 yields no numeric form, but the middle dot step may still supply
    // one.
    if (normalized >= 1 && normalized <= 64) {
      std::vector<unsigned short> form(normalized);
      QD_Char16Buf out(form.data(), normalized);
      // The stored length is the count getPart returns, not the one asked for earlier.
      form.resize(number.getPart(QD_NumericToken::e_AllParts, &out, QD_NumericToken::e_Normalized));
      SetDictionaryForm(record, tokens, form);
    }
  }

  // The form is the word without its separators, while the token text keeps them. A single unit is
  // left out, since a lone separator would give an empty form, and a numeric form set above is not
  // overwritten.
  if (!IsKatakanaUnknown() && middleDot_ && n != 1 && !record->hasDictionaryForm) {
    std::vector<unsigned short> form;
    for (unsigned i = 0; i < n; ++i)
      if (!JLS::IsSeparator(word_[i])) form.push_back(word_[i]);
    SetDictionaryForm(record, tokens, form);
  }
}

void QD_JapaneseMorpheme::maybe_generate_dictionary_form(QD_XMA_Result* record,
                                                         QD_TokenAllocator* tokens) const {
  const unsigned n = Units();
  std::vector<unsigned short> form;
  if (dictionaryForm_) {
    // Without a valid rule the word gets no form at all; the branches below are not tried instead.
    if (joinRule_ == kNoRule || joinTable_ < 0 || joinTable_ >= kJoinRuleTableCount ||
        joinRule_ < 0 || joinRule_ >= g_JoinRuleTables[joinTable_].count)
      return;
    // The stem is capped at the word: a stemLength_ of 2 in a four-unit word with a one-unit
    // ending gives three units, and a stemLength_ of 10 would use just the four.
    const unsigned stem = std::min<unsigned>(stemLength_, n);
    for (unsigned i = 0; i < stem; ++i)
      if (!JLS::IsSeparator(word_[i])) form.push_back(word_[i]);
    const auto& rule = g_JoinRuleTables[joinTable_].rules[joinRule_];
    if (rule.ending != nullptr)
      form.insert(form.end(), rule.ending, rule.ending + rule.endingLength);
  } else if ((pos_ & 0x40000) && (conjug_ & 0x100000)) {
    if (!LookUpVerbForm(word_, n, form)) return;
  } else if (pos_ & 0x80000) {
    // The form is the text plus る, so 食べ becomes 食べる.
    form.assign(word_, word_ + n);
    form.push_back(u'る');
  } else if ((pos_ & 0x20) && (subpos_ & 0x1000)) {
    // These forms are fixed and ignore the text. The 0x800 bit is tested first, so it wins if both
    // are set.
    if (conjug_ & 0x800)
      Append(form, u"来る");
    else if (conjug_ & 0x40000)
      Append(form, u"する");
    else
      return;
  } else {
    return;
  }
  SetDictionaryForm(record, tokens, form);
}

void QD_JapaneseMorpheme::map_pos_information(QD_XMA_Result* record) const {
  // The untranslated bits are kept too, as the mapping below merges several of them.
  record->undefined = pos_;
  uint32_t primary = 0, secondary = 0;
  // The lowest matching bit wins and higher ones are ignored: 0x84 matches at 0x4 and gives 1 and
  // 2, so 0x80 plays no part. Reordering the branches would change the result for combined bits.
  if (pos_ & 0x3) {
    primary = 16;
  } else if (pos_ & 0x4) {
    primary = 1;
    secondary = 2;
  } else if (pos_ & 0x8) {
    primary = 64;
  } else if (pos_ & 0x10) {
    primary = 0x2000;
  } else if (pos_ & 0x20) {
    // 0x40800 is the 0x800 and 0x40000 bits together, the same pair that selects 来る or する in
    // maybe_generate_dictionary_form. Keep the two places in step.
    const bool inflection = (subpos_ & 0x1000) && (conjug_ & 0x40800);
    primary = inflection ? 0x20 : 0x2000;
    secondary = inflection ? 0x200000 : 0;
  } else if (pos_ & 0x40) {
    primary = 0x2000;
    secondary = 0x400000;
  } else if (pos_ & 0x80) {
    primary = 0x2000;
    secondary = 0x800000;
  } else if (pos_ & 0x100) {
    primary = 0x8000;
  } else if (pos_ & 0x200) {
    primary = 0x200;
  } else if (pos_ & 0xC00) {
    primary = 1;
  } else if (pos_ & 0x1000) {
    primary = 4;
  } else if (pos_ & 0x2000) {
    primary = 2;
    static constexpr uint32_t kSub[][2] = {
        {0x80000, 0x20},  {0x100000, 0x100},  {0x200000, 0x200},   {0x400000, 0x40},
        {0x800000, 0x80}, {0x1000000, 0x800}, {0x2000000, 0x1000}, {0x4000000, 0x2000}};
    // The first row that matches decides: a subpos_ of 0x300000 gives 0x100, not 0x200. Without a
    // match the secondary code stays 0.
    for (const auto& s : kSub)
      if (subpos_ & s[0]) {
        secondary = s[1];
        break;
      }
  } else if (pos_ & 0x4000) {
    primary = 8;
  } else if (pos_ & 0x8000) {
    primary = 1;
    secondary = 4;
  } else if (pos_ & 0x10000) {
    primary = 0x20000;
  } else if (pos_ & 0x20000) {
    primary = 0x800;
  } else if (pos_ & 0x40000) {
    primary = 0x20;
  } else if (pos_ & 0x80000) {
    primary = 0x20;
    secondary = 0x40000;
  } else if (pos_ & 0x100000) {
    primary = 0x20;
    secondary = 0x80000;
  } else if (pos_ & 0x200000) {
    primary = 1;
    secondary = 1;
  } else if (pos_ & 0x400000) {
    primary = 0x20;
    secondary = 0x100000;
  } else if (pos_ & 0x800000) {
    primary = 0x20;
    secondary = 0x200000;
  } else {
    // Here none of the lower 24 bits is set. 0x1000000 and 0x2000000 give 0x2000; kPosUnknown
    // alone and a pos_ of 0 both give 0x20000.
    primary = (pos_ & 0x3000000) ? 0x2000 : 0x20000;
  }
  record->primaryPOS = primary;
  record->secondaryPOS = secondary;
}
