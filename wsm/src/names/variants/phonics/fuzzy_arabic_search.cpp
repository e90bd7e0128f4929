// Matching signed pattern words against the words of an Arabic text, and
// the two exported searches built on it.
#include "qd_fuzzy_arabic_search.h"

#include "names/variants/phonics/phonic_signature.h"

#include "names/variants/arabic/arabic_mark_order.h"
#include "qd_arabic_letters.h"

#include <vector>

namespace QDNM {

namespace ar = qd::arabic;
namespace {

// The Latin letter that most often starts the romanisation of an Arabic
// letter U+0621..U+067B, 0 where none does.
char QuickieXlit(unsigned short b) {
  // Letters with no case here, such as U+0639, give 0. The caller tests for that before comparing,
  // since a signature's first unit is also 0 when its table knew none of the word's units.
  switch (b) {
  case 0x622:
  case 0x627:
  case 0x649:
  case 0x64E:
  case 0x670:
  case 0x671:
  case 0x672:
  case 0x675: return 'a';
  case 0x626:
  case 0x650:
  case 0x673: return 'i';
  case 0x628:
  case 0x67B: return 'b';
  case 0x629:
  case 0x62D:
  case 0x62E:
  case 0x647: return 'h';
  case 0x62A:
  case 0x62B:
  case 0x637:
  case 0x679:
  case 0x67A: return 't';
  case 0x62C: return 'j';
  case 0x62F:
  case 0x630:
  case 0x636: return 'd';
  case 0x631: return 'r';
  case 0x632:
  case 0x638: return 'z';
  case 0x633:
  case 0x634:
  case 0x635: return 's';
  case 0x63A: return 'g';
  case 0x641: return 'f';
  case 0x642: return 'q';
  case 0x643: return 'k';
  case 0x644: return 'l';
  case 0x645: return 'm';
  case 0x646:
  case 0x64B:
  case 0x64C:
  case 0x64D: return 'n';
  case 0x648: return 'w';
  case 0x64A:
  case 0x678: return 'y';
  case 0x64F:
  case 0x676:
  case 0x677: return 'u';
  default: return 0;
  }
}

// Returns the offset just past the run, which is `from` itself when no Arabic unit stands there
// and `length` when the run reaches the end of the text.
int RunEnd(const unsigned short* text, int length, int from) {
  while (from < length && ar::IsArabicUnit(text[from])) ++from;
  return from;
}

// Only the separators of pattern words are skipped. Two Arabic words joined by a hyphen are
// therefore not neighbours for the multi-word searches.
int SkipSeparators(const unsigned short* text, int length, int from) {
  while (from < length && IsPatternSeparator(text[from])) ++from;
  return from;
}

// One katakana unit anywhere in the pattern is enough to have the text's words signed with the
// Japanese table.
bool HasKatakana(const unsigned short* p, int n) {
  for (int i = 0; i < n; ++i)
    if (IsKatakanaUnit(p[i])) return true;
  return false;
}

// The word rules read a doubled letter as letter, shadda, vowel (a final
// shadda is dropped, the tanween endings are counted from the end), so text
// typed in canonical order (vowel, then shadda) is searched in a copy put
// in that order. Only marks move, so every offset found holds for the
// caller's text.
const unsigned short* InReadingOrder(const unsigned short* text, int length,
                                     std::vector<unsigned short>& copy) {
  // The result points either at the caller's text or into `copy`, so `copy` must stay alive and
  // unchanged for as long as the result is used.
  const std::size_t n = static_cast<std::size_t>(length);
  if (!NeedsShaddaFirst(text, n)) return text;
  copy.assign(text, text + n);
  PutShaddaFirst(copy.data(), n);
  return copy.data();
}

} // namespace

// Scores one run of text against one signed pattern word: 0 for no match, otherwise the 1 to 3 of
// Compare plus a bonus of 0 to 2 for the opening letter. When the signatures differ, the run is
// tried again without its article or its ending.
int FzmMatchEnv::Match(const PhonicSignature& query, int from, int to, int retry) const {
  // A closing sukun, a shadda or a shadda with sukun is left out of the comparison, but never the
  // last remaining unit. The callers keep their own end offset, so the span they report still
  // includes these marks.
  if (to - from > 1 && text[to - 1] == ar::kSukun) {
    --to;
    if (to - from > 1 && text[to - 1] == ar::kShadda) --to;
  } else if (to - from > 1 && text[to - 1] == ar::kShadda) {
    --to;
  }
  // A pattern word without any class matches nothing; otherwise it would equal every text word
  // that also has none.
  if (to <= from || query.count == 0) return 0;
  const unsigned short* w = text + from;
  const int n = to - from;
  PhonicSignature word;
  word.Phonalize(w, n, *table);
  const unsigned short lastUnit = w[n - 1];
  // A written short vowel at the end may add a class that the pattern lacks, so in that case the
  // word may be one class longer.
  const int cmp = query.Compare(word, ar::IsShortVowel(lastUnit));
  if (cmp > 0) {
    const unsigned short b = w[0];
    const unsigned short ch = query.first;
    const bool ae = ch == 'a' || ch == 'e';
    const unsigned short next = n > 1 ? w[1] : 0;
    int bonus;
    // The order of these tests matters, as the special pairings come before the general case of
    // the same letter. A word starting with U+0628 whose classes equal those of a query starting
    // with 'b' gets 2 from Compare and 2 here, so 4; a query starting with 'p' would get 3.
    if (b < 0x621)
      bonus = 0;
    else if (ae && FindAl(w, n) > 0)
      bonus = 2;
    else if (b == 0x625 && ch == 'i')
      bonus = 2;
    else if (b == 0x623)
      bonus =
          ((next == ar::kFatha && ae) || (next == ar::kDamma && (ch == 'o' || ch == 'u'))) ? 2 : 1;
    else if (b == 0x625)
      bonus = 1;
    else if (b == ar::kAlef) {
      // After alef and damma, a query starting with 'o', 'u' or 'i' earns 2 and any other earns 1.
      if (next == ar::kFatha && ae)
        bonus = 2;
      else if (next == ar::kDamma)
        bonus = (ch == 'o' || ch == 'u') ? 2 : 1 + (ch == 'i' ? 1 : 0);
      else
        bonus = 1;
    } else if (b == 0x671)
      bonus = (next == 0x644 && ae) ? 2 : 1;
    else if (b <= 0x67B)
      bonus = (QuickieXlit(b) != 0 && ch == QuickieXlit(b)) ? 2 : 1;
    else if (b == 0x6CC && ch == 'y')
      bonus = 2;
    else
      bonus = 1;
    return cmp + bonus;
  }
  // A shortened word is not shortened again, so the recursion goes one level deep and dropping the
  // article is never combined with dropping an ending.
  if (retry) return 0;
  const int k = FindAl(w, n);
  // The article is dropped only when the pattern does not itself start with "al". A word
  // consisting of nothing but the article then fails.
  if (!query.startsWithAl && k > 0) return k < n ? Match(query, from + k, to, 1) : 0;
  // The fathatan is first dropped together with the unit before it, which may be its alef, and
  // then alone. The length tests keep at least one unit to compare.
  if (lastUnit == ar::kFathatan) {
    const int r = n > 2 ? Match(query, from, to - 2, 1) : 0;
    if (r) return r;
    return n > 1 ? Match(query, from, to - 1, 1) : 0;
  }
  // Handles the ending typed the other way round, fathatan before its seat, as well as a plain
  // final alef. A five-unit word ending in fathatan and alef is compared again as its first three
  // units.
  if ((n >= 2 && (w[n - 2] == ar::kFathatan || w[n - 2] == ar::kAlef)) || lastUnit == ar::kAlef) {
    const int r = n > 2 ? Match(query, from, to - 2, 1) : 0;
    if (r) return r;
  }
  if (ar::IsTanwin(lastUnit) && n > 1) return Match(query, from, to - 1, 1);
  return 0;
}

// Takes the first run that matches, not the best one. A start inside a word makes the run begin
// there, and the result is left untouched when nothing is found.
int FzmMatchEnv::SearchForwards(const unsigned short* pattern, int n, fuzzy_search_result* result,
                                int start) const {
  PhonicSignature query;
  query.Phonalize(pattern, n, EnglishTable);
  int a = start;
  while (a < length) {
    if (!ar::IsArabicUnit(text[a])) {
      ++a;
      continue;
    }
    const int c = RunEnd(text, length, a);
    const int score = Match(query, a, c, 0);
    if (score > 0) {
      result->score = score;
      result->start = a;
      result->end = c;
      return 1;
    }
    a = c;
  }
  return 0;
}

// Here `c` is an exclusive end. Only text before `start` is looked at, so a word that straddles
// `start` is tested up to that offset and no further.
int FzmMatchEnv::SearchBackwards(const unsigned short* pattern, int n, fuzzy_search_result* result,
                                 int start) const {
  PhonicSignature query;
  query.Phonalize(pattern, n, EnglishTable);
  int c = start;
  while (c > 0) {
    if (!ar::IsArabicUnit(text[c - 1])) {
      --c;
      continue;
    }
    int a = c;
    while (a > 0 && ar::IsArabicUnit(text[a - 1])) --a;
    const int score = Match(query, a, c, 0);
    if (score > 0) {
      result->score = score;
      result->start = a;
      result->end = c;
      return 1;
    }
    c = a;
  }
  return 0;
}

// Matches the pattern's words, in order, against neighbouring runs of the text, one run to a word.
// The flags decide how much of the text and of the pattern has to be used up.
int FuzzySearchKey::MultiSearchForward(const unsigned short* text, int textLength, int start,
                                       fuzzy_search_result* result, int flags) const {
  if (words < 1) return 0;
  const FzmMatchEnv env{text, textLength,
                        (flags & FUZZY_ARABIC_KATAKANA) ? &JArabicTable : &EArabicTable};
  const auto report = [&](int matched, int sum, int first, int end) {
    // The average is rounded to the nearest whole number: scores of 4 and 3 give (1 + 7) / 2 = 4.
    result->score = (matched / 2 + sum) / matched;
    result->start = first;
    // Under the prefix flag `end` is an offset into the pattern, behind the last word matched, and
    // not an offset into the text.
    result->end = (flags & FUZZY_ARABIC_PREFIX)
                      ? signatures[static_cast<std::size_t>(matched - 1)].endOffset
                      : end;
    return 1;
  };
  // The attempt that ran into the end of the text, for a partial match.
  int partialSum = 0, partialWords = 0, partialEnd = 0;
  int pos = start;
  while (pos < textLength) {
    if (!ar::IsArabicUnit(text[pos])) {
      ++pos;
      continue;
    }
    const int first = pos;
    int a = pos, c = RunEnd(text, textLength, pos), sum = 0;
    // No bound is needed on j: the last pattern word either fails or returns, so j stays below
    // `words`.
    for (int j = 0;; ++j) {
      const int score = env.Match(signatures[static_cast<std::size_t>(j)], a, c, 0);
      if (score == 0) {
        if (flags & FUZZY_ARABIC_WHOLE) return 0;
        pos = c;
        break;
      }
      sum += score;
      const bool all = j + 1 == words;
      if (all || c >= textLength) {
        // A whole match has to end exactly where the text does; even a trailing space makes it
        // fail.
        if ((flags & FUZZY_ARABIC_WHOLE) && c < textLength) return 0;
        // With the prefix flag the text may run out before the pattern does, so two matched words
        // out of three are reported as a match.
        if ((flags & FUZZY_ARABIC_PREFIX) || all) return report(j + 1, sum, first, c);
        partialSum = sum;
        partialWords = j + 1;
        partialEnd = c;
        pos = c;
        break;
      }
      const int q = SkipSeparators(text, textLength, c);
      if (q < textLength && ar::IsArabicUnit(text[q])) {
        a = q;
        c = RunEnd(text, textLength, q);
        continue;
      }
      pos = c; // abandoned: resume behind the last matched run
      break;
    }
  }
  // The average covers only the words that matched, and the start is given as 0 wherever the
  // attempt began.
  if (partialSum > 0 && (flags & FUZZY_ARABIC_PARTIAL_END) && (flags & FUZZY_ARABIC_WHOLE))
    return report(partialWords, partialSum, 0, partialEnd);
  return 0;
}

int FuzzySearchKey::MultiSearchBackward(const unsigned short* text, int textLength, int start,
                                        fuzzy_search_result* result, int flags) const {
  if (words < 1) return 0;
  const FzmMatchEnv env{text, textLength,
                        (flags & FUZZY_ARABIC_KATAKANA) ? &JArabicTable : &EArabicTable};
  for (int off = start - 1; off >= 0; --off) {
    if (!ar::IsArabicUnit(text[off])) continue;
    int a = off;
    while (a > 0 && ar::IsArabicUnit(text[a - 1])) --a;
    // Words are still read forwards from the run found. The run is taken to its real end, so a
    // match may reach beyond `start`, unlike in SearchBackwards.
    int ra = a, rc = RunEnd(text, textLength, a), sum = 0;
    for (int j = 0; j < words; ++j) {
      const int score = env.Match(signatures[static_cast<std::size_t>(j)], ra, rc, 0);
      if (score == 0) {
        if (j == 0 && (flags & FUZZY_ARABIC_WHOLE)) return 0;
        break;
      }
      sum += score;
      if (j + 1 == words) {
        // The average is cut off here, not rounded: scores of 4 and 3 give 3.
        result->score = sum / words;
        result->start = a;
        result->end = rc;
        return 1;
      }
      const int q = SkipSeparators(text, textLength, rc);
      if (q >= textLength || !ar::IsArabicUnit(text[q])) break;
      ra = q;
      rc = RunEnd(text, textLength, q);
    }
    off = a; // every offset of this run gives the same attempt
  }
  return 0;
}

} // namespace QDNM

