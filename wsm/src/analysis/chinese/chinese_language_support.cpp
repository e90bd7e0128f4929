// The Chinese language support: allocators, words made by rule, the tiling
// of unknown text and the tie-break between equally good segmentations.
#include "qd_chinese_language_support.h"

#include "analysis/chinese/zh_unit_facts.h"
#include "qd_chinese_segmentation_theory.h"
#include "qd_chinese_word_info.h"
#include "qd_log.h"
#include "qd_xcharprops.h"
#include "qd_xunicode_character.h"

#include <climits>
#include <memory>

namespace {

// Makes the words the lattice is built from and chooses between segmentations that tie. Words come
// from the caller's allocator; those without a dictionary entry get a record made here, whose
// sense is a static constant or ends up inside the word itself. Unknown text is cut by one helper
// that serves both the tiling and the length query, so the two agree on where a tile ends. The
// option bits are kept here and handed to each word made from a dictionary hit.
QD_Dictionary::WordInfo RuleWordInfo(unsigned length, const uint32_t* sense) {
  QD_Dictionary::WordInfo info{};
  info.length = length;
  info.entryIndex = 0xFFFFFFFF;
  // Only the pointer is stored, so the sense must outlive the word or be replaced before the word
  // is read again.
  info.value = sense;
  info.format = QD_ChineseWordInfo::kChineseFormatWord;
  QD_ChineseWordInfo::SetAtomic(info, true);
  QD_ChineseWordInfo::SetUserDictionary(info, false);
  QD_ChineseWordInfo::SetDictionaryIndex(info, -1);
  return info;
}

using qd::wsm::internal::ZhUnitFacts;

qd_xscript_system Script(unsigned short c) { return ZhUnitFacts::Get().Script(c); }

bool IsPunctuationOrSymbol(unsigned short c) { return ZhUnitFacts::Get().PunctuationOrSymbol(c); }

// The length and sense of the unknown word that starts at text[0] (length
// is at least 1).
unsigned UnknownWordAt(const unsigned short* text, unsigned length, const uint32_t*& sense) {
  const unsigned short c = text[0];
  sense = QD_ChineseLanguageSupport::kUnknownRunOtherSense;
  if (Script(c) == qd_xss_Han) {
    sense = QD_ChineseLanguageSupport::kUnknownHanziSense;
    return 1;
  }
  if (QD_ChineseLanguageSupport::IsHighSurrogate(c)) {
    // A pair is one word whatever it encodes; a high surrogate that ends
    // the text is a word of its own (it has no second unit to take).
    sense = QD_ChineseLanguageSupport::kUnknownHanziSense;
    return length >= 2 ? 2 : 1;
  }
  unsigned n = 1;
  if (IsPunctuationOrSymbol(c)) {
    while (n < length && text[n] == c) ++n;
    // The run holds one repeated unit, and what follows it picks the sense. With ! and ? both
    // counted as punctuation, "!!a" gives two units and the same-run sense, "!!?" two units and
    // the other-run sense.
    const bool stoppedAtOther = n < length && IsPunctuationOrSymbol(text[n]);
    sense = stoppedAtOther ? QD_ChineseLanguageSupport::kUnknownRunOtherSense
                           : QD_ChineseLanguageSupport::kUnknownRunSameSense;
    return n;
  }
  const qd_xscript_system script = Script(c);
  if (QD_ChineseLanguageSupport::IsSeparator(c)) {
    while (n < length && QD_ChineseLanguageSupport::IsSeparator(text[n]) &&
           Script(text[n]) == script)
      ++n;
    sense = QD_ChineseLanguageSupport::kSeparatorRunSense;
    return n;
  }
  // Line feed and carriage return end the run whatever script they report; other separators end it
  // only by their script or as punctuation. The sense is still the one set at the top.
  while (n < length && text[n] != 0x000A && text[n] != 0x000D && !IsPunctuationOrSymbol(text[n]) &&
         Script(text[n]) == script)
    ++n;
  return n;
}

// Length counts 16-bit units, so a surrogate pair is not a single here.
unsigned OneUnitWords(const QD_Chinese_SegmentationTheory* theory) {
  unsigned n = 0;
  for (unsigned i = 0; i < theory->GetWordCount(); ++i) {
    if (theory->GetWord(i)->Length() == 1) ++n;
  }
  return n;
}

} // namespace

