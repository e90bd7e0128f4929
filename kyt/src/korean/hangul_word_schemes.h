// The token work of the Korean romanisations from Hangul: each scheme's
// pre-processing (the hyphens it writes) and its table pass, one space
// between the tokens. Built directly; the Korean engine runs them.
#ifndef KYT_KOREAN_HANGUL_WORD_SCHEMES_H
#define KYT_KOREAN_HANGUL_WORD_SCHEMES_H

#include <vector>

#include "translit/word_scheme.h"

namespace qd {
namespace kyt {
namespace internal {

// The nine syllables that close the name of an administrative unit:
// do, si, gu, gun, eup, myeon, ri, dong, ga.
bool isAdministrativeUnitEumjeol(unsigned short syllable);

// McCune-Reischauer: the table pass alone. With a target of scheme und_bgn
// the common path then drops the breves.
class HangulMcrWords : public WordScheme {
 public:
  HangulMcrWords(const QD_Text_Domain& source, const QD_Text_Domain& target);
};

// KORDA: the table pass alone.
class HangulKordaWords : public WordScheme {
 public:
  HangulKordaWords(const QD_Text_Domain& source, const QD_Text_Domain& target);
};

// Revised Romanization: a geo-political name ending in an administrative
// syllable gets a hyphen before it (Gyeonggi-do).
class HangulMoctWords : public WordScheme {
 public:
  HangulMoctWords(const QD_Text_Domain& source, const QD_Text_Domain& target);
  void preProcess(std::vector<KYTToken>& tokens, unsigned entityType) const override;
  // The table pass, except that in the given names of a personal name (the
  // tokens after the first) a syllable that ends in a consonant is written
  // apart from a following one that starts with a consonant: the standard
  // writes no sound change there (Han Boknam, Hong Bitna).
  void mapNameTokens(const std::vector<KYTToken>& input, unsigned entityType,
                     std::vector<KYTToken>& output) const;
};

// The Intelligence Community scheme and the popular spellings: for a
// person or an untyped name, hyphens between the syllables of the
// two-syllable tokens after the first, and of a one-token name.
class HangulIcWords : public WordScheme {
 public:
  HangulIcWords(const QD_Text_Domain& source, const QD_Text_Domain& target);
  void preProcess(std::vector<KYTToken>& tokens, unsigned entityType) const override;
};

class HangulFolkWords : public WordScheme {
 public:
  HangulFolkWords(const QD_Text_Domain& source, const QD_Text_Domain& target);
  void preProcess(std::vector<KYTToken>& tokens, unsigned entityType) const override;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