namespace {

// The caller must set `mode` to 1 before the call. The null test on `result` comes first because
// its field is read next.
bool ValidCall(const unsigned short* text, int textLength, const unsigned short* pattern,
               int patternLength, const fuzzy_search_result* result) {
  return result && result->mode == 1 && text && pattern && textLength >= 1 && patternLength >= 1;
}

} // namespace

// Returns 1 for a match, 0 for none and -1 for bad arguments. A backward search looks from
// `before`, a forward one from `after`.
int fuzzy_Arabic_search(const unsigned short* text, int textLength, const unsigned short* pattern,
                        int patternLength, fuzzy_search_result* result, int before, int after,
                        int backward) {
  using namespace QDNM;
  if (!ValidCall(text, textLength, pattern, patternLength, result)) return -1;
  if (before < 0 || before > after || after > textLength) return -1;
  // Declared at this level because `text` may point into it until the function returns.
  std::vector<unsigned short> reordered;
  text = InReadingOrder(text, textLength, reordered);
  const bool kana = HasKatakana(pattern, patternLength);
  const int words = CountPatternWords(pattern, patternLength);
  if (words < 1) return 0;
  if (words > 1) {
    FuzzySearchKey key;
    key.Phonalize(pattern, patternLength, words);
    const int flags = kana ? FUZZY_ARABIC_KATAKANA : 0;
    return backward ? key.MultiSearchBackward(text, textLength, before, result, flags)
                    : key.MultiSearchForward(text, textLength, after, result, flags);
  }
  const FzmMatchEnv env{text, textLength, kana ? &JArabicTable : &EArabicTable};
  return backward ? env.SearchBackwards(pattern, patternLength, result, before)
                  : env.SearchForwards(pattern, patternLength, result, after);
}

int fuzzy_Arabic_match(const unsigned short* text, int textLength, const unsigned short* pattern,
                       int patternLength, fuzzy_search_result* result, int flags) {
  using namespace QDNM;
  if (!ValidCall(text, textLength, pattern, patternLength, result)) return -1;
  // The flag is only ever added, so a caller that sets it keeps it for a Latin pattern too.
  if (HasKatakana(pattern, patternLength)) flags |= FUZZY_ARABIC_KATAKANA;
  std::vector<unsigned short> reordered;
  text = InReadingOrder(text, textLength, reordered);
  FuzzySearchKey key;
  // The -1 makes Phonalize count the words itself. A pattern of separators alone leaves none, and
  // the search then returns 0.
  key.Phonalize(pattern, patternLength, -1);
  return key.MultiSearchForward(text, textLength, 0, result, flags);
}
