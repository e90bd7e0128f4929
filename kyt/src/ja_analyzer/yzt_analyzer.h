// The implementation behind QD_JapaneseMorphologicalAnalyzer: the chunking
// of the caller's buffers, the runs handed to the segmenter, the output
// queue and the hand-over of tokens (yzt_analyzer.cpp), and the token
// services (yzt_token_services.cpp).
#ifndef QD_KYT_JA_ANALYZER_YZT_ANALYZER_H
#define QD_KYT_JA_ANALYZER_YZT_ANALYZER_H

#include "ja_analyzer/yzt_segmenter.h"
#include "qd_japanese_language_support.h"
#include "qd_japanese_morphological_analyzer.h"

#include <deque>
#include <memory>
#include <vector>

class QD_JapaneseMorphemeAllocator;
class QD_KeywordDictionary;
class QD_TokenAllocator;
class QD_XMA_Result_Allocator;

// Holds the state of one text at a time: queue_ has the finished tokens, pending_ the units still
// to be segmented, and buffer_ from consumed_ on what has not been read. Tokens are raw pointers
// into results_ and tokens_, so each one has to be handed over or recycled before those pools are
// replaced.
class x_JapaneseMorphologicalAnalyzer : public QDX_JapaneseMorphologicalAnalyzer {
 public:
  static constexpr unsigned kChunk = 100;

  explicit x_JapaneseMorphologicalAnalyzer(QD_YZT_Coordinator& coordinator);
  ~x_JapaneseMorphologicalAnalyzer() override;
  x_JapaneseMorphologicalAnalyzer(const x_JapaneseMorphologicalAnalyzer&) = delete;
  x_JapaneseMorphologicalAnalyzer& operator=(const x_JapaneseMorphologicalAnalyzer&) = delete;

  bool IsValid() const override { return dictionary_ != nullptr; }
  void SetBuffer(const QD_Char16Buf& buffer) override;
  // Only sets the flag. NextToken acts on it, and SetBuffer takes it to mean that the next buffer
  // starts a new text.
  void NoMoreData() override { noMoreData_ = true; }
  int NextToken(QD_XMA_Result& result) override;
  int DecomposeCompound(const QD_XMA_Result& result, QD_CompoundComponent* components,
                        unsigned& count) const override;
  void GetOptions(QD_YZT_InstanceOptions& options) const override { options = options_; }
  void SetOptions(const QD_YZT_InstanceOptions& options) override;

  int GetReadingForToken(const QD_XMA_Result& result, unsigned value, unsigned flags,
                         unsigned short separator, unsigned short unknown,
                         QD_Reading_Array* readings);
  int GetNormalizedResult(const QD_XMA_Result& result, QD_Normalize_Result* normalized);

 private:
  void Rebuild();
  void ProcessChunk();
  bool SegmentBefore(unsigned short unit) const;
  void SegmentPending();
  void Emit(unsigned short unit, uint32_t type);
  void Queue(QD_XMA_Result* token);
  void Recycle(QD_XMA_Result* token) const;
  void DiscardQueue();
  int HandOver(QD_XMA_Result& result);
  int HandOverWhitespace(QD_XMA_Result& result);

  // The token services' helpers.
  int Decompose(const QD_XMA_Result& token, QD_CompoundComponent* components, unsigned capacity,
                unsigned& added, bool nested) const;
  bool SegmentCompoundWithPattern(const QD_XMA_Result& token,
                                  std::vector<QD_XMA_Result*>& parts) const;
  QD_XMA_Result* CreateSimpleResult(const unsigned short* text, unsigned length) const;
  bool IsCompoundInDictionary(const unsigned short* text, unsigned length) const;
  void DeleteTokens(std::vector<QD_XMA_Result*>& tokens) const;

  // Must be declared before support_, which is constructed from it.
  QD_YZT_InstanceOptions options_;
  // The segmenter holds its address, and Rebuild changes its filter in place.
  QD_LookupOptions lookup_;
  // Null makes the analyzer invalid. Like stopwords_, it comes from the coordinator and is not
  // freed here.
  const QD_Dictionary* dictionary_;
  const QD_KeywordDictionary* stopwords_;
  QD_JapaneseLanguageSupport support_;
  // Points to the support object, the lookup options and the three pools, so it is made again
  // whenever Rebuild replaces them.
  std::unique_ptr<QD_YZT_Segmenter> segmenter_;
  bool noMoreData_ = false;
  // Offset of the next unit to be read, counted from the start of the text and not of the buffer.
  uint32_t position_ = 0;
  // A copy of the units, since a run may go on after the caller's buffer has been replaced.
  std::vector<unsigned short> pending_;
  std::deque<QD_XMA_Result*> queue_;
  QD_YZT_Coordinator* coordinator_;
  // The three pools are made and deleted through support_, in Rebuild and the destructor; this one
  // is also renewed between runs.
  QD_JapaneseMorphemeAllocator* morphemes_ = nullptr;
  QD_XMA_Result_Allocator* results_ = nullptr;
  QD_TokenAllocator* tokens_ = nullptr;
  // Segmenter runs since the morpheme pool was made, counted only while FreeMemoryInterval is not
  // zero.
  unsigned runs_ = 0;
  const unsigned short* buffer_ = nullptr;
  unsigned length_ = 0;
  unsigned consumed_ = 0;
  // Reused for every run.
  std::vector<QD_XMA_Result*> segmented_;
};

#endif
