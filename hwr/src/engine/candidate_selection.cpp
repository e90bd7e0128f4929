// The selection of a word's readings, by its status: the ranking of
// analysed and of guessed words, the best-candidate choice for the rest,
// the noun readings offered beside a doubtful first reading, and the final
// cost adjustments.
//
// `order` holds the selected entries first and the unselected after them
// (a ranking puts rejected readings at the end, counting down from the
// candidate count). Every write into it stays inside its MaxWordCandidates
// places: a selection that would grow beyond drops its surplus.
#include "engine/candidate_selection.h"

#include <cstring>
#include <initializer_list>

#include "engine/best_candidate_choice.h"
#include "engine/candidate_text_tests.h"
#include "engine/noun_split_search.h"
#include "engine/person_names.h"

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
constexpr CombinationCode kGge = 0x8D41;   // 께
constexpr CombinationCode kPe = 0xCD41;    // 페
constexpr CombinationCode kGun = 0x8A85;   // 군
constexpr CombinationCode kRan = 0x9C65;   // 란
constexpr CombinationCode kIn = 0xB7A5;    // 인
constexpr CombinationCode kTtae = 0x9881;  // 때
constexpr CombinationCode kJeok = 0xB8E2;  // 적
constexpr CombinationCode kSseo = 0xB0E1;  // 써
constexpr CombinationCode kLoneN = 0x9041; // ㄴ
constexpr CombinationCode kLoneL = 0x9C41; // ㄹ
constexpr CombinationCode kLoneM = 0xA041; // ㅁ

// Any one of these bits is enough: it halves the cost in AdjustSelectedCosts and makes
// NounParticleHint answer -1 for a predicate.
constexpr std::uint8_t kPrefinalTenseBits = 1 | 2 | 4;
constexpr std::uint8_t kEomiFormNominal = 13;
constexpr std::uint8_t kEomiFormShortCopula = 15;

// The count is clamped to 0..MaxWordCandidates, so loops bounded by it stay inside both the
// candidates and the order array.
int CandidateCount(const WordRecord& word) {
  if (word.candidateCount < 0) {
    return 0;
  }
  return word.candidateCount < MaxWordCandidates ? word.candidateCount : MaxWordCandidates;
}

int SelectedCount(const WordRecord& word) {
  return word.selectedCount < MaxWordCandidates ? word.selectedCount : MaxWordCandidates;
}

bool IsSelected(const WordRecord& word, int index) {
  for (int k = 0; k < SelectedCount(word); ++k) {
    if (word.order[k] == index) {
      return true;
    }
  }
  return false;
}

