// The builder kinds behind QD_VXP_ResultBuilder, one per storage kind and
// element kind of the standard notice types. Each overrides only the adding
// operations of its kind; the base answers -10009 for the others.
#ifndef QD_VXPCORE_FRAMEWORK_BUILDER_KINDS_H
#define QD_VXPCORE_FRAMEWORK_BUILDER_KINDS_H

#include "qd_payload_vectors.h"
#include "qd_vxp_result_builder.h"

#include <memory>
#include <string>
#include <vector>

namespace qd::vxpcore::internal {

// Collects values for one notice, with a class for each payload shape on top of a common base that
// supplies the blackboard and the type. The public adding operations are thin overrides that pass
// their values to a shared helper of the shape: SetText, AddText or Append. MakeNotice then hands
// the collected data over as a notice. The single integer and the raw texts keep just the latest
// value and can make a notice again, while the vector and sparse kinds close themselves with a
// flag on the first MakeNotice.
class Plain_Int_Result : public QD_VXP_ResultBuilder_Imp {
 public:
  Plain_Int_Result(QD_Blackboard& b, unsigned type) : QD_VXP_ResultBuilder_Imp(b, type) {}
  QD_Notice* MakeNotice() override;
  int AddUnsignedInteger(unsigned value) override;
  unsigned Size() const override { return count_; }

 private:
  uint32_t value_ = 0;
  uint32_t count_ = 0;
};

// One text of 8-bit or 16-bit units; each add replaces the text.
template <typename Unit>
class Raw_Text_Result : public QD_VXP_ResultBuilder_Imp {
 public:
  Raw_Text_Result(QD_Blackboard& b, unsigned type) : QD_VXP_ResultBuilder_Imp(b, type) {}
  QD_Notice* MakeNotice() override;
  // Counts units, not bytes, and leaves out the terminator.
  unsigned Size() const override { return static_cast<unsigned>(size_ / sizeof(Unit)); }

 protected:
  // The text may be null only when length is 0. An earlier text stays in place if the new block
  // cannot be had, since text_ is set last.
  int SetText(const Unit* text, uint64_t length);

 private:
  // Null until the first add, so a notice made before that carries no data and size 0.
  Unit* text_ = nullptr;
  uint64_t size_ = 0; // bytes, without the terminator
};

// The using declaration keeps the std::string overload of the base visible; the two overrides
// would otherwise hide it for callers of this class.
class Raw_Char8_Text_Result : public Raw_Text_Result<unsigned char> {
 public:
  using QD_VXP_ResultBuilder_Imp::AddString;
  using Raw_Text_Result::Raw_Text_Result;
  int AddString(const unsigned char* text) override;
  int AddString(const unsigned char* text, unsigned length) override;
};

class Raw_Char16_Text_Result : public Raw_Text_Result<unsigned short> {
 public:
  using QD_VXP_ResultBuilder_Imp::AddChar16String;
  using Raw_Text_Result::Raw_Text_Result;
  int AddChar16String(const unsigned short* text) override;
  int AddChar16String(const unsigned short* text, unsigned length) override;
};

// The dense string vector: a slot array and a character area in one block,
// both grown geometrically; slots hold offsets until MakeNotice.
template <typename Unit>
class FlattenedVector {
 public:
  explicit FlattenedVector(QD_Blackboard& blackboard);
  // Must not be called after Finish: the slot and character pointers still lead into the block
  // that was handed over. A null text is fine only with length 0.
  void Add(const Unit* text, uint64_t length);
  // The block as a payload (null when handed over already) and its size.
  void* Finish(uint64_t& size);
  // Stays correct after Finish, so Size still answers once the notice is made.
  uint64_t Count() const { return count_; }

 private:
  // Both capacities must be at least what is in use, as the filled slots and characters are copied
  // into the new block.
  void Reallocate(uint64_t slot_capacity, uint64_t char_capacity);

  // Null after Finish, which is how a second Finish knows there is nothing left to hand over.
  unsigned char* block_ = nullptr;
  // Entry i is the offset of string i in units from chars_ until Finish turns it into an address.
  uint64_t* slots_ = nullptr;
  Unit* chars_ = nullptr;
  uint64_t slot_capacity_ = 128;
  uint64_t count_ = 0;
  // Counted in units, so the starting area takes 512 bytes for 8-bit text and 1024 for 16-bit
  // text.
  uint64_t char_capacity_ = 512;
  // Includes the terminators: after "ab" and "c" it is 5, and the slots hold 0 and 3.
  uint64_t used_ = 0;
  uint64_t block_size_ = 0;
  QD_Blackboard* blackboard_;
  QD_NoticeAllocator* allocator_;
};

template <typename Unit>
class String_Vector_Result : public QD_VXP_ResultBuilder_Imp {
 public:
  String_Vector_Result(QD_Blackboard& b, unsigned type)
      : QD_VXP_ResultBuilder_Imp(b, type), vector_(b) {}
  QD_Notice* MakeNotice() override;
  unsigned Size() const override { return static_cast<unsigned>(vector_.Count()); }

 protected:
  // With counted false the length is ignored and the text is measured up to its zero unit, so it
  // must be terminated and not null.
  int AddText(const Unit* text, uint64_t length, bool counted);

