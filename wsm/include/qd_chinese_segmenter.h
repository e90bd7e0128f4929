// The Chinese segmenter: decides where the words are in a run of Chinese
// text. It has the morpheme shoppe build the lattice of candidate words,
// walks the text position by position keeping at most ten partial
// segmentations (theories), extends, branches and prunes them, and hands
// back one token record per word of the cheapest theory. It can glue free
// single characters to their neighbours and splits person names into
// surname and given name, learning the given names it has seen.
#ifndef QD_CHINESE_SEGMENTER_H
#define QD_CHINESE_SEGMENTER_H

#include "qd_dictionary.h"
#include "qd_keyword_dictionary.h"
#include "qd_token_allocator.h"
#include "qd_wsm_export.h"
#include "qd_xma_result.h"
#include "qd_xma_result_allocator.h"

#include <memory>
#include <vector>

class QD_ChineseLanguageSupport;
class QD_ChineseMorpheme;
class QD_ChineseMorphemeAllocator;
class QD_Chinese_MorphemeShoppe;
class QD_Chinese_SegmentationTheory;

namespace qd::wsm::internal {
class ZhTheoryManager;
}

class QD_WSM_EXPORT QD_Chinese_Segmenter {
 public:
  // Capacity of the live list, the branch list and the theory pool.
  static constexpr unsigned kTheories = 10;

  // None of the pointers is owned.
  QD_Chinese_Segmenter(const QD_ChineseLanguageSupport* support, const QD_Dictionary* dictionary,
                       bool specialCaseSingleHanzi, QD_ChineseMorphemeAllocator* morphemes,
                       QD_XMA_Result_Allocator* results, QD_TokenAllocator* tokens);
  virtual ~QD_Chinese_Segmenter();
  QD_Chinese_Segmenter(const QD_Chinese_Segmenter&) = delete;
  QD_Chinese_Segmenter& operator=(const QD_Chinese_Segmenter&) = delete;

  // Appends one record per chosen word, in text order (start 0, end the
  // word's length), and returns 1; returns 0 and appends nothing when no
  // segmentation survives. options goes to every dictionary lookup as its
  // user data. The records belong to the caller, who gives them and their
  // texts back to the two allocators.
  int SegmentThisText(const unsigned short* text, unsigned length,
                      std::vector<QD_XMA_Result*>& results, void* options) const;
  // The same for one token: only segmentations of at least two words count.
  int SubSegmentThisText(const unsigned short* text, unsigned length,
                         std::vector<QD_XMA_Result*>& results, void* options) const;
  // mode 1 segments, mode 2 sub-segments (at least mode words).
  int InternalSegmentThisText(const unsigned short* text, unsigned length, unsigned mode,
                              std::vector<QD_XMA_Result*>& results, void* options) const;

  // A given name learned by the name step (exact lookup).
  bool FindExactGivenName(const unsigned short* text, unsigned length) const;

  // Whether the shortcuts are taken, here and in the lattice (by default
  // they are); without them every call takes the general path, which the
  // comparison tests hold the shortcuts against.
  void SetShortcuts(bool on);

 private:
  std::unique_ptr<QD_Chinese_SegmentationTheory> GlueSingleHanzi(
      const QD_Chinese_SegmentationTheory& best) const;
  std::unique_ptr<QD_Chinese_SegmentationTheory> SegmentChineseName(
      const unsigned short* text, const QD_Chinese_SegmentationTheory& theory) const;
  void FinalAnswer(const QD_Chinese_SegmentationTheory& theory,
                   std::vector<QD_XMA_Result*>& results) const;
  // A word the name step splits or looks up: longer than one unit, a person
  // name whose second word marks the surname first.
  static bool IsNameWord(const QD_ChineseMorpheme& word);
  static bool HasNameWord(const QD_Chinese_SegmentationTheory& theory);

  const QD_ChineseLanguageSupport* support_;
  [[maybe_unused]] const QD_Dictionary* dictionary_; // given at construction; not read here
  // Spare theories kept for reuse across positions and calls.
  std::unique_ptr<qd::wsm::internal::ZhTheoryManager> pool_;
  bool specialCaseSingleHanzi_;
  QD_ChineseMorphemeAllocator* morphemes_;
  QD_XMA_Result_Allocator* results_;
  QD_TokenAllocator* tokens_;
  std::unique_ptr<QD_KeywordDictionary> givenNames_;
  // One lattice for every call: its lists keep their room between runs.
  std::unique_ptr<QD_Chinese_MorphemeShoppe> shoppe_;
  bool shortcuts_ = true;
};

#endif
