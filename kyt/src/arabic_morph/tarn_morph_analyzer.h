// The concrete Arabic analyzer: the codes it gives the generic roles, its
// stricter spelling normalisation, the spelling variants of a token and
// the pipeline that analyses them (user dictionary, split search, unknown
// words, a fallback), and the pruning of analyses that differ only in
// grammatical case.
#ifndef KYT_ARABIC_MORPH_TARN_MORPH_ANALYZER_H
#define KYT_ARABIC_MORPH_TARN_MORPH_ANALYZER_H

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "arabic_morph/arab_morph_analyzer.h"

// One entry of a caller's user dictionary: the analysis returned whole for
// a token spelled as `key`.
struct QD_AR_UserdictEntry {
  qd_ustring key;
  arab::analysis_result analysis;
};

namespace tarn {

class MorphAnalyzer : public arab::MorphAnalyzer {
 public:
  // Codes 0x0600 to 0x06AF, one bit each.
  enum { kPosCodes = 176 };
  using CasingBits = std::array<uint8_t, kPosCodes / 8>;

  MorphAnalyzer(const arab_dictionary::DictBundle* bundle,
                const arab_dictionary::CompatTable* table, unsigned char flags, bool want_glosses,
                bool want_vocalizations, bool want_lemmas, bool want_roots);
  ~MorphAnalyzer() override;
  MorphAnalyzer(const MorphAnalyzer&) = delete;
  MorphAnalyzer& operator=(const MorphAnalyzer&) = delete;

  // Fills the process-wide tables the analyses read: the proper-noun
  // pseudo-stems (category 279, NOUN_PROP) and the case-marking bits. Their
  // values never change, so they are filled once per process; later calls,
  // which every opening analyzer makes, leave them alone while other
  // threads read them.
  static void DoOneTimeInitialization();
  // Fills the case-marking bits, once per process (see above).
  static void InitCasingPosBitArray();
  // The case-marking bits: bit c - 0x0600 for each code of
  // ar_pos::CasingPoses. Complete whenever it is read.
  static const CasingBits& CasingPosBitArray();
  // A code of 0x0600 to 0x06AF whose case-marking bit is set.
  static bool IsCaseMarking(uint16_t pos);

  // The split search; then, unless flags has kNoPruning, PruneResults over
  // what this call appended.
  void AnalyzeToken(const qd_ustring& token, std::vector<arab::analysis_result>& results) const;
  // The base normalisation, then fathatan, superscript alef and the
  // non-joiner dropped and the Persian letters mapped to the Arabic ones
  // (alef wasla to alef when `wasla_to_alef`); appended to `out`.
  void NormalizeToken(const uint16_t* text, int length, qd_ustring& out, bool option,
                      bool wasla_to_alef) const;

  void GenerateTokenVariants(const uint16_t* token, unsigned length, unsigned max_variants,
                             std::vector<qd_ustring>& variants, bool no_variants) const override;
  void handle_arab_token(const uint16_t* token, std::vector<arab::analysis_result>& results,
                         std::vector<qd_ustring>& variants, unsigned classes,
                         bool no_variants) const override;
  uint16_t GetSpecificPOS(ARAB_GenericID id) const override;
  uint16_t GetSpecificCAT(ARAB_GenericID id) const override;
  unsigned GetSpecificLangChar(ARAB_GenericID id) const override;

  // Keeps the pointer (the caller keeps the entries alive) and maps each
  // key to its entry, a later equal key replacing an earlier one.
  void SetUserdict(std::vector<QD_AR_UserdictEntry>* entries);
  bool CheckUserdict(const qd_ustring& key, arab::analysis_result& result) const;

  // Whether two analyses are the same but for case. With `both`: 1 when
  // they agree and both carry a case. Without: -1 when only lhs carries a
  // case, 1 when only rhs does; 0 otherwise and whenever they disagree.
  static int CompareButForCaseAsItWere(const arab::analysis_result& lhs,
                                       const arab::analysis_result& rhs, bool both);
  // False only when CompareButForCaseAsItWere is sure to give 0: their
  // prefixes or stems differ at a glance. The pruning loops compare every
  // pair of a token's analyses, and most pairs differ in their stems.
  static bool MayDifferOnlyInCase(const arab::analysis_result& lhs,
                                  const arab::analysis_result& rhs) {
    return lhs.stem.category == rhs.stem.category &&
           lhs.stem.vocalization_cookie == rhs.stem.vocalization_cookie &&
           lhs.prefix.category == rhs.prefix.category &&
           lhs.prefix.vocalization_cookie == rhs.prefix.vocalization_cookie;
  }
  static void EliminateCasedInFavorOfUncased(std::vector<arab::analysis_result>& results,
                                             int start);
  static void PruneFemininePluralCaseVariants(std::vector<arab::analysis_result>& results,
                                              int start);
  void PruneResults(std::vector<arab::analysis_result>& results, int start) const;

  // The part-of-speech map: made on first use with every code mapped to
  // itself.
  void MapPOS(uint16_t code, uint16_t new_code);
  // Demonstratives to DEM_PRON_MS (0x060B), pronouns to PRON_1S (0x0620),
  // which print as "DEM_PRON" and "PRONOUN".
  void EstablishTarnPosMappings();
  void POSReduce(arab::analysis_result& analysis) const;

  // In the order glosses, vocalisations, lemmas, roots.
  bool want_glosses;
  bool want_vocalizations;
  bool want_lemmas;
  bool want_roots;

 private:
  std::unique_ptr<int16_t[]> pos_map_;
  std::vector<QD_AR_UserdictEntry>* user_entries_ = nullptr;
  std::map<qd_ustring, const QD_AR_UserdictEntry*> user_dict_;
};

} // namespace tarn

#endif
