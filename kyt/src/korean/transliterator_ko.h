// The Korean transliteration engine: the translation path of every
// translator from Korean text (Hangul, Hanja or mixed script). Per name it
// normalises Hanja and mixed script through the name parser, splits a
// dictionary surname from the given name (with field types), sends names
// of foreign origin to the Korean-to-English model when the target is
// English, and otherwise hands the decomposed tokens to the scheme steps
// (preProcess, process, postProcess) of the class, or for the BGN scheme to
// a McCune-Reischauer or Revised Romanization translator (both built with
// the engine and only read by its calls).
//
// Registered in its own right for the three pairs with a Hangul target,
// where it gives the name back (confidence 0.001 unless normalised or
// split). The Hangul-to-Latin schemes derive from it.
#ifndef KYT_KOREAN_TRANSLITERATOR_KO_H
#define KYT_KOREAN_TRANSLITERATOR_KO_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "hmm/hmm_tree_decoder.h"
#include "translit/transliterator.h"

namespace qd {
namespace kyt {
namespace internal {

// One English reading of a foreign name and its probability.
struct koReadingResult {
  qd_ustring text;
  double score = 0.0;
};

// Reading a before reading b exactly when a is more probable.
inline bool moreLikely(const koReadingResult& a, const koReadingResult& b) {
  return a.score > b.score;
}

class Transliterator_ko : public Transliterator {
 public:
  using Transliterator::TranslateName;
  using Transliterator::Transliterate;

  // Decoder settings by option mode: bit 0x20 adds 1, bit 0x40 adds 2.
  static const double LAMBDA0, LAMBDA1, LAMBDA2, LAMBDA3;
  static const uint64_t MAXMOD0, MAXMOD1, MAXMOD2, MAXMOD3;

  // Loads the Korean model (QD_KYT_FileNotFoundException when it cannot)
  // and builds the decoder over it, with the garbage model when option bit
  // 0x1 is set; for a BGN target, also the two schemes it hands to.
  Transliterator_ko(const QD_Text_Domain& source, const QD_Text_Domain& target);
  ~Transliterator_ko() override;

  // Stores the word and sets the decoder's threshold and queue limit.
  bool SetOptions(unsigned options) override;

  void TranslateName(const unsigned short* name, unsigned entityType, unsigned languageOfOrigin,
                     unsigned capacity,
                     std::vector<std::unique_ptr<TranslatorResult>>& results) const override;
  void TranslateName(const unsigned short* name, unsigned entityType, unsigned languageOfOrigin,
                     unsigned capacity, std::vector<std::unique_ptr<TranslatorResult>>& results,
                     const unsigned* fieldTypes, const size_t* fieldTypeOffsets,
                     size_t offsetCount) const override;
  // The decoder reads no U+0000: a name is read up to the first one, as
  // through the public interface.
  void TranslateWholeName(const qd_ustring& name, unsigned entityType, unsigned languageOfOrigin,
                          unsigned capacity,
                          std::vector<std::unique_ptr<TranslatorResult>>& results,
                          const unsigned* fieldTypes, const size_t* fieldTypeOffsets,
                          size_t offsetCount) const override {
    TranslateName(name.c_str(), entityType, languageOfOrigin, capacity, results, fieldTypes,
                  fieldTypeOffsets, offsetCount);
  }

  // Copies every token.
  void process(const std::vector<KYTToken>& input, unsigned entityType,
               std::vector<KYTToken>& output) const override;
  // A space after every token but the last.
  void postProcess(std::vector<KYTToken>& tokens, unsigned entityType) const override;

  // Tokenises the (decomposed) input, flags the tokens of the origin
  // dictionary as known, runs the three steps and appends one output;
  // spans receives the (start, end) of every output token not known.
  virtual void Transliterate(const qd_ustring& input, unsigned entityType,
                             std::vector<size_t>& spans, std::vector<qd_ustring>& outputs) const;

  // The best English readings of a foreign name, at most maxCount of them
  // (16384: the best reading of each token). Decoder failures throw
  // TranslatorComputationException.
  std::vector<koReadingResult> getForeignTranslation(qd_ustring text, unsigned maxCount) const;
  // accumulated becomes the best n pairings of its readings with next's.
  static void crossProduct(std::vector<koReadingResult>& accumulated,
                           std::vector<koReadingResult>& next, unsigned n);

  // The decoder's current settings (for diagnostics and tests).
  double decoderThreshold() const { return decoder_->threshold; }
  size_t decoderQueueLimit() const { return decoder_->queueLimit; }

 private:
  std::unique_ptr<hmm::HMMTreeDecoder> decoder_;
  // For a BGN target only: McCune-Reischauer, and Revised Romanization for
  // option bit 0x200 or 0x400.
  std::unique_ptr<Transliterator_ko> bgnMcr_;
  std::unique_ptr<Transliterator_ko> bgnRevised_;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
