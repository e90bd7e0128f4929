// The token iterator. Every token-level notice has a result iterator of its
// own; dense notices advance with each token, sparse ones hold the entry
// for the first token at or after the current one until the walk reaches
// it. All reading goes through the context's result iterators, which bound
// every element by its notice's count.
#include "iterators/token_iterator_imp.h"

#include "qd_vxp_context.h"
#include "qd_vxp_result.h"

#include <cstdlib>

// Joins the token-level notices of a context into one walk. Next steps the token list and brings
// the dense, sparse and stopword iterators to the same index; the getters then read what those
// hold. NextAnalysis switches the form and part-of-speech getters to the current token's
// alternatives, NextAlternativeCompound switches the compound getters to the pieces of one
// alternative, and Next ends both modes. Once the tokens run out token_ is null, which makes
// DenseOf and EntryOf answer null. The context must outlive the iterator, whose destructor hands
// the result iterators back to it.
QD_VXP_TokenIteratorFactory::~QD_VXP_TokenIteratorFactory() {}
QD_VXP_TokenIterator::~QD_VXP_TokenIterator() {}

namespace qd::vxpcore::internal {

namespace {

const char kDelimiterProperty[] = "com.quendalsoft.wj.alternative_delimiter";

// The notices that advance with every token, and those with entries for
// some tokens only, in the order the iterator keeps them.
const unsigned kDenseTypes[QD_VXP_TokenIteratorImpl::kDenseCount] = {9, 38, 32, 20, 1, 8, 7, 30};
// Position i here belongs to sparse_[i] in the constructor, in Next and in EntryOf. Type 37 is the
// one read as 8-bit strings; the others are read as UTF-16.
const unsigned kSparseTypes[QD_VXP_TokenIteratorImpl::kSparseCount] = {37, 33, 34, 35,
                                                                       36, 10, 47, 11};

} // namespace

QD_VXP_TokenIteratorImpl::QD_VXP_TokenIteratorImpl(const QD_VXP_Context* context,
                                                   bool compound_components, bool readings)
    : context_(const_cast<QD_VXP_Context*>(context)),
      return_compound_components_(compound_components),
      return_readings_(readings) {
  if (context_ == nullptr) return;
  tokens_ = context_->GetResultIterator(0);
  for (unsigned i = 0; i < kDenseCount; ++i)
    dense_[i].iterator = context_->GetResultIterator(kDenseTypes[i]);
  for (unsigned i = 0; i < kSparseCount; ++i) {
    const unsigned type = kSparseTypes[i];
    // An unwanted notice leaves its iterator null, which EntryOf treats as no entry. With compound
    // components off, the compound getters thus report 0 even if the context has such notices.
    const bool wanted = (type == 10 || type == 47) ? return_compound_components_
                        : type == 11               ? return_readings_
                                                   : true;
    if (wanted) sparse_[i].iterator = context_->GetResultIterator(type);
  }
  // These two stand outside the tables because neither advances once per token: the first is a
  // list of token indices, the second is looked up by number.
  stopwords_ = context_->GetResultIterator(16);
  source_names_ = context_->GetResultIterator(31);
}

QD_VXP_TokenIteratorImpl::~QD_VXP_TokenIteratorImpl() {
  if (context_ == nullptr) return;
  Release(tokens_);
  for (Dense& d : dense_) Release(d.iterator);
  for (Sparse& s : sparse_) Release(s.iterator);
  Release(stopwords_);
  Release(source_names_);
}

// Clears the caller's pointer, so a repeated call does nothing. AdvanceStopwords relies on this
// when it releases its iterator ahead of the destructor.
void QD_VXP_TokenIteratorImpl::Release(QD_VXP_ResultIterator*& iterator) {
  if (iterator != nullptr) context_->DestroyResultIterator(iterator);
  iterator = nullptr;
}

void QD_VXP_TokenIteratorImpl::Destroy() { delete this; }

bool QD_VXP_TokenIteratorImpl::Next() {
  // A mode belongs to one token. If it survived the step, the old analysis number would be applied
  // to the next token's lists.
  LeaveModes();
  if (tokens_ == nullptr) return false;
  ++index_;
  token_ = tokens_->Next();
  // The sparse entries need no clearing, since EntryOf tests token_ first.
  if (token_ == nullptr) {
    // The walk is over: nothing of the last token stays visible.
    for (Dense& d : dense_) d.current = nullptr;
    return false;
  }
  for (Dense& d : dense_) {
    if (d.iterator != nullptr && d.iterator->Size() != 0) d.current = d.iterator->Next();
  }
  // An entry is fetched once the walk has passed the one held. With
  // entries in ascending token order this takes at most one per token; the
  // loop also gets past repeated or descending indices of a damaged notice.
  for (unsigned i = 0; i < kSparseCount; ++i) {
    Sparse& s = sparse_[i];
    if (s.iterator == nullptr || s.iterator->Size() == 0) continue;
    // With entries for tokens 2 and 5, the first is held through index 2 and the second is fetched
    // at index 3. Until index 5 it stays hidden, because EntryOf compares its token with index_.
    while (s.token < index_) {
      const QD_VXP_Result* entry = s.iterator->Next();
      // The kept entry lies behind index_, so EntryOf no longer matches it.
      if (entry == nullptr) break; // keep the old entry
      unsigned token = 0;
      const QD_VXP_Result_UTF16StringVector* strings16 = nullptr;
      const QD_VXP_Result_StringVector* strings8 = nullptr;
      if (kSparseTypes[i] == 37) { // the alternative parts of speech are 8-bit
        entry->AsIntegerStringVectorPair(token, strings8);
      } else {
        entry->AsIntegerUTF16StringVectorPair(token, strings16);
      }
      s.token = static_cast<int64_t>(token);
      // One of the two pointers is null for each entry, and EntrySize and EntryText use that to
      // tell the widths apart.
      s.strings16 = strings16;
      s.strings8 = strings8;
    }
  }
  AdvanceStopwords();
  return true;
}

// Holds the first listed index that is not behind the current token. For the list 1, 4 it loads 1
// at index 0, moves to 4 at index 2 and finds the list used up at index 5; the call at index 6
// then releases the iterator.
void QD_VXP_TokenIteratorImpl::AdvanceStopwords() {
  if (stopwords_ == nullptr || stopwords_->Size() == 0) return;
  if (index_ == 0) {
    const QD_VXP_Result* r = stopwords_->Next();
    has_stopword_ = r != nullptr;
    if (has_stopword_) stopword_ = r->AsUnsignedInteger();
  }
  if (!has_stopword_) {
    // The list is used up: stop consulting it.
    Release(stopwords_);
    return;
  }
  // A loop rather than a single step, so that repeated indices are passed over together.
  while (has_stopword_ && static_cast<int64_t>(stopword_) < index_) {
    const QD_VXP_Result* r = stopwords_->Next();
    has_stopword_ = r != nullptr;
    if (has_stopword_) stopword_ = r->AsUnsignedInteger();
  }
}

// Clearing the components also ends the life of pointers that GetCompoundComponent gave out in
// alternative mode.
void QD_VXP_TokenIteratorImpl::LeaveModes() {
  analysis_ = -1;
  analysis_mode_ = false;
  alternative_ = -1;
  alternative_mode_ = false;
  components_.clear();
}

// Answers only when the held entry is for the current token; an entry fetched ahead of the walk or
// left behind it counts as none.
const QD_VXP_TokenIteratorImpl::Sparse* QD_VXP_TokenIteratorImpl::EntryOf(unsigned type) const {
  if (token_ == nullptr) return nullptr;
  for (unsigned i = 0; i < kSparseCount; ++i) {
    if (kSparseTypes[i] != type) continue;
    const Sparse& s = sparse_[i];
    if (s.iterator == nullptr || s.token != index_) return nullptr;
    return &s;
  }
  return nullptr;
}

unsigned QD_VXP_TokenIteratorImpl::EntrySize(const Sparse* s) {
  if (s == nullptr) return 0;
  if (s->strings16 != nullptr) return s->strings16->Size();
  if (s->strings8 != nullptr) return s->strings8->Size();
  return 0;
}

const unsigned short* QD_VXP_TokenIteratorImpl::EntryText(unsigned type, unsigned i) const {
  const Sparse* s = EntryOf(type);
  if (s == nullptr || s->strings16 == nullptr || i >= s->strings16->Size()) return nullptr;
  return s->strings16->Get(i);
}

const QD_VXP_Result* QD_VXP_TokenIteratorImpl::DenseOf(unsigned type) const {
  if (token_ == nullptr) return nullptr;
  for (unsigned i = 0; i < kDenseCount; ++i) {
    if (kDenseTypes[i] == type) return dense_[i].current;
  }
  return nullptr;
}

// In analysis mode there is no falling back to the dense form: if the alternative list is missing
// or shorter than the analysis number, the answer is null.
const unsigned short* QD_VXP_TokenIteratorImpl::Form(unsigned dense_type,
                                                     unsigned alternative_type) const {
  if (token_ == nullptr) return nullptr;
  if (analysis_mode_) return EntryText(alternative_type, static_cast<unsigned>(analysis_));
  const QD_VXP_Result* r = DenseOf(dense_type);
  return r != nullptr ? r->AsUTF16String() : nullptr;
}

// The part-of-speech list decides the count whenever the token has one, even an empty one; the
// list of type 34 counts only in its absence.
unsigned QD_VXP_TokenIteratorImpl::GetNumberOfAnalyses() const {
  if (const Sparse* pos = EntryOf(37)) return EntrySize(pos);
  return EntrySize(EntryOf(34));
}

// With two analyses the calls select 0 and 1, then return false and restore the dense forms. A
// further call starts again at 0.
bool QD_VXP_TokenIteratorImpl::NextAnalysis() {
  if (token_ == nullptr) return false;
  ++analysis_;
  analysis_mode_ = true;
  if (static_cast<uint64_t>(analysis_) >= GetNumberOfAnalyses()) {
    analysis_mode_ = false;
    analysis_ = -1;
    return false;
  }
  return true;
}

bool QD_VXP_TokenIteratorImpl::NextAlternativeCompound() {
  const Sparse* entry = EntryOf(47);
  if (entry == nullptr) return false;
  // The delimiter: at most three characters of the property, read as a
  // hexadecimal number (0, which never splits, when it is none).
  unsigned short delimiter = 9;
  char value[4] = {0, 0, 0, 0};
  // The value 7C is read as 124, which splits at the vertical bar. Without the property the
  // delimiter stays 9, the tab.
  if (context_->GetPropertyValue(kDelimiterProperty, value, sizeof value)) {
    delimiter = static_cast<unsigned short>(std::strtoul(value, nullptr, 16));
  }
  ++alternative_;
  alternative_mode_ = true;
  components_.clear();
  // Running past the last alternative goes back to the plain components of type 10, and another
  // call begins again with the first alternative.
  if (static_cast<uint64_t>(alternative_) >= EntrySize(entry)) {
    alternative_mode_ = false;
    alternative_ = -1;
    return false;
  }
  const unsigned short* text = entry->strings16->Get(static_cast<unsigned>(alternative_));
  // A missing text still counts as an alternative, one with no components.
  if (text == nullptr) return true;
  const unsigned short* start = text;
  // A piece is stored at each delimiter, even an empty one: a, delimiter, delimiter, b gives a, an
  // empty piece and b.
  for (const unsigned short* p = text; *p != 0; ++p) {
    if (*p == delimiter) {
      components_.emplace_back(start, static_cast<size_t>(p - start));
      start = p + 1;
    }
  }
  // Stores what follows the last delimiter. A text that ends in a delimiter gets no empty piece at
  // its end.
  if (*start != 0) components_.emplace_back(start);
  return true;
}

unsigned QD_VXP_TokenIteratorImpl::Size() const { return tokens_ != nullptr ? tokens_->Size() : 0; }

unsigned QD_VXP_TokenIteratorImpl::GetNumberOfAlternativeCompounds() const {
  return EntrySize(EntryOf(47));
}

const unsigned short* QD_VXP_TokenIteratorImpl::GetToken() const {
  return token_ != nullptr ? token_->AsUTF16String() : nullptr;
}
const unsigned short* QD_VXP_TokenIteratorImpl::GetStemForm() const { return Form(8, 36); }
const unsigned short* QD_VXP_TokenIteratorImpl::GetNormalForm() const { return Form(9, 33); }
const unsigned short* QD_VXP_TokenIteratorImpl::GetLemmaForm() const { return Form(32, 34); }
const unsigned short* QD_VXP_TokenIteratorImpl::GetRootForm() const { return Form(20, 35); }

const unsigned short* QD_VXP_TokenIteratorImpl::GetManyToOneNormalForm() const {
  const QD_VXP_Result* r = DenseOf(38);
  return r != nullptr ? r->AsUTF16String() : nullptr;
}

const char* QD_VXP_TokenIteratorImpl::GetPartOfSpeech() const {
  if (token_ == nullptr) return nullptr;
  if (analysis_mode_) {
    const Sparse* s = EntryOf(37);
    const auto i = static_cast<unsigned>(analysis_);
    if (s == nullptr || s->strings8 == nullptr || i >= s->strings8->Size()) return nullptr;
    return s->strings8->Get(i);
  }
  const QD_VXP_Result* r = DenseOf(1);
  return r != nullptr ? r->AsString() : nullptr;
}

unsigned QD_VXP_TokenIteratorImpl::GetNumberOfCompoundComponents() const {
  if (token_ == nullptr) return 0;
  if (alternative_mode_) return static_cast<unsigned>(components_.size());
  return EntrySize(EntryOf(10));
}

// A pointer given in alternative mode points into components_, so it holds only until the next
// call of NextAlternativeCompound or Next.
const unsigned short* QD_VXP_TokenIteratorImpl::GetCompoundComponent(unsigned i) const {
  if (token_ == nullptr) return nullptr;
  if (alternative_mode_) return i < components_.size() ? components_[i].c_str() : nullptr;
  return EntryText(10, i);
}

unsigned QD_VXP_TokenIteratorImpl::GetNumberOfReadings() const { return EntrySize(EntryOf(11)); }

const unsigned short* QD_VXP_TokenIteratorImpl::GetReading(unsigned i) const {
  return EntryText(11, i);
}

// Gives 0 when the token has no offsets, which a caller cannot tell from a real offset of 0.
unsigned QD_VXP_TokenIteratorImpl::GetStartOffset() const {
  unsigned start = 0, end = 0;
  if (const QD_VXP_Result* r = DenseOf(7)) r->AsIntegerPair(start, end);
  return start;
}

unsigned QD_VXP_TokenIteratorImpl::GetEndOffset() const {
  unsigned start = 0, end = 0;
  if (const QD_VXP_Result* r = DenseOf(7)) r->AsIntegerPair(start, end);
  return end;
}

unsigned QD_VXP_TokenIteratorImpl::GetIndex() const { return static_cast<unsigned>(index_); }

// The held index may lie ahead of the walk, so only equality marks the current token.
bool QD_VXP_TokenIteratorImpl::IsStopword() const {
  return token_ != nullptr && has_stopword_ && static_cast<int64_t>(stopword_) == index_;
}

unsigned QD_VXP_TokenIteratorImpl::GetSourceId() const {
  const QD_VXP_Result* r = DenseOf(30);
  return r != nullptr ? r->AsUnsignedInteger() : 0;
}

// Looks the name up by the caller's number and does not depend on the current token, so it can be
// used before the first Next or after the last.
const unsigned short* QD_VXP_TokenIteratorImpl::GetSourceName(unsigned i) const {
  if (source_names_ == nullptr) return nullptr;
  const QD_VXP_Result* r = source_names_->At(i);
  return r != nullptr ? r->AsUTF16String() : nullptr;
}

// --- the factory -------------------------------------------------------------

void QD_VXP_TokenIteratorFactoryImpl::Destroy() { delete this; }

QD_VXP_TokenIterator* QD_VXP_TokenIteratorFactoryImpl::CreateIterator(
    const QD_VXP_Context* context) {
  return new QD_VXP_TokenIteratorImpl(context, GetReturnCompoundComponents(), GetReturnReadings());
}

} // namespace qd::vxpcore::internal

// The caller owns the factory and ends it with Destroy; iterators it made do not refer back to it.
QD_VXP_TokenIteratorFactory* QD_VXP_TokenIteratorFactory::Create() {
  return new qd::vxpcore::internal::QD_VXP_TokenIteratorFactoryImpl();
}
