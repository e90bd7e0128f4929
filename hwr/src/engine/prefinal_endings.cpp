/*
 * Cuts 겠, the past and the honorific 시 off the stems of predicate candidates and adds copies for
 * stems that an irregular change could hide. SplitPrefinalEndings takes one candidate at a time:
 * AddStemChangeReadings tries the changes the ending allows, then the stem is peeled from the
 * right, 겠 first, then the past, then 시. Peeling edits the candidate itself, while a second
 * possible reading goes into an appended copy. The helpers all write to the same word record, so
 * the order of stores, copies and reloads matters.
 */
#include "engine/prefinal_endings.h"

#include <cstring>

#include "engine/predicate_split.h"
#include "engine/stem_edits.h"
#include "engine/syllable_parts.h"
#include "engine/word_syllables.h"

namespace qd::hwr::engine {

using namespace parts;

namespace {

constexpr CombinationCode kGa = Make(kIG, kVA), kGeo = Make(kIG, kVEo), kGeu = Make(kIG, kVEu);
constexpr CombinationCode kGat = Make(kIG, kVA, kFSS), kGet = Make(kIG, kVE, kFSS);
constexpr CombinationCode kGeol = Make(kIG, kVEo, kFL), kGil = Make(kIG, kVI, kFL);
constexpr CombinationCode kNa = Make(kIN, kVA), kDa = Make(kID, kVA), kDdeo = Make(kIDD, kVEo);
constexpr CombinationCode kDal = Make(kID, kVA, kFL), kDeul = Make(kID, kVEu, kFL);
constexpr CombinationCode kRa = Make(kIR, kVA), kReo = Make(kIR, kVEo), kReu = Make(kIR, kVEu);
constexpr CombinationCode kRat = Make(kIR, kVA, kFSS), kReot = Make(kIR, kVEo, kFSS);
constexpr CombinationCode kMa = Make(kIM, kVA), kMeo = Make(kIM, kVEo), kMo = Make(kIM, kVO);
constexpr CombinationCode kMul = Make(kIM, kVU, kFL), kBu = Make(kIB, kVU);
constexpr CombinationCode kBul = Make(kIB, kVU, kFL), kSi = Make(kIS, kVI);
constexpr CombinationCode kSil = Make(kIS, kVI, kFL), kSyeot = Make(kIS, kVYeo, kFSS);
constexpr CombinationCode kA = Make(kIO, kVA), kEo = Make(kIO, kVEo), kO = Make(kIO, kVO);
constexpr CombinationCode kU = Make(kIO, kVU), kEu = Make(kIO, kVEu), kI = Make(kIO, kVI);
constexpr CombinationCode kYa = Make(kIO, kVYa), kAt = Make(kIO, kVA, kFSS);
constexpr CombinationCode kEot = Make(kIO, kVEo, kFSS), kYeot = Make(kIO, kVYeo, kFSS);
constexpr CombinationCode kIt = Make(kIO, kVI, kFSS);
constexpr CombinationCode kJa = Make(kIJ, kVA), kJeo = Make(kIJ, kVEo), kJi = Make(kIJ, kVI);
constexpr CombinationCode kJjaet = Make(15, kVAe, kFSS), kKeol = Make(kIK, kVEo, kFL);
constexpr CombinationCode kPeot = Make(kIP, kVEo, kFSS), kPu = Make(kIP, kVU);
constexpr CombinationCode kHa = Make(kIH, kVA), kHat = Make(kIH, kVA, kFSS);
// The lone jamo ㄹ.
constexpr CombinationCode kLoneRieul = Make(kIR, syllable::kMedialFill);

constexpr int kMaxChangedStem = 4;

template <typename... Codes>
bool OneOf(CombinationCode code, Codes... codes) {
  return ((code == codes) || ...);
}

// Stems whose final ㅅ drops before a vowel (짓 + 어 is 지어).
bool IsSiotStemSyllable(CombinationCode v) { return OneOf(v, kGeu, kNa, kBu, kI, kJa, kJeo, kJi); }

// Stems whose final ㄷ becomes ㄹ before a vowel (듣 + 어 is 들어).
bool IsDieutStemSyllable(CombinationCode v) {
  return OneOf(v, kGeol, kGil, kDal, kDeul, kMul, kBul, kSil, kKeol);
}

// Stems whose final ㅎ drops (그렇 + ㄴ is 그런).
bool IsHieutStemSyllable(CombinationCode v) {
  return OneOf(v, kGa, kGeo, kDa, kDdeo, kRa, kReo, kMa, kMeo, kYa);
}

// 쨌 at position 1 and 갔 at position 2 keep the ending start.
bool IsKeptPastSyllable(CombinationCode s, int position) {
  return (s == kJjaet && position == 1) || (s == kGat && position == 2);
}

// A stem being edited: its codes, written back before each copy so that
// copies see the edits made so far.
struct Stem {
  WordRecord* word;
  int index;
  // A snapshot from construction, while candidate() reads the live record. After another function
  // rewrites this candidate's stem, build a new Stem, or the next Store puts the old codes back.
  CombinationCode codes[kStemCodeCapacity];
  int count;
  Stem(WordRecord* w, int i) : word(w), index(i) { count = StemCodes(w->candidates[i], codes); }
  WordCandidate& candidate() const { return word->candidates[index]; }
  void Store() { SetStemCodes(&candidate(), codes, count); }
  // Stores the stem and appends a copy of the candidate; -1 when full.
  int Copy() {
    Store();
    return AppendCandidateCopy(word, index);
  }
};

// A copy of candidate `index` whose last stem syllable is `last` and whose
// irregular is `irregular`; `cut` syllables are dropped from the stem
// first.
void AppendChangedCopy(WordRecord* word, int index, int cut, CombinationCode last, int irregular) {
  const int copy = AppendCandidateCopy(word, index);
  if (copy < 0) {
    return;
  }
  Stem stem(word, copy);
  stem.count -= cut;
  if (stem.count <= 0) {
    return;
  }
  stem.codes[stem.count - 1] = last;
  stem.Store();
  stem.candidate().irregular = static_cast<std::uint8_t>(irregular);
}

// The honorific 시 at the stem's end (position i), and the readings it
// leaves.
void SplitHonorific(CombinationCode* codes, Stem* stem, bool prefinalFound, int* endingStart) {
  WordRecord* word = stem->word;
  WordCandidate& candidate = stem->candidate();
  const int i = stem->count - 1;
  if (i <= 0) {
    return;
  }
  CombinationCode t = codes[i];
  // `codes` holds the syllable as written. In 가신, split as 가시 + ㄴ, that is 신, so with a
  // lone-consonant ending and nothing cut yet the stem's own 시 is read.
  if (!prefinalFound && syllable::IsLoneConsonant(syllable::At(candidate.eomi))) {
    t = stem->codes[i];
  }
  if (t != kSi) {
    return;
  }
  const CombinationCode before = stem->codes[i - 1];
  if (HasFinal(before)) {
    AddRieulReading(word, stem->index, word->candidateCount);
    return;
  }
  // This copy keeps 시 as part of the stem, as 마시 needs. It is made before bit 8 is set, so it does
  // not count as honorific.
  stem->Copy();
  candidate.prefinal |= 8;
  // 으 goes together with 시 when a syllable stands before it: 먹으시 leaves 먹, and 들으시 leaves 들 plus a
  // copy 듣. With i == 1 cutting both would empty the stem.
  if (before != kEu || i == 1) {
    stem->count -= 1;
    stem->Store();
    AddBieupReading(word, stem->index, word->candidateCount);
    AddRieulReading(word, stem->index, word->candidateCount);
  } else {
    candidate.restoreType = candidate.restoreType == 7 ? 12 : 11;
    stem->count -= 2;
    stem->Store();
    AddDieutSiotReading(word, stem->index, word->candidateCount, kEu);
    --*endingStart;
  }
}

// A past fused into s, the stem's last syllable at position i (갔, 했,
// 몰랐, 셨). Returns true when the honorific test follows.
bool UndoFusedPast(CombinationCode* codes, Stem* stem, int i, bool first) {
  WordRecord* word = stem->word;
  WordCandidate& candidate = stem->candidate();
  CombinationCode& s = stem->codes[i];
  const CombinationCode before = first ? 0 : stem->codes[i - 1];
  // 하였 is read two ways: the copy becomes 하이 with restoreType 7, the candidate itself 하 with
  // restoreType 3.
  if (!first && s == kYeot && before == kHa) {
    const int copy = stem->Copy();
    if (copy >= 0) {
      Stem other(word, copy);
      other.codes[i] = kI;
      other.Store();
      other.candidate().restoreType = 7;
    }
    candidate.restoreType = 3;
    stem->count -= 1;
    stem->Store();
    return false;
  }
  // The syllable before tells three hidden stems apart: 푸르렀 gives 푸르 (irregular 4), 몰랐 gives 모르
  // (3) and 치렀 gives 치르 (18). The copy made first keeps the plain stem, such as 몰라, with
  // restoreType 6 or 5.
  if (!first && (s == kReot || (s == kRat && IsBright(before)))) {
    candidate.restoreType = s == kReot ? 6 : 5;
    s = Open(s);
    stem->Copy();
    if (before == kReu) {
      stem->count -= 1;
      candidate.irregular = 4;
      candidate.restoreType = 10;
    } else if (FinalField(before) == kFL) {
      stem->codes[i - 1] = Open(before);
      s = kReu;
      candidate.irregular = 3;
    } else {
      s = WithVowel(s, kVEu);
      candidate.irregular = 18;
    }
    stem->Store();
    return false;
  }
  if (!first && s == kSyeot) {
    candidate.restoreType = 7;
    s = kSi;
    // SplitHonorific reads this array once a pre-final ending was found, so 시 must stand here too;
    // otherwise 가셨 would not show its honorific.
    codes[i] = kSi;
    stem->Store();
    AddRieulReading(word, stem->index, word->candidateCount);
    return true;
  }
  if (codes[i] == kHat) {
    return false;
  }
  const CombinationCode open = Open(s);
  // The contraction and dropped-으 codes read the word's syllable, which
  // still has its ㅆ.
  const int contraction = VowelContractionCode(codes, i + 1);
  candidate.restoreType = static_cast<std::uint8_t>(contraction);
  s = open;
  stem->Store();
  // A 컸 that passes both tests leaves a copy with 커 and becomes 크. A stem of 펐 alone becomes 푸,
  // where the general rule would give 프.
  if (EuDropCode(codes, i + 1) != 0 && EuDropHarmony(codes, i + 1)) {
    stem->Copy();
    if (stem->count == 1 && codes[i] == kPeot) {
      s = kPu;
      candidate.irregular = 6;
    } else {
      s = WithVowel(s, kVEu);
      candidate.irregular = 18;
    }
    stem->Store();
  } else if (contraction != 0) {
    bool stop = false;
    RestoreContractedStemVowel(word, stem->index, codes, i + 1, &stop);
  } else {
    candidate.restoreType = 4;
  }
  return false;
}

} // namespace

bool PastVowelHarmonyOK(CombinationCode p, CombinationCode q) {
  if (q != kAt && q != kEot) {
    return false;
  }
  if (HasFinal(p)) {
    return q == kAt ? IsBright(p) : !IsBright(p);
  }
  if (q == kAt) {
    // An open bright syllable normally fuses with 았 (가 + 았 is 갔). It stays apart after ㅗ, as in
    // 보았, or where a ㅅ has dropped, as in 나았 from 낫.
    return IsBright(p) && (IsSiotStemSyllable(p) || MedialField(p) == kVO);
  }
  if (IsBright(p)) {
    return false;
  }
  // ㅡ drops before 었 (크 gives 컸), so 크었 fails, while 그었 passes because 그 can come from 긋.
  return IsSiotStemSyllable(p) || MedialField(p) != kVEu;
}

int AddDieutSiotReading(WordRecord* word, int index, int count, CombinationCode next) {
  Stem stem(word, index);
  if (stem.count == 0 || stem.count > kMaxChangedStem) {
    return count;
  }
  const CombinationCode v = stem.codes[stem.count - 1];
  if (!HasFinal(v)) {
    if (!IsSiotStemSyllable(v)) {
      return count;
    }
    const CombinationCode b = Open(next);
    const unsigned vowel = MedialField(v);
    // A plain open stem takes no 으 and fuses its ㅏ or ㅓ with 아/어, so 나 + 아 is read as 낫 alone and
    // the candidate itself changes. 지 + 어 can also be plain 지, so 짓 goes into a copy.
    if (b == kEu || ((b == kA || b == kEo) && (vowel == kVA || vowel == kVEo))) {
      stem.codes[stem.count - 1] = WithFinal(v, kFS);
      stem.Store();
      stem.candidate().irregular = 5;
    } else {
      AppendChangedCopy(word, index, 0, WithFinal(v, kFS), 5);
    }
  } else if (IsDieutStemSyllable(v)) {
    AppendChangedCopy(word, index, 0, WithFinal(v, kFD), 1);
  }
  return word->candidateCount;
}

int AddBieupReading(WordRecord* word, int index, int count) {
  Stem stem(word, index);
  if (stem.count < 2 || stem.codes[stem.count - 1] != kU) {
    return count;
  }
  AppendChangedCopy(word, index, 1, WithFinal(stem.codes[stem.count - 2], kFB), 2);
  return word->candidateCount;
}

int AddHieutReading(WordRecord* word, int index, int count) {
  Stem stem(word, index);
  if (stem.count < 2 || stem.count > kMaxChangedStem ||
      !IsHieutStemSyllable(stem.codes[stem.count - 1])) {
    return count;
  }
  AppendChangedCopy(word, index, 0, WithFinal(stem.codes[stem.count - 1], kFH), 7);
  return word->candidateCount;
}

int AddRieulReading(WordRecord* word, int index, int count) {
  Stem stem(word, index);
  if (stem.count == 0 || stem.count > kMaxChangedStem) {
    return count;
  }
  AppendChangedCopy(word, index, 0, WithFinal(stem.codes[stem.count - 1], kFL), 8);
  return word->candidateCount;
}

int AddStemChangeReadings(WordRecord* word, int index, int count, CombinationCode ending) {
  const CombinationCode h = Open(ending);
  const unsigned l = InitialField(ending);
  if (h == kA || h == kEo || h == kEu) {
    count = AddDieutSiotReading(word, index, count, h);
  }
  // Loaded after the call above, which may have closed the stem with ㅅ in place; a closed last
  // syllable then rules out the readings below.
  Stem stem(word, index);
  if (stem.count == 0) {
    return count;
  }
  const CombinationCode last = stem.codes[stem.count - 1];
  const std::uint8_t prefinal = word->candidates[index].prefinal;
  // 고우면 gives 곱 here. The syllable before 우 must be open to take the ㅂ, and AddBieupReading does
  // not check that itself.
  if (stem.count >= 2 && !HasFinal(stem.codes[stem.count - 2]) && last == kU &&
      (l == kIR || l == kIM || (l == kIN && prefinal == 0) || h == kSi || h == kO)) {
    count = AddBieupReading(word, index, count);
  }
  // ㄹ drops before these endings: 아 + 는 adds 알, 사 + 오 adds 살.
  if (!HasFinal(last) && (l == kIN || l == kIB || l == kIS || (prefinal & 8) != 0 ||
                          ending == kLoneRieul || h == kO)) {
    count = AddRieulReading(word, index, count);
  }
  // Can add to the ㄹ reading rather than replace it: 그러 + 니 gets both 그럴 and 그렇.
  if (!HasFinal(last) && (l == kIN || l == kIR || l == kIM || l == kIB)) {
    count = AddHieutReading(word, index, count);
  }
  return count;
}

int SplitPrefinalEndings(CombinationCode* codes, WordRecord* word, int first, int end,
                         int* endingStart) {
  for (int index = first; index < end && index < word->candidateCount; ++index) {
    const std::uint8_t irregular = word->candidates[index].irregular;
    // A candidate that already carries another stem change is left alone, so the copies made by
    // the helpers do not get a second one.
    if (irregular != 0 && irregular != 19 && irregular != 20) {
      continue;
    }
    AddStemChangeReadings(word, index, word->candidateCount,
                          syllable::At(word->candidates[index].eomi));
    Stem stem(word, index);
    WordCandidate& candidate = stem.candidate();
    if (stem.count == 0) {
      continue;
    }
    bool prefinalFound = false;
    int i = stem.count - 1;
    CombinationCode s = stem.codes[i];
    // 있 is a stem of its own, so its ㅆ is no past.
    if (FinalField(s) == kFSS && s != kIt) {
      if (!IsKeptPastSyllable(s, i)) {
        *endingStart = 0;
      }
      if (s == kGet) {
        candidate.prefinal |= 1;
        --*endingStart;
        prefinalFound = true;
        // With 겠 alone no stem is left, so 하 takes its place; the return also means that later
        // candidates are not visited.
        if (stem.count == 1) {
          stem.codes[0] = kHa;
          stem.Store();
          return word->candidateCount;
        }
        --stem.count;
        --i;
        s = stem.codes[i];
      }
      // 었 behind another ㅆ syllable is the doubled past: 먹었었 records 2 here and 4 below, leaving
      // 먹.
      if (s == kEot && i > 0 && FinalField(stem.codes[i - 1]) == kFSS) {
        candidate.prefinal |= 2;
        --*endingStart;
        prefinalFound = true;
        --stem.count;
        --i;
        s = stem.codes[i];
      }
      if (FinalField(s) == kFSS && s != kIt) {
        candidate.prefinal |= 4;
        --*endingStart;
        prefinalFound = true;
        const bool atFirst = i == 0;
        // A past that is its own syllable can simply be cut, but a fused one must be undone. From
        // there just 셨 goes on to the honorific test, as the other fused forms return false.
        if (atFirst || !PastVowelHarmonyOK(stem.codes[i - 1], s)) {
          if (!UndoFusedPast(codes, &stem, i, atFirst)) {
            continue;
          }
        } else {
          candidate.restoreType = s == kAt ? 1 : 2;
          const CombinationCode before = stem.codes[i - 1];
          // 모았 comes from 모으, so the past syllable turns into 으 instead of being dropped.
          if (before == kMo) {
            stem.codes[i] = kEu;
          } else {
            --stem.count;
            // A final ㄷ, ㅂ, ㅅ or ㅎ that survives before 았 or 었 shows a stem without that irregular
            // change, as in 잡았.
            if (OneOf(FinalField(before), kFD, kFB, kFS, kFH)) {
              candidate.irregular = 18;
            }
          }
          stem.Store();
          AddDieutSiotReading(word, index, word->candidateCount, s);
          // Reloaded because the call may have changed the stem in place (나았 ends as 낫), so that
          // the Stem handed on matches the record.
          stem = Stem(word, index);
        }
      } else {
        stem.Store();
      }
    }
    // 가셨 arrives here as 가시 with bit 4 and leaves as 가 with bits 4 and 8, plus the copies 가실, 가시
    // and 갈 if the word has room.
    SplitHonorific(codes, &stem, prefinalFound, endingStart);
  }
  return word->candidateCount;
}

} // namespace qd::hwr::engine