// Joins candidate `index` to the end of the selection when there is room;
// its unselected entry (if any) changes places with the one it takes.
void AppendToSelection(WordRecord* word, int index) {
  const int n = SelectedCount(*word);
  if (n >= MaxWordCandidates || IsSelected(*word, index)) {
    return;
  }
  // With order 2, 0, 1 and one entry selected, adding candidate 1 moves the 0 into the last place
  // and gives 2, 1, 0 with two selected. The search starts behind place n because an index already
  // standing there needs no exchange.
  for (int p = n + 1; p < CandidateCount(*word); ++p) {
    if (word->order[p] == index) {
      word->order[p] = word->order[n];
      break;
    }
  }
  word->order[n] = static_cast<std::uint8_t>(index);
  word->selectedCount = static_cast<std::uint8_t>(n + 1);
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

// The particle rule of guessed words: a particle beginning with 가, 도, 로,
// 만 or 은 makes the reading more likely.
void ParticleRule(WordCandidate& c) {
  const CombinationCode head = First(c.josa);
  if (head == syllable::kGa || head == syllable::kDo || head == syllable::kRo ||
      head == syllable::kMan || head == syllable::kEun) {
    c.cost -= 10;
  }
}

// A first reading that is a noun with a contracted copula (학생인, 학생일,
// 학생임): the noun alone, or with a particle, is as likely.
bool IsContractedCopulaReading(const WordCandidate& c) {
  if ((c.pattern != kPatternNounCopula && c.pattern != kPatternNounCopulaJosa) ||
      c.eomiForm != kEomiFormNominal || !IsOne(c.eomi)) {
    return false;
  }
  const CombinationCode ending = syllable::At(c.eomi);
  if (ending != kLoneN && ending != kLoneL && ending != kLoneM) {
    return false;
  }
  const std::size_t stem = Bytes(c.stem);
  // Lengths are in bytes, two to a syllable, so the test for 때 and 적 concerns stems of three or
  // more syllables.
  if (stem < 2 || (stem > 4 && EndsInAny(c.stem, {kTtae, kJeok}))) {
    return false;
  }
  // These are rows of NounSuffixTable: 들, 적, 뿐, 측, 째, 쪽, 쯤, 씩 and 씨. A noun carrying one of them
  // is not treated as a doubtful copula reading.
  switch (c.suffixCode) {
  case 1:
  case 2:
  case 6:
  case 14:
  case 16:
  case 17:
  case 18:
  case 23:
  case 26: return false;
  default: break;
  }
  // With 이 the stem must have exactly two syllables. With 하 just the ending ㅁ counts, and a
  // three-syllable particle ending in 써, such as 으로써, rules it out.
  if (c.copulaCode == 1) {
    return stem == 4 && c.subtag != '*';
  }
  if (c.copulaCode == 2 && ending == kLoneM) {
    return !(Bytes(c.josa) == 6 && Last(c.josa) == kSseo);
  }
  return false;
}

bool HasKnownNounTail(const char* stem) {
  std::size_t length = 0;
  return Bytes(stem) >= 8 && FindKnownNounTail(stem, &length);
}

// Takes the best candidate and its two runners-up, corrects the choice for certain suffixes, then
// lets TrimSelection drop runners-up before FillSelection receives what remains. If no best
// candidate is found, the selection stays as it was.
void BestCandidateRoute(WordRecord* word, EngineOptions* options) {
  const int count = CandidateCount(*word);
  WordCandidate* cs = word->candidates;
  int second = -1;
  int third = -1;
  int best = ChooseBestCandidate(cs, count, &second, &third);
  if (best < 0) {
    return;
  }
  // A name written in Latin letters with 씨 is rarely the reading meant.
  if (static_cast<unsigned char>(cs[best].stem[0]) < 0x80 && cs[best].suffixCode == kSuffixSsi &&
      count >= 2) {
    if (second >= 0) {
      best = second;
    } else {
      // With no runner-up the other of the first two candidates is taken; the count test above
      // ensures that both exist.
      best = best == 1 ? 0 : 1;
    }
    // The runner-up may just have become the best, so it is cleared to avoid offering one reading
    // twice. This also keeps the exchange below from undoing the step.
    second = -1;
  }
  // The suffix 들 (1) is exempt. For other suffixes of set B a runner-up that is a noun takes the
  // lead, and the old best becomes the runner-up.
  if (cs[best].suffixCode > 1 && InSuffixSetB(cs[best].suffixCode) && second >= 0 &&
      cs[second].tag == 'N') {
    const int old = best;
    best = second;
    second = old;
  }
  TrimSelection(word, &best, &second, &third);
  FillSelection(word, best, second, third, options);
}

} // namespace

// Returns 1 for a noun with a one-syllable particle other than 께, 는 or 를, and for a predicate with
// a one-syllable ending other than 는. A tense bit is tested first, so such a predicate gives -1
// whatever its ending. Otherwise the caller's hint comes back unchanged.
int NounParticleHint(const WordCandidate& c, int hint) {
  if (c.tag == 'N') {
    if (IsOne(c.josa)) {
      const CombinationCode josa = syllable::At(c.josa);
      if (josa != kGge && josa != syllable::kNeun && josa != syllable::kReul) {
        return 1;
      }
    }
  } else if (c.tag == 'V') {
    if ((c.prefinal & kPrefinalTenseBits) != 0) {
      return -1;
    }
    if (IsOne(c.eomi) && syllable::At(c.eomi) != syllable::kNeun) {
      return 1;
    }
  }
  return hint;
}

