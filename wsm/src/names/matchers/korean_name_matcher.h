// The Korean matcher: a Hangul reference against a Hangul query syllable by
// syllable, or against a Latin query through the romanisations of each
// syllable, with partial credit jamo by jamo for a syllable that is not
// spelled whole.
#ifndef QD_WSM_NAMES_MATCHERS_KOREAN_NAME_MATCHER_H
#define QD_WSM_NAMES_MATCHERS_KOREAN_NAME_MATCHER_H

#include "names/matchers/name_matcher_impl.h"

namespace QDNM {

class KoreanVariantGenerator;

class KoreanNameMatcher : public NameMatcherImpl {
 public:
  ~KoreanNameMatcher() override = default;
  using NameMatcherImpl::Match;
  // By the query's script: Hangul, Latin, or 0 and 0 for any other.
  void Match(const Name& query, const Name& reference, double& queryScore,
             double& referenceScore) override;

  static bool is_token_delimiter(unsigned short unit) { return unit == ' ' || unit == '-'; }
  // The length of the generator's longest spelling that begins the text,
  // 0 for none; spaces gets the spaces inside that prefix.
  static unsigned OrthoMatch(const KoreanVariantGenerator* generator, const unsigned short* text,
                             unsigned length, int& spaces);

 private:
  static void hangul_match(const Name& query, const Name& reference, double& queryScore,
                           double& referenceScore);
  static void latin_orthographic_Match(const Name& query, const Name& reference, double& queryScore,
                                       double& referenceScore);
};

} // namespace QDNM

#endif
