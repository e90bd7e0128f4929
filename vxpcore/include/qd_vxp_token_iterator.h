// One record per token of a processed document: the token iterator walks
// the tokens notice of a context and presents, for the current token, the
// matching entry of every other token-level notice (forms, offsets, part of
// speech, stopword mark, source, analyses, compound components, readings).
// Texts point into the context's results (or, for the components of an
// alternative compound, into the iterator) and stay valid until the
// context processes another document or drops its results. Before the first
// Next() and after Next() has returned false every accessor of the current
// token gives null or 0. One thread at a time, as its context.
#ifndef QD_VXP_TOKEN_ITERATOR_H
#define QD_VXP_TOKEN_ITERATOR_H

#include "qd_vxpcore_export.h"

class QD_VXP_Context;
class QD_VXP_TokenIterator;

class QD_VXPCORE_EXPORT QD_VXP_TokenIteratorFactory {
 public:
  // A new factory with both flags false.
  static QD_VXP_TokenIteratorFactory* Create();

  virtual void Destroy() = 0;
  virtual void SetReturnCompoundComponents(bool on) = 0;
  virtual void SetReturnReadings(bool on) = 0;
  virtual bool GetReturnCompoundComponents() const = 0;
  virtual bool GetReturnReadings() const = 0;
  // A new iterator over the context's current results, with the flags as
  // they are now. Destroy it while the context still exists.
  virtual QD_VXP_TokenIterator* CreateIterator(const QD_VXP_Context* context) = 0;

 protected:
  virtual ~QD_VXP_TokenIteratorFactory();
};

class QD_VXPCORE_EXPORT QD_VXP_TokenIterator {
 public:
  virtual void Destroy() = 0;
  virtual bool Next() = 0;
  // Steps through the token's analyses; the first call selects analysis 0,
  // and during the loop the form accessors give that analysis.
  virtual bool NextAnalysis() = 0;
  // Steps through the token's alternative compounds; during the loop the
  // compound accessors give the current alternative's components.
  virtual bool NextAlternativeCompound() = 0;
  virtual unsigned Size() const = 0;
  virtual unsigned GetNumberOfAnalyses() const = 0;
  virtual unsigned GetNumberOfAlternativeCompounds() const = 0;
  virtual const unsigned short* GetToken() const = 0;
  virtual const unsigned short* GetStemForm() const = 0;
  virtual const unsigned short* GetNormalForm() const = 0;
  virtual const unsigned short* GetManyToOneNormalForm() const = 0;
  virtual const unsigned short* GetLemmaForm() const = 0;
  virtual const unsigned short* GetRootForm() const = 0;
  virtual unsigned GetNumberOfCompoundComponents() const = 0;
  virtual const unsigned short* GetCompoundComponent(unsigned i) const = 0;
  virtual unsigned GetNumberOfReadings() const = 0;
  virtual const unsigned short* GetReading(unsigned i) const = 0;
  virtual const char* GetPartOfSpeech() const = 0;
  virtual unsigned GetStartOffset() const = 0;
  virtual unsigned GetEndOffset() const = 0;
  // The current token's position (0 for the first); all ones before the
  // first Next().
  virtual unsigned GetIndex() const = 0;
  virtual bool IsStopword() const = 0;
  virtual unsigned GetSourceId() const = 0;
  // The name of source i, whatever the current token.
  virtual const unsigned short* GetSourceName(unsigned i) const = 0;

 protected:
  virtual ~QD_VXP_TokenIterator();
};

#endif
