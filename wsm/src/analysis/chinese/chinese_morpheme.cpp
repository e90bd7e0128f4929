// The Chinese morpheme's life (construction, SetInfo, Copy, Reset), its
// token record and the allocator. Costs and joins live in their own files.
#include "qd_chinese_morpheme.h"

#include "analysis/chinese/zh_part_of_speech_rows.h"
#include "qd_chinese_language_support.h"
#include "qd_chinese_word_info.h"
#include "qd_token_allocator.h"
#include "qd_xma_result_allocator.h"

#include <algorithm>
#include <new>

namespace {

// Carries a Chinese word from its making in the pool to the token record handed out. Its
// attributes exist twice, in the sense its record points to and in three fields taken from it;
// copies and token records are built from the fields. SetInfo and SetOwnSense refresh the fields
// from a new sense, while a join may change the fields alone. The part of speech goes out through
// a table in which the first matching row wins, with an index that skips rows that cannot match.
QD_Dictionary::WordInfo EmptyWordInfo() {
  QD_Dictionary::WordInfo info{};
  info.entryIndex = 0xFFFFFFFF;
  info.setIndex = QD_ChineseWordInfo::kNoDictionaryIndex;
  return info;
}

// One row of the part-of-speech mapping: the row applies when the
// part-of-speech word has a bit of posBits and (when secondBits is not 0)
// the second word has a bit of secondBits.
struct PosRow {
  uint32_t posBits;
  uint32_t secondBits;
  uint32_t primary;
  uint32_t secondary;
};

// The order of the rows matters: for one bit, rows with a second-word condition come before the
// row without one. Part of speech 0x80 with second word 0x6 stops at the 0x4 row and gives 2 and
// 32; with second word 0 it falls through to 1 and 8. A word with several bits takes whichever
// matching row stands highest.
constexpr PosRow kPosRows[] = {
    {0x1, 0, 16, 0},
    {0x2, 0, 64, 0},
    {0x4, 0, 0x10000, 0},
    {0x8, 0, 8192, 0},
    {0x10, 0, 0x8000, 0},
    {0x20, 0, 512, 0},
    {0x40, 0, 0x4000, 0},
    {0x80, 0x4, 2, 32},
    {0x80, 0x8 | 0x1, 2, 64},
    {0x80, 0x2, 2, 128},
    {0x80, 0, 1, 8},
    {0x100, 0, 1, 0},
    {0x200, 0, 4096, 0},
    {0x400, 0, 4, 0},
    {0x800, 0x4, 2, 32},
    {0x800, 0x8 | 0x1, 2, 64},
    {0x800, 0x10, 2, 1024},
    {0x800, 0x2, 2, 128},
    {0x800, 0, 2, 0},
    {0x1000, 0, 8, 0},
    {0x2000 | 0x8000000, 0, 1, 16},
    {0x4000, 0, 512, 0},
    {0x8000, 0, 2048, 0},
    {0x10000, 0, 128, 0},
    {0x20000, 0, 0x20000, 0},
    {0x40000, 0, 32, 0},
    {0x80000 | 0x100000, 0, 8192, 0},
    {0x200000, 0, 32, 0},
    {0x400000 | 0x800000 | 0x1000000, 0, 8192, 0},
};
constexpr unsigned kRowCount = sizeof kPosRows / sizeof kPosRows[0];

bool Applies(const PosRow& row, uint32_t partOfSpeech, uint32_t second) {
  return (partOfSpeech & row.posBits) != 0 &&
         (row.secondBits == 0 || (second & row.secondBits) != 0);
}

// For each bit, the first row that names it (kRowCount for none).
struct FirstRows {
  // A byte holds a row index or the row count itself as the mark for none, so the table must stay
  // below 256 rows.
  uint8_t row[32];
  constexpr FirstRows() : row() {
    for (unsigned b = 0; b < 32; ++b) {
      row[b] = kRowCount;
      for (unsigned i = 0; i < kRowCount; ++i) {
        if (kPosRows[i].posBits & (1u << b)) {
          row[b] = static_cast<uint8_t>(i);
          break;
        }
      }
    }
  }
};
// Computed from the table at compile time, so rows can be moved or added without editing an index
// by hand.
constexpr FirstRows kFirstRows;

constexpr qd::wsm::internal::ZhPartOfSpeechPair kNoRow{0x20000, 0};

} // namespace

