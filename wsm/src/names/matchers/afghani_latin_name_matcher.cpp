// The alignment walks both sides letter by letter; at each step the first
// letter of the side b picks which spelling groups may align the two sides,
// and every pairing of spellings is tried in both orientations. The step
// counter bounds the work of one attempt, the depth counter its nesting.
#include "names/matchers/afghani_latin_name_matcher.h"

#include "names/model/latin_name.h"
#include "qd_nm_util.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace QDNM {
namespace {

#define AF(s) \
  { s, static_cast<int>(sizeof(s) - 1) }
#define AF_END \
  { "", 0 }
// "ae" is the German spelling of a (Jaeger for Jäger), "ue" and "oe" those
// of u and o (Mueller, Schroeder) once the diacritics are gone.
const AFCases A_CASES[] = {AF("aa"), AF("ah"), AF("ae"), AF("eh"),
                           AF("a"),  AF("e"),  AF("u"),  AF_END};
const AFCases ABDUL_CASES[] = {AF("abd ul"), AF("abd us"), AF("abd ur"), AF("abd ol"), AF("abd os"),
                               AF("abd or"), AF("abdul"),  AF("abdus"),  AF("abdur"),  AF("abdol"),
                               AF("abdos"),  AF("abdor"),  AF_END};
const AFCases AU_CASES[] = {AF("aw"), AF("au"), AF("ow"), AF("ou"), AF_END};
const AFCases BP_CASES[] = {AF("bb"), AF("pp"), AF("bh"), AF("ph"), AF("b"), AF("p"), AF_END};
const AFCases CK_CASES[] = {AF("cc"), AF("kk"), AF("ch"), AF("c"), AF("k"), AF("q"), AF_END};
const AFCases D_CASES[] = {AF("ddh"), AF("dd"), AF("dh"), AF("d"), AF_END};
const AFCases E_CASES[] = {AF("ee"), AF("eh"), AF("ie"), AF("iy"), AF("i"), AF("e"), AF_END};
const AFCases EZAFE_CASES[] = {AF("-yi "), AF("-ye "), AF("-i- "), AF("-e- "), AF("-i "), AF("-e "),
                               AF("yi "),  AF("ye "),  AF("i "),   AF("e "),   AF_END};
const AFCases EY_CASES[] = {AF("ey"), AF("ay"), AF("ei"), AF("ai"), AF("eh"), AF("e"), AF_END};
const AFCases G_CASES[] = {AF("gh"), AF("gg"), AF("g"), AF("q"), AF("k"), AF_END};
const AFCases I_CASES[] = {AF("ee"), AF("yi"), AF("iy"), AF("i"), AF("y"), AF_END};
// g is the Egyptian and Sudanese j (Gamal for Jamal).
const AFCases J_CASES[] = {AF("ch"), AF("jj"), AF("j"), AF("g"), AF_END};
const AFCases KH_CASES[] = {AF("kh"), AF("ch"), AF("k"), AF_END};
const AFCases L_CASES[] = {AF("llh"), AF("ll"), AF("lh"), AF("l"), AF_END};
const AFCases OU_CASES[] = {AF("ow"), AF("ou"), AF("oh"), AF("oe"), AF("ue"),
                            AF("oo"), AF("uw"), AF("o"),  AF("u"),  AF_END};
const AFCases R_CASES[] = {AF("rrh"), AF("rr"), AF("rh"), AF("r"), AF_END};
const AFCases SSH_CASES[] = {AF("ssh"), AF("sh"), AF("ss"), AF("ch"), AF("s"), AF_END};
const AFCases T_CASES[] = {AF("tth"), AF("tt"), AF("th"), AF("t"), AF_END};
const AFCases VW_CASES[] = {AF("v"), AF("w"), AF_END};
const AFCases X_CASES[] = {AF("ks"), AF("x"), AF_END};
const AFCases Z_CASES[] = {AF("zz"), AF("dz"), AF("dh"), AF("z"), AF_END};
#undef AF
#undef AF_END

// Spellings are at most six letters: a plain loop beats a call to memcmp.
inline bool StartsWith(const char* text, int length, const AFCases& s) {
  if (s.length > length || text[0] != s.text[0]) return false;
  for (int i = 1; i < s.length; ++i) {
    if (text[i] != s.text[i]) return false;
  }
  return true;
}

bool IsApostrophe(char c) { return c == '\'' || c == '`'; }

// The r at position 0 of text ends its word.
bool FinalR(const char* text, int length) {
  return text[0] == 'r' && (length == 1 || text[1] == ' ' || text[1] == '-');
}

// Pairs of positions the table of explored sub-alignments may hold (two
// orientations of 20 bytes each: under 3 MB per thread).
const std::size_t kMaxExploredCells = 65536;

// Counts a nesting level for as long as it lives, also when an alignment
// is abandoned by an exception.
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

} // namespace

