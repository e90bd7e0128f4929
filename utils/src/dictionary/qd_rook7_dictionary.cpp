/*
 * Wraps the binary dictionary engine in the dictionary interface. Create builds an implementation
 * over a mapped file or a caller's image and turns its exceptions into result codes. Opening
 * initializes the engine context, reads the metadata and may index the root's letters, in that
 * order. Each lookup then runs Search, which lets the engine write length and entry into the
 * caller's records, and SetValue adds the value pointer behind them. Records are record_size_
 * bytes apart, which need not be the size of a WordInfo.
 */
#include "qd_rook7_dictionary.h"

#include "dictionary/qd_rook7_dictionary_impl.h"
#include "dictionary/r7bytes.h"
#include "qd_error_string.h"
#include "qd_log.h"

#include <cstddef>
#include <new>
#include <cstring>

namespace {

// The engine writes the length and entry index at the start of each record;
// the wrapper adds the value pointer behind them.
constexpr size_t kValueOffset = offsetof(QD_Dictionary::WordInfo, value);
// A record has to reach the end of its value pointer, the last field the wrapper writes; Open
// rejects anything smaller.
constexpr size_t kSmallestRecord = kValueOffset + sizeof(const void*);
static_assert(offsetof(QD_Dictionary::WordInfo, length) == 0 &&
                  offsetof(QD_Dictionary::WordInfo, entryIndex) == 4,
              "the engine's match record must start every WordInfo");
static_assert(sizeof(void*) != 8 || sizeof(QD_Dictionary::WordInfo) == 40,
              "callers pass 40 as the size of a WordInfo record");

inline uint32_t RecordLength(const unsigned char* record) { return r7::read32(record); }

} // namespace

x_Rook7Exception::~x_Rook7Exception() = default;

const char* x_Rook7FileMapException::what() const { return "Rook7FileMapException"; }

const char* x_Rook7InitException::what() const {
  // An engine code without a text falls back to the class's own name.
  const char* text = rook7_error_text(code_);
  return text ? text : "Rook7InitException";
}

// QD_Rook7Dictionary: creation and the empty metadata of the interface.

QD_Rook7Dictionary::~QD_Rook7Dictionary() = default;

// Returns 1 on success. On failure the constructor throws before the assignment, so dictionary
// keeps its former value.
int QD_Rook7Dictionary::Create(const char* path, size_t record_size, size_t value_size,
                               QD_Rook7Dictionary*& dictionary, const char* entry_name) {
  try {
    dictionary = new QD_Rook7DictionaryImpl(path, record_size, value_size, entry_name);
    return 1;
  } catch (const x_Rook7Exception& e) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "Rook7 exception: %s\n", e.what());
    return QD_RESULT_SYSTEM_ERROR;
  } catch (const std::bad_alloc&) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "Rook7 exception: %s\n", "out of memory");
    return QD_RESULT_SYSTEM_ERROR;
  }
}

// The image stays the caller's: file_map_ is null here, so the destructor frees nothing of it. It
// must outlive the dictionary, which keeps pointers into it.
int QD_Rook7Dictionary::Create(const void* image, size_t length, size_t record_size,
                               size_t value_size, QD_Rook7Dictionary*& dictionary,
                               const char* entry_name) {
  try {
    dictionary = new QD_Rook7DictionaryImpl(image, length, record_size, value_size, entry_name);
    return 1;
  } catch (const x_Rook7Exception& e) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "Rook7 exception: %s\n", e.what());
    return QD_RESULT_SYSTEM_ERROR;
  } catch (const std::bad_alloc&) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "Rook7 exception: %s\n", "out of memory");
    return QD_RESULT_SYSTEM_ERROR;
  }
}

void QD_Rook7Dictionary::Destroy(QD_Rook7Dictionary* dictionary) { delete dictionary; }

size_t QD_Rook7Dictionary::GetMetadataCount() const { return 0; }

void QD_Rook7Dictionary::GetMetadata(size_t, const unsigned short*&, const unsigned short*&) const {
}

const unsigned short* QD_Rook7Dictionary::GetMetadata(const unsigned short*) const {
  return nullptr;
}

