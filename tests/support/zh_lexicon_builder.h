// Builds Chinese lexicons for tests: compact binary ("R00K") images whose
// entries hold Chinese value records as indirect values of 32-bit words,
// and the word list of python3-jieba's dict.txt to fill them from.
//
// Value record: word 0 the number of senses, then per sense the
// part-of-speech bits, the second word, the cost class, the number k of
// compound components and k component lengths in UTF-16 units.
//
// From jieba: each line "word frequency tag" becomes one sense (a word on
// several lines gets several senses, in file order). Tags map to
// part-of-speech bits by JiebaPartOfSpeech (person names, tag nr, are 0x800
// with second word 0x1), frequencies to cost classes by JiebaCostClass
// (0x1 for the most frequent words down to 0x8), and a word of three or
// more units that splits into two shorter jieba words (the longest first
// part that leaves a word) gets those two as its components.
#ifndef QD_TEST_SUPPORT_ZH_LEXICON_BUILDER_H
#define QD_TEST_SUPPORT_ZH_LEXICON_BUILDER_H

#include <cstdint>
#include <string>
#include <vector>

namespace qdtest {

struct ZhSense {
  uint32_t partOfSpeech = 0;
  uint32_t second = 0;
  uint32_t costClass = 1;
  std::vector<uint32_t> components; // lengths in UTF-16 units
};

struct ZhWord {
  std::u16string text;
  std::vector<ZhSense> senses;
};

// The 32-bit words of one value record.
std::vector<uint32_t> ZhValueRecord(const std::vector<ZhSense>& senses);

// The image of a lexicon with the entry point "main". A non-empty
// copyright is stored as the metadata pair ("copyright", text).
std::string BuildZhLexicon(const std::vector<ZhWord>& words, const std::u16string& copyright);

struct JiebaEntry {
  std::u16string text;
  uint64_t frequency = 0;
  std::string tag;
};

// Where Debian's python3-jieba keeps its dictionary.
const char* JiebaDictPath();
// Every entry of dict.txt, in file order, without words that contain a
// separator (TAB, LF, CR, SPACE, U+0085, U+00A0, U+2028, U+3000: lookups
// skip those units) or U+FFFF. Throws std::runtime_error naming the package
// when the file is missing.
std::vector<JiebaEntry> ReadJiebaDict(const char* path = JiebaDictPath());

uint32_t JiebaPartOfSpeech(const std::string& tag);
uint32_t JiebaSecondWord(const std::string& tag);
uint32_t JiebaCostClass(uint64_t frequency);

// The words of the entries with their senses and components, in the order
// of first appearance.
std::vector<ZhWord> JiebaWords(const std::vector<JiebaEntry>& entries);

} // namespace qdtest

#endif
