/*
 * Splits a word, held as an array of syllable codes, into a predicate stem and an ending, and
 * stores the readings as candidates of the word. SplitPredicate moves a split position i from left
 * to right, with codes[i - 1] the last stem syllable and codes[i] the first ending syllable, and
 * tries several kinds of split at each position. Where stem and ending share a syllable, it builds
 * a run that starts with the full ending syllable, looks that up, and then repairs the stem. The
 * helpers look back from i, so i must be at least 1, and RestoreContractedStemVowel can change the
 * codes during the walk.
 */
#include "engine/predicate_split.h"

#include <algorithm>

#include "engine/candidate_appends.h"
#include "engine/morpheme_lookup.h"
#include "engine/stem_edits.h"
#include "engine/syllable_parts.h"

namespace qd::hwr::engine {

using namespace parts;

namespace {

// The longest ending, in syllables, and the furthest split position.
constexpr int kMaxEndingSyllables = 7;
constexpr int kMaxSplitPosition = 20;

// Make takes the initial, the vowel and, when there is one, the final consonant; kGun is 군 and kGu
// the open 구.
constexpr CombinationCode kGa = Make(kIG, kVA), kGeo = Make(kIG, kVEo), kGeu = Make(kIG, kVEu);
constexpr CombinationCode kGo = Make(kIG, kVO), kGu = Make(kIG, kVU), kGun = Make(kIG, kVU, kFN);
constexpr CombinationCode kGwa = Make(kIG, kVWa), kGae = Make(kIG, kVAe);
constexpr CombinationCode kGeol = Make(kIG, kVEo, kFL), kGil = Make(kIG, kVI, kFL);
constexpr CombinationCode kGop = Make(kIG, kVO, kFB), kGat = Make(kIG, kVA, kFT);
constexpr CombinationCode kNa = Make(kIN, kVA), kNeo = Make(kIN, kVEo), kNeu = Make(kIN, kVEu);
constexpr CombinationCode kNi = Make(kIN, kVI), kNon = Make(kIN, kVO, kFN);
constexpr CombinationCode kNeun = Make(kIN, kVEu, kFN);
constexpr CombinationCode kDa = Make(kID, kVA), kDo = Make(kID, kVO), kDoe = Make(kID, kVOe);
constexpr CombinationCode kDwae = Make(kID, kVWae), kDal = Make(kID, kVA, kFL);
constexpr CombinationCode kDeul = Make(kID, kVEu, kFL), kDop = Make(kID, kVO, kFB);
constexpr CombinationCode kDdae = Make(kIDD, kVAe);
constexpr CombinationCode kRa = Make(kIR, kVA), kRae = Make(kIR, kVAe), kReo = Make(kIR, kVEo);
constexpr CombinationCode kRo = Make(kIR, kVO), kReu = Make(kIR, kVEu);
constexpr CombinationCode kMo = Make(kIM, kVO), kMae = Make(kIM, kVAe);
constexpr CombinationCode kMun = Make(kIM, kVU, kFN), kMul = Make(kIM, kVU, kFL);
constexpr CombinationCode kBu = Make(kIB, kVU), kBul = Make(kIB, kVU, kFL);
constexpr CombinationCode kSeo = Make(kIS, kVEo), kSe = Make(kIS, kVE), kSi = Make(kIS, kVI);
constexpr CombinationCode kSyeo = Make(kIS, kVYeo), kSin = Make(kIS, kVI, kFN);
constexpr CombinationCode kSil = Make(kIS, kVI, kFL), kSseup = Make(kIS, kVEu, kFB);
constexpr CombinationCode kSsseo = Make(kISS, kVEo);
constexpr CombinationCode kA = Make(kIO, kVA), kYa = Make(kIO, kVYa), kYae = Make(kIO, kVYae);
constexpr CombinationCode kEo = Make(kIO, kVEo), kYeo = Make(kIO, kVYeo), kO = Make(kIO, kVO);
constexpr CombinationCode kEu = Make(kIO, kVEu), kI = Make(kIO, kVI), kAn = Make(kIO, kVA, kFN);
constexpr CombinationCode kEun = Make(kIO, kVEu, kFN), kEul = Make(kIO, kVEu, kFL);
constexpr CombinationCode kEum = Make(kIO, kVEu, kFM), kEup = Make(kIO, kVEu, kFB);
constexpr CombinationCode kIm = Make(kIO, kVI, kFM), kIt = Make(kIO, kVI, kFSS);
constexpr CombinationCode kEop = Make(kIO, kVEo, kFBS);
constexpr CombinationCode kJa = Make(kIJ, kVA), kJeo = Make(kIJ, kVEo), kJi = Make(kIJ, kVI);
constexpr CombinationCode kKi = Make(kIK, kVI), kKyeo = Make(kIK, kVYeo);
constexpr CombinationCode kKeol = Make(kIK, kVEo, kFL);
constexpr CombinationCode kPeo = Make(kIP, kVEo), kPu = Make(kIP, kVU), kPyeo = Make(kIP, kVYeo);
constexpr CombinationCode kHa = Make(kIH, kVA), kHae = Make(kIH, kVAe);
constexpr CombinationCode kGe = Make(kIG, kVE);

template <typename... Codes>
bool OneOf(CombinationCode code, Codes... codes) {
  return ((code == codes) || ...);
}

// 그 나 부 이 자 저 지: open stems that keep a same-vowel ending.
bool IsSameVowelStem(CombinationCode s) { return OneOf(s, kGeu, kNa, kBu, kI, kJa, kJeo, kJi); }

// 걸 길 달 들 물 불 실 컬: ㄹ-final stems that take 으.
bool TakesEuAfterRieul(CombinationCode s) {
  return OneOf(s, kGeol, kGil, kDal, kDeul, kMul, kBul, kSil, kKeol);
}

// 1 for an ending that begins with 아, 2 with 어, 13 with an ㄹ- or
// ㅁ-initial syllable, else 0.
int EomiFormOfFirstSyllable(CombinationCode e) {
  if (e == kA) {
    return 1;
  }
  if (e == kEo) {
    return 2;
  }
  return InitialField(e) == kIR || InitialField(e) == kIM ? 13 : 0;
}

// The ending syllable a final consonant stands for: ㄴ 는, ㄹ 을, ㅁ and ㄻ
// 음, ㅂ 습 (읍 before 시); 0 for another final.
CombinationCode RestoreEndingSyllable(CombinationCode s, CombinationCode next) {
  switch (FinalField(s)) {
  case kFN: return kNeun;
  case kFL: return kEul;
  case kFM:
  case kFLM: return kEum;
  case kFB: return next == kSi ? kEup : kSseup;
  default: return 0;
  }
}

// The eomiForm of an ending start that stands for 어: 3 for 하여, 가거라
// and 오너라; 11 for 러 after 르 or a dark ㄹ-final stem; 12 for 라 after a
// bright ㄹ-final stem; else 0.
int SpecialFormCode(CombinationCode s, CombinationCode e) {
  if ((e == kYeo && s == kHa) || (e == kGeo && OneOf(s, kGa, kNa, kIt, kJa)) ||
      (e == kNeo && s == kO)) {
    return 3;
  }
  if (e == kReo && !IsBright(s) && (s == kReu || FinalField(s) == kFL)) {
    return 11;
  }
  if (e == kRa && IsBright(s) && FinalField(s) == kFL) {
    return 12;
  }
  return 0;
}

// The stem syllable kept whole before a swallowed 아/어: 4 for ㅏ, 5 for
// ㅐ, ㅔ and 너, 서, 써; else 0.
int CheckCopyVowelCode(CombinationCode s) {
  switch (MedialField(s)) {
  case kVA: return OneOf(s, kDa, kA, kHa) ? 0 : 4;
  case kVAe: return s == kHae ? 0 : 5;
  case kVEo: return OneOf(s, kNeo, kSeo, kSsseo) ? 5 : 0;
  case kVE: return 5;
  default: return 0;
  }
}

// Syllables from `from` up to the 0 (at most the longest ending) with the
// first replaced; returns their number.
int CopyRun(const CombinationCode* codes, int from, int n, CombinationCode first,
            CombinationCode* run) {
  // With from at the last stem syllable this turns a shared syllable into the start of the ending:
  // 갑니다 from 0 with 습 first gives 습니다, count 3. The run needs room for seven codes and the closing
  // 0.
  int count = 0;
  for (int at = from; at < n && count < kMaxEndingSyllables; ++at) {
    run[count++] = at == from ? first : codes[at];
  }
  run[count] = 0;
  return count;
}

bool EndingAccepts(const CombinationCode* run, int count) {
  return LookupEnding(run, count, 0) >= 0;
}

// 몰 becomes 모르: the last stem syllable loses its ㄹ and 르 follows.
void RestoreReuStem(WordCandidate* candidate) {
  CombinationCode stem[kStemCodeCapacity];
  int count = StemCodes(*candidate, stem);
  if (count == 0 || count + 1 >= kStemCodeCapacity) {
    return;
  }
  stem[count - 1] = Open(stem[count - 1]);
  stem[count++] = kReu;
  SetStemCodes(candidate, stem, count);
}

} // namespace

// Returns the first rule that fits, so 잡는 gives 19 through its ending and does not reach the test
// of its final ㅂ. Needs i of at least 1 and a readable codes[i + 1], where 0 marks the end of the
// word.
int EndingStemRequirement(const CombinationCode* codes, int i) {
  const CombinationCode s = codes[i - 1];
  const CombinationCode e = codes[i];
  const CombinationCode f = codes[i + 1];
  if (OneOf(e, kNeun, kJa) && !OneOf(s, kDoe, kEop, kIt)) {
    return 19;
  }
  if (e == kDa) {
    return OneOf(f, 0, kGa, kNi, kSi) ? 0 : 20;
  }
  if (e == kRa) {
    return OneOf(f, kDo, kSeo, kYa, kO) ? 21 : 0;
  }
  if (OneOf(e, kReo, kSe)) {
    return 19;
  }
  if (e == kRo) {
    return OneOf(f, kGo, kGu, kGun, kDa, kDoe, kSe) ? 21 : 0;
  }
  if (e == kJi && f == kGa) {
    return 20;
  }
  const unsigned final = FinalField(s);
  const bool opensWithO = InitialField(e) == kIO;
  const unsigned vowel = MedialField(e);
  if ((OneOf(final, kFD, kFB, kFS, kFH) && opensWithO && (vowel == kVA || vowel == kVEo)) ||
      (OneOf(final, kFD, kFS) && opensWithO && vowel == kVEu) ||
      (OneOf(final, kFB, kFH) && (InitialField(e) == kIN || InitialField(e) == kIR))) {
    return 18;
  }
  return 0;
}

bool StemEndingBoundaryOK(const CombinationCode* codes, int i) {
  const CombinationCode s = codes[i - 1];
  // Without its final the ending start is judged by its open syllable, so 었 is tested as 어 and 은
  // or 을 as 으.
  const CombinationCode e = Open(codes[i]);
  const bool first = i - 1 == 0;
  const bool afterMo = !first && codes[i - 2] == kMo;
  bool sameVowel = false;
  if (e == kEo) {
    // Comes before the harmony test because a fused past takes 어 after a bright vowel too, as in
    // 갔어.
    if (FinalField(s) == kFSS) {
      return true;
    }
    if (IsBright(s) || s == kKi) {
      return false;
    }
    sameVowel = MedialField(s) == kVEo || MedialField(s) == kVEu;
  } else if (e == kA) {
    if (!IsBright(s) || s == kO) {
      return false;
    }
    sameVowel = MedialField(s) == kVA;
  } else {
    sameVowel = e == kEu;
  }
  // Equal vowels normally merge, so 가아 and 크어 are refused, and so is 으 after an open stem. The
  // listed stems are let through because they can have lost a final ㅅ, as in 나아 from 낫다 and 지으
  // from 짓다.
  if (!HasFinal(s) && sameVowel && !IsSameVowelStem(s)) {
    return false;
  }
  if (e == kEu && FinalField(s) == kFL && !TakesEuAfterRieul(s)) {
    return false;
  }
  const bool rieulOrMieum =
      (InitialField(e) == kIR || InitialField(e) == kIM) && FinalField(s) != kFL;
  if ((rieulOrMieum || e == kO) && (HasFinal(s) || (s == kEu && !first && !afterMo))) {
    return false;
  }
  // A stem ending in ㄴ must be one of the four listed, so 신고 passes and 산고 is refused. A stem
  // ending in 으 needs 모 before it, as in 모으다.
  return (FinalField(s) != kFN || OneOf(s, kNon, kMun, kSin, kAn)) &&
         (s != kEu || (!first && afterMo));
}

int EuDropCode(const CombinationCode* codes, int i) {
  const CombinationCode s = codes[i - 1];
  const unsigned vowel = MedialField(s);
  if (vowel != kVA && vowel != kVEo) {
    return 0;
  }
  const unsigned initial = InitialField(s);
  if (OneOf(initial, kID, kIM, kIB, kIS, kIJ, kICh)) {
    return 0;
  }
  if (initial == kIO) {
    return i >= 2 && codes[i - 2] == kMo ? 6 : 0;
  }
  return vowel == kVA ? 6 : 7;
}

bool EuDropHarmony(const CombinationCode* codes, int i) {
  const unsigned vowel = MedialField(codes[i - 1]);
  // A one-syllable stem has nothing before 으 to set the harmony and takes 어: 커 passes and 가 fails.
  // In a longer stem the syllable before decides, so 나빠 and 기뻐 both pass.
  if (i - 1 == 0) {
    return vowel == kVEo;
  }
  return IsBright(codes[i - 2]) ? vowel == kVA : vowel == kVEo;
}

int VowelContractionCode(const CombinationCode* codes, int i) {
  const CombinationCode syllable = codes[i - 1];
  const bool past = FinalField(syllable) == kFSS;
  if (HasFinal(syllable) && !past) {
    return 0;
  }
  const CombinationCode s = Open(syllable);
  const bool first = i - 1 == 0;
  int code = 0;
  if (MedialField(s) == kVWo) {
    code = 7;
  } else if (MedialField(s) == kVWa && s != kGwa) {
    code = 6;
  } else if (MedialField(s) == kVYeo) {
    code = s == kYeo && (first || codes[i - 2] == kHa) ? 0 : 8;
  } else if (s == kHae) {
    code = 9;
  } else if (s == kDwae) {
    code = 10;
  } else if (!first && (OneOf(s, kGae, kDdae, kMae, kYae) ||
                        (s == kRae && FinalField(codes[i - 2]) != kFL))) {
    code = 9;
  }
  // The code drops by one when the syllable has the past ㅆ: 배워 gives 7 and 배웠 gives 6.
  return code != 0 && past ? code - 1 : code;
}

// Undoes the contraction in the stem of candidate index, whose last syllable still has the fused
// vowel. Where two stems are possible the reading is copied first and the slot then gets the
// second stem, so candidateCount can grow by one.
int RestoreContractedStemVowel(WordRecord* word, int index, CombinationCode* codes, int i,
                               bool* stop) {
  WordCandidate* candidate = &word->candidates[index];
  CombinationCode stem[kStemCodeCapacity];
  const int count = StemCodes(*candidate, stem);
  if (count == 0) {
    return word->candidateCount;
  }
  CombinationCode& v = stem[count - 1];
  if (HasFinal(v) && FinalField(v) != kFSS) {
    return word->candidateCount;
  }
  const CombinationCode open = Open(v);
  const bool afterBright = count >= 2 && IsBright(stem[count - 2]);
  switch (MedialField(v)) {
  case kVWa:
    v = WithVowel(v, kVO);
    SetStemCodes(candidate, stem, count);
    // 고와 first becomes 고오, which the copy keeps, and the slot is then rewritten to 곱 with
    // irregular 2; 도와 gives 돕 likewise.
    if (count == 2 && (stem[0] == kGo || stem[0] == kDo)) {
      AppendCandidateCopy(word, index);
      const CombinationCode one[] = {stem[0] == kGo ? kGop : kDop};
      SetStemCodes(candidate, one, 1);
      candidate->irregular = 2;
    }
    break;
  case kVWo:
    v = WithVowel(v, kVU);
    SetStemCodes(candidate, stem, count);
    // 고마워 becomes 고마우 and is copied; then 우 is dropped and the open 마 takes ㅂ, giving 고맙. 나눠 has ㄴ
    // as the initial of its last syllable and stops at 나누.
    if (count >= 2 && InitialField(v) == kIO && !HasFinal(v)) {
      AppendCandidateCopy(word, index);
      if (!HasFinal(stem[count - 2])) {
        stem[count - 2] = WithFinal(stem[count - 2], kFB);
      }
      SetStemCodes(candidate, stem, count - 1);
      candidate->irregular = 2;
    }
    break;
  case kVYeo:
    // 켜 and 펴 are stems in their own right (켜다, 펴다), so the copy keeps them before the slot turns
    // to 키 or 피.
    if (count == 1 && (open == kKyeo || open == kPyeo)) {
      AppendCandidateCopy(word, index);
    }
    v = WithVowel(v, kVI);
    SetStemCodes(candidate, stem, count);
    // Writes the restored 시 back into the caller's codes, so later split positions see it as well,
    // and ends the caller's search for contracted vowels in this word.
    if (open == kSyeo) {
      candidate->irregular = 0;
      codes[i - 1] = WithVowel(codes[i - 1], kVI);
      *stop = true;
    }
    break;
  default:
    if (open == kHae) {
      v = WithVowel(v, kVA);
      SetStemCodes(candidate, stem, count);
    } else if (open == kDwae) {
      v = WithVowel(v, kVOe);
      SetStemCodes(candidate, stem, count);
    } else if (count >= 2 && (OneOf(open, kGae, kDdae, kMae, kYae) ||
                              (open == kRae && FinalField(stem[count - 2]) != kFL))) {
      // 빨개 is copied and then becomes 빨갛: the syllable before picks the vowel, bright 빨 giving ㅏ,
      // and ㅎ is added. 하얘 becomes 하얗 the same way, with ㅑ.
      AppendCandidateCopy(word, index);
      const unsigned vowel =
          open == kYae ? (afterBright ? kVYa : kVYeo) : (afterBright ? kVA : kVEo);
      v = WithFinal(WithVowel(v, vowel), kFH);
      SetStemCodes(candidate, stem, count);
      candidate->irregular = 7;
    }
    break;
  }
  return word->candidateCount;
}

int SplitPredicate(const char* wordText, CombinationCode* codes, int n, WordRecord* word,
                   int* endingStart, int* k0, EngineOptions* options) {
  int start = n >= 2 ? 1 : 0;
  // An ending has at most seven syllables, so a word of nine starts at 2. A word of more than 27
  // would start beyond position 20, and the loop does not run.
  start = std::max(start, n - kMaxEndingSyllables);
  int last = std::min(n, kMaxSplitPosition);
  int stored = word->candidateCount;
  bool stop = false;
  CombinationCode run[kMaxEndingSyllables + 1];
  for (int i = start; i <= last; ++i) {
    // A one-syllable word starts at 0, where there is no stem. Its only real position is i equal
    // to n, with the ending fused into the syllable, as in 커.
    if (i == 0) {
      continue;
    }
    const CombinationCode s = codes[i - 1];
    const CombinationCode e = i < n ? codes[i] : 0;
    const int length = n - i;
    // 2. The plain split.
    if (i < n && LookupEnding(codes, n, i) >= 0 && StemEndingBoundaryOK(codes, i)) {
      *endingStart = i;
      if (*k0 != 0 && FinalField(s) == kFSS) {
        // A fused past in the stem outweighs the particle splits: the
        // predicate readings so far move to the front, the last first.
        const int first = *k0;
        // With *k0 at 2 and five candidates, slots 4, 3 and 2 move to 0, 1 and 2 and the count
        // becomes 3, which drops the earlier particle readings. The ranges can overlap, so the
        // move goes through a second array. The present split is then added and the search ends.
        const int appended = word->candidateCount - first;
        WordCandidate moved[MaxWordCandidates];
        for (int at = 0; at < appended; ++at) {
          moved[at] = word->candidates[word->candidateCount - 1 - at];
        }
        for (int at = 0; at < appended; ++at) {
          word->candidates[at] = moved[at];
        }
        word->candidateCount = appended;
        *k0 = 0;
        WordCandidate* candidate = AddPredicateCandidate(word, options, wordText, codes, i);
        if (candidate != nullptr) {
          candidate->eomiForm = static_cast<std::uint8_t>(EomiFormOfFirstSyllable(e));
        }
        return word->candidateCount;
      }
      WordCandidate* candidate = AddPredicateCandidate(word, options, wordText, codes, i);
      if (candidate != nullptr) {
        candidate->eomiForm = static_cast<std::uint8_t>(EomiFormOfFirstSyllable(e));
      }
      // A plain split with a long ending lowers the last position tried: with five syllables split
      // at 2, positions 3 and 4 remain but 5 does not.
      if (length > 2) {
        --last;
      }
    }
    // 3. The stem's final consonant begins the ending.
    if (length < kMaxEndingSyllables && OneOf(FinalField(s), kFN, kFL, kFLM, kFM, kFB)) {
      const CombinationCode bare = Open(s);
      const bool atFirst = i - 1 == 0;
      // 는, 은, 을, 음 and 습 are whole ending syllables and are not divided here, except where they
      // can belong to a stem: 는 from 늘다, 가는 from 가늘다, 그은 from 그을다, 모은 from 모으다.
      const bool exempt =
          (bare == kNeu && (atFirst || (i - 1 == 1 && codes[0] == kGa))) ||
          (bare == kEu && ((i - 1 == 1 && codes[0] == kGeu) || (!atFirst && codes[i - 2] == kMo)));
      const bool endingSyllable = OneOf(s, kNeun, kEun, kEul, kEum, kSseup) && !exempt;
      const bool imAfterGe = s == kIm && i - 1 >= 2 && codes[i - 2] == kGe;
      if (!endingSyllable && !imAfterGe) {
        const int count = CopyRun(codes, i - 1, n, RestoreEndingSyllable(s, e), run);
        if (EndingAccepts(run, count)) {
          CombinationCode stem[kMaxSplitPosition + 1];
          std::copy(codes, codes + i, stem);
          stem[i] = 0;
          AddContractedEomiCandidate(word, options, stem, codes + i - 1);
          // 갑니다 gives the run 습니다, and last falls from 3 to 1, so no later position is tried.
          if (count > 2 && run[1] == kNi) {
            last -= 2;
          }
        }
      }
    }
    // 4. An ending start that stands for 어.
    if (i < n) {
      const int form = SpecialFormCode(s, e);
      if (form != 0) {
        // 불러서 at i = 1 has 불 before 러, so the run is 어서 with form 11. The stem 불 then becomes 부르
        // with irregular 3, while 이르러 keeps its 르 and gets 4.
        const int count = CopyRun(codes, i, n, kEo, run);
        if (EndingAccepts(run, count)) {
          CombinationCode stem[kMaxSplitPosition + 1];
          std::copy(codes, codes + i, stem);
          stem[i] = 0;
          WordCandidate* candidate = AddPredicateCandidateFromCodes(word, options, stem, run);
          if (candidate != nullptr) {
            candidate->eomiForm = static_cast<std::uint8_t>(form);
            if (s == kReu) {
              candidate->irregular = 4;
            } else if (FinalField(s) == kFL) {
              candidate->irregular = 3;
              RestoreReuStem(candidate);
            }
          }
        }
      }
    }
    // 5. A swallowed 어 or a dropped 으.
    const unsigned vowel = MedialField(s);
    // A single following 다 is the dictionary form, so 가다 is not read as having a swallowed 아.
    if (length < kMaxEndingSyllables && !(length == 1 && e == kDa) && !HasFinal(s) &&
        OneOf(vowel, kVA, kVAe, kVEo, kVE)) {
      const int count = CopyRun(codes, i - 1, n, kEo, run);
      if (i == n || EndingAccepts(run, count)) {
        const int drop = EuDropCode(codes, i);
        // 커서 gives the stem 크 with code 7 and irregular 18. This reading and the next do not
        // exclude each other: 나빠 is stored as 나쁘 and then as 나빠.
        if (drop != 0 && EuDropHarmony(codes, i)) {
          WordCandidate* candidate = AddPredicateCandidateFromText(word, options, wordText, i, run);
          if (candidate != nullptr) {
            candidate->irregular = 18;
            candidate->eomiForm = static_cast<std::uint8_t>(drop);
            if (i == 1 && s == kPeo) {
              SetLastStemSyllable(candidate, kPu);
              candidate->irregular = 6;
            } else {
              SetLastStemSyllable(candidate, WithVowel(s, kVEu));
            }
          }
        }
        const int kept = CheckCopyVowelCode(s);
        if (kept != 0) {
          WordCandidate* candidate = AddPredicateCandidateFromText(word, options, wordText, i, run);
          if (candidate != nullptr) {
            candidate->eomiForm = static_cast<std::uint8_t>(kept);
          }
        }
      }
    }
    // 6. A contracted vowel.
    if (!stop && !HasFinal(codes[i - 1])) {
      const int contraction = VowelContractionCode(codes, i);
      if (contraction != 0) {
        const int count = CopyRun(codes, i - 1, n, kEo, run);
        if (i == n || EndingAccepts(run, count)) {
          CombinationCode stem[kMaxSplitPosition + 1];
          std::copy(codes, codes + i, stem);
          stem[i] = 0;
          WordCandidate* candidate = AddPredicateCandidateFromCodes(word, options, stem, run);
          if (candidate != nullptr) {
            candidate->eomiForm = static_cast<std::uint8_t>(contraction);
            // Moves the baseline of step 7 past this reading, so it does not keep that step from
            // running; a copy made in the next call does.
            stored = word->candidateCount;
            RestoreContractedStemVowel(word, word->candidateCount - 1, codes, i, &stop);
          }
        }
      }
    }
  }
  // 7. 없이 and 같이 read as the predicate and its adverbial ending.
  if (word->candidateCount == stored && n >= 2 && n <= 18 && codes[n - 1] == kI &&
      (codes[n - 2] == kEop || codes[n - 2] == kGat)) {
    // Added without an ending lookup, and only when the count still equals the baseline.
    AddPredicateCandidate(word, options, wordText, codes, n - 1);
  }
  return word->candidateCount;
}

} // namespace qd::hwr::engine