 private:
  FlattenedVector<Unit> vector_;
  // Set by the first MakeNotice; from then on adds give -10009 and a further MakeNotice gives
  // null.
  bool finished_ = false;
};

class Char8_Vector_Results : public String_Vector_Result<unsigned char> {
 public:
  using QD_VXP_ResultBuilder_Imp::AddString;
  using String_Vector_Result::String_Vector_Result;
  int AddString(const unsigned char* text) override;
  int AddString(const unsigned char* text, unsigned length) override;
};

class Char16_Vector_Result : public String_Vector_Result<unsigned short> {
 public:
  using QD_VXP_ResultBuilder_Imp::AddChar16String;
  using String_Vector_Result::String_Vector_Result;
  int AddChar16String(const unsigned short* text) override;
  int AddChar16String(const unsigned short* text, unsigned length) override;
};

// Integer vectors of width 1, 2, 3 or 6 over a QD_IntegerVector.
class Int_Vector_Result : public QD_VXP_ResultBuilder_Imp {
 public:
  // The width must match the number of values the derived class adds at a time, or each of its
  // adds is refused with -10009.
  Int_Vector_Result(QD_Blackboard& b, unsigned type, unsigned width);
  // Reopens the posted notice's payload.
  Int_Vector_Result(QD_Blackboard& b, unsigned type, const QD_Notice& posted);
  QD_Notice* MakeNotice() override;
  // Null once the notice is made, so items can be changed through the builder only before that.
  uint32_t* GetIntegerItemPtr(int64_t index) override;
  unsigned Size() const override { return static_cast<unsigned>(vector_.Count()); }

 protected:
  // Takes n values as one item and refuses them when n is not the width of the vector.
  int Append(const uint32_t* values, unsigned n);

 private:
  QD_IntegerVector vector_;
  bool finished_ = false;
};

class SingleInt_Vector_Result : public Int_Vector_Result {
 public:
  using Int_Vector_Result::Int_Vector_Result;
  int AddUnsignedInteger(unsigned value) override;
};

class DoubleInt_Vector_Result : public Int_Vector_Result {
 public:
  using Int_Vector_Result::Int_Vector_Result;
  int AddIntegerPair(unsigned a, unsigned b) override;
};

class TripleInt_Vector_Result : public Int_Vector_Result {
 public:
  using Int_Vector_Result::Int_Vector_Result;
  int AddIntegerTriple(unsigned a, unsigned b, unsigned c) override;
};

class SextupleInt_Vector_Result : public Int_Vector_Result {
 public:
  using Int_Vector_Result::Int_Vector_Result;
  int AddIntegerSextuple(unsigned a, unsigned b, unsigned c, unsigned d, unsigned e,
                         unsigned f) override;
};

class Double_Vector_Result : public QD_VXP_ResultBuilder_Imp {
 public:
  Double_Vector_Result(QD_Blackboard& b, unsigned type)
      : QD_VXP_ResultBuilder_Imp(b, type), vector_(b, 1) {}
  Double_Vector_Result(QD_Blackboard& b, unsigned type, const QD_Notice& posted);
  QD_Notice* MakeNotice() override;
  unsigned Size() const override { return static_cast<unsigned>(vector_.Count()); }

 protected:
  QD_DoubleVector vector_;
  bool finished_ = false;
};

class SingleDouble_Vector_Result : public Double_Vector_Result {
 public:
  using Double_Vector_Result::Double_Vector_Result;
  int AddDouble(double value) override;
};

// Strings grouped by token: StartToken opens a token, strings go to it.
template <typename String>
class Sparse_Vector_Result : public QD_VXP_ResultBuilder_Imp {
 public:
  Sparse_Vector_Result(QD_Blackboard& b, unsigned type) : QD_VXP_ResultBuilder_Imp(b, type) {}
  QD_Notice* MakeNotice() override;
  int StartToken(unsigned token_index) override;
  // Counts the StartToken calls, including the open token, tokens without strings and an index
  // started twice.
  unsigned Size() const override { return started_; }

 protected:
  using Unit = typename String::value_type;
  int AddText(const Unit* text, uint64_t length, bool counted);

 private:
  // A closed token with the index the caller gave it; the indexes are neither sorted nor checked
  // for duplicates here.
  struct Token {
    uint32_t index;
    std::vector<String> strings;
  };
  // Call it only while a token is open, since it files current_ under current_index_ without a
  // test.
  void CloseToken();

  uint32_t current_index_ = 0;
  std::vector<Token> finished_;
  // Strings of the open token, moved to finished_ when the next token starts or the notice is
  // made.
  std::vector<String> current_;
  // Zero means that no token was opened yet, so there is nothing to close and no place for a
  // string.
  uint32_t started_ = 0;
  // Blocks StartToken, adds and a second MakeNotice after the first one.
  bool made_ = false;
};

class Char8_Sparse_Vector_Result : public Sparse_Vector_Result<std::string> {
 public:
  using QD_VXP_ResultBuilder_Imp::AddString;
  using Sparse_Vector_Result::Sparse_Vector_Result;
  int AddString(const unsigned char* text) override;
  int AddString(const unsigned char* text, unsigned length) override;
};

class Char16_Sparse_Vector_Result : public Sparse_Vector_Result<qd_ustring> {
 public:
  using QD_VXP_ResultBuilder_Imp::AddChar16String;
  using Sparse_Vector_Result::Sparse_Vector_Result;
  int AddChar16String(const unsigned short* text) override;
  int AddChar16String(const unsigned short* text, unsigned length) override;
};

} // namespace qd::vxpcore::internal

#endif
