// The Japanese morpheme's life (construction, SetInfo, Copy, Reset), its
// text predicates and its allocator. Costs and joins live in their own
// files.
#include "ja_analyzer/japanese_morpheme.h"

#include "ja_analyzer/japanese_connection_rules.h"
#include "qd_japanese_language_support.h"
#include "qd_japanese_word_info.h"

#include <algorithm>
#include <climits>
#include <new>
#include <string_view>
#include <vector>

namespace {

using JLS = QD_JapaneseLanguageSupport;

// A record that stands for no entry, for slots that Copy fills by hand. Zero would carry a meaning
// in these three fields: a userWord of 0, for one, marks a user word that is never split.
QD_Dictionary::WordInfo EmptyWordInfo() {
  QD_Dictionary::WordInfo info{};
  info.entryIndex = 0xFFFFFFFF;
  info.userWord = QD_JapaneseWordInfo::kPatternNotGiven;
  info.setIndex = QD_JapaneseWordInfo::kNoDictionaryIndex;
  return info;
}

constexpr uint32_t kPosUnknown = 0x4000000;
constexpr uint32_t kSubposUserWord = 0x40000;
constexpr uint32_t kSubposKatakana = 0x4000;

} // namespace

QD_JapaneseMorpheme::QD_JapaneseMorpheme()
    : QD_Morpheme(nullptr, 0, false),
      pos_(0),
      subpos_(0),
      conjug_(0),
      flags_(0),
      inflectedForm_(false),
      dictionaryForm_(false),
      joinRule_(0),
      joinTable_(0),
      stemLength_(0),
      optionBits_(0),
      lengthNoSeparator_(0),
      invalid_(false),
      middleDot_(false),
      placeSuffix_(false),
      userDictionary_(false),
      compound_(false),
      dictionaryIndex_(-1),
      zeroComponents_(false) {}

QD_JapaneseMorpheme::~QD_JapaneseMorpheme() = default;

QD_XMA_Result* QD_JapaneseMorpheme::CreateResult() const { return nullptr; }

QD_Morpheme* QD_JapaneseMorpheme::Copy(QD_MorphemeAllocator*) const { return nullptr; }

bool QD_JapaneseMorpheme::Joinable(const QD_Morpheme*, int&) const { return false; }

void QD_JapaneseMorpheme::Join(const QD_Morpheme*, int) {}

int QD_JapaneseMorpheme::Language() const { return kLanguage; }

// Pool slots are used again, so what an earlier word left behind has to go before SetInfo fills
// the slot. The option bits go as well, so SetOptionBits has to be called after SetInfo, not
// before.
void QD_JapaneseMorpheme::ClearAttributes() {
  pos_ = subpos_ = conjug_ = flags_ = 0;
  inflectedForm_ = dictionaryForm_ = false;
  joinRule_ = joinTable_ = 0;
  stemLength_ = 0;
  optionBits_ = 0;
  lengthNoSeparator_ = 0;
  invalid_ = middleDot_ = placeSuffix_ = false;
  ClearCompoundPattern();
  zeroComponents_ = false;
  ForgetFacts();
  // The join classes have a flag of their own, which ForgetFacts does not touch.
  joinClassesKnown_ = false;
}

