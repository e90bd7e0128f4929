// Writes the Japanese name translator's data below a root, at the paths its
// model singleton reads, from public data: the four name-token lists
// (IPADIC's person names, 人名,姓 and 人名,名, split by script) and the
// general lexicon (all of IPADIC) with the Japanese lexicon writer, the
// reading dictionary of the name entries from their IPADIC readings, a
// small normalisation dictionary and stop-word list, the variants
// dictionary from Unihan's kCompatibilityVariant (the BMP's compatibility
// ideographs with their unified form) and two semantic variants common in
// names, a small person dictionary, and a katakana-to-English spelling
// model that knows a few names. The Chinese and Korean translators' data,
// which kanji readings of those origins go through, are not written here.
//
//   qdtest::WriteJaNameTranslatorRoot(root.path());
#ifndef QD_TEST_SUPPORT_JA_NAME_TRANSLATOR_ROOT_H
#define QD_TEST_SUPPORT_JA_NAME_TRANSLATOR_ROOT_H

#include <string>
#include <vector>

namespace qdtest {

// Relative to the root.
extern const char* const kJaStopwordsFile;
extern const char* const kJaHiraganaTokensFile;
extern const char* const kJaKanjiTokensFile;
extern const char* const kJaKatakanaTokensFile;
extern const char* const kJaMixedTokensFile;
extern const char* const kJaLexiconFile;
extern const char* const kJaReadingsFile;
extern const char* const kJaNormalizationFile;
extern const char* const kJaModelFile;
extern const char* const kJaVariantsFile;
extern const char* const kJaPersonFile;

// One IPADIC person-name entry: its surface and its commonest reading in
// hiragana.
struct JaPersonName {
  std::u16string surface;
  std::u16string reading;
};
// IPADIC's surnames (人名,姓) and given names (人名,名), each surface once,
// in file order.
const std::vector<JaPersonName>& IpadicJaSurnames();
const std::vector<JaPersonName>& IpadicJaGivenNames();

// The person dictionary's one entry (whole name, Latin spelling).
extern const char16_t* const kJaPersonName;
extern const char* const kJaPersonSpelling;
// A name of the reading dictionary whose reading holds two small ke.
extern const char16_t* const kJaTwoSmallKeName;
// The katakana names of the spelling model with their English spellings.
struct JaForeignName {
  const char16_t* katakana;
  const char* english;
};
const std::vector<JaForeignName>& JaForeignNames();

// Writes every file of the table below the root. Throws std::runtime_error
// naming the package when IPADIC's sources or Unihan are missing.
void WriteJaNameTranslatorRoot(const std::string& root);

} // namespace qdtest

#endif
