// One candidate word of the Japanese segmentation lattice: a stretch of the
// analysed text with the analysis record it was found as (POS, SUBPOS,
// CONJUG, FLAGS and its compound components), and everything the beam
// search adds up about it: its primary cost, the start- and end-of-sentence
// modifiers, and the adjacency and connective costs between neighbours. It
// also builds joined words (stem + ending, numeral + counter, place name +
// suffix) out of two neighbours; and the allocator hands morphemes out of a
// region pool and takes them all back at once.
//
// Costs are unsigned 32-bit values where lower is better; primary costs add
// with wrap-around, and modifiers are signed. The rule tables are in
// japanese_connection_rules.cpp and japanese_join_rules.cpp; the costs in
// japanese_morpheme_costs.cpp, the joins in japanese_morpheme_joining.cpp.
//
// The component list is the base's compound pattern: none is kNotGiven, the
// empty (null) list kSingleEmpty, a list of lengths kComponents. A user word
// whose decomposition pattern has no part at all (the byte string [0]) has a
// real list that the base's pattern cannot hold; it is kept as its own flag.
//
// The class is final, so that the lattice's and the beam's calls through it
// (several per pair of neighbours) are direct rather than virtual.
#ifndef QD_KYT_JA_ANALYZER_JAPANESE_MORPHEME_H
#define QD_KYT_JA_ANALYZER_JAPANESE_MORPHEME_H

#include "qd_dictionary.h"
#include "qd_morpheme.h"
#include "qd_morpheme_pool.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class QD_JapaneseMorphemeAllocator;
class QD_TokenAllocator;
class QD_XMA_Result_Allocator;

namespace qd::kyt::internal {
// The join result record: text, length, length without separators and the
// attributes of the joined morpheme.
struct x_internal_info {
  const unsigned short* text;
  unsigned length;
  unsigned lengthNoSeparator;
  uint32_t pos;
  uint32_t subpos;
  uint32_t conjug;
  uint32_t flags;
};
} // namespace qd::kyt::internal

class QD_JapaneseMorpheme final : public QD_Morpheme {
 public:
  // The language number of Japanese morphemes.
  static constexpr int kLanguage = 1;
  // The rule index of a morpheme no join made, and of a search that found
  // no rule.
  static constexpr int kNoRule = 2147483647;

  // Option bits of the language support, stored in every morpheme.
  static constexpr uint32_t kNumbersJoinCounters = 0x1; // SeparateNumbersFromCounters off
  static constexpr uint32_t kFavorUserDictionary = 0x2;
  static constexpr uint32_t kNormalizeResultToken = 0x4;
  static constexpr uint32_t kSeparatePlaceNameFromSuffix = 0x8;
  static constexpr uint32_t kIgnoreSeparators = 0x10;

  // No text, length 0, every attribute 0, no component list, dictionary
  // index -1.
  QD_JapaneseMorpheme();
  ~QD_JapaneseMorpheme() override;
  QD_JapaneseMorpheme(const QD_JapaneseMorpheme&) = delete;
  QD_JapaneseMorpheme& operator=(const QD_JapaneseMorpheme&) = delete;

  // The base's forms, which the Japanese lattice does not use: null, null
  // (the base allocator is not the Japanese one), false, nothing.
  QD_XMA_Result* CreateResult() const override;
  // The token record of this morpheme, from the result allocator, its
  // buffers from the token allocator; null without either.
  virtual QD_XMA_Result* CreateResult(QD_XMA_Result_Allocator* results,
                                      QD_TokenAllocator* tokens) const;
  // The parts of CreateResult: the type, the text and its normalised form,
  // the dictionary form of inflected words, the part-of-speech codes.
  uint32_t ResultType() const;
  void normalize_result(QD_XMA_Result* record, QD_TokenAllocator* tokens) const;
  void maybe_generate_dictionary_form(QD_XMA_Result* record, QD_TokenAllocator* tokens) const;
  void map_pos_information(QD_XMA_Result* record) const;
  // The dictionary form of an inflected irregular verb by the longest
  // prefix of text that the verb-form table knows; false for none.
  static bool LookUpVerbForm(const unsigned short* text, unsigned length,
                             std::vector<unsigned short>& form);
  QD_Morpheme* Copy(QD_MorphemeAllocator* allocator) const override;
  bool Joinable(const QD_Morpheme* next, int& index) const override;
  void Join(const QD_Morpheme* next, int index) override;

