// The Korean streaming analyzer: built on a valid QD_HVQ_Coordinator (and
// never outliving it), it cuts the caller's UTF-16 buffer into runs by
// character class. Runs of Korean characters and digits go to the Korean
// engine, 20 units at most at a time, and every word the engine returns is
// one token with its type, part of speech, dictionary form (with 다 added
// to predicates), stop-word and maybe-compound flags. White space,
// controls, punctuation, symbols, Latin words, numbers and other scripts
// are tokenised here.
//
// NextToken returns 1 for a token, -2 for a token whose text or dictionary
// form was cut to the caller's room (its offsets stay true), 2 at the end
// of the buffer, -51 when the result's text capacity is below 2 or the
// analyzer is not valid. The engine's state is process-wide: two analyzers
// must not be used at the same time, and one analyzer by one thread at a
// time.
#ifndef QD_KOREAN_MORPHOLOGICAL_ANALYZER_H
#define QD_KOREAN_MORPHOLOGICAL_ANALYZER_H

#include <memory>

#include "qd_hvq_coordinator.h"
#include "qd_hvq_instance_options.h"
#include "qd_hwr_export.h"
#include "qd_morphological_analyzer.h"

class x_KoreanMorphologicalAnalyzer;

class QD_HWR_EXPORT QD_KoreanMorphologicalAnalyzer : public QD_MorphologicalAnalyzer {
 public:
  // An invalid coordinator gives an invalid analyzer whose calls return -51.
  explicit QD_KoreanMorphologicalAnalyzer(const QD_HVQ_Coordinator& coordinator);
  ~QD_KoreanMorphologicalAnalyzer() override;
  QD_KoreanMorphologicalAnalyzer(const QD_KoreanMorphologicalAnalyzer&) = delete;
  QD_KoreanMorphologicalAnalyzer& operator=(const QD_KoreanMorphologicalAnalyzer&) = delete;

  bool IsValid() const override;
  // Remembers the buffer (not copied) and drops any pending engine words.
  void SetBuffer(const QD_Char16Buf& buffer) override;
  int NextToken(QD_XMA_Result& result) override;
  // The compound-noun components of the token's dictionary form (or text):
  // 1, -2 when there were more than `count`, -51 for a null array or a
  // count of 0. A word that does not split gives count 0.
  int DecomposeCompound(const QD_XMA_Result& result, QD_CompoundComponent* components,
                        unsigned& count) const override;
  // The token's keywords with their offsets in the token; as above.
  int GetKeywords(const QD_XMA_Result& result, QD_KeywordComponent* keywords,
                  unsigned& count) const override;

  void GetOptions(QD_HVQ_InstanceOptions& options) const;
  void SetOptions(const QD_HVQ_InstanceOptions& options);

 private:
  std::unique_ptr<x_KoreanMorphologicalAnalyzer> impl_;
};

#endif
