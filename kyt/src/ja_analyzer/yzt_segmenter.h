// The Japanese segmenter: a beam search of at most 23 theories over the
// lattice of one run of segmentable text, then three passes over the
// chosen theory (compound verbs, katakana around middle dots, katakana runs
// holding unknown pieces). The chosen morphemes become token results.
//
// Only the spare-theory pool and the lattice's emptied lists outlive a
// call; the lattice and the two theory sets live on the call's stack. One
// call at a time.
#ifndef QD_KYT_JA_ANALYZER_YZT_SEGMENTER_H
#define QD_KYT_JA_ANALYZER_YZT_SEGMENTER_H

#include "ja_analyzer/yzt_theory_sets.h"
#include "qd_dictionary.h"

#include <memory>
#include <vector>

class QD_JapaneseLanguageSupport;
class QD_JapaneseMorpheme;
class QD_JapaneseMorphemeAllocator;
class QD_TokenAllocator;
class QD_XMA_Result;
class QD_XMA_Result_Allocator;
class QD_YZT_MorphemeShoppe;

class QD_YZT_Segmenter {
 public:
  // None of the six is owned.
  QD_YZT_Segmenter(const QD_JapaneseLanguageSupport* support, const QD_Dictionary* dictionary,
                   const QD_LookupOptions* options, QD_JapaneseMorphemeAllocator* allocator,
                   QD_XMA_Result_Allocator* results, QD_TokenAllocator* tokens);
  virtual ~QD_YZT_Segmenter();
  QD_YZT_Segmenter(const QD_YZT_Segmenter&) = delete;
  QD_YZT_Segmenter& operator=(const QD_YZT_Segmenter&) = delete;

  // The mode of a call.
  static constexpr int kSegment = 1;
  static constexpr int kSubSegment = 2;

  // Appends one token result per chosen morpheme of text; true when
  // something was appended. Mode kSegment.
  bool SegmentThisText(const unsigned short* text, unsigned length,
                       std::vector<QD_XMA_Result*>& results, void* userData);
  // The same in mode kSubSegment: only a segmentation of at least two
  // morphemes.
  bool SubSegmentThisText(const unsigned short* text, unsigned length,
                          std::vector<QD_XMA_Result*>& results, void* userData);
  // The result of each morpheme, in order, appended to results.
  void FinalAnswer(const std::vector<QD_JapaneseMorpheme*>& morphemes,
                   std::vector<QD_XMA_Result*>& results) const;

  // The chosen morphemes of text after the final passes, and with results
  // their token results appended to it; false (out left as it is) when no
  // theory reaches the end or, for kSubSegment, none of at least two
  // morphemes does. userData is the analyzer's QD_YZT_InstanceOptions (or
  // null). The lattice resets the morpheme allocator when it ends, so the
  // morphemes in out keep their texts and records but not their part
  // lengths: results made from them later would lose those.
  bool SegmentMorphemes(const unsigned short* text, unsigned length, int mode, void* userData,
                        std::vector<QD_JapaneseMorpheme*>& out,
                        std::vector<QD_XMA_Result*>* results = nullptr);

  // The allocator of later calls (the analyzer makes its pool anew every
  // so many runs); not owned.
  void SetMorphemeAllocator(QD_JapaneseMorphemeAllocator* allocator) { allocator_ = allocator; }

  // Theories the beam took from the heap rather than the pool: after a
  // warm-up, segmenting the same text again adds none.
  std::size_t TheoriesAllocated() const { return allocated_; }
  const QD_YZT_SpareTheoryPool& Pool() const { return pool_; }

  // The final passes, each appending to out without scoring.
  void ProcessCompoundVerb(const unsigned short* text, QD_YZT_SegmentationTheory& out,
                           const QD_YZT_SegmentationTheory& in) const;
  void ProcessMiddleDot(const unsigned short* text, QD_YZT_SegmentationTheory& out,
                        const QD_YZT_SegmentationTheory& in) const;
  void ProcessLessThanLimitKatakana(const unsigned short* text, QD_YZT_SegmentationTheory& out,
                                    const QD_YZT_SegmentationTheory& in) const;

 private:
  bool InternalSegment(const unsigned short* text, unsigned length, int mode, void* userData,
                       std::vector<QD_JapaneseMorpheme*>& out,
                       std::vector<QD_XMA_Result*>* results);
  std::unique_ptr<QD_YZT_SegmentationTheory> TakeTheory();
  // A theory from the pool made a copy of from.
  std::unique_ptr<QD_YZT_SegmentationTheory> TakeCopyOf(const QD_YZT_SegmentationTheory& from);
  void Discard(QD_YZT_TheoryManager& set, uint32_t i);
  void OutputKatakanaStringWithMiddleDot(const unsigned short* start, const unsigned short* end,
                                         uint32_t first, uint32_t last,
                                         QD_YZT_SegmentationTheory& out,
                                         const QD_YZT_SegmentationTheory& in) const;
  QD_JapaneseMorpheme* CreateKatakanaMorpheme(const unsigned short* text, unsigned length) const;
  QD_JapaneseMorpheme* UnknownOver(const unsigned short* text, unsigned length) const;
  void DoKatakanaLimit(const unsigned short* text, QD_YZT_SegmentationTheory& out,
                       const QD_YZT_SegmentationTheory& in, uint32_t first, uint32_t end) const;

  const QD_JapaneseLanguageSupport* support_;
  const QD_Dictionary* dictionary_;
  const QD_LookupOptions* options_;
  QD_JapaneseMorphemeAllocator* allocator_;
  QD_XMA_Result_Allocator* results_;
  QD_TokenAllocator* tokens_;
  QD_YZT_SpareTheoryPool pool_;
  // The lattice's lists between calls, kept with their room.
  std::vector<std::vector<QD_JapaneseMorpheme*>> spareLists_;
  std::size_t allocated_ = 0;
};

#endif
