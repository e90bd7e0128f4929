// The search walks the rest R of the noun (n bytes) on one alternative at a
// time. At each step it prefers, in order: a long known prefix of five
// syllables or more, a known prefix of four or three syllables, and a known
// two-syllable prefix; unknown syllables stay pending until a known piece
// follows and are then settled as a piece of their own (or joined to the
// piece before). Before it commits to a prefix it copies the alternative
// into a free slot so that the other readings are explored too, which is
// what bounds the search: at most 49 slots, branching on pending syllables
// only while fewer than 25 are in use and the extra three-syllable branch
// only while at most 3 are.
//
// Pieces come from user patterns as well as from the search, so every
// finished alternative is checked at the end: one whose pieces do not add
// up to the noun is dropped, and the callers can cut the noun by the
// lengths of the alternatives they get without looking.
#include "engine/noun_split_search.h"

#include <algorithm>
#include <cstring>

#include "engine/combination_code.h"
#include "engine/decomposition_pattern.h"
#include "engine/main_dictionary.h"

namespace qd::hwr::engine {

namespace {

constexpr int kCompoundCategory = 100;
constexpr int kShortestLongPrefix = 10;
constexpr int kLastPieceIndex = 15;

bool IsKnownCategory(int category) { return category != 0 && category != kCompoundCategory; }

void SetKnown(SplitAlternative& alternative, int piece, bool known) {
  if (piece >= 8) {
    return;
  }
  const auto bit = static_cast<std::uint8_t>(1u << piece);
  alternative.known =
      static_cast<std::uint8_t>(known ? alternative.known | bit : alternative.known & ~bit);
}

bool IsKnown(const SplitAlternative& alternative, int piece) {
  return piece < 8 && (alternative.known >> piece & 1) != 0;
}

class NounSplitSearch {
 public:
  explicit NounSplitSearch(SplitAlternative* slots) : slots_(slots) {}

  // SearchNounSplits: rest R of n bytes on slot a, next piece k, pending
  // unknown syllables u, slots in use m; returns the new m.
  int SearchNounSplits(const char* rest, int n, int a, int k, int u, int m);

 private:
  // Settles the pending syllables on A; returns the next piece index.
  static int Settle(SplitAlternative& alternative, int k, int u);
  // Places the digits of a prefix of `length` bytes from piece k on;
  // returns the last piece index used.
  static int Place(SplitAlternative& alternative, int k, const std::string& digits, int length);
  // Copies slot `from` to slot `to` (all piece lengths) with the score, as
  // not completed; false when `to` lies outside the array.
  bool Copy(int from, int to, std::int32_t score);

