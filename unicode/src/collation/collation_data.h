// The layout of collation data and what the algorithm does with it: the
// header words, the lookups of the mapping trie, the check of a whole file
// and the collation elements of a text, in full or position by position.
#ifndef QD_UNICODE_COLLATION_COLLATION_DATA_H
#define QD_UNICODE_COLLATION_COLLATION_DATA_H

#include <cstddef>
#include <vector>

#include "collation/stack_list.h"

namespace qd::unicode::internal::collation_data {

enum Header : unsigned int {
  kByteOrderMark = 0,
  kSignature = 1,
  kAlternate = 3,
  kVariableTop = 4,
  kRearrangement = 5,
  kBackwards = 6,
  kTrie = 7,
  kExpansions = 8,
  kContractions = 9,
  kContractionValues = 10,
  kHeaderWords = 11,
};

constexpr unsigned int kNoMapping = 0xFFFFFFFF;
constexpr unsigned int kFirstExpansion = 0xFFE00000;
constexpr unsigned int kFirstContraction = 0xFFF00000;
constexpr unsigned int kIndexMask = 0x000FFFFF;

// The mapping value of a code point: three lookups in the trie.
inline unsigned int MappingOf(const unsigned int* data, unsigned int c) {
  const unsigned int* trie = data + data[kTrie];
  const unsigned int i1 = trie[(c >> 16) & 0xFF];
  const unsigned int i2 = trie[i1 + ((c >> 8) & 0xFF)];
  return trie[i2 + (c & 0xFF)];
}

// The property bits of the normalization data of a code point that
// canonical decomposition does not leave as it is (or may reorder); a
// character without them ends every run of marks.
constexpr unsigned int kStays = (0xFFu << 16) | (1u << 26) | (1u << 28);

// True when every offset and index of the words lies inside them.
bool IsSound(const unsigned int* words, std::size_t count);

using ElementList = StackList<unsigned int, 1000>;

// The collation elements of the text: decomposed, rearranged, mapped. The
// general path, every text through the normalizer.
void ElementsOf(const unsigned int* data, const unsigned int* text, std::size_t length,
                std::vector<unsigned int>& elements);

// The text the elements are read from: decomposed and rearranged. The text
// itself when canonical decomposition leaves it as it is and the data
// rearranges nothing (names mostly), else a copy in `work`; `length` becomes
// the length of what is returned.
const unsigned int* PreparedText(const unsigned int* data, const unsigned int* text,
                                 std::size_t& length, ElementList& work);

// Appends the elements of the character or contraction at position i of a
// prepared text; returns the position after it.
std::size_t AppendElementsAt(const unsigned int* data, const unsigned int* text, std::size_t length,
                             std::size_t i, ElementList& out);

// A text decomposed as far as it is read, for a comparison that may stop at
// its first character. It gives up (Failed) where the normalizer would
// reorder marks, for a text longer than one of the normalizer's chunks and
// for data with a rearrangement list: the caller then takes the whole text
// through PreparedText.
class LazyText {
 public:
  LazyText(const unsigned int* data, const unsigned int* text, std::size_t length);
  // UTF-16 whose every high surrogate has its low one; length in units.
  LazyText(const unsigned int* data, const unsigned short* text, std::size_t length);
  LazyText(const LazyText&) = delete;
  LazyText& operator=(const LazyText&) = delete;

  bool Has(std::size_t i) { return i < work_.size() || Extend(i); }
  unsigned int At(std::size_t i) const { return work_[i]; }
  bool Failed() const { return failed_; }

 private:
  bool Extend(std::size_t i);
  unsigned int Read() {
    if (text16_ == nullptr) return text_[next_++];
    const unsigned int u = text16_[next_++];
    if (u - 0xD800 >= 0x400) return u;
    return 0x10000 + ((u - 0xD800) << 10) + (text16_[next_++] - 0xDC00u);
  }

  const unsigned int* text_ = nullptr;
  const unsigned short* text16_ = nullptr;
  std::size_t length_;
  std::size_t next_ = 0; // of text_, not yet decomposed
  unsigned int last_class_ = 0;
  bool failed_ = false;
  ElementList work_;
};

// The elements at position i of a lazy text that Has it.
std::size_t AppendElementsAt(const unsigned int* data, LazyText& text, std::size_t i,
                             ElementList& out);

// The weight of an element on a level (1 to 4); 0 when it weighs nothing.
inline unsigned int WeightOf(unsigned int e, int level, unsigned int alternate, unsigned int top) {
  if (e == 0) return 0;
  const unsigned int p = e >> 16;
  const bool variable = p != 0 && p <= top;
  const bool plain = !variable || alternate == 1;
  switch (level) {
  case 1: return alternate == 1 || p > top ? p : 0;
  case 2: return plain ? (e >> 8) & 0xFF : 0;
  case 3: return plain ? e & 0xFF : 0;
  default:
    if (plain) return alternate == 2 || alternate == 3 ? 0xFFFF : 0;
    return alternate != 0 ? p : 0;
  }
}

// Whether the level (1 to 4) is compared backwards.
inline bool IsBackwards(const unsigned int* data, int level) {
  const unsigned int* b = data + data[kBackwards];
  return static_cast<unsigned int>(level) < b[0] && b[level] != 0;
}

} // namespace qd::unicode::internal::collation_data

#endif
