// Insertion and lookup in the chained entry array. Insertion appends a key
// to the chain of its hash's home entry (hash mod size), taking the first
// free entry after the chain's last one, or, once the table is filled to
// its limit or nothing is free up there, the first free entry from the
// cursor on. Lookup walks that chain.
//
// Chains are followed only to entries inside the table and for at most as
// many steps as the table has entries, so that a damaged file (a link past
// the end, a link back into the chain) ends a walk instead of reading
// outside the mapping or looping.
#include <algorithm>

#include "features/lookup2.h"
#include "qd_feature_hash_table.h"

using qd::utils::internal::Lookup2;

namespace {

bool first_of_group(std::uint8_t tag) { return tag == 2 || tag == 3; }

// Raises a tag for one more key of its group, within its kind: a first
// key's count stays below the check bytes, a check byte never wraps round
// to 0, which would free an entry that chains still run through.
std::uint8_t raised(std::uint8_t tag) {
  if (tag == 0x7F || tag == 0xFF) return tag;
  return static_cast<std::uint8_t>(tag + 1);
}

} // namespace

// Small odd numbers pass as they are: no divisor up to m / 3 is tried.
unsigned NearestPrime(unsigned n) {
  unsigned m = n % 2 == 1 ? n : n + 1;
  for (;; m += 2) {
    bool divisible = false;
    for (unsigned d = 3; d <= m / 3; d += 2) {
      if (m % d == 0) {
        divisible = true;
        break;
      }
    }
    if (!divisible) return m;
  }
}

QD_BaseHashTable::QD_BaseHashTable(unsigned requested)
    : size(NearestPrime(requested < ~0u ? requested + 1 : requested)), owned_(new Entry[size]()) {
  entries = owned_.get();
  entries[0].tag = 1; // index 0 means none
  fillLimit = static_cast<unsigned>(size * m_TableFillLimitFactor);
}

QD_BaseHashTable::QD_BaseHashTable() = default;

QD_BaseHashTable::~QD_BaseHashTable() = default;

void QD_BaseHashTable::UseMappedEntries(const Entry* mapped, unsigned n) {
  owned_.reset();
  // Mapped tables are only read: addIndex refuses them.
  entries = const_cast<Entry*>(mapped);
  size = n;
  cursor = 1;
  count = 0;
  fillLimit = static_cast<unsigned>(n * m_TableFillLimitFactor);
}

std::uint8_t QD_BaseHashTable::CheckByte(const unsigned char* key, unsigned length) {
  unsigned tail = std::min(length, 3u);
  return static_cast<std::uint8_t>((Lookup2(key + (length - tail), tail, 0) & 0x7F) | 0x80);
}

bool QD_BaseHashTable::TakeFreeEntry(unsigned after, unsigned& found) {
  if (count < fillLimit) {
    for (unsigned i = after + 1; i < size; ++i) {
      if (entries[i].tag == 0) {
        found = i;
        return true;
      }
    }
  }
  for (unsigned i = cursor; i < size; ++i) {
    if (entries[i].tag == 0) {
      found = i;
      cursor = i + 1;
      return true;
    }
  }
  return false;
}

bool QD_BaseHashTable::addIndex(const unsigned char* key, unsigned length, unsigned& index,
                                std::uint32_t hash, std::uint8_t checkByte) {
  index = 0;
  if (owned_ == nullptr || size == 0) return false;
  const bool given = hash != 0;
  const std::uint32_t h = given ? hash : Lookup2(key, length, 0);
  const unsigned home = h % size;
  Entry& first = entries[home];
  if (first.tag == 0) {
    first.tag = 1;
    first.hash = h;
    ++count;
    index = home;
    return true;
  }
  bool shared = false;
  if (first.hash == h) {
    first.tag = raised(first.tag);
    shared = true;
  }
  unsigned last = home;
  for (unsigned steps = 0; InTable(entries[last].next) && steps < size; ++steps) {
    last = entries[last].next;
    if (entries[last].hash == h) {
      entries[last].tag = raised(entries[last].tag);
      shared = true;
    }
  }
  unsigned free = 0;
  if (!TakeFreeEntry(last, free)) return false;
  Entry& added = entries[free];
  added.hash = h;
  added.next = 0;
  added.tag = !shared ? 1 : given ? checkByte : CheckByte(key, length);
  ++count;
  entries[last].next = free;
  index = free;
  return true;
}

bool QD_BaseHashTable::findIndex(const unsigned char* key, unsigned length, unsigned& index) const {
  index = 0;
  if (size == 0) return false;
  const std::uint32_t h = Lookup2(key, length, 0);
  unsigned i = h % size;
  if (entries[i].tag == 0) return false;
  unsigned group = 0;
  for (unsigned steps = 0; steps < size; ++steps) {
    const Entry& e = entries[i];
    if (e.tag == 0) return false; // a free entry inside a chain
    if (e.hash == h) {
      if (e.tag == 1) {
        index = i;
        return true;
      }
      if (first_of_group(e.tag)) {
        group = i;
      } else {
        // A later key of a group: its own entry, or the group's first key.
        index = e.tag == CheckByte(key, length) ? i : group;
        return index != 0;
      }
    }
    if (!InTable(e.next)) return false;
    i = e.next;
  }
  return false;
}
