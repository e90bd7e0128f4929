// The Russian name translator: Cyrillic names into Latin script. Each token
// is Russian, and then romanised by the Cyrillic scheme transliterator of
// the target scheme, or foreign (a Western name written in Cyrillic), and
// then spelled back into English by the Russian-to-English model. The
// caller's language of origin decides which, or, when it is open, the
// origin classifier does token by token.
//
// A translation gives two candidates: the name with the origin decided per
// token and the name with every token taken as Russian. The caller's
// preferred origin gets a bias of 1.01, so that it ranks first; when both
// candidates read the same, only the preferred one stays.
#ifndef KYT_NAME_TRANSLATORS_RU_TRANSLATOR_H
#define KYT_NAME_TRANSLATORS_RU_TRANSLATOR_H

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "framework/base_translator.h"
#include "hmm/hmm_tree_decoder.h"
#include "qd_kyt_translation_pair.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

class CyrillicWordScheme;

// One translated token.
struct ruKYTToken {
  qd_ustring text;
  // False for a token spelled by the model (or left as it was because the
  // model could not spell it), and for one in which the scheme
  // transliterator reported a character it could not romanise.
  bool known = true;
  double score = 1.0;
};

class RUTranslator : public BaseTranslator {
 public:
  // Decoder tuning by option bits 0x20 and 0x40.
  static const double LAMBDA0, LAMBDA1, LAMBDA2, LAMBDA3;
  static const size_t MAXMOD0, MAXMOD1, MAXMOD2, MAXMOD3;

  // Loads the models on first use; throws what their loading throws.
  explicit RUTranslator(const qd::kyt::TranslationPair& pair);
  ~RUTranslator() override;

  // Stores the word and retunes the decoder; always succeeds. Bit 0x1 (the
  // decoder's garbage model) was read at construction and stays.
  bool SetOptions(unsigned options) override;

  using BaseTranslator::TranslateName;
  // Appends the per-token candidate and the all-Russian one (one of them
  // when they read the same). The capacity is not used.
  void TranslateName(const unsigned short* name, unsigned entityType, unsigned languageOfOrigin,
                     unsigned capacity,
                     std::vector<std::unique_ptr<TranslatorResult>>& results) const override;

  // Appends one candidate: origin setting 0 decides per token, 41 takes
  // every token as Russian, any other value every token as foreign. Its
  // confidence is the bias plus the product of the token scores. Throws
  // TranslatorException "Bad domain pair" for an English target in the
  // source's script.
  void TranslateStuff(const unsigned short* name, unsigned entityType, unsigned originSetting,
                      std::vector<std::unique_ptr<TranslatorResult>>& results,
                      double originBias) const;

  // Spells the lower-cased token part by part (parts between hyphens) with
  // the model's best hypothesis and joins the spelled parts with hyphens,
  // their scores multiplied. False, and text and score untouched, when no
  // part could be spelled. Throws TranslatorComputationException when the
  // decoder fails.
  bool getForeignTranslation(const qd_ustring& token, qd_ustring& text, double& score) const;

  // For tests: the decoder's tuning and garbage-model switch.
  const hmm::HMMTreeDecoder& Decoder() const { return *decoder_; }
  bool DecoderUsesGarbageModel() const { return useGarbageModel_; }

 private:
  // The Russian tokens one translation has romanised, so that its second
  // candidate does not romanise them again. The candidate's making reports,
  // where asked, whether it took every token as Russian (its tokens then
  // all come from romanised) and the product of the token scores.
  using RussianTokens = std::vector<std::pair<qd_ustring, ruKYTToken>>;

  void TranslateStuff(const unsigned short* name, unsigned entityType, unsigned originSetting,
                      std::vector<std::unique_ptr<TranslatorResult>>& results, double originBias,
                      RussianTokens& romanised, bool* everyTokenRussian = nullptr,
                      double* tokenScore = nullptr) const;
  // The scheme transliterator's romanisation of one Russian token.
  ruKYTToken RussianToken(const qd_ustring& word, unsigned entityType) const;

  std::unique_ptr<hmm::HMMTreeDecoder> decoder_;
  // The Cyrillic scheme transliterator of the target's script and scheme,
  // made once through the registry (null when none is registered, and for
  // a target in the source's script, which never reaches it).
  std::unique_ptr<qd::kyt::Translator> scheme_;
  // scheme_ as a Cyrillic scheme, whose direct road for one token skips
  // the shared path's result objects (null for any other scheme).
  const CyrillicWordScheme* cyrillic_ = nullptr;
  bool useGarbageModel_ = false;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