  // The base's text and length, here where the calls can be inlined.
  const unsigned short* Word() const override { return word_; }
  unsigned Length() const override { return length_; }
  // The primary cost and the katakana test are worked out on first use and
  // kept until a field they read changes: the beam asks for them on every
  // theory a morpheme extends.
  unsigned GetPrimaryCost() const override;
  // The connection classes of this morpheme as the left and as the right
  // one of a pair (japanese_connection_rules.h), kept like the facts above.
  uint32_t ConnectionClassesAsLeft() const;
  uint32_t ConnectionClassesAsRight() const;
  // The same worked out afresh each time.
  unsigned ComputePrimaryCost() const;
  bool ComputeIsKatakana() const;
  int Language() const override;
  // The adjacency modifier with the morpheme that precedes this one in the
  // text (null for none), connective cost included.
  int CalculateAdjacencyModifier(const QD_Morpheme* previous) const override;
  // Fills the morpheme from a lookup record (the value, when not null,
  // designates one analysis record POS, SUBPOS, CONJUG, FLAGS, n, n lengths).
  void SetInfo(const unsigned short* text, const QD_Dictionary::WordInfo& info) override;
  // Frees the component list (none afterwards).
  void Reset() override;

  // Joining. L is this morpheme, R the next one in the text; rule and
  // table are indexes into g_JoinRuleTables.
  virtual bool Joinable(const QD_JapaneseMorpheme* next, int& rule, int& table) const;
  // Necessary conditions of Joinable, one bit per group of join tables:
  // Joinable(next, ...) can hold only when JoinClassesAsLeft() and
  // next->JoinClassesAsRight() share a bit. Worked out on first use and kept
  // until the part of speech changes, so that the lattice can pass over the
  // many neighbours no rule could join without asking each pair.
  uint32_t JoinClassesAsLeft() const;
  uint32_t JoinClassesAsRight() const;
  // Turns this morpheme (a fresh copy of L) into the join of L and next.
  // A rule that does not join them leaves the morpheme as it is.
  virtual void Join(const QD_JapaneseMorpheme* next, int rule, int table,
                    const QD_JapaneseMorpheme* existing);
  // Extends this morpheme over next.
  virtual void JoinSingleKatakanaChar(const QD_JapaneseMorpheme* next);
  virtual int StartOfSentenceModifier() const;
  virtual int EndOfSentenceModifier() const;
  virtual bool OKToInvalidateExistingMorpheme(const QD_JapaneseMorpheme* other) const;
  virtual bool OKToJoinAdjacentLexemes(const QD_JapaneseMorpheme* next, int rule, int table) const;
  virtual void PerformJoinableAlreadyExists(QD_JapaneseMorpheme* next,
                                            QD_JapaneseMorpheme* existing, int rule, int table);
  virtual bool OKToJoinExistingAdjacentLexemes(const QD_JapaneseMorpheme* next, int rule, int table,
                                               const QD_JapaneseMorpheme* existing) const;
  // The connective cost of this morpheme after previous (not null).
  virtual int GetConnectiveCost(const QD_JapaneseMorpheme* previous) const;
  virtual uint32_t GetPOS() const { return pos_; }
  virtual uint32_t GetSUBPOS() const { return subpos_; }
  virtual uint32_t GetCONJUG() const { return conjug_; }
  virtual uint32_t GetFLAGS() const { return flags_; }
  virtual unsigned LengthNoSeparator() const { return lengthNoSeparator_; }
  virtual unsigned GetLengthMinusVoiceMark() const;
  virtual bool IsKatakana() const;
  virtual bool IsKatakanaMiddleDot() const;
  virtual bool IsKatakanaUnknown() const;
  virtual void Invalidate() {
    invalid_ = true;
    ForgetFacts();
  }
  virtual void Validate() {
    invalid_ = false;
    ForgetFacts();
  }

  // A fresh morpheme from the allocator with every field of this one, the
  // component list copied; null without an allocator.
  QD_JapaneseMorpheme* Copy(QD_JapaneseMorphemeAllocator* allocator) const;

  bool MatchPOS(const QD_JapaneseMorpheme* existing, int rule, int table) const;
  // One join rule tested, filling info when not null (JoinUsing); a given
  // rule tested or, for kNoRule, a rule searched (internal_join).
  bool JoinUsing(int rule, int table, const QD_JapaneseMorpheme* next,
                 qd::kyt::internal::x_internal_info* info, bool& ending, bool& second) const;
  bool internal_join(const QD_JapaneseMorpheme* next, qd::kyt::internal::x_internal_info* info,
                     bool& ending, bool& second, int& rule, int& table,
                     const QD_JapaneseMorpheme* existing) const;

  bool compoundp() const;
  bool IsHiragana() const;
  bool IsCopula() const;
  bool ApplyHiraganaVerbMalus() const;
  bool IsVerbStem() const;
  // The record came from a user dictionary (or is a user word without
  // analysis).
  bool IsUserDictionaryMorpheme() const;

