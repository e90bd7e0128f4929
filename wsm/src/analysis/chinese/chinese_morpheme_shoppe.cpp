// How the Chinese lattice is built, in five passes over the text:
//   1. dictionary scan: separator runs become one separator word; elsewhere
//      every sense of every dictionary hit becomes a word (user-dictionary
//      words go to the front of their list); a single atomic hit (a number
//      or script run of the pseudo-dictionary) is skipped over whole, so
//      that positions inside it get no dictionary words; a position without
//      hits gets one unknown word;
//   2. joining: every candidate is tried against every candidate that
//      starts where it ends, and joined words join on in turn (the
//      shortcut: only separator runs, numbers and reduplicable words, the
//      only left sides any joining rule has, at the positions where the
//      scan put one);
//   3. date check: a date word that stands alone (no date word right after
//      it) is invalid unless it is a plausible day, month or four-digit
//      year;
//   4. invalid candidates are removed;
//   5. unknown words: the text is tiled with unknown words, and each tile
//      not starting with a surrogate is added unless a candidate of its
//      length is already there, so the tiles always form a path (only the
//      tiles added are made).
// Passes 3 and 4 are skipped (the shortcut) when the scan put no date word,
// or no invalid word, into the lists: they would find nothing to do.
// The tiles come last so that a word removed in passes 3 and 4 (a lone
// one-unit date word such as 春) leaves no hole in that path; tiles are
// never date words, so the order does not change what the date check finds.
#include "qd_chinese_morpheme_shoppe.h"

#include "qd_chinese_language_support.h"
#include "qd_chinese_morpheme.h"
#include "qd_chinese_word_info.h"

#include <algorithm>

namespace {

constexpr unsigned short kNian = 0x5E74; // 年
constexpr unsigned short kYue = 0x6708;  // 月
constexpr unsigned short kRi = 0x65E5;   // 日
constexpr unsigned short kEr = 0x4E8C;   // 二
constexpr unsigned short kSan = 0x4E09;  // 三
constexpr unsigned short kShi = 0x5341;  // 十
constexpr unsigned short kYi = 0x4E00;   // 一

bool IsDateWord(const QD_ChineseMorpheme* word) {
  return (word->GetPartOfSpeech() & QD_ZH_POS_DATE_TIME) != 0;
}

// 〇 ○ 一 二 三 四 五 六 七 八 九 十
bool IsChineseNumeral(unsigned short c) {
  switch (c) {
  case 0x3007:
  case 0x25CB:
  case 0x4E00:
  case 0x4E8C:
  case 0x4E09:
  case 0x56DB:
  case 0x4E94:
  case 0x516D:
  case 0x4E03:
  case 0x516B:
  case 0x4E5D:
  case 0x5341: return true;
  default: return false;
  }
}

// Whether a date word with no date word after it may stand: a day of two
// or three units (or 二十X日, 三十一日), a month of two or three units, a
// year of four units and 年.
bool LoneDateWordStands(const QD_ChineseMorpheme* word) {
  const unsigned n = word->Length();
  if (n < 2) return false;
  const unsigned short* w = word->Word();
  switch (w[n - 1]) {
  case kRi:
    if (n <= 3) return true;
    if (n != 4) return false;
    return (w[0] == kEr && w[1] == kShi && IsChineseNumeral(w[2])) ||
           (w[0] == kSan && w[1] == kShi && w[2] == kYi);
  case kYue: return n <= 3;
  case kNian: return n == 5;
  default: return false;
  }
}

// Only separator runs, numbers and reduplicable words join the words after
// them: no joining rule has another left side.
bool JoinsOthers(const QD_ChineseMorpheme* left) {
  return left->IsSeparatorWord() || (left->GetPartOfSpeech() & (QD_ZH_POS_NUMERIC | 0x40000)) != 0;
}

QD_Dictionary::WordInfo EmptyHit() {
  QD_Dictionary::WordInfo info{};
  info.entryIndex = 0xFFFFFFFF;
  info.setIndex = QD_ChineseWordInfo::kNoDictionaryIndex;
  return info;
}

struct EmptyHits {
  EmptyHits() { std::fill(std::begin(hits), std::end(hits), EmptyHit()); }
  QD_Dictionary::WordInfo hits[QD_Chinese_MorphemeShoppe::kHitsPerLookup];
};

} // namespace

QD_Chinese_MorphemeShoppe::QD_Chinese_MorphemeShoppe(const QD_ChineseLanguageSupport* support,
                                                     const QD_Dictionary* dictionary,
                                                     QD_ChineseMorphemeAllocator* allocator)
    : support_(support), dictionary_(dictionary), length_(0), allocator_(allocator) {}

QD_Chinese_MorphemeShoppe::~QD_Chinese_MorphemeShoppe() { Cleanup(); }

