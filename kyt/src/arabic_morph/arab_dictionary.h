// The prefix, stem and suffix dictionaries of an Arabic analyzer: compact
// binary dictionaries (entry point "main", values of 2-byte units) from
// spellings to encoded readings (arab_records.h). The empty prefix and the
// empty suffix are stored under the key U+200B. The key
// "%EXTINFO-TIME-STAMP" marks a dictionary whose readings carry cookies
// into the extra-information dictionaries and holds its time stamp.
#ifndef KYT_ARABIC_MORPH_ARAB_DICTIONARY_H
#define KYT_ARABIC_MORPH_ARAB_DICTIONARY_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "arabic_morph/arab_records.h"
#include "rook7.h"

class QD_Rook7Dictionary;

// One lookup record as the dictionary engine fills it (24 bytes).
struct QD_AR_WordInfo {
  int32_t length;        // units of the key matched
  uint32_t value_id;     // written by the engine's search
  const uint16_t* value; // the entry's encoded value
  uint32_t value_key;    // copy of value_id, the entry's unique_index
  uint32_t reserved;
};
static_assert(sizeof(QD_AR_WordInfo) == 24, "the engine strides over 24-byte records");

namespace arab_dictionary {

// The key of the empty prefix and the empty suffix.
constexpr uint16_t x_ar_zwsp = 0x200B;
// The key of a dictionary's time stamp.
extern const char EXTINFO_KEY[];
// The result of opening a dictionary of another data version.
constexpr int kDataVersionMismatch = -160;
// The data version every opener in the system expects.
constexpr unsigned kDataVersion = 2;

} // namespace arab_dictionary

// directory + "/" + name + "-LE.bin".
std::string build_dict_path(const std::string& directory, const std::string& name);

// The opened compact dictionary (owned) and its engine context (borrowed).
struct QD_ARAB_R7_Handle {
  struct Closer {
    void operator()(QD_Rook7Dictionary* dictionary) const;
  };
  std::unique_ptr<QD_Rook7Dictionary, Closer> dictionary;
  const rook7_context* context = nullptr;
};

namespace arab_dictionary {

class Dictionary {
 public:
  Dictionary() = default;
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;

  // 1; -51 for a null or empty path; the compact dictionary's code when it
  // cannot be opened; -52 without an engine context; -160 when its data
  // version is not `version`. On failure nothing stays open.
  int Initialize(const char* path, unsigned version);
  // Releases nothing: the compact dictionary lives as long as this object.
  void Close() {}

  // Exact lookup; the value parsed into `entry` with this dictionary's flags.
  bool Lookup(const uint16_t* key, unsigned length, DictionaryEntry& entry) const;
  // The entries whose keys are prefixes of the text, shortest first, at
  // most `capacity` of them, each with its value and value key.
  int GetAllMatchesWordInfos(const uint16_t* text, unsigned length, QD_AR_WordInfo* records,
                             int capacity) const;
  // The same without the values (null in each record): for callers that
  // look a value up with GetValue only when they need it.
  int GetAllMatchesWordIds(const uint16_t* text, unsigned length, QD_AR_WordInfo* records,
                           int capacity) const;
  // GetAllMatchesWordInfos and Lookup of the key U+200B alone (the empty
  // affix), which every analysis asks for, answered from a copy made at
  // Initialize.
  int GetEmptyKeyMatches(QD_AR_WordInfo* records, int capacity) const;
  bool LookupEmptyKey(DictionaryEntry& entry) const;
  // The value of an entry by identifier; null when there is none.
  const uint16_t* GetValue(uint32_t value_id) const;
  // Parses a value found in this dictionary with its flags, reading
  // nothing past the end of the image. An entry of a small dictionary
  // (the affixes) is copied from its parse made at Initialize.
  void Parse(const uint16_t* value, uint32_t unique_index, DictionaryEntry& entry) const;

  // The general paths that the two shortcuts above stand for, for the
  // tests that hold each against its shortcut: Parse without the parses
  // made at Initialize, and the engine's search from the root without the
  // first-unit index (records and count as the engine takes them; single
  // mode when count is null).
  void ParseValue(const uint16_t* value, uint32_t unique_index, DictionaryEntry& entry) const;
  void SearchFromTheRoot(const uint16_t* text, unsigned length, QD_AR_WordInfo* records,
                         uint32_t* count) const;
  bool IndexesFirstUnits() const { return !first_units_.empty(); }
  bool KeepsParsedEntries() const { return !parsed_.empty(); }
  // The engine context, null before a successful Initialize.
  const rook7_context* context() const { return handle.context; }

  bool has_vocalizations = false;
  bool has_glosses = false;
  bool has_lemmas = false;
  bool has_roots = false;
  uint32_t time_stamp = 0;
  QD_ARAB_R7_Handle handle;

 private:
  // One past the last unit of the image.
  const uint16_t* ImageEnd() const;
  void CacheEmptyKey();
  void IndexFirstUnits();
  void ParseSmallDictionary();
  // The engine's search (records and count as it takes them), from past
  // the first unit where the index has it, else from the root; the number
  // of units the records' lengths leave out (0 or 1).
  uint32_t Search(const uint16_t* text, unsigned length, QD_AR_WordInfo* records,
                  uint32_t* count) const;

  QD_AR_WordInfo empty_key_record_{};
  bool has_empty_key_ = false;
  // The empty affix's entry as parsed, copied out reading by reading.
  std::unique_ptr<DictionaryEntry> empty_key_entry_;

  // Every lookup starts at the root, a bisection over the alphabet. For a
  // root that ends no key (the empty key is U+200B here), the engine is
  // asked once, at Initialize, for its first step from the root with each
  // unit of the Arabic block: the iterator past the unit, or that it
  // stops there. A search whose text starts with such a unit goes on from
  // that iterator with the rest of its text (its records then leave the
  // unit out), or finds nothing; every other search starts at the root.
  // Each step is the engine's own, so the search goes on exactly as it
  // would have from the root.
  static constexpr uint16_t kIndexedBlock = 0x0600;
  static constexpr uint16_t kNothingFound = 0xFFFF;
  // By unit - kIndexedBlock: 1 + place in after_first_, or kNothingFound.
  std::vector<uint16_t> first_units_;
  std::vector<rook7_iterator> after_first_;

  // The affix dictionaries are small, and their entries are parsed for
  // nearly every token: a dictionary of at most kParsedEntries entries is
  // parsed whole at Initialize. An entry is copied out only for the value and
  // identifier it was parsed from, so what Parse gives never changes.
  static constexpr uint32_t kParsedEntries = 256;
  struct ParsedEntry {
    uint32_t unique_index;
    const uint16_t* value;
    std::unique_ptr<DictionaryEntry> entry;
  };
  std::vector<ParsedEntry> parsed_; // by unique_index
};

} // namespace arab_dictionary

#endif
