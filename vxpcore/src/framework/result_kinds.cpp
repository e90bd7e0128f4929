// The result classes: which accessor each answers and how it reads its
// element.
#include "framework/result_kinds.h"

#include "qd_vxp_notice.h"

#include <algorithm>
#include <cstring>

// Gives typed access to one element of a notice. An iterator sets the element's address, or its
// token index and packed strings, and the caller then uses the accessor that fits the notice type.
// The base class throws from each accessor, and a result class overrides those its element can
// answer. Values are read at the time of the call, mostly straight from the payload.
QD_VXP_Result::~QD_VXP_Result() {}
QD_VXP_Result_StringVector::~QD_VXP_Result_StringVector() {}
QD_VXP_Result_UTF16StringVector::~QD_VXP_Result_UTF16StringVector() {}

namespace qd::vxpcore::internal {

namespace {

// Copies the bytes instead of casting the pointer, so the address needs no particular alignment
// for T.
template <typename T>
T Get(const unsigned char* at) {
  T v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

} // namespace

// Asking for the wrong form is an error, not an empty answer: the exception carries the name of
// the accessor that was called.
const unsigned short* QD_VXP_ResultBaseImp::AsUTF16String() const {
  throw QD_VXP_InvalidResultRequest("AsUTF16String");
}
const unsigned short* QD_VXP_ResultBaseImp::AsCountedUTF16String(unsigned&) const {
  throw QD_VXP_InvalidResultRequest("AsCountedUTF16String");
}
unsigned QD_VXP_ResultBaseImp::AsIntegerUTF16StringVectorPair(
    unsigned&, const QD_VXP_Result_UTF16StringVector*&) const {
  throw QD_VXP_InvalidResultRequest("AsIntegerUTF16StringVectorPair");
}
unsigned QD_VXP_ResultBaseImp::AsIntegerStringVectorPair(unsigned&,
                                                         const QD_VXP_Result_StringVector*&) const {
  throw QD_VXP_InvalidResultRequest("AsIntegerStringVectorPair");
}
const char* QD_VXP_ResultBaseImp::AsString() const {
  throw QD_VXP_InvalidResultRequest("AsString");
}
unsigned QD_VXP_ResultBaseImp::AsUnsignedInteger() const {
  throw QD_VXP_InvalidResultRequest("AsUnsignedInteger");
}
int QD_VXP_ResultBaseImp::AsSignedInteger() const {
  throw QD_VXP_InvalidResultRequest("AsSignedInteger");
}
void QD_VXP_ResultBaseImp::AsIntegerPair(unsigned&, unsigned&) const {
  throw QD_VXP_InvalidResultRequest("AsIntegerPair");
}
void QD_VXP_ResultBaseImp::AsIntegerTriple(unsigned&, unsigned&, unsigned&) const {
  throw QD_VXP_InvalidResultRequest("AsIntegerTriple");
}
void QD_VXP_ResultBaseImp::AsUnsignedIntegerVector(unsigned*, unsigned) const {
  throw QD_VXP_InvalidResultRequest("AsUnsignedIntegerVector");
}
double QD_VXP_ResultBaseImp::AsDouble() const { throw QD_VXP_InvalidResultRequest("AsDouble"); }

namespace {

// Holds its value in the object, since there is no memory behind the datum to read later.
class QD_VXP_ResultSingleUnsignedIntegerImp : public QD_VXP_GenericResultImp {
 public:
  // The datum is the pointer's value itself.
  void SetData(void* data) override {
    // Keeps the low 32 bits of the pointer and never dereferences it, so a null pointer simply
    // means the value 0.
    value_ = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data));
  }
  unsigned AsUnsignedInteger() const override { return value_; }

