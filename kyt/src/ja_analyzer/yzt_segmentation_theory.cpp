// The partial segmentation of the Japanese beam: appending a morpheme sums
// its primary cost, the start-of-sentence or adjacency modifier and, when a
// katakana run closes, the run's modifier; the normalized cost is the cost
// per character since the last settle point.
#include "ja_analyzer/yzt_segmentation_theory.h"

#include "ja_analyzer/japanese_morpheme.h"
#include "qd_japanese_language_support.h"

#include <algorithm>

namespace {

// The length and null tests come first, so that Word()[0] is read only when it exists.
bool IsSingleMiddleDot(const QD_JapaneseMorpheme* m) {
  return m->Length() == 1 && m->Word() != nullptr &&
         QD_JapaneseLanguageSupport::IsMiddleDotCharacter(m->Word()[0]);
}

bool HasMiddleDotUnit(const QD_JapaneseMorpheme* m) {
  const unsigned short* w = m->Word();
  if (w == nullptr) return false;
  for (unsigned i = 0; i < m->Length(); ++i)
    if (QD_JapaneseLanguageSupport::IsMiddleDotCharacter(w[i])) return true;
  return false;
}

} // namespace

QD_YZT_SegmentationTheory::QD_YZT_SegmentationTheory(const QD_JapaneseLanguageSupport* support)
    : support_(support), morphemes_(new QD_JapaneseMorpheme*[kInitialCapacity]) {}

// Copies the pointers, not the morphemes, so both theories share them. The new array has the full
// capacity of the other, but only the first count_ entries are set.
QD_YZT_SegmentationTheory::QD_YZT_SegmentationTheory(const QD_YZT_SegmentationTheory& other)
    : support_(other.support_),
      endPosition_(other.endPosition_),
      characters_(other.characters_),
      settledCharacters_(other.settledCharacters_),
      capacity_(other.capacity_),
      count_(other.count_),
      lastCharacterIndex_(other.lastCharacterIndex_),
      morphemes_(new QD_JapaneseMorpheme*[other.capacity_]),
      cost_(other.cost_),
      settledCost_(other.settledCost_),
      normalizedCost_(other.normalizedCost_),
      inKatakanaRun_(other.inKatakanaRun_),
      runStart_(other.runStart_),
      katakanaLimit_(other.katakanaLimit_) {
  std::copy(other.morphemes_.get(), other.morphemes_.get() + other.count_, morphemes_.get());
}

QD_YZT_SegmentationTheory& QD_YZT_SegmentationTheory::operator=(
    const QD_YZT_SegmentationTheory& other) {
  if (this == &other) return *this;
  support_ = other.support_;
  endPosition_ = other.endPosition_;
  characters_ = other.characters_;
  settledCharacters_ = other.settledCharacters_;
  count_ = other.count_;
  lastCharacterIndex_ = other.lastCharacterIndex_;
  cost_ = other.cost_;
  settledCost_ = other.settledCost_;
  normalizedCost_ = other.normalizedCost_;
  inKatakanaRun_ = other.inKatakanaRun_;
  runStart_ = other.runStart_;
  katakanaLimit_ = other.katakanaLimit_;
  // An array that is large enough is kept, which saves an allocation when theories are assigned
  // over and over.
  if (capacity_ < other.capacity_) {
    morphemes_.reset(new QD_JapaneseMorpheme*[other.capacity_]);
    capacity_ = other.capacity_;
  }
  std::copy(other.morphemes_.get(), other.morphemes_.get() + other.count_, morphemes_.get());
  return *this;
}

QD_YZT_SegmentationTheory::~QD_YZT_SegmentationTheory() { Reset(); }

// Keeps the array and its capacity for reuse, and leaves the morphemes alone, as the theory does
// not own them.
void QD_YZT_SegmentationTheory::Reset() {
  endPosition_ = 0;
  characters_ = 0;
  settledCharacters_ = 0;
  count_ = 0;
  lastCharacterIndex_ = 0;
  cost_ = 0;
  settledCost_ = 0;
  normalizedCost_ = kNoCharacters;
  inKatakanaRun_ = false;
  runStart_ = 0;
  katakanaLimit_ = false;
}

// A modifier that would bring the cost to zero or below is dropped whole, not clamped: at cost
// 300, -500 leaves 300, while -200 gives 100.
void QD_YZT_SegmentationTheory::AddModifier(int32_t modifier) {
  const uint32_t sum = cost_ + static_cast<uint32_t>(modifier);
  if (static_cast<int32_t>(sum) > 0) cost_ = sum;
}