namespace qd::wsm::internal {

// Tries each row from the top; the indexed lookup below must give the same answer for every input.
ZhPartOfSpeechPair ZhMapPartOfSpeechByScan(uint32_t partOfSpeech, uint32_t second) {
  for (const PosRow& row : kPosRows)
    if (Applies(row, partOfSpeech, second)) return {row.primary, row.secondary};
  return kNoRow;
}

ZhPartOfSpeechPair ZhMapPartOfSpeech(uint32_t partOfSpeech, uint32_t second) {
  // No row before the first one that names a bit of the word can apply.
  unsigned start = kRowCount;
  // Each step clears the lowest set bit, and the loop test keeps zero away from __builtin_ctz,
  // which is undefined for it. For 0x880 the bits 7 and 11 name rows 7 and 14, so the search
  // starts at row 7.
  for (uint32_t bits = partOfSpeech; bits != 0; bits &= bits - 1) {
    const unsigned first = kFirstRows.row[__builtin_ctz(bits)];
    if (first < start) start = first;
  }
  // The first row that names a bit may still fail on the second word, so the search goes on from
  // there: 0x80 with second word 0x2 starts at row 7 and matches at row 9. With no bits set, the
  // loop does not run.
  for (unsigned i = start; i < kRowCount; ++i)
    if (Applies(kPosRows[i], partOfSpeech, second))
      return {kPosRows[i].primary, kPosRows[i].secondary};
  return kNoRow;
}

} // namespace qd::wsm::internal

QD_ChineseMorpheme::QD_ChineseMorpheme()
    : QD_Morpheme(nullptr, 0, false),
      info_(EmptyWordInfo()),
      partOfSpeech_(QD_ZH_POS_UNKNOWN),
      second_(0),
      costClass_(0),
      separator_(false),
      optionBits_(0),
      invalid_(false),
      ownSense_{0, 0, 0, 0} {}

QD_ChineseMorpheme::QD_ChineseMorpheme(const unsigned short* word,
                                       const QD_Dictionary::WordInfo& info, bool separator)
    : QD_Morpheme(word, info.length, false),
      info_(info),
      partOfSpeech_(QD_ZH_POS_UNKNOWN),
      second_(0),
      costClass_(0),
      separator_(separator),
      optionBits_(0),
      invalid_(false),
      ownSense_{0, 0, 0, 0} {
  // Without a sense the defaults above stay: unknown part of speech, second word 0, cost class 0.
  TakeAttributesFromSense();
}

QD_ChineseMorpheme::~QD_ChineseMorpheme() = default;

// This and the next three functions give neutral answers: null, null, not joinable, no effect. The
// working overloads take the Chinese word and allocator types.
QD_XMA_Result* QD_ChineseMorpheme::CreateResult() const { return nullptr; }

QD_Morpheme* QD_ChineseMorpheme::Copy(QD_MorphemeAllocator*) const { return nullptr; }

bool QD_ChineseMorpheme::Joinable(const QD_Morpheme*, int&) const { return false; }

void QD_ChineseMorpheme::Join(const QD_Morpheme*, int) {}

int QD_ChineseMorpheme::Language() const { return kLanguage; }

void QD_ChineseMorpheme::TakeAttributesFromSense() {
  const uint32_t* sense = GetSense();
  // The fields keep their former values when there is no sense.
  if (sense == nullptr) return;
  partOfSpeech_ = sense[0];
  second_ = sense[1];
  costClass_ = sense[2];
}