// QD_Rook7DictionaryImpl.

QD_Rook7DictionaryImpl::QD_Rook7DictionaryImpl(const char* path, size_t record_size,
                                               size_t value_size, const char* entry_name)
    : record_size_(static_cast<uint32_t>(record_size)),
      value_size_(static_cast<uint32_t>(value_size)) {
  file_map_ = QD_FileMap::GetPlatformFileMap(path);
  if (!file_map_) throw x_Rook7FileMapException();
  // The destructor does not run for an object whose constructor throws, so the mapping has to be
  // deleted here.
  try {
    // The members are 32 bits wide. A record size of 0x100000028 would be stored as 40, so a size
    // that changed in the cast is refused.
    if (record_size != record_size_ || value_size != value_size_)
      throw x_Rook7InitException(ROOK7_ERR_VALUE_SIZE_MISMATCH);
    Open(file_map_->GetBasePtr(), file_map_->GetSize(), entry_name);
  } catch (...) {
    delete file_map_;
    throw;
  }
}

QD_Rook7DictionaryImpl::QD_Rook7DictionaryImpl(const void* image, size_t length, size_t record_size,
                                               size_t value_size, const char* entry_name)
    : record_size_(static_cast<uint32_t>(record_size)),
      value_size_(static_cast<uint32_t>(value_size)) {
  if (record_size != record_size_ || value_size != value_size_)
    throw x_Rook7InitException(ROOK7_ERR_VALUE_SIZE_MISMATCH);
  if (!image) throw x_Rook7InitException(ROOK7_ERR_FILE_TOO_SHORT);
  Open(image, length, entry_name);
}

QD_Rook7DictionaryImpl::~QD_Rook7DictionaryImpl() { delete file_map_; }

void QD_Rook7DictionaryImpl::Open(const void* image, uint64_t length, const char* entry_name) {
  // Records too small for the value pointer would be overrun by every find.
  if (record_size_ < kSmallestRecord) throw x_Rook7InitException(ROOK7_ERR_BUFFER_TOO_SMALL);
  const uint32_t code = rook7_initialize(&context_, image, length, entry_name,
                                         ROOK7_POINTERS_EXACT_SIZE, value_size_);
  if (code != ROOK7_OK) throw x_Rook7InitException(code);
  // Both steps read the context, so they come after a successful rook7_initialize.
  ReadMetadata();
  IndexFirstLetters();
}

void QD_Rook7DictionaryImpl::IndexFirstLetters() {
  // The index replaces the engine's first step with a table lookup on the raw unit. It is
  // therefore built only for the plain search, with no character map and no collapsing of spaces.
  // Each early return leaves first_ null, and lookups then start at the root.
  if (context_.search != rook7_search || context_.char_map || context_.collapse_spaces) return;
  rook7_iterator root;
  context_.begin(&context_, &root);
  if (!root.node) return;
  const uint64_t pos = r7::offset_of(&context_, root.node);
  // A root that ends a key (the empty one) matches before the first unit.
  if ((pos & 1) != 0 || !r7::fits(&context_, pos, 2)) return;
  const uint16_t type = r7::read16(context_.header + pos);
  if (!((type >= 1 && type <= 16) || (type >= 41 && type <= 50))) return; // bisected nodes only
  uint16_t n = 0;
  const unsigned short* letters = context_.next_letters(&root, &n);
  if (!letters || n < kIndexedFanOut) return;
  auto first = std::make_unique<FirstLetters>();
  // One entry for every 16-bit value, so Search can index with any unit unchecked.
  first->index.assign(0x10000, 0);
  first->after.reserve(n);
  for (uint16_t k = 0; k < n; ++k) {
    unsigned short letter;
    // Copied bytewise, so the letter need not be aligned in the image.
    std::memcpy(&letter, letters + k, sizeof letter);
    // A repeated letter keeps its first iterator.
    if (first->index[letter] != 0) continue;
    // The search advances the iterator it is given, so each letter starts from a fresh copy of the
    // root. With null records and count, the iterator is the only result.
    rook7_iterator it = root;
    context_.search(&context_, &letter, 1, nullptr, &it, nullptr, nullptr, 0);
    // An edge the engine cannot follow stays out: the lookup then finds
    // nothing, as the engine's failed search reports.
    if (it.position != 1) continue;
    first->after.push_back(it);
    // Places count from 1 because 0 means no edge: the first iterator stored gets place 1 and is
    // after[0].
    first->index[letter] = static_cast<uint16_t>(first->after.size());
  }
  // Published only when complete, since a non-null first_ switches Search to the index.
  first_ = std::move(first);
}

