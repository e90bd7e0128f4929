// The orthography-tolerant Arabic search and its root test.
//
// Literal mode tries each candidate position in turn and walks the pattern
// against the text one unit against one unit. Units agree when they are
// equal, when both are white space (the rest of each run is then passed
// over), when both are alef forms (patterns of two units or more only, so
// that a lone alef still finds only itself), when both are yeh forms, or
// with ARABIC_SEARCH_IGNORE_CASE when they are one ASCII letter in two
// cases. On a disagreement, ARABIC_SEARCH_SKIP_MARKS passes over the marks
// on both sides once and compares again; otherwise a tatweel in the text is
// passed over and anything else ends the candidate. Marks that follow a
// match belong to it.
//
// Root mode reduces the pattern to its radicals and tests each word of the
// text with Match: the radicals must appear in order, and the letters
// between and around them must be ones that the language puts there as
// augments (RadBreak below says which may stand where).
#include "qd_arabic_orthographic_search.h"

#include "qd_arabic_letters.h"

namespace {

using qd::arabic::kAlef;
using qd::arabic::kAlefHamzaAbove;
using qd::arabic::kAlefHamzaBelow;
using qd::arabic::kAlefMadda;
using qd::arabic::kFarsiYeh;
using qd::arabic::kFatha;
using qd::arabic::kHamza;
using qd::arabic::kLam;
using qd::arabic::kTatweel;
using qd::arabic::kWasla;
using qd::arabic::kWaw;
using qd::arabic::kWawHamza;
using qd::arabic::kYeh;
using qd::arabic::kYehHamza;

// Tatweel, the vowel and other marks U+064B..U+0653, superscript alef.
bool IsMark(unsigned short u) {
  return u == kTatweel || (u >= 0x064B && u <= 0x0653) || u == 0x0670;
}

bool IsAlef(unsigned short u) {
  return u == kAlef || u == kAlefHamzaAbove || u == kAlefHamzaBelow || u == kWasla;
}

bool IsYeh(unsigned short u) { return u == kYeh || u == kFarsiYeh; }

bool IsSpace(unsigned short u) { return u == 0x20 || u == 0x3000 || (u >= 0x09 && u <= 0x0D); }

bool IsAsciiLetter(unsigned short u) { return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'); }

// The letters that make up Arabic words in root mode.
bool IsWordLetter(unsigned short u) {
  return (u >= 0x0621 && u <= 0x0656) || (u >= 0x0670 && u <= 0x06DC) ||
         (u >= 0x06FA && u <= 0x06FE);
}

// A letter as an augment in a word built on a root: bit 1 set, it may not
// stand before the first radical; bit 2 not between the first and second;
// bit 4 not between the second and third; bit 8 not between the third and a
// fourth radical, nor after the last. One entry per unit U+0621..U+0652.
constexpr unsigned char kRadBreak[] = {
    0x08, 0x08, 0x08, 0x08, 0x08, 0x08,             // hamza and the letters seating one
    0x00,                                           // alef
    0x0E,                                           // beh
    0x06,                                           // teh marbuta
    0x00,                                           // teh
    0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,             // theh, jeem, hah, khah, dal, thal
    0x0F, 0x0F,                                     // reh, zain
    0x0E,                                           // seen
    0x0F,                                           // sheen
    0x0D, 0x0D, 0x0D, 0x0D,                         // sad, dad, tah, zah
    0x0F, 0x0F,                                     // ain, ghain
    0x00, 0x00, 0x00, 0x00, 0x00,                   // U+063B..U+063F
    0x00,                                           // tatweel
    0x0E,                                           // feh
    0x0F,                                           // qaf
    0x06,                                           // kaf
    0x0E,                                           // lam
    0x06,                                           // meem
    0x00,                                           // noon
    0x06,                                           // heh
    0x00,                                           // waw
    0x06,                                           // alef maksura
    0x00,                                           // yeh
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // U+064B..U+0652
};
static_assert(sizeof kRadBreak == 0x0652 - 0x0621 + 1, "one entry per unit U+0621..U+0652");

// Units outside the table may stand nowhere but as radicals.
unsigned RadBreak(unsigned short u) {
  return u >= 0x0621 && u <= 0x0652 ? kRadBreak[u - 0x0621] : 0xFFFFFFFFu;
}

bool IsHamzaSeat(unsigned short u) {
  return u == kAlefMadda || u == kAlefHamzaAbove || u == kWawHamza || u == kYehHamza;
}

bool IsWeakRadical(unsigned short u) {
  return u == kAlef || u == kFarsiYeh || u == kWaw || u == kYeh;
}

struct LiteralSearch {
  const unsigned short* text;
  int textLength;
  const unsigned short* pattern;
  int patternLength;
  int flags;
  int limit; // the end of the text that a match may reach

  bool Agree(unsigned short t, unsigned short p) const {
    if (t == p) return true;
    if (patternLength > 1 && IsAlef(t) && IsAlef(p)) return true;
    if (IsYeh(t) && IsYeh(p)) return true;
    return (flags & ARABIC_SEARCH_IGNORE_CASE) != 0 && IsAsciiLetter(t) && IsAsciiLetter(p) &&
           (t | 0x20) == (p | 0x20);
  }

  // Compares the pattern with the text from `candidate`; on a match stores
  // the text position reached in *end.
  bool MatchAt(int candidate, int* end) const {
    const bool skipMarks = (flags & ARABIC_SEARCH_SKIP_MARKS) != 0;
    int i = candidate;
    int j = 0;
    bool marksPassed = false; // at this step of the pattern
    while (j < patternLength) {
      if (i >= limit) {
        // The text ended first: only marks of the pattern may remain.
        if ((flags & ARABIC_SEARCH_BACKWARD) != 0 || !skipMarks) return false;
        while (j < patternLength && IsMark(pattern[j])) ++j;
        if (j < patternLength) return false;
        break;
      }
      const unsigned short t = text[i];
      const unsigned short p = pattern[j];
      if (IsSpace(t) && IsSpace(p)) {
        // A white-space run matches a run of any length and kind.
        while (i < limit && IsSpace(text[i])) ++i;
        while (j < patternLength && IsSpace(pattern[j])) ++j;
        marksPassed = false;
      } else if (Agree(t, p)) {
        ++i;
        ++j;
        marksPassed = false;
      } else if (skipMarks && !marksPassed) {
        while (j < patternLength && IsMark(pattern[j])) ++j;
        while (i < limit && IsMark(text[i])) ++i;
        marksPassed = true;
      } else if (t == kTatweel) {
        ++i;
      } else {
        return false;
      }
    }
    while (i < limit && IsMark(text[i])) ++i;
    if ((flags & ARABIC_SEARCH_WHOLE_END) != 0 && i < textLength && !IsSpace(text[i])) {
      return false;
    }
    *end = i;
    return true;
  }
};

int SearchLiteral(const LiteralSearch& search, int index, int start, arabic_search_result* result) {
  const bool backward = (search.flags & ARABIC_SEARCH_BACKWARD) != 0;
  const bool anchored = (search.flags & ARABIC_SEARCH_ANCHORED) != 0;
  const int first = backward ? index - 1 : start;
  const int step = backward ? -1 : 1;
  for (int candidate = first; backward ? candidate >= 0 : candidate < search.textLength;
       candidate += step) {
    int end = 0;
    if (search.MatchAt(candidate, &end)) {
      result->start = candidate;
      result->end = end;
      return 1;
    }
    // An anchored search tries its start only (backward searches end at
    // position 0 in any case).
    if (anchored && !backward) break;
  }
  return 0;
}

int SearchRoot(const unsigned short* text, int textLength, const unsigned short* pattern,
               int patternLength, arabic_search_result* result, int index, int start,
               bool backward) {
  // The radicals: alef after the first unit and marks dropped, the seated
  // hamzas read as hamza.
  unsigned short root[ARABIC_SEARCH_MAX_ROOT];
  int radicals = 0;
  for (int k = 0; k < patternLength; ++k) {
    unsigned short u = pattern[k];
    if (IsMark(u) || (k > 0 && u == kAlef)) continue;
    if (k > 0 && (u == kHamza || u == kAlefHamzaAbove || u == kWawHamza || u == kYehHamza)) {
      u = kHamza;
    }
    root[radicals++] = u;
  }

  // Words are maximal runs of word letters, cut at the search's edge.
  if (!backward) {
    int pos = start;
    while (pos < textLength) {
      while (pos < textLength && !IsWordLetter(text[pos])) ++pos;
      const int wordStart = pos;
      while (pos < textLength && IsWordLetter(text[pos])) ++pos;
      if (pos > wordStart && QD_UTIL::Match(root, radicals, text + wordStart, pos - wordStart)) {
        result->start = wordStart;
        result->end = pos;
        return 1;
      }
    }
  } else {
    int pos = index;
    while (pos > 0) {
      while (pos > 0 && !IsWordLetter(text[pos - 1])) --pos;
      const int wordEnd = pos;
      while (pos > 0 && IsWordLetter(text[pos - 1])) --pos;
      if (wordEnd > pos && QD_UTIL::Match(root, radicals, text + pos, wordEnd - pos)) {
        result->start = pos;
        result->end = wordEnd;
        return 1;
      }
    }
  }
  return 0;
}

} // namespace

namespace QD_UTIL {

int Match(const unsigned short* root, int rootLength, const unsigned short* word, int wordLength) {
  if (root == nullptr || word == nullptr || rootLength < 1 || wordLength < 1) return 0;
  const bool weakSecond = rootLength >= 2 && IsWeakRadical(root[1]);
  int radicals = rootLength;
  if (radicals == 3 && root[2] == root[1]) radicals = 2; // geminate: the shadda stands for it

  int w = 0;
  // The article: alef, an optional fatha and lam, with something after it.
  if (word[0] == kAlef || word[0] == kAlefHamzaAbove || word[0] == kWasla) {
    int k = 1;
    if (k < wordLength && word[k] == kFatha) ++k;
    if (k + 1 < wordLength && word[k] == kLam) w = k + 1;
  }

  for (int r = 0; r < radicals; ++r) {
    const unsigned bit = r < 31 ? 1u << r : 0u;
    for (;;) {
      while (w < wordLength && IsMark(word[w])) ++w;
      if (w >= wordLength) return 0;
      const unsigned short u = word[w];
      if (u == root[r]) {
        ++w;
        break;
      }
      if (r == 1 && weakSecond) {
        // A weak second radical may have dropped out of the word.
        if (radicals >= 3 && u == root[2]) break;
      } else if (root[r] == kHamza && IsHamzaSeat(u)) {
        ++w;
        break;
      }
      if ((RadBreak(u) & bit) != 0) return 0;
      ++w; // an augment letter
    }
  }
  for (; w < wordLength; ++w) {
    if (!IsMark(word[w]) && (RadBreak(word[w]) & 0x08) != 0) return 0;
  }
  return 1;
}

int Arabic_search(const unsigned short* text, int textLength, const unsigned short* pattern,
                  int patternLength, arabic_search_result* result, int index, int start,
                  int flags) {
  if (result == nullptr || result->version != 1) return -1;
  if (text == nullptr || pattern == nullptr || textLength < 1 || patternLength < 1) return -1;
  if (index < 0 || start < index || start > textLength) return -1;
  const bool backward = (flags & ARABIC_SEARCH_BACKWARD) != 0;
  if ((flags & ARABIC_SEARCH_ROOT) != 0) {
    if (patternLength > ARABIC_SEARCH_MAX_ROOT) return -1;
    return SearchRoot(text, textLength, pattern, patternLength, result, index, start, backward);
  }
  const LiteralSearch search{text,          textLength, pattern,
                             patternLength, flags,      backward ? index : textLength};
  return SearchLiteral(search, index, start, result);
}

} // namespace QD_UTIL