void QD_ChineseMorpheme::SetInfo(const unsigned short* word, const QD_Dictionary::WordInfo& info) {
  // The text is pointed to, not copied, so it must outlive the word.
  word_ = word;
  info_ = info;
  TakeAttributesFromSense();
  // A component count above 255 cannot be stored: the word then has no
  // pattern, as one without components.
  SetCompoundPatternFromSense(GetSense());
}

void QD_ChineseMorpheme::SetOwnSense(uint32_t partOfSpeech, uint32_t second, uint32_t costClass) {
  ownSense_[0] = partOfSpeech;
  ownSense_[1] = second;
  ownSense_[2] = costClass;
  ownSense_[3] = 0;
  // The record now points into this very object. A plain memberwise copy would go on pointing at
  // the source's array, which is why Copy calls SetOwnSense on the new word.
  info_.value = ownSense_;
  TakeAttributesFromSense();
}

// Leaves the text pointer, the record and the option bits as they are; SetInfo replaces the first
// two.
void QD_ChineseMorpheme::Reset() {
  ClearCompoundPattern();
  partOfSpeech_ = QD_ZH_POS_UNKNOWN;
  second_ = 0;
  costClass_ = 0;
  separator_ = false;
  invalid_ = false;
}

bool QD_ChineseMorpheme::IsUserWord() const {
  // An equality test: a text-lexicon bit combined with others does not count, though the
  // dictionary flag still may.
  return partOfSpeech_ == QD_ZH_POS_TEXT_LEXICON || QD_ChineseWordInfo::IsUserDictionary(info_);
}

QD_ChineseMorpheme* QD_ChineseMorpheme::Copy(QD_ChineseMorphemeAllocator* allocator) const {
  if (allocator == nullptr) return nullptr;
  QD_Dictionary::WordInfo info = EmptyWordInfo();
  info.length = Length();
  info.format = QD_ChineseWordInfo::kChineseFormatWord;
  info.flag1 = info_.flag1;
  info.flag2 = info_.flag2;
  // Built from the fields, not from the current sense, so attributes changed by a join are carried
  // over.
  const uint32_t sense[4] = {partOfSpeech_, second_, costClass_, 0};
  info.value = sense;
  QD_ChineseMorpheme* copy = allocator->Alloc(0, word_, info);
  copy->SetOwnSense(partOfSpeech_, second_, costClass_);
  copy->separator_ = separator_;
  copy->optionBits_ = optionBits_;
  copy->invalid_ = invalid_;
  // Must follow the allocation, because setting up a word from this sense, which lists no
  // components, would leave it without a pattern.
  copy->CopyCompoundPattern(*this);
  return copy;
}

void QD_ChineseMorpheme::classify_type(QD_XMA_Result* record) const {
  if (record == nullptr) return;
  // Tested first because separator runs carry the unknown part of speech and would otherwise be
  // reported as unknown words.
  if (separator_) {
    record->type = QD_XMA_RESULT_INTERSTUFF_WS;
    return;
  }
  // Compares the whole value, so a word with several part-of-speech bits is reported as known.
  switch (partOfSpeech_) {
  case QD_ZH_POS_PUNCTUATION: record->type = QD_XMA_RESULT_INTERSTUFF_PUNCT; break;
  case QD_ZH_POS_FOREIGN: record->type = QD_XMA_RESULT_FOREIGN_WORD; break;
  case QD_ZH_POS_NUMERIC: record->type = QD_XMA_RESULT_NUMERIC_WORD; break;
  case QD_ZH_POS_UNKNOWN: record->type = QD_XMA_RESULT_UNKNOWN_WORD; break;
  default: record->type = QD_XMA_RESULT_KNOWN_WORD; break;
  }
}

void QD_ChineseMorpheme::map_pos_information(QD_XMA_Result* record) const {
  if (record == nullptr) return;
  // Without a row that applies: 0x20000 and 0.
  const qd::wsm::internal::ZhPartOfSpeechPair mapped =
      qd::wsm::internal::ZhMapPartOfSpeech(partOfSpeech_, second_);
  record->primaryPOS = mapped.primary;
  record->secondaryPOS = mapped.secondary;
  record->undefined = partOfSpeech_ == QD_ZH_POS_DATE_TIME ? 8192 : partOfSpeech_;
}