// The four values are part of speech, second word, cost class and the number of component values
// that follow, which is 0 in all four constants.
const uint32_t QD_ChineseLanguageSupport::kUnknownHanziSense[4] = {QD_ZH_POS_UNKNOWN, 0x40000000, 0,
                                                                   0};
// Differs from the next sense only in its cost class, 8 against 0.
const uint32_t QD_ChineseLanguageSupport::kUnknownRunSameSense[4] = {QD_ZH_POS_UNKNOWN, 0x20000000,
                                                                     8, 0};
const uint32_t QD_ChineseLanguageSupport::kUnknownRunOtherSense[4] = {QD_ZH_POS_UNKNOWN, 0x20000000,
                                                                      0, 0};
const uint32_t QD_ChineseLanguageSupport::kSeparatorRunSense[4] = {QD_ZH_POS_UNKNOWN, 0, 0, 0};

QD_ChineseLanguageSupport::QD_ChineseLanguageSupport(const QD_WUX_InstanceOptions& options)
    : optionBits_(0) {
  SetOptionBits(options);
}

QD_ChineseLanguageSupport::~QD_ChineseLanguageSupport() = default;

void QD_ChineseLanguageSupport::SetOptionBits(const QD_WUX_InstanceOptions& options) {
  // Replaces the bits instead of adding to them; words made earlier are not updated from here.
  optionBits_ = options.FavorUserDictionary ? QD_ChineseMorpheme::kFavorUserDictionary : 0;
}

// The caller owns the result and gives it back through DeleteMorphemeAllocator; the result and
// token allocators are paired in the same way.
QD_ChineseMorphemeAllocator* QD_ChineseLanguageSupport::CreateMorphemeAllocator(unsigned n) const {
  return std::make_unique<QD_ChineseMorphemeAllocator>(n).release();
}

void QD_ChineseLanguageSupport::DeleteMorphemeAllocator(
    QD_ChineseMorphemeAllocator* allocator) const {
  // Taking ownership is the whole deletion: the object is destroyed at the closing brace, and null
  // does nothing.
  std::unique_ptr<QD_ChineseMorphemeAllocator> owned(allocator);
}

QD_XMA_Result_Allocator* QD_ChineseLanguageSupport::CreateResultAllocator(unsigned n) const {
  return std::make_unique<QD_XMA_Result_Allocator>(n).release();
}

void QD_ChineseLanguageSupport::DeleteResultAllocator(QD_XMA_Result_Allocator* allocator) const {
  std::unique_ptr<QD_XMA_Result_Allocator> owned(allocator);
}

QD_TokenAllocator* QD_ChineseLanguageSupport::CreateTokenAllocator(unsigned n) const {
  return std::make_unique<QD_TokenAllocator>(n).release();
}

// The token allocator destroys its pools from the 10-unit pool down.
void QD_ChineseLanguageSupport::DeleteTokenAllocator(QD_TokenAllocator* allocator) const {
  std::unique_ptr<QD_TokenAllocator> owned(allocator);
}

QD_ChineseMorpheme* QD_ChineseLanguageSupport::CreateMorpheme(
    const unsigned short* word, const QD_Dictionary::WordInfo& info,
    QD_ChineseMorphemeAllocator* allocator) const {
  if (allocator == nullptr) return nullptr;
  QD_ChineseMorpheme* morpheme = allocator->Alloc(0, word, info);
  // SetInfo leaves the separator flag, the option bits and the validity alone, so they are set
  // explicitly for the new word.
  morpheme->SetSeparatorWord(false);
  morpheme->SetOptionBits(optionBits_);
  morpheme->Validate();
  return morpheme;
}

