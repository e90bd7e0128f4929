// One record per named entity of a processed document: the named-entity
// iterator walks the parallel entity notices of a context in step and gives
// each entity's texts (as written, normalised, and resolved through its
// chain), its type, source, token span and character span. An iterator reads
// the context's results as they stand at its creation; destroy it before the
// context processes another document or drops its results. An entity that
// breaks the notices' invariants (a token span outside the tokens or the raw
// text, a chain identifier or normalised text outside their notices) ends
// the iteration with a logged error. One thread at a time, as its context.
#ifndef QD_VXP_NE_ITERATOR_H
#define QD_VXP_NE_ITERATOR_H

#include "qd_vxpcore_export.h"

class QD_VXP_Context;
class QD_VXP_NE_Iterator;

class QD_VXPCORE_EXPORT QD_VXP_NE_Iterator_Factory {
 public:
  // A new factory: strip affixes on, consistent type off.
  static QD_VXP_NE_Iterator_Factory* Create();

  virtual void Destroy() = 0;
  // Kept and reported only: the texts are the same whatever its value.
  virtual void SetStripAffixes(bool on) = 0;
  virtual bool GetStripAffixes() const = 0;
  // With consistent typing every occurrence of a normalised text reports
  // the type of its first occurrence.
  virtual void SetConsistentType(bool on) = 0;
  virtual bool GetConsistentType() const = 0;
  virtual QD_VXP_NE_Iterator* CreateIterator(const QD_VXP_Context* context) = 0;

 protected:
  virtual ~QD_VXP_NE_Iterator_Factory();
};

// Texts are zero-terminated UTF-16, valid until the next Next() or the
// iterator's destruction. After Next() has returned false the accessors
// keep reporting the last entity.
class QD_VXPCORE_EXPORT QD_VXP_NE_Iterator {
 public:
  virtual void Destroy() = 0;
  virtual bool Next() = 0;
  // The number of entities in the entity notice.
  virtual unsigned Size() const = 0;
  virtual const unsigned short* GetRawNamedEntity() const = 0;
  virtual const unsigned short* GetNamedEntity() const = 0;
  virtual unsigned GetNamedEntityChainId() const = 0;
  virtual const unsigned short* GetResolvedNamedEntity() const = 0;
  virtual unsigned GetType() const = 0;
  virtual unsigned GetSource() const = 0;
  virtual unsigned GetStartTokenIndex() const = 0;
  // The token after the entity's last.
  virtual unsigned GetEndTokenIndex() const = 0;
  virtual unsigned GetStartCharacterOffset() const = 0;
  virtual unsigned GetEndCharacterOffset() const = 0;
  // The current position; all ones before the first Next().
  virtual unsigned GetIndex() const = 0;
  // Null when the type or source name notice has no element for the entity.
  virtual const unsigned short* GetTypeString() const = 0;
  virtual const unsigned short* GetSourceString() const = 0;

 protected:
  virtual ~QD_VXP_NE_Iterator();
};

#endif
