// The Afghani-Latin matcher: compares romanisations word by word under a
// recursive letter alignment in which groups of spellings count as equal
// ("kh"/"k", "ee"/"i", "abdul"/"abd ul", the ezafe "-e "/"yi "), doubled
// consonants and apostrophes are tolerated, and partial alignments graded.
#ifndef QD_WSM_NAMES_MATCHERS_AFGHANI_LATIN_NAME_MATCHER_H
#define QD_WSM_NAMES_MATCHERS_AFGHANI_LATIN_NAME_MATCHER_H

#include "names/matchers/name_matcher_impl.h"

#include <cstddef>
#include <vector>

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

    // Failed sub-alignments already explored in this attempt, with what
    // exploring them did (steps taken, the last end test reached), so that
    // meeting one again replays its effect instead of walking it again.
    struct Explored;
    Explored* explored = nullptr;
    unsigned endTests = 0;  // end tests reached so far, replays included
    unsigned boundHits = 0; // branches cut by the step or depth bound

    int Recurse(const char* a, int aLength, const char* b, int bLength, unsigned& steps);
    // Recurse past the end tests and the bounds: the dispatch on b's first
    // letter.
    int Step(const char* a, int aLength, const char* b, int bLength, unsigned& steps);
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

// One entry per (orientation, reference offset, query offset) of an
// attempt. Entries are valid while their stamp is the table's; a new
// attempt takes a new stamp instead of clearing the table.
struct x_AfghaniLatinNameMatcher::AFMatch::Explored {
  struct Entry {
    unsigned stamp = 0;
    unsigned steps = 0;
    int matchedReference = 0;
    int matchedQuery = 0;
    bool endTest = false;
  };
  std::vector<Entry> entries;
  unsigned stamp = 0;
  std::size_t rows = 0, columns = 0;

  void Start(const AFMatch& m) {
    rows = static_cast<std::size_t>(m.referenceLength) + 1;
    columns = static_cast<std::size_t>(m.queryLength) + 1;
    if (entries.size() < 2 * rows * columns) entries.resize(2 * rows * columns);
    if (++stamp == 0) {
      for (Entry& e : entries) e.stamp = 0;
      stamp = 1;
    }
  }
  // a and b lie one on each side, both before its end.
  Entry& At(const AFMatch& m, const char* a, const char* b) {
    const bool aIsReference = a >= m.reference && a < m.reference + m.referenceLength;
    const std::size_t r = static_cast<std::size_t>((aIsReference ? a : b) - m.reference);
    const std::size_t q = static_cast<std::size_t>((aIsReference ? b : a) - m.query);
    return entries[((aIsReference ? 0 : rows) + r) * columns + q];
  }
};

// The scored alignment of query q (qLength letters) with reference r.
void afghani_latin_Match(const char* q, int qLength, const char* r, int rLength,
                         bool allowExtraQueryWords, bool allowExtraReferenceWords,
                         double& queryScore, double& referenceScore);

} // namespace QDNM

#endif