void QD_Chinese_MorphemeShoppe::Cleanup() {
  // The lists keep their room for the next scan (a shoppe that scans run
  // after run then allocates only for runs longer than any before).
  for (unsigned i = 0; i < length_; ++i) lists_[i].clear();
  length_ = 0;
  if (allocator_ != nullptr) allocator_->Reset();
}

bool QD_Chinese_MorphemeShoppe::AlreadyExists(unsigned pos, unsigned length) const {
  if (pos >= length_) return false;
  const auto& list = lists_[pos];
  return std::any_of(list.begin(), list.end(),
                     [length](const QD_ChineseMorpheme* m) { return m->Length() == length; });
}

void QD_Chinese_MorphemeShoppe::Scan(const unsigned short* text, unsigned length, void* options) {
  Cleanup();
  if (text == nullptr || support_ == nullptr || allocator_ == nullptr) return;
  if (lists_.size() < length) {
    const std::size_t old = lists_.size();
    lists_.resize(length);
    for (std::size_t i = old; i < length; ++i) lists_[i].reserve(kReservedPerPosition);
  }
  length_ = length;
  dateWords_ = false;
  invalidated_ = false;
  joinStarts_.clear();
  DoDictionaryScan(text, options);
  JoinAdjacentLexemes();
  if (!shortcuts_ || dateWords_) DetectInvalidDateTime();
  if (!shortcuts_ || invalidated_) RemoveInvalidLexemes();
  AddUnknownLexemes(text);
}

void QD_Chinese_MorphemeShoppe::Note(const QD_ChineseMorpheme* word) {
  if (word == nullptr) return;
  dateWords_ = dateWords_ || IsDateWord(word);
  invalidated_ = invalidated_ || word->IsInvalid();
}

void QD_Chinese_MorphemeShoppe::NoteScanned(const QD_ChineseMorpheme* word, unsigned pos) {
  Note(word);
  if (word != nullptr && JoinsOthers(word) && (joinStarts_.empty() || joinStarts_.back() != pos))
    joinStarts_.push_back(pos);
}

void QD_Chinese_MorphemeShoppe::DoDictionaryScan(const unsigned short* text, void* options) {
  unsigned pos = 0;
  while (pos < length_) {
    const unsigned short c = text[pos];
    if (QD_ChineseLanguageSupport::IsLowSurrogate(c)) {
      ++pos;
      continue;
    }
    if (QD_ChineseLanguageSupport::IsSeparator(c)) {
      unsigned end = pos + 1;
      while (end < length_ && QD_ChineseLanguageSupport::IsSeparator(text[end])) ++end;
      QD_ChineseMorpheme* separators =
          support_->CreateSeparatorMorpheme(text + pos, end - pos, allocator_);
      NoteScanned(separators, pos);
      lists_[pos].push_back(separators);
      pos = end;
      continue;
    }
    QD_Dictionary::WordInfo hits[kHitsPerLookup];
    // Copied from a ready array: filling field by field costs as much as a
    // lookup's first steps.
    static const EmptyHits kEmpty;
    std::copy(std::begin(kEmpty.hits), std::end(kEmpty.hits), std::begin(hits));
    unsigned count = kHitsPerLookup;
    if (dictionary_ == nullptr ||
        !dictionary_->FindAllMatches(text + pos, length_ - pos, options, hits, count, nullptr))
      count = 0;
    pos += AddDictionaryWords(text, pos, hits, std::min(count, kHitsPerLookup));
  }
}

unsigned QD_Chinese_MorphemeShoppe::AddDictionaryWords(const unsigned short* text, unsigned pos,
                                                       const QD_Dictionary::WordInfo* hits,
                                                       unsigned count) {
  const unsigned remaining = length_ - pos;
  auto& list = lists_[pos];
  bool made = false;
  for (unsigned h = 0; h < count; ++h) {
    const QD_Dictionary::WordInfo& hit = hits[h];
    // A hit must cover at least one unit and no unit past the text: a word
    // of length 0 would be no step through the text at all.
    const uint32_t* record = QD_ChineseWordInfo::Record(hit);
    if (hit.length == 0 || hit.length > remaining || record == nullptr) continue;
    const uint32_t* sense = record + 1;
    for (uint32_t s = 0; s < record[0]; ++s) {
      QD_Dictionary::WordInfo info = hit;
      info.value = sense;
      QD_ChineseWordInfo::SetDictionaryIndex(info, -1);
      QD_ChineseMorpheme* word = support_->CreateMorpheme(text + pos, info, allocator_);
      NoteScanned(word, pos);
      if (QD_ChineseWordInfo::IsUserDictionary(hit))
        list.insert(list.begin(), word);
      else
        list.push_back(word);
      made = true;
      sense += 4 + sense[3];
    }
  }
  if (!made) {
    QD_ChineseMorpheme* unknown = nullptr;
    unsigned room = 1;
    support_->CreateUnknownMorphemes(text + pos, remaining, &unknown, room, allocator_);
    if (room == 1) {
      NoteScanned(unknown, pos);
      list.push_back(unknown);
    }
  }
  // Past a single atomic hit at once, by at least one unit whatever length
  // the dictionary reported.
  if (count == 1 && QD_ChineseWordInfo::IsAtomic(hits[0]) && hits[0].length > 1 &&
      hits[0].length <= remaining)
    return hits[0].length;
  return 1;
}

