// The reading side of a trie dictionary file: the mapping, the index and
// data zones, the cipher that unscrambles letter words, and the level
// searches. Every word is read through ReadIndexWord, which checks it
// against the index zone, so a corrupt file can only make a lookup fail.
//
// File layout (32-bit words in the writer's byte order):
//   0   "TrE" and the version character '2', '3' or '4'
//   4   byte-order mark 0xFEFF
//   8   type word
//   12  header flags word
//   16  reserved word (versions 3 and 4)
//   20  120-byte notice (version 4)
// then the table of contents at 16 (version 2), 140 (version 4) or 20:
// {region id, offset, size} triples ended by the word 0xFFFF. Regions: 0 the
// index zone, 1 the data zone, 2 the cipher keys.
#ifndef X_QD_TRIE_IMPLEMENTATION_H
#define X_QD_TRIE_IMPLEMENTATION_H

#include "qd_dxor_cipher.h"
#include "qd_filemap.h"
#include "qd_trie_dictionary.h"
#include "qd_zone.h"

#include <cstdint>
#include <memory>

struct TOC_Entry {
  unsigned offset = 0;
  unsigned size = 0;
};

struct TrieEntry {
  QD_ZonePtr data; // the record of the word ending at the letter, or null
  QD_ZonePtr next; // the level of the following letter, or null
};

class x_QD_TrieImplementation {
 public:
  enum { kRegionCount = 3, kIndexRegion = 0, kDataRegion = 1, kCipherRegion = 2 };
  enum { kNoticeBytes = 120 };
  enum LevelKind { kDirect = 0, kLinear = 1, kSorted = 2 };

  // Maps and checks the file. owner, when given, is asked ValidateVersion.
  x_QD_TrieImplementation(const char* path, bool lock, const QD_TrieDictionary* owner);
  x_QD_TrieImplementation(const x_QD_TrieImplementation&) = delete;
  x_QD_TrieImplementation& operator=(const x_QD_TrieImplementation&) = delete;

  static bool Sniff(const char* path);

  QD_ZonePtr GetIndexStart() const { return QD_ZonePtr(index_.get(), 0); }
  bool FindCharInLevel(unsigned short c, QD_ZonePtr level, TrieEntry& out) const;

  void GetCopyright(char* out) const;
  void GetType(char* out) const;
  // A pointer to the data record at offset, or null when the record does
  // not leave a whole word inside the data zone.
  QD_ZonePtr DataRecord(uint32_t offset) const;

 private:
  // Returns the offset of the first table-of-contents word.
  unsigned ReadAndValidateHeader(const QD_TrieDictionary* owner);
  // Fills toc (kRegionCount entries) from the table at offset.
  void ReadTOC(unsigned offset, TOC_Entry* toc) const;
  void MakeCipher(const TOC_Entry& region);

  bool FindCharInDirectIndex(unsigned short c, unsigned level, uint32_t size, TrieEntry& out) const;
  bool FindCharInLinearIndex(unsigned short c, unsigned level, uint32_t size, TrieEntry& out) const;
  bool FindCharInSortedIndex(unsigned short c, unsigned level, uint32_t size, TrieEntry& out) const;
  // The entry pair {data offset, next-level offset} at offset, in the level
  // record that ends at level_end. Levels follow their parent's record, so a
  // next level before level_end (a loop) counts as no next level: a lookup
  // then visits each level at most once.
  bool ReadEntry(uint64_t offset, uint64_t level_end, TrieEntry& out) const;
  // Whether a level record {kind, size, ...} at `at` can be searched: it
  // lies inside the index and its letters fit in its size, at most 65,536
  // of them. A lookup that meets another finds nothing there, and a file
  // whose first level is such is refused when opened.
  bool LevelIsSound(unsigned at) const;
  // False when the word at offset does not lie inside the index zone.
  bool ReadIndexWord(uint64_t offset, uint32_t& word) const;
  // A scrambled letter word, unscrambled.
  bool ReadLetter(uint64_t offset, uint32_t& letter) const;
  uint32_t FileWord(unsigned offset) const;

  std::unique_ptr<QD_FileMap> map_;
  const unsigned char* bytes_ = nullptr;
  unsigned size_ = 0;
  std::unique_ptr<QD_UnmutableZone> index_;
  std::unique_ptr<QD_UnmutableZone> data_;
  std::unique_ptr<QD_DXOR_Cipher> cipher_;
  std::unique_ptr<unsigned[]> keys_; // the cipher's keys, copied out of the file
  uint32_t type_ = 0;
  uint32_t flags_ = 0;
  char notice_[kNoticeBytes] = {};
};

#endif
