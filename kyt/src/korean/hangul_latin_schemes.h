// The seven Korean romanisations from Hangul (also from Hanja and mixed
// script, normalised first): BGN, McCune-Reischauer, KORDA, BGN without
// diacritics, Revised Romanization, the Intelligence Community scheme and
// popular spellings. Each runs the engine's translation path and does its
// token work through the matching Hangul*Words scheme.
#ifndef KYT_KOREAN_HANGUL_LATIN_SCHEMES_H
#define KYT_KOREAN_HANGUL_LATIN_SCHEMES_H

#include <vector>

#include "korean/hangul_word_schemes.h"
#include "korean/transliterator_ko.h"

namespace qd {
namespace kyt {
namespace internal {

// BGN: the engine hands the tokens to McCune-Reischauer, or to Revised
// Romanization with option bit 0x200 or 0x400.
class Transliterator_Hang_to_Latn_ko : public Transliterator_ko {
 public:
  using Transliterator_ko::Transliterator_ko;
  void preProcess(std::vector<KYTToken>& tokens, unsigned entityType) const override;
  void postProcess(std::vector<KYTToken>& tokens, unsigned entityType) const override;
};

// A scheme whose tokens go through the tables of a Hangul*Words scheme.
template <class Words>
class HangulTableScheme : public Transliterator_Hang_to_Latn_ko {
 public:
  HangulTableScheme(const QD_Text_Domain& source, const QD_Text_Domain& target)
      : Transliterator_Hang_to_Latn_ko(source, target), words_(source, target) {}
  void process(const std::vector<KYTToken>& input, unsigned,
               std::vector<KYTToken>& output) const override {
    words_.mapTokens(input, output);
  }

 protected:
  Words words_;
};

class Transliterator_Hang_to_Latn_ko_mcr : public HangulTableScheme<HangulMcrWords> {
 public:
  using HangulTableScheme::HangulTableScheme;
};

class Transliterator_Hang_to_Latn_ko_korda : public HangulTableScheme<HangulKordaWords> {
 public:
  using HangulTableScheme::HangulTableScheme;
};

// McCune-Reischauer without breves (plain o and u); apostrophes stay.
class Transliterator_Hang_to_Latn_ko_und_bgn : public HangulTableScheme<HangulMcrWords> {
 public:
  using HangulTableScheme::HangulTableScheme;
  void postProcess(std::vector<KYTToken>& tokens, unsigned entityType) const override;
};

// The schemes with their own hyphens, written by their Words' preProcess.
template <class Words>
class HangulHyphenScheme : public HangulTableScheme<Words> {
 public:
  using HangulTableScheme<Words>::HangulTableScheme;
  void preProcess(std::vector<KYTToken>& tokens, unsigned entityType) const override {
    this->words_.preProcess(tokens, entityType);
  }
};

class Transliterator_Hang_to_Latn_ko_moct : public HangulHyphenScheme<HangulMoctWords> {
 public:
  using HangulHyphenScheme::HangulHyphenScheme;
  void process(const std::vector<KYTToken>& input, unsigned entityType,
               std::vector<KYTToken>& output) const override {
    words_.mapNameTokens(input, entityType, output);
  }
};

class Transliterator_Hang_to_Latn_ko_ic : public HangulHyphenScheme<HangulIcWords> {
 public:
  using HangulHyphenScheme::HangulHyphenScheme;
};

class Transliterator_Hang_to_Latn_ko_folk : public HangulHyphenScheme<HangulFolkWords> {
 public:
  using HangulHyphenScheme::HangulHyphenScheme;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
