// The extended Arabic analyzer: it opens a whole dictionary directory (the
// prefix, stem and suffix dictionaries, the extra-information dictionaries
// it was asked for and the compatibility table) and hands them to the
// concrete analyzer it owns. Every set-up failure is thrown as an
// ExtMorphAnalyzerOpenError whose message names the step and the file.
#ifndef KYT_ARABIC_MORPH_EXT_MORPH_ANALYZER_H
#define KYT_ARABIC_MORPH_EXT_MORPH_ANALYZER_H

#include <memory>
#include <string>

#include "arabic_morph/arab_compat_table.h"
#include "arabic_morph/arab_dict_bundle.h"
#include "arabic_morph/arab_dictionary.h"
#include "arabic_morph/arab_extinfo_dict.h"
#include "arabic_morph/ext_morph_analyzer_open_error.h"
#include "arabic_morph/tarn_morph_analyzer.h"

namespace ext_tarn {

class ExtMorphAnalyzer {
 public:
  // All four extra-information dictionaries wanted.
  ExtMorphAnalyzer();
  ExtMorphAnalyzer(bool glosses, bool vocalizations, bool lemmas, bool roots);
  // Lemmas and roots wanted.
  ExtMorphAnalyzer(bool glosses, bool vocalizations);
  ~ExtMorphAnalyzer();
  ExtMorphAnalyzer(const ExtMorphAnalyzer&) = delete;
  ExtMorphAnalyzer& operator=(const ExtMorphAnalyzer&) = delete;

  // Takes effect at the next OpenDictionaries.
  void SetWants(bool glosses, bool vocalizations);
  // The directory; "/" is added unless it is empty or already ends in '/'
  // or '\\'. Null is taken as empty.
  void SetDictionaryPathname(const char* directory);
  // Opens everything in the directory: 1, or throws
  // ExtMorphAnalyzerOpenError. After a failure there is no bundle and no
  // base analyzer; the dictionaries loaded so far stay loaded.
  int OpenDictionaries();

  // Throws code -102 when the file cannot be opened for reading.
  void CheckFile(const std::string& path);
  // Returns when the code is 1; otherwise throws it with a message naming
  // the step and the file.
  void CheckResult(const char* step, const std::string& path, int code);
  // Checks and opens a main dictionary of the directory.
  void CheckOpenQ3Dict(const char* step, const std::string& file_name,
                       arab_dictionary::Dictionary& dictionary);

  std::string m_DictionaryPath;
  std::unique_ptr<tarn::MorphAnalyzer> m_BaseAnalyzer;
  arab_dictionary::Dictionary m_PrefixDict;
  arab_dictionary::Dictionary m_StemDict;
  arab_dictionary::Dictionary m_SuffixDict;
  arab_dictionary::ExtinfoDict m_GlossDict;
  arab_dictionary::ExtinfoDict m_VocalizationDict;
  arab_dictionary::ExtinfoDict m_LemmaDict;
  arab_dictionary::ExtinfoDict m_RootDict;
  std::unique_ptr<arab_dictionary::DictBundle> m_Bundle;
  arab_dictionary::CompatTable m_CompatTable;
  bool m_WantGlosses;
  bool m_WantVocalizations;
  bool m_WantLemmas;
  bool m_WantRoots;

 private:
  void OpenExtra(bool wanted, const char* file_name, const char* load_step, const char* set_step,
                 const char* header_name, arab_dictionary::ExtinfoDict& dictionary,
                 arab_dictionary::DictBundle::ExtDictType type);
};

} // namespace ext_tarn

#endif
