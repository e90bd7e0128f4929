/*
 * Collects the letters of each trie level in memory and writes the tree into a zone, depth first.
 * IndexCharacter hands out the entry of a letter for the caller to fill; PersistToZone later
 * reserves a record and passes its entries to PutEntry, which calls PersistToZone on the child and
 * so walks down the tree. Persisting uses the children up, so a tree can be written once. The
 * pointer in TrieByteOrder is read anew for each word, so changing it during a write would mix
 * byte orders.
 */
#include "trie/x_trie_levels.h"

#include <algorithm>

namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;
enum { kDirect = 0, kLinear = 1, kSorted = 2 };

unsigned MachineOrder(unsigned word) { return word; }

} // namespace

QD_TrieByteOrder& TrieByteOrder() {
  static QD_TrieByteOrder order = &MachineOrder;
  return order;
}

QD_IndexLevel::~QD_IndexLevel() = default;

void QD_IndexLevel::PutWord(QD_ZonePtr level, int i, uint32_t word) const {
  level[i] = TrieByteOrder()(word);
}

void QD_IndexLevel::PutLetter(QD_ZonePtr level, int i, uint32_t letter) const {
  // Words are four bytes, so word 2 of a level at offset 100 is enciphered for position 108.
  // Decoding the letter takes the same position.
  const unsigned position = level.Deflate() + 4u * static_cast<unsigned>(i);
  level[i] = TrieByteOrder()(cipher_->Encipher(letter, position));
}

void QD_IndexLevel::PutEntry(QD_MutableZone& zone, QD_ZonePtr level, int i,
                             BuilderTrieEntry& entry) const {
  PutWord(level, i, entry.data.Deflate());
  uint32_t next = kNone;
  if (entry.next) {
    // The zone may move while the child is written; level is an offset.
    next = entry.next->PersistToZone(zone).Deflate();
    delete entry.next;
    // ~QD_DirectIndexLevel deletes whatever next still points to; without this reset the child
    // would be freed twice.
    entry.next = nullptr;
  }
  PutWord(level, i + 1, next);
}

template <typename Lookup>
QD_ZonePtr QD_IndexLevel::PersistDirect(QD_MutableZone& zone, unsigned first, unsigned last,
                                        Lookup lookup) {
  // Letters 97 to 99 give 2 * 8 + 24 = 40 bytes: 16 for the four header words and 24 for three
  // pairs.
  const uint32_t size = (last - first) * 8 + 24;
  QD_ZonePtr level = zone.AllocBlock(size);
  PutWord(level, 0, kDirect);
  PutWord(level, 1, size);
  PutLetter(level, 2, first);
  PutLetter(level, 3, last);
  for (unsigned c = first; c <= last; ++c) {
    const int i = 4 + static_cast<int>(c - first) * 2;
    if (BuilderTrieEntry* entry = lookup(static_cast<unsigned short>(c))) {
      PutEntry(zone, level, i, *entry);
    } else {
      PutWord(level, i, kNone);
      PutWord(level, i + 1, kNone);
    }
  }
  return level;
}

// Direct level.

QD_DirectIndexLevel::QD_DirectIndexLevel(const QD_Cipher* cipher)
    : QD_IndexLevel(cipher), entries_(new BuilderTrieEntry[0x10000]) {}

QD_DirectIndexLevel::~QD_DirectIndexLevel() {
  for (unsigned c = 0; c < 0x10000; ++c) delete entries_[c].next;
}

BuilderTrieEntry* QD_DirectIndexLevel::IndexCharacter(unsigned short c) {
  // lowest_ starts above every 16-bit letter, so it stays greater than highest_ until the first
  // call, which is how PersistToZone recognises an unused level.
  lowest_ = std::min<unsigned>(lowest_, c);
  highest_ = std::max<unsigned>(highest_, c);
  return &entries_[c];
}

QD_ZonePtr QD_DirectIndexLevel::PersistToZone(QD_MutableZone& zone) {
  if (lowest_ > highest_) {
    // No word at all: an empty linear record keeps the file readable.
    QD_ZonePtr level = zone.AllocBlock(12);
    PutWord(level, 0, kLinear);
    PutWord(level, 1, 12);
    PutWord(level, 2, 0);
    return level;
  }
  record_size_ = (highest_ - lowest_) * 8 + 24;
  return PersistDirect(zone, lowest_, highest_, [this](unsigned short c) {
    return LevelIsEmpty(c) ? nullptr : &entries_[c];
  });
}

// Deeper levels.

QD_GenericIndexLevel::~QD_GenericIndexLevel() = default;

BuilderTrieEntry* QD_GenericIndexLevel::IndexCharacter(unsigned short c) {
  return &table_.Update(c, true)->entry;
}

QD_ZonePtr QD_GenericIndexLevel::PersistToZone(QD_MutableZone& zone) {
  keys_.clear();
  table_.DoForEachElement(&keys_, [](void* keys, HashElement* e) {
    static_cast<std::vector<uint16_t>*>(keys)->push_back(e->letter);
    return 0;
  });
  // The keys arrive in table order. The differences below, the first and last letter of a direct
  // table and bisection in a sorted list need them ascending.
  std::sort(keys_.begin(), keys_.end());
  key_count_ = static_cast<unsigned>(keys_.size());
  auto entry = [this](unsigned short c) {
    HashElement* e = table_.Update(c, false);
    return e ? &e->entry : nullptr;
  };

  // Dense letter sets get a direct table, sparse ones with wide gaps a
  // sorted list searched by bisection, and small ones a linear list.
  uint32_t kind = kLinear;
  if (key_count_ > kLinearLimit) {
    uint64_t gaps = 0, gap_sum = 0;
    for (unsigned i = 1; i < key_count_; ++i) {
      const unsigned d = keys_[i] - keys_[i - 1];
      if (d > 1) {
        ++gaps;
        gap_sum += d;
      }
    }
    // The division rounds gap_sum down to a multiple of gaps. Two gaps summing to 101 give 2 * 50
    // = 100 and a sorted list; three gaps with the same sum give 3 * 33 = 99 and a direct table.
    kind = gaps != 0 && gaps * (gap_sum / gaps) >= 100 ? kSorted : kDirect;
  }

  QD_ZonePtr level;
  if (kind == kDirect) {
    level = PersistDirect(zone, keys_.front(), keys_.back(), entry);
  } else {
    const uint32_t size = key_count_ * 12 + 12;
    level = zone.AllocBlock(size);
    PutWord(level, 0, kind);
    PutWord(level, 1, size);
    PutWord(level, 2, key_count_);
    for (unsigned k = 0; k < key_count_; ++k) {
      const int i = 3 + 3 * static_cast<int>(k);
      PutLetter(level, i, keys_[k]);
      PutEntry(zone, level, i + 1, *entry(keys_[k]));
    }
  }
  keys_.clear();
  keys_.shrink_to_fit();
  key_count_ = 0;
  return level;
}