QD_ChineseMorpheme* QD_ChineseLanguageSupport::CreateMorpheme(
    const unsigned short* word, unsigned length, unsigned partOfSpeech, unsigned second,
    unsigned costClass, QD_ChineseMorphemeAllocator* allocator) const {
  if (allocator == nullptr) return nullptr;
  const uint32_t sense[4] = {partOfSpeech, second, costClass, 0};
  QD_ChineseMorpheme* morpheme = allocator->Alloc(0, word, RuleWordInfo(length, sense));
  // The record still points at the local array above. This copies the values into the word and
  // points its record there, and must happen before the function returns.
  morpheme->SetOwnSense(partOfSpeech, second, costClass);
  morpheme->SetSeparatorWord(false);
  morpheme->Validate();
  return morpheme;
}

QD_ChineseMorpheme* QD_ChineseLanguageSupport::CreateSeparatorMorpheme(
    const unsigned short* word, unsigned length, QD_ChineseMorphemeAllocator* allocator) const {
  if (allocator == nullptr) return nullptr;
  QD_ChineseMorpheme* morpheme =
      allocator->Alloc(0, word, RuleWordInfo(length, kSeparatorRunSense));
  morpheme->SetSeparatorWord(true);
  morpheme->Validate();
  return morpheme;
}

void QD_ChineseLanguageSupport::CreateUnknownMorphemes(
    const unsigned short* text, unsigned length, QD_ChineseMorpheme** out, unsigned& count,
    QD_ChineseMorphemeAllocator* allocator) const {
  // On entry count is the room in out, on return the number of words made. Room for length words
  // is enough for the whole text, since each takes at least one unit; a room of 1 gives just the
  // first word, and the rest of the text stays uncovered.
  const unsigned room = count;
  count = 0;
  if (text == nullptr || out == nullptr || allocator == nullptr) return;
  unsigned i = 0;
  while (i < length && count < room) {
    const uint32_t* sense = nullptr;
    const unsigned n = UnknownWordAt(text + i, length - i, sense);
    QD_ChineseMorpheme* word = allocator->Alloc(0, text + i, RuleWordInfo(n, sense));
    word->Validate();
    out[count++] = word;
    i += n;
  }
}

// Cuts as the tiling does without making a word. The result is 0 only for null or empty text, so a
// loop that advances by it moves on while text is left.
unsigned QD_ChineseLanguageSupport::UnknownWordLength(const unsigned short* text, unsigned length) {
  if (text == nullptr || length == 0) return 0;
  const uint32_t* sense = nullptr;
  return UnknownWordAt(text, length, sense);
}

// Takes the theory with the fewest words if it is the only one with that count, otherwise goes by
// the fewest one-unit words. In both passes the earliest theory wins among equals.
const QD_Chinese_SegmentationTheory* QD_ChineseLanguageSupport::TieBreak(
    const QD_Chinese_SegmentationTheory** theories, unsigned n) const {
  if (theories == nullptr) return nullptr;
  if (n == 0) return theories[0];
  // The fewest words; counted from the largest unsigned value, so that a
  // theory of any length can be the smallest.
  unsigned fewest = UINT_MAX;
  const QD_Chinese_SegmentationTheory* first = nullptr;
  bool shared = false;
  for (unsigned i = 0; i < n; ++i) {
    const unsigned words = theories[i]->GetWordCount();
    if (first == nullptr || words < fewest) {
      fewest = words;
      first = theories[i];
      // A new minimum is held by one theory so far, so ties seen at a higher count no longer
      // matter.
      shared = false;
    } else if (words == fewest) {
      shared = true;
    }
  }
  const QD_Chinese_SegmentationTheory* choice = first;
  if (shared) {
    choice = nullptr;
    unsigned fewestSingles = UINT_MAX;
    // Counts all n theories again, not just those that share the smallest word count.
    for (unsigned i = 0; i < n; ++i) {
      const unsigned singles = OneUnitWords(theories[i]);
      // No later theory can have fewer than zero singles, so the search ends here.
      if (theories[i]->GetWordCount() == 0 || singles == 0) {
        choice = theories[i];
        break;
      }
      if (choice == nullptr || singles < fewestSingles) {
        fewestSingles = singles;
        choice = theories[i];
      }
    }
  }
  QD_Log::LogMsg(QD_Log::kInfoChannel, "Attempting to tiebreak between %d choices.\n",
                 static_cast<int>(n));
  return choice;
}

bool WUX_SetupLoggingChannels() { return false; }