  SplitAlternative* slots_;
};

int NounSplitSearch::Settle(SplitAlternative& alternative, int k, int u) {
  if (u <= 0) {
    return k;
  }
  if (u != 1) {
    alternative.score += 20;
  } else if (k > 0 && alternative.length[k - 1] == 2) {
    alternative.score += 17;
  } else {
    alternative.score += 100;
  }
  if (k > 0 && u == 1) {
    alternative.length[k - 1] = static_cast<std::uint8_t>(alternative.length[k - 1] + 1);
    SetKnown(alternative, k - 1, false);
    return k;
  }
  alternative.length[k] = static_cast<std::uint8_t>(u);
  SetKnown(alternative, k, false);
  return k + 1;
}

int NounSplitSearch::Place(SplitAlternative& alternative, int k, const std::string& digits,
                           int length) {
  int last = k;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    last = k + static_cast<int>(i);
    alternative.length[last] =
        static_cast<std::uint8_t>(digits[i] == '0' ? length / 2 : digits[i] - '0');
    SetKnown(alternative, last, true);
  }
  return last;
}

bool NounSplitSearch::Copy(int from, int to, std::int32_t score) {
  if (to < 0 || to >= static_cast<int>(kSplitAlternativeSlots)) {
    return false;
  }
  slots_[to] = slots_[from];
  slots_[to].score = score;
  // Every copy is worked on further and is not completed until the search
  // reaches the end of the noun on it; a count carried over from a
  // completed original would pass for one (and hide from the branch on
  // pending syllables whether the deeper search took the slot).
  slots_[to].count = 0;
  return true;
}

int NounSplitSearch::SearchNounSplits(const char* rest, int n, int a, int k, int u, int m) {
  if (n > static_cast<int>(kLongestSearchedNoun)) {
    return m;
  }
  SplitAlternative* A = &slots_[a];
  if (k >= kLastPieceIndex) {
    A->count = static_cast<std::uint8_t>(k);
    if (k == kLastPieceIndex) {
      const int left = u + n / 2;
      if (left == 1) {
        A->length[14] = static_cast<std::uint8_t>(A->length[14] + 1);
      } else if (left > 0) {
        A->count = 16;
        A->length[15] = static_cast<std::uint8_t>(left);
        SetKnown(*A, 15, false);
      }
    }
    return m;
  }
  if (n == 0) {
    A->count = static_cast<std::uint8_t>(k);
    return m;
  }
  if (n == 2) {
    if (k <= 1 || A->length[k - 1] != 2) {
      A->length[k] = 1;
      SetKnown(*A, k, false);
      A->count = static_cast<std::uint8_t>(k + 1);
    } else {
      A->length[k - 1] = 3;
      SetKnown(*A, k - 1, false);
      A->score += 8;
      A->count = static_cast<std::uint8_t>(k);
    }
    return m;
  }
  if (n == 4) {
    if (MainDictionaryLookupNoun(rest, 4) != 0) {
      if (u > 0) {
        if (k == 0 && u == 2) {
          if (m + 1 > 48) {
            return m;
          }
          SplitAlternative& whole = slots_[a + 1];
          whole = SplitAlternative{};
          whole.count = 1;
          whole.length[0] = 4;
          whole.score = 15;
          ++m;
        }
        k = Settle(*A, k, u);
      }
      A->length[k] = 2;
      SetKnown(*A, k, true);
      A->score += 2;
      A->count = static_cast<std::uint8_t>(k + 1);
      return m;
    }
    A->length[k] = static_cast<std::uint8_t>(u + 2);
    SetKnown(*A, k, false);
    A->score += 20;
    if (k == 1 && u == 0 && A->length[0] == 2) {
      if (m + 1 > 48) {
        return m;
      }
      SplitAlternative& whole = slots_[a + 1];
      whole = SplitAlternative{};
      whole.count = 1;
      whole.length[0] = 4;
      whole.score = 15;
      ++m;
    }
    A->count = static_cast<std::uint8_t>(k + 1);
    return m;
  }

  // A long known prefix.
  if (n >= kShortestLongPrefix) {
    std::size_t length = 0;
    const std::string digits = LongestKnownPrefix(rest, &length);
    if (!digits.empty()) {
      if (digits.size() > 1) {
        A->score -= 20;
      }
      k = Settle(*A, k, u);
      const int last = Place(*A, k, digits, static_cast<int>(length));
      if (last < kLastPieceIndex) {
        return SearchNounSplits(rest + length, n - static_cast<int>(length), a, last + 1, 0, m);
      }
      A->count = static_cast<std::uint8_t>(last + 1);
      return m;
    }
  }

  bool taken = false;
  const std::int32_t entryScore = A->score;
  const std::uint8_t entryKnown = A->known;

  // A known prefix of four syllables, else of three.
  std::string digits = n >= 8 ? KnownNounPrefix(rest, 8) : std::string();
  if (!digits.empty()) {
    if (digits.size() > 1) {
      A->score = entryScore - 15;
    }
    k = Settle(*A, k, u);
    const int last = Place(*A, k, digits, 8);
    if (last > 14) {
      A->count = static_cast<std::uint8_t>(last + 1);
    } else {
      m = SearchNounSplits(rest + 8, n - 8, a, last + 1, 0, m);
    }
    if (n == 8) {
      return m;
    }
    if (n > 10 && ((A->count == 2 && A->known == 3) || (A->count == 3 && A->known == 7) ||
                   (A->count == 4 && A->known == 15))) {
      return m;
    }
    if (k > 0) {
      Copy(a, a + 1, entryScore);
      u = 0;
      ++m;
      ++a;
      A = &slots_[a];
      if (m >= 49) {
        return m - 1;
      }
    }
    taken = true;
  } else if (!(digits = KnownNounPrefix(rest, 6)).empty()) {
    if (digits.size() > 1) {
      A->score = n == 8 ? 10 : entryScore - 10;
    }
    k = Settle(*A, k, u);
    const int last = Place(*A, k, digits, 6);
    if (last > 14) {
      A->count = static_cast<std::uint8_t>(last + 1);
    } else {
      m = SearchNounSplits(rest + 6, n - 6, a, last + 1, 0, m);
    }
    if (n == 6) {
      return m;
    }
    u = 0;
    taken = true;
  } else if (n == 6) {
    // Three syllables and no known three-syllable noun.
    const bool firstTwoKnown = !KnownNounPrefix(rest, 4).empty();
    if (!KnownNounPrefix(rest + 2, 4).empty()) {
      if (u > 0) {
        A->length[k] = static_cast<std::uint8_t>(u + 1);
        SetKnown(*A, k, false);
        A->length[k + 1] = 2;
        SetKnown(*A, k + 1, true);
        A->score += 20;
        A->count = static_cast<std::uint8_t>(k + 2);
        return m;
      }
      A->length[k] = 3;
      SetKnown(*A, k, false);
      A->count = static_cast<std::uint8_t>(k + 1);
      A->score += 10;
      if (!firstTwoKnown) {
        A->score += 10;
      }
      if (m + 1 >= 49 || k == 0) {
        return m;
      }
      Copy(a, m, A->score);
      SplitAlternative& other = slots_[m];
      other.length[k - 1] = static_cast<std::uint8_t>(other.length[k - 1] + 1);
      SetKnown(other, k - 1, false);
      other.length[k] = 2;
      SetKnown(other, k, true);
      other.count = static_cast<std::uint8_t>(k + 1);
      return m + 1;
    }
    A->length[k] = static_cast<std::uint8_t>(u + 3);
    SetKnown(*A, k, false);
    A->score += u > 0 || !firstTwoKnown ? 20 : 8;
    A->count = static_cast<std::uint8_t>(k + 1);
    return m;
  }

  if (KnownNounPrefix(rest, 4).empty()) {
    // The first syllable joins the pending unknown ones.
    if (taken) {
      return m;
    }
    return SearchNounSplits(rest + 2, n - 2, a, k, u + 1, m);
  }

  // The first two syllables are known: branch on the pending ones first.
  if (m < 25 && (u == 1 || u == 2)) {
    Copy(a, m, taken ? entryScore : A->score);
    slots_[m].known = entryKnown;
    const int w = SearchNounSplits(rest + 2, n - 2, a, k, u + 1, m + 1);
    if (w > m && slots_[m].count != 0) {
      return w - 1;
    }
    a = m;
    A = &slots_[a];
    m = w;
  }

  // The noun-first alternative.
  int working = a;
  if (taken) {
    if (m <= 48) {
      if (m + 1 >= 49) {
        return m;
      }
      Copy(a, m, entryScore);
      slots_[m].known = entryKnown;
      working = m;
      ++m;
    }
  } else {
    k = Settle(*A, k, u);
  }
  SplitAlternative& W = slots_[working];
  W.length[k] = 2;
  SetKnown(W, k, true);
  const std::int32_t before = A->score;
  W.score += 2;
  if (k > 14) {
    // No piece index is left for the rest: it joins this last piece.
    W.length[k] = static_cast<std::uint8_t>(n / 2);
    SetKnown(W, k, n == 4);
    W.count = static_cast<std::uint8_t>(k + 1);
  } else {
    m = SearchNounSplits(rest + 4, n - 4, working, k + 1, 0, m);
  }

  // The extra branch of an unknown three-syllable piece.
  if (n > 8 && !taken && m <= 3 && k < 15 && m < 48) {
    Copy(a, m, before);
    SplitAlternative& other = slots_[m];
    other.known = entryKnown;
    other.length[k] = 3;
    SetKnown(other, k, false);
    other.score += 10;
    return SearchNounSplits(rest + 6, n - 6, m, k + 1, 0, m + 1);
  }
  return m;
}

bool AllSyllableCodes(const char* text, std::size_t length) {
  if (length % 2 != 0) {
    return false;
  }
  for (std::size_t i = 0; i < length; i += 2) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80 || lead == kEscapeByte) {
      return false;
    }
  }
  return true;
}

