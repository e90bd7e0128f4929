/*
 * Opens a compact dictionary, finds spellings in it and parses their values into entries.
 * Initialize opens the image, checks its data version, sets the reading flags by the stamp key and
 * then fills the caches, which the const methods only read. Lookups pass through Search, which may
 * begin one unit into the text; its callers add that unit back to the lengths. Values are pointers
 * got from the engine context, so they must not outlive the opened dictionary.
 */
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
  // The caches hold iterators and value pointers into the image opened before, so they are emptied
  // ahead of the handle's release below.
  has_empty_key_ = false;
  empty_key_entry_.reset();
  first_units_.clear();
  after_first_.clear();
  parsed_.clear();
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
  // The search may match a shorter key, so the stamp counts only when all 19 units of its key
  // matched.
  if (static_cast<uint32_t>(record.length) != key_length) {
    has_vocalizations = false;
    IndexFirstUnits();
    ParseSmallDictionary();
    CacheEmptyKey();
    return 1;
  }
  const uint16_t* value = GetValue(record.value_id);
  // The flags come before the parse below, because ParseValue passes them on to the reader of the
  // value and the stamp itself is read as cookies.
  has_vocalizations = true;
  has_glosses = true;
  if (version >= 2) {
    has_lemmas = true;
    has_roots = true;
  }
  DictionaryEntry stamp;
  // The gloss cookie becomes the high half of the stamp and the vocalization cookie the low half:
  // 0x0012 and 0x3456 give 0x00123456.
  Parse(value, record.value_id, stamp);
  // A stamp value without a reading gives stamp 0, as one of zeros would.
  if (stamp.count > 0)
    time_stamp = (stamp.categories[0].gloss_cookie << 16) | stamp.categories[0].vocalization_cookie;
  // The order matters: the small dictionary is parsed with the flags set above, and CacheEmptyKey
  // goes last because it searches through the index and may copy from the parsed entries.
  IndexFirstUnits();
  ParseSmallDictionary();
  CacheEmptyKey();
  return 1;
}

// Steps the engine from the root once for each unit from U+0600 to U+06FF and keeps the iterators
// of the steps that succeed. An early return leaves both vectors empty, and Search then starts at
// the root.
void Dictionary::IndexFirstUnits() {
  const rook7_context* c = handle.context;
  if (!c || !c->begin || c->char_map || c->collapse_spaces) return;
  rook7_iterator root;
  c->begin(c, &root);
  // Only the trie engine has iterators (the perfect-hash engine's begin
  // gives none). A root that ends a key (the empty one) matches before the
  // first unit.
  if (!root.node || (static_cast<const unsigned char*>(root.node) - c->header) % 2 != 0) return;
  std::vector<uint16_t> index(256, kNothingFound);
  std::vector<rook7_iterator> after;
  for (uint16_t k = 0; k < 256; ++k) {
    const uint16_t unit = static_cast<uint16_t>(kIndexedBlock + k);
    rook7_iterator it = root;
    c->search(c, &unit, 1, nullptr, &it, nullptr, nullptr, 0);
    // A search that cannot step from the root past this unit, for want of
    // an edge or for a node it cannot read, stops there whatever follows.
    if (it.position != 1) continue;
    after.push_back(it);
    // The place is stored plus one, since 0 sends Search to the root: if U+0627 is the third unit
    // with a step, index[0x27] is 3 and its iterator is after[2].
    index[k] = static_cast<uint16_t>(after.size());
  }
  first_units_ = std::move(index);
  after_first_ = std::move(after);
}

namespace {

struct KeyWalk {
  std::vector<uint32_t> entries;
  static void Key(void* user, const unsigned short*, const rook7_walk_key* key,
                  const rook7_iterator*) {
    static_cast<KeyWalk*>(user)->entries.push_back(key->accumulator);
  }
};

} // namespace

// Gathers the identifiers by walking the trie, then parses each distinct one. parsed_ is filled
// only at the end, so a return on the way leaves Parse to read values directly.
void Dictionary::ParseSmallDictionary() {
  const rook7_context* c = handle.context;
  if (!c || c->entry_count > kParsedEntries || !c->begin || !c->walk) return;
  rook7_iterator root;
  c->begin(c, &root);
  if (!root.node) return; // not the trie engine: its keys cannot be walked
  // Keys longer than the walk's buffer are only left to be parsed when met.
  constexpr uint32_t kDepth = 64;
  unsigned short letters[kDepth + 1] = {};
  KeyWalk walk;
  c->walk(&root, &walk, letters, kDepth, KeyWalk::Key, KeyWalk::Key, nullptr);
  // Parse finds entries by bisection, so the identifiers must be in rising order, each once; the
  // loop below keeps that order.
  std::sort(walk.entries.begin(), walk.entries.end());
  walk.entries.erase(std::unique(walk.entries.begin(), walk.entries.end()), walk.entries.end());
  if (walk.entries.size() > kParsedEntries) return;
  std::vector<ParsedEntry> parsed;
  for (uint32_t id : walk.entries) {
    const uint16_t* value = GetValue(id);
    if (!value) continue;
    auto entry = std::make_unique<DictionaryEntry>();
    ParseValue(value, id, *entry);
    parsed.push_back({id, value, std::move(entry)});
  }
  parsed_ = std::move(parsed);
}

