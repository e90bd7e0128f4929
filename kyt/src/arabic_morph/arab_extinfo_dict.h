// An extra-information dictionary of an Arabic analyzer (vocalisations,
// glosses, lemmas or roots): a little-endian file of scrambled strings in
// up to ten tables, addressed by cookies.
//
//   offset 0    magic 0x45AB4903
//   offset 4    0
//   offset 8    "QuendalTARNDict" and a NUL (16 bytes)
//   offset 24   the dictionary's name, NUL-terminated, within 272 bytes
//   offset 296  the key word
//   offset 300  T, the number of tables (0 to 10)
//   offset 304  T byte offsets of the tables from the start of the file
//
// A string lies at a byte offset inside its table: a 16-bit scrambled
// length, then that many scrambled units. The string at offset 2 of each
// table is "%TIME-STAMP=<decimal>". A cookie's bits 0-23 are the offset
// inside the table, bits 30-31 the table (0 prefixes, 1 stems, 2 suffixes).
#ifndef KYT_ARABIC_MORPH_ARAB_EXTINFO_DICT_H
#define KYT_ARABIC_MORPH_ARAB_EXTINFO_DICT_H

#include <cstdint>
#include <memory>

class QD_FileMap;

namespace arab_dictionary {

// The name of a table's header string.
extern const char stampkey[];

class ExtinfoDict {
 public:
  enum { kMaxTables = 10 };
  static constexpr uint32_t kMagic = 0x45AB4903;

  ExtinfoDict();
  ~ExtinfoDict();
  ExtinfoDict(const ExtinfoDict&) = delete;
  ExtinfoDict& operator=(const ExtinfoDict&) = delete;

  // 1; -1 when the file cannot be mapped; -52 for a file shorter than its
  // header and table offsets, a wrong magic, zero word or tag, a name that
  // is not `name` or has no NUL within its 272 bytes, T outside 0 to 10,
  // or a table offset outside the file. On failure the dictionary is closed.
  int Initialize(const char* path, const char* name);
  void Close();

  // The string a cookie addresses, NUL-terminated in buffer: 1; -156 when
  // the cookie's offset is 0; -2 when it does not fit in `capacity` units
  // with its NUL; -52 when the cookie names a table the file lacks or the
  // string runs past the end of the file.
  int CookieRedeemer(uint32_t cookie, uint16_t* buffer, int capacity) const;

  // The time stamp of table i, 0 for a table without one.
  uint32_t GetTimeStamp(int table) const {
    return table >= 0 && table < kMaxTables ? stamps_[table] : 0;
  }
  int GetTableCount() const { return table_count_; }
  uint32_t GetKeyWord() const { return key_word_; }

 private:
  int Redeem(uint32_t table, uint32_t offset, uint16_t* buffer, int capacity) const;

  uint32_t key_word_ = 0;
  int table_count_ = 0;
  std::unique_ptr<QD_FileMap> map_;
  const unsigned char* bytes_ = nullptr;
  uint32_t size_ = 0;
  uint32_t table_offsets_[kMaxTables] = {};
  uint32_t stamps_[kMaxTables] = {};
};

} // namespace arab_dictionary

#endif
