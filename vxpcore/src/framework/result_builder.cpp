// The builder base with its "not applicable" answers, the choice of a kind
// by notice type, the handle that processors use, and the builder of sparse
// payloads over every token of a document.
#include "qd_vxp_result_builder.h"

#include "framework/builder_kinds.h"
#include "framework/notice_table.h"
#include "framework/sparse_layout.h"
#include "qd_blackboard.h"

using namespace qd::vxpcore::internal;

// Collects values through the Add calls and turns them into a notice. A processor holds the
// handle, which passes calls on to a builder picked by Create or Resume from the type's metadata.
// A kind overrides the calls that suit its data, and the rest fall through to the base answers
// here. Posting ends the handle's builder, so values must be added before it.
QD_VXP_ResultBuilder_Imp::~QD_VXP_ResultBuilder_Imp() {}
// The object must come from new, as it does in Create and Resume, and must not be touched after
// this call.
void QD_VXP_ResultBuilder_Imp::Destroy() { delete this; }
QD_Notice* QD_VXP_ResultBuilder_Imp::MakeNotice() { return nullptr; }
// Builds the notice and hands it to the blackboard in one step, so a kind gets posting by
// supplying its own MakeNotice.
void QD_VXP_ResultBuilder_Imp::PostNotice() { blackboard_->PostNotice(MakeNotice()); }

int QD_VXP_ResultBuilder_Imp::AddChar16String(const unsigned short*) {
  return QD_VXP_RESULT_NOT_APPLICABLE;
}
int QD_VXP_ResultBuilder_Imp::AddChar16String(const unsigned short*, unsigned) {
  return QD_VXP_RESULT_NOT_APPLICABLE;
}
// Goes through the pointer-and-length overload, so a kind that overrides that one serves string
// objects too. Zero units inside the text do not cut it short.
int QD_VXP_ResultBuilder_Imp::AddChar16String(const qd_ustring& text) {
  return AddChar16String(text.data(), static_cast<unsigned>(text.size()));
}
int QD_VXP_ResultBuilder_Imp::AddString(const unsigned char*) {
  return QD_VXP_RESULT_NOT_APPLICABLE;
}
int QD_VXP_ResultBuilder_Imp::AddString(const unsigned char*, unsigned) {
  return QD_VXP_RESULT_NOT_APPLICABLE;
}
// Same route as for 16-bit text; the cast is needed because the byte overloads take unsigned char.
int QD_VXP_ResultBuilder_Imp::AddString(const std::string& text) {
  return AddString(reinterpret_cast<const unsigned char*>(text.data()),
                   static_cast<unsigned>(text.size()));
}
int QD_VXP_ResultBuilder_Imp::AddUnsignedInteger(unsigned) { return QD_VXP_RESULT_NOT_APPLICABLE; }
int QD_VXP_ResultBuilder_Imp::AddSignedInteger(int) { return QD_VXP_RESULT_NOT_APPLICABLE; }
int QD_VXP_ResultBuilder_Imp::AddIntegerPair(unsigned, unsigned) {
  return QD_VXP_RESULT_NOT_APPLICABLE;
}
int QD_VXP_ResultBuilder_Imp::AddIntegerTriple(unsigned, unsigned, unsigned) {
  return QD_VXP_RESULT_NOT_APPLICABLE;
}
int QD_VXP_ResultBuilder_Imp::AddIntegerSextuple(unsigned, unsigned, unsigned, unsigned, unsigned,
                                                 unsigned) {
  return QD_VXP_RESULT_NOT_APPLICABLE;
}
int QD_VXP_ResultBuilder_Imp::AddDouble(double) { return QD_VXP_RESULT_NOT_APPLICABLE; }
int QD_VXP_ResultBuilder_Imp::StartToken(unsigned) { return QD_VXP_RESULT_NOT_APPLICABLE; }
// Null plays the part here that the "not applicable" code plays for the Add calls.
uint32_t* QD_VXP_ResultBuilder_Imp::GetIntegerItemPtr(int64_t) { return nullptr; }

