// The named-entity iterator. The entity notice drives the walk; sources,
// type names and source names advance with it through result iterators,
// while the normalised texts and the chain identifiers are read by position
// from their arrays. Every position, token index and offset taken from one
// notice is checked against the notice it indexes before it is used: the
// first entity that does not fit ends the walk with a logged error.
#include "iterators/ne_iterator_imp.h"

#include "qd_log.h"
#include "qd_vxp_context.h"
#include "qd_vxp_notice.h"
#include "qd_vxp_result.h"
#include "qd_vxp_token_iterator.h"

#include <cstring>

// Walks the entities of a context and gathers, for each one, its spans, type, source, raw and
// normalised text and the text of the entity its chain points to. The constructor opens the result
// iterators and takes the arrays and token offsets once. Next then moves the iterators on, checks
// the entity and fills the fields that the getters return, so these describe an entity only after
// a Next that returned true. The object keeps pointers obtained from the context and uses the
// context again in its destructor, so the context must outlive it.
QD_VXP_NE_Iterator_Factory::~QD_VXP_NE_Iterator_Factory() {}
QD_VXP_NE_Iterator::~QD_VXP_NE_Iterator() {}

namespace qd::vxpcore::internal {

namespace {

enum : unsigned {
  kNamedEntity = 6,
  kRawText = 15,
  kNeSource = 39,
  kChainId = 43,
  kTypeString = 44,
  kNormalizedEntity = 45,
  kSourceString = 46
};

} // namespace

// A missing notice is logged but does not make construction fail. A null context leaves the
// members at their defaults, so Size gives 0 and Next gives false.
QD_VXP_NE_IteratorImpl::QD_VXP_NE_IteratorImpl(const QD_VXP_Context* context, bool strip_affixes,
                                               bool consistent_type)
    : strip_affixes_(strip_affixes),
      consistent_type_(consistent_type),
      context_(const_cast<QD_VXP_Context*>(context)) {
  if (context_ == nullptr) return;
  const QD_VXP_LookupNoticeInterface* notices = context_->GetLNI();
  if (notices->LNI_FindNotice(kNamedEntity) == nullptr) {
    QD_Log::LogMsg(QD_Log::kErrorChannel,
                   "No named entity notice.  Context must have one or more language processors "
                   "that can extract entities.");
  }
  // The normalised texts are read by position, so only a vector of UTF-16
  // strings with its elements is usable.
  const QD_Notice* normalized = notices->LNI_FindNotice(kNormalizedEntity);
  if (normalized != nullptr && normalized->GetMetadata()->storage_kind == QD_NOTICE_VECTOR &&
      normalized->GetMetadata()->element_kind == QD_ELEMENT_CHAR16_STRING) {
    // Set even when the vector turns out to have no elements. Next then reaches the check that
    // logs which entity lacks a text, whereas with this flag false it returns without a further
    // message.
    has_normalized_ = true;
    if (normalized->GetData() != nullptr) { // an empty vector may have no block
      QD_Notice_VectorHeader header;
      std::memcpy(&header, normalized->GetData(), sizeof header);
      normalized_texts_ = static_cast<const unsigned short* const*>(header.elements);
      normalized_count_ = normalized_texts_ != nullptr ? header.count : 0;
    }
  } else {
    QD_Log::LogMsg(QD_Log::kErrorChannel,
                   "No normalized named entity notice.  Context must have Entity Redactor and "
                   "one or more language processors that can extract entities.");
  }

  QD_VXP_TokenIteratorFactory* token_factory = QD_VXP_TokenIteratorFactory::Create();
  QD_VXP_TokenIterator* tokens = token_factory->CreateIterator(context_);
  token_factory->Destroy();
  token_spans_.reserve(tokens->Size());
  // The offsets are copied out because an entity may name any token, while the token iterator only
  // moves forwards. Element t holds the start and end of token t; a token without offsets is
  // stored as 0 and 0.
  while (tokens->Next())
    token_spans_.emplace_back(tokens->GetStartOffset(), tokens->GetEndOffset());
  tokens->Destroy();

  entities_ = context_->GetResultIterator(kNamedEntity);
  sources_ = context_->GetResultIterator(kNeSource);
  type_names_ = context_->GetResultIterator(kTypeString);
  source_names_ = context_->GetResultIterator(kSourceString);

  raw_text_ = context_->GetUTF16StringResult(kRawText, raw_length_);
  // With length 0 the range check in Next admits only spans that end at 0, so a null text is never
  // read.
  if (raw_text_ == nullptr) raw_length_ = 0;

  unsigned count = 0;
  const unsigned* chains = context_->GetUnsignedIntegerArrayResults(kChainId, count);
  // An empty array is treated like a missing one: chain_ids_ stays null, and that null makes every
  // entity its own chain.
  if (chains != nullptr && count != 0) {
    chain_ids_ = chains;
    chain_count_ = count;
  }
}

// Without a context no iterator was opened, and Release needs the context to give one back.
QD_VXP_NE_IteratorImpl::~QD_VXP_NE_IteratorImpl() {
  if (context_ == nullptr) return;
  Release(entities_);
  Release(sources_);
  Release(type_names_);
  Release(source_names_);
}

void QD_VXP_NE_IteratorImpl::Release(QD_VXP_ResultIterator*& iterator) {
  if (iterator != nullptr) context_->DestroyResultIterator(iterator);
  iterator = nullptr;
}

void QD_VXP_NE_IteratorImpl::Destroy() { delete this; }

unsigned QD_VXP_NE_IteratorImpl::Size() const {
  return entities_ != nullptr ? entities_->Size() : 0;
}

// A null element inside the array also comes back as null, so Next needs one test for both an
// absent and an out-of-range text.
const unsigned short* QD_VXP_NE_IteratorImpl::NormalizedText(uint64_t i) const {
  if (normalized_texts_ == nullptr || i >= normalized_count_) return nullptr;
  return normalized_texts_[i];
}

// Returns false so that a failed check in Next can end in one statement. Nothing resets ended_, so
// later calls stop before they move an iterator.
bool QD_VXP_NE_IteratorImpl::End() {
  ended_ = true;
  return false;
}

// Reads and checks everything through locals and writes the entity's fields only once all checks
// have passed. A call that returns false therefore leaves the previous entity's texts and offsets
// in place, though position_ may have moved on.
bool QD_VXP_NE_IteratorImpl::Next() {
  if (ended_ || entities_ == nullptr) return false;
  ++position_;
  const QD_VXP_Result* entity = entities_->Next();
  if (entity == nullptr) return false;
  unsigned start = 0, end = 0, type = 0;
  entity->AsIntegerTriple(start, end, type);
  const QD_VXP_Result* source = sources_->Next();
  if (source == nullptr) return false;
  const unsigned source_value = source->AsUnsignedInteger();
  if (!has_normalized_) return false;

  // Everything the entity points at must lie inside what it points into.
  const auto position = static_cast<unsigned>(position_);
  const unsigned short* normalized = NormalizedText(position);
  if (normalized == nullptr) {
    QD_Log::LogMsg(QD_Log::kErrorChannel,
                   "Named entity iterator: entity %u has no normalized text (the notice holds "
                   "%u); iteration ends there.\n",
                   position, normalized_count_);
    return End();
  }
  const auto token_count = static_cast<unsigned>(token_spans_.size());
  // The end is one past the last token: a span of 2 to 4 covers tokens 2 and 3. Requiring start
  // below end also keeps end - 1 from wrapping round at 0.
  if (start >= end || end > token_count) {
    QD_Log::LogMsg(QD_Log::kErrorChannel,
                   "Named entity iterator: entity %u spans tokens %u to %u, outside the "
                   "document's %u tokens; iteration ends there.\n",
                   position, start, end, token_count);
    return End();
  }
  const uint32_t start_offset = token_spans_[start].first;
  const uint32_t end_offset = token_spans_[end - 1].second;
  // If token 2 starts at character 10 and token 3 ends at 20, the entity runs from 10 to 20. The
  // order is tested because the unsigned length computed below would wrap round for a reversed
  // span.
  if (start_offset > end_offset || end_offset > raw_length_) {
    QD_Log::LogMsg(QD_Log::kErrorChannel,
                   "Named entity iterator: entity %u spans characters %u to %u, outside the "
                   "raw text of %u characters; iteration ends there.\n",
                   position, start_offset, end_offset, raw_length_);
    return End();
  }
  // By default an entity resolves to itself. A chain identifier is the position of an entity: if
  // entity 3 carries identifier 1, its resolved text is normalised text 1.
  uint32_t chain_id = position;
  const unsigned short* resolved = normalized;
  if (chain_ids_ != nullptr) {
    if (position >= chain_count_) {
      QD_Log::LogMsg(QD_Log::kErrorChannel,
                     "Named entity iterator: entity %u has no chain identifier (the notice "
                     "holds %u); iteration ends there.\n",
                     position, chain_count_);
      return End();
    }
    chain_id = chain_ids_[position];
    // Both limits are needed, since the notice may hold more normalised texts than there are
    // entities, or fewer.
    resolved = chain_id < Size() ? NormalizedText(chain_id) : nullptr;
    if (resolved == nullptr) {
      QD_Log::LogMsg(QD_Log::kErrorChannel,
                     "Named entity iterator: entity %u has the chain identifier %u, which is "
                     "no entity with a normalized text; iteration ends there.\n",
                     position, chain_id);
      return End();
    }
  }

  start_token_ = start;
  end_token_ = end;
  type_ = type;
  source_ = source_value;
  normalized_ = normalized;
  // The name iterators move only for accepted entities. They stay level with the entities because
  // a failed check ends the walk, so no accepted entity follows a rejected one.
  const QD_VXP_Result* name = type_names_->Next();
  type_name_ = name != nullptr ? name->AsUTF16String() : nullptr;
  name = source_names_->Next();
  source_name_ = name != nullptr ? name->AsUTF16String() : nullptr;
  start_offset_ = start_offset;
  end_offset_ = end_offset;
  if (raw_text_ != nullptr) {
    raw_.assign(raw_text_ + start_offset, end_offset - start_offset);
  } else {
    raw_.clear(); // no raw text: every span is empty (checked above)
  }
  chain_id_ = chain_id;
  resolved_ = resolved;
  // An existing key is left alone, so the first type seen for a text wins. A text met with type 5
  // and later with type 9 is reported as 5 both times.
  if (consistent_type_) type_memory_.emplace(normalized_, type_);
  return true;
}

// Before the first Next the position is -1, which comes out as the largest unsigned value.
unsigned QD_VXP_NE_IteratorImpl::GetNamedEntityChainId() const {
  if (position_ < 0) return static_cast<unsigned>(position_);
  return chain_ids_ != nullptr ? chain_id_ : static_cast<unsigned>(position_);
}

const unsigned short* QD_VXP_NE_IteratorImpl::GetResolvedNamedEntity() const {
  return chain_ids_ != nullptr ? resolved_.c_str() : GetNamedEntity();
}

// Each accepted entity has put its text into the map, so the lookup misses only before the first
// successful Next, when type_ is still 0.
unsigned QD_VXP_NE_IteratorImpl::GetType() const {
  if (!consistent_type_) return type_;
  const auto found = type_memory_.find(qd_ustring(GetNamedEntity()));
  return found != type_memory_.end() ? found->second : type_;
}

// --- the factory -------------------------------------------------------------

void QD_VXP_NE_IteratorFactoryImpl::Destroy() { delete this; }

// The switches are passed by value, so changing or destroying the factory later does not affect
// the iterator. The caller ends the iterator with Destroy.
QD_VXP_NE_Iterator* QD_VXP_NE_IteratorFactoryImpl::CreateIterator(const QD_VXP_Context* context) {
  return new QD_VXP_NE_IteratorImpl(context, GetStripAffixes(), GetConsistentType());
}

} // namespace qd::vxpcore::internal

QD_VXP_NE_Iterator_Factory* QD_VXP_NE_Iterator_Factory::Create() {
  return new qd::vxpcore::internal::QD_VXP_NE_IteratorFactoryImpl();
}
