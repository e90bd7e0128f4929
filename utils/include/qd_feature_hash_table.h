// Compact hash tables through which statistical models look up feature
// weights and feature tags by byte-string key, used straight from mapped
// files.
//
// A table is an array of 12-byte entries chained inside the array, keyed
// by the 32-bit lookup2 hash of the key (initial value 0) with a one-byte
// tag that tells keys of the same hash apart:
//   0          a free entry;
//   1          the only key with this hash;
//   2, 3, ...  the first key of a group of keys of one hash, raised by one
//              for every later key of the group;
//   0x80-0xFF  a later key of a group: its check byte, the low seven bits
//              of the lookup2 hash of the key's last three bytes with bit 7
//              set (raised by one, like the first key's tag, for every key
//              of the group that comes after it).
// Entry 0 is never given to a key: index 0 means none. Lookups of a group
// find the key whose check byte matches, else the group's first key.
//
// A feature-weight file holds the n entries, 4 bytes of padding when n is
// odd, then one little-endian double per entry (20n bytes, or 20n + 4); a
// feature-tag file holds the n entries, 12n mod 16 bytes of padding, then
// one 16-byte record per entry. The files are built elsewhere with the
// insertion rules of addIndex.
#ifndef QD_FEATURE_HASH_TABLE_H
#define QD_FEATURE_HASH_TABLE_H

#include <cstdint>
#include <memory>

#include "qd_filemap.h"
#include "qd_utils_export.h"

// The first odd number m at or above n that no d from 3 up to m / 3 divides
// (so 1 for 0 and 1, 7 for 6, 11 for 8 and 9, 29 for 24 and 25).
QD_UTILS_EXPORT unsigned NearestPrime(unsigned n);

class QD_UTILS_EXPORT QD_BaseHashTable {
 public:
  struct Entry {
    std::uint32_t next; // the next entry of the collision chain; 0 ends it
    std::uint32_t hash;
    std::uint8_t tag;
    std::uint8_t reserved[3];
  };
  static_assert(sizeof(Entry) == 12, "entries are 12 bytes, in memory as in the files");

  static constexpr double m_TableFillLimitFactor = 0.95;

  // A table for `requested` keys: NearestPrime(requested + 1) entries.
  explicit QD_BaseHashTable(unsigned requested);
  // An empty table, for a file mapping.
  QD_BaseHashTable();
  virtual ~QD_BaseHashTable();
  QD_BaseHashTable(const QD_BaseHashTable&) = delete;
  QD_BaseHashTable& operator=(const QD_BaseHashTable&) = delete;

  // Inserts a key; a hash of 0 is computed from the key, another is used
  // with the given check byte. False with index 0 when no free entry is
  // left, or when the table is mapped from a file (read-only).
  bool addIndex(const unsigned char* key, unsigned length, unsigned& index, std::uint32_t hash = 0,
                std::uint8_t checkByte = 0);
  // The entry of a key; false with index 0 when it is not in the table.
  bool findIndex(const unsigned char* key, unsigned length, unsigned& index) const;

  unsigned Size() const { return size; }
  unsigned Count() const { return count; }
  unsigned FillLimit() const { return fillLimit; }
  const Entry* Entries() const { return entries; }

  // The check byte of a key (of the bytes it has when shorter than three).
  static std::uint8_t CheckByte(const unsigned char* key, unsigned length);

 protected:
  // Points the table at n entries of a mapped file.
  void UseMappedEntries(const Entry* mapped, unsigned n);
  // Whether a chain link names an entry of the table; a link outside it
  // ends the chain.
  bool InTable(std::uint32_t index) const { return index != 0 && index < size; }

  unsigned size = 0;
  Entry* entries = nullptr;
  unsigned cursor = 1;
  unsigned count = 0;
  unsigned fillLimit = 0;

 private:
  bool TakeFreeEntry(unsigned after, unsigned& found);

  std::unique_ptr<Entry[]> owned_; // null for a mapped table
};

class QD_UTILS_EXPORT QD_FeatureHashTable : public QD_BaseHashTable {
 public:
  QD_FeatureHashTable();
  ~QD_FeatureHashTable() override;

  // 1; -100 when the file cannot be mapped; -52 when it holds no entry or
  // its size fits no layout. On failure the table stays empty.
  int InitializeFromFile(const char* path);
  // The weight of a key.
  bool find(const unsigned char* key, unsigned length, double& weight) const;

 private:
  const double* values = nullptr;
  std::unique_ptr<QD_FileMap> fileMap;
};

// A record of a feature-tag file; its content is the caller's.
struct FeatureTagEntry {
  unsigned char bytes[16];
};

class QD_UTILS_EXPORT QD_FeatureTagHashTable : public QD_BaseHashTable {
 public:
  QD_FeatureTagHashTable();
  ~QD_FeatureTagHashTable() override;

  // As QD_FeatureHashTable::InitializeFromFile.
  int InitializeFromFile(const char* path);
  // Fills records with every record of the key's group (the entries of its
  // hash and tag along the chain); the caller's array must hold them all,
  // at most Size() - 1.
  bool find(const unsigned char* key, unsigned length, const FeatureTagEntry** records) const;
  // The same into an array of `capacity` pointers; `found` tells how many
  // there were, and only the first `capacity` are written.
  bool find(const unsigned char* key, unsigned length, const FeatureTagEntry** records,
            unsigned capacity, unsigned& found) const;

 private:
  const FeatureTagEntry* tagEntries = nullptr;
  std::unique_ptr<QD_FileMap> fileMap;
};

#endif