// The text is kept by pointer and not copied, so it has to outlive the morpheme.
void QD_JapaneseMorpheme::SetInfo(const unsigned short* text, const QD_Dictionary::WordInfo& info) {
  ClearAttributes();
  word_ = text;
  length_ = info.length;
  lengthNoSeparator_ = info.length;
  flag_ = QD_JapaneseWordInfo::IsFirstFlagSet(info);
  userDictionary_ = QD_JapaneseWordInfo::IsUserDictionary(info);
  dictionaryIndex_ = static_cast<int16_t>(QD_JapaneseWordInfo::DictionaryIndex(info));

  // Without a record the attributes stay at the zeros that ClearAttributes wrote, and there is no
  // component list.
  if (const uint32_t* record = QD_JapaneseWordInfo::Value(info)) {
    pos_ = record[0];
    subpos_ = record[1];
    conjug_ = record[2];
    flags_ = record[3];
    if (userDictionary_ && info.userWord == 0) {
      // A user word that is never split: the empty list.
      SetCompoundPattern(1, std::vector<uint32_t>{0}.data());
    } else if (const unsigned char* pattern = QD_JapaneseWordInfo::DecompositionPattern(info)) {
      // The first byte is the number of components and the bytes after it are their lengths,
      // widened here to 32 bits: the bytes 2, 1, 3 give the lengths 1 and 3.
      const std::vector<uint32_t> lengths(pattern + 1, pattern + 1 + pattern[0]);
      SetCompoundPattern(pattern[0], lengths.data());
      zeroComponents_ = pattern[0] == 0;
    } else {
      // The dictionaries never hand out more than kMaxComponents lengths;
      // a record that had more would get no list.
      SetCompoundPattern(record[4], record + QD_JapaneseWordInfo::kRecordHeaderWords);
    }
  }

  // A length may come without a text; the loop below would then read through null.
  // lengthNoSeparator_ stays at the full length in that case.
  if (text == nullptr) return;
  for (unsigned i = 0; i < length_; ++i) {
    if (JLS::IsSeparator(text[i])) --lengthNoSeparator_;
    if (JLS::IsMiddleDotCharacter(text[i])) middleDot_ = true;
  }
}

// Only the component list is released. The other fields keep their old values until the next
// SetInfo.
void QD_JapaneseMorpheme::Reset() {
  ClearCompoundPattern();
  zeroComponents_ = false;
}

// The copy constructor is deleted, so the fields are carried over one by one, and a new field has
// to be added here too. The text itself is shared with the original, and an invalid morpheme gives
// an invalid copy.
QD_JapaneseMorpheme* QD_JapaneseMorpheme::Copy(QD_JapaneseMorphemeAllocator* allocator) const {
  if (allocator == nullptr) return nullptr;
  QD_JapaneseMorpheme* copy = allocator->Alloc(0, nullptr, EmptyWordInfo());
  copy->word_ = word_;
  copy->length_ = length_;
  copy->flag_ = flag_;
  copy->pos_ = pos_;
  copy->subpos_ = subpos_;
  copy->conjug_ = conjug_;
  copy->flags_ = flags_;
  copy->inflectedForm_ = inflectedForm_;
  copy->dictionaryForm_ = dictionaryForm_;
  copy->joinRule_ = joinRule_;
  copy->joinTable_ = joinTable_;
  copy->stemLength_ = stemLength_;
  copy->optionBits_ = optionBits_;
  copy->lengthNoSeparator_ = lengthNoSeparator_;
  copy->invalid_ = invalid_;
  copy->middleDot_ = middleDot_;
  copy->placeSuffix_ = placeSuffix_;
  copy->userDictionary_ = userDictionary_;
  copy->compound_ = compound_;
  copy->dictionaryIndex_ = dictionaryIndex_;
  copy->CopyCompoundPattern(*this);
  copy->zeroComponents_ = zeroComponents_;
  // The copy works out its costs and classes afresh on first use, since Join may change it before
  // then.
  copy->ForgetFacts();
  copy->joinClassesKnown_ = false;
  return copy;
}

// An explicit mark or a list without parts wins over the pattern. FLAGS bit 0x1 counts only when
// no pattern was given, so a user word that is never split answers false even with that bit set.
bool QD_JapaneseMorpheme::compoundp() const {
  if (compound_) return true;
  if (zeroComponents_) return true;
  switch (GetPatternKind()) {
  case PatternKind::kNotGiven: return (flags_ & 0x1) != 0;
  case PatternKind::kSingleEmpty: return false;
  case PatternKind::kComponents: return true;
  }
  return false;
}

bool QD_JapaneseMorpheme::IsUserDictionaryMorpheme() const {
  return userDictionary_ || ((pos_ & kPosUnknown) != 0 && (subpos_ & kSubposUserWord) != 0);
}

