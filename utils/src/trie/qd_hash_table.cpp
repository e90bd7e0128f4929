#include "trie/qd_hash_table.h"

#include "keyword_dictionary/qd_pool.h"
#include "qd_dxor_cipher.h"
#include "trie/x_trie_levels.h"

#include <mutex>

namespace {

// The process-wide element pool, made on first use (thread-safely, as every
// function-local static is) and released at exit.
QD_Pool<HashElement>& ElementPool() {
  static QD_Pool<HashElement> pool(10000, 1000);
  return pool;
}

} // namespace

unsigned QD_HashTable::NearestPrime(unsigned value) { return QD_DXOR_Cipher::NearestPrime(value); }

QD_HashTable::QD_HashTable(int size)
    : buckets_count_(NearestPrime(size > 0 ? static_cast<unsigned>(size) : 1)),
      buckets_(new HashElement*[buckets_count_]()) {}

QD_HashTable::~QD_HashTable() {
  // The elements' memory stays in the pool; what they own goes now.
  for (unsigned b = 0; b < buckets_count_; ++b)
    for (HashElement* e = buckets_[b]; e; e = e->next) {
      delete e->entry.next;
      e->entry.next = nullptr;
    }
}

HashElement* QD_HashTable::Update(unsigned short c, bool create) {
  HashElement*& head = buckets_[Hash(c)];
  for (HashElement* e = head; e; e = e->next)
    if (e->letter == c) return e;
  if (!create) return nullptr;
  HashElement* e = ElementPool().Alloc();
  *e = HashElement();
  e->letter = c;
  e->next = head;
  head = e;
  return e;
}

void QD_HashTable::DoForEachElement(void* context, int (*callback)(void*, HashElement*)) {
  for (unsigned b = 0; b < buckets_count_; ++b)
    for (HashElement* e = buckets_[b]; e; e = e->next)
      if (callback(context, e)) return;
}