void RankAnalysedCandidates(WordRecord* word, EngineOptions* options) {
  const int count = CandidateCount(*word);
  WordCandidate* cs = word->candidates;
  // Selected readings fill order from the front and rejected ones from the back. A candidate takes
  // at most one place, so the two ends cannot overwrite each other.
  int placed = 0;
  int tail = count;
  bool pending = false;
  bool predicateSeen = false;
  int hint = 0;
  int zPosition = 0;
  int lastNoun = -1;
  // Callers set the cost before calling this, since it may shift it. A provisional first entry is
  // replaced; otherwise the reading is appended. When the second entry arrives and both are nouns,
  // the longer stem goes first: two nouns at cost 20, the later one longer, end at 15 for the
  // later and 25 for the earlier.
  auto place = [&](int i) {
    if (pending) {
      word->order[0] = static_cast<std::uint8_t>(i);
      pending = false;
    } else {
      word->order[placed++] = static_cast<std::uint8_t>(i);
      if (placed == 2) {
        WordCandidate& first = cs[word->order[0]];
        WordCandidate& next = cs[i];
        if (first.tag == 'N' && next.tag == 'N' && Bytes(first.stem) < Bytes(next.stem)) {
          next.cost -= 5;
          first.cost += 5;
          word->order[1] = word->order[0];
          word->order[0] = static_cast<std::uint8_t>(i);
        }
      }
    }
    // This is a position counted from 1, not an index, so 0 can mean that no such reading was
    // placed.
    if (cs[i].tag == 'Z' && cs[i].pattern != kPatternUninflected) {
      zPosition = placed;
    }
  };
  for (int i = 0; i < count; ++i) {
    WordCandidate& c = cs[i];
    if (c.pattern == kPatternNoun) {
      lastNoun = i;
    }
    if (c.category == 0) {
      c.cost = 100;
      word->order[--tail] = static_cast<std::uint8_t>(i);
    } else if (c.selectHint >= 2) {
      c.cost = c.selectHint == 3 && c.pattern != kPatternNoun ? 25 : 35;
      // Such a reading holds the first place just until a regular one arrives and overwrites it.
      // If none does, it remains the single selected entry.
      if (placed == 0) {
        word->order[0] = static_cast<std::uint8_t>(i);
        placed = 1;
        pending = true;
      }
    } else if (c.pattern == kPatternWholeWord) {
      c.cost = 90;
      place(i);
    } else if (c.category == kPresumedCategory) {
      // The flag covers predicates met earlier in the loop, so the order of the candidates
      // matters: a presumed reading that comes before the predicate is still placed.
      if (predicateSeen) {
        c.cost = 100;
      } else {
        c.cost = 40;
        place(i);
      }
    } else {
      c.cost = 20;
      if (c.tag == 'V') {
        predicateSeen = true;
        if (CategoryHasLetter(c.category, 's')) {
          c.cost = 15;
        }
      }
      // A plain noun with a regular category fixes the hint at -1, because the hint is recomputed
      // just while it is 0. A final hint of 1 therefore means that no such noun was found.
      if (c.pattern == kPatternNoun) {
        hint = -1;
      } else if (hint == 0) {
        hint = NounParticleHint(c, hint);
      }
      place(i);
    }
  }
  // The last 'Z' reading placed changes places with the final entry and falls out of the count: z,
  // a, b becomes b, a, z with two selected. At least two entries are needed, so one remains, and a
  // whole-word reading in the final place prevents the exchange.
  if (zPosition > 0 && placed >= 2 && cs[word->order[placed - 1]].pattern != kPatternWholeWord) {
    const std::uint8_t last = word->order[placed - 1];
    word->order[placed - 1] = word->order[zPosition - 1];
    word->order[zPosition - 1] = last;
    word->selectedCount = static_cast<std::uint8_t>(placed - 1);
  } else {
    word->selectedCount = static_cast<std::uint8_t>(placed);
  }
  if (lastNoun >= 0) {
    AddPlainNounCandidate(word, lastNoun, placed, hint, options);
  }
}

