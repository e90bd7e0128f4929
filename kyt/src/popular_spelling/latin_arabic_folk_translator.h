// Popular Latin spellings of Arabic names (Abdulrahman, Abu Bakr,
// Nuruddin, al-Hassan) to Arabic script. Each word of the name collects
// candidate Arabic renderings: name particles recognised at its start or
// end and split off, the rest looked up in the interpretation-grammar
// dictionary of the Arabic models and analysed into vocalised, glossed
// readings; a candidate that one of the registry's own Arabic-to-Latin
// translators writes back as the input spelling is marked and ranks first.
// The word's results are its ranked candidates with confidence 1/rank; a
// word without any is decoded by the Latin-to-Arabic model when the caller
// set a positive garbage-model threshold, and echoed otherwise. The words
// of a name come back as one joined result.
#ifndef KYT_POPULAR_SPELLING_LATIN_ARABIC_FOLK_TRANSLATOR_H
#define KYT_POPULAR_SPELLING_LATIN_ARABIC_FOLK_TRANSLATOR_H

#include <memory>
#include <vector>

#include "arabic_names/dict_result.h"
#include "arabic_names/fsa_look.h"
#include "framework/base_translator.h"
#include "framework/environment_handle.h"
#include "hmm/hmm_tree_decoder.h"
#include "qd_kyt_translation_pair.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

// The working state of one word.
struct TranslatorLatnFolkToArabArNativeState {
  std::vector<DictResult> candidates;
  // Whether the spelling is taken to carry the definite article in front.
  bool article = false;
  std::vector<FSALook_Result> hits;
};

class TranslatorLatnFolkToArabArNative : public BaseTranslator {
 public:
  using BaseTranslator::TranslateName;

  // Holds an environment reference and loads the Latin-to-Arabic model:
  // QD_KYT_FileNotFoundException when it cannot be read. Options 391.
  TranslatorLatnFolkToArabArNative(const QD_Text_Domain& source, const QD_Text_Domain& target);
  ~TranslatorLatnFolkToArabArNative() override;

  // The name's words joined into one result; a single word gives all its
  // results. The Arabic models load at the first lookup; their failure
  // passes out.
  void TranslateName(const unsigned short* name, unsigned entityType, unsigned languageOfOrigin,
                     unsigned capacity,
                     std::vector<std::unique_ptr<TranslatorResult>>& results) const override;
  // Appends one word's results; `article` is read (the previous word was
  // the article) and may be set (option bit 8). The entity type is unused.
  void TranslateNameToken(const qd_ustring& token, unsigned entityType, unsigned languageOfOrigin,
                          unsigned maximum, std::vector<std::unique_ptr<TranslatorResult>>& results,
                          bool& article) const;

  // --- Candidate collection for one lower-cased word; each returns how
  // many candidates it added ---

  // 0 for an empty token, else the particle recursion.
  int ComputeOneFuzromajiPossibilitySet(const qd_ustring& token,
                                        TranslatorLatnFolkToArabArNativeState& state) const;
  // The particle rules, first that applies; depth only counts.
  int C1FRjPSRecurse(const qd_ustring& token, int depth,
                     TranslatorLatnFolkToArabArNativeState& state) const;
  // A leading particle: the rest from `split` recursively, each of its
  // candidates with the particle and the gloss prefix in front; then the
  // whole token looked up.
  int GenericAbu(int depth, const qd_ustring& token, size_t split, const char16_t* particle,
                 const char* glossPrefix, TranslatorLatnFolkToArabArNativeState& state) const;
  // A trailing particle: the head without the last `tail` characters
  // looked up, its foreign names dropped and the others given the particle
  // and the gloss suffix; then the whole token looked up.
  int GenericDiin(int depth, const qd_ustring& token, size_t tail, const char16_t* particle,
                  const char* glossSuffix, TranslatorLatnFolkToArabArNativeState& state) const;
  // The dictionary candidates of one spelling (with the article retry),
  // analysed, weighted by their hits and marked when a back-translator
  // reproduces the spelling; duplicates among them merged.
  int PushVoleResults(const qd_ustring& spelling,
                      TranslatorLatnFolkToArabArNativeState& state) const;
  // Fills the state's hits for the spelling (a final "." dropped); loads
  // the Arabic models. Returns how many are left after VoleFilter.
  int VoleSearch(qd_ustring spelling, TranslatorLatnFolkToArabArNativeState& state) const;
  // Hits that begin with waw or yeh carrying hamza are dropped.
  static bool VoleFilter(const FSALook_Result& hit);

 private:
  EnvironmentHandle environment_;
  std::unique_ptr<hmm::HMMTreeDecoder> decoder_;
};

// Registers (Latn, 2 and 11, folk) to (Arab, 2, native), languages {2}.
class LatnToArabArFolkTranslatorFactory : public TranslatorFactory {
 public:
  LatnToArabArFolkTranslatorFactory();
  ~LatnToArabArFolkTranslatorFactory() override;
  qd::kyt::Translator* CreateTranslator(const qd::kyt::TranslationPair& pair) override;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
