// Korean romanisations back into Hangul: Revised Romanization,
// McCune-Reischauer, and BGN (one of the two by option bits 0x600). Tokens
// are lower-cased, a right single quotation mark counts as an apostrophe,
// and the jamo the tables write are composed into syllables by the common
// path.
#ifndef KYT_KOREAN_LATIN_HANGUL_SCHEMES_H
#define KYT_KOREAN_LATIN_HANGUL_SCHEMES_H

#include <vector>

#include "translit/transliterator.h"

namespace qd {
namespace kyt {
namespace internal {

class Transliterator_Latn_to_Hang : public Transliterator {
 public:
  using Transliterator::Transliterator;
  // Lower-cases ASCII letters and reads U+2019 as U+0027.
  void preProcess(std::vector<KYTToken>& tokens, unsigned entityType) const override;
  // A space after every non-empty token but the last.
  void postProcess(std::vector<KYTToken>& tokens, unsigned entityType) const override;
};

// BGN: the tokens go to McCune-Reischauer, or to Revised Romanization with
// option bit 0x200 or 0x400.
class Transliterator_Latn_to_Hang_ko : public Transliterator_Latn_to_Hang {
 public:
  using Transliterator_Latn_to_Hang::Transliterator_Latn_to_Hang;
  void preProcess(std::vector<KYTToken>& tokens, unsigned entityType) const override;
  void postProcess(std::vector<KYTToken>& tokens, unsigned entityType) const override;
  void process(const std::vector<KYTToken>& input, unsigned entityType,
               std::vector<KYTToken>& output) const override;
};

// The two halves of a hyphenated token are read apart and joined.
class Transliterator_Latn_to_Hang_ko_mcr : public Transliterator_Latn_to_Hang_ko {
 public:
  using Transliterator_Latn_to_Hang_ko::Transliterator_Latn_to_Hang_ko;
  void process(const std::vector<KYTToken>& input, unsigned entityType,
               std::vector<KYTToken>& output) const override;
};

class Transliterator_Latn_to_Hang_ko_moct : public Transliterator_Latn_to_Hang_ko {
 public:
  using Transliterator_Latn_to_Hang_ko::Transliterator_Latn_to_Hang_ko;
  void process(const std::vector<KYTToken>& input, unsigned entityType,
               std::vector<KYTToken>& output) const override;
};

// Registers this file's schemes; part of RegisterKoreanTranslators.
void RegisterLatinHangulSchemes();

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
