// Result iterators: none for an absent type, a generic one over single
// values and vectors, and one per kind of sparse payload.
#include "framework/result_kinds.h"
#include "qd_blackboard.h"
#include "qd_vxp_result.h"

#include <cstring>

// Walks the elements of one notice through a common interface. The factory at the end looks the
// notice up and picks the iterator by storage kind; the iterator then points a single result
// object at one element after another. A result obtained from Next or At therefore changes with
// the next such call. The iterators keep plain pointers to notice data, which must outlive them.
QD_VXP_ResultIterator::~QD_VXP_ResultIterator() {}

namespace qd::vxpcore::internal {
namespace {

// Lets a caller loop over a missing type without a special case: the size is 0 and the first Next
// already gives null.
class QD_VXP_NoDataResultIteratorImp : public QD_VXP_ResultIterator {
 public:
  explicit QD_VXP_NoDataResultIteratorImp(unsigned type) : type_(type) {}
  unsigned Size() const override { return 0; }
  unsigned Type() const override { return type_; }
  const QD_VXP_Result* Next() override { return nullptr; }
  const QD_VXP_Result* At(unsigned long) override { return nullptr; }
  void Reset() override {}

 private:
  unsigned type_;
};

class QD_VXP_GenericResultIteratorImp : public QD_VXP_ResultIterator {
 public:
  // Needs a notice with metadata, which the factory checks before choosing this class.
  QD_VXP_GenericResultIteratorImp(const QD_Blackboard* blackboard, const QD_Notice* notice,
                                  unsigned type)
      : blackboard_(blackboard), notice_(notice), type_(type) {
    const QD_Notice_Metadata* m = notice->GetMetadata();
    storage_ = m->storage_kind;
    // Storage kind 5 and unknown element kinds have no result class: such an
    // iterator counts its elements but hands out nothing.
    result_ = CreateGenericResult(m->storage_kind, m->element_kind);
    // For a vector without data the header stays all zero, so the iterator is empty.
    if (storage_ == QD_NOTICE_VECTOR && notice->GetData() != nullptr)
      std::memcpy(&header_, notice->GetData(), sizeof header_);
  }
  // Anything but a vector counts as a single element.
  unsigned Size() const override { return storage_ == QD_NOTICE_VECTOR ? header_.count : 1; }
  unsigned Type() const override { return type_; }
  const QD_VXP_Result* Next() override {
    if (result_ == nullptr || position_ >= Size()) return nullptr;
    switch (storage_) {
    case QD_NOTICE_VECTOR:
      // Elements lie back to back: with an element size of 12, position 2 starts at byte 24.
      result_->SetData(static_cast<unsigned char*>(header_.elements) +
                       static_cast<size_t>(header_.element_size) * position_);
      break;
    case QD_NOTICE_CHAR16_TEXT:
      result_->SetData(notice_->GetData());
      // The notice's size is in bytes and the length in 16-bit units, so 10 bytes make a length of
      // 5.
      result_->SetLength(static_cast<unsigned>(notice_->GetSize() / 2));
      break;
    // The data pointer is passed on unread; for a single integer its value is the datum itself.
    default: result_->SetData(notice_->GetData()); break;
    }
    ++position_;
    return result_.get();
  }
  // Moves the iteration as well: after At(4), Next continues with element 5.
  const QD_VXP_Result* At(unsigned long index) override {
    if (index >= Size()) return nullptr;
    position_ = static_cast<uint32_t>(index);
    return Next();
  }
  void Reset() override { position_ = 0; }

 private:
  std::unique_ptr<QD_VXP_GenericResultImp> result_;
  [[maybe_unused]] const QD_Blackboard*
      blackboard_; // given like the other iterators, not read here
  const QD_Notice* notice_;
  uint32_t position_ = 0;
  unsigned type_;
  uint64_t storage_ = 0;
  QD_Notice_VectorHeader header_{0, 0, nullptr};
};

// Reads a payload made of a 16-byte area with the vector header, one 8-byte pointer per entry, and
// one 4-byte token index per entry. With 3 entries the pointers start at byte 16 and the indices
// at byte 16 + 24 = 40.
template <typename Result>
class SparseIterator : public QD_VXP_ResultIterator {
 public:
  SparseIterator(const QD_Blackboard* blackboard, const QD_Notice* notice, unsigned type)
      : blackboard_(blackboard), notice_(notice), type_(type) {
    const auto* payload = static_cast<const unsigned char*>(notice->GetData());
    // Leaves the count at 0, so the null entry pointers are never read.
    if (payload == nullptr) return;
    QD_Notice_VectorHeader h;
    std::memcpy(&h, payload, sizeof h);
    count_ = h.count;
    entries_ = payload + 16;
    indices_ = entries_ + 8 * static_cast<size_t>(count_);
  }
  unsigned Size() const override { return count_; }
  unsigned Type() const override { return type_; }
  const QD_VXP_Result* Next() override {
    if (position_ >= count_) return nullptr;
    Fill(position_++);
    return &result_;
  }
  // Does not move the iteration, unlike At of the generic iterator: Next goes on from where it
  // was.
  const QD_VXP_Result* At(unsigned long index) override {
    if (index >= count_) return nullptr;
    Fill(static_cast<uint32_t>(index));
    return &result_;
  }
  void Reset() override { position_ = 0; }

 private:
  // Pairs the pointer and the token index that share position i. Callers check i against the count
  // first. The step of 8 relies on pointers being 8 bytes wide.
  void Fill(uint32_t i) {
    const unsigned char* packed;
    uint32_t token;
    std::memcpy(&packed, entries_ + 8 * static_cast<size_t>(i), sizeof packed);
    std::memcpy(&token, indices_ + 4 * static_cast<size_t>(i), sizeof token);
    result_.Set(token, packed);
  }

  Result result_;
  const unsigned char* entries_ = nullptr;
  const unsigned char* indices_ = nullptr;
  uint32_t count_ = 0;
  const QD_Blackboard* blackboard_;
  const QD_Notice* notice_;
  uint32_t position_ = 0;
  unsigned type_;
};

using QD_VXP_SparseVectorResultIteratorImp = SparseIterator<QD_VXP_ResultSparseVectorResultImp>;
using QD_VXP_Char16SparseVectorResultIteratorImp =
    SparseIterator<QD_VXP_ResultChar16SparseVectorResultImp>;

} // namespace
} // namespace qd::vxpcore::internal

// Returns a new iterator that the caller owns, never null. A null blackboard, an absent notice and
// a notice without metadata lead to the same empty iterator.
QD_VXP_ResultIterator* QD_VXP_CreateResultIterator(const QD_Blackboard* blackboard, unsigned type) {
  using namespace qd::vxpcore::internal;
  const QD_Notice* notice = blackboard != nullptr ? blackboard->FindNotice(type) : nullptr;
  if (notice == nullptr || notice->GetMetadata() == nullptr)
    return new QD_VXP_NoDataResultIteratorImp(type);
  switch (notice->GetMetadata()->storage_kind) {
  case QD_NOTICE_CHAR16_SPARSE:
    return new QD_VXP_Char16SparseVectorResultIteratorImp(blackboard, notice, type);
  case QD_NOTICE_CHAR8_SPARSE:
    return new QD_VXP_SparseVectorResultIteratorImp(blackboard, notice, type);
  // Takes vectors, texts and single values, and also storage kinds that have no result class.
  default: return new QD_VXP_GenericResultIteratorImp(blackboard, notice, type);
  }
}