void AddPlainNounCandidate(WordRecord* word, int noun, int placed, int hint,
                           EngineOptions* options) {
  // The index comes from a search that may have found nothing, so a negative value is an expected
  // input.
  if (noun < 0 || noun >= CandidateCount(*word)) {
    return;
  }
  WordCandidate* cs = word->candidates;
  const int level = options != nullptr ? options->OutputLevel : 0;
  // The direct write to the second place relies on this test: the noun differs from the single
  // placed reading, so there are at least two candidates.
  if (placed == 1 && word->selectedCount >= 1 && word->order[0] != noun) {
    WordCandidate& first = cs[word->order[0]];
    if (first.pattern == kPatternNounCopula && first.eomiForm == kEomiFormShortCopula) {
      const CombinationCode e = First(first.eomi);
      if (level != 4 && (e == kRan || e == kIn || e == syllable::kJi)) {
        return;
      }
      word->order[1] = static_cast<std::uint8_t>(noun);
      word->selectedCount = 2;
      cs[noun].cost = 100;
      // For 군 the noun gets 50 against 70 and so starts ahead of the copula reading; with other
      // endings its 100 normally keeps it behind.
      if (e == kGun) {
        cs[noun].cost = 50;
        first.cost = 70;
      }
      return;
    }
  }
  // Everywhere else the noun is added at output level 4 alone, for a text of up to 6 bytes (three
  // EUC-KR syllables), and its cost of 200 places it last.
  if (level == 4 && hint == 1 && std::strlen(word->text) <= 6 && !IsSelected(*word, noun)) {
    cs[noun].cost = 200;
    AppendToSelection(word, noun);
  }
}

// Gives guessed readings a starting cost and builds the selected and rejected lists apart, copying
// both into order at the end. The separate lists matter because a 및 reading takes two places, so
// the two ends could overlap if both were written straight into order.
void RankGuessedCandidates(WordRecord* word) {
  const int count = CandidateCount(*word);
  WordCandidate* cs = word->candidates;
  std::uint8_t placedList[MaxWordCandidates];
  int placed = 0;
  int tail = count;
  bool seenHint7 = false;
  // Appends while there is room; a selection that would grow beyond its
  // places (a second entry of a 및 reading) drops what comes last.
  auto place = [&](int i) {
    if (placed < MaxWordCandidates) {
      placedList[placed++] = static_cast<std::uint8_t>(i);
    }
  };
  std::uint8_t tailList[MaxWordCandidates];
  auto toTail = [&](int i) { tailList[--tail] = static_cast<std::uint8_t>(i); };
  // This is the cost that rejected readings keep; the selected ones get theirs in the next loop.
  for (int i = 0; i < count; ++i) {
    cs[i].cost = 100;
  }
  for (int i = 0; i < count; ++i) {
    WordCandidate& c = cs[i];
    if (c.category == 0) {
      if (c.pattern != kPatternNounJosa) {
        toTail(i);
      } else if (placed > 0 && EndsInAny(c.stem, {syllable::kRo, kE, syllable::kWa})) {
        toTail(i);
      } else if (c.josaVariant != 3) {
        c.cost = 55;
        ParticleRule(c);
        place(i);
      }
    } else if (c.selectHint == 7) {
      // One reading with hint 7 is enough: the first without the subtag '*' is placed, and later
      // ones go to the tail.
      if (seenHint7 || c.subtag == '*') {
        toTail(i);
      } else {
        seenHint7 = true;
        c.cost = c.eomiForm == kEomiFormNominal ? 75 : 55;
        ParticleRule(c);
        place(i);
      }
    } else if (c.copulaCode >= 3) {
      c.cost = c.suffixCode != 0 ? 40 : 35;
      place(i);
    } else {
      if (c.copulaCode == 2) {
        c.cost = 45;
      } else if (c.pattern == kPatternNoun) {
        c.cost = 53;
      } else if (c.copulaCode == 1 && c.eomiForm == kEomiFormShortCopula && Bytes(c.eomi) <= 2) {
        c.cost = 70;
      } else {
        c.cost = 50;
      }
      if (Bytes(c.stem) >= 8 && InSuffixSetB(c.suffixCode)) {
        c.cost += 5;
      }
      // A regular reading slips in front of a hint 7 reading that stands last, so h followed by i
      // becomes i, h. The room test is repeated here because this branch writes without place().
      if (placed > 0 && placed < MaxWordCandidates && cs[placedList[placed - 1]].selectHint == 7) {
        placedList[placed] = placedList[placed - 1];
        placedList[placed - 1] = static_cast<std::uint8_t>(i);
        ++placed;
      } else {
        place(i);
      }
      // The second listing lands at the end, even after the exchange above: i, h becomes i, h, i.
      // The particle rule is not applied to such a reading.
      if (c.suffixCode == kSuffixMit) {
        place(i);
      } else {
        ParticleRule(c);
      }
    }
  }
  for (int k = 0; k < placed; ++k) {
    word->order[k] = placedList[k];
  }
  // The rejected readings keep their places at the end as long as the
  // selection leaves them room.
  for (int p = tail; p < count; ++p) {
    if (p >= placed) {
      word->order[p] = tailList[p];
    }
  }
  word->selectedCount = static_cast<std::uint8_t>(placed);
}