bool QD_JapaneseMorpheme::OKToInvalidateExistingMorpheme(const QD_JapaneseMorpheme*) const {
  return (optionBits_ & kSeparatePlaceNameFromSuffix) == 0;
}

// The lengths are compared first, so std::equal never reads past the text. An empty literal
// matches an empty morpheme even when its text is null.
bool QD_JapaneseMorpheme::TextIs(std::u16string_view want) const {
  if (want.size() != length_ || (length_ != 0 && word_ == nullptr)) return false;
  return std::equal(want.begin(), want.end(), word_);
}

bool QD_JapaneseMorpheme::StartsWith(std::u16string_view want) const {
  if (want.size() > length_ || (want.size() != 0 && word_ == nullptr)) return false;
  return std::equal(want.begin(), want.end(), word_);
}

// Both tests are for equality, not for a shared bit: one more bit in POS or SUBPOS makes the
// answer false.
bool QD_JapaneseMorpheme::IsKatakanaUnknown() const {
  return pos_ == kPosUnknown && subpos_ == kSubposKatakana;
}

// factsKnown_ is still false while the two values are worked out, so the Compute functions must
// not call GetPrimaryCost or IsKatakana on this morpheme: that would recurse without end. The
// const methods write here, so two threads may not ask one morpheme at the same time without a
// lock.
void QD_JapaneseMorpheme::LearnFacts() const {
  primaryCost_ = ComputePrimaryCost();
  katakana_ = ComputeIsKatakana();
  factsKnown_ = true;
}

uint32_t QD_JapaneseMorpheme::ConnectionClassesAsLeft() const {
  if ((connectionClassesKnown_ & 1) == 0) {
    // The full qualification is needed, because the bare name would find this member and not the
    // free function.
    leftConnectionClasses_ = qd::kyt::internal::ConnectionClassesAsLeft(*this);
    connectionClassesKnown_ |= 1;
  }
  return leftConnectionClasses_;
}

uint32_t QD_JapaneseMorpheme::ConnectionClassesAsRight() const {
  if ((connectionClassesKnown_ & 2) == 0) {
    rightConnectionClasses_ = qd::kyt::internal::ConnectionClassesAsRight(*this);
    connectionClassesKnown_ |= 2;
  }
  return rightConnectionClasses_;
}

unsigned QD_JapaneseMorpheme::GetPrimaryCost() const {
  if (!factsKnown_) LearnFacts();
  return primaryCost_;
}

bool QD_JapaneseMorpheme::IsKatakana() const {
  if (!factsKnown_) LearnFacts();
  return katakana_;
}

// With no units to read the loop finds no objection, so an empty morpheme counts as katakana, and
// as hiragana in IsHiragana too.
bool QD_JapaneseMorpheme::ComputeIsKatakana() const {
  if (IsKatakanaUnknown()) return true;
  for (unsigned i = 0; i < Units(); ++i)
    if (!JLS::IsKatakanaCharacter(word_[i])) return false;
  return true;
}

bool QD_JapaneseMorpheme::IsKatakanaMiddleDot() const {
  if (IsKatakanaUnknown()) return true;
  for (unsigned i = 0; i < Units(); ++i)
    if (!JLS::IsKatakanaCharacter(word_[i]) && !JLS::IsMiddleDotCharacter(word_[i])) return false;
  return true;
}

// The range runs from small "ぁ" to small "ゖ". The long vowel mark "ー" (U+30FC) and the iteration
// mark "ゝ" (U+309D) lie outside it and make the answer false.
bool QD_JapaneseMorpheme::IsHiragana() const {
  for (unsigned i = 0; i < Units(); ++i)
    if (word_[i] < 0x3041 || word_[i] > 0x3096) return false;
  return true;
}

// Only the text is looked at, not the POS. A lone "で" is refused by the one-unit case, while "です"
// passes by its first unit and "だろう" by its last two.
bool QD_JapaneseMorpheme::IsCopula() const {
  if (length_ == 0 || word_ == nullptr) return false;
  if (length_ == 1) return word_[0] == u'だ' || word_[0] == u'な';
  // "じぁ" (with the small a) is the form the lattice has always matched.
  if (word_[0] == u'で' || StartsWith(u"じぁ")) return true;
  return word_[length_ - 2] == u'ろ' && word_[length_ - 1] == u'う';
}

