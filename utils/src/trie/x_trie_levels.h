// Index levels of a trie dictionary being built, and how each is written.
//
// A level maps the letters at one key position to entries {data record,
// next level}. The first level is a direct table over all 65,536 units;
// deeper levels gather their letters in small hash tables. When persisted,
// a level allocates its whole record in the index zone, then fills it from
// the front, writing each child level (and deleting it) as soon as its
// entry is filled, so children follow their parent. Records:
//   direct (kind 0): kind, size, first letter, last letter, then a pair
//     {data offset, next offset} for every letter from first to last
//   linear (kind 1) and sorted (kind 2): kind, size, count, then count
//     triples {letter, data offset, next offset}, ascending by letter
// Letter words are scrambled with the cipher at their byte offset in the
// zone; every word then goes through the process-wide byte order.
#ifndef X_TRIE_LEVELS_H
#define X_TRIE_LEVELS_H

#include "qd_cipher.h"
#include "qd_zone.h"
#include "trie/qd_hash_table.h"

#include <cstdint>
#include <memory>
#include <vector>

// The byte order of every word the builder writes.
typedef unsigned (*QD_TrieByteOrder)(unsigned);
QD_TrieByteOrder& TrieByteOrder();

class QD_IndexLevel {
 public:
  explicit QD_IndexLevel(const QD_Cipher* cipher) : cipher_(cipher) {}
  virtual ~QD_IndexLevel();
  QD_IndexLevel(const QD_IndexLevel&) = delete;
  QD_IndexLevel& operator=(const QD_IndexLevel&) = delete;

  // The entry of letter c, created when absent.
  virtual BuilderTrieEntry* IndexCharacter(unsigned short c) = 0;
  // Writes the level and its children; returns where the level starts.
  virtual QD_ZonePtr PersistToZone(QD_MutableZone& zone) = 0;

 protected:
  // Word i of the record at level: a plain word, a scrambled letter, and
  // the pair of an entry (whose child is written first and then deleted).
  void PutWord(QD_ZonePtr level, int i, uint32_t word) const;
  void PutLetter(QD_ZonePtr level, int i, uint32_t letter) const;
  void PutEntry(QD_MutableZone& zone, QD_ZonePtr level, int i, BuilderTrieEntry& entry) const;
  // A direct record over [first, last] of entries looked up by letter.
  template <typename Lookup>
  QD_ZonePtr PersistDirect(QD_MutableZone& zone, unsigned first, unsigned last, Lookup lookup);

  const QD_Cipher* cipher_;
};

class QD_DirectIndexLevel : public QD_IndexLevel {
 public:
  explicit QD_DirectIndexLevel(const QD_Cipher* cipher);
  ~QD_DirectIndexLevel() override;

  BuilderTrieEntry* IndexCharacter(unsigned short c) override;
  QD_ZonePtr PersistToZone(QD_MutableZone& zone) override;
  bool LevelIsEmpty(unsigned short c) const {
    return !entries_[c].data && entries_[c].next == nullptr;
  }

 private:
  std::unique_ptr<BuilderTrieEntry[]> entries_; // one per unit
  unsigned lowest_ = 0x10000;                   // none yet
  unsigned highest_ = 0;
  uint32_t record_size_ = 0;
};

class QD_GenericIndexLevel : public QD_IndexLevel {
 public:
  // Above this many letters a level is written sorted or direct.
  enum { kLinearLimit = 25 };
  explicit QD_GenericIndexLevel(const QD_Cipher* cipher) : QD_IndexLevel(cipher), table_(100) {}
  ~QD_GenericIndexLevel() override;

  BuilderTrieEntry* IndexCharacter(unsigned short c) override;
  QD_ZonePtr PersistToZone(QD_MutableZone& zone) override;

 private:
  QD_HashTable table_;
  std::vector<uint16_t> keys_; // sorted, while persisting
  unsigned key_count_ = 0;
};

#endif
