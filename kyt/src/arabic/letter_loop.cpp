// The rules that the FBIS and BGN loop and the MTS loop read alike; see
// letter_loop.h. Each rule looks ahead from the cursor (U) and back into the
// current word (Before), writes through the primitives and moves the cursor
// past what it read; the ones that return bool return false, the cursor
// unmoved, where they do not apply.
#include "arabic/letter_loop.h"

#include "arabic/proclitics.h"

namespace qd {
namespace kyt {
namespace internal {

using namespace ar;

// n may be less than WordUnits(), which lets a caller leave the article's lam out of the units it
// tests.
bool LetterLoop::PrefixBefore(size_t n, int& second) const {
  return ValidArabicPrefixSequence(word_ + word_start_, static_cast<int>(n), second);
}

void LetterLoop::PutNonLetter(uint16_t u) {
  switch (u) {
  case 0x060C: Put1(','); break;
  case 0x061B: Put1(';'); break;
  case 0x061F: Put1('?'); break;
  default: Put1(u);
  }
}

// Looks ahead without moving the cursor. U gives 0 past the end, so the offsets need no bounds
// checks. On false, `article` may be partly filled and must not be used.
bool LetterLoop::ReadArticle(bool assimilate, ArticleReading& article) const {
  size_t i = 1;
  if (U(i) == kFatha) ++i;
  if (U(i) != kLam) return false;
  ++i;
  article = ArticleReading();
  // Alef, lam, kasra, wasla gives consumed = 3: the wasla stays unread, so that it can open the
  // next word's article.
  if (U(i) == kKasra && U(i + 1) == kWasla) {
    article.consumed = i + 1;
    return true;
  }
  // A sukun on the lam settles that this is the article; only without one can a relative pronoun
  // be meant.
  size_t noun = i;
  if (U(i) == kSukun)
    noun = i + 1;
  else if (RelativePronounAt(i))
    return false;
  article.letter = U(noun);
  if (!IsArticleNounLetter(article.letter)) return false;
  article.consumed = noun + 1;
  if (assimilate) {
    if (U(noun + 1) == kShadda) {
      article.assimilated = true;
      ++article.consumed;
    } else if (IsSunLetter(article.letter)) {
      article.assimilated = true;
    }
  }
  return true;
}

// Needs a reading that succeeded. The noun's first letter is consumed here but written only as the
// lam's replacement, so the caller still writes it for the noun from article.letter.
void LetterLoop::PutArticleLam(const ArticleReading& article) {
  if (article.assimilated)
    PutRow(article.letter);
  else
    Put1('l');
  pos_ += article.consumed;
  if (word_[pos_ - 1] == kKasra) Put1('i');
}

bool LetterLoop::RelativePronounAt(size_t i) const {
  if (U(i) == kShadda) ++i;
  if (U(i) == kFatha) ++i;
  const uint16_t c = U(i);
  if (c != kThal && c != kTeh) return false;
  ++i;
  if (U(i) == kKasra) ++i;
  if (U(i) != kYeh) return false;
  ++i;
  // The word must end here, or after the noon below; a longer word with the same beginning is
  // still an article and its noun.
  if (!IsArabicUnit(U(i))) return true;
  if (c != kThal || U(i) != kNoon) return false;
  ++i;
  if (U(i) == kFatha) ++i;
  return !IsArabicUnit(U(i));
}

void LetterLoop::LongA(size_t k) {
  if (U(k) == kSukun && U(k + 1) == kTehMarbuta) ++k;
  if (U(k) == kTehMarbuta) {
    // The cursor moves first because Marbuta may look at the unit after the teh marbuta.
    pos_ += k + 1;
    Marbuta(true);
  } else {
    pos_ += k;
    PutLongA();
  }
}

bool LetterLoop::LamAlifLegacy() {
  if (U(1) != kAlef && U(1) != kWasla) return false;
  size_t k = 0;
  if (U(2) == kShadda && U(3) == kFatha) {
    Put2('l', 'l');
    k = 4;
  } else if (U(2) == kFatha) {
    Put1('l');
    k = 3;
  } else {
    return false;
  }
  LongA(k);
  return true;
}

// Leaves word_start_ alone; a caller that wants the rest read as a new word calls StartWordHere
// afterwards.
bool LetterLoop::EndProclitics() {
  const size_t n = WordUnits();
  int second = 0;
  if (!PrefixBefore(n, second)) return false;
  if (second != 0) SplitPrefix(n);
  Put1(' ');
  return true;
}

bool LetterLoop::ElidedLam(std::u16string_view shadda_lam, std::u16string_view lam,
                           bool assimilate) {
  const size_t n = WordUnits();
  const uint16_t a = U(1);
  const bool doubled_sun = IsSunLetter(a) && U(2) == kShadda;
  if (a == kSukun || a == kShadda || doubled_sun) {
    const bool after_lam =
        (n >= 1 && Before(1) == kLam) || (n >= 2 && Before(2) == kLam && Before(1) == kKasra);
    if (!after_lam || !EndProclitics()) return false;
    if (a == kShadda) {
      PutText(shadda_lam);
      pos_ += 2;
    } else if (doubled_sun && assimilate) {
      PutDoubledLetter(a);
      pos_ += 3;
    } else {
      PutText(lam);
      pos_ += a == kSukun ? 2 : 1;
    }
    return true;
  }
  // No article, so try law: waw directly after the lam, or after its fatha.
  if (a != kWaw && !(a == kFatha && U(2) == kWaw)) return false;
  int second = 0;
  const int law = match_law(word_ + pos_ + 1, word_ + length_);
  if (law == 0 || !PrefixBefore(n, second)) return false;
  // Two proclitics get their blank, yet the result is false: the output has changed, the cursor
  // has not, and the caller still reads the lam.
  if (second != 0) {
    SplitPrefix(n);
    return false;
  }
  Put1(' ');
  Put3('l', 'a', 'w');
  pos_ += 1 + static_cast<size_t>(law);
  return true;
}

bool LetterLoop::LiAl(uint16_t kasra_vowel, std::u16string_view allah, bool assimilate) {
  size_t i = 1;
  uint16_t vowel = kasra_vowel;
  if (U(1) == kFatha) {
    vowel = 'a';
    i = 2;
  } else if (U(1) == kKasra) {
    i = 2;
  }
  if (U(i) != kLam) return false;
  const uint16_t b = U(i + 1);
  if (b == kShadda) {
    PutLiHead(vowel);
    Put2('l', '-');
    Put1('l');
    pos_ += i + 2;
    return true;
  }
  if (assimilate && b == kAlef && U(i + 2) == kShadda && U(i + 3) == kFatha) {
    PutLiHead(vowel);
    Put2('l', '-');
    PutText(allah);
    pos_ += i + 4;
    return true;
  }
  // A vowel on the second lam means it is not the article's; this must be decided before anything
  // is written.
  if (IsVowelMark(b)) return false;
  PutLiHead(vowel);
  pos_ += i + 1;
  const uint16_t c = U(0);
  // The cursor is now past both lams. Here a shadda on any letter from beh to yeh is enough, sun
  // letter or not.
  if (assimilate && c >= kBeh && c <= kYeh && U(1) == kShadda) {
    PutDoubledLetter(c);
    pos_ += 2;
  } else {
    Put2('l', '-');
  }
  return true;
}

void LetterLoop::PutDoubledLetter(uint16_t letter) {
  PutRow(letter);
  Put1('-');
  PutRow(letter);
}

bool LetterLoop::HyphenForFinalSukun() {
  if (U(0) != kSukun || IsArabicUnit(U(1))) return false;
  Put1('-');
  ++pos_;
  return true;
}

void LetterLoop::SplitPrefix(size_t n) {
  const uint16_t first = word_[word_start_];
  if (first != kLam && first != kWaw && first != kFeh) return;
  const uint16_t vowel = word_start_ + 1 < length_ ? word_[word_start_ + 1] : 0;
  // Source units of the first proclitic. For waw, fatha, beh, kasra, n is 4 and head is 2, so
  // "wabi" becomes "wa bi".
  const size_t head = (vowel == kFatha || vowel == kKasra) ? 2 : 1;
  if (head >= n) return;
  size_t p = word_out_;
  const uint16_t c = out_.At(p);
  // The count and the output stay in step: without the proclitic's letter
  // there is nothing to split.
  if (p >= out_.Count() || (c != 'f' && c != 'l' && c != 'w')) return;
  ++p;
  // The output is checked apart from the source, since a bare letter may have been written with an
  // underscore.
  const uint16_t c2 = out_.At(p);
  if (p < out_.Count() && (c2 == 'a' || c2 == 'i' || c2 == '_')) ++p;
  out_.InsertBlank(p);
}

} // namespace internal
} // namespace kyt
} // namespace qd
