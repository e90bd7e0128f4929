#include "arabic_morph/arab_dictionary.h"

#include <algorithm>
#include <cstring>

#include "qd_error_string.h"
#include "qd_rook7_dictionary.h"
#include "rook7.h"

namespace arab_dictionary {

const char EXTINFO_KEY[] = "%EXTINFO-TIME-STAMP";

} // namespace arab_dictionary

std::string build_dict_path(const std::string& directory, const std::string& name) {
  return directory + "/" + name + "-LE.bin";
}

void QD_ARAB_R7_Handle::Closer::operator()(QD_Rook7Dictionary* dictionary) const {
  QD_Rook7Dictionary::Destroy(dictionary);
}

namespace arab_dictionary {

namespace {

// The data version of a dictionary: statistic word A of its header (offset
// 8, or the entry point's own copy), which the dictionary engine stores
// without interpreting it.
uint32_t DataVersion(const rook7_context* context) { return context->stat_a; }

} // namespace

int Dictionary::Initialize(const char* path, unsigned version) {
  Close();
  has_empty_key_ = false;
  empty_key_entry_.reset();
  if (!path || !*path) return QD_RESULT_INVALID_ARGUMENT;
  handle = QD_ARAB_R7_Handle{};
  QD_Rook7Dictionary* opened = nullptr;
  const int code = QD_Rook7Dictionary::Create(path, sizeof(QD_AR_WordInfo), 2, opened, "main");
  if (code != 1) return code;
  handle.dictionary.reset(opened);
  const rook7_context* context =
      static_cast<const rook7_context*>(handle.dictionary->GetInternalContext());
  if (!context) {
    handle.dictionary.reset();
    return QD_RESULT_INVALID_FILE_FORMAT;
  }
  if (DataVersion(context) != version) {
    handle.dictionary.reset();
    return kDataVersionMismatch;
  }
  handle.context = context;

  uint16_t key[sizeof EXTINFO_KEY - 1];
  for (size_t i = 0; i < sizeof key / sizeof key[0]; ++i)
    key[i] = static_cast<unsigned char>(EXTINFO_KEY[i]);
  const uint32_t key_length = sizeof key / sizeof key[0];
  QD_AR_WordInfo record{};
  context->search(context, key, key_length, nullptr, 0, &record, nullptr, sizeof record);
  if (static_cast<uint32_t>(record.length) != key_length) {
    has_vocalizations = false;
    CacheEmptyKey();
    return 1;
  }
  const uint16_t* value = GetValue(record.value_id);
  has_vocalizations = true;
  has_glosses = true;
  if (version >= 2) {
    has_lemmas = true;
    has_roots = true;
  }
  DictionaryEntry stamp;
  Parse(value, record.value_id, stamp);
  // A stamp value without a reading gives stamp 0, as one of zeros would.
  if (stamp.count > 0)
    time_stamp = (stamp.categories[0].gloss_cookie << 16) | stamp.categories[0].vocalization_cookie;
  CacheEmptyKey();
  return 1;
}

void Dictionary::CacheEmptyKey() {
  has_empty_key_ = GetAllMatchesWordInfos(&x_ar_zwsp, 1, &empty_key_record_, 1) == 1;
  empty_key_entry_.reset();
  if (!has_empty_key_ || empty_key_record_.length != 1 || !empty_key_record_.value) return;
  empty_key_entry_ = std::make_unique<DictionaryEntry>();
  Parse(empty_key_record_.value, empty_key_record_.value_key, *empty_key_entry_);
}

int Dictionary::GetEmptyKeyMatches(QD_AR_WordInfo* records, int capacity) const {
  if (!has_empty_key_ || !records || capacity <= 0) return 0;
  records[0] = empty_key_record_;
  return 1;
}

bool Dictionary::LookupEmptyKey(DictionaryEntry& entry) const {
  if (!empty_key_entry_) return false;
  const DictionaryEntry& cached = *empty_key_entry_;
  entry.unique_index = cached.unique_index;
  entry.count = cached.count;
  std::copy(cached.categories, cached.categories + std::max<int>(cached.count, 0),
            entry.categories);
  return true;
}

const uint16_t* Dictionary::ImageEnd() const {
  const rook7_context* c = handle.context;
  return reinterpret_cast<const uint16_t*>(c->header + (c->image_length & ~uint64_t{1}));
}

const uint16_t* Dictionary::GetValue(uint32_t value_id) const {
  const rook7_context* c = handle.context;
  if (!c) return nullptr;
  const rook7_match match{0, value_id};
  const void* value = c->match_pointer(c, &match);
  // Units are read in place: a value that is not 2-aligned cannot be a
  // value of this format.
  if (!value || reinterpret_cast<uintptr_t>(value) % 2 != 0) return nullptr;
  return static_cast<const uint16_t*>(value);
}

void Dictionary::Parse(const uint16_t* value, uint32_t unique_index, DictionaryEntry& entry) const {
  entry.unique_index = unique_index;
  if (!value || !handle.context) {
    entry.count = 0;
    return;
  }
  entry.InitializeFromStringPtr(value, ImageEnd(), has_vocalizations, has_glosses, has_lemmas,
                                has_roots);
}

bool Dictionary::Lookup(const uint16_t* key, unsigned length, DictionaryEntry& entry) const {
  const rook7_context* c = handle.context;
  if (!key || length == 0 || !c) return false;
  QD_AR_WordInfo record{};
  c->search(c, key, length, nullptr, nullptr, &record, nullptr, sizeof record);
  if (static_cast<uint32_t>(record.length) != length) return false;
  record.value_key = record.value_id;
  record.value = GetValue(record.value_id);
  if (!record.value) return false;
  entry.count = 0;
  Parse(record.value, record.value_key, entry);
  return true;
}

int Dictionary::GetAllMatchesWordInfos(const uint16_t* text, unsigned length,
                                       QD_AR_WordInfo* records, int capacity) const {
  const int found = GetAllMatchesWordIds(text, length, records, capacity);
  for (int i = 0; i < found; ++i) records[i].value = GetValue(records[i].value_id);
  return found;
}

int Dictionary::GetAllMatchesWordIds(const uint16_t* text, unsigned length, QD_AR_WordInfo* records,
                                     int capacity) const {
  const rook7_context* c = handle.context;
  if (!text || length == 0 || !c || !records || capacity <= 0) return 0;
  uint32_t found = static_cast<uint32_t>(capacity);
  c->search(c, text, length, nullptr, nullptr, records, &found, sizeof(QD_AR_WordInfo));
  if (found > static_cast<uint32_t>(capacity)) found = static_cast<uint32_t>(capacity);
  for (uint32_t i = 0; i < found; ++i) {
    records[i].value_key = records[i].value_id;
    records[i].value = nullptr;
  }
  return static_cast<int>(found);
}

} // namespace arab_dictionary