 private:
  uint32_t value_ = 0;
};

// The data address is the text itself, in contrast to the string element of a vector further down,
// which holds a pointer to its text.
class QD_VXP_ResultAsSingletonStringImp : public QD_VXP_GenericResultImp {
 public:
  const char* AsString() const override { return static_cast<const char*>(data_); }
};

// The length comes from SetLength, which the iterator calls right after SetData; until then it is
// 0. Callers should go by the length and not look for a terminator.
class QD_VXP_ResultAsCountedUTF16StringImp : public QD_VXP_GenericResultImp {
 public:
  void SetLength(unsigned length) override { length_ = length; }
  const unsigned short* AsCountedUTF16String(unsigned& length) const override {
    length = length_;
    return static_cast<const unsigned short*>(data_);
  }

 private:
  unsigned length_ = 0;
};

class QD_VXP_ResultAsUnsignedIntegerImp : public QD_VXP_GenericResultImp {
 public:
  unsigned AsUnsignedInteger() const override { return Get<uint32_t>(bytes()); }
};

class QD_VXP_ResultAsIntegerPairImp : public QD_VXP_GenericResultImp {
 public:
  void AsIntegerPair(unsigned& a, unsigned& b) const override {
    a = Get<uint32_t>(bytes());
    b = Get<uint32_t>(bytes() + 4);
  }
  // Copies at most the two integers present. A count of 6 fills two places and leaves the other
  // four of the destination untouched.
  void AsUnsignedIntegerVector(unsigned* destination, unsigned count) const override {
    std::memcpy(destination, bytes(), 4 * std::min(count, 2u));
  }
};

class QD_VXP_ResultAsIntegerTripleImp : public QD_VXP_GenericResultImp {
 public:
  void AsIntegerTriple(unsigned& a, unsigned& b, unsigned& c) const override {
    a = Get<uint32_t>(bytes());
    b = Get<uint32_t>(bytes() + 4);
    c = Get<uint32_t>(bytes() + 8);
  }
  // Same cap with three integers: a count of 2 copies 8 bytes, a count of 6 copies 12.
  void AsUnsignedIntegerVector(unsigned* destination, unsigned count) const override {
    std::memcpy(destination, bytes(), 4 * std::min(count, 3u));
  }
};

// The element is a pointer to text stored elsewhere, so the address returned does not change when
// the iterator moves this result to another element.
class QD_VXP_ResultAsUTF16StringImp : public QD_VXP_GenericResultImp {
 public:
  const unsigned short* AsUTF16String() const override {
    return Get<const unsigned short*>(bytes());
  }
};

class QD_VXP_ResultAsStringImp : public QD_VXP_GenericResultImp {
 public:
  const char* AsString() const override { return Get<const char*>(bytes()); }
};

class QD_VXP_ResultAsUnsignedIntegerVectorImp : public QD_VXP_GenericResultImp {
 public:
  // The caller asks for at most the element size / 4 integers.
  void AsUnsignedIntegerVector(unsigned* destination, unsigned count) const override {
    // The element's size is not known here, so the count is taken as given, without the cap of the
    // pair and triple: 6 integers copy 24 bytes.
    std::memcpy(destination, bytes(), 4 * static_cast<size_t>(count));
  }
};

class QD_VXP_ResultAsDoubleImp : public QD_VXP_GenericResultImp {
 public:
  double AsDouble() const override { return Get<double>(bytes()); }
};

} // namespace

// Exists for processors' own use; no storage or element kind selects it.
class QD_VXP_ResultAsSignedIntegerImp : public QD_VXP_GenericResultImp {
 public:
  int AsSignedInteger() const override { return Get<int32_t>(bytes()); }
};

