// Popular Latin spellings of Korean names to Hangul. Each white-space token
// is decoded by the transliteration model into at most five Hangul
// candidates; the origin dictionary tells Korean name parts from foreign
// ones; the tokens' candidates are then combined into whole names ranked
// by the product of their scores. Korean parts are written together,
// every other join gets one space.
#ifndef KYT_POPULAR_SPELLING_LATIN_HANGUL_FOLK_TRANSLATOR_H
#define KYT_POPULAR_SPELLING_LATIN_HANGUL_FOLK_TRANSLATOR_H

#include <cstddef>
#include <memory>
#include <vector>

#include "framework/base_translator.h"
#include "hmm/hmm_decode_result.h"
#include "hmm/hmm_tree_decoder.h"
#include "qd_rook7_dictionary.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

// One candidate for the whole name or its first tokens.
struct korCrossProduct {
  qd_ustring name; // Hangul; untranslated tokens in Latin letters
  double score = 0.0;
  // One language per token that has one (26 Korean, 11 foreign), with the
  // token's start and end in name.
  std::vector<unsigned> languages;
  std::vector<size_t> languageSpans;
  // Start and end of each token without a language.
  std::vector<size_t> unknownSpans;
};

// One candidate per token result, in order; the results are only read.
std::vector<korCrossProduct> resToKCP(
    const std::vector<std::unique_ptr<TranslatorResult>>& results);
// The two joined: without a space when the left ends and the right starts
// with a Korean part, with one otherwise; scores multiplied, spans moved.
korCrossProduct operator+(const korCrossProduct& left, const korCrossProduct& right);
// Ranking order: the higher score first.
struct moreLikely {
  bool operator()(const korCrossProduct& a, const korCrossProduct& b) const {
    return a.score > b.score;
  }
};

// A token's results from its decoder candidates: at most `maximum` of them
// in the decoder's order, each with the language the origin dictionary
// gives it and a score of at least 0.1; or, when there is none, `token`
// (lowercased, without hyphens) with its first Latin letter capitalised,
// confidence 0 and one unknown span over it. The dictionary may be null.
void KoreanTokenResults(const std::vector<HMMDecodeResult>& candidates,
                        const QD_Rook7Dictionary* origins, unsigned maximum, qd_ustring token,
                        std::vector<std::unique_ptr<TranslatorResult>>& results);
// Whole-name results from the candidates, in list order.
void KoreanNameResults(const std::vector<korCrossProduct>& candidates,
                       std::vector<std::unique_ptr<TranslatorResult>>& results);

class TranslatorLatnFolkToHangKorNative : public BaseTranslator {
 public:
  using BaseTranslator::TranslateName;

  // Loads the model and the origin dictionary if need be: throws
  // QD_KYT_FileNotFoundException when either is missing.
  TranslatorLatnFolkToHangKorNative(const QD_Text_Domain& source, const QD_Text_Domain& target);
  ~TranslatorLatnFolkToHangKorNative() override;

  // The entity type and the language of origin do not matter. Throws
  // TranslatorComputationException when the decoder fails; nothing is
  // appended then.
  void TranslateName(const unsigned short* name, unsigned entityType, unsigned languageOfOrigin,
                     unsigned capacity,
                     std::vector<std::unique_ptr<TranslatorResult>>& results) const override;
  // Appends the token's results (KoreanTokenResults of its candidates).
  void TranslateNameToken(const qd_ustring& token, unsigned entityType, unsigned maximum,
                          std::vector<std::unique_ptr<TranslatorResult>>& results) const;

 private:
  std::unique_ptr<hmm::HMMTreeDecoder> decoder_;
  const QD_Rook7Dictionary* origins_ = nullptr;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
