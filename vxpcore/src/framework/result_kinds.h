// The result classes behind QD_VXP_Result: the base throws for every
// accessor, each class answers the accessors of its one shape.
#ifndef QD_VXPCORE_FRAMEWORK_RESULT_KINDS_H
#define QD_VXPCORE_FRAMEWORK_RESULT_KINDS_H

#include "qd_vxp_result.h"

#include <cstdint>
#include <memory>

namespace qd::vxpcore::internal {

class QD_VXP_ResultBaseImp : public QD_VXP_Result {
 public:
  const unsigned short* AsUTF16String() const override;
  const unsigned short* AsCountedUTF16String(unsigned& length) const override;
  unsigned AsIntegerUTF16StringVectorPair(
      unsigned& index, const QD_VXP_Result_UTF16StringVector*& strings) const override;
  unsigned AsIntegerStringVectorPair(unsigned& index,
                                     const QD_VXP_Result_StringVector*& strings) const override;
  const char* AsString() const override;
  unsigned AsUnsignedInteger() const override;
  int AsSignedInteger() const override;
  void AsIntegerPair(unsigned& a, unsigned& b) const override;
  void AsIntegerTriple(unsigned& a, unsigned& b, unsigned& c) const override;
  void AsUnsignedIntegerVector(unsigned* destination, unsigned count) const override;
  double AsDouble() const override;
};

// A result over one element at a data pointer that the iterator moves.
class QD_VXP_GenericResultImp : public QD_VXP_ResultBaseImp {
 public:
  virtual void SetData(void* data) { data_ = data; }
  // Only the UTF-16 text result uses it: the length of the text in units.
  virtual void SetLength(unsigned) {}

 protected:
  const unsigned char* bytes() const { return static_cast<const unsigned char*>(data_); }
  void* data_ = nullptr;
};

// Creates the result class for a storage and element kind, or null when
// no class exists for them.
std::unique_ptr<QD_VXP_GenericResultImp> CreateGenericResult(uint64_t storage_kind,
                                                             uint64_t element_kind);

// One packed string list of a sparse payload.
template <typename Base, typename Unit>
class PackedStringList : public Base {
 public:
  void Set(uint32_t count, const unsigned char* offsets, const Unit* area) {
    count_ = count;
    offsets_ = offsets;
    area_ = area;
  }
  unsigned Size() const override { return count_; }
  const Unit* Get(unsigned i) const override;

 private:
  uint32_t count_ = 0;
  const unsigned char* offsets_ = nullptr;
  const Unit* area_ = nullptr;
};

using QD_VXP_Result_StringVectorImp = PackedStringList<QD_VXP_Result_StringVector, char>;
using QD_VXP_Result_UTF16StringVectorImp =
    PackedStringList<QD_VXP_Result_UTF16StringVector, unsigned short>;

// A sparse entry: token index and its string list.
class QD_VXP_ResultSparseVectorResultImp : public QD_VXP_ResultBaseImp {
 public:
  // `packed` is the start of the entry's packed list.
  void Set(uint32_t token_index, const unsigned char* packed);
  unsigned AsIntegerStringVectorPair(unsigned& index,
                                     const QD_VXP_Result_StringVector*& strings) const override;

 private:
  uint32_t token_index_ = 0;
  QD_VXP_Result_StringVectorImp strings_;
};

class QD_VXP_ResultChar16SparseVectorResultImp : public QD_VXP_ResultBaseImp {
 public:
  void Set(uint32_t token_index, const unsigned char* packed);
  unsigned AsIntegerUTF16StringVectorPair(
      unsigned& index, const QD_VXP_Result_UTF16StringVector*& strings) const override;

 private:
  uint32_t token_index_ = 0;
  QD_VXP_Result_UTF16StringVectorImp strings_;
};

} // namespace qd::vxpcore::internal

#endif
