// The layout of collation data and what the algorithm does with it: the
// header words, the lookups of the mapping trie, the check of a whole file
// and the collation elements of a text.
#ifndef QD_UNICODE_COLLATION_COLLATION_DATA_H
#define QD_UNICODE_COLLATION_COLLATION_DATA_H

#include <cstddef>
#include <vector>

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

// True when every offset and index of the words lies inside them.
bool IsSound(const unsigned int* words, std::size_t count);

// The collation elements of the text: decomposed, rearranged, mapped.
void ElementsOf(const unsigned int* data, const unsigned int* text, std::size_t length,
                std::vector<unsigned int>& elements);

// The weight of an element on a level (1 to 4); 0 when it weighs nothing.
unsigned int WeightOf(unsigned int element, int level, unsigned int alternate,
                      unsigned int variableTop);

// Whether the level (1 to 4) is compared backwards.
bool IsBackwards(const unsigned int* data, int level);

} // namespace qd::unicode::internal::collation_data

#endif
