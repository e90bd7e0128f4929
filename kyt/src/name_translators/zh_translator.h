// The Chinese name translator: a base translator with its own three
// Chinese analyzers (general, person, organisation) and two decoders
// (general and place names) over the shared models of ZHSingleton.
//
// Names are cut into tokens first (zh_segmentation.cpp): converted to
// simplified characters, classed as Chinese, foreign or undetermined, and
// split into surname and given name, into an analyzer's words or at the
// caller's spans (zh_segmentation.cpp), then read aloud for the target
// scheme (zh_readings.cpp, zh_wade_giles.cpp) or, for a foreign name into
// English, decoded by the models; names written with separators are
// translated piece by piece and joined again (zh_translation_road.cpp).
#ifndef KYT_NAME_TRANSLATORS_ZH_TRANSLATOR_H
#define KYT_NAME_TRANSLATORS_ZH_TRANSLATOR_H

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/base_translator.h"
#include "hmm/hmm_tree_decoder.h"
#include "name_translators/zh_tokens.h"
#include "qd_chinese_morphological_analyzer.h"
#include "qd_kyt_translation_pair.h"
#include "qd_thread.h"

namespace qd {
namespace kyt {
namespace internal {

class ZHTranslator : public BaseTranslator {
 public:
  // Decoder tuning by option bits 0x20 and 0x40.
  static const double LAMBDA0, LAMBDA1, LAMBDA2, LAMBDA3;
  static const size_t MAXMOD0, MAXMOD1, MAXMOD2, MAXMOD3;

  // Throws what the models' start-up throws.
  explicit ZHTranslator(const qd::kyt::TranslationPair& pair);
  ~ZHTranslator() override;

  // Stores the word and retunes both decoders; always succeeds. Bit 0x1
  // (the decoders' garbage model) was read at construction and stays.
  bool SetOptions(unsigned options) override;

  using BaseTranslator::TranslateName;
  void TranslateName(const unsigned short* name, unsigned entityType, unsigned languageOfOrigin,
                     unsigned capacity,
                     std::vector<std::unique_ptr<TranslatorResult>>& results) const override;
  // Throws TranslatorComputationException for a span that lies outside the
  // name or ends before it starts.
  void TranslateName(const unsigned short* name, unsigned entityType, unsigned languageOfOrigin,
                     unsigned capacity, std::vector<std::unique_ptr<TranslatorResult>>& results,
                     const unsigned* fieldTypes, const size_t* fieldTypeOffsets,
                     size_t offsetCount) const override;

  // Segmentation operations (zh_segmentation.cpp).
  static qd_ustring trimMiddleDot(qd_ustring text);
  std::vector<ZHSegment> Segment(const qd_ustring& text, unsigned entityType) const;
  std::vector<chReadingResult> SegmentNative(const qd_ustring& text, bool nested) const;
  std::vector<chReadingResult> SegmentNativeWithWhitespace(const qd_ustring& text) const;
  // The spans are checked against the text first.
  chReadingResult SegmentNativeWithFieldTypes(const qd_ustring& text,
                                              const std::vector<unsigned>& fieldTypes,
                                              const std::vector<size_t>& spans) const;
  static std::vector<chKYTToken> segmentInput(const qd_ustring& text,
                                              const std::vector<chKYTToken>& tokens);

  // Wade-Giles and the IC convention (zh_wade_giles.cpp). A syllable is
  // toneless lower-case pinyin; the final's rules depend on its initial.
  static qd_ustring PinyinToGiles(const qd_ustring& syllable);
  static qd_ustring GlFinalConvert(const qd_ustring& initial, const qd_ustring& final);
  // Converts every token of every variant; a variant whose token texts
  // repeat an earlier kept one is dropped, so tone-only differences collapse.
  static void GetGiles(std::vector<chReadingResult>& variants);
  // A person result of Chinese or unknown origin, three words typed
  // surname, surname, given name, comes back with its surnames joined by
  // "-"; any other result comes back as it was.
  static std::unique_ptr<TranslatorResult> applyICstandardForResult(
      std::unique_ptr<TranslatorResult> result, unsigned entityType);