AfghaniLatinNameMatcher* AfghaniLatinNameMatcher::Create() {
  return new x_AfghaniLatinNameMatcher();
}

using AFMatch = x_AfghaniLatinNameMatcher::AFMatch;

int AFMatch::TermCond(const char* at, int remaining) {
  if (at == query + queryLength) {
    ++endTests;
    matchedReference = referenceLength - remaining;
    matchedQuery = queryLength;
    if (remaining == 0) return 1;
    const char stop = reference[referenceLength - remaining];
    return allowExtraReferenceWords && (stop == ' ' || stop == '-') ? 1 : 0;
  }
  if (at == reference + referenceLength) {
    ++endTests;
    matchedQuery = queryLength - remaining;
    matchedReference = referenceLength;
    if (remaining == 0) return 1;
    const char stop = query[queryLength - remaining];
    return allowExtraQueryWords && (stop == ' ' || stop == '-') ? 1 : 0;
  }
  return 0;
}

int AFMatch::CrossCheck(const char* a, int na, const char* b, int nb, unsigned& steps,
                        const AFCases* group) {
  // The spellings b starts with, found once, in group order (a group has
  // at most twelve).
  unsigned char bLengths[12];
  int bCount = 0;
  for (const AFCases* t = group; t->length != 0; ++t) {
    if (StartsWith(b, nb, *t)) bLengths[bCount++] = t->length;
  }
  if (bCount == 0) return 0;
  for (const AFCases* s = group; s->length != 0; ++s) {
    if (!StartsWith(a, na, *s)) continue;
    for (int i = 0; i < bCount; ++i) {
      const int tl = bLengths[i];
      if (Recurse(a + s->length, na - s->length, b + tl, nb - tl, steps)) return 1;
      if (Recurse(b + tl, nb - tl, a + s->length, na - s->length, steps)) return 1;
    }
  }
  return 0;
}

int AFMatch::Recurse(const char* a, int na, const char* b, int nb, unsigned& steps) {
  if (na < 0 && nb <= 0) ThrowAssert("refl >= 0 || queryl > 0", "nm_afghani_latin_match", 323);
  if (nb <= 0) return TermCond(b, na);
  if (na <= 0) return TermCond(a, nb);
  if (steps >= sMaxRecursions || depth >= kMaxDepth) {
    ++boundHits;
    return 0;
  }
  // The same pair of positions is met again and again through different
  // spelling choices. Exploring it again would fail again, take the same
  // steps and end on the same end test, unless a bound cut it: replay
  // that when no bound can be reached (each level takes at least one
  // letter, so the depth grows by less than na + nb).
  Explored::Entry* seen = explored != nullptr ? &explored->At(*this, a, b) : nullptr;
  if (seen != nullptr && seen->stamp == explored->stamp && steps + seen->steps <= sMaxRecursions &&
      depth + na + nb < kMaxDepth) {
    steps += seen->steps;
    if (seen->endTest) {
      matchedReference = seen->matchedReference;
      matchedQuery = seen->matchedQuery;
      ++endTests;
    }
    return 0;
  }
  const unsigned steps0 = steps, endTests0 = endTests, boundHits0 = boundHits;
  ++steps;
  int result;
  {
    DepthGuard guard(depth);
    result = Step(a, na, b, nb, steps);
  }
  if (result == 0 && seen != nullptr && boundHits == boundHits0) {
    seen->stamp = explored->stamp;
    seen->steps = steps - steps0;
    seen->matchedReference = matchedReference;
    seen->matchedQuery = matchedQuery;
    seen->endTest = endTests != endTests0;
  }
  return result;
}

