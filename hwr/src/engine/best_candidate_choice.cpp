// The three passes of the best-candidate choice and the writing of its
// selection. The passes share one set of working values (ChoiceState):
// indices of the readings found so far and the flags that later steps read.
// `restrictFlag` means the best reading found rules out readings without a
// pre-final ending or further alternatives; `longAffixFlag` means some
// reading has a particle or ending longer than the short common ones, which
// makes plain-noun readings unlikely.
#include "engine/best_candidate_choice.h"

#include <initializer_list>

#include "engine/candidate_text_tests.h"

namespace qd::hwr::engine {

namespace {

using fieldtest::Bytes;
using fieldtest::First;
using fieldtest::IsExactly;
using fieldtest::IsLoneConsonantEnding;
using fieldtest::IsOne;
using fieldtest::IsOpenSyllable;
using fieldtest::Last;
using fieldtest::SecondLast;

constexpr CombinationCode kE = 0xB541;     // 에
constexpr CombinationCode kPe = 0xCD41;    // 페
constexpr CombinationCode kGil = 0x8BA9;   // 길
constexpr CombinationCode kDi = 0x97A1;    // 디
constexpr CombinationCode kNop = 0x91BC;   // 높
constexpr CombinationCode kMan = 0xA067;   // 많
constexpr CombinationCode kChan = 0xC067;  // 찮
constexpr CombinationCode kChyan = 0xC0A7; // 챦
constexpr CombinationCode kKka = 0x8C61;   // 까
constexpr CombinationCode kGun = 0x8A85;   // 군
constexpr CombinationCode kJo = 0xB9A1;    // 조
constexpr CombinationCode kRan = 0x9C65;   // 란
constexpr CombinationCode kSeo = 0xACE1;   // 서

constexpr std::uint8_t kEomiFormShortCopula = 15;
constexpr std::uint8_t kEomiFormNominal = 13;
constexpr std::uint8_t kPrefinalHonorific = 8;
// Tested as a mask, whereas kPrefinalHonorific is compared for equality: prefinal 8 has none of
// these bits (8 & 7 is 0), while 9 has one (9 & 7 is 1) and so counts as tense.
constexpr std::uint8_t kPrefinalTenseBits = 1 | 2 | 4;

// The indices point into the candidate array, with -1 for nothing found, so tests must be >= 0
// because 0 is a valid reading. The first pass fills best, second, third, plainPredicate and
// copulaFallback; the second pass collects josaNoun, suffixNoun and plainNoun, which the final
// pass ranks.
struct ChoiceState {
  int best = -1;
  int second = -1;
  int third = -1;
  int copulaFallback = -1;
  int plainPredicate = -1;
  int josaNoun = -1;
  int suffixNoun = -1;
  int plainNoun = -1;
  bool restrictFlag = false;
  bool longAffixFlag = false;
};

// Best when none is set, else second.
void BestOrSecond(ChoiceState& s, int i) {
  // Once best is set, each further call overwrites second, so the last of several equal readings
  // keeps that place.
  if (s.best < 0) {
    s.best = i;
  } else {
    s.second = i;
  }
}

// The new best pushes the old one (if any) to second.
void PushBest(ChoiceState& s, int i) {
  // A reading already in second is dropped, not moved on to third.
  if (s.best >= 0) {
    s.second = s.best;
  }
  s.best = i;
}

bool EndsInAny(const char* text, std::initializer_list<CombinationCode> codes) {
  const CombinationCode last = Last(text);
  for (CombinationCode code : codes) {
    if (last == code) {
      return true;
    }
  }
  return false;
}

bool BeginsWithAny(const char* text, std::initializer_list<CombinationCode> codes) {
  const CombinationCode first = First(text);
  for (CombinationCode code : codes) {
    if (first != 0 && first == code) {
      return true;
    }
  }
  return false;
}

bool EndsInHyphen(const char* text) {
  const std::size_t n = Bytes(text);
  return n > 0 && text[n - 1] == '-';
}

// Whether the stem, taken as a copula stem, ends in 페; with the short
// copula form the 페 is the syllable before the last.
bool StemEndsInPe(const WordCandidate& c) {
  return c.eomiForm == kEomiFormShortCopula ? SecondLast(c.stem) == kPe : Last(c.stem) == kPe;
}

// A copula reading whose ending is more likely part of a predicate
// (오, 길, 단, 디) or of a noun in 페.
bool UnlikelyCopula(const WordCandidate& c, std::size_t peStemBytes) {
  // Rejection needs copula code 1 and an ending of at least one full two-byte syllable. The 페 test
  // also needs a stem of peStemBytes; with 8 that is four syllables.
  if (c.copulaCode != 1 || Bytes(c.eomi) < 2) {
    return false;
  }
  return BeginsWithAny(c.eomi, {syllable::kO, kGil, syllable::kDan, kDi}) ||
         (Bytes(c.stem) >= peStemBytes && StemEndsInPe(c));
}

// The flag is only ever set here, never cleared, and one exemption is enough. A 2-byte josa with a
// 4-byte ending of form 4 leaves it alone; the same lengths with form 6 and no lone-consonant
// ending set it.
void UpdateLongAffixFlag(ChoiceState& s, const WordCandidate& c) {
  if (s.longAffixFlag) {
    return;
  }
  const std::size_t josa = Bytes(c.josa);
  const std::size_t eomi = Bytes(c.eomi);
  const bool shortAffixes = josa <= 2 && eomi <= 2;
  const bool variantJosa = josa == 4 && c.josaVariant == 4;
  const bool shortEomi =
      eomi == 4 && (c.eomiForm == 4 || c.eomiForm == 5 || IsLoneConsonantEnding(c.eomi));
  // The length test has to come first, since the second syllable is read at byte 2 of the ending.
  const bool goSeo =
      eomi >= 4 && First(c.eomi) == syllable::kGo && syllable::At(c.eomi + 2) == kSeo;
  if (!(shortAffixes || variantJosa || shortEomi || goSeo)) {
    s.longAffixFlag = true;
  }
}

// Ranks one copula reading against the best so far. A reading that should restrict the choice
// without taking a place sets deferRestrict instead of restrictFlag, because the flag would make
// the caller's loop skip the remaining readings that have no pre-final ending.
void FirstPassCopula(ChoiceState& s, const WordCandidate* cs, int i, bool& deferRestrict) {
  const WordCandidate& c = cs[i];
  if (EndsInHyphen(c.stem)) {
    return;
  }
  if (UnlikelyCopula(c, 8)) {
    return;
  }
  if (s.best >= 0 && cs[s.best].suffixCode == kSuffixSsi && Bytes(c.stem) == 8) {
    deferRestrict = true;
    return;
  }
  const bool shortForm = c.prefinal == 0 && Bytes(c.eomi) <= 2 &&
                         (c.eomiForm == kEomiFormShortCopula || IsLoneConsonantEnding(c.eomi));
  // A bare short ending never takes a place of its own here. It becomes the fallback for the final
  // pass, or, when a best exists and the form is the short copula, only asks for the restriction.
  if (shortForm) {
    if (s.best >= 0 && c.eomiForm == kEomiFormShortCopula) {
      deferRestrict = true;
    } else {
      s.copulaFallback = i;
    }
    return;
  }
  const WordCandidate* best = s.best >= 0 ? &cs[s.best] : nullptr;
  // A kSuffixDeul reading replaces the best outright; the old best is not kept as second.
  if (best == nullptr || c.suffixCode == kSuffixDeul) {
    s.best = i;
  } else if ((c.copulaCode >= 3 && best->suffixCode != kSuffixDeul) ||
             (c.copulaCode == 2 && best->copulaCode != 10 && best->copulaCode != 11 &&
              best->pattern != kPatternDerivedPredicate)) {
    PushBest(s, i);
  } else if (s.second < 0) {
    s.second = i;
  } else if (best->suffixCode == kSuffixDeul || c.eomiForm == kEomiFormShortCopula ||
             IsRestrictiveSuffix(best->suffixCode)) {
    s.third = i;
  } else {
    s.best = i;
  }
  if (IsRestrictiveSuffix(c.suffixCode)) {
    s.restrictFlag = true;
  }
}

void BestCandidateFirstPass(ChoiceState& s, const WordCandidate* cs, int count) {
  bool seenHint7 = false;
  bool deferRestrict = false;
  for (int i = 0; i < count; ++i) {
    const WordCandidate& c = cs[i];
    // These readings are dropped before the long-affix flag is updated, so their affixes have no
    // influence. Once restrictFlag is set, every later reading without a pre-final ending goes
    // this way, which makes the result depend on candidate order.
    if ((s.restrictFlag && c.prefinal == 0) ||
        (c.tag == 'V' && c.irregular != 0 && c.irregular != 2) ||
        (c.pattern == kPatternDerivedPredicate && c.subtag == '*')) {
      continue;
    }
    UpdateLongAffixFlag(s, c);
    // Skipped only after the flag update: such a reading cannot be chosen, but its long affix
    // still counts against plain nouns.
    if (c.tag == 'V' && c.subtag == '*') {
      continue;
    }
    switch (c.pattern) {
    case kPatternNoun:
      if (c.category != 0) {
        BestOrSecond(s, i);
        if (IsRestrictiveSuffix(c.suffixCode)) {
          s.restrictFlag = true;
        }
      } else if (s.best >= 0 && cs[s.best].josaVariant == 4) {
        PushBest(s, i);
      }
      break;
    case kPatternNounJosa:
      // Passing over a weak josa reading here does not lose it, as the second pass looks at this
      // pattern again with other tests.
      if (c.suffixCode == 0 && c.category == 0 && Bytes(c.josa) <= 2) {
        break;
      }
      if (Last(c.stem) == syllable::kI || (c.suffixCode == 0 && First(c.josa) == syllable::kI)) {
        break;
      }
      // The reading itself is not taken, but it confirms the existing best: with best and
      // restrictFlag both set, ChooseBestCandidate runs no further pass.
      if (s.best >= 0 && EndsInAny(c.stem, {syllable::kRo, kE, syllable::kWa})) {
        s.restrictFlag = true;
        break;
      }
      if (s.best < 0) {
        s.best = i;
      } else if (c.category != 0 && cs[s.best].pattern == kPatternNoun) {
        PushBest(s, i);
      } else {
        s.second = i;
      }
      if (IsRestrictiveSuffix(c.suffixCode)) {
        s.restrictFlag = true;
      }
      if (c.subtag == '*') {
        s.longAffixFlag = true;
      }
      break;
    case kPatternNounCopula: FirstPassCopula(s, cs, i, deferRestrict); break;
    case kPatternNounCopulaJosa:
      if (c.eomiForm == kEomiFormNominal || c.eomiForm == kEomiFormShortCopula) {
        s.copulaFallback = i;
      } else {
        BestOrSecond(s, i);
      }
      if (IsRestrictiveSuffix(c.suffixCode)) {
        s.restrictFlag = true;
      }
      break;
    case kPatternNounJosaCopula:
      if (c.josaVariant != 7 && c.eomiForm != kEomiFormShortCopula) {
        PushBest(s, i);
      }
      break;
    case kPatternPredicate:
      if (c.prefinal == 0) {
        break;
      }
      // An honorific alone, without tense, is weak evidence: a regular stem is remembered for the
      // end of the final pass, an irregular one is ignored. Any other pre-final ending restricts
      // the choice and fills a free place, without displacing an earlier reading.
      if (c.prefinal == kPrefinalHonorific) {
        if (c.irregular == 0) {
          s.plainPredicate = i;
        }
        break;
      }
      s.restrictFlag = true;
      if (s.best < 0) {
        s.best = i;
      } else if (s.second < 0) {
        s.second = i;
      }
      break;
    case kPatternPredicateJosa:
    case kPatternAuxiliary:
    case kPatternAuxiliaryJosa:
      if (c.prefinal != 0) {
        BestOrSecond(s, i);
        if ((c.prefinal & kPrefinalTenseBits) != 0) {
          s.restrictFlag = true;
        }
      } else if (c.pattern != kPatternPredicateJosa || c.eomiForm != kEomiFormNominal) {
        s.plainPredicate = i;
      }
      break;
    default:
      if (c.selectHint == 0) {
        break;
      }
      // Only one reading with hint 7 is let in. One whose ending is a single lone consonant is
      // turned away before seenHint7 is set, so it does not use up that chance.
      if (c.selectHint == 7) {
        if (seenHint7 || (IsOne(c.eomi) && IsLoneConsonantEnding(c.eomi))) {
          break;
        }
        seenHint7 = true;
      }
      BestOrSecond(s, i);
      break;
    }
  }
  // Applied after the loop so that the readings following the one that asked for it were still
  // examined.
  if (deferRestrict) {
    s.restrictFlag = true;
  }
}

void BestCandidateSecondPass(ChoiceState& s, const WordCandidate* cs, int count) {
  // Set by restrictive suffixes and also by josa readings that settle nothing. It keeps later
  // plain nouns out of plainNoun but does not remove one already found.
  bool suffixSeen = false;
  for (int i = 0; i < count; ++i) {
    if (i == s.best) {
      continue;
    }
    const WordCandidate& c = cs[i];
    // Looked up afresh for each candidate, since the copula case below can set best in the middle
    // of the pass.
    const WordCandidate* best = s.best >= 0 ? &cs[s.best] : nullptr;
    switch (c.pattern) {
    case kPatternNounJosa: {
      const bool settlesNothing =
          (Bytes(c.stem) == 6 && EndsInAny(c.stem, {kNop, kMan, kChan, kChyan})) ||
          (c.josaVariant == 3 && First(c.josa) != syllable::kGo) ||
          (best != nullptr && best->suffixCode == kSuffixSsi && Bytes(c.stem) == 8);
      if (settlesNothing) {
        suffixSeen = true;
      } else {
        if (best != nullptr && EndsInAny(c.stem, {kE, syllable::kRo, syllable::kWa})) {
          break;
        }
        // The first accepted josa reading keeps josaNoun and later ones land in plainNoun. With
        // readings 2 and 5, josaNoun is 2 and plainNoun 5, so plainNoun can hold a reading that
        // has a josa.
        if (s.josaNoun >= 0) {
          s.plainNoun = i;
        } else if (c.josaVariant != 4) {
          s.josaNoun = i;
        }
      }
      if (c.subtag == '*') {
        s.longAffixFlag = true;
      }
      break;
    }
    case kPatternNounCopula: {
      const std::size_t stem = Bytes(c.stem);
      if (EndsInHyphen(c.stem)) {
        break;
      }
      if (best != nullptr && stem > 7 && IsOne(c.eomi) &&
          ((Last(c.stem) == kKka && IsExactly(c.eomi, syllable::kJi)) ||
           BeginsWithAny(c.eomi, {syllable::kGi, kGil, kGun, syllable::kGeon, syllable::kDan,
                                  syllable::kGon}))) {
        break;
      }
      if (UnlikelyCopula(c, 8)) {
        // An unlikely copula reading is still better than no best, but only if the lead byte of
        // its ending is 0xB5; 길 (0x8BA9) and 디 (0x97A1) do not pass.
        if (best == nullptr && static_cast<unsigned char>(c.eomi[0]) == 0xB5) {
          s.best = i;
        }
        break;
      }
      if (!(IsExactly(c.eomi, syllable::kGeon) && c.eomiForm == kEomiFormShortCopula &&
            EndsInAny(c.stem, {syllable::kSa, kJo}))) {
        // An accepted copula reading withdraws the suffix noun found so far, and a josa noun whose
        // josa is one syllable. Readings that come later in the list can fill both again.
        BestOrSecond(s, i);
        s.suffixNoun = -1;
        if (s.josaNoun >= 0 && IsOne(cs[s.josaNoun].josa)) {
          s.josaNoun = -1;
        }
      }
      // The index may be the one just made best; the final pass skips a fallback equal to best.
      if (s.best >= 0 && c.eomiForm != kEomiFormShortCopula) {
        s.copulaFallback = i;
      }
      break;
    }
    case kPatternNoun:
      if (s.longAffixFlag && c.category == 0) {
        break;
      }
      if (c.suffixCode != 0) {
        s.suffixNoun = i;
        if (IsRestrictiveSuffix(c.suffixCode)) {
          suffixSeen = true;
        }
      } else if (!(s.suffixNoun >= 0 && cs[s.suffixNoun].suffixCode == kSuffixSsi &&
                   Bytes(c.stem) == 8)) {
        if (s.plainNoun < 0 && !suffixSeen) {
          s.plainNoun = i;
        }
      }
      break;
    default: break;
    }
  }
}

// Fills the missing places from the collected readings in a fixed order of preference: josa noun,
// suffix noun, then plain noun, or the plain predicate when a plain noun is absent or ruled out by
// a long affix.
void BestCandidateFinalPass(ChoiceState& s, const WordCandidate* cs) {
  if (s.second >= 0) {
    return;
  }
  if (s.josaNoun >= 0) {
    if (s.best >= 0) {
      const int suffix = cs[s.best].suffixCode;
      if (suffix != kSuffixDeul && suffix != kSuffixCheuk) {
        s.second = s.josaNoun;
      }
    } else {
      s.best = s.josaNoun;
      if (!s.longAffixFlag && Bytes(cs[s.josaNoun].josa) <= 2) {
        s.second = s.plainNoun;
      }
    }
  } else if (s.suffixNoun >= 0) {
    BestOrSecond(s, s.suffixNoun);
    // second is still empty only if the suffix noun has just become best. A stem of 6 bytes keeps
    // it there with the plain noun second; one of 4 bytes is too short, and the plain noun goes
    // ahead of it.
    if (s.second < 0 && !s.longAffixFlag && s.plainNoun >= 0) {
      if (Bytes(cs[s.best].stem) > 4) {
        s.second = s.plainNoun;
      } else {
        PushBest(s, s.plainNoun);
      }
    }
  } else if (s.plainNoun < 0 || s.longAffixFlag) {
    if (s.plainPredicate >= 0) {
      BestOrSecond(s, s.plainPredicate);
    } else if (s.best < 0) {
      // The last resort. With it, a non-empty candidate list always yields a best.
      s.best = 0;
    }
  } else if (s.best < 0) {
    s.best = s.plainNoun;
  } else {
    const WordCandidate& best = cs[s.best];
    const bool nounLike = best.pattern == kPatternNoun ||
                          (best.pattern == kPatternNounCopula && best.suffixCode == 0 &&
                           best.copulaCode == 1 && best.eomiForm == kEomiFormNominal);
    if (!nounLike) {
      s.second = s.plainNoun;
    } else if ((Bytes(best.eomi) >= 4 && Bytes(best.stem) >= 6) ||
               Bytes(cs[s.plainNoun].stem) >= 8) {
      s.second = s.plainNoun;
    } else if (Last(cs[s.plainNoun].stem) == kRan) {
      // Leaves best without a second and also skips the copula fallback and the exchange below.
      return;
    } else {
      PushBest(s, s.plainNoun);
    }
  }
  if (s.copulaFallback >= 0 && s.second < 0) {
    for (int candidate :
         {s.josaNoun, s.suffixNoun, s.longAffixFlag ? -1 : s.plainNoun, s.copulaFallback}) {
      if (candidate >= 0 && candidate != s.best) {
        s.second = candidate;
        break;
      }
    }
  }
  // A derived predicate whose auxiliary is a single open syllable gives way to the second reading,
  // if there is one.
  if (s.best >= 0 && cs[s.best].pattern == kPatternDerivedPredicate &&
      IsOne(cs[s.best].auxiliary) && IsOpenSyllable(syllable::At(cs[s.best].auxiliary)) &&
      s.second >= 0) {
    const int old = s.best;
    s.best = s.second;
    s.second = old;
  }
}

bool Selected(const WordRecord& word, int index) {
  // Only the first selectedCount places count as selected; what order holds beyond them is
  // ignored.
  for (int k = 0; k < word.selectedCount && k < MaxWordCandidates; ++k) {
    if (word.order[k] == index) {
      return true;
    }
  }
  return false;
}

} // namespace

// All these codes are also in set A, but only 17 and 23 are in set B.
bool IsRestrictiveSuffix(int code) {
  return code == 6 || code == 17 || code == 18 || code == 23 || (code >= 31 && code <= 35) ||
         code == 39 || code == 40;
}

bool InSuffixSetA(int code) {
  return code == 1 || (code >= 4 && code <= 6) || code == 14 || (code >= 16 && code <= 18) ||
         code == 22 || code == 23 || code == 25 || code == 27 || (code >= 31 && code <= 35) ||
         code == 39 || code == 40;
}

// Sets A and B are not complements: 4, 5, 14, 16, 17 and 23 are in both, and 0, 3 and 26 in
// neither. Every code above 40 falls into this set, including any added later.
bool InSuffixSetB(int code) {
  return code == 2 || code == 4 || code == 5 || (code >= 7 && code <= 17) ||
         (code >= 19 && code <= 21) || code == 23 || code == 24 || (code >= 28 && code <= 30) ||
         (code >= 36 && code <= 38) || code > 40;
}

// Returns the index of the best reading, or -1 when the list is null or empty; second and third
// are -1 when not found, and either pointer may be null. Readings beyond MaxWordCandidates are not
// considered.
int ChooseBestCandidate(const WordCandidate* candidates, int count, int* second, int* third) {
  ChoiceState s;
  if (candidates != nullptr && count > 0) {
    if (count > MaxWordCandidates) {
      count = MaxWordCandidates;
    }
    BestCandidateFirstPass(s, candidates, count);
    // A second reading, or a best with restrictFlag, settles the choice. The same condition is
    // tested again after the second pass, which can change all three values.
    if (!(s.second >= 0 || (s.best >= 0 && s.restrictFlag))) {
      BestCandidateSecondPass(s, candidates, count);
      if (s.second < 0 && (s.best < 0 || !s.restrictFlag)) {
        BestCandidateFinalPass(s, candidates);
      }
    }
  }
  if (second != nullptr) {
    *second = s.second;
  }
  if (third != nullptr) {
    *third = s.third;
  }
  return s.best;
}

// Writes the choice into order and the costs, keeping a selection the record already holds: an
// existing first entry stays first and a different best goes behind it. Indices outside the
// candidate list count as absent.
void FillSelection(WordRecord* word, int best, int second, int third, EngineOptions* /*options*/) {
  const int count =
      word->candidateCount < MaxWordCandidates ? word->candidateCount : MaxWordCandidates;
  auto valid = [count](int index) { return index >= 0 && index < count; };
  if (word->selectedCount > MaxWordCandidates) {
    word->selectedCount = MaxWordCandidates;
  }
  if (!valid(best)) {
    AppendUnselected(word);
    return;
  }
  WordCandidate* cs = word->candidates;
  if (word->selectedCount == 0) {
    cs[best].cost = 60;
    word->order[0] = static_cast<std::uint8_t>(best);
    word->selectedCount = 1;
  } else if (word->order[0] != best) {
    cs[best].cost = 60;
    word->order[1] = static_cast<std::uint8_t>(best);
    word->selectedCount = 2;
  }
  // Here exactly one place is filled and it holds best, which the exchange for 군 below relies on.
  if (valid(second) && second != best && word->selectedCount < 2 && !Selected(*word, second)) {
    WordCandidate& s = cs[second];
    const WordCandidate& b = cs[best];
    if (s.pattern == kPatternNoun) {
      const bool likely = s.category != 0 || s.suffixCode == kSuffixSsi ||
                          (b.pattern == kPatternNoun && InSuffixSetB(b.suffixCode)) ||
                          (b.pattern == kPatternNounJosa && IsExactly(b.josa, syllable::kMan)) ||
                          b.eomiForm == kEomiFormShortCopula;
      s.cost = likely ? 70 : 100;
      // Both head syllables override the likelihood test: before 군 the noun gets 50 and moves
      // ahead of best at 60, and before kDo it is selected at 70 even if rated 100. Otherwise a
      // noun at 100 is left unselected.
      const CombinationCode head = First(b.pattern == kPatternNounJosa ? b.josa : b.eomi);
      if (head == kGun) {
        s.cost = 50;
        word->order[1] = word->order[0];
        word->order[0] = static_cast<std::uint8_t>(second);
        word->selectedCount = 2;
      } else if (head == syllable::kDo) {
        s.cost = 70;
        word->order[1] = static_cast<std::uint8_t>(second);
        word->selectedCount = 2;
      } else if (s.cost != 100) {
        word->order[1] = static_cast<std::uint8_t>(second);
        word->selectedCount = 2;
      }
    } else {
      s.cost = 70;
      word->order[1] = static_cast<std::uint8_t>(second);
      word->selectedCount = 2;
    }
  }
  if (valid(third) && word->selectedCount < 3 && !Selected(*word, third)) {
    WordCandidate& t = cs[third];
    if (t.pattern == kPatternNoun) {
      t.cost = 100;
    } else {
      // The next free place: when second was not added, third takes the
      // middle one, so that no selected entry is left unwritten.
      t.cost = 70;
      word->order[word->selectedCount] = static_cast<std::uint8_t>(third);
      ++word->selectedCount;
    }
  }
  AppendUnselected(word);
}

// Completes order with the remaining candidates in index order, without raising selectedCount, so
// callers can still tell the chosen ones apart. With five candidates and 4, 2 selected, order
// becomes 4, 2, 0, 1, 3, provided all five fit.
void AppendUnselected(WordRecord* word) {
  const int count =
      word->candidateCount < MaxWordCandidates ? word->candidateCount : MaxWordCandidates;
  int place = word->selectedCount < MaxWordCandidates ? word->selectedCount : MaxWordCandidates;
  for (int i = 0; i < count && place < MaxWordCandidates; ++i) {
    if (!Selected(*word, i)) {
      word->candidates[i].cost = 100;
      word->order[place++] = static_cast<std::uint8_t>(i);
    }
  }
}

} // namespace qd::hwr::engine
