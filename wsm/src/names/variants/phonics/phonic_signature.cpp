// Signing words (Latin, Arabic, katakana), comparing signatures, and cutting
// a pattern into words with its patronymic prefixes split off.
#include "names/variants/phonics/phonic_signature.h"

#include "qd_arabic_letters.h"

namespace QDNM {

namespace ar = qd::arabic;
namespace {

// Lies outside the range of IsKatakanaUnit, so code that cares about the mark has to test for it
// by name.
constexpr unsigned short kProlongedSound = 0x30FC;

unsigned short FoldAscii(unsigned short u) {
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned short>(u + 32) : u;
}

unsigned short UpperAscii(unsigned short u) {
  return (u >= 'a' && u <= 'z') ? static_cast<unsigned short>(u - 32) : u;
}

// Kana after which a word ends in a vowel sound.
bool KanaAffixFinalVowel(unsigned short u) {
  if (!IsKatakanaUnit(u)) return false;
  if (u <= 0x30AA) return false;
  // The kana listed here add no vowel. U+30EB, for instance, commonly writes a bare final l or r
  // in a borrowed name.
  switch (u) {
  case 0x30AF:
  case 0x30B0:
  case 0x30B7:
  case 0x30B8:
  case 0x30B9:
  case 0x30BA:
  case 0x30BD:
  case 0x30BE:
  case 0x30C1:
  case 0x30C2:
  case 0x30C3:
  case 0x30C4:
  case 0x30C5:
  case 0x30C7:
  case 0x30C8:
  case 0x30C9:
  case 0x30D5:
  case 0x30D6:
  case 0x30D7:
  case 0x30E0:
  case 0x30EB:
  case 0x30F3: return false;
  default: return true;
  }
}

} // namespace

bool EngRealVowelP(unsigned short u) {
  switch (FoldAscii(u)) {
  case 'a':
  case 'e':
  case 'i':
  case 'o':
  case 'u': return true;
  default: return false;
  }
}

// Small and full-size vowel kana both become the Latin vowel. Other units come back unchanged, so
// a first unit such as U+30AB equals no Latin letter when FzmMatchEnv::Match works out its bonus.
unsigned short EigoMoji(unsigned short u) {
  switch (u) {
  case 0x30A1:
  case 0x30A2: return 'a';
  case 0x30A3:
  case 0x30A4: return 'i';
  case 0x30A5:
  case 0x30A6: return 'u';
  case 0x30A7:
  case 0x30A8: return 'e';
  case 0x30A9:
  case 0x30AA: return 'o';
  default: return u;
  }
}

bool IsKatakanaUnit(unsigned short u) { return u >= 0x30A1 && u <= 0x30FA; }

bool IsPatternSeparator(unsigned short u) {
  return u == '\t' || u == '\n' || u == '\r' || u == ' ' || u == 0x3000 || u == 0x30FB;
}

// Returns how many units the article takes, 2 or 3 with a written fatha, and 0 when there is none.
// The result can equal n, so a caller must check that something follows.
int FindAl(const unsigned short* w, int n) {
  if (n < 2) return 0;
  if (w[0] != ar::kAlef && w[0] != ar::kAlefHamzaAbove && w[0] != ar::kWasla) return 0;
  if (w[1] == ar::kLam) return 2;
  if (n >= 3 && w[1] == ar::kFatha && w[2] == ar::kLam) return 3;
  return 0;
}

// The article counts only when a further unit follows that is not katakana, as in U+30A2 U+30EB
// U+30FB. At the very end of a pattern it stays a word of its own.
int looking_at_aru(const unsigned short* w, int n) {
  if (n > 2 && (w[0] == 0x30A2 || w[0] == 0x30A8) && w[1] == 0x30EB && !IsKatakanaUnit(w[2]))
    return 2;
  return 0;
}

// Equal neighbours collapse into one entry. Units that add nothing leave `last` alone, so two
// consonants of one class with a medial vowel between them also merge. There is no check for room
// here; the callers' loops stop at kMaxPhonicClasses.
void PhonicSignature::Append(int cls, int& last) {
  if (cls == last || cls == kIgnored) return;
  classes[count++] = cls;
  last = cls;
}

void PhonicSignature::Phonalize(const unsigned short* w, int n, const PhonicTable& table) {
  if (n >= 1 && IsKatakanaUnit(w[0])) {
    PhonalizeKana(w, n);
    return;
  }
  count = 0;
  first = 0;
  isKana = 0;
  startsWithAl = (n >= 2 && FoldAscii(w[0]) == 'a' && FoldAscii(w[1]) == 'l') ? 1 : 0;
  // Removed so that the letter under the sukun counts as the final one in the tests below.
  if (n > 1 && w[n - 1] == ar::kSukun) --n;
  bool haveFirst = false;
  int last = kIgnored;
  for (int i = 0; i < n && w[i] != 0 && count < kMaxPhonicClasses; ++i) {
    const unsigned short u = FoldAscii(w[i]);
    if (!table.Contains(u)) continue;
    // The first unit the table knows is kept even if it adds no class, as with an opening vowel.
    if (!haveFirst) {
      first = u;
      haveFirst = true;
    }
    const int cls = table.ClassOf(u);
    const bool atEnd = i == n - 1;
    switch (cls) {
    // Heh and hah add nothing at the end of a word or before a sukun; elsewhere they count like
    // the rest of their class.
    case kHLike:
      if ((u == ar::kHeh || u == ar::kHah) && (atEnd || (i + 1 < n && w[i + 1] == ar::kSukun)))
        break;
      Append(cls, last);
      break;
    // A final aspirate after a Latin vowel makes the word end in a vowel; anywhere else it leaves
    // no trace.
    case kAspirate:
      if (atEnd && last != kVowel && i > 0 && EngRealVowelP(w[i - 1])) {
        classes[count++] = kVowel;
        last = kVowel;
      }
      break;
    // Only a final vowel is recorded, since Arabic text usually leaves short vowels unwritten and
    // medial ones could not be compared.
    case kVowel:
      if (atEnd) Append(cls, last);
      break;
    default: Append(cls, last);
    }
  }
}

void PhonicSignature::PhonalizeKana(const unsigned short* w, int n) {
  count = 0;
  first = 0;
  startsWithAl = 0;
  isKana = 0;
  bool haveFirst = false;
  bool finalVowel = false;
  int last = kIgnored;
  for (int i = 0; i < n && w[i] != 0 && count < kMaxPhonicClasses; ++i) {
    const unsigned short u = w[i];
    const bool atEnd = i == n - 1;
    // Tested before the table lookup, so that a closing long mark counts even if the table does
    // not hold it.
    if (u == kProlongedSound && atEnd) finalVowel = true;
    if (!KatakanaTable.Contains(u)) continue;
    isKana = 1;
    if (!haveFirst) {
      first = u;
      haveFirst = true;
    }
    const int cls = KatakanaTable.ClassOf(u);
    if (cls == kAspirate) {
      if (atEnd && last != kVowel && i > 0 && EngRealVowelP(w[i - 1])) {
        classes[count++] = kVowel;
        last = kVowel;
      }
    } else if (atEnd) {
      Append(cls, last);
      if (KanaAffixFinalVowel(u)) finalVowel = true;
    } else if (cls != kVowel) {
      Append(cls, last);
    }
  }
  // Added after the loop so that the final kana's own class comes first, and only if the word does
  // not already end in a vowel.
  if (finalVowel && count < kMaxPhonicClasses && n > 0 && last != kVowel) classes[count++] = kVowel;
  first = EigoMoji(first);
}

// Returns 0 for a match, as memcmp does. A liquid equals a lateral or a rhotic, but those two do
// not equal each other.
int PhonicSignature::XCmp(const int* a, const int* b, int n) const {
  for (int i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    const bool liquid = (a[i] == kLiquid && (b[i] == kLateral || b[i] == kRhotic)) ||
                        (b[i] == kLiquid && (a[i] == kLateral || a[i] == kRhotic));
    if (!liquid) return 1;
  }
  return 0;
}

// Gives 3 for equal classes and first unit, 2 for equal classes alone. With allowExtra, a word
// with one class more gets 2 or 1; the extra class itself is not looked at, and only `other` may
// be the longer one.
int PhonicSignature::Compare(const PhonicSignature& other, int allowExtra) const {
  if (count < 0 || other.count < 0) return 0;
  const int same = first == other.first ? 1 : 0;
  if (count == other.count && XCmp(classes, other.classes, count) == 0) return 2 + same;
  if (allowExtra && other.count == count + 1 && XCmp(classes, other.classes, count) == 0)
    return 1 + same;
  return 0;
}

bool NymicTester::KataBaniTester() {
  int i = 0;
  if (At(i) != 0x30D0) return false;
  ++i;
  if (At(i) == 0x30A2 || At(i) == kProlongedSound) ++i;
  if (At(i) != 0x30CB) return false;
  ++i;
  if (At(i) == 0x30A4 || At(i) == kProlongedSound) ++i;
  prefix = i;
  rest = length - i;
  return true;
}

bool NymicTester::KataAbTester() {
  int i = 0;
  if (At(i) != 0x30A2) return false;
  ++i;
  if (At(i) == kProlongedSound || At(i) == 0x30A2) ++i;
  if (At(i) != 0x30D6) return false;
  ++i;
  const unsigned short d = At(i);
  if (d == 0x30C9 || d == 0x30C7) { // abd
    ++i;
    // The prefix ends here, before the vowel and the article's consonant, which go to neither
    // word. U+30A2 U+30D6 U+30C9 U+30A5 U+30EB gives a prefix of 3 and a rest of length - 5.
    prefix = i;
    const unsigned short v = At(i);
    if (d == 0x30C9 ? (v == 0x30A5 || v == 0x30A6) : (v == 0x30A3 || v == 0x30A4)) ++i;
    if (At(i) == kProlongedSound) ++i;
    if (At(i) == 0x30EB || At(i) == 0x30C3) ++i;
  } else { // abu
    if (At(i) == 0x30A9 || At(i) == 0x30AA) ++i;
    if (At(i) == 0x30A5 || At(i) == 0x30A6) ++i;
    if (At(i) == kProlongedSound) ++i;
    prefix = i;
  }
  rest = length - i;
  return true;
}

// On success `prefix` counts units from the start of the word and `rest` counts units back from
// its end; the two need not add up to the length.
bool NymicTester::Test() {
  prefix = 0;
  rest = length;
  const int n = length;
  if (n < 2) return false;
  const unsigned short s0 = At(0), s1 = At(1), s2 = At(2), s3 = At(3);
  // Lower-case "ba" needs more than seven letters, so "banihani" splits into 4 and 4 while a
  // shorter word stays whole.
  if (n > 4 && (s0 == 'b' || s0 == 'B')) {
    int p = 0;
    if (s1 == 'i')
      p = 3;
    else if (s1 == 'I' && (s2 == 'n' || s2 == 'N'))
      p = 3;
    else if ((s1 == 'a' && n > 7) || s1 == 'A') {
      if (s2 == 'n' || s2 == 'I')
        p = 4;
      else if (s2 == 'N' && s3 == 'i')
        p = 4;
    }
    if (p == 0) return false;
    prefix = p;
    rest = n - p;
    return true;
  }
  if (n > 4 && (s0 == 0x30D3 || s0 == 0x30D9) && s1 == 0x30F3) {
    prefix = 2;
    rest = n - 2;
    return true;
  }
  if (n <= 4 && s0 != 0x30A2) return false;
  if (s0 == 0x30D0) return KataBaniTester();
  if (s0 == 0x30A2) return KataAbTester();
  // The longer spelling is tried first: "abouali" splits after 4 letters, "abubakr" after 3.
  if (UpperAscii(s1) == 'B' && (s0 == 'a' || s0 == 'A')) {
    int p = 0;
    if ((s2 == 'o' || s2 == 'O' || s2 == 'u' || s2 == 'U') &&
        (UpperAscii(s3) == 'O' || UpperAscii(s3) == 'U'))
      p = 4;
    else if (s2 == 'u' || s2 == 'U')
      p = 3;
    if (p != 0) {
      prefix = p;
      rest = n - p;
      return true;
    }
  }
  if (UpperAscii(s0) == 'A' && (s1 == 'b' || s1 == 'B') && (s2 == 'd' || s2 == 'D') &&
      UpperAscii(At(4)) == 'L') {
    // The vowel and the l are dropped: "abdulrahman" has 11 letters, which gives a prefix of 3 and
    // a rest of 6, "rahman".
    prefix = 3;
    rest = n - 5;
    return true;
  }
  return false;
}

namespace {

// Calls visit(start, end) for each pattern word, patronymic prefixes split.
template <typename Visit>
void ForEachPatternWord(const unsigned short* p, int n, Visit visit) {
  int i = 0;
  while (i < n) {
    if (IsPatternSeparator(p[i])) {
      ++i;
      continue;
    }
    if (looking_at_aru(p + i, n - i)) {
      i += 2;
      continue;
    }
    int j = i;
    while (j < n && !IsPatternSeparator(p[j])) ++j;
    NymicTester t(p + i, j - i);
    if (t.Test() && t.prefix > 0) {
      visit(i, i + t.prefix);
      // Resuming at the rest skips the dropped units and lets the remainder be tested again, so
      // "abubinali" yields "abu", "bin" and "ali".
      i = j - t.rest;
    } else {
      visit(i, j);
      i = j;
    }
  }
}

} // namespace

int CountPatternWords(const unsigned short* pattern, int length) {
  int words = 0;
  ForEachPatternWord(pattern, length, [&](int, int) { ++words; });
  return words;
}

// A negative count means the words are counted here, by the same walk that signs them, so the
// array fits. Otherwise words beyond `count` are ignored, and `words` ends as the number actually
// signed.
void FuzzySearchKey::Phonalize(const unsigned short* pattern, int length, int count) {
  if (count < 0) count = CountPatternWords(pattern, length);
  signatures = std::make_unique<PhonicSignature[]>(static_cast<std::size_t>(count > 0 ? count : 1));
  words = 0;
  patternLength = length;
  ForEachPatternWord(pattern, length, [&](int from, int to) {
    if (words >= count) return;
    PhonicSignature& s = signatures[static_cast<std::size_t>(words++)];
    s.Phonalize(pattern + from, to - from, EnglishTable);
    // An exclusive offset into the whole pattern, which MultiSearchForward reports under the
    // prefix flag.
    s.endOffset = to;
  });
}

} // namespace QDNM