void QD_Chinese_MorphemeShoppe::JoinAdjacentLexemes() {
  if (shortcuts_) {
    // Only the positions where the scan put a word that joins others.
    for (unsigned i : joinStarts_) JoinAt(i);
    return;
  }
  for (unsigned i = 0; i < length_; ++i) JoinAt(i);
}

void QD_Chinese_MorphemeShoppe::JoinAt(unsigned i) {
  // By index: joined words are appended to this list while it is walked.
  for (std::size_t k = 0; k < lists_[i].size(); ++k) {
    QD_ChineseMorpheme* left = lists_[i][k];
    const unsigned end = i + left->Length();
    if (left->Length() == 0 || end >= length_) continue;
    // Only separator runs, numbers and reduplicable words join anything:
    // the others need not try each word after them.
    if (shortcuts_ && !JoinsOthers(left)) continue;
    for (QD_ChineseMorpheme* right : lists_[end]) {
      int index = -1;
      if (!left->Joinable(right, index)) continue;
      if (index == -2) {
        right->Invalidate();
        invalidated_ = true;
        continue;
      }
      if (AlreadyExists(i, left->Length() + right->Length())) continue;
      QD_ChineseMorpheme* joined = left->Copy(allocator_);
      joined->Join(right, index);
      Note(joined);
      lists_[i].push_back(joined);
    }
  }
}

void QD_Chinese_MorphemeShoppe::AddUnknownLexemes(const unsigned short* text) {
  if (shortcuts_) {
    // Most tiles repeat the length of a word already there: only those the
    // lattice takes are made, each as the tiling would make it at its start.
    for (unsigned start = 0; start < length_;) {
      const unsigned length =
          QD_ChineseLanguageSupport::UnknownWordLength(text + start, length_ - start);
      if (!QD_ChineseLanguageSupport::IsSurrogate(text[start]) && !AlreadyExists(start, length)) {
        QD_ChineseMorpheme* tile = nullptr;
        unsigned room = 1;
        support_->CreateUnknownMorphemes(text + start, length_ - start, &tile, room, allocator_);
        if (room == 1) lists_[start].push_back(tile);
      }
      start += length;
    }
    return;
  }
  std::vector<QD_ChineseMorpheme*>& tiles = tiles_;
  if (tiles.size() < length_) tiles.resize(length_);
  unsigned count = length_;
  support_->CreateUnknownMorphemes(text, length_, tiles.data(), count, allocator_);
  unsigned start = 0;
  for (unsigned t = 0; t < count; ++t) {
    const unsigned length = tiles[t]->Length();
    if (!QD_ChineseLanguageSupport::IsSurrogate(text[start]) && !AlreadyExists(start, length))
      lists_[start].push_back(tiles[t]);
    start += length;
  }
}

void QD_Chinese_MorphemeShoppe::DetectInvalidDateTime() {
  // Up to three date words in a row are remembered; a chain of two or
  // three stands, a lone one is examined, and one that runs to the end of
  // the text is left alone.
  QD_ChineseMorpheme* remembered[3] = {nullptr, nullptr, nullptr};
  unsigned a = 0;
  while (a < length_) {
    const auto& list = lists_[a];
    const auto found = std::find_if(list.begin(), list.end(), IsDateWord);
    if (found != list.end()) {
      QD_ChineseMorpheme* date = *found;
      QD_ChineseMorpheme** slot = std::find(std::begin(remembered), std::end(remembered), nullptr);
      if (slot != std::end(remembered))
        *slot = date;
      else
        std::fill(std::begin(remembered), std::end(remembered), nullptr);
      a += std::max(1u, date->Length());
      continue;
    }
    if (remembered[0] != nullptr && remembered[1] == nullptr && remembered[2] == nullptr &&
        !LoneDateWordStands(remembered[0])) {
      remembered[0]->Invalidate();
      invalidated_ = true;
    }
    std::fill(std::begin(remembered), std::end(remembered), nullptr);
    ++a;
  }
}

void QD_Chinese_MorphemeShoppe::RemoveInvalidLexemes() {
  for (unsigned i = 0; i < length_; ++i) {
    auto& list = lists_[i];
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const QD_ChineseMorpheme* m) { return m->IsInvalid(); }),
               list.end());
  }
}
