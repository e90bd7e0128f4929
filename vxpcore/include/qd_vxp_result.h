// Typed views of result notices: a result answers the accessor of its shape
// and throws QD_VXP_InvalidResultRequest for every other one; an iterator
// walks the elements of one notice and hands out one reused result.
#ifndef QD_VXP_RESULT_H
#define QD_VXP_RESULT_H

#include "qd_vxpcore_export.h"

#include <cstdint>
#include <memory>

class QD_Blackboard;
class QD_Notice;

// Derived from nothing; what() names the accessor that was asked for.
class QD_VXPCORE_EXPORT QD_VXP_InvalidResultRequest {
 public:
  explicit QD_VXP_InvalidResultRequest(const char* text) : text_(text) {}
  const char* what() const { return text_; }

 private:
  const char* text_;
};

class QD_VXPCORE_EXPORT QD_VXP_Result_StringVector {
 public:
  virtual unsigned Size() const = 0;
  virtual const char* Get(unsigned i) const = 0;
  virtual ~QD_VXP_Result_StringVector();
};

class QD_VXPCORE_EXPORT QD_VXP_Result_UTF16StringVector {
 public:
  virtual unsigned Size() const = 0;
  virtual const unsigned short* Get(unsigned i) const = 0;
  virtual ~QD_VXP_Result_UTF16StringVector();
};

class QD_VXPCORE_EXPORT QD_VXP_Result {
 public:
  virtual const unsigned short* AsUTF16String() const = 0;
  virtual const unsigned short* AsCountedUTF16String(unsigned& length) const = 0;
  virtual unsigned AsIntegerUTF16StringVectorPair(
      unsigned& index, const QD_VXP_Result_UTF16StringVector*& strings) const = 0;
  virtual unsigned AsIntegerStringVectorPair(unsigned& index,
                                             const QD_VXP_Result_StringVector*& strings) const = 0;
  virtual const char* AsString() const = 0;
  virtual unsigned AsUnsignedInteger() const = 0;
  virtual int AsSignedInteger() const = 0;
  virtual void AsIntegerPair(unsigned& a, unsigned& b) const = 0;
  virtual void AsIntegerTriple(unsigned& a, unsigned& b, unsigned& c) const = 0;
  virtual void AsUnsignedIntegerVector(unsigned* destination, unsigned count) const = 0;
  virtual double AsDouble() const = 0;
  virtual ~QD_VXP_Result();
};

class QD_VXPCORE_EXPORT QD_VXP_ResultIterator {
 public:
  virtual unsigned Size() const = 0;
  virtual unsigned Type() const = 0;
  // The next result, or null after the last. The result is overwritten by
  // the next call of Next or At.
  virtual const QD_VXP_Result* Next() = 0;
  virtual const QD_VXP_Result* At(unsigned long index) = 0;
  virtual void Reset() = 0;
  virtual ~QD_VXP_ResultIterator();
};

// A new iterator over the notice of `type` (never null); the caller
// deletes it. It stays valid until the blackboard is erased.
QD_VXPCORE_EXPORT QD_VXP_ResultIterator* QD_VXP_CreateResultIterator(
    const QD_Blackboard* blackboard, unsigned type);

#endif
