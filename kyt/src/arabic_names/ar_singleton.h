// The Arabic models: one process-wide object that holds every model and
// dictionary the Arabic name translation reads (the person and general
// analyzers, the interpretation-grammar dictionary, the name cleaner, the
// Arabic-to-Latin HMM models, the vocalisation n-gram model and HMM tables,
// the origin classifier, the rank dictionary and the Latin variant
// generator), and the dictionary readings made from them.
//
// It is a registered singleton of the translator registry: opening an
// environment gives it the root (Initialize), releasing the last reference
// frees the models (Finalize). FullyInitialize loads them, once, under the
// object's mutex; readers then use the members without a lock, and never
// while a Finalize runs (the registry runs it only when no translator is
// left). A load that fails keeps nothing it built, so the next attempt
// starts afresh.
#ifndef KYT_ARABIC_NAMES_AR_SINGLETON_H
#define KYT_ARABIC_NAMES_AR_SINGLETON_H

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "arabic_morph/arab_records.h"
#include "arabic_morph/ext_morph_analyzer.h"
#include "arabic_names/cleaner/cleaner_coordinator.h"
#include "arabic_names/cleaner/cleaner_evaluator.h"
#include "arabic_names/cleaner/cleaner_mechanism.h"
#include "arabic_names/dict_result.h"
#include "arabic_names/fsa_look.h"
#include "arabic_names/hmm_data.h"
#include "framework/registered_singleton.h"
#include "hmm/hmm_model.h"
#include "lm/lm_classifier.h"
#include "lm/ngram_lm.h"
#include "qd_nm_variant_generator.h"
#include "qd_rook7_dictionary.h"
#include "qd_text_domain.h"
#include "qd_thread.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

class ARSingleton : public RegisteredSingleton {
 public:
  // Created, and registered, while the library loads; never deleted.
  static ARSingleton* GetTheSingleton();

  // Records the root; loads nothing.
  void Initialize(const std::string& root) override;
  // Loads every model from the root, once; later calls return at once.
  // Throws the translator exceptions that name the file that failed.
  void FullyInitialize();
  // Frees the models; the lookup dictionary, the two names, the marks and
  // the root stay.
  void Finalize() override;
  bool isInitialized() const { return initialized.load(std::memory_order_acquire); }
  // How many loads have completed (for diagnostics and tests).
  unsigned loads() const { return loads_.load(std::memory_order_relaxed); }

  // --- Ranking and merging of readings (dict_result_ranking.cpp) ---

  // Merges duplicate readings at or after `start`: readings of one form and
  // label join their glosses with "//" (foreign names of other glosses stay
  // apart); with mergePos, the noun, adjective and name readings of one
  // form become one reading labelled with the parts it absorbed
  // ("Name/Noun/Adj"). Returns how many readings were removed.
  int FilterDEDuplicates(int start, bool mergePos, std::vector<DictResult>& results) const;
  // Counts the letters of every reading, sorts stably with `sorter` and
  // merges from the start.
  void SortAndFilterDictResults(std::vector<DictResult>& results) const;

  // --- Readings of tokens and names (dict_readings.cpp) ---

  // The token's analyses by the person analyzer (entity types 0x10000 to
  // 0x1FFFF) or the general one, filtered for the type and ordered.
  void AnalyzeSortAndFilter(const qd_ustring& token, std::vector<arab::analysis_result>& analyses,
                            unsigned entityType);
  // Appends the one or two readings of an analysis; `withArticle` puts the
  // definite article before the vocalised form.
  void DictResultsFromAnalysis(std::vector<DictResult>& results,
                               const arab::analysis_result& analysis, bool withArticle,
                               unsigned entityType);
  // Appends the token's readings, then ranks and merges the whole vector.
  void ComputeDictResultsForToken(const qd_ustring& token, std::vector<DictResult>& results,
                                  unsigned entityType);
  // Appends one token per run of Arabic and of other characters of the
  // name (after removing the zero-width controls and tatweel), each Arabic
  // run with its readings.
  void ComputeDictResultsForName(qd_ustring name,
                                 std::vector<std::unique_ptr<TokenAndDictResult>>& tokens,
                                 unsigned entityType);

  // --- Conversions between the schemes, no analysis of meaning
  // (ar_transliterate.cpp) ---

  // Latin (script 215) written in source scheme 2, 1, 5 or 4 becomes Arabic
  // script (one string appended, even an empty one; SATTS words are
  // repaired against the dictionaries); Arabic script (160) goes out in the
  // target scheme: 1997 replaces `results` by the popular spellings, any
  // other scheme appends the engine's text when it is not empty. Every other
  // pair, and every other Latin source scheme, leaves `results` alone.
  // Throws TranslatorComputationException for a Latin target scheme that no
  // engine writes.
  void Transliterate(const QD_Text_Domain& source, const QD_Text_Domain& target,
                     const unsigned short* text, unsigned entityType,
                     std::vector<qd_ustring>& results) const;
  // Loads the models, then appends the Latin variants of the text in the
  // order the generator makes them.
  void GenerateVariants(const unsigned short* text, std::vector<qd_ustring>& variants);

  // --- The models; valid after FullyInitialize, until Finalize ---

  struct CloseRook7 {
    void operator()(QD_Rook7Dictionary* d) const { QD_Rook7Dictionary::Destroy(d); }
  };
  struct DestroyHmmData {
    void operator()(HmmData* d) const { d->Destroy(); }
  };

  std::unique_ptr<ext_tarn::ExtMorphAnalyzer> personAnalyzer;
  std::unique_ptr<ext_tarn::ExtMorphAnalyzer> nonPersonAnalyzer;
  ext_tarn::VocalizerSortPredicate vocalizerSortPredicate;
  qd_ustring george;
  qd_ustring georges;
  std::unique_ptr<QDNM::VariantGenerator> variantGenerator;
  // Kept across Finalize; the next load replaces it.
  std::unique_ptr<Q3_FSALook> lookupDictionary;
  std::unique_ptr<QD_VORLIX::Mechanism> cleanerMechanism;
  std::unique_ptr<QD_VORLIX::AR_Evaluator> cleanerEvaluator;
  std::unique_ptr<QD_VORLIX::Coordinator> cleanerCoordinator;
  std::string rootDirectory;
  std::unique_ptr<hmm::HMM> transliterationHmm;
  std::unique_ptr<hmm::HMM> locationHmm;
  std::unique_ptr<NgramLM> vocalizationLm;
  std::unique_ptr<LM_Classifier> originClassifier;
  std::unique_ptr<HmmData, DestroyHmmData> vocalizationHmmData;
  std::unique_ptr<QD_Rook7Dictionary, CloseRook7> rankDictionary;
  // The nine marks the vocalisation model may insert, U+064B first.
  std::vector<unsigned short> vowelMarks;

 private:
  ARSingleton();
  ~ARSingleton() override;

  std::atomic<bool> initialized{false};
  std::atomic<unsigned> loads_{0};
  QD_UTIL::Mutex mutex;
};

// Whether the analysis's prefix carries the determiner (0x060C).
bool HasAl(const arab::analysis_result& analysis);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
