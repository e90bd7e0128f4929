// The builder kinds: how each lays out its values in blackboard memory.
#include "framework/builder_kinds.h"

#include "framework/block_size.h"
#include "framework/sparse_layout.h"
#include "qd_blackboard.h"
#include "qd_error_string.h"
#include "qd_vxp_notice.h"

#include <algorithm>
#include <cstring>

namespace qd::vxpcore::internal {

namespace {

// Turns added values into payload blocks in blackboard memory and wraps them in notices of the
// builder's type. Raw texts are copied at once into a block of their own, dense strings go into
// one growing block, and numbers go to the payload vector classes. Sparse strings are first
// collected per token and laid out only when the notice is made. Each MakeNotice ends in a notice
// with the type's standard metadata, and for vector and sparse kinds it can be called with effect
// only once, after which adds are refused.
template <typename Unit>
uint64_t TextLength(const Unit* text) {
  uint64_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

// Gives null for a type without standard metadata, so a caller of MakeNotice has to expect null
// even from a filled builder. The notice object is itself placed in blackboard memory.
QD_Notice* NewNotice(QD_Blackboard& b, unsigned type, void* data, uint64_t size) {
  const QD_Notice_Metadata* metadata = QD_VXP_GetStandardNoticeMetadata(type);
  if (metadata == nullptr) return nullptr;
  return new (&b) QD_Notice(type, metadata, data, size, 0);
}

} // namespace

// --- single integer ---------------------------------------------------------

QD_Notice* Plain_Int_Result::MakeNotice() {
  // The number travels in the data pointer itself, with size 0 and no block behind it, so a reader
  // must not dereference it.
  return NewNotice(*blackboard_, type_, reinterpret_cast<void*>(static_cast<uintptr_t>(value_)), 0);
}

int Plain_Int_Result::AddUnsignedInteger(unsigned value) {
  value_ = value;
  count_ = 1;
  return 1;
}

// --- texts ------------------------------------------------------------------

template <typename Unit>
int Raw_Text_Result<Unit>::SetText(const Unit* text, uint64_t length) {
  // One unit more than the text is reserved for the terminator, but size_ leaves it out: five
  // 16-bit units take a block of 12 bytes and report 10.
  const uint64_t bytes = PayloadBlockSize(length + 1, sizeof(Unit), 0);
  Unit* block = static_cast<Unit*>(blackboard_->AllocateNotice(bytes));
  // The text may be null when the length is 0, and memcpy must not get a null pointer even for
  // zero bytes.
  if (length != 0) std::memcpy(block, text, length * sizeof(Unit));
  block[length] = 0;
  text_ = block;
  size_ = length * sizeof(Unit);
  return 1;
}

template <typename Unit>
QD_Notice* Raw_Text_Result<Unit>::MakeNotice() {
  return NewNotice(*blackboard_, type_, text_, size_);
}

// The member templates are defined only in this source file, so the unit types in use are
// instantiated here for the linker.
template class Raw_Text_Result<unsigned char>;
template class Raw_Text_Result<unsigned short>;

int Raw_Char8_Text_Result::AddString(const unsigned char* text) {
  if (text == nullptr) return QD_RESULT_INVALID_ARGUMENT;
  return SetText(text, TextLength(text));
}

int Raw_Char8_Text_Result::AddString(const unsigned char* text, unsigned length) {
  // A null text of length 0 is accepted and stores an empty text.
  if (text == nullptr && length != 0) return QD_RESULT_INVALID_ARGUMENT;
  return SetText(text, length);
}

int Raw_Char16_Text_Result::AddChar16String(const unsigned short* text) {
  if (text == nullptr) return QD_RESULT_INVALID_ARGUMENT;
  return SetText(text, TextLength(text));
}

int Raw_Char16_Text_Result::AddChar16String(const unsigned short* text, unsigned length) {
  if (text == nullptr && length != 0) return QD_RESULT_INVALID_ARGUMENT;
  return SetText(text, length);
}

// --- dense string vectors ---------------------------------------------------

template <typename Unit>
FlattenedVector<Unit>::FlattenedVector(QD_Blackboard& blackboard)
    : blackboard_(&blackboard), allocator_(blackboard.GetAllocator()) {
  // The block holds a 16-byte header, the slots and then the characters. With the starting
  // capacities and 16-bit units that is 16 + 1024 + 1024 = 2064 bytes, with the characters at
  // offset 1040.
  block_size_ = PayloadBlockSize(char_capacity_, sizeof(Unit), 16 + 8 * slot_capacity_);
  block_ = static_cast<unsigned char*>(allocator_->allocate(block_size_));
  slots_ = reinterpret_cast<uint64_t*>(block_ + 16);
  chars_ = reinterpret_cast<Unit*>(block_ + 16 + 8 * slot_capacity_);
}

template <typename Unit>
void FlattenedVector<Unit>::Reallocate(uint64_t slot_capacity, uint64_t char_capacity) {
  // Checked before anything changes, so a refused growth leaves the vector whole.
  const uint64_t slot_bytes = PayloadBlockSize(slot_capacity, 8, 16);
  const uint64_t size = PayloadBlockSize(char_capacity, sizeof(Unit), slot_bytes);
  auto* block = static_cast<unsigned char*>(allocator_->allocate(size));
  auto* slots = reinterpret_cast<uint64_t*>(block + 16);
  auto* chars = reinterpret_cast<Unit*>(block + slot_bytes);
  // Slots can be copied unchanged because they hold offsets into the character area, not
  // addresses. The header is not copied, as Finish is what writes it.
  std::memcpy(slots, slots_, count_ * 8);
  std::memcpy(chars, chars_, used_ * sizeof(Unit));
  block_ = block;
  slots_ = slots;
  chars_ = chars;
  slot_capacity_ = slot_capacity;
  char_capacity_ = char_capacity;
  block_size_ = size;
}

template <typename Unit>
void FlattenedVector<Unit>::Add(const Unit* text, uint64_t length) {
  // The terminator counts as a used unit. With 500 of 512 units used, a text of 20 needs 521 and
  // the area doubles to 1024; a text of 2000 in an empty vector gets exactly 2001, since doubling
  // would not be enough.
  const uint64_t needed = used_ + length + 1;
  if (count_ == slot_capacity_ || needed > char_capacity_) {
    uint64_t slots = count_ == slot_capacity_ ? slot_capacity_ * 2 : slot_capacity_;
    uint64_t chars =
        needed > char_capacity_ ? std::max(char_capacity_ * 2, needed) : char_capacity_;
    Reallocate(slots, chars);
  }
  slots_[count_] = used_;
  if (length != 0) std::memcpy(chars_ + used_, text, length * sizeof(Unit));
  chars_[used_ + length] = 0;
  used_ += length + 1;
  ++count_;
}

template <typename Unit>
void* FlattenedVector<Unit>::Finish(uint64_t& size) {
  if (block_ == nullptr) return nullptr;
  // Offsets become addresses in the same 8-byte slots, each read before it is overwritten. This
  // can happen only once and only after the last growth, because a later move of the block would
  // leave the addresses pointing at the old one.
  void** addresses = reinterpret_cast<void**>(slots_);
  for (uint64_t i = 0; i < count_; ++i) addresses[i] = chars_ + slots_[i];
  QD_Notice_VectorHeader h{static_cast<uint32_t>(count_), 8, block_ + 16};
  std::memcpy(block_, &h, sizeof h);
  void* block = block_;
  // The size covers the whole block with its unused capacity, not just the filled part.
  size = block_size_;
  block_ = nullptr;
  return block;
}

template <typename Unit>
int String_Vector_Result<Unit>::AddText(const Unit* text, uint64_t length, bool counted) {
  // Once the notice is made the block belongs to the payload, and a further add would write into
  // it.
  if (finished_) return QD_VXP_RESULT_NOT_APPLICABLE;
  // A null text passes only as a counted text of length 0, which adds an empty string.
  if (text == nullptr && (!counted || length != 0)) return QD_RESULT_INVALID_ARGUMENT;
  vector_.Add(text, counted ? length : TextLength(text));
  return 1;
}

template <typename Unit>
QD_Notice* String_Vector_Result<Unit>::MakeNotice() {
  if (finished_) return nullptr;
  finished_ = true;
  uint64_t size = 0;
  void* block = vector_.Finish(size);
  return NewNotice(*blackboard_, type_, block, size);
}

template class FlattenedVector<unsigned char>;
template class FlattenedVector<unsigned short>;
template class String_Vector_Result<unsigned char>;
template class String_Vector_Result<unsigned short>;

int Char8_Vector_Results::AddString(const unsigned char* text) { return AddText(text, 0, false); }
int Char8_Vector_Results::AddString(const unsigned char* text, unsigned length) {
  return AddText(text, length, true);
}
int Char16_Vector_Result::AddChar16String(const unsigned short* text) {
  return AddText(text, 0, false);
}
int Char16_Vector_Result::AddChar16String(const unsigned short* text, unsigned length) {
  return AddText(text, length, true);
}

// --- integer and double vectors ---------------------------------------------

Int_Vector_Result::Int_Vector_Result(QD_Blackboard& b, unsigned type, unsigned width)
    : QD_VXP_ResultBuilder_Imp(b, type), vector_(b, width) {}

Int_Vector_Result::Int_Vector_Result(QD_Blackboard& b, unsigned type, const QD_Notice& posted)
    : QD_VXP_ResultBuilder_Imp(b, type), vector_(b, posted.GetData(), posted.GetSize()) {}

int Int_Vector_Result::Append(const uint32_t* v, unsigned n) {
  // The width test also covers a reopened vector, whose width comes from the posted payload and
  // not from the builder class.
  if (finished_ || vector_.Width() != n) return QD_VXP_RESULT_NOT_APPLICABLE;
  switch (n) {
  case 1: return vector_.Add(v[0]);
  case 2: return vector_.Add(v[0], v[1]);
  case 3: return vector_.Add(v[0], v[1], v[2]);
  // Reads six values, so callers may pass only 1, 2, 3 or 6 as n.
  default: return vector_.Add(v[0], v[1], v[2], v[3], v[4], v[5]);
  }
}

uint32_t* Int_Vector_Result::GetIntegerItemPtr(int64_t index) {
  const int64_t count = static_cast<int64_t>(vector_.Count());
  if (finished_ || index < -count || index >= count) return nullptr;
  // With 5 items, -1 becomes 4 and -5 becomes 0, while -6 and 5 were already turned away above.
  if (index < 0) index += count;
  return vector_.GetItemPtr(static_cast<uint64_t>(index));
}

QD_Notice* Int_Vector_Result::MakeNotice() {
  if (finished_) return nullptr;
  finished_ = true;
  const uint64_t size = vector_.GetBufferSize();
  return NewNotice(*blackboard_, type_, vector_.GetBuffer(), size);
}

int SingleInt_Vector_Result::AddUnsignedInteger(unsigned value) {
  const uint32_t v[] = {value};
  return Append(v, 1);
}
int DoubleInt_Vector_Result::AddIntegerPair(unsigned a, unsigned b) {
  const uint32_t v[] = {a, b};
  return Append(v, 2);
}
int TripleInt_Vector_Result::AddIntegerTriple(unsigned a, unsigned b, unsigned c) {
  const uint32_t v[] = {a, b, c};
  return Append(v, 3);
}
int SextupleInt_Vector_Result::AddIntegerSextuple(unsigned a, unsigned b, unsigned c, unsigned d,
                                                  unsigned e, unsigned f) {
  const uint32_t v[] = {a, b, c, d, e, f};
  return Append(v, 6);
}

Double_Vector_Result::Double_Vector_Result(QD_Blackboard& b, unsigned type, const QD_Notice& posted)
    : QD_VXP_ResultBuilder_Imp(b, type), vector_(b, posted.GetData(), posted.GetSize()) {}

QD_Notice* Double_Vector_Result::MakeNotice() {
  if (finished_) return nullptr;
  finished_ = true;
  const uint64_t size = vector_.GetBufferSize();
  return NewNotice(*blackboard_, type_, vector_.GetBuffer(), size);
}

int SingleDouble_Vector_Result::AddDouble(double value) {
  if (finished_) return QD_VXP_RESULT_NOT_APPLICABLE;
  // Any result of the vector other than 1 is reported as -10009.
  return vector_.Add(value) == 1 ? 1 : QD_VXP_RESULT_NOT_APPLICABLE;
}

// --- sparse vectors ---------------------------------------------------------

template <typename String>
void Sparse_Vector_Result<String>::CloseToken() {
  finished_.push_back(Token{current_index_, std::move(current_)});
  // A moved-from vector has no promised content, so it is cleared before the next token uses it.
  current_.clear();
}

template <typename String>
int Sparse_Vector_Result<String>::StartToken(unsigned token_index) {
  if (made_) return QD_VXP_RESULT_NOT_APPLICABLE;
  // The previous token must be closed before current_index_ changes, or its strings would be filed
  // under the new index.
  if (started_ != 0) CloseToken();
  current_index_ = token_index;
  ++started_;
  return 1;
}

template <typename String>
int Sparse_Vector_Result<String>::AddText(const Unit* text, uint64_t length, bool counted) {
  // A string needs an open token, so adding before the first StartToken is refused.
  if (made_ || started_ == 0) return QD_VXP_RESULT_NOT_APPLICABLE;
  if (text == nullptr && (!counted || length != 0)) return QD_RESULT_INVALID_ARGUMENT;
  if (text == nullptr) {
    current_.emplace_back();
  } else {
    current_.emplace_back(text, counted ? length : TextLength(text));
  }
  return 1;
}

template <typename String>
QD_Notice* Sparse_Vector_Result<String>::MakeNotice() {
  if (made_) return nullptr;
  made_ = true;
  // The last token has no following StartToken to close it, so it is closed here.
  if (started_ != 0) CloseToken();
  // Sized once up front, and each inner list is filled before its address is taken, so the
  // pointers in entries stay valid. Starting token 4 with "ab" and "c" and token 7 with "d" gives
  // the entries (4, two strings) and (7, one string).
  std::vector<std::vector<StringRef<Unit>>> refs(finished_.size());
  std::vector<SparseEntry<Unit>> entries;
  entries.reserve(finished_.size());
  for (size_t i = 0; i < finished_.size(); ++i) {
    for (const String& s : finished_[i].strings) refs[i].push_back({s.data(), s.size()});
    entries.push_back({finished_[i].index, refs[i].data(), refs[i].size()});
  }
  return MakeSparseNotice(*blackboard_, type_, entries);
}

template class Sparse_Vector_Result<std::string>;
template class Sparse_Vector_Result<qd_ustring>;

int Char8_Sparse_Vector_Result::AddString(const unsigned char* text) {
  // The length 0 is ignored here, because an uncounted text is measured up to its terminator.
  return AddText(reinterpret_cast<const char*>(text), 0, false);
}
int Char8_Sparse_Vector_Result::AddString(const unsigned char* text, unsigned length) {
  return AddText(reinterpret_cast<const char*>(text), length, true);
}
int Char16_Sparse_Vector_Result::AddChar16String(const unsigned short* text) {
  return AddText(text, 0, false);
}
int Char16_Sparse_Vector_Result::AddChar16String(const unsigned short* text, unsigned length) {
  return AddText(text, length, true);
}

} // namespace qd::vxpcore::internal
