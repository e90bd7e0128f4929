// Popular Latin spellings of Chinese names to Chinese characters. Each
// white-space token is decoded by the transliteration model into at most
// five pinyin spellings; each spelling is looked up in the pinyin-to-
// characters dictionary, whose renderings carry a probability and an
// origin (Chinese, or a foreign name written in characters); the tokens'
// renderings are then combined into whole names. Every result carries the
// pinyin, capitalised token by token, as its improved name.
#ifndef KYT_POPULAR_SPELLING_LATIN_HAN_FOLK_TRANSLATOR_H
#define KYT_POPULAR_SPELLING_LATIN_HAN_FOLK_TRANSLATOR_H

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

// One rendering of one token.
struct tokenResult {
  qd_ustring text;       // the characters; the token itself when untranslated
  qd_ustring pinyin;     // the spelling it was found under; empty when untranslated
  unsigned language = 0; // 6 Chinese, 11 foreign, 0 none
  double score = 0.0;
  bool unknown = false; // from the garbage model, or untranslated
};

// One candidate for the whole name; ranked by its place in the list.
struct nameResult {
  qd_ustring name;
  qd_ustring pinyin;               // the tokens' pinyin joined by single spaces
  std::vector<unsigned> languages; // one per token with a language
  std::vector<size_t> languageSpans;
  std::vector<size_t> unknownSpans;
};

// Ranking order of a token's renderings: the higher score first.
struct tokResultCompStruct {
  bool operator()(const tokenResult& a, const tokenResult& b) const { return a.score > b.score; }
};

// A token's renderings from its pinyin candidates: the dictionary's
// entries under each (at most `maximum` per candidate), without repeats of
// equal characters of equal origin, sorted by score and cut to maximum;
// or, when none remains, `token` (lowercased) with its first Latin letter
// capitalised, language 0, score 0, unknown. The dictionary may be null.
void ChineseTokenResults(const std::vector<HMMDecodeResult>& candidates,
                         const QD_Rook7Dictionary* dictionary, unsigned maximum, qd_ustring token,
                         std::vector<tokenResult>& renderings);
// One candidate per rendering, in order.
std::vector<nameResult> makeNameStructsFromTokenStructs(std::vector<tokenResult> renderings);
// The candidates joined with the next token's renderings (candidates in
// the outer loop), cut to maximum; foreign renderings are set off by a
// middle dot. An empty list becomes the renderings' candidates, uncut.
void JoinChineseToken(std::vector<nameResult>& candidates,
                      const std::vector<tokenResult>& renderings, size_t maximum);
// Whole-name results, in list order, confidence 1.0 each.
void ChineseNameResults(const std::vector<nameResult>& candidates,
                        std::vector<std::unique_ptr<TranslatorResult>>& results);

class TranslatorLatnFolkToHaniZhoNative : public BaseTranslator {
 public:
  using BaseTranslator::TranslateName;

  // Loads the model and the dictionary if need be: throws
  // QD_KYT_FileNotFoundException when either is missing.
  TranslatorLatnFolkToHaniZhoNative(const QD_Text_Domain& source, const QD_Text_Domain& target);
  ~TranslatorLatnFolkToHaniZhoNative() override;

  // The entity type and the language of origin do not matter. Throws
  // TranslatorComputationException when the decoder fails; nothing is
  // appended then.
  void TranslateName(const unsigned short* name, unsigned entityType, unsigned languageOfOrigin,
                     unsigned capacity,
                     std::vector<std::unique_ptr<TranslatorResult>>& results) const override;
  // Appends the token's renderings (ChineseTokenResults of its candidates).
  void TranslateNameToken(const qd_ustring& token, unsigned entityType, unsigned maximum,
                          std::vector<tokenResult>& renderings) const;

 private:
  std::unique_ptr<hmm::HMMTreeDecoder> decoder_;
  const QD_Rook7Dictionary* dictionary_ = nullptr;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