uint32_t QD_Rook7DictionaryImpl::SearchFromTheRoot(const unsigned short* text, uint32_t length,
                                                   const unsigned char* filter, void* records,
                                                   uint32_t* count) const {
  return context_.search(&context_, text, length, filter, nullptr, records, count, record_size_);
}

// Must give the same records as SearchFromTheRoot. A null count asks for a single record;
// otherwise *count is the room on entry and the number found on return.
uint32_t QD_Rook7DictionaryImpl::Search(const unsigned short* text, uint32_t length,
                                        const unsigned char* filter, void* records,
                                        uint32_t* count) const {
  // A first unit that the filter skips leaves the root where it is.
  if (!first_ || length == 0 || !text || (filter && (filter[text[0] >> 3] >> (text[0] & 7)) & 1))
    return SearchFromTheRoot(text, length, filter, records, count);
  const uint16_t place = first_->index[text[0]];
  if (place == 0) {
    // The root has no edge for the first unit: what the engine reports.
    if (count)
      *count = 0;
    else if (records)
      r7::write_match(records, r7::kNotFound, r7::kNotFound);
    return r7::kNotFound;
  }
  // A copy, because the engine moves the iterator and the stored one serves later lookups.
  rook7_iterator it = first_->after[place - 1];
  const uint32_t result =
      context_.search(&context_, text + 1, length - 1, filter, &it, records, count, record_size_);
  auto* out = static_cast<unsigned char*>(records);
  if (!out) return result;
  const uint32_t written = count ? *count : 1;
  for (uint32_t i = 0; i < written; ++i) {
    unsigned char* record = out + uint64_t{i} * record_size_;
    const uint32_t matched = r7::read32(record);
    // The not-found mark is no length and must stay recognizable, so it is not raised.
    if (matched == r7::kNotFound) continue;
    // The engine counted only the units after the first: a match of 2 in the rest is a match of 3
    // in the whole text.
    const uint32_t whole = matched + 1;
    std::memcpy(record, &whole, sizeof whole);
  }
  return result;
}

void QD_Rook7DictionaryImpl::ReadMetadata() {
  // Strings alternate name, value, name, value...; a pair counts only when
  // its value is terminated inside the block.
  const unsigned short* block = context_.metadata; // 2-aligned, checked at open
  if (!block) return;
  const unsigned short* name = nullptr;
  uint64_t start = 0;
  // For the units k, 0, v, 0 the zero at 1 sets name to block + 0 and start to 2, and the zero at
  // 3 stores the pair (block + 0, block + 2). The pairs point into the block, so nothing is
  // copied. A last name without a value is dropped.
  for (uint64_t i = 0; i < context_.metadata_length; ++i) {
    if (block[i] != 0) continue;
    if (!name) {
      name = block + start;
    } else {
      metadata_.push_back({name, block + start});
      name = nullptr;
    }
    start = i + 1;
  }
}

bool QD_Rook7DictionaryImpl::SetValue(unsigned char* record) const {
  rook7_match m;
  // Copied out and back with memcpy because the caller's record may have another type or
  // alignment.
  std::memcpy(&m, record, sizeof m);
  const void* value = context_.match_pointer(&context_, &m);
  if (!value) {
    // Only an indirect entry whose offset is 0 has an empty value; any
    // other null means the entry's value lies outside the image.
    if (!context_.indirect_offsets) return false;
    // The table holds one 4-byte offset per entry, so entry 3 is 12 bytes in. Its bounds are
    // checked before it is read.
    const uint64_t slot =
        r7::offset_of(&context_, context_.indirect_offsets) + uint64_t{m.entry} * 4;
    if (!r7::fits(&context_, slot, 4) || r7::read32(context_.header + slot) != 0) return false;
  }
  // An empty value is stored as null and still counts as a match.
  std::memcpy(record + kValueOffset, &value, sizeof value);
  return true;
}