QD_XMA_Result* QD_ChineseMorpheme::CreateResult(QD_XMA_Result_Allocator* results,
                                                QD_TokenAllocator* tokens) const {
  if (results == nullptr || tokens == nullptr) return nullptr;
  QD_XMA_Result* record = results->Alloc();
  classify_type(record);

  // The text without separators (a separator word keeps them all); a word
  // of separators alone keeps its units. Counted first, so that the text
  // goes straight into storage of its exact length.
  const unsigned length = Length();
  auto kept = [this](unsigned short c) {
    return separator_ || !QD_ChineseLanguageSupport::IsSeparator(c);
  };
  unsigned size = static_cast<unsigned>(std::count_if(word_, word_ + length, kept));
  // True for a word that is not marked as a separator but consists of nothing else; its units are
  // kept so that the token is not empty.
  const bool keepAll = size == 0;
  if (keepAll) size = length;
  unsigned short* storage = tokens->Take(size);
  unsigned short* out = storage;
  for (unsigned i = 0; i < length; ++i) {
    if (keepAll || kept(word_[i])) *out++ = word_[i];
  }
  // Set as fields: the view's assignment would copy into the old buffer.
  record->token.buffer = storage;
  record->token.length = size;

  record->start = 0;
  // Positions count from the start of the word and include the dropped separators: a word of three
  // units with one separator in the middle has a token length of 2 and an end of 3.
  record->end = length;

  // The first byte is the number of components, followed by one length byte for each.
  if (const unsigned char* pattern = GetCompoundPattern()) {
    const uint8_t count = pattern[0];
    unsigned char* lengths = record->AllocateCompoundPattern(count);
    std::copy(pattern + 1, pattern + 1 + count, lengths);
    record->maybeCompound = true;
  } else {
    record->compoundPatternCount = 0;
    record->compoundPattern = nullptr;
    // Without a known pattern this is only a hint, given for part of speech exactly 0x100, or a
    // person name whose second word is exactly 2, and never for a user word.
    record->maybeCompound =
        !IsUserWord() &&
        (partOfSpeech_ == 0x100 || (partOfSpeech_ == QD_ZH_POS_PERSON_NAME && second_ == 2));
  }
  map_pos_information(record);
  return record;
}

namespace {

// max(n + 2, 3) without wrapping; the pool refuses what exceeds INT_MAX
// (std::bad_array_new_length).
unsigned RegionSizeFor(unsigned n) {
  // Widened before adding: in 32 bits 0xFFFFFFFF + 2 would wrap to 1 and pass the check. An n of 0
  // gives 3, and an n of 5 gives 7.
  const unsigned long long size = static_cast<unsigned long long>(n) + 2;
  if (size > 0x7FFFFFFF) throw std::bad_array_new_length();
  return static_cast<unsigned>(size < 3 ? 3 : size);
}

} // namespace

QD_ChineseMorphemeAllocator::QD_ChineseMorphemeAllocator(unsigned n)
    : language_(QD_ChineseMorpheme::kLanguage),
      regionSize_(RegionSizeFor(n)),
      pool_(std::make_unique<QD_MorphemePool<QD_ChineseMorpheme>>(static_cast<int>(regionSize_),
                                                                  static_cast<int>(regionSize_))) {}

QD_ChineseMorphemeAllocator::~QD_ChineseMorphemeAllocator() = default;

QD_ChineseMorpheme* QD_ChineseMorphemeAllocator::Alloc(unsigned, const unsigned short* word,
                                                       const QD_Dictionary::WordInfo& info) {
  return pool_->Alloc(word, info);
}

// Words handed out earlier must not be used after this; the lattice builder clears its lists
// first.
void QD_ChineseMorphemeAllocator::Reset() { pool_->Reset(); }
