/*
 * Keeps one candidate segmentation as a growing list of words, with the end position and the
 * running cost that give it its average cost, the value by which candidates are ranked. Each added
 * word updates the sums, may earn a modifier from the word before it, and refreshes the average;
 * the end step then does the same for the final word. The word pointers are borrowed: copies share
 * them, and destroying a theory frees only its array.
 */
#include "qd_chinese_segmentation_theory.h"

#include "analysis/chinese/chinese_char_classes.h"
#include "analysis/chinese/zh_average_cost.h"
#include "qd_chinese_morpheme.h"

#include <algorithm>

namespace {

// Units that count for the average: all but horizontal spaces and line
// breaks.
unsigned ContentUnits(const QD_ChineseMorpheme* word) {
  using namespace qd::wsm::internal;
  const unsigned short* text = word->Word();
  unsigned n = 0;
  for (unsigned i = 0; i < word->Length(); ++i) {
    if ((ChineseCharClass(text[i]) & (kClassHorizontalSpace | kClassLineBreak)) == 0) ++n;
  }
  return n;
}

} // namespace

QD_Chinese_SegmentationTheory::QD_Chinese_SegmentationTheory(
    const QD_ChineseLanguageSupport* support)
    : support_(support),
      end_(0),
      contentUnits_(0),
      capacity_(kInitialCapacity),
      count_(0),
      words_(std::make_unique<const QD_ChineseMorpheme*[]>(kInitialCapacity)),
      totalCost_(0),
      averageCost_(kNoAverage) {}

QD_Chinese_SegmentationTheory::QD_Chinese_SegmentationTheory(
    const QD_Chinese_SegmentationTheory& other)
    : support_(other.support_),
      end_(other.end_),
      contentUnits_(other.contentUnits_),
      capacity_(other.capacity_),
      count_(other.count_),
      words_(std::make_unique<const QD_ChineseMorpheme*[]>(other.capacity_)),
      totalCost_(other.totalCost_),
      averageCost_(other.averageCost_) {
  std::copy(other.words_.get(), other.words_.get() + other.count_, words_.get());
}

QD_Chinese_SegmentationTheory& QD_Chinese_SegmentationTheory::operator=(
    const QD_Chinese_SegmentationTheory& other) {
  if (this == &other) return *this;
  // The array only grows, so a reused theory keeps a larger one. Allocating before any field
  // changes leaves this theory intact if the allocation throws.
  if (capacity_ < other.capacity_) {
    words_ = std::make_unique<const QD_ChineseMorpheme*[]>(other.capacity_);
    capacity_ = other.capacity_;
  }
  support_ = other.support_;
  end_ = other.end_;
  contentUnits_ = other.contentUnits_;
  count_ = other.count_;
  totalCost_ = other.totalCost_;
  averageCost_ = other.averageCost_;
  std::copy(other.words_.get(), other.words_.get() + other.count_, words_.get());
  return *this;
}

QD_Chinese_SegmentationTheory::~QD_Chinese_SegmentationTheory() { Reset(); }

void QD_Chinese_SegmentationTheory::Reset() {
  end_ = 0;
  contentUnits_ = 0;
  count_ = 0;
  totalCost_ = 0;
  averageCost_ = kNoAverage;
}

void QD_Chinese_SegmentationTheory::addSegment(const QD_ChineseMorpheme* word, bool adjacency) {
  if (word == nullptr) return;
  if (count_ == capacity_) {
    auto bigger = std::make_unique<const QD_ChineseMorpheme*[]>(2 * static_cast<size_t>(capacity_));
    std::copy(words_.get(), words_.get() + count_, bigger.get());
    words_ = std::move(bigger);
    capacity_ *= 2;
  }
  words_[count_++] = word;
  end_ += word->Length();
  // Separators move the end but add neither cost nor units, so they don't dilute the average.
  if (!word->IsSeparatorWord()) {
    contentUnits_ += ContentUnits(word);
    totalCost_ += word->GetPrimaryCost();
  }
  // The new word is already stored, so its predecessor sits at count_ - 2. Two words of 99000 with
  // a modifier of -50000 total 148000.
  if (adjacency && count_ >= 2) ApplyModifier(word->CalculateAdjacencyModifier(words_[count_ - 2]));
  ComputeAverage();
}

// Call once, after the last word: a second call would apply the modifier again. One-word theories
// get none.
void QD_Chinese_SegmentationTheory::ProcessEndOfTheory() {
  if (count_ < 2) return;
  ApplyModifier(words_[count_ - 1]->EndOfSentenceModifier());
  ComputeAverage();
}

void QD_Chinese_SegmentationTheory::ApplyModifier(int modifier) {
  // The sum is taken in signed 64 bits: it must stay above 0.
  const int64_t sum = static_cast<int64_t>(totalCost_) + modifier;
  // A modifier that would bring the total to 0 or below is dropped whole, not clamped: 980 with
  // -50000 stays 980.
  if (sum > 0) totalCost_ = static_cast<uint64_t>(sum);
}

void QD_Chinese_SegmentationTheory::ComputeAverage() {
  // True for an empty theory or one of separators only; there is nothing to divide by.
  if (contentUnits_ == 0) {
    averageCost_ = kNoAverage;
    return;
  }
  // An average beyond 32 bits (costly words over few counted units) ranks
  // as badly as no average at all.
  averageCost_ = qd::wsm::internal::ZhAverageCost(totalCost_, contentUnits_);
}
