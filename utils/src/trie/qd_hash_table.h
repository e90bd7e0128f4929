// The letters of one deeper index level while a trie dictionary is built:
// a small chained hash table keyed by UTF-16 unit. Elements come from one
// process-wide pool and are never given back one by one.
#ifndef QD_HASH_TABLE_H
#define QD_HASH_TABLE_H

#include "qd_zone.h"

#include <cstdint>
#include <memory>

class QD_IndexLevel;

struct BuilderTrieEntry {
  QD_ZonePtr data;               // the word's data record, null until stored
  QD_IndexLevel* next = nullptr; // the level of the following letter
};

struct HashElement {
  BuilderTrieEntry entry;
  uint16_t letter = 0;
  HashElement* next = nullptr; // bucket chain
};

class QD_HashTable {
 public:
  explicit QD_HashTable(int size);
  ~QD_HashTable();
  QD_HashTable(const QD_HashTable&) = delete;
  QD_HashTable& operator=(const QD_HashTable&) = delete;

  // The rounding of QD_DXOR_Cipher::NearestPrime.
  static unsigned NearestPrime(unsigned value);

  unsigned Hash(unsigned short c) const { return c % buckets_count_; }
  // The element of letter c; a new one at the head of its chain when absent
  // and create is set, else null.
  HashElement* Update(unsigned short c, bool create);
  // Visits every element, bucket by bucket, until the callback returns
  // non-zero.
  void DoForEachElement(void* context, int (*callback)(void* context, HashElement* element));

 private:
  unsigned buckets_count_;
  std::unique_ptr<HashElement*[]> buckets_;
};

#endif
