// The extended Arabic analyzer: it opens a whole dictionary directory (the
// prefix, stem and suffix dictionaries, the extra-information dictionaries
// it was asked for and the compatibility table) and hands them to the
// concrete analyzer it owns. Every set-up failure is thrown as an
// ExtMorphAnalyzerOpenError whose message names the step and the file.
#ifndef KYT_ARABIC_MORPH_EXT_MORPH_ANALYZER_H
#define KYT_ARABIC_MORPH_EXT_MORPH_ANALYZER_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

  // --- Analysis; every operation below needs an opened analyzer. ---

  // The analyses of one token: marks stripped, letter variants unified,
  // the final alef maksura and heh also read as yeh and teh marbuta; a
  // variant whose first analysis reads an unrecognised word is dropped
  // whole; unless flags has bit 0x1, only the analyses whose vocalisation
  // agrees with the token's own marks are kept. Unpruned and unordered.
  void AnalyzeToken(const qd_ustring& token, std::vector<arab::analysis_result>& out,
                    unsigned flags) const;
  // A stem of categories 275 to 281 without a vocalisation.
  bool IsParseANonrecognizedWord(arab::analysis_result analysis) const;
  // Drops tatweel, the marks U+064B to U+0652 and superscript alef.
  void StripVocalizationMarks(qd_ustring& s) const;
  std::vector<arab_dictionary::category_info> LookupItem(arab::arab_word_item item,
                                                         const uint16_t* text,
                                                         unsigned long length);

  // Glosses, lemmas and roots: 1, -102 without the dictionary, or the
  // cookie's code; `out` is empty unless 1.
  int GetComponentGloss(const arab_dictionary::category_info& component, qd_ustring& out) const;
  // "(prefix gloss) stem gloss (suffix gloss)", each part only when it has one.
  qd_ustring GetTotalGloss(const arab::analysis_result& analysis) const;
  int GetLemma(const arab_dictionary::category_info& component, qd_ustring& out) const;
  int GetRoot(const arab_dictionary::category_info& component, qd_ustring& out) const;
  // Removes the segments of `pos`; true when one was. A component left
  // without segments becomes one NO_FUNC segment without a gloss.
  bool EliminatePOS(arab_dictionary::category_info& component, uint16_t pos) const;
  // Spaces after the clitics of a Latin transliteration and drops a
  // hyphen that only separates a doubled letter.
  void EnhanceQuendalTransliteration(qd_ustring& t, const arab::analysis_result& analysis) const;

  // Vocalisations: the joined raw form (1 on success, `out` untouched
  // otherwise), its rewriting into the written form, the two together, and
  // whether a partly vocalised word agrees with an analysis.
  int ReturnTotalVocalization(arab::analysis_result analysis, qd_ustring& out) const;
  void NormalizeVocalization(arab::analysis_result analysis, qd_ustring& v) const;
  int FullNormalVocalization(arab::analysis_result analysis, qd_ustring& out) const;
  bool MatchPartialVocalization(const arab::analysis_result& analysis, const uint16_t* input) const;

  // Pruning, filters (true: remove the analysis) and ordering for names.
  using Predicate = bool (ExtMorphAnalyzer::*)(const arab::analysis_result&) const;
  void PruneResults(std::vector<arab::analysis_result>& v) const;
  void AggressivePrune(std::vector<arab::analysis_result>& v) const;
  static void CondenseAdjacentDiptoteGenAndAccIntoOblique(std::vector<arab::analysis_result>& v);
  void Filter(Predicate predicate, std::vector<arab::analysis_result>& v) const;
  bool VerbFilter(const arab::analysis_result& a) const;
  bool TLCFFilter(const arab::analysis_result& a) const;
  bool TLCFFilterPrepOK(const arab::analysis_result& a) const;
  bool TLFACDFilter(const arab::analysis_result& a) const;
  bool SortAndFilterForProperNames(std::vector<arab::analysis_result>& v) const;
  bool SortAndFilterForNamedEntity(std::vector<arab::analysis_result>& v, unsigned type) const;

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

// Proper nouns first, then nouns, then adjectives, by the stem's first
// part of speech.
struct VocalizerSortPredicate {
  int SortPriority(const arab::analysis_result& a) const;
  bool operator()(const arab::analysis_result& a, const arab::analysis_result& b) const {
    return SortPriority(a) > SortPriority(b);
  }
};

// The name of a part-of-speech code, the pruning's pseudo codes included.
const char* GetPOSString(uint16_t code);

} // namespace ext_tarn

#endif
