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

#include "arabic_morph/arab_records.h"

class QD_Rook7Dictionary;
struct rook7_context;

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
  // nothing past the end of the image.
  void Parse(const uint16_t* value, uint32_t unique_index, DictionaryEntry& entry) const;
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

  QD_AR_WordInfo empty_key_record_{};
  bool has_empty_key_ = false;
  // The empty affix's entry as parsed, copied out reading by reading.
  std::unique_ptr<DictionaryEntry> empty_key_entry_;
};

} // namespace arab_dictionary

#endif
