// The two bases of every morphological analyzer of the suite.
//
// A caller fills an option set, builds a coordinator from it (the coordinator
// holds the language resources that all its analyzers share read-only),
// builds analyzers on the coordinator and drives each through the streaming
// protocol:
//   1. SetBuffer(piece) hands over the next piece of the document (the caller
//      keeps it alive until every token of it has been taken);
//   2. NextToken(result) returns 1 for a token, -2 for a token cut to the
//      caller's capacities, 3 when the analyzer wants more text;
//   3. after the last piece, NoMoreData(), then NextToken until it returns 2.
// Offsets count UTF-16 units from the start of the document across pieces;
// the next SetBuffer after NoMoreData starts a new document at offset 0.
#ifndef QD_MORPHOLOGICAL_ANALYZER_H
#define QD_MORPHOLOGICAL_ANALYZER_H

#include "qd_char16buf.h"
#include "qd_opts.h"
#include "qd_wsm_export.h"
#include "qd_xma_result.h"

// Base of the analyzers' coordinators; failures are reported through
// IsValid and the error text, never by throwing.
class QD_WSM_EXPORT QD_MA_Coordinator : public QD_Validator {
 public:
  ~QD_MA_Coordinator() override;
};

class QD_WSM_EXPORT QD_MorphologicalAnalyzer : public QD_Validator {
 public:
  QD_MorphologicalAnalyzer();
  ~QD_MorphologicalAnalyzer() override;

  // Records the piece's begin, end and cursor; analyzers override it.
  virtual void SetBuffer(const QD_Char16Buf& buffer);
  // The document has ended; the base does nothing.
  virtual void NoMoreData();
  virtual int NextToken(QD_XMA_Result& result) = 0;
  // count: capacity of `components` on entry, components written on return.
  // The base splits nothing: -51 (and count 0) for a null array or a
  // capacity of 0, else count 0 and 1.
  virtual int DecomposeCompound(const QD_XMA_Result& result, QD_CompoundComponent* components,
                                unsigned& count) const;
  // As DecomposeCompound, for keywords.
  virtual int GetKeywords(const QD_XMA_Result& result, QD_KeywordComponent* keywords,
                          unsigned& count) const;

 protected:
  const unsigned short* bufferBegin_;
  const unsigned short* bufferEnd_;
  const unsigned short* cursor_; // the next unit to analyse
};

#endif
