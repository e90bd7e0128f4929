// Restores the vowel marks of an Arabic word from letter contexts alone:
// every window of four letters of the padded word ("123" + letters + "456")
// scores, through a table, the mark that should follow each of its letters,
// and each unmarked letter takes the mark with the highest total.
//
// Table: a compact binary dictionary from four-unit windows to 60 doubles,
// 15 per window position (score of harakat index k for position i at 15i+k).
#ifndef KYT_ARABIC_NAMES_FOURGRAM_H
#define KYT_ARABIC_NAMES_FOURGRAM_H

#include <cstddef>
#include <vector>

#include "qd_ustring.h"

class QD_Rook7Dictionary;

namespace qd {
namespace kyt {
namespace internal {

class Fourgram {
 public:
  static constexpr size_t numH = 15;

  Fourgram();
  ~Fourgram();
  Fourgram(const Fourgram&) = delete;
  Fourgram& operator=(const Fourgram&) = delete;

  // Replaces the table; TranslatorStartupException "Error creating Rook7
  // from '<path>'" when it cannot be opened (the object then has none).
  void load(const char* path);
  // Marks the word gives stay; the others come from the table. Without a
  // table the word keeps only its own marks.
  qd_ustring vocalize(const qd_ustring& word) const;

  bool isHarakat(unsigned short c) const;
  // 0, not -1, for a text outside the harakat table: an unknown run of
  // marks counts as none.
  long harakatToIndex(const qd_ustring& marks) const;
  qd_ustring indexToHarakat(size_t index) const;
  void splitHarakat(const qd_ustring& word, qd_ustring& letters,
                    std::vector<size_t>& indices) const;

 private:
  QD_Rook7Dictionary* table = nullptr;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