// Chooses in two steps: the storage kind decides directly for single values, texts and sparse
// payloads, and a vector is then split by its element kind. An unlisted type or an unhandled kind
// gives null without a log message. The caller owns the result and ends it with Destroy.
QD_VXP_ResultBuilder_Imp* QD_VXP_ResultBuilder_Imp::Create(QD_Blackboard& b, unsigned type) {
  const QD_Notice_Metadata* m = FindStandardNoticeMetadata(type);
  if (m == nullptr) return nullptr;
  switch (m->storage_kind) {
  case QD_NOTICE_INTEGER: return new Plain_Int_Result(b, type);
  case QD_NOTICE_CHAR8_TEXT:
  case QD_NOTICE_RAW_BYTES: return new Raw_Char8_Text_Result(b, type);
  case QD_NOTICE_CHAR16_TEXT: return new Raw_Char16_Text_Result(b, type);
  case QD_NOTICE_CHAR16_SPARSE: return new Char16_Sparse_Vector_Result(b, type);
  case QD_NOTICE_CHAR8_SPARSE: return new Char8_Sparse_Vector_Result(b, type);
  // Leaves the first switch to reach the choice by element kind.
  case QD_NOTICE_VECTOR: break;
  default: return nullptr;
  }
  switch (m->element_kind) {
  // The last argument is the number of integers per element; 1, 2, 3 and 6 are the widths that the
  // QD_IntegerVector::Add overloads accept.
  case QD_ELEMENT_UINT: return new SingleInt_Vector_Result(b, type, 1);
  case QD_ELEMENT_UINT_PAIR: return new DoubleInt_Vector_Result(b, type, 2);
  case QD_ELEMENT_UINT_TRIPLE: return new TripleInt_Vector_Result(b, type, 3);
  case QD_ELEMENT_UINT_RUN: return new SextupleInt_Vector_Result(b, type, 6);
  case QD_ELEMENT_CHAR16_STRING: return new Char16_Vector_Result(b, type);
  case QD_ELEMENT_CHAR8_STRING: return new Char8_Vector_Results(b, type);
  case QD_ELEMENT_DOUBLE: return new SingleDouble_Vector_Result(b, type);
  default: return nullptr;
  }
}

// Picks up a notice that is already on the blackboard so more elements can follow, or starts
// afresh through Create if there is none. Vectors of integers or doubles can be resumed; for a
// posted notice of another kind the answer is null, not a new builder.
QD_VXP_ResultBuilder_Imp* QD_VXP_ResultBuilder_Imp::Resume(QD_Blackboard& b, unsigned type) {
  const QD_Notice* posted = b.FindNotice(type);
  if (posted == nullptr) return Create(b, type);
  const QD_Notice_Metadata* m = FindStandardNoticeMetadata(type);
  // The element constructors below read the posted payload, so a notice without data is turned
  // away first.
  if (m == nullptr || m->storage_kind != QD_NOTICE_VECTOR || posted->GetData() == nullptr)
    return nullptr;
  switch (m->element_kind) {
  case QD_ELEMENT_UINT: return new SingleInt_Vector_Result(b, type, *posted);
  case QD_ELEMENT_UINT_PAIR: return new DoubleInt_Vector_Result(b, type, *posted);
  case QD_ELEMENT_UINT_TRIPLE: return new TripleInt_Vector_Result(b, type, *posted);
  case QD_ELEMENT_UINT_RUN: return new SextupleInt_Vector_Result(b, type, *posted);
  case QD_ELEMENT_DOUBLE: return new SingleDouble_Vector_Result(b, type, *posted);
  // Vectors of strings end up here.
  default: return nullptr;
  }
}

// --- the handle -------------------------------------------------------------

QD_VXP_ResultBuilder::QD_VXP_ResultBuilder(QD_Blackboard& blackboard, unsigned type, bool resume) {
  // Replace begins by dropping the current builder, so imp_ must already be null when this runs.
  Replace(blackboard, type, resume);
}

QD_VXP_ResultBuilder::~QD_VXP_ResultBuilder() { Drop(); }

// Clearing the pointer makes a second call do nothing, which matters because the destructor calls
// this again after PostNotice has done so.
void QD_VXP_ResultBuilder::Drop() {
  if (imp_ != nullptr) imp_->Destroy();
  imp_ = nullptr;
}

// Whatever the old builder had collected is discarded without being posted. If the type has no
// builder, or cannot be resumed, the handle is simply left empty.
void QD_VXP_ResultBuilder::Replace(QD_Blackboard& blackboard, unsigned type, bool resume) {
  Drop();
  imp_ = resume ? QD_VXP_ResultBuilder_Imp::Resume(blackboard, type)
                : QD_VXP_ResultBuilder_Imp::Create(blackboard, type);
}

// Uses up the builder: afterwards the Add calls answer "not applicable", Size gives 0 and a second
// post does nothing. Call Replace to use the handle again.
void QD_VXP_ResultBuilder::PostNotice() {
  if (imp_ == nullptr) return;
  imp_->PostNotice();
  Drop();
}

// Unlike PostNotice, this keeps the builder in the handle.
QD_Notice* QD_VXP_ResultBuilder::MakeNotice() {
  return imp_ != nullptr ? imp_->MakeNotice() : nullptr;
}

// An empty handle answers like the base of every kind.
#define QD_FORWARD(call) return imp_ != nullptr ? imp_->call : QD_VXP_RESULT_NOT_APPLICABLE

