// Writes the data of the popular-spelling translators below a root, at the
// paths their model singletons read: small transliteration models in which
// each target unit (a Hangul syllable, a pinyin syllable, an Arabic-script
// name part) emits the letters of one of its Latin spellings, and
// dictionaries of UTF-16 text values (the Korean origin dictionary, the
// pinyin-to-characters dictionary).
//
//   qdtest::WriteFolkModel(root, "latn_kor",
//       qdtest::FolkSpellingModel({{"김", "kim"}, {"김", "gim", 0.5}}, {{"김"}}));
//   qdtest::WriteTextDictionary(root, qdtest::kFolkKoreanOriginFile, {{"김", "native"}});
#ifndef QD_TEST_SUPPORT_FOLK_MODEL_WRITER_H
#define QD_TEST_SUPPORT_FOLK_MODEL_WRITER_H

#include <string>
#include <utility>
#include <vector>

#include "hmm_model_writer.h"

namespace qdtest {

// One Latin spelling of a target unit; the spellings of a unit share its
// entry in proportion to their weights.
struct FolkSpelling {
  std::string target; // UTF-8
  std::string latin;  // UTF-8, one emitting state per UTF-16 unit
  double weight = 1.0;
};

// A model with one cloud per target unit, each spelling a chain of states
// that emits its letters; every cloud has the same number of states, so
// that the garbage model can take part. The name tree holds the names
// (each a list of target units), every factor 1.
HmmModelDef FolkSpellingModel(const std::vector<FolkSpelling>& spellings,
                              const std::vector<std::vector<std::string>>& names);

// Writes the model as the singleton of the folder ("latn_kor") reads it
// below the root; returns the model's directory (with its '/').
std::string WriteFolkModel(const std::string& root, const std::string& folder,
                           const HmmModelDef& model);

// The image of a dictionary of UTF-16 text values, keys and values UTF-8.
std::string TextDictionaryImage(const std::vector<std::pair<std::string, std::string>>& entries);
// Writes such a dictionary at root + relative.
void WriteTextDictionary(const std::string& root, const std::string& relative,
                         const std::vector<std::pair<std::string, std::string>>& entries);

// Relative to the root.
extern const char* const kFolkKoreanOriginFile;
extern const char* const kFolkPinyinFile;

} // namespace qdtest

#endif