int AFMatch::Step(const char* a, int na, const char* b, int nb, unsigned& steps) {
  if (a[0] == '-' || b[0] == '-') {
    if (CrossCheck(a, na, b, nb, steps, EZAFE_CASES)) return 1;
  }
  if (IsApostrophe(a[0]) && !IsApostrophe(b[0])) {
    return Recurse(a + 1, na - 1, b, nb, steps) || Recurse(b, nb, a + 1, na - 1, steps);
  }
  if (a[0] == ' ') {
    const int r = b[0] == ' ' ? Recurse(a + 1, na - 1, b + 1, nb - 1, steps)
                              : Recurse(a + 1, na - 1, b, nb, steps);
    if (!r) throw _AFMATCH_FAIL_();
    return r;
  }
  const char x = a[0];
  const char c = b[0];
  const char c2 = nb > 1 ? b[1] : '\0';
  auto same = [&]() {
    return Recurse(a + 1, na - 1, b + 1, nb - 1, steps) ||
           Recurse(b + 1, nb - 1, a + 1, na - 1, steps);
  };
  auto group = [&](const AFCases* g) { return CrossCheck(a, na, b, nb, steps, g); };
  switch (c) {
  case ' ':
    if (!Recurse(a, na, b + 1, nb - 1, steps)) throw _AFMATCH_FAIL_();
    return 1;
  case '\'':
  case '`':
    if (IsApostrophe(x)) {
      return Recurse(a + 1, na - 1, b + 1, nb - 1, steps) ||
             Recurse(b + 1, nb - 1, a + 1, na - 1, steps);
    }
    return Recurse(a, na, b + 1, nb - 1, steps) || Recurse(b + 1, nb - 1, a, na, steps);
  case 'a':
    if (nb > 1) {
      if (nb > 5 && std::memcmp(b, "abd", 3) == 0 && group(ABDUL_CASES)) return 1;
      if ((c2 == 'i' || c2 == 'y') && group(EY_CASES)) return 1;
      if ((c2 == 'u' || c2 == 'w') && group(AU_CASES)) return 1;
    }
    return group(A_CASES);
  case 'b':
  case 'p': return (x == 'b' || x == 'p') ? group(BP_CASES) : 0;
  case 'c':
    if (x == 'j' && group(J_CASES)) return 1;
    return group(CK_CASES);
  case 'd':
    if (x == 'z' && group(Z_CASES)) return 1;
    return group(D_CASES);
  case 'e':
    if ((c2 == 'i' || c2 == 'y') && group(EY_CASES)) return 1;
    if (group(E_CASES)) return 1;
    // e and u are one vowel in A_CASES (Yusuf, Youssef), which only a
    // leading a would reach.
    return x == 'u' && group(A_CASES);
  case 'g':
    if (x == 'j' && group(J_CASES)) return 1;
    return group(G_CASES);
  case 'q': return group(G_CASES);
  case 'i':
  case 'y': return group(I_CASES);
  case 'j': return group(J_CASES);
  case 'k':
    if (x == 'x' && group(X_CASES)) return 1;
    if (group(KH_CASES)) return 1;
    return group(CK_CASES);
  case 'l': return group(L_CASES);
  case 'r':
    if (group(R_CASES)) return 1;
    // A word-final -er against -r (Alexander, Aleksandr; Peter, Petr).
    if (x == 'e' && na > 1 && FinalR(a + 1, na - 1) && FinalR(b, nb)) {
      return Recurse(a + 2, na - 2, b + 1, nb - 1, steps) ||
             Recurse(b + 1, nb - 1, a + 2, na - 2, steps);
    }
    return 0;
  case 's': return group(SSH_CASES);
  case 't': return group(T_CASES);
  case 'v':
  case 'w': return group(VW_CASES);
  case 'x': return group(X_CASES);
  case 'z': return group(Z_CASES);
  case 'f':
  case 'm':
  case 'n': {
    if (x != c) return 0;
    const bool doubledA = na > 1 && a[1] == c;
    const bool doubledB = nb > 1 && b[1] == c;
    const int ka = doubledA && !doubledB ? 2 : 1;
    const int kb = doubledB && !doubledA ? 2 : 1;
    return Recurse(a + ka, na - ka, b + kb, nb - kb, steps) ||
           Recurse(b + kb, nb - kb, a + ka, na - ka, steps);
  }
  case 'o':
  case 'u':
    if ((c2 == 'u' || c2 == 'w') && group(AU_CASES)) return 1;
    if ((x == 'o' || x == 'u') && group(OU_CASES)) return 1;
    if (c == 'u' && x == 'e' && group(A_CASES)) return 1;
    return x == c ? same() : 0;
  default: return x == c ? same() : 0;
  }
}