// The pieces of the whole noun's own pattern: digits 1-9 that add up to
// its syllables, or a first digit '0' (no split). False when they do not
// fit, and the pattern then counts as none.
bool PlaceWholePattern(const std::string& digits, std::size_t length, SplitAlternative& out) {
  out = SplitAlternative{};
  if (digits.empty()) {
    return false;
  }
  if (digits[0] == '0') {
    return true;
  }
  if (digits.size() > kMostSplitPieces || digits.find('0') != std::string::npos ||
      !PatternPiecesFit(digits, length, 2)) {
    return false;
  }
  for (std::size_t i = 0; i < digits.size(); ++i) {
    out.length[i] = static_cast<std::uint8_t>(digits[i] - '0');
  }
  out.count = static_cast<std::uint8_t>(digits.size());
  return true;
}

bool PiecesAddUp(const SplitAlternative& alternative, std::size_t syllables) {
  if (alternative.count > kMostSplitPieces) {
    return false;
  }
  std::size_t sum = 0;
  for (int i = 0; i < alternative.count; ++i) {
    if (alternative.length[i] == 0) {
      return false;
    }
    sum += alternative.length[i];
  }
  return sum == syllables;
}

void Score(SplitAlternative& alternative) {
  if (alternative.count == 1) {
    alternative.score += 100;
    return;
  }
  for (int i = 0; i < alternative.count; ++i) {
    const int length = alternative.length[i];
    const int neighbour = i == 0 ? alternative.length[1] : alternative.length[i - 1];
    alternative.score += IsKnown(alternative, i) && length > 1 && length + 1 >= neighbour ? -3 : 5;
  }
}