  // Readings (zh_readings.cpp). Scheme is the target scheme with 1 and 101
  // already replaced by 300.
  // The position of the next "|" at or after start, the last one of a run;
  // npos when there is none.
  static size_t findWUXSyllable(const qd_ustring& reading, size_t start);
  // An apostrophe before every syllable that begins with a, e or o.
  static void addApostrophe(qd_ustring& reading);
  // U+00FC becomes "u".
  static void updateICReading(qd_ustring& reading);
  // The general analyzer's readings of a token (at most five); the
  // analyzer's result code.
  int getWUXReading(const qd_ustring& text, bool toned, std::vector<qd_ustring>& readings,
                    bool separators) const;
  // Appends the candidates of one token: every reading shaped for the
  // scheme, alternatives expanded and capped at n. nothingRead is cleared
  // when a reading differs from the text.
  void getProcessedLatnResults(const qd_ustring& text, bool toned, bool& nothingRead, size_t n,
                               std::vector<chTokenReadingResult>& out, unsigned scheme) const;
  // The candidates of one shaped reading: each group of alternatives
  // between U+3010 and U+3011 ranked and combined with the rest, capped at n.
  static std::vector<chTokenReadingResult> expandReading(const qd_ustring& reading, bool toned,
                                                         size_t n);
  // One one-token variant per candidate, converted to Wade-Giles when asked.
  static std::vector<chReadingResult> addReadingVariants(
      const std::vector<chTokenReadingResult>& candidates, bool known, bool wadeGiles);
  // The ranked reading variants of a token sequence, at most n. Surname
  // tokens take the dictionary's reading unless force is set.
  void Transliterate(const std::vector<chKYTToken>& tokens, std::vector<chReadingResult>& out,
                     size_t n, unsigned scheme, bool force) const;

  // What the segmentation stage gives the rest of a translation.
  struct Segmentation {
    qd_ustring input;     // the name, middle dots made spaces
    qd_ustring converted; // the same in simplified characters (input when that failed)
    qd_ustring working;   // converted with option bit 0x4, else input
    uint32_t originClass = kZhOriginUndetermined;
    unsigned language = 0; // for results: 6, 11 or 0
    bool found = false;    // a segmentation was found
    std::vector<chReadingResult> variants;
  };
  // The segmentation stage of one name (no multi-part splitting).
  Segmentation SegmentName(const qd_ustring& name, unsigned entityType, unsigned languageOfOrigin,
                           const unsigned* fieldTypes, const size_t* spans, size_t spanCount) const;

  // The road (zh_translation_road.cpp).
  // A result of reading tokens: their texts joined by single spaces, each
  // word capitalised (and, for the target scheme 101, stripped of
  // diacritics), with the unknown-token spans, one field type per token
  // and the language of origin over the whole name. The improved name is
  // the native tokens joined by spaces.
  std::unique_ptr<TranslatorResult> createResult(const std::vector<chKYTToken>& tokens,
                                                 double confidence,
                                                 const std::vector<chKYTToken>& native,
                                                 double improvement, unsigned language) const;
  // The English spellings of a foreign name's pinyin variant, one token per
  // name token, at most n; the location model decodes place names. Throws
  // TranslatorComputationException when a decoder fails.
  std::vector<chReadingResult> getForeignTranslation(const chReadingResult& variant, size_t n,
                                                     unsigned entityType) const;

  // For tests: the decoders' tuning and garbage-model switch.
  const hmm::HMMTreeDecoder& GeneralDecoder() const { return *generalDecoder_; }
  const hmm::HMMTreeDecoder& LocationDecoder() const { return *locationDecoder_; }
  bool DecodersUseGarbageModel() const { return useGarbageModel_; }

 private:
  // The target's scheme, which decides the IC (3) variants.
  unsigned TargetScheme() const;
  // A surname token for a word: known and with its reading when the
  // longest dictionary surname that begins the word is the whole word.
  chKYTToken SurnameToken(const qd_ustring& word) const;
  // Converts to simplified characters; false when that did not succeed.
  bool Convert(const qd_ustring& text, qd_ustring& out) const;
  // One name without separators: segmented, read or decoded, one result
  // per reading variant.
  void TranslateSingleName(const qd_ustring& name, unsigned entityType, unsigned languageOfOrigin,
                           unsigned capacity,
                           std::vector<std::unique_ptr<TranslatorResult>>& results,
                           const unsigned* fieldTypes, const size_t* spans, size_t spanCount) const;

  std::unique_ptr<hmm::HMMTreeDecoder> generalDecoder_;
  std::unique_ptr<hmm::HMMTreeDecoder> locationDecoder_;
  std::unique_ptr<QD_ChineseMorphologicalAnalyzer> generalAnalyzer_;
  std::unique_ptr<QD_ChineseMorphologicalAnalyzer> personAnalyzer_;
  std::unique_ptr<QD_ChineseMorphologicalAnalyzer> organizationAnalyzer_;
  // Held while an analyzer is fed and read.
  mutable QD_UTIL::Mutex analyzerMutex_;
  bool useGarbageModel_ = false;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