void x_AfghaniLatinNameMatcher::Match(const Name& query, const Name& reference, double& queryScore,
                                      double& referenceScore) {
  queryScore = referenceScore = 0;
  if (query.GetImplType() != 2 || reference.GetImplType() != 2) return;
  if (reference.Script() != QD_ISO15924_Latn) {
    ThrowAssert("referenceName.Script() == QD_SCRIPT_LATN", "nm_afghani_latin_match", 458);
  }
  const auto& q = static_cast<const LatinName&>(query);
  const auto& r = static_cast<const LatinName&>(reference);
  auto words = [](const char* text) {
    std::vector<std::string_view> out;
    for (const char* p = text; *p != 0;) {
      while (*p == ' ') ++p;
      const char* start = p;
      while (*p != 0 && *p != ' ') ++p;
      if (p > start) out.emplace_back(start, static_cast<std::size_t>(p - start));
    }
    return out;
  };
  const std::vector<std::string_view> qw = words(q.Canonical());
  const std::vector<std::string_view> rw = words(r.Canonical());
  if (qw.empty()) return;
  // A query word is paired with the reference word it aligns best with,
  // or with that word and the next together where the query writes them
  // as one (Abdurrahman for Abdul Rahman); a pair that covers two
  // reference words counts for both. Only a word longer than the reference
  // word that aligned in part (an end was reached) is tried with the next.
  auto score = [&](std::string_view word, std::size_t j, double& pq, double& pr) {
    afghani_latin_Match(word.data(), static_cast<int>(word.size()), rw[j].data(),
                        static_cast<int>(rw[j].size()), true, true, pq, pr);
    if (pq + pr == 0 || (pq == 1 && pr == 1) || j + 1 >= rw.size() || word.size() <= rw[j].size()) {
      return 1u;
    }
    const char* begin = rw[j].data();
    const char* end = rw[j + 1].data() + rw[j + 1].size();
    double jq = 0, jr = 0;
    afghani_latin_Match(word.data(), static_cast<int>(word.size()), begin,
                        static_cast<int>(end - begin), false, false, jq, jr);
    if (jq + jr <= pq + pr) return 1u;
    pq = jq;
    pr = jr;
    return 2u;
  };
  std::size_t position = 0;
  unsigned tried = 0;
  double sumQ = 0, sumR = 0;
  for (std::size_t i = 0; i < qw.size(); ++i) {
    const std::size_t start = position;
    const unsigned tried0 = tried;
    double bestQ = 0, bestR = 0;
    std::size_t bestEnd = 0;
    unsigned bestSpan = 1;
    for (std::size_t j = position; j < rw.size(); j = position) {
      double pq = 0, pr = 0;
      const unsigned span = score(qw[i], j, pq, pr);
      tried += span;
      position = j + span;
      const bool good = pq >= 0.5 || pr >= 0.5;
      if (good || pq + pr > bestQ + bestR) {
        bestQ = pq;
        bestR = pr;
        bestEnd = position;
        bestSpan = span;
      }
      if (good) break;
    }
    // Words after the best one are left for the next query words.
    if (bestQ + bestR > 0 && bestEnd < position) {
      position = bestEnd;
      tried = tried0 + static_cast<unsigned>(bestEnd - start);
    }
    sumQ += bestQ;
    sumR += bestR * bestSpan;
    if (sumQ == 0 && sumR == 0 && i + 1 < qw.size()) {
      position = 0;
      tried = 0;
    }
  }
  queryScore = sumQ / static_cast<double>(qw.size());
  referenceScore = tried != 0 ? sumR / tried : 0;
  if (queryScore == 1 && referenceScore == 1) {
    unsigned nq = 0, nr = 0;
    const unsigned short* tq = query.Text(nq);
    const unsigned short* tr = reference.Text(nr);
    if (!std::equal(tq, tq + nq, tr, tr + nr)) queryScore = referenceScore = 0.95;
  }
  if (queryScore > 1.0) ThrowAssert("qScore <= 1.0", "nm_afghani_latin_match", 500);
  if (referenceScore > 1.0) ThrowAssert("rScore <= 1.0", "nm_afghani_latin_match", 501);
}

