// Writes a complete root directory of the Arabic name-translation models for
// test fixtures: every file the Arabic models singleton loads, each at its
// path below the root.
//
//   file (ArabicModelFile)      path below the root
//   kPersonDictionaries         vxpnc/data/vy_core/ref/TARNDicts/ (8 files)
//   kGeneralDictionaries        vxp/pesk/dicts/ (8 files)
//   kGrammarDictionary          vxpnc/data/vy_core/ref/vole-LE.bin
//   kRankDictionary             vxpnc/data/kyt/ref/voc/rankLE.bin
//   kCleanerRules               vxpnc/data/kyt/ref/ara_ara/cleaner-rules.xml
//   kVocalizationModel          vxpnc/data/kyt/ref/voc/Arab_ara/Arab_ara_voc_model
//   kVocalizationTransitions    vxpnc/data/kyt/ref/voc/Arab_Voc_tLE.bin
//   kVocalizationEmissions      vxpnc/data/kyt/ref/voc/Arab_Voc_eLE.bin
//   kClassifierConfiguration    vxpnc/data/kyt/ref/arab_latn/classification/qd_arab_model_conf
//                               (its two models "arabic" and "foreign" beside it)
//   kTransliterationModel       vxpnc/data/kyt/ref/arab_latn/qd_arab_latn_model.txt
//                               (its data files "trans_LE.bin", ... beside it)
//   kLocationModel              vxpnc/data/kyt/ref/arab_latn/qd_arab_latn_LOC_model.txt
//                               (its data files "loc_trans_LE.bin", ... beside it)
//
//   qdtest::ArabicModelsContent content;              // small working defaults
//   content.personLexicon = MyLexicon();              // the readings under test
//   content.ranks[u"written|vocalised"] = 0.25;
//   qdtest::TempDir root;
//   qdtest::WriteArabicModelsRoot(content, root.path());
//   qdtest::RemoveArabicModelFile(root.path(), qdtest::ArabicModelFile::kRankDictionary);
//   qdtest::BreakArabicModelFile(root.path(), qdtest::ArabicModelFile::kCleanerRules);
//   qdtest::WriteArabicModelsRoot(content, root.path()); // everything back
//
// The vocalisation n-gram model (order 3) is trained here on
// `vocalizedNames`; the classifier's two order-3 models on `foreignNames`
// (class 0) and `nativeNames` (class 1, the class the translator takes for
// native), weight 1 each.
#ifndef QD_TEST_SUPPORT_ARABIC_MODELS_ROOT_H
#define QD_TEST_SUPPORT_ARABIC_MODELS_ROOT_H

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "arabic_dictionary_writer.h"
#include "arabic_model_writers.h"
#include "hmm_model_writer.h"

namespace qdtest {

enum class ArabicModelFile {
  kPersonDictionaries,
  kGeneralDictionaries,
  kGrammarDictionary,
  kRankDictionary,
  kCleanerRules,
  kVocalizationModel,
  kVocalizationTransitions,
  kVocalizationEmissions,
  kClassifierConfiguration,
  kTransliterationModel,
  kLocationModel,
};

// Every value of ArabicModelFile, in the order above.
const std::vector<ArabicModelFile>& AllArabicModelFiles();

// The categories of the lexicons below: prefixes 1 (none) and 4 (the
// article ال, part of speech 0x060C); stems 21 (proper nouns, 0x0619, never
// with the article), 22 (foreign names, also with it), 23 (abbreviations,
// 0x0600); suffix 30 (none). AddArabicNameAffixes adds the affixes and the
// compatibility cells; AddArabicProperNoun one stem reading whose segment
// covers the whole spelling.
void AddArabicNameAffixes(ArabicLexicon& lexicon);
void AddArabicProperNoun(ArabicLexicon& lexicon, const std::u16string& spelling,
                         const std::u16string& vocalization, const std::u16string& gloss,
                         uint16_t category = 21, uint16_t pos = 0x0619);

// A person lexicon whose stored glosses carry every tag the readings read
// (spelling: stored gloss; the vocalisation is the spelling unless given):
//   محمد (مُحَمَّد): "Muhammad|GAZ#x"   علي (عَلِيّ): "Ali|SQ#y"
//   حسن (حَسَن): "Hasan| SI#z"          عمر: "Omar|one#two"
//   زيد: "Zaid|plain"                  خالد: "Khalid"
//   نور: "Nour \t|list"                جون: "John|en@"
//   سامي: "Sami|@+ar"                  شيخ: "Sheikh^"
//   بيير (category 22): "Pierre|fr@"
//   شمس (شَمْس): "Shams"   بدر (بَدْر): "Badr"   ثلج (ث): "Thalj"   بد (بَد): "Bad"
//   abbreviations ج: "A."   ب: "a."   ت: "A"
ArabicLexicon TaggedArabicNameLexicon();

// What goes into the root. The defaults make a root that loads: the tagged
// lexicon above for persons, a lexicon of one untagged proper noun (محمد,
// "Muhammad") for the rest, a grammar dictionary of one entry, no ranks,
// one rule group, a few names for the models and a one-cloud
// transliteration model.
struct ArabicModelsContent {
  ArabicModelsContent();

  ArabicLexicon personLexicon;
  ArabicLexicon generalLexicon;
  std::vector<GrammarEntry> grammarEntries;
  std::optional<std::u16string> grammar;
  // Keyed written + "|" + vocalised; written as 8-byte doubles.
  std::map<std::u16string, double> ranks;
  std::string cleanerRules;
  std::vector<std::u16string> vocalizedNames;
  std::vector<std::u16string> nativeNames;
  std::vector<std::u16string> foreignNames;
  // The vocalisation HMM's tables (keys of arabic_model_writers.h).
  std::map<std::u16string, double> vocTransitions;
  std::map<std::u16string, double> vocEmissions;
  HmmModelDef transliterationModel;
  HmmModelDef locationModel; // its stems must differ from the other model's
};

// The path of a file (for the dictionary directories, of the directory,
// with a trailing '/'), the root followed by "/" and the relative path.
std::string ArabicModelPath(const std::string& root, ArabicModelFile file);

// Writes every file, creating the directories; existing files are
// overwritten, so writing again puts back what was removed or broken.
void WriteArabicModelsRoot(const ArabicModelsContent& content, const std::string& root);
// Deletes the file; for a dictionary directory its stem dictionary, for an
// HMM model its description.
void RemoveArabicModelFile(const std::string& root, ArabicModelFile file);
// Overwrites the same file with bytes its reader refuses (for the rules,
// XML that is not well formed).
void BreakArabicModelFile(const std::string& root, ArabicModelFile file);

// A character n-gram model in the translator's text format: relative
// frequencies of every window of `order` symbols (1 starts a text, 2 ends
// it) over the texts padded with order - 1 of each, the last window of each
// text left out, as the model scores them.
std::string CharNgramModelText(const std::vector<std::u16string>& texts, int order);

} // namespace qdtest

#endif