// A bubble sort over the selected entries, repeated until a pass changes nothing. Entries behind
// the selection are not touched.
void SortSelectedByCost(WordRecord* word) {
  const int n = SelectedCount(*word);
  WordCandidate* cs = word->candidates;
  bool changed = true;
  while (changed) {
    changed = false;
    for (int k = 0; k + 1 < n; ++k) {
      WordCandidate& a = cs[word->order[k]];
      const WordCandidate& b = cs[word->order[k + 1]];
      const bool swap = a.cost > b.cost || (a.cost == b.cost && a.tag == 'V' && b.tag == 'N' &&
                                            word->order[k] != word->order[k + 1]);
      if (swap) {
        // On a tie the noun goes before the predicate, and the predicate's cost rises by one: V
        // 50, N 50 becomes N 50, V 51. Without that the pair would still be tied, and the order
        // would not show in the costs.
        if (a.cost == b.cost) {
          a.cost += 1;
        }
        const std::uint8_t t = word->order[k];
        word->order[k] = word->order[k + 1];
        word->order[k + 1] = t;
        changed = true;
      }
    }
  }
}

// Drops runners-up that add little beside the best reading and returns how many entries should
// stay selected. It reports dropped ones by setting second and third to -1 and does not write
// selectedCount itself, so the caller must store the result or use the changed indices.
int TrimSelection(WordRecord* word, int* best, int* second, int* third) {
  const WordCandidate* cs = word->candidates;
  if (*best < 0) {
    return SelectedCount(*word);
  }
  const WordCandidate& b = cs[*best];
  if (Bytes(b.stem) >= 8 && InSuffixSetA(b.suffixCode)) {
    *second = -1;
    *third = -1;
  } else if (*second >= 0 && cs[*second].suffixCode != 0 && !InSuffixSetA(cs[*second].suffixCode)) {
    // The runner-up has a suffix outside set A and is dropped. The third reading takes its place
    // unless its category is 0, in which case both go.
    if (*third >= 0 && cs[*third].category == 0) {
      *second = -1;
      *third = -1;
    } else {
      *second = *third;
      if (*third >= 0) {
        // The order must follow the promotion, because a returned count of 2 selects whatever
        // stands in the second place.
        word->order[1] = static_cast<std::uint8_t>(*third);
      }
      *third = -1;
    }
  }
  // A runner-up whose stem is at least two syllables longer than a best stem of three or more is
  // dropped with everything behind it, unless it is a plain noun. With a best stem of 6 bytes this
  // begins at 10.
  if (Bytes(b.stem) >= 6 && *second >= 0 && Bytes(cs[*second].stem) >= Bytes(b.stem) + 4 &&
      cs[*second].pattern != kPatternNoun) {
    *second = -1;
    *third = -1;
    return 1;
  }
  if (*second < 0) {
    return 1;
  }
  if (*third < 0) {
    return 2;
  }
  return SelectedCount(*word);
}

