// The Japanese morphological analyzer: UTF-16 text in, tokens out, by the
// streaming protocol of qd_morphological_analyzer.h. The text is taken in
// chunks of at most 100 units; runs of segmentable text go to the Japanese
// segmenter, every other unit becomes a one-unit token of its own
// (punctuation, white space, control or undefined), and tokens pass a
// stop-word check on their way to the output queue. For a token it has
// returned, the analyzer also gives compound parts, kana readings and the
// normalised spelling through its coordinator.
#ifndef QD_JAPANESE_MORPHOLOGICAL_ANALYZER_H
#define QD_JAPANESE_MORPHOLOGICAL_ANALYZER_H

#include "qd_kyt_export.h"
#include "qd_morphological_analyzer.h"
#include "qd_reading_interfaces.h"
#include "qd_yzt_coordinator.h"
#include "qd_yzt_instance_options.h"

#include <memory>

class QD_KYT_EXPORT QDX_JapaneseMorphologicalAnalyzer : public QD_MorphologicalAnalyzer {
 public:
  ~QDX_JapaneseMorphologicalAnalyzer() override;
  virtual void GetOptions(QD_YZT_InstanceOptions& options) const = 0;
  virtual void SetOptions(const QD_YZT_InstanceOptions& options) = 0;
};

class x_JapaneseMorphologicalAnalyzer;

class QD_KYT_EXPORT QD_JapaneseMorphologicalAnalyzer : public QDX_JapaneseMorphologicalAnalyzer {
 public:
  // Over the coordinator's dictionary and stop words with a copy of its
  // instance options; the coordinator must outlive the analyzer.
  explicit QD_JapaneseMorphologicalAnalyzer(QD_YZT_Coordinator& coordinator);
  ~QD_JapaneseMorphologicalAnalyzer() override;
  QD_JapaneseMorphologicalAnalyzer(const QD_JapaneseMorphologicalAnalyzer&) = delete;
  QD_JapaneseMorphologicalAnalyzer& operator=(const QD_JapaneseMorphologicalAnalyzer&) = delete;

  // The coordinator is valid and has a dictionary.
  bool IsValid() const override;
  // Both ignored when not valid.
  void SetBuffer(const QD_Char16Buf& buffer) override;
  void NoMoreData() override;
  // -1 when not valid; 1 a token, -2 a token cut to the caller's room, 3 no
  // token now (give more text or call NoMoreData), 2 the end of the text.
  int NextToken(QD_XMA_Result& result) override;
  // count: the array's capacity on entry, parts written on return. 1 (0
  // parts for a token that is not split), -51 for a null array or capacity
  // 0, -1 when the capacity is too small or the analyzer is not valid.
  int DecomposeCompound(const QD_XMA_Result& result, QD_CompoundComponent* components,
                        unsigned& count) const override;
  void GetOptions(QD_YZT_InstanceOptions& options) const override;
  // Discards the queued tokens, then rebuilds the segmenter and the pools.
  void SetOptions(const QD_YZT_InstanceOptions& options) override;
  // The reading request of the reading context for the token; -1 without a
  // reading environment (the coordinator's error text says why), -50
  // without implementation.
  int GetReadingForToken(const QD_XMA_Result& result, unsigned value, unsigned flags,
                         unsigned short separator, unsigned short unknown,
                         QD_Reading_Array* readings);
  // 1 the form written whole, -2 cut, 2 no dictionary holds the token, -1
  // without a normalisation environment (the error text says why), -50
  // without implementation.
  int GetNormalizedToken(const QD_XMA_Result& result, QD_Normalize_Result* normalized);

 private:
  std::unique_ptr<x_JapaneseMorphologicalAnalyzer> impl_;
};

#endif