// These are prefix tests, so a longer word such as "あるいは" is spared the malus as well.
bool QD_JapaneseMorpheme::ApplyHiraganaVerbMalus() const {
  if (length_ >= 2 && (StartsWith(u"した") || StartsWith(u"ある"))) return false;
  return !IsCopula();
}

// A POS of 0x80000 is enough by itself. A 0x40000 word has to end in the unit that fits its
// CONJUG: with 0x8, "読み" is a stem and "読む" is not.
bool QD_JapaneseMorpheme::IsVerbStem() const {
  if (length_ == 0 || word_ == nullptr) return false;
  if (pos_ & 0x80000) return true;
  if ((pos_ & 0x40000) == 0) return false;
  const unsigned short c = word_[length_ - 1];
  struct Ending {
    char16_t unit;
    uint32_t conjug;
  };
  static constexpr Ending kFirst[] = {{u'び', 0x1}, {u'ぎ', 0x2}, {u'み', 0x8}, {u'に', 0x10}};
  static constexpr Ending kThen[] = {{u'し', 0x40}, {u'ち', 0x80}, {u'い', 0x100}, {u'じ', 0x200}};
  for (const Ending& e : kFirst)
    if (c == e.unit && (conjug_ & e.conjug)) return true;
  if ((conjug_ & 0x20) && (c == u'り' || c == u'れ')) return true;
  if ((conjug_ & (0x1000 | 0x2000)) && c == u'り') return true;
  for (const Ending& e : kThen)
    if (c == e.unit && (conjug_ & e.conjug)) return true;
  // CONJUG 0x400 and 0x4 both have "く" as their ending in the join rules, and both need "き" here.
  if (conjug_ & 0x400) return c == u'き';
  return c == u'き' && (conjug_ & 0x4);
}

unsigned QD_JapaneseMorpheme::VoicedMarkPairs() const {
  unsigned pairs = 0;
  // Written as i + 1 < Units() because Units() - 1 would wrap around for an empty text.
  for (unsigned i = 0; i + 1 < Units(); ++i)
    if (JLS::IsValidHalfwidthKatakanaVoicedMarkPair(word_[i], word_[i + 1])) ++pairs;
  return pairs;
}

// A base and its mark count as one, so five units with one pair give 4. When the pairs would use
// up the whole length, it is returned unreduced, which avoids a zero or an unsigned wrap-around.
unsigned QD_JapaneseMorpheme::GetLengthMinusVoiceMark() const {
  const unsigned v = VoicedMarkPairs();
  return lengthNoSeparator_ > v ? lengthNoSeparator_ - v : lengthNoSeparator_;
}

// The sum may wrap: n = 0xFFFFFFFF gives 1, which the maximum raises to 3, as it does the 2 of n =
// 0.
QD_JapaneseMorphemeAllocator::QD_JapaneseMorphemeAllocator(unsigned n)
    : regionSize_(std::max(n + 2u, 3u)) {
  // The pool counts its slots in an int.
  if (regionSize_ > static_cast<unsigned>(INT_MAX)) throw std::bad_array_new_length();
  const int size = static_cast<int>(regionSize_);
  pool_ = std::make_unique<QD_MorphemePool<QD_JapaneseMorpheme>>(size, size);
}

QD_JapaneseMorphemeAllocator::~QD_JapaneseMorphemeAllocator() = default;

// The pool keeps ownership, so callers must not delete the result.
QD_JapaneseMorpheme* QD_JapaneseMorphemeAllocator::Alloc(unsigned, const unsigned short* text,
                                                         const QD_Dictionary::WordInfo& info) {
  return pool_->Alloc(text, info);
}

// Pointers handed out earlier must not be used after this, as their slots will be filled again.
void QD_JapaneseMorphemeAllocator::Reset() { pool_->Reset(); }
