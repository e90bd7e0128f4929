// A lexicon of real Arabic words for scale and for the split search's
// oracle: stems from Debian's hunspell-ar word list and the one-word
// headwords of dict-freedict-ara-eng (with their first English sense as
// gloss), the common proclitics and suffixes, and a family of stems and
// prefixes made of one repeated letter that fills the search's work area.
// Categories, readings and cells are drawn by a seeded generator, so every
// run builds the same lexicon and tokens.
#ifndef KYT_TESTS_ARABIC_MORPH_BULK_LEXICON_H
#define KYT_TESTS_ARABIC_MORPH_BULK_LEXICON_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "arabic_dictionary_writer.h"

namespace arabic_morph_test {

struct BulkLexicon {
  qdtest::ArabicLexicon lexicon;
  // Spelling -> readings, per kind, for the oracle.
  std::map<std::u16string, std::vector<qdtest::ArabicReading>> readings[3];
  // The table as cells, absent cells 0.
  std::map<std::pair<uint16_t, uint16_t>, uint8_t> cells;
  // Tokens to analyse: combinations of the lexicon's items, raw words of
  // the word list, runs of the repeated letter of 1 to 33 units.
  std::vector<std::u16string> tokens;
};

// Throws std::runtime_error naming the package when a word list is missing.
BulkLexicon MakeBulkLexicon(uint32_t seed, size_t stems_from_each_list, size_t tokens);

} // namespace arabic_morph_test

#endif