  bool IsInvalid() const { return invalid_; }
  bool HasMiddleDot() const { return middleDot_; }
  bool HasPlaceSuffix() const { return placeSuffix_; }
  bool IsFromUserDictionary() const { return userDictionary_; }
  bool HasInflectedForm() const { return inflectedForm_; }
  bool HasDictionaryForm() const { return dictionaryForm_; }
  int GetJoinRuleIndex() const { return joinRule_; }
  int GetJoinTableIndex() const { return joinTable_; }
  unsigned GetStemLength() const { return stemLength_; }
  uint32_t GetOptionBits() const { return optionBits_; }
  int GetDictionaryIndex() const { return dictionaryIndex_; }
  bool GetBaseFlag() const { return flag_; }
  // True for a real component list without any component.
  bool HasEmptyComponentList() const { return zeroComponents_; }

  // Used by the language support when it makes morphemes.
  void SetOptionBits(uint32_t bits) {
    optionBits_ = bits;
    ForgetFacts();
  }
  void SetCompound(bool compound) { compound_ = compound; }
  // A compound verb takes its verb's join, so that its dictionary form is
  // the stem's text followed by the verb's.
  void TakeJoinOf(const QD_JapaneseMorpheme& verb, unsigned stemLength) {
    joinRule_ = verb.joinRule_;
    joinTable_ = verb.joinTable_;
    dictionaryForm_ = verb.dictionaryForm_;
    stemLength_ = stemLength;
  }

 private:
  // Everything SetInfo clears, and the list freed.
  void ClearAttributes();
  // The units of the text that can be read: none without a text.
  unsigned Units() const { return word_ == nullptr ? 0 : length_; }
  // Literals pass as views, so that their lengths are known when compiled.
  bool TextIs(std::u16string_view literal) const;
  bool StartsWith(std::u16string_view literal) const;
  unsigned VoicedMarkPairs() const;
  void LearnFacts() const;
  void ForgetFacts() {
    factsKnown_ = false;
    connectionClassesKnown_ = 0;
  }
  void LearnJoinClasses() const;

  uint32_t pos_;
  uint32_t subpos_;
  uint32_t conjug_;
  uint32_t flags_;
  bool inflectedForm_;
  bool dictionaryForm_;
  int32_t joinRule_;
  int32_t joinTable_;
  uint32_t stemLength_;
  uint32_t optionBits_;
  uint32_t lengthNoSeparator_;
  bool invalid_;
  bool middleDot_;
  bool placeSuffix_;
  bool userDictionary_;
  bool compound_;
  int16_t dictionaryIndex_;
  bool zeroComponents_;
  // GetPrimaryCost's and IsKatakana's answers (while factsKnown_ is set)
  // and the connection classes (while their bit of connectionClassesKnown_
  // is): everything that writes a field they read forgets them all.
  mutable uint32_t primaryCost_ = 0;
  mutable uint32_t leftConnectionClasses_ = 0;
  mutable uint32_t rightConnectionClasses_ = 0;
  mutable bool katakana_ = false;
  mutable bool factsKnown_ = false;
  // Which of the two connection classes are known (1 left, 2 right): a
  // morpheme is asked its classes as the right one of a pair far more often
  // than as the left one.
  mutable uint8_t connectionClassesKnown_ = 0;
  // The join classes while joinClassesKnown_ is set; cleared wherever POS,
  // SUBPOS or CONJUG is written.
  mutable uint16_t leftJoinClasses_ = 0;
  mutable uint16_t rightJoinClasses_ = 0;
  mutable bool joinClassesKnown_ = false;
};

class QD_JapaneseMorphemeAllocator {
 public:
  // A pool of max(n + 2, 3) morphemes (n + 2 in 32 bits) in its first and
  // every later region; a count beyond the largest int is refused with
  // std::bad_array_new_length.
  explicit QD_JapaneseMorphemeAllocator(unsigned n);
  ~QD_JapaneseMorphemeAllocator();
  QD_JapaneseMorphemeAllocator(const QD_JapaneseMorphemeAllocator&) = delete;
  QD_JapaneseMorphemeAllocator& operator=(const QD_JapaneseMorphemeAllocator&) = delete;

  // A morpheme filled by SetInfo from text and info; size is not used.
  QD_JapaneseMorpheme* Alloc(unsigned size, const unsigned short* text,
                             const QD_Dictionary::WordInfo& info);
  // Takes back every morpheme handed out.
  void Reset();
  // Morphemes per region, and the regions of the pool (the first included).
  unsigned RegionSize() const { return regionSize_; }
  std::size_t RegionCount() const { return pool_->RegionCount(); }

 private:
  unsigned regionSize_;
  std::unique_ptr<QD_MorphemePool<QD_JapaneseMorpheme>> pool_;
};

#endif
