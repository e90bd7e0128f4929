// The exact lookups one converter made in its mapping dictionaries, kept in
// a direct-mapped table of short words. Running text repeats a few thousand
// words over and over, and each repeat would otherwise walk the dictionary's
// trie again, whose nodes and value records lie far apart in the image: one
// slot read instead. A slot keeps the dictionary, the word and the answer
// (found or not, and the record found), so it answers only the same word of
// the same dictionary, and a dictionary image never changes while it is
// open. Words longer than kLongestWord go to the dictionary every time.
#ifndef QD_KYT_MAPPING_WORD_CACHE_H
#define QD_KYT_MAPPING_WORD_CACHE_H

#include "qd_dictionary.h"

#include <cstdint>
#include <memory>

namespace qd::kyt::internal {

class x_MappingWordCache {
 public:
  static constexpr unsigned kSlotBits = 11;
  static constexpr unsigned kLongestWord = 6;

  x_MappingWordCache();

  // What dictionary.FindExact(text, length, nullptr, &info, count, nullptr)
  // with count 1 answers, as "found and count is not 0"; info is written
  // only when found.
  bool FindExact(const QD_Dictionary& dictionary, const unsigned short* text, unsigned length,
                 QD_Dictionary::WordInfo& info);

  // The dictionary's own answer, which the table stands in for.
  static bool LookUp(const QD_Dictionary& dictionary, const unsigned short* text, unsigned length,
                     QD_Dictionary::WordInfo& info);

 private:
  struct Slot {
    const QD_Dictionary* dictionary = nullptr; // null: empty
    QD_Dictionary::WordInfo info{};
    unsigned short word[kLongestWord] = {};
    uint8_t length = 0;
    bool found = false;
  };
  static unsigned SlotOf(const QD_Dictionary* dictionary, const unsigned short* text,
                         unsigned length);

  std::unique_ptr<Slot[]> slots_;
};

} // namespace qd::kyt::internal

#endif