// The macro contains the return statement, so these bodies show none.
int QD_VXP_ResultBuilder::AddChar16String(const unsigned short* t) {
  QD_FORWARD(AddChar16String(t));
}
int QD_VXP_ResultBuilder::AddChar16String(const unsigned short* t, unsigned n) {
  QD_FORWARD(AddChar16String(t, n));
}
int QD_VXP_ResultBuilder::AddChar16String(const qd_ustring& t) { QD_FORWARD(AddChar16String(t)); }
int QD_VXP_ResultBuilder::AddString(const unsigned char* t) { QD_FORWARD(AddString(t)); }
int QD_VXP_ResultBuilder::AddString(const unsigned char* t, unsigned n) {
  QD_FORWARD(AddString(t, n));
}
int QD_VXP_ResultBuilder::AddString(const std::string& t) { QD_FORWARD(AddString(t)); }
int QD_VXP_ResultBuilder::AddUnsignedInteger(unsigned v) { QD_FORWARD(AddUnsignedInteger(v)); }
int QD_VXP_ResultBuilder::AddSignedInteger(int v) { QD_FORWARD(AddSignedInteger(v)); }
int QD_VXP_ResultBuilder::AddIntegerPair(unsigned a, unsigned b) {
  QD_FORWARD(AddIntegerPair(a, b));
}
int QD_VXP_ResultBuilder::AddIntegerTriple(unsigned a, unsigned b, unsigned c) {
  QD_FORWARD(AddIntegerTriple(a, b, c));
}
int QD_VXP_ResultBuilder::AddIntegerSextuple(unsigned a, unsigned b, unsigned c, unsigned d,
                                             unsigned e, unsigned f) {
  QD_FORWARD(AddIntegerSextuple(a, b, c, d, e, f));
}
int QD_VXP_ResultBuilder::AddDouble(double v) { QD_FORWARD(AddDouble(v)); }
int QD_VXP_ResultBuilder::StartToken(unsigned i) { QD_FORWARD(StartToken(i)); }

#undef QD_FORWARD

// Written out because the macro's fallback is an integer code and this returns a pointer.
uint32_t* QD_VXP_ResultBuilder::GetIntegerItemPtr(int64_t index) {
  return imp_ != nullptr ? imp_->GetIntegerItemPtr(index) : nullptr;
}

unsigned QD_VXP_ResultBuilder::Size() const { return imp_ != nullptr ? imp_->Size() : 0; }

// --- dense-sparse builder ---------------------------------------------------

namespace qd {
namespace vxp {

// The expected token count is a hint for reserving room, at five strings per token: 100 tokens
// reserve 500 strings. The cast widens before the multiplication so that a large count does not
// wrap in unsigned arithmetic.
Dense_Sparse_Char16_Vector_Result_Builder::Dense_Sparse_Char16_Vector_Result_Builder(
    QD_Blackboard& blackboard, unsigned type, unsigned expected_tokens)
    : blackboard_(&blackboard), type_(type) {
  token_counts_.reserve(expected_tokens);
  strings_.reserve(static_cast<size_t>(expected_tokens) * 5);
}

Dense_Sparse_Char16_Vector_Result_Builder::~Dense_Sparse_Char16_Vector_Result_Builder() {}

// A null pointer adds no string at all, so the current token's count stays the same.
void Dense_Sparse_Char16_Vector_Result_Builder::AddChar16String(const unsigned short* text) {
  if (text == nullptr) return;
  AddString(qd_ustring(text));
}

void Dense_Sparse_Char16_Vector_Result_Builder::AddChar16String(const unsigned short* text,
                                                                unsigned length) {
  // Null with length 0 stands for an empty string and is counted; null with another length is
  // ignored.
  if (text == nullptr) {
    if (length == 0) AddString(qd_ustring());
    return;
  }
  AddString(qd_ustring(text, length));
}

// Strings of all tokens go into one flat list. The running count is what later tells which of them
// belong to the token still open.
void Dense_Sparse_Char16_Vector_Result_Builder::AddString(const qd_ustring& text) {
  strings_.push_back(text);
  ++current_count_;
}

// Call this once per token in document order, also for a token without strings and after the last
// one: a token's index is its position in token_counts_.
void Dense_Sparse_Char16_Vector_Result_Builder::EndToken() {
  token_counts_.push_back(current_count_);
  current_count_ = 0;
}

// Splits the flat list back into tokens. Counts of 2, 0, 1 give an entry for token 0 with strings
// 0 and 1, and one for token 2 with string 2.
QD_Notice* Dense_Sparse_Char16_Vector_Result_Builder::MakeNotice() {
  std::vector<StringRef<unsigned short>> refs;
  refs.reserve(strings_.size());
  // The references point into strings_, and the entries below point into refs, so both lists must
  // stay unchanged until the notice is built.
  for (const qd_ustring& s : strings_) refs.push_back({s.data(), s.size()});
  std::vector<SparseEntry<unsigned short>> entries;
  size_t next = 0;
  for (size_t t = 0; t < token_counts_.size(); ++t) {
    const uint32_t count = token_counts_[t];
    // A token without strings gets no entry, yet t still advances, so later entries keep their
    // true token index.
    if (count == 0) continue;
    entries.push_back({static_cast<uint32_t>(t), refs.data() + next, count});
    next += count;
  }
  return MakeSparseNotice(*blackboard_, type_, entries);
}

} // namespace vxp
} // namespace qd
