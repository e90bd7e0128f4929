// One partial segmentation of the Japanese beam search: the chain of lattice
// morphemes chosen from the start of the text, with the running cost that
// sums the morphemes' cost model. Beside the primary costs it adds the
// start-of-sentence and adjacency modifiers, a modifier for each closed run
// of katakana words and the end-of-sentence modifier; theories are compared
// by their normalized cost, the cost added per character since the last
// settle point.
//
// Primary costs add with 32-bit wrap-around. A modifier is added only while
// the sum, read as a signed 32-bit value, stays above 0, so that a favoured
// word can never make a theory free or negative.
#ifndef QD_KYT_JA_ANALYZER_YZT_SEGMENTATION_THEORY_H
#define QD_KYT_JA_ANALYZER_YZT_SEGMENTATION_THEORY_H

#include <cstdint>
#include <memory>

class QD_JapaneseLanguageSupport;
class QD_JapaneseMorpheme;

class QD_YZT_SegmentationTheory {
 public:
  static constexpr uint32_t kInitialCapacity = 64;
  // The normalized cost of a theory without characters: it sorts last.
  static constexpr uint32_t kNoCharacters = 0xFFFFFFFF;

  explicit QD_YZT_SegmentationTheory(const QD_JapaneseLanguageSupport* support);
  QD_YZT_SegmentationTheory(const QD_YZT_SegmentationTheory& other);
  // Keeps the own array when it is at least as large as the source's, so
  // that a reused theory does not reallocate.
  QD_YZT_SegmentationTheory& operator=(const QD_YZT_SegmentationTheory& other);
  ~QD_YZT_SegmentationTheory();

  // Back to an empty theory; the language support, the array and its
  // capacity stay. Clears the katakana-limit flag.
  void Reset();

  bool isDead(uint32_t position) const { return endPosition_ < position; }
  bool isSegmentEnding(uint32_t position) const { return endPosition_ == position; }

  // Appends m (not null); with scoring set the modifiers are summed too.
  void addSegment(QD_JapaneseMorpheme* m, bool scoring);
  void UpdateNormalizedCost();
  // From now on the theory is compared by the cost per character added
  // after this point.
  void Settle();
  // The modifier of the katakana run held by morphemes first .. end - 1.
  int32_t CalculateKatakanaModifier(uint32_t first, uint32_t end) const;
  // Closes an open katakana run without a modifier and adds the last
  // morpheme's end-of-sentence modifier.
  void ProcessEndOfTheory();

  const QD_JapaneseLanguageSupport* GetLanguageSupport() const { return support_; }
  uint32_t GetEndPosition() const { return endPosition_; }
  uint32_t GetCharacters() const { return characters_; }
  uint32_t GetSettledCharacters() const { return settledCharacters_; }
  uint32_t GetCapacity() const { return capacity_; }
  uint32_t GetCount() const { return count_; }
  uint32_t GetLastCharacterIndex() const { return lastCharacterIndex_; }
  QD_JapaneseMorpheme* GetMorpheme(uint32_t i) const { return morphemes_[i]; }
  uint32_t GetCost() const { return cost_; }
  uint32_t GetSettledCost() const { return settledCost_; }
  uint32_t GetNormalizedCost() const { return normalizedCost_; }
  bool InKatakanaRun() const { return inKatakanaRun_; }
  uint32_t GetRunStart() const { return runStart_; }
  bool GetKatakanaLimit() const { return katakanaLimit_; }
  void SetKatakanaLimit(bool limit) { katakanaLimit_ = limit; }

 private:
  void AddModifier(int32_t modifier);

  const QD_JapaneseLanguageSupport* support_;
  uint32_t endPosition_ = 0;
  uint32_t characters_ = 0;
  uint32_t settledCharacters_ = 0;
  uint32_t capacity_ = kInitialCapacity;
  uint32_t count_ = 0;
  uint32_t lastCharacterIndex_ = 0;
  std::unique_ptr<QD_JapaneseMorpheme*[]> morphemes_;
  uint32_t cost_ = 0;
  uint32_t settledCost_ = 0;
  uint32_t normalizedCost_ = kNoCharacters;
  bool inKatakanaRun_ = false;
  uint32_t runStart_ = 0;
  bool katakanaLimit_ = true;
};

#endif
