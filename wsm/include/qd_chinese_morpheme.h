// One candidate word of the Chinese segmentation lattice: a stretch of the
// analysed text with the dictionary sense it was found as, its
// part-of-speech bits and cost class, and the flags the segmenter needs;
// and the allocator that hands Chinese morphemes out of a morpheme pool.
//
// A sense is a run of 32-bit words inside a Chinese value record
// (qd_chinese_word_info.h): part-of-speech word, second word, cost class,
// the number k of compound components, then k lengths. The value of a
// morpheme's word information designates its sense; words made by rule or
// by Copy designate a sense of their own, held inside the morpheme.
//
// Costs and joining rules: chinese_word_costs.cpp and
// chinese_joining_rules.cpp.
#ifndef QD_CHINESE_MORPHEME_H
#define QD_CHINESE_MORPHEME_H

#include "qd_dictionary.h"
#include "qd_morpheme.h"
#include "qd_morpheme_pool.h"
#include "qd_wsm_export.h"
#include "qd_xma_result.h"

#include <cstdint>
#include <memory>

class QD_ChineseMorphemeAllocator;
class QD_TokenAllocator;
class QD_XMA_Result_Allocator;

// Cost classes are bits; a word's cost row is the lowest one set.
enum QD_ChineseCostClass : uint32_t {
  QD_ZH_COST_CLASS_1 = 0x1,
  QD_ZH_COST_CLASS_2 = 0x2,
  QD_ZH_COST_CLASS_4 = 0x4,
  QD_ZH_COST_CLASS_8 = 0x8,
};

class QD_WSM_EXPORT QD_ChineseMorpheme : public QD_Morpheme {
 public:
  // The language number of Chinese morphemes and their allocator.
  static constexpr int kLanguage = 2;
  // The option bit of FavorUserDictionary (QD_ChineseLanguageSupport).
  static constexpr uint32_t kFavorUserDictionary = 0x1;
  // The sense of a number joined with a date unit {0x8000000, 0, 1, no
  // components}, so that later rules reading the sense see a date word.
  static const uint32_t kDateSense[4];

  // No word, length 0, empty word information (dictionary index -1),
  // part-of-speech word 0x20000, second word and cost class 0, no flags.
  QD_ChineseMorpheme();
  // Over word and info (whose value designates a sense, or is null): the
  // attributes from the sense, the separator flag as given, valid, no
  // compound pattern.
  QD_ChineseMorpheme(const unsigned short* word, const QD_Dictionary::WordInfo& info,
                     bool separator);
  ~QD_ChineseMorpheme() override;
  // A morpheme may point into itself (its own sense): never copied by value.
  QD_ChineseMorpheme(const QD_ChineseMorpheme&) = delete;
  QD_ChineseMorpheme& operator=(const QD_ChineseMorpheme&) = delete;

  // The base's forms, which the Chinese lattice does not use: null, null,
  // false, nothing.
  QD_XMA_Result* CreateResult() const override;
  QD_Morpheme* Copy(QD_MorphemeAllocator* allocator) const override;
  bool Joinable(const QD_Morpheme* next, int& index) const override;
  void Join(const QD_Morpheme* next, int index) override;

  unsigned GetPrimaryCost() const override;
  // The matched length of the word information (grows with joins).
  unsigned Length() const final { return info_.length; }
  int Language() const override;
  // Word pointer, word information and attributes from the sense, and the
  // compound pattern rebuilt from it.
  void SetInfo(const unsigned short* word, const QD_Dictionary::WordInfo& info) override;
  // What the pool does when it rewinds: no pattern, part-of-speech word
  // 0x20000, second word and cost class 0, separator and invalid cleared.
  void Reset() override;

  // A token record from the result allocator, its text from the token
  // allocator (see the source for the rules).
  virtual QD_XMA_Result* CreateResult(QD_XMA_Result_Allocator* results,
                                      QD_TokenAllocator* tokens) const;
  // A new morpheme from the allocator over the same text with a sense of
  // its own holding the current attributes, the same flags and a copy of
  // the compound pattern.
  virtual QD_ChineseMorpheme* Copy(QD_ChineseMorphemeAllocator* allocator) const;
  virtual void Validate() { invalid_ = false; }
  virtual void Invalidate() { invalid_ = true; }

  // Costs and joining rules. The base's adjacency modifier (0) stays
  // visible for callers that hold a QD_Morpheme.
  using QD_Morpheme::CalculateAdjacencyModifier;
  bool Joinable(const QD_ChineseMorpheme* next, int& index) const;
  void Join(const QD_ChineseMorpheme* next, int index);
  void ForceJoin(const QD_ChineseMorpheme* next, int index);
  int CalculateAdjacencyModifier(const QD_ChineseMorpheme* previous) const;
  int EndOfSentenceModifier() const;

  // Token type bits and parts of speech of a record made from this word.
  void classify_type(QD_XMA_Result* record) const;
  void map_pos_information(QD_XMA_Result* record) const;

  const QD_Dictionary::WordInfo& GetWordInfo() const { return info_; }
  // The sense the word information designates (null for an empty morpheme).
  const uint32_t* GetSense() const { return static_cast<const uint32_t*>(info_.value); }
  uint32_t GetPartOfSpeech() const { return partOfSpeech_; }
  uint32_t GetSecondWord() const { return second_; }
  uint32_t GetCostClass() const { return costClass_; }
  bool IsSeparatorWord() const { return separator_; }
  bool IsInvalid() const { return invalid_; }
  uint32_t GetOptionBits() const { return optionBits_; }
  // A text-lexicon word: part-of-speech word 0x10000000 or the
  // user-dictionary flag.
  bool IsUserWord() const;

  // Used by the language support when it makes words.
  void SetSeparatorWord(bool separator) { separator_ = separator; }
  void SetOptionBits(uint32_t bits) { optionBits_ = bits; }
  // Gives the word a sense of its own {partOfSpeech, second, costClass, no
  // components}, which its word information then designates, and takes its
  // attributes from it.
  void SetOwnSense(uint32_t partOfSpeech, uint32_t second, uint32_t costClass);

 private:
  void TakeAttributesFromSense();
  void ExtendOver(const QD_ChineseMorpheme* next, int index);

  QD_Dictionary::WordInfo info_;
  uint32_t partOfSpeech_;
  uint32_t second_;
  uint32_t costClass_;
  bool separator_;
  uint32_t optionBits_;
  bool invalid_;
  uint32_t ownSense_[4];
};

class QD_WSM_EXPORT QD_ChineseMorphemeAllocator {
 public:
  // A pool of max(n + 2, 3) morphemes in its first and every further region.
  explicit QD_ChineseMorphemeAllocator(unsigned n);
  ~QD_ChineseMorphemeAllocator();
  QD_ChineseMorphemeAllocator(const QD_ChineseMorphemeAllocator&) = delete;
  QD_ChineseMorphemeAllocator& operator=(const QD_ChineseMorphemeAllocator&) = delete;

  // A morpheme set from word and info as SetInfo does; size is not used.
  QD_ChineseMorpheme* Alloc(unsigned size, const unsigned short* word,
                            const QD_Dictionary::WordInfo& info);
  // Takes back every morpheme handed out.
  void Reset();
  int Language() const { return language_; }
  // Morphemes per region.
  unsigned RegionSize() const { return regionSize_; }
  // Regions of the pool (the first included).
  std::size_t RegionCount() const { return pool_->RegionCount(); }

 private:
  int language_;
  unsigned regionSize_;
  std::unique_ptr<QD_MorphemePool<QD_ChineseMorpheme>> pool_;
};

#endif