// Offers a noun reading beside the first one, or in front of it. A contracted copula reading gets
// a noun as second choice at once; other readings need a word that was not fully analysed and a
// noun stem of four or more syllables with a known tail, whose length decides the place.
void PreferNounReading(WordRecord* word, EngineOptions* /*options*/) {
  const int count = CandidateCount(*word);
  if (SelectedCount(*word) < 1 || count < 2) {
    return;
  }
  WordCandidate* cs = word->candidates;
  const int firstIndex = word->order[0];
  int nounAlt = -1;
  int josaAlt = -1;
  for (int i = 0; i < count; ++i) {
    if (i == firstIndex) {
      continue;
    }
    // The first plain noun is taken, but a later one without a suffix replaces it, so the last
    // suffixless noun wins.
    if (cs[i].pattern == kPatternNoun && (nounAlt < 0 || cs[i].suffixCode == 0)) {
      nounAlt = i;
    } else if (cs[i].pattern == kPatternNounJosa && josaAlt < 0) {
      josaAlt = i;
    }
  }
  const int alt = nounAlt >= 0 ? nounAlt : josaAlt;
  if (alt < 0) {
    return;
  }
  WordCandidate& first = cs[firstIndex];
  if (IsContractedCopulaReading(first)) {
    // Here the noun with a particle is preferred, the reverse of the choice made for alt.
    const int chosen = josaAlt >= 0 ? josaAlt : nounAlt;
    cs[chosen].cost = 70;
    // The entry about to lose the second place moves to where the chosen one stood, so neither is
    // lost or listed twice.
    for (int p = 2; p < count; ++p) {
      if (word->order[p] == chosen) {
        word->order[p] = word->order[1];
      }
    }
    word->order[1] = static_cast<std::uint8_t>(chosen);
    word->selectedCount = 2;
    return;
  }
  if (word->WordStatus == kWordAnalysed || Bytes(cs[alt].stem) < 8) {
    return;
  }
  std::size_t tailBytes = 0;
  if (!FindKnownNounTail(cs[alt].stem, &tailBytes)) {
    return;
  }
  // A known tail of at most two syllables is weak evidence and does not disturb a selection that
  // already offers two readings.
  if (tailBytes <= 4 && SelectedCount(*word) >= 2) {
    return;
  }
  if (tailBytes >= 6) {
    // The alternative moves to the front; the entries before its old place
    // move back by one, so that `order` stays a list of distinct entries.
    int from = count - 1;
    for (int p = 0; p < count; ++p) {
      if (word->order[p] == alt) {
        from = p;
        break;
      }
    }
    // With order 2, 0, 1 and candidate 1 as the alternative, the shift gives 1, 2, 0. The old
    // first reading thus stands second, which the count below relies on.
    for (int p = from; p > 0; --p) {
      word->order[p] = word->order[p - 1];
    }
    word->order[0] = static_cast<std::uint8_t>(alt);
    // The reference still names the former first reading, as the shift moved indices and not
    // candidates.
    cs[alt].cost = first.cost - 10;
    // The former first reading stays selected just when its own stem also ends in a known noun.
    word->selectedCount = HasKnownNounTail(first.stem) ? 2 : 1;
    return;
  }
  cs[alt].cost = 70;
  for (int p = 2; p < count; ++p) {
    if (word->order[p] == alt) {
      word->order[p] = word->order[1];
    }
  }
  word->order[1] = static_cast<std::uint8_t>(alt);
  word->selectedCount = 2;
}

// Selects the first plain noun without a suffix and returns its index, or -1 if there is none. A
// cost of 65 or more is lowered to 35 so that the noun can compete. The index is returned even if
// the noun was selected before or no place was free.
int AddPlainNounAlternative(WordRecord* word) {
  const int count = CandidateCount(*word);
  for (int i = 0; i < count; ++i) {
    WordCandidate& c = word->candidates[i];
    if (c.pattern == kPatternNoun && c.suffixCode == 0) {
      if (c.cost >= 65) {
        c.cost = 35;
      }
      AppendToSelection(word, i);
      return i;
    }
  }
  return -1;
}

