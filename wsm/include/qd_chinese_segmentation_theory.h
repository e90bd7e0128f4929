// One partial segmentation of a Chinese text: the words chosen so far,
// where the last one ends, and what they cost. The segmenter extends,
// copies, compares and reuses theories; lower average cost is better.
//
// The total cost is kept in 64 bits: one run of the analyzer can hold tens
// of thousands of words (a list of names without punctuation), and a 32-bit
// total would stop taking modifiers and then wrap. The average stays a
// 32-bit value, all ones while no unit counts for it.
#ifndef QD_CHINESE_SEGMENTATION_THEORY_H
#define QD_CHINESE_SEGMENTATION_THEORY_H

#include "qd_wsm_export.h"

#include <cstdint>
#include <memory>

class QD_ChineseLanguageSupport;
class QD_ChineseMorpheme;

class QD_WSM_EXPORT QD_Chinese_SegmentationTheory {
 public:
  static constexpr unsigned kInitialCapacity = 64;
  static constexpr uint32_t kNoAverage = 0xFFFFFFFF;

  explicit QD_Chinese_SegmentationTheory(const QD_ChineseLanguageSupport* support);
  // The words are shared, not copied: the copy gets a new array of the
  // other's capacity holding the same pointers.
  QD_Chinese_SegmentationTheory(const QD_Chinese_SegmentationTheory& other);
  // Keeps its array when it is large enough for the other's capacity.
  QD_Chinese_SegmentationTheory& operator=(const QD_Chinese_SegmentationTheory& other);
  ~QD_Chinese_SegmentationTheory();

  // No words, end 0, costs 0, average all ones; the array stays.
  void Reset();
  // The theory ends before pos.
  bool isDead(unsigned pos) const { return end_ < pos; }
  // The theory ends exactly at pos.
  bool isSegmentEnding(unsigned pos) const { return end_ == pos; }

  // Appends a word (not owned; it belongs to the morpheme allocator). A
  // word that is not a separator word counts its units other than
  // horizontal spaces and line breaks and adds its primary cost; with
  // adjacency the new word's modifier over the word before it applies when
  // the total stays above 0.
  void addSegment(const QD_ChineseMorpheme* word, bool adjacency);
  // The last word's end-of-sentence modifier, for theories of two words or
  // more, when the total stays above 0.
  void ProcessEndOfTheory();

  unsigned GetEnd() const { return end_; }
  unsigned GetContentUnits() const { return contentUnits_; }
  unsigned GetCapacity() const { return capacity_; }
  unsigned GetWordCount() const { return count_; }
  // Word i (in text order); null out of range.
  const QD_ChineseMorpheme* GetWord(unsigned i) const { return i < count_ ? words_[i] : nullptr; }
  const QD_ChineseMorpheme* GetLastWord() const {
    return count_ > 0 ? words_[count_ - 1] : nullptr;
  }
  uint64_t GetTotalCost() const { return totalCost_; }
  uint32_t GetAverageCost() const { return averageCost_; }
  const QD_ChineseLanguageSupport* GetLanguageSupport() const { return support_; }

 private:
  // Adds a signed modifier unless the total would not stay above 0.
  void ApplyModifier(int modifier);
  void ComputeAverage();

  const QD_ChineseLanguageSupport* support_;
  unsigned end_;
  unsigned contentUnits_;
  unsigned capacity_;
  unsigned count_;
  std::unique_ptr<const QD_ChineseMorpheme*[]> words_;
  uint64_t totalCost_;
  uint32_t averageCost_;
};

#endif