bool SamePieces(const SplitAlternative& x, const SplitAlternative& y) {
  return x.count == y.count && std::equal(x.length, x.length + x.count, y.length);
}

// Of equal scores, 2 + 3 goes before 3 + 2 at the first place they differ.
bool PreferredOnTie(const SplitAlternative& later, const SplitAlternative& earlier) {
  const int pieces = std::min(earlier.count, later.count);
  for (int p = 0; p < pieces; ++p) {
    if (earlier.length[p] != later.length[p]) {
      return p + 1 < 18 && earlier.length[p] == 3 && earlier.length[p + 1] == 2 &&
             later.length[p] == 2 && later.length[p + 1] == 3;
    }
  }
  return false;
}

} // namespace

std::string KnownNounPrefix(const char* text, std::size_t length) {
  if (length < 2 || length > kLongestSearchedNoun) {
    return {};
  }
  const std::string digits = LookupDecompositionPatternOf(text, length);
  if (!digits.empty() && PatternPiecesFit(digits, length, 2)) {
    return digits;
  }
  if (IsKnownCategory(MainDictionaryLookupNoun(text, length))) {
    return "0";
  }
  return {};
}

std::string LongestKnownPrefix(const char* text, std::size_t* length) {
  const std::size_t n = std::strlen(text);
  for (std::size_t l = n - n % 2; l >= kShortestLongPrefix && n >= kShortestLongPrefix; l -= 2) {
    std::string digits = KnownNounPrefix(text, l);
    if (!digits.empty()) {
      if (length != nullptr) {
        *length = l;
      }
      return digits;
    }
  }
  return {};
}

bool FindKnownNounTail(const char* text, std::size_t* length) {
  const std::size_t n = std::strlen(text);
  if (length != nullptr) {
    *length = 0;
  }
  if (n <= 7) {
    return false;
  }
  for (std::size_t start = 4; n - start >= 4; start += 2) {
    if (length != nullptr) {
      *length = n - start;
    }
    if (!KnownNounPrefix(text + start, n - start).empty()) {
      return true;
    }
  }
  return false;
}

int FindNounSplits(const char* text, SplitAlternative* alternatives, int* patternFlag) {
  if (patternFlag != nullptr) {
    *patternFlag = 0;
  }
  const std::size_t n = std::strlen(text);
  // The pattern's pieces are syllables: a text with one-byte characters
  // cannot be cut by it.
  const std::string whole = AllSyllableCodes(text, n) ? LookupDecompositionPattern(text) : "";
  if (!whole.empty() && PlaceWholePattern(whole, n, alternatives[0])) {
    if (patternFlag != nullptr) {
      *patternFlag = 1;
    }
    return 1;
  }
  if (n <= 6 || n > kLongestSearchedNoun || !AllSyllableCodes(text, n)) {
    alternatives[0] = SplitAlternative{};
    return 1;
  }
  std::fill(alternatives, alternatives + kSplitAlternativeSlots, SplitAlternative{});
  NounSplitSearch search(alternatives);
  int count = search.SearchNounSplits(text, static_cast<int>(n), 0, 0, 0, 1);
  // The search keeps to 49 slots; the clamp only keeps the array's bound.
  count = std::clamp(count, 1, static_cast<int>(kSplitAlternativeSlots));
  for (int j = 0; j < count; ++j) {
    if (alternatives[j].count != 0 && !PiecesAddUp(alternatives[j], n / 2)) {
      alternatives[j].count = 0;
    }
  }

  for (int j = 0; j < count;) {
    if (alternatives[j].count == 0 && j > 0) {
      alternatives[j] = alternatives[count - 1];
      --count;
      continue;
    }
    Score(alternatives[j]);
    ++j;
  }

  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count;) {
      if (SamePieces(alternatives[i], alternatives[j])) {
        alternatives[i].score = std::min(alternatives[i].score, alternatives[j].score);
        alternatives[j] = alternatives[count - 1];
        --count;
        continue;
      }
      if (alternatives[j].score < alternatives[i].score ||
          (alternatives[j].score == alternatives[i].score &&
           PreferredOnTie(alternatives[j], alternatives[i]))) {
        std::swap(alternatives[i], alternatives[j]);
      }
      ++j;
    }
  }
  return count;
}

} // namespace qd::hwr::engine