void FinalCostAdjust(WordRecord* word, EngineOptions* /*options*/) {
  const std::int32_t weight = PersonNameWeight(word->text);
  // A text of 6 bytes is three EUC-KR syllables. A fully analysed word needs a weight above 1000
  // before the name reading is added.
  if (weight != 0 && std::strlen(word->text) == 6 &&
      (word->WordStatus != kWordAnalysed || weight > 1000)) {
    const int found = AddPlainNounAlternative(word);
    // Category 0 stands for an unknown reading, which other steps reject or charge for, so the
    // added name is marked as presumed.
    if (found >= 0 && word->candidates[found].category == 0) {
      word->candidates[found].category = kPresumedCategory;
    }
  }
  if (SelectedCount(*word) == 0) {
    return;
  }
  WordCandidate& first = word->candidates[word->order[0]];
  const std::size_t stem = Bytes(first.stem);
  if (first.copulaCode == 1 && stem >= 2) {
    // Two stems make the copula 이 doubtful: one ending in an open syllable without the short form,
    // and one with the short form whose last syllable is 이 after an open syllable, where 이 may
    // belong to the noun.
    const bool openStem =
        first.eomiForm != kEomiFormShortCopula && IsOpenSyllable(Last(first.stem));
    const bool iAfterOpen = first.eomiForm == kEomiFormShortCopula && stem > 2 &&
                            Last(first.stem) == syllable::kI &&
                            IsOpenSyllable(SecondLast(first.stem));
    if (openStem || iAfterOpen) {
      const int found = AddPlainNounAlternative(word);
      if (found >= 0) {
        // The copula reading starts 10 behind the noun: a noun lowered to 35 puts it at 45. The
        // adjustments below may still change that distance.
        first.cost = word->candidates[found].cost + 10;
      }
    }
  }
  // The costs must be final before sorting, since the sort uses nothing but them and the tags.
  AdjustSelectedCosts(word);
  SortSelectedByCost(word);
}

void AdjustSelectedCosts(WordRecord* word) {
  // The three words whose copula reading (noun + 이란) is a known trap:
  // 중이란 is the noun 중 with 이란; 호랑이란 and 고양이란 are the animal
  // with the particle 이란.
  static const char kJungIran[] = "\xC1\xDF\xC0\xCC\xB6\xF5";           // 중이란
  static const char kHorangIran[] = "\xC8\xA3\xB6\xFB\xC0\xCC\xB6\xF5"; // 호랑이란
  static const char kGoyangIran[] = "\xB0\xED\xBE\xE7\xC0\xCC\xB6\xF5"; // 고양이란
  WordCandidate* cs = word->candidates;
  // A reading listed twice (a guessed 및 reading) is adjusted once.
  bool adjusted[MaxWordCandidates] = {};
  for (int k = 0; k < SelectedCount(*word); ++k) {
    // An index beyond the candidates is skipped before it is used on either array.
    if (word->order[k] >= MaxWordCandidates || adjusted[word->order[k]]) {
      continue;
    }
    adjusted[word->order[k]] = true;
    WordCandidate& c = cs[word->order[k]];
    // A reading marked by the user dictionary gets 1, the lowest cost this loop leaves, and skips
    // all other rules.
    if (c.userDictionaryMark != 0) {
      c.cost = 1;
      continue;
    }
    // The halving comes before the additions below, so they count in full. A guessed reading with
    // 하 at 45 and a tense bit drops to 22, and the copula rule then makes it 27, if nothing else
    // applies.
    if ((c.prefinal & kPrefinalTenseBits) != 0) {
      c.cost /= 2;
    } else if (c.prefinal != 0) {
      c.cost -= 2;
    }
    if (c.pattern == kPatternPredicateJosa) {
      c.cost += 3;
    }
    if (c.tag == 'Z') {
      if (c.pattern == kPatternUninflected) {
        c.cost /= 2;
      } else {
        c.cost += 10;
      }
    } else if (c.tag == 'N' && IsOne(c.stem)) {
      if (c.pattern == kPatternNounJosa && CategoryHasLetter(c.category, 'P')) {
        c.cost -= 3;
      } else if ((c.copulaCode == 1 && c.eomiForm != kEomiFormShortCopula) ||
                 (c.suffixCode == 0 && c.copulaCode == 0)) {
        c.cost += 7;
      } else {
        c.cost += 10;
      }
    }
    if (c.copulaCode == 1) {
      const CombinationCode head = First(c.eomi);
      if (head == syllable::kNa || head == syllable::kEo) {
        // The empty branch is deliberate in effect: 지 after a stem ending in 페 gets neither the
        // bonus nor the surcharge, as in 페이지, which is a noun of its own.
        c.cost += 5;
      } else if (head == syllable::kJi && Last(c.stem) == kPe) {
      } else if (Bytes(c.stem) > 2 && c.eomiForm != kEomiFormShortCopula &&
                 !IsLoneConsonantEnding(c.eomi)) {
        c.cost -= 11;
      } else {
        c.cost -= 5;
      }
    } else if (c.copulaCode >= 2) {
      c.cost += 5;
    }
    if (c.josaVariant == 2 || c.josaVariant == 3) {
      c.cost += 4;
    } else if (c.josaVariant == 4 || c.josaVariant == 7) {
      // For an unknown stem the cost is set to 110 and replaces everything added so far; a known
      // one pays 20 more.
      if (c.category == 0) {
        c.cost = 110;
      } else {
        c.cost += 20;
      }
    }
    if ((c.eomiForm >= 4 && c.eomiForm <= 9) || c.eomiForm == kEomiFormShortCopula) {
      // An ending form in this group costs 4 more, or 10 with an auxiliary. The short copula form
      // with exactly 기 adds 7 to that, so 11 or 17 in all.
      c.cost += c.auxiliary[0] != '\0' ? 10 : 4;
      if (c.eomiForm == kEomiFormShortCopula && IsExactly(c.eomi, syllable::kGi)) {
        c.cost += 7;
      }
    }
    if (c.eomiForm == kEomiFormNominal) {
      // The text is compared in EUC-KR, unlike the engine text in the stem and ending fields. The
      // match ends the whole adjustment, so later entries keep their costs.
      if (std::strcmp(word->text, kJungIran) == 0) {
        word->selectedCount = 1;
        c.cost = 10;
        return;
      }
      if (std::strcmp(word->text, kHorangIran) == 0 || std::strcmp(word->text, kGoyangIran) == 0) {
        // The second reading moves to the front and is the one kept; with a single entry there is
        // nothing to exchange, and the copula reading stays at a higher cost.
        if (SelectedCount(*word) >= 2) {
          const std::uint8_t t = word->order[0];
          word->order[0] = word->order[1];
          word->order[1] = t;
        }
        word->selectedCount = 1;
        c.cost += 20;
        // The lower limit is repeated because the return skips the one at the end of the loop.
        if (c.cost <= 0) {
          c.cost = 1;
        }
        return;
      }
      c.cost += 4;
    }
    if (c.connective != 0) {
      c.cost += 4;
    }
    // Deductions can take a low cost below 1, so it is raised again and the reading never beats
    // one from the user dictionary.
    if (c.cost <= 0) {
      c.cost = 1;
    }
  }
}

