// The records in which an Arabic word travels as prefix + stem + suffix:
// one reading of a dictionary item (category_info), the parsed value of a
// dictionary entry (DictionaryEntry) and one analysis of a token
// (analysis_result).
//
// A dictionary value is a run of UTF-16 units:
//   count+48, then per reading: category+48, two units per cookie the
//   dictionary carries (each unit - 48 is a 12-bit digit, the low digit
//   first), up to four pairs (segment length+48, part-of-speech code),
//   U+FFFD (after a fourth pair the unit is skipped whatever it is).
#ifndef KYT_ARABIC_MORPH_ARAB_RECORDS_H
#define KYT_ARABIC_MORPH_ARAB_RECORDS_H

#include <cstdint>

#include "qd_ustring.h"

namespace arab_dictionary {

// One reading of a prefix, stem or suffix.
struct category_info {
  struct segment {
    uint16_t length; // UTF-16 units of the item covered
    uint16_t pos;    // part-of-speech code (arab_pos.h)
  };

  uint16_t category;      // row and column of the compatibility table
  uint16_t segment_count; // 0 to 4
  segment segments[4];
  // Cookies into the four extra-information dictionaries, 0 for none. As
  // parsed they are byte offsets below 2^24; the analyzer puts the table
  // index (0 prefix, 1 stem, 2 suffix) into the top two bits.
  uint32_t vocalization_cookie;
  uint32_t gloss_cookie;
  uint32_t lemma_cookie;
  uint32_t root_cookie;
  uint32_t unique_index; // value identifier of the entry read
};

// The parsed value of one dictionary entry.
class DictionaryEntry {
 public:
  enum { kMaxReadings = 50 };
  // The units that end the segment pairs of a reading.
  static constexpr uint16_t kEndOfPairs = 0xFFFD;

  DictionaryEntry();
  ~DictionaryEntry() = default;

  // Parses an encoded value; each flag says whether every reading carries
  // that cookie. The value ends at its first 0 unit. At most kMaxReadings
  // readings are read; a value that ends inside a reading keeps the
  // complete readings before it. Returns true.
  bool InitializeFromStringPtr(const uint16_t* value, bool vocalizations, bool glosses, bool lemmas,
                               bool roots);
  // The same over a value that may not be terminated: nothing at or after
  // `end` is read (null: no bound but the terminating 0).
  bool InitializeFromStringPtr(const uint16_t* value, const uint16_t* end, bool vocalizations,
                               bool glosses, bool lemmas, bool roots);

  int16_t count;
  category_info categories[kMaxReadings];
  uint32_t unique_index;
};

} // namespace arab_dictionary

namespace arab {

// Which dictionary an item is looked up in; any other value means stem.
enum arab_word_item { ARAB_PREFIX = 1, ARAB_STEM = 2, ARAB_SUFFIX = 3 };

// One analysis of one token.
struct analysis_result {
  arab_dictionary::category_info prefix{};
  arab_dictionary::category_info stem{};
  arab_dictionary::category_info suffix{};
  qd_ustring text;
  qd_ustring lemma;
  qd_ustring root;
  uint64_t user_data = 0;
  int32_t user_tag = -1;
};

} // namespace arab

#endif
