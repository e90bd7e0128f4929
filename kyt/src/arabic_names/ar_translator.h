// The Arabic name translator: Arabic-script names into ranked Latin names,
// Latin romanisations back into Arabic script, and Arabic script into
// (vocalised) Arabic script.
//
// A request takes one of three roads. Arabic to Arabic in one scheme
// without vocalising or cleaning echoes the name (optionally without its
// vowel marks). A conversion between a Latin scheme and Arabic script is
// left to the scheme engines. Every other request takes the dictionary
// road: the name's tokens get their dictionary readings, each reading
// becomes a weighted terminal of a chart, tokens without readings are
// classified native or foreign and given a reading of their own (an n-gram
// vocalisation, an HMM decoding, a name-cleaner rewrite), and the chart's
// rules join the terminals into ranked full-name candidates.
#ifndef KYT_ARABIC_NAMES_AR_TRANSLATOR_H
#define KYT_ARABIC_NAMES_AR_TRANSLATOR_H

#include <memory>
#include <utility>
#include <vector>

#include "arabic_names/chart/chart.h"
#include "framework/base_translator.h"
#include "hmm/hmm_tree_decoder.h"
#include "qd_kyt_translation_pair.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

struct TokenAndDictResult;

// The letters of Arabic-script languages other than Arabic that the HMM
// models do not know, each with the Arabic letter it is decoded as.
extern const unsigned short mapNonaraToara[30][2];

class ARTranslator : public BaseTranslator {
 public:
  // Decoder tuning by option bits 0x20 and 0x40 (level = 1 for 0x20 plus 2
  // for 0x40).
  static const double kPruningThresholds[4];
  static const size_t kQueueLimits[4];
  // A stretch made by a cleaner replacement is cleaned again at most this
  // many times, so that rules that undo each other come to an end.
  static const unsigned kMaxCleanings = 3;

  // Loads the Arabic models on first use; what their loading throws passes
  // to the caller with nothing left allocated.
  explicit ARTranslator(const qd::kyt::TranslationPair& pair);
  ~ARTranslator() override;

  // Stores the word and retunes both decoders; always true.
  bool SetOptions(unsigned options) override;

  using BaseTranslator::TranslateName;
  // Appends the road's results; `maxResults` bounds the dictionary road's
  // candidates. Throws TranslatorException "Bad domain pair" for an English
  // target in the source's script.
  void TranslateName(const unsigned short* name, unsigned entityType, unsigned languageOfOrigin,
                     unsigned maxResults,
                     std::vector<std::unique_ptr<TranslatorResult>>& results) const override;

  // Appends the best HMM decoding of the token (location model for entity
  // type 0x30000, the general one otherwise) as (Latin text, score) pairs;
  // whether `out` is non-empty afterwards. An HMMException becomes
  // TranslatorComputationException with its message.
  bool getForeignTranslation(qd_ustring token, std::vector<std::pair<qd_ustring, double>>& out,
                             unsigned entityType) const;

  // One result per chart result, in order. Without `vocalized` the chart
  // result's improved text and confidence are cleared first.
  void addChartResults(const std::vector<QD_ChartResult*>& chartResults, bool withTokenInfo,
                       bool vocalized,
                       std::vector<std::unique_ptr<TranslatorResult>>& results) const;

  // For tests: the decoders' tuning.
  const qd::kyt::hmm::HMMTreeDecoder& TransliterationDecoder() const {
    return *transliterationDecoder;
  }
  const qd::kyt::hmm::HMMTreeDecoder& LocationDecoder() const { return *locationDecoder; }

 private:
  struct Walk;
  // The dictionary road over `text`; `name` is echoed when no token is left.
  void TranslateByChart(const unsigned short* name, const qd_ustring& text, unsigned entityType,
                        unsigned languageOfOrigin, unsigned maxResults, bool classify,
                        std::vector<std::unique_ptr<TranslatorResult>>& results) const;
  // The terminals of the walk's current token; false when the token was
  // replaced by the cleaner's tokens instead.
  bool AddTerminals(Walk& walk) const;
  // Lays the cleaned text's tokens out over the current token's span and
  // puts them in its place; false, and the list untouched, when they do not
  // fit the span.
  bool ReplaceByCleanedTokens(Walk& walk, const qd_ustring& cleaned) const;
  qd_ustring VocalizeByNgrams(const qd_ustring& text) const;

  std::unique_ptr<qd::kyt::hmm::HMMTreeDecoder> transliterationDecoder;
  std::unique_ptr<qd::kyt::hmm::HMMTreeDecoder> locationDecoder;
  // "a" to "z" and the apostrophe: the alphabet of the vocalisation HMM
  // guided by a Latin decoding.
  std::vector<unsigned short> latinLetters;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