void afghani_latin_Match(const char* q, int qLength, const char* r, int rLength,
                         bool allowExtraQueryWords, bool allowExtraReferenceWords,
                         double& queryScore, double& referenceScore) {
  queryScore = referenceScore = 0;
  if (rLength <= 0) return;
  // TermCond tells the sides apart by address: when the two texts share
  // memory (a name against itself), the query gets a private copy.
  qLength = std::max(qLength, 0);
  std::string queryCopy;
  if (q + qLength >= r && q <= r + rLength) {
    queryCopy.assign(q, static_cast<std::size_t>(qLength));
    q = queryCopy.data();
  }
  const std::string_view query(q, static_cast<std::size_t>(qLength));
  const std::string_view whole(r, static_cast<std::size_t>(rLength));
  // Equal texts align letter for letter, with the grade 1. Said at once,
  // as the alignment's step and depth bounds would cut a long word short
  // and score a name against itself 0.
  if (query == whole) {
    queryScore = referenceScore = 1;
    return;
  }
  std::string_view rest = whole;
  double sum = 0;
  int tries = 0;
  while (true) {
    ++tries;
    AFMatch m{rest.data(),
              static_cast<int>(rest.size()),
              query.data(),
              static_cast<int>(query.size()),
              allowExtraReferenceWords,
              allowExtraQueryWords};
    // One table per thread, reused by every attempt; words too long for a
    // table of modest size are walked without one.
    thread_local AFMatch::Explored explored;
    if ((rest.size() + 1) * (query.size() + 1) <= kMaxExploredCells) {
      explored.Start(m);
      m.explored = &explored;
    }
    auto grade = [&]() {
      const int mR = m.matchedReference, mQ = m.matchedQuery;
      if (mR == 0) return 0.0;
      const double nR = m.referenceLength, nQ = m.queryLength;
      const double denom = 2 * nR * nQ;
      if (denom == 0.0) ThrowAssert("denom!=0.0", "nm_afghani_latin_match", 168);
      if (!(nR > 0)) ThrowAssert("nR > 0", "nm_afghani_latin_match", 170);
      if (!(nQ > 0)) ThrowAssert("nQ > 0", "nm_afghani_latin_match", 171);
      if (!(nR >= mR)) ThrowAssert("nR >= nMatchedR", "nm_afghani_latin_match", 172);
      if (!(nQ >= mQ)) ThrowAssert("nQ >= nMatchedQ", "nm_afghani_latin_match", 173);
      return ((nQ * mR + nR * mQ) / denom) * std::sqrt(std::min(nQ, nR) / std::max(nQ, nR));
    };
    unsigned steps = 0;
    try {
      if (m.Recurse(m.reference, m.referenceLength, m.query, m.queryLength, steps)) {
        queryScore = referenceScore = (grade() + sum) / tries;
        if (queryScore == 1 && query != whole) {
          queryScore = referenceScore = 0.95;
        }
        return;
      }
      steps = 0;
      if (m.Recurse(m.query, m.queryLength, m.reference, m.referenceLength, steps)) {
        queryScore = (grade() + sum) / tries;
        referenceScore = 0.75 * queryScore;
        return;
      }
      sum += grade();
    } catch (const _AFMATCH_FAIL_&) {}
    const std::size_t space = rest.find(' ');
    if (allowExtraReferenceWords && space != std::string::npos) {
      rest.remove_prefix(space + 1);
      if (!rest.empty()) continue;
    }
    break;
  }
  queryScore = referenceScore = sum / tries;
}

} // namespace QDNM
