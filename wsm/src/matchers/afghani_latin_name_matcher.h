// The Afghani-Latin matcher: compares romanisations word by word under a
// recursive letter alignment in which groups of spellings count as equal
// ("kh"/"k", "ee"/"i", "abdul"/"abd ul", the ezafe "-e "/"yi "), doubled
// consonants and apostrophes are tolerated, and partial alignments graded.
#ifndef QD_WSM_MATCHERS_AFGHANI_LATIN_NAME_MATCHER_H
#define QD_WSM_MATCHERS_AFGHANI_LATIN_NAME_MATCHER_H

#include "matchers/name_matcher_impl.h"

namespace QDNM {

// One spelling of an equivalence group; a group ends with length 0.
struct AFCases {
  const char* text;
  int length;
};

// Thrown inside an alignment to abandon the current attempt.
struct _AFMATCH_FAIL_ {};

class AfghaniLatinNameMatcher : public NameMatcherImpl {
 public:
  static AfghaniLatinNameMatcher* Create();
};

class x_AfghaniLatinNameMatcher : public AfghaniLatinNameMatcher {
 public:
  // The state of one alignment attempt.
  struct AFMatch {
    const char* reference;
    int referenceLength;
    const char* query;
    int queryLength;
    bool allowExtraReferenceWords;
    bool allowExtraQueryWords;
    int matchedReference = 0;
    int matchedQuery = 0;
    // How deep the alignment has nested; each level consumes at least one
    // letter, so only pairs holding more than kMaxDepth letters together
    // can meet the bound.
    int depth = 0;

    int Recurse(const char* a, int aLength, const char* b, int bLength, unsigned& steps);
    int CrossCheck(const char* a, int aLength, const char* b, int bLength, unsigned& steps,
                   const AFCases* group);
    int TermCond(const char* at, int remaining);
  };

  static const unsigned sMaxRecursions = 131072;
  // Bounds the nesting so that long words cannot exhaust a small thread
  // stack; a branch deeper than this fails as one beyond the step bound.
  static const int kMaxDepth = 256;

  ~x_AfghaniLatinNameMatcher() override = default;
  using NameMatcherImpl::Match;
  // Both names must be LatinName objects; otherwise both scores 0.
  void Match(const Name& query, const Name& reference, double& queryScore,
             double& referenceScore) override;
};

// The scored alignment of query q (qLength letters) with reference r.
void afghani_latin_Match(const char* q, int qLength, const char* r, int rLength,
                         bool allowExtraQueryWords, bool allowExtraReferenceWords,
                         double& queryScore, double& referenceScore);

} // namespace QDNM

#endif
