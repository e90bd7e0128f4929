// The Japanese name translator: a base translator with its own Japanese
// analyzer and spelling decoder over the shared data of JASingleton.
//
// A name is normalised (variant kanji, separator punctuation), looked up
// in the person dictionary when asked, cut into tokens at white space or by
// the analyzer, and read token by token (ja_translation_road.cpp): each
// token gets scored candidates from the analyzer's readings written in
// romaji, from the Chinese or Korean translator for kanji, or from the
// decoder for foreign katakana names (ja_reading_candidates.cpp), and the
// candidates of the tokens are combined into ranked results.
#ifndef KYT_NAME_TRANSLATORS_JA_TRANSLATOR_H
#define KYT_NAME_TRANSLATORS_JA_TRANSLATOR_H

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "framework/base_translator.h"
#include "hmm/hmm_tree_decoder.h"
#include "name_translators/ja_reading_result.h"
#include "qd_japanese_morphological_analyzer.h"
#include "qd_kyt_translation_pair.h"
#include "qd_thread.h"

namespace qd {
namespace kyt {
namespace internal {

// Separator punctuation of a text that holds a space made single spaces:
// every run of space, ( ) , . | U+3000 U+3001 U+3002 U+FF0C becomes one
// space. A text without a space comes back unchanged.
qd_ustring normalizeJunkCharacters(const qd_ustring& text);

// A token's compatibility composition, compose(decomposeKD(token)). A token
// of CJK ideographs, the iteration mark and kana without combining marks
// comes back as it is without the normalisation pipeline: none of them has
// a compatibility decomposition, the voiced kana recompose to themselves,
// and none composes with its neighbour.
qd_ustring composedToken(const qd_ustring& token);

class JATranslator : public BaseTranslator {
 public:
  // Decoder tuning by option bits 0x20 and 0x40.
  static const double LAMBDA0, LAMBDA1, LAMBDA2, LAMBDA3;
  static const size_t MAXMOD0, MAXMOD1, MAXMOD2, MAXMOD3;

  // Throws what the shared data's loading throws.
  explicit JATranslator(const qd::kyt::TranslationPair& pair);
  ~JATranslator() override;

  // Stores the word and retunes the decoder; always succeeds. Bit 0x1 (the
  // decoder's garbage model) was read at construction and stays.
  bool SetOptions(unsigned options) override;

  using BaseTranslator::TranslateName;
  void TranslateName(const unsigned short* name, unsigned entityType, unsigned languageOfOrigin,
                     unsigned capacity,
                     std::vector<std::unique_ptr<TranslatorResult>>& results) const override;

  // Segmentation (ja_translation_road.cpp).
  // The analyzer's tokens of the text; a long text that comes out as one
  // unknown token is tried again split after each of its first 11 units.
  std::vector<qd_ustring> Segment(const qd_ustring& text) const;
  // One analyzer run over the first `length` units of text, under the
  // analyzer mutex; false when it gave one unknown token for 20 units or
  // more. Virtual so that tests can script the analyzer's answers.
  virtual bool maybe_segment(std::vector<qd_ustring>& tokens, const unsigned short* text,
                             size_t length) const;

  // Reading candidates (ja_reading_candidates.cpp).
  // The analyzer's kana readings of a token, each scored 1; the token
  // itself scored 0 when it has none; nothing when the analyzer fails.
  std::vector<jaReadingResult> getYZTReading(const qd_ustring& token) const;
  // The kana written in romaji by the target scheme's table (Hepburn for
  // 400, Kunrei otherwise), bullets and middle dots as spaces, the double
  // hyphen and the fullwidth equals sign as hyphens.
  jaReadingResult getVeluReadings(const qd_ustring& kana, double score) const;
  // Han text read by the Chinese (pinyin) or the Korean ("moct")
  // translator: one candidate per result, spaces removed; one space when
  // there is none.
  std::vector<jaReadingResult> getZhReading(const qd_ustring& text) const;
  std::vector<jaReadingResult> getKoReading(const qd_ustring& text) const;
  // The decoder's English spellings of a foreign token, at most n. Throws
  // TranslatorComputationException when the decoder fails.
  std::vector<jaReadingResult> getForeignTranslation(const qd_ustring& text, size_t n) const;
  // The readings of a token followed by the iteration mark, each extended
  // by its repeated part, voiced first where the part takes the voicing
  // mark. An empty reading repeats nothing.
  static void appendReduplicationMark(std::vector<jaReadingResult>& readings,
                                      const qd_ustring& token);
  // Whether the text's first unit is an unvoiced hiragana with a voiced
  // form one code point above it.
  static bool canAddVoicingDiacritic(const qd_ustring& text);
  // Reads the pending text as Chinese and combines it into the list.
  void flushToWUR(qd_ustring& pending, std::vector<jaReadingResult>& list, size_t n) const;

  // For tests: the decoder's tuning and use.
  const hmm::HMMTreeDecoder& Decoder() const { return *decoder_; }
  unsigned decoderCalls() const { return decoderCalls_.load(); }
  unsigned analyzerRuns() const { return analyzerRuns_.load(); }

 private:
  // The Chinese or Korean reading translator, made on first use.
  std::vector<jaReadingResult> otherReading(const qd_ustring& text, bool korean) const;
  // The results of the whole name from the Chinese or Korean translator,
  // with that language of origin.
  void TranslateThrough(const qd_ustring& name, const QD_Text_Domain& source,
                        const QD_Text_Domain& target, unsigned language, unsigned capacity,
                        std::vector<std::unique_ptr<TranslatorResult>>& results) const;

  std::unique_ptr<hmm::HMMTreeDecoder> decoder_;
  std::unique_ptr<QD_JapaneseMorphologicalAnalyzer> analyzer_;
  // Held for every analyzer run, from SetBuffer to the end of its tokens.
  mutable QD_UTIL::Mutex analyzerMutex_;
  // Held while the reading translators are made and used.
  mutable QD_UTIL::Mutex readersMutex_;
  mutable std::unique_ptr<qd::kyt::Translator> chineseReader_;
  mutable std::unique_ptr<qd::kyt::Translator> koreanReader_;
  mutable std::atomic<unsigned> decoderCalls_{0};
  mutable std::atomic<unsigned> analyzerRuns_{0};
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
