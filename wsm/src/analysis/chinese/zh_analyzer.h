// The implementation behind QD_ChineseMorphologicalAnalyzer (see
// zh_analyzer.cpp for the grouping of units into tokens and runs).
#ifndef QD_WSM_ZH_ANALYZER_H
#define QD_WSM_ZH_ANALYZER_H

#include "qd_chinese_language_support.h"
#include "qd_chinese_morphological_analyzer.h"
#include "qd_chinese_segmenter.h"
#include "analysis/chinese/zh_holding_pen.h"

#include <deque>
#include <memory>
#include <vector>

namespace qd::wsm::internal {

// Holds the analyzer's state between calls: the text waiting in pen_, the tokens waiting in queue_
// and the options in force. Copying is deleted because queue_ and the three pools are raw
// pointers, which a copy would share with the original.
class ZhAnalyzer {
 public:
  // Log channel of the input trace.
  static constexpr int kTraceChannel = 5;

  explicit ZhAnalyzer(QD_WUX_Coordinator& coordinator);
  ~ZhAnalyzer();
  ZhAnalyzer(const ZhAnalyzer&) = delete;
  ZhAnalyzer& operator=(const ZhAnalyzer&) = delete;

  // Needs both the segmenter and the dictionary; stopwords_ is not checked, so a valid analyzer
  // may still have none.
  bool IsValid() const { return segmenter_ != nullptr && dictionary_ != nullptr; }
  void SetBuffer(const QD_Char16Buf& buffer);
  // Sets the flag and does no segmentation itself, so text still in pen_ stays there until another
  // call handles it.
  void NoMoreData() { noMoreData_ = true; }
  int NextToken(QD_XMA_Result& result);
  int DecomposeCompound(const QD_XMA_Result& result, QD_CompoundComponent* components,
                        unsigned& count) const;
  void GetOptions(QD_WUX_InstanceOptions& options) const { options = options_; }
  void SetOptions(const QD_WUX_InstanceOptions& options);
  int GetReadingForToken(QD_XMA_Result& result, unsigned type, unsigned flags,
                         unsigned short separator, unsigned short unknownMark,
                         QD_Reading_Array* readings);

  // The three pool accessors return null until the pools have been set up.
  const QD_ChineseMorphemeAllocator* Morphemes() const { return morphemes_; }
  const QD_XMA_Result_Allocator* Results() const { return results_; }
  QD_TokenAllocator* Tokens() const { return tokens_; }

 private:
  void Initialise();
  void Teardown();
  void Process(const unsigned short* text, unsigned length, bool trace);
  void Take(const unsigned short* units, unsigned n);
  void Emit(const unsigned short* units, unsigned n, uint32_t type);
  void PerformSegmentation();
  void Queue(QD_XMA_Result* token);
  void DeleteToken(const QD_XMA_Result* token) const;
  void DiscardQueue();
  bool QualifyingSubSegmentation(const QD_XMA_Result& token,
                                 std::vector<QD_XMA_Result*>& parts) const;
  bool Expand(const QD_XMA_Result& token, QD_CompoundComponent* components, unsigned capacity,
              unsigned& count) const;
  void DeleteTokens(std::vector<QD_XMA_Result*>& tokens) const;

  // Declared first and so destroyed last, after the queue, the pen and the support object below.
  std::unique_ptr<QD_Chinese_Segmenter> segmenter_;
  // Unlike the pools further down, this pointer, stopwords_ and coordinator_ have no default
  // value, so the constructor must set them before anything reads them.
  const QD_Dictionary* dictionary_;
  const QD_KeywordDictionary* stopwords_;
  uint32_t offset_ = 0;
  bool noMoreData_ = false;
  // Holds raw pointers: popping or clearing the deque frees no token, so code that removes one
  // must hand it on or delete it.
  std::deque<QD_XMA_Result*> queue_;
  ZhHoldingPen pen_;
  QD_WUX_InstanceOptions options_;
  QD_ChineseLanguageSupport support_;
  QD_WUX_Coordinator* coordinator_;
  QD_ChineseMorphemeAllocator* morphemes_ = nullptr;
  QD_XMA_Result_Allocator* results_ = nullptr;
  QD_TokenAllocator* tokens_ = nullptr;
  // Reused for every run, so that segmenting allocates nothing once warm.
  std::vector<QD_XMA_Result*> segmented_;
};

// What the tests observe of an analyzer: its pools.
struct ZhAnalyzerAccess {
  // The pointer is borrowed: impl_ keeps ownership, so a caller must neither delete it nor use it
  // after the analyzer is gone.
  static ZhAnalyzer* Get(QD_ChineseMorphologicalAnalyzer& a) { return a.impl_.get(); }
};

} // namespace qd::wsm::internal

#endif
