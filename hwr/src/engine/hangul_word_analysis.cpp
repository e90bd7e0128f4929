/*
 * Proposes readings of a Hangul word by cutting it at syllable positions. The text is turned into
 * an array of syllable codes; the splitting functions test positions in that array and append
 * candidates to the word record, particle splits first, then predicate splits, then perhaps the
 * whole word as a stem. The array is shared and briefly altered during some searches, so each
 * change must be undone before the next test. The split positions found decide whether the whole
 * word is still worth adding.
 */
#include "engine/hangul_word_analysis.h"

#include <cstring>

#include "engine/candidate_appends.h"
#include "engine/morpheme_lookup.h"
#include "engine/predicate_split.h"
#include "engine/prefinal_endings.h"
#include "engine/syllable_parts.h"

namespace qd::hwr::engine {

using namespace parts;

namespace {

// A word text holds at most this many syllables, and their 0.
constexpr int kWordCodeCapacity = kWordTextBytes / 2 + 2;
// An exclusive bound: the last position tried is 19.
constexpr int kMaxSplitPosition = 20;
// Words longer than this are not tried as predicates.
constexpr int kMaxPredicateWord = 10;
// Particle splits are tried no further than this from the end.
constexpr int kMaxParticleSyllables = 12;

constexpr CombinationCode kGa = Make(kIG, kVA), kGo = Make(kIG, kVO), kGwa = Make(kIG, kVWa);
constexpr CombinationCode kGe = Make(kIG, kVE), kGgge = Make(3, kVE), kGap = Make(kIG, kVA, kFB);
constexpr CombinationCode kNa = Make(kIN, kVA), kNae = Make(kIN, kVAe), kNeo = Make(kIN, kVEo);
constexpr CombinationCode kNe = Make(kIN, kVE), kNo = Make(kIN, kVO), kNi = Make(kIN, kVI);
constexpr CombinationCode kNeun = Make(kIN, kVEu, kFN);
constexpr CombinationCode kDa = Make(kID, kVA), kDeun = Make(kID, kVEu, kFN);
constexpr CombinationCode kDde = Make(kIDD, kVO);
constexpr CombinationCode kDe = Make(kID, kVE);
constexpr CombinationCode kRa = Make(kIR, kVA), kRang = Make(kIR, kVA, kFNg);
constexpr CombinationCode kRo = Make(kIR, kVO), kReul = Make(kIR, kVEu, kFL);
constexpr CombinationCode kMa = Make(kIM, kVA), kMyeo = Make(kIM, kVYeo);
constexpr CombinationCode kMat = Make(kIM, kVA, 24), kMeok = Make(kIM, kVEo, kFG);
constexpr CombinationCode kSeo = Make(kIS, kVEo);
constexpr CombinationCode kA = Make(kIO, kVA), kYa = Make(kIO, kVYa), kE = Make(kIO, kVE);
constexpr CombinationCode kYeo = Make(kIO, kVYeo), kWa = Make(kIO, kVWa), kYo = Make(kIO, 19);
constexpr CombinationCode kEu = Make(kIO, kVEu), kEun = Make(kIO, kVEu, kFN);
constexpr CombinationCode kEul = Make(kIO, kVEu, kFL), kI = Make(kIO, kVI);
constexpr CombinationCode kJeo = Make(kIJ, kVEo), kJe = Make(kIJ, kVE);

template <typename... Codes>
bool OneOf(CombinationCode code, Codes... codes) {
  return ((code == codes) || ...);
}

bool ParticleAt(const CombinationCode* codes, int n, int k, int* normalisation) {
  return LookupParticle(codes, n, k, normalisation) >= 0;
}

// The noun + 서 test: a noun ending in a vowel followed by 서 is searched as
// that noun followed by 에서. The syllable before 서 is put back.
bool SeoReadAsEseo(CombinationCode* codes, int n, int k) {
  // For 학교서 at k = 2, 교 has no final, so the codes become 학에서 and 에서 is looked up at position 1;
  // the split itself stays at 2, with 학교 as the noun. A one-syllable noun is not tried this way.
  if (k <= 1 || k >= n || codes[k] != kSeo || HasFinal(codes[k - 1])) {
    return false;
  }
  const CombinationCode kept = codes[k - 1];
  codes[k - 1] = kE;
  int normalisation = 0;
  const bool found = ParticleAt(codes, n, k - 1, &normalisation);
  codes[k - 1] = kept;
  return found;
}

// The class of a split whose particle search reported `normalisation`:
// 100 + that code, else 102 for a particle beginning with 께.
int NormalisedClass(int cls, int normalisation, CombinationCode particle) {
  // A reported normalisation wins over the 께 class: code 1 gives 101 whatever the particle.
  if (normalisation != 0) {
    return 100 + normalisation;
  }
  return particle == kGgge ? 102 : cls;
}

// Before a final 요: the split of the word without it.
void FindParticleSplitBeforeYo(CombinationCode* codes, int n, ParticleSplits* splits) {
  const int shortened = n - 1;
  const CombinationCode yo = codes[shortened];
  // The 0 ends the word early for the lookups; 요 must be back before the caller goes on with the
  // array.
  codes[shortened] = 0;
  for (int k = 1; k < shortened && k < kMaxSplitPosition; ++k) {
    int normalisation = 0;
    const bool particle = ParticleAt(codes, shortened, k, &normalisation);
    const int seoClass = SeoReadAsEseo(codes, shortened, k) ? 4 : 0;
    if (!particle && seoClass == 0) {
      continue;
    }
    int cls = ParticleSplitClass(codes, k, shortened);
    // The shortened length counts here, so a three-syllable word ending in 요 meets the
    // two-syllable rules.
    if (cls >= 0) {
      if (cls == 0) {
        cls = seoClass;
      }
      cls = NormalisedClass(cls, normalisation, codes[k]);
      // The caller comes here with the second place still free, so an earlier split keeps the
      // first.
      if (splits->first != 0) {
        splits->second = k;
        splits->secondClass = cls;
      } else {
        splits->first = k;
        splits->firstClass = cls;
      }
    }
    // The first position with a particle ends the search even when its class forbids the split,
    // whereas FindParticleSplits would go on to the next position.
    break;
  }
  codes[shortened] = yo;
}

// 는데, or 니다 after a ㅂ-final syllable: a predicate, not a noun phrase.
bool EndsWithNeundeOrNida(const CombinationCode* codes, int n) {
  // Shorter words have no stem before the ending, and codes[n - 3] would lie before the array.
  if (n < 3) {
    return false;
  }
  if (codes[n - 2] == kNeun && codes[n - 1] == kDe) {
    return true;
  }
  // 갑니다 passes because 갑 ends in ㅂ; 어머니다 does not, as 머 has no final.
  return codes[n - 2] == kNi && codes[n - 1] == kDa && FinalField(codes[n - 3]) == kFB;
}

// Appends the split at k with the first k syllables as stem.
void AppendSplit(const char* wordText, int k, int cls, WordRecord* word, EngineOptions* options) {
  char stem[kWordTextBytes + 1];
  // A syllable takes two bytes of text, so k = 3 copies six.
  const std::size_t length = 2 * static_cast<std::size_t>(k);
  std::memcpy(stem, wordText, length);
  stem[length] = 0;
  AddSplitCandidate(word, options, wordText, length, stem, cls);
}

} // namespace

// Tests whether the noun's last syllable agrees with the particle's first. Class 0 is a plain
// split, 1 and 3 are particles that need a vowel before them, and 2 is 로; the callers add 4 and
// the classes from 100 up. The order matters, because the two-syllable exceptions must be settled
// before the general rules.
int ParticleSplitClass(const CombinationCode* codes, int k, int n) {
  if (k <= 0) {
    return -1;
  }
  const CombinationCode end = codes[k - 1];
  if ((end & 0x8000) == 0) {
    return 0;
  }
  const CombinationCode particle = codes[k];
  // 나가, 너가 and 저가 are refused because these pronouns become 내, 네 and 제 before 가. 내 then takes any
  // particle, but 네 and 제 just 가 and 게: 네가 gives 0, 네는 gives -1.
  if (n == 2) {
    if (particle == kGa && OneOf(end, kNa, kNeo, kJeo)) {
      return -1;
    }
    if (OneOf(end, kNae, kNe, kJe)) {
      return end == kNae || particle == kGa || particle == kGe ? 0 : -1;
    }
  }
  const bool open = !HasFinal(end);
  // 학교로 and 서울로 give 2, 사람로 gives -1. After 으 the split is refused, since 사람으로 is cut before 으.
  if (particle == kRo) {
    if (end == kEu) {
      return -1;
    }
    return open || FinalField(end) == kFL ? 2 : -1;
  }
  if (OneOf(particle, kEu, kEun, kEul, kI, kGwa, kA)) {
    return open ? -1 : 0;
  }
  if (OneOf(particle, kGa, kNeun, kReul, kYa, kWa)) {
    return open ? 1 : -1;
  }
  if (InitialField(particle) == kIR ||
      OneOf(particle, kGo, kNa, kNi, kDa, kDeun, kRa, kRang, kMyeo, kYeo, kYo)) {
    return open ? 3 : -1;
  }
  // Two-syllable 내게 was settled above; this serves longer words such as 내게는.
  if (particle == kGe) {
    return k == 1 && OneOf(codes[0], kNae, kNe, kJe) ? 0 : -1;
  }
  return 0;
}

ParticleSplits FindParticleSplits(CombinationCode* codes, int n) {
  ParticleSplits splits;
  // For n = 15 the scan starts at 3, leaving 12 syllables; up to n = 13 it starts at 1. Going
  // upwards finds the longest particle sequence first.
  const int from = n > kMaxParticleSyllables + 1 ? n - kMaxParticleSyllables : 1;
  for (int k = from; k < n && k < kMaxSplitPosition; ++k) {
    int normalisation = 0;
    if (ParticleAt(codes, n, k, &normalisation)) {
      int cls = ParticleSplitClass(codes, k, n);
      // 서 is a particle of its own, but after an open noun it stands for
      // 에서 there too.
      if (cls == 0 && SeoReadAsEseo(codes, n, k)) {
        cls = 4;
      }
      if (cls >= 0) {
        splits.first = k;
        splits.firstClass = NormalisedClass(cls, normalisation, codes[k]);
        int next = 0;
        // Also offers the noun one syllable longer. If 에는 and 는 are both found, 학교에는 gives 2 with
        // class 0 and 3 with class 1. 으 is left out because it belongs to the particle.
        if (n - k > 1 && codes[k] != kEu && ParticleAt(codes, n, k + 1, &next)) {
          const int second = ParticleSplitClass(codes, k + 1, n);
          if (second >= 0) {
            splits.second = k + 1;
            splits.secondClass = second;
          }
        }
        break;
      }
    }
    // Reached when nothing was found at k or its class was refused. The second split, just after
    // 서, is taken without a lookup.
    if (SeoReadAsEseo(codes, n, k)) {
      splits.first = k;
      splits.firstClass = 4;
      if (n - k > 1) {
        splits.second = k + 1;
        splits.secondClass = 0;
      }
      break;
    }
  }
  if (n >= 2 && codes[n - 1] == kYo && splits.second == 0) {
    FindParticleSplitBeforeYo(codes, n, &splits);
  }
  return splits;
}

int AddParticleSplitCandidates(const char* wordText, CombinationCode* codes, int n,
                               WordRecord* word, EngineOptions* options) {
  const ParticleSplits splits = FindParticleSplits(codes, n);
  if (splits.first == 0) {
    return n;
  }
  AppendSplit(wordText, splits.first, splits.firstClass, word, options);
  if (splits.second != 0) {
    AppendSplit(wordText, splits.second, splits.secondClass, word, options);
  }
  return splits.first;
}

int AnalysePredicateSplits(const char* wordText, CombinationCode* codes, int n, WordRecord* word,
                           EngineOptions* options) {
  int endingStart = n;
  // Starting at the current count keeps the particle candidates out of the range whose pre-final
  // endings are cut.
  int first = word->candidateCount;
  const int end = SplitPredicate(wordText, codes, n, word, &endingStart, &first, options);
  SplitPrefinalEndings(codes, word, first, end, &endingStart);
  return endingStart;
}

int AddWholeWordStemCandidate(const char* wordText, const CombinationCode* codes, int n,
                              WordRecord* word, EngineOptions* options) {
  // The refusals below need a rival reading; a one-syllable word or one without candidates goes
  // straight to the append.
  if (word->candidateCount > 0 && n > 1) {
    const CombinationCode last = codes[n - 1];
    if (last == kReul) {
      return 0;
    }
    if (last == kNeun && codes[0] != kDde) {
      return 0;
    }
    if (last == kEul) {
      // In 가을, 고을, 노을 and 마을 the last syllable belongs to the noun, so they are kept, while 사람을 is
      // refused.
      const bool kept =
          n == 4 ? OneOf(codes[2], kMat, kMeok)
                 : OneOf(codes[n - 2], kGa, kGo, kNo, kMa) || (n == 2 && codes[0] == kGap);
      if (!kept) {
        return 0;
      }
    }
  }
  const std::size_t length = std::strlen(wordText);
  return AddSplitCandidate(word, options, wordText, length, wordText, 0) != nullptr ? 1 : 0;
}

int AnalyseHangulWord(const char* wordText, WordRecord* word, EngineOptions* options) {
  CombinationCode codes[kWordCodeCapacity];
  const int n = TextToSyllableCodes(wordText, std::strlen(wordText), codes, kWordCodeCapacity);
  if (n == 0) {
    return 0;
  }
  const bool predicateEnd = EndsWithNeundeOrNida(codes, n);
  bool particle = false;
  int c = n;
  if (!predicateEnd) {
    c = AddParticleSplitCandidates(wordText, codes, n, word, options);
    int normalisation = 0;
    particle = ParticleAt(codes, n, 0, &normalisation);
    // A longer word in 로라도 is added whole, past the refusals of AddWholeWordStemCandidate, and is
    // not tried as a predicate.
    if (n > 3 && codes[n - 3] == kRo && codes[n - 2] == kRa && codes[n - 1] == Make(kID, kVO)) {
      AddSplitCandidate(word, options, wordText, std::strlen(wordText), wordText, 0);
      if (word->candidateCount == 1 && word->candidates[0].josa[0] != 0) {
        AddWholeWordStemCandidate(wordText, codes, n, word, options);
      }
      return particle ? kWholeWordParticle : 0;
    }
  }
  int d = 0;
  if (n <= kMaxPredicateWord) {
    d = AnalysePredicateSplits(wordText, codes, n, word, options);
  } else {
    // Stands in for the ending position: 0 turns off the steps below that need d > 0, while n,
    // used when there are no candidates yet, lets them run.
    d = word->candidateCount > 0 ? 0 : n;
  }
  int result = particle ? kWholeWordParticle : 0;
  if (!particle && d > 0 && LookupEnding(codes, n, 0) >= 0) {
    result = kWholeWordEnding;
  }
  // The whole word is added when both cuts leave at most two syllables behind: with n = 5 and d =
  // 5, c = 3 qualifies and c = 2 does not.
  if (!predicateEnd && d > 0 && n - c < 3 && n - d < 3) {
    AddWholeWordStemCandidate(wordText, codes, n, word, options);
  }
  // A lone noun + particle reading gets the whole word as a rival. If the step above already added
  // it, the count is no longer 1.
  if (word->candidateCount == 1 && word->candidates[0].josa[0] != 0) {
    AddWholeWordStemCandidate(wordText, codes, n, word, options);
  }
  return result;
}

} // namespace qd::hwr::engine