void QD_YZT_SegmentationTheory::addSegment(QD_JapaneseMorpheme* m, bool scoring) {
  if (count_ == capacity_) {
    const uint32_t grown = capacity_ * 2;
    std::unique_ptr<QD_JapaneseMorpheme*[]> array(new QD_JapaneseMorpheme*[grown]);
    std::copy(morphemes_.get(), morphemes_.get() + count_, array.get());
    morphemes_ = std::move(array);
    capacity_ = grown;
  }
  morphemes_[count_++] = m;
  endPosition_ += m->Length();
  cost_ += m->GetPrimaryCost();

  if (scoring) {
    // characters_ does not count separators, so a morpheme that follows nothing but separators
    // still gets the start-of-sentence modifier.
    if (characters_ == 0) {
      AddModifier(m->StartOfSentenceModifier());
      if (m->LengthNoSeparator() != 0) lastCharacterIndex_ = count_ - 1;
    } else {
      const bool ignoreSeparators =
          (support_->GetOptionBits() & QD_JapaneseMorpheme::kIgnoreSeparators) != 0;
      // When separators are ignored, the neighbour is the last morpheme with characters of its
      // own, so a separator in between does not hide it. Otherwise it is the one directly before
      // m, which sits at count_ - 1.
      const QD_JapaneseMorpheme* previous =
          ignoreSeparators ? morphemes_[lastCharacterIndex_] : morphemes_[count_ - 2];
      const int32_t adjacency = m->CalculateAdjacencyModifier(previous);
      if (m->LengthNoSeparator() != 0) lastCharacterIndex_ = count_ - 1;
      AddModifier(adjacency);
    }
  }
  characters_ += m->LengthNoSeparator();

  // A morpheme holding a middle dot neither opens nor closes a run.
  const bool katakana = m->IsKatakana() || IsSingleMiddleDot(m);
  if (!m->HasMiddleDot()) {
    if (katakana && !inKatakanaRun_) {
      inKatakanaRun_ = true;
      runStart_ = count_ - 1;
    } else if (!katakana && inKatakanaRun_) {
      // The end is exclusive and leaves out m, which closes the run: for a run at 2 and 3 closed
      // by the morpheme at 4, the range is 2 to 4.
      if (scoring) AddModifier(CalculateKatakanaModifier(runStart_, count_ - 1));
      inKatakanaRun_ = false;
      runStart_ = 0;
    }
  }
  UpdateNormalizedCost();
}

// With cost 1200 and 6 characters, settled at 400 and 2, the result is 800 / 4 = 200. A cost that
// fell below the settled one pulls the latter down, as the unsigned difference would wrap. The two
// equality tests also keep the division from having a zero divisor.
void QD_YZT_SegmentationTheory::UpdateNormalizedCost() {
  uint32_t increase = 0;
  if (settledCost_ > cost_)
    settledCost_ = cost_;
  else
    increase = cost_ - settledCost_;
  if (characters_ == 0)
    normalizedCost_ = kNoCharacters;
  else if (characters_ == settledCharacters_)
    normalizedCost_ = 0;
  else
    normalizedCost_ = increase / (characters_ - settledCharacters_);
}

// Makes the present point the new base, so the normalized cost is 0 until more characters come, or
// kNoCharacters if there are none yet.
void QD_YZT_SegmentationTheory::Settle() {
  settledCharacters_ = characters_;
  settledCost_ = cost_;
  UpdateNormalizedCost();
}

// A negative result makes the run cheaper. One unknown of 3 characters gives -1500, and known
// words of 4 characters in all give -2800. Once the run holds unknown characters, known ones no
// longer count, except in the dotted case below.
int32_t QD_YZT_SegmentationTheory::CalculateKatakanaModifier(uint32_t first, uint32_t end) const {
  if (first >= end) return 0;
  uint32_t unknowns = 0, unknownCharacters = 0, bonus = 0;
  uint32_t dots = 0, knownCharacters = 0, dottedWords = 0;
  for (uint32_t i = first; i < end && i < count_; ++i) {
    const QD_JapaneseMorpheme* m = morphemes_[i];
    if (m->IsKatakanaUnknown()) {
      ++unknowns;
      unknownCharacters += m->LengthNoSeparator();
      bonus += 500 * m->LengthNoSeparator();
    } else if (IsSingleMiddleDot(m)) {
      ++dots;
    } else {
      knownCharacters += m->LengthNoSeparator();
      if (HasMiddleDotUnit(m)) ++dottedWords;
    }
  }
  if (dots != 0 && (unknowns != 0 || dottedWords != 0)) {
    // The one case that raises the cost: a separate middle dot beside a known word that contains
    // one. With 5 known characters and an unknown of 2, it adds 2000 + 1000 = 3000.
    if (dottedWords != 0) return static_cast<int32_t>(400 * knownCharacters + bonus);
    return -static_cast<int32_t>(bonus);
  }
  if (unknownCharacters == 0) return -static_cast<int32_t>(700 * knownCharacters);
  return -static_cast<int32_t>(bonus);
}

// The end-of-sentence modifier comes from the last morpheme, so an empty theory gets none. The
// normalized cost is worked out again because the modifier may have changed cost_.
void QD_YZT_SegmentationTheory::ProcessEndOfTheory() {
  inKatakanaRun_ = false;
  runStart_ = 0;
  if (count_ != 0) AddModifier(morphemes_[count_ - 1]->EndOfSentenceModifier());
  UpdateNormalizedCost();
}