// Mirrors the two-step choice of the builders: the element kind is looked at for vectors alone.
// Null means there is no class for the kind, and the caller has to check for it. Sparse storage
// also gives null here, as its iterators hold their own result type.
std::unique_ptr<QD_VXP_GenericResultImp> CreateGenericResult(uint64_t storage_kind,
                                                             uint64_t element_kind) {
  switch (storage_kind) {
  case QD_NOTICE_INTEGER: return std::make_unique<QD_VXP_ResultSingleUnsignedIntegerImp>();
  case QD_NOTICE_CHAR8_TEXT: return std::make_unique<QD_VXP_ResultAsSingletonStringImp>();
  case QD_NOTICE_CHAR16_TEXT: return std::make_unique<QD_VXP_ResultAsCountedUTF16StringImp>();
  case QD_NOTICE_VECTOR: break;
  default: return nullptr;
  }
  switch (element_kind) {
  case QD_ELEMENT_UINT: return std::make_unique<QD_VXP_ResultAsUnsignedIntegerImp>();
  case QD_ELEMENT_UINT_PAIR: return std::make_unique<QD_VXP_ResultAsIntegerPairImp>();
  case QD_ELEMENT_CHAR16_STRING: return std::make_unique<QD_VXP_ResultAsUTF16StringImp>();
  case QD_ELEMENT_CHAR8_STRING: return std::make_unique<QD_VXP_ResultAsStringImp>();
  case QD_ELEMENT_UINT_TRIPLE: return std::make_unique<QD_VXP_ResultAsIntegerTripleImp>();
  case QD_ELEMENT_UINT_RUN: return std::make_unique<QD_VXP_ResultAsUnsignedIntegerVectorImp>();
  case QD_ELEMENT_DOUBLE: return std::make_unique<QD_VXP_ResultAsDoubleImp>();
  default: return nullptr;
  }
}

// String i starts at the i-th entry of the offset table, counted in units from the start of the
// text area. For 16-bit text an offset of 3 is therefore 6 bytes in. The index is not checked, so
// it must be below the number of strings.
template <typename Base, typename Unit>
const Unit* PackedStringList<Base, Unit>::Get(unsigned i) const {
  // The full qualification is needed because the member Get hides the free function template of
  // the same name.
  return area_ + ::qd::vxpcore::internal::Get<uint32_t>(offsets_ + 4 * static_cast<size_t>(i));
}

// The template's member is defined in this source file, so both forms are instantiated here for
// the other files that use them.
template class PackedStringList<QD_VXP_Result_StringVector, char>;
template class PackedStringList<QD_VXP_Result_UTF16StringVector, unsigned short>;

// A packed block holds the number of strings m, then m 4-byte offsets, then the text. With m = 2
// the offsets start at byte 4 and the text at byte 4 + 8 = 12. Nothing is copied, so the block
// must stay alive while the result is used.
void QD_VXP_ResultSparseVectorResultImp::Set(uint32_t token_index, const unsigned char* packed) {
  token_index_ = token_index;
  const uint32_t m = Get<uint32_t>(packed);
  strings_.Set(m, packed + 4,
               reinterpret_cast<const char*>(packed + 4 + 4 * static_cast<size_t>(m)));
}

// The token index is given twice, as the return value and through the reference. The list belongs
// to this result and shows other strings after the next Set, so it must not be kept across
// iterator steps or deleted.
unsigned QD_VXP_ResultSparseVectorResultImp::AsIntegerStringVectorPair(
    unsigned& index, const QD_VXP_Result_StringVector*& strings) const {
  index = token_index_;
  strings = &strings_;
  return token_index_;
}

// Same layout as the 8-bit form. The text area again starts at byte 4 + 4 * m, but its offsets
// count 2-byte units.
void QD_VXP_ResultChar16SparseVectorResultImp::Set(uint32_t token_index,
                                                   const unsigned char* packed) {
  token_index_ = token_index;
  const uint32_t m = Get<uint32_t>(packed);
  strings_.Set(m, packed + 4,
               reinterpret_cast<const unsigned short*>(packed + 4 + 4 * static_cast<size_t>(m)));
}

// As with the 8-bit pair, the list returned is a member of this result and is refilled when the
// iterator moves on.
unsigned QD_VXP_ResultChar16SparseVectorResultImp::AsIntegerUTF16StringVectorPair(
    unsigned& index, const QD_VXP_Result_UTF16StringVector*& strings) const {
  index = token_index_;
  strings = &strings_;
  return token_index_;
}

} // namespace qd::vxpcore::internal