// The record and the parsed entry are kept apart. The entry exists only when the match has length
// 1 and a value, so GetEmptyKeyMatches may answer where LookupEmptyKey does not.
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
  // Just count readings are copied; those beyond keep what the caller had, and a negative count
  // copies none.
  entry.unique_index = cached.unique_index;
  entry.count = cached.count;
  std::copy(cached.categories, cached.categories + std::max<int>(cached.count, 0),
            entry.categories);
  return true;
}

// An odd byte at the end is left out, so that no unit lies half outside the image: a length of
// 1001 bytes gives 500 units.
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
  if (value && !parsed_.empty()) {
    const auto at =
        std::lower_bound(parsed_.begin(), parsed_.end(), unique_index,
                         [](const ParsedEntry& p, uint32_t id) { return p.unique_index < id; });
    if (at != parsed_.end() && at->unique_index == unique_index && at->value == value) {
      const DictionaryEntry& cached = *at->entry;
      entry.unique_index = cached.unique_index;
      entry.count = cached.count;
      std::copy(cached.categories, cached.categories + std::max<int>(cached.count, 0),
                entry.categories);
      return;
    }
  }
  ParseValue(value, unique_index, entry);
}

void Dictionary::ParseValue(const uint16_t* value, uint32_t unique_index,
                            DictionaryEntry& entry) const {
  entry.unique_index = unique_index;
  if (!value || !handle.context) {
    entry.count = 0;
    return;
  }
  entry.InitializeFromStringPtr(value, ImageEnd(), has_vocalizations, has_glosses, has_lemmas,
                                has_roots);
}

// Takes one match from the engine and accepts it only if it covers the whole key. If Search
// skipped the first unit, a key of 3 units is searched as 2, and 2 + 1 makes 3. A false result
// leaves entry as it was.
bool Dictionary::Lookup(const uint16_t* key, unsigned length, DictionaryEntry& entry) const {
  const rook7_context* c = handle.context;
  if (!key || length == 0 || !c) return false;
  QD_AR_WordInfo record{};
  const uint32_t skipped = Search(key, length, &record, nullptr);
  // A record of no match has length 0xFFFFFFFF, whatever was skipped.
  if (static_cast<uint32_t>(record.length) == 0xFFFFFFFFu ||
      static_cast<uint32_t>(record.length) + skipped != length)
    return false;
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
  // Goes in as the room in records and comes back as the number of matches, which is cut to
  // capacity before the loop uses it.
  uint32_t found = static_cast<uint32_t>(capacity);
  const uint32_t skipped = Search(text, length, records, &found);
  if (found > static_cast<uint32_t>(capacity)) found = static_cast<uint32_t>(capacity);
  for (uint32_t i = 0; i < found; ++i) {
    // Lengths count from the start of the text: if Search began after the first unit, 1 and 3
    // become 2 and 4.
    records[i].length += static_cast<int32_t>(skipped);
    records[i].value_key = records[i].value_id;
    records[i].value = nullptr;
  }
  return static_cast<int>(found);
}

void Dictionary::SearchFromTheRoot(const uint16_t* text, unsigned length, QD_AR_WordInfo* records,
                                   uint32_t* count) const {
  const rook7_context* c = handle.context;
  c->search(c, text, length, nullptr, nullptr, records, count, sizeof(QD_AR_WordInfo));
}

uint32_t Dictionary::Search(const uint16_t* text, unsigned length, QD_AR_WordInfo* records,
                            uint32_t* count) const {
  const uint16_t first = length > 0 ? text[0] : 0;
  // The high byte tells the block and the low byte the place in it: U+0627 gives 6 and 0x27.
  // Without an index, or for a unit of another block, the place is 0.
  const uint16_t place = !first_units_.empty() && first / 256 == kIndexedBlock / 256
                             ? first_units_[first % 256]
                             : uint16_t{0};
  if (place == 0) {
    SearchFromTheRoot(text, length, records, count);
    return 0;
  }
  if (place == kNothingFound) {
    // What the engine reports when it stops before the first unit.
    if (count) {
      *count = 0;
    } else {
      // The no-match record that Lookup tests for, -1 being 0xFFFFFFFF when unsigned.
      records[0].length = -1;
      records[0].value_id = 0xFFFFFFFFu;
    }
    return 0;
  }
  const rook7_context* c = handle.context;
  // A copy, since the search moves the iterator it is given and the stored one must serve later
  // calls.
  rook7_iterator it = after_first_[place - 1];
  c->search(c, text + 1, length - 1, nullptr, &it, records, count, sizeof(QD_AR_WordInfo));
  return 1;
}

} // namespace arab_dictionary
