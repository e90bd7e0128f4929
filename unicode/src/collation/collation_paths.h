// Comparing two texts and writing a text's sort key, each in two ways that
// give the same results: in full, every text decomposed by the normalizer
// and both element lists complete before they are compared, and quickly,
// the way the library's calls take: texts that decomposition leaves as they
// are read in place, and a comparison takes elements only until the first
// primary weight that differs.
#ifndef QD_UNICODE_COLLATION_COLLATION_PATHS_H
#define QD_UNICODE_COLLATION_COLLATION_PATHS_H

#include <cstddef>
#include <vector>

#include "collation/stack_list.h"

namespace qd::unicode::internal::collation_data {

using KeyBytes = StackList<unsigned char, 1000>;

// -1, 0 or 1.
int CompareInFull(const unsigned int* data, const unsigned int* a, std::size_t a_length,
                  const unsigned int* b, std::size_t b_length);
int CompareQuickly(const unsigned int* data, const unsigned int* a, std::size_t a_length,
                   const unsigned int* b, std::size_t b_length);
// UTF-16 whose every high surrogate has its low one; lengths in units.
int CompareQuickly(const unsigned int* data, const unsigned short* a, std::size_t a_length,
                   const unsigned short* b, std::size_t b_length);

// The key's bytes, the signature first.
void KeyInFull(const unsigned int* data, const unsigned int* text, std::size_t length,
               std::vector<unsigned char>& bytes);
void KeyQuickly(const unsigned int* data, const unsigned int* text, std::size_t length,
                KeyBytes& bytes);

} // namespace qd::unicode::internal::collation_data

#endif