bool QD_Rook7DictionaryImpl::FindOne(const unsigned short* text, unsigned length, WordInfo* info,
                                     unsigned& count, const QD_LookupOptions* options,
                                     bool whole_text) const {
  const unsigned char* filter = options ? options->GetInputFilter() : nullptr;
  // The null count makes the engine write exactly one record, found or not, so info is overwritten
  // even when the lookup fails.
  Search(text, length, filter, info, nullptr);
  unsigned char* record = reinterpret_cast<unsigned char*>(info);
  // Without a match the engine writes a length beyond the text.
  const bool accepted =
      whole_text ? RecordLength(record) == length : RecordLength(record) <= length;
  // If 3 of 4 units match, FindLongest accepts the record and FindExact refuses it. count changes
  // only on success.
  if (!accepted || !SetValue(record)) return false;
  count = 1;
  return true;
}

bool QD_Rook7DictionaryImpl::FindExact(const unsigned short* text, unsigned length, void*,
                                       WordInfo* info, unsigned& count,
                                       const QD_LookupOptions* options) const {
  return FindOne(text, length, info, count, options, true);
}

bool QD_Rook7DictionaryImpl::FindLongest(const unsigned short* text, unsigned length, void*,
                                         WordInfo* info, unsigned& count,
                                         const QD_LookupOptions* options) const {
  return FindOne(text, length, info, count, options, false);
}

bool QD_Rook7DictionaryImpl::FindAllMatches(const unsigned short* text, unsigned length, void*,
                                            WordInfo* info, unsigned& count,
                                            const QD_LookupOptions* options) const {
  const unsigned char* filter = options ? options->GetInputFilter() : nullptr;
  const uint32_t capacity = count;
  // Passed in as the room and returned as the number found, then held to the capacity.
  uint32_t found = capacity;
  Search(text, length, filter, info, &found);
  if (found > capacity) found = capacity;
  // Records are record_size_ bytes apart; the caller's type may be smaller
  // than WordInfo, so only the first fields of each are touched.
  unsigned char* base = reinterpret_cast<unsigned char*>(info);
  // Closes the gaps left by records without a usable value: if the second of three is refused, the
  // third moves to slot 1 and count becomes 2. kept never passes i, so no unread record is
  // overwritten.
  uint32_t kept = 0;
  for (uint32_t i = 0; i < found; ++i) {
    unsigned char* record = base + uint64_t{i} * record_size_;
    if (!SetValue(record)) continue;
    // Moves the full record_size_ bytes, including whatever follows the value pointer.
    if (kept != i) std::memmove(base + uint64_t{kept} * record_size_, record, record_size_);
    ++kept;
  }
  count = kept;
  return kept != 0;
}

size_t QD_Rook7DictionaryImpl::GetMetadataCount() const { return metadata_.size(); }

void QD_Rook7DictionaryImpl::GetMetadata(size_t index, const unsigned short*& name,
                                         const unsigned short*& value) const {
  // Past the end both pointers become null, so the caller never sees old values.
  if (index >= metadata_.size()) {
    name = nullptr;
    value = nullptr;
    return;
  }
  name = metadata_[index].name;
  value = metadata_[index].value;
}

const unsigned short* QD_Rook7DictionaryImpl::GetMetadata(const unsigned short* name) const {
  if (!name) return nullptr;
  for (const MetadataPair& pair : metadata_) {
    // Stops at the first difference or at the end of the stored name. "ab" against "abc" stops at
    // 2, where 0 differs from 'c', so a prefix does not match. Of two equal names the first in the
    // image wins.
    size_t i = 0;
    while (pair.name[i] != 0 && pair.name[i] == name[i]) ++i;
    if (pair.name[i] == name[i]) return pair.value;
  }
  return nullptr;
}

// Points into this object, so it is valid only while the dictionary exists.
const void* QD_Rook7DictionaryImpl::GetInternalContext() const { return &context_; }