// Clears the old selection, ranks by status, then lets PreferNounReading and FinalCostAdjust
// revise the result. With any other status the selection stays empty and no cost is changed.
void SelectCandidates(WordRecord* word, EngineOptions* options) {
  word->selectedCount = 0;
  for (std::uint8_t& entry : word->order) {
    entry = 0;
  }
  const int count = CandidateCount(*word);
  switch (word->WordStatus) {
  case kWordAnalysed: RankAnalysedCandidates(word, options); break;
  case kWordGuessed:
    RankGuessedCandidates(word);
    if (count >= 2) {
      // Sorting comes first because TrimSelection is given the first three entries as best, second
      // and third. If ranking left at most one entry, the general choice over all candidates is
      // made instead.
      SortSelectedByCost(word);
      if (word->selectedCount <= 1) {
        BestCandidateRoute(word, options);
      } else {
        int best = word->order[0];
        int second = word->order[1];
        int third = word->selectedCount >= 3 ? word->order[2] : -1;
        word->selectedCount =
            static_cast<std::uint8_t>(TrimSelection(word, &best, &second, &third));
      }
    }
    break;
  case kWordFallback: BestCandidateRoute(word, options); break;
  default: return;
  }
  // An analysed word that already offers two readings is left alone, and so is a first reading
  // with subtag 'C', which marks a compound noun from the user dictionary.
  if ((word->selectedCount < 2 || word->WordStatus != kWordAnalysed) && count >= 2 &&
      word->selectedCount >= 1 && word->candidates[word->order[0]].subtag != 'C') {
    PreferNounReading(word, options);
  }
  // This runs even when nothing is selected, because a likely person name can still supply the
  // first entry.
  FinalCostAdjust(word, options);
}

} // namespace qd::hwr::engine
