// The FBIS and BGN letter loop.
//
// Each step takes the unit under the cursor and the first rule that applies
// to it: punctuation and foreign units close the word; a bare letter (one
// without a mark after it) writes its row; a letter with a mark, a mark, an
// alef madda or wasla go through the lookahead rules (article, hamza inside
// a word, proclitics, vowel combinations, li-al, lam-alif) before the
// default, which writes the row and doubles it for a shadda.
#include "arabic/generic_engine.h"


#include "arabic/arabic_letters.h"
#include "arabic/proclitics.h"
#include "qd_kyt_arabic_transliterate.h"

namespace qd {
namespace kyt {
namespace internal {

using namespace ar;

namespace {

constexpr int kNoAssimilation = 0x400;
constexpr int kSukunHyphen = 0x800;
constexpr int kBlankElidedLam = 0x2000;
constexpr int kArticleHyphen = 0x4000;
constexpr int kNoArticleVowel = 0x01000000;

} // namespace

ARTRANSGeneric::ARTRANSGeneric(const ArabicLetterRow* table, const uint16_t* word, size_t length,
                               uint16_t* output, int capacity, int options)
    : out_(output, capacity), table_(table), word_(word), length_(length), options_(options) {}

void ARTRANSGeneric::Put2(uint16_t c1, uint16_t c2) {
  const uint16_t units[2] = {c1, c2};
  out_.Put(units, 2);
}

void ARTRANSGeneric::Put3(uint16_t c1, uint16_t c2, uint16_t c3) {
  const uint16_t units[3] = {c1, c2, c3};
  out_.Put(units, 3);
}

void ARTRANSGeneric::Marbuta(uint16_t next, bool long_a) {
  if (long_a)
    PutLongA();
  else
    Put1('a');
  Put1(IsVowelMark(next) ? 't' : 'h');
}

void ARTRANSGeneric::PutText(std::u16string_view text) {
  while (!text.empty()) {
    switch (text.size()) {
      case 1: Put1(text[0]); return;
      case 2: Put2(text[0], text[1]); return;
      default: Put3(text[0], text[1], text[2]); text.remove_prefix(3);
    }
  }
}

void ARTRANSGeneric::PutRow(uint16_t u) {
  if (u >= kHamza && u <= kSukun)
    PutText(table_[u - kHamza]);
  else
    PutText(GenericPersianLetter(u));
}

int ARTRANSGeneric::Translate() {
  in_word_ = false;
  while (pos_ < length_) Step();
  out_.Finish();
  return static_cast<int>(out_.Count());
}

void ARTRANSGeneric::OpenWord() {
  if (in_word_) return;
  in_word_ = true;
  word_start_ = pos_;
  word_out_ = out_.Count();
}

void ARTRANSGeneric::Step() {
  const uint16_t u = U(0), next = U(1);
  if (u < kHamza) {
    switch (u) {
      case 0x060C: Put1(','); break;
      case 0x061B: Put1(';'); break;
      case 0x061F: Put1('?'); break;
      default: Put1(u);
    }
    in_word_ = false;
    ++pos_;
    return;
  }
  if (u > kSukun && u != kSuperscriptAlef && u != kWasla && !IsPersianLetter(u)) {
    Put1(u);
    in_word_ = false;
    ++pos_;
    return;
  }
  // Alef (at a word start) or wasla (anywhere) with lam and shadda: "ll".
  if ((u == kWasla || (u == kAlef && !in_word_)) && next == kLam && U(2) == kShadda) {
    OpenWord();
    Put2('l', 'l');
    pos_ += 3;
    return;
  }
  const bool bare = IsLetter(u) && u != kAlefMadda && !IsMark(next) && next != kSuperscriptAlef &&
                    !(next == kAlef && U(2) == kFathatan);
  if (bare && !(u == kAlef && next == kLam && !in_word_)) {
    BareLetter(u);
    return;
  }
  MarkedLetter(u);
}

void ARTRANSGeneric::BareLetter(uint16_t u) {
  const bool start = !in_word_;
  OpenWord();
  if (u == kLam) {
    if (LamAlifLegacy()) return;
    if (!start && ElidedLam()) return;
    Put1('l');
  } else if (u == kAlefHamzaAbove || u == kAlefHamzaBelow) {
    Put1('\'');
  } else if (u != kAlef) {
    PutRow(u);
  }
  ++pos_;
}

void ARTRANSGeneric::MarkedLetter(uint16_t u) {
  const bool start = !in_word_;
  const uint16_t next = U(1);
  if (start && (u == kAlef || u == kAlefHamzaAbove || u == kWasla) && Article()) return;
  OpenWord();
  if (!start && IsHamzaLetter(u)) {
    Put1('\'');
    ++pos_;
    if (U(0) == kShadda) {
      Put1('\'');
      ++pos_;
    }
    return;
  }
  if (!start && u == kLam) {
    if (ElidedLam()) return;
    if (next == kAlef && LamAlifLegacy()) return;
    DefaultRule(u);
    return;
  }
  if (start && ((u == kAlefHamzaAbove && (next == kFatha || next == kDamma)) ||
                (u == kAlefHamzaBelow && next == kKasra))) {
    ++pos_;
    return;
  }
  if (!start && u == kAlefHamzaBelow) {
    const size_t n = pos_ - word_start_;
    int second = 0;
    if (ValidArabicPrefixSequence(word_ + word_start_, static_cast<int>(n), second)) {
      if (second != 0) SplitPrefix(n);
      Put1(' ');
      word_start_ = pos_;
      word_out_ = out_.Count();
      ++pos_;
      return;
    }
  }
  if ((u == kAlef || u == kWasla) && IsMark(next)) {
    if (next == kFatha) {
      if (bgn_ && !start)
        PutLongA();
      else
        Put1('a');
      pos_ += 2;
    } else if (u == kAlef && next == kFathatan) {
      Put3('a', '-', 'n');
      pos_ += 2;
    } else {
      ++pos_;
    }
    return;
  }
  if ((IsMark(u) || u == kSuperscriptAlef) && Vowel(u)) return;
  if (start && u == kLam) {
    if (LiAl()) return;
    if (next == kFatha && U(2) == kWaw) {
      Put3('l', 'a', 'w');
      pos_ += 3;
      return;
    }
    if (next == kAlef && LamAlifLegacy()) return;
  }
  if (u == kAlefMadda) {
    if (start) {
      PutLongA();
    } else if (bgn_) {
      Put1('\'');
      PutLongA();
    } else {
      PutRow(u);
    }
    ++pos_;
    return;
  }
  if (!start && u == kSukun && (options_ & kSukunHyphen) && !IsArabicUnit(next)) {
    Put1('-');
    ++pos_;
    return;
  }
  DefaultRule(u);
}

void ARTRANSGeneric::DefaultRule(uint16_t u) {
  PutRow(u);
  ++pos_;
  if (U(0) == kShadda) {
    ++pos_;
    if (!ShaddaSuppress(u)) PutRow(u);
  }
  if (u == kAlefMaksura && U(0) == kFathatan) {
    ++pos_;
    Put1('N');
  }
  if (!bgn_ && JoinsHeh(u) && (U(0) == kHeh || (U(0) == kSukun && U(1) == kHeh))) Put1('-');
}

// The definite article at a word start: alef, alef-hamza-above or wasla, an
// optional fatha, lam, then sukun and the noun, kasra and a wasla (the
// article of the next word), or the noun directly.
bool ARTRANSGeneric::Article() {
  const uint16_t u = U(0);
  size_t i = 1;
  if (U(i) == kFatha) ++i;
  if (U(i) != kLam) return false;
  ++i;
  uint16_t letter = 0;
  bool assimilated = false;
  size_t consumed = 0;
  if (U(i) == kKasra && U(i + 1) == kWasla) {
    consumed = i + 1;
  } else {
    size_t noun = i;
    if (U(i) == kSukun)
      noun = i + 1;
    else if (RelativePronounAt(i))
      return false;
    letter = U(noun);
    if (!IsArticleNounLetter(letter)) return false;
    consumed = noun + 1;
    if (!(options_ & kNoAssimilation)) {
      if (U(noun + 1) == kShadda) {
        assimilated = true;
        ++consumed;
      } else if (IsSunLetter(letter)) {
        assimilated = true;
      }
    }
  }

  OpenWord();
  if (u == kAlefHamzaAbove) {
    PutArtA();
  } else if (u == kAlef) {
    if (U(1) == kFatha || !(options_ & kNoArticleVowel)) PutArtA();
  } else if (!(options_ & kNoArticleVowel)) {
    PutArtA();
  }
  if (assimilated)
    PutRow(letter);
  else
    Put1('l');
  pos_ += consumed;
  if (word_[pos_ - 1] == kKasra) Put1('i');
  if (options_ & kArticleHyphen) Put1('-');
  if (bgn_ && (options_ & kBlankElidedLam)) Put1(' ');
  if (letter == 0) {
    in_word_ = false; // the wasla starts the next word
    return true;
  }
  if (letter == kAlefMadda) {
    if (bgn_) {
      Put1('\'');
      PutLongA();
    } else {
      PutRow(letter);
    }
  } else if (letter != kAlefHamzaAbove && letter != kAlefHamzaBelow) {
    PutRow(letter);
  }
  if (letter == kLam && U(0) == kAlef && U(1) == kShadda && U(2) == kFatha) {
    Put1('a');
    pos_ += 3;
  }
  return true;
}

// alladhi, alladhina, allati (with optional shadda and vowels), at the
// cursor's offset i just after the lam.
bool ARTRANSGeneric::RelativePronounAt(size_t i) const {
  if (U(i) == kShadda) ++i;
  if (U(i) == kFatha) ++i;
  const uint16_t c = U(i);
  if (c != kThal && c != kTeh) return false;
  ++i;
  if (U(i) == kKasra) ++i;
  if (U(i) != kYeh) return false;
  ++i;
  if (!IsArabicUnit(U(i))) return true;
  if (c != kThal || U(i) != kNoon) return false;
  ++i;
  if (U(i) == kFatha) ++i;
  return !IsArabicUnit(U(i));
}

bool ARTRANSGeneric::Vowel(uint16_t u) {
  const uint16_t n1 = U(1), n2 = U(2), n3 = U(3);
  if (u == kFathatan && (n1 == kAlef || n1 == kAlefMaksura)) {
    Put2('a', 'n');
    pos_ += 2;
    return true;
  }
  if (u == kFatha) {
    if (bgn_ && (n1 == kAlef || n1 == kSuperscriptAlef)) {
      size_t k = 2;
      if (U(k) == kSukun && U(k + 1) == kTehMarbuta) ++k;
      if (U(k) == kTehMarbuta) {
        pos_ += k + 1;
        Marbuta(U(0), true);
      } else {
        pos_ += 2;
        PutLongA();
      }
      return true;
    }
    if (n1 == kAlef) {
      Put1('a');
      pos_ += 2;
      return true;
    }
    if (n1 == kWaw && n2 == kSukun && n3 == kAlef && !IsArabicUnit(U(4))) {
      Put2('a', 'w');
      pos_ += 4;
      return true;
    }
    if (n1 == kWaw && n2 == kAlef && !IsArabicUnit(n3)) {
      Put3('a', 'w', 'a');
      pos_ += 3;
      return true;
    }
    if (n1 == kTehMarbuta) {
      pos_ += 2;
      Marbuta(U(0), false);
      return true;
    }
    if (n1 == kAlefMaksura) {
      Put1(bgn_ ? 0x00E1 : 'a');
      pos_ += 2;
      return true;
    }
    return false;
  }
  if ((u == kDamma && n1 == kWaw) || (u == kKasra && n1 == kYeh)) {
    const bool damma = u == kDamma;
    const uint16_t vowel = damma ? 'u' : 'i', glide = damma ? 'w' : 'y';
    const uint16_t long_vowel = damma ? 0x016B : 0x012B;
    if (n2 == kShadda) {
      if (bgn_)
        Put2(long_vowel, glide);
      else if (IyyUwwCondense())
        Put2(vowel, glide);
      else
        Put3(vowel, glide, glide);
      pos_ += 3;
    } else if (damma && n2 == kAlef) {
      Put1(bgn_ ? long_vowel : vowel);
      pos_ += 3;
    } else {
      pos_ += 2;
      if (IsVowelMark(U(0)) || (!damma && U(0) == kAlef))
        Put2(vowel, glide);
      else
        Put1(bgn_ ? long_vowel : vowel);
    }
    return true;
  }
  if (u == kSuperscriptAlef) {
    if (bgn_)
      PutLongA();
    else
      Put1('a');
    ++pos_;
    return true;
  }
  return false;
}

// Lam with alef or wasla carrying fatha (and shadda): the long a after l.
bool ARTRANSGeneric::LamAlifLegacy() {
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
  if (U(k) == kSukun && U(k + 1) == kTehMarbuta) ++k;
  if (U(k) == kTehMarbuta) {
    pos_ += k + 1;
    Marbuta(U(0), true);
  } else {
    pos_ += k;
    PutLongA();
  }
  return true;
}

// The lam of an article (or of law) after proclitics inside a word: a blank
// separates the proclitics, and the article is written as in a word start.
bool ARTRANSGeneric::ElidedLam() {
  const size_t n = pos_ - word_start_;
  const uint16_t a = U(1);
  int second = 0;
  const bool doubled_sun = IsSunLetter(a) && U(2) == kShadda;
  if (a == kSukun || a == kShadda || doubled_sun) {
    const bool after_lam = (n >= 1 && word_[pos_ - 1] == kLam) ||
                           (n >= 2 && word_[pos_ - 2] == kLam && word_[pos_ - 1] == kKasra);
    if (!after_lam ||
        !ValidArabicPrefixSequence(word_ + word_start_, static_cast<int>(n), second))
      return false;
    if (second != 0) SplitPrefix(n);
    Put1(' ');
    if (a == kShadda) {
      if (options_ & kArticleHyphen)
        Put3('l', '-', 'l');
      else if (options_ & kBlankElidedLam)
        Put3('l', ' ', 'l');
      else
        Put2('l', 'l');
      pos_ += 2;
    } else if (doubled_sun && !(options_ & kNoAssimilation)) {
      PutRow(a);
      Put1('-');
      PutRow(a);
      pos_ += 3;
    } else {
      Put1('l');
      pos_ += a == kSukun ? 2 : 1;
    }
    return true;
  }
  if (a != kWaw && !(a == kFatha && U(2) == kWaw)) return false;
  const int law = match_law(word_ + pos_ + 1, word_ + length_);
  if (law == 0 || !ValidArabicPrefixSequence(word_ + word_start_, static_cast<int>(n), second))
    return false;
  if (second != 0) {
    SplitPrefix(n);
    return false;
  }
  Put1(' ');
  Put3('l', 'a', 'w');
  pos_ += 1 + static_cast<size_t>(law);
  return true;
}

// li-al at a word start: lam, an optional vowel, and the article's lam.
bool ARTRANSGeneric::LiAl() {
  size_t i = 1;
  uint16_t vowel = 'I';
  if (U(1) == kFatha) {
    vowel = 'a';
    i = 2;
  } else if (U(1) == kKasra) {
    i = 2;
  }
  if (U(i) != kLam) return false;
  const uint16_t b = U(i + 1);
  const bool assimilate = !(options_ & kNoAssimilation);
  if (b == kShadda) {
    Put1('l');
    Put1(vowel);
    Put1(' ');
    Put2('l', '-');
    Put1('l');
    pos_ += i + 2;
    return true;
  }
  if (assimilate && b == kAlef && U(i + 2) == kShadda && U(i + 3) == kFatha) {
    Put1('l');
    Put1(vowel);
    Put1(' ');
    Put2('l', '-');
    Put2('l', 'a');
    pos_ += i + 4;
    return true;
  }
  if (IsVowelMark(b)) return false;
  Put1('l');
  Put1(vowel);
  Put1(' ');
  pos_ += i + 1;
  const uint16_t c = U(0);
  if (assimilate && c >= kBeh && c <= kYeh && U(1) == kShadda) {
    PutRow(c);
    Put1('-');
    PutRow(c);
    pos_ += 2;
  } else {
    Put2('l', '-');
  }
  return true;
}

// A blank between two proclitics that open the word (wa-bi, fa-li), once
// the word is known to carry both.
void ARTRANSGeneric::SplitPrefix(size_t n) {
  const uint16_t first = word_[word_start_];
  if (first != kLam && first != kWaw && first != kFeh) return;
  const uint16_t vowel = word_start_ + 1 < length_ ? word_[word_start_ + 1] : 0;
  const size_t head = (vowel == kFatha || vowel == kKasra) ? 2 : 1;
  if (head >= n) return;
  size_t p = word_out_;
  const uint16_t c = out_.At(p);
  // The count and the output stay in step: without the proclitic's letter
  // there is nothing to split.
  if (p >= out_.Count() || (c != 'f' && c != 'l' && c != 'w')) return;
  ++p;
  const uint16_t c2 = out_.At(p);
  if (p < out_.Count() && (c2 == 'a' || c2 == 'i' || c2 == '_')) ++p;
  out_.InsertBlank(p);
}

bool ARTRANS_FBIS::ShaddaSuppress(uint16_t letter) const {
  return letter == kSheen || letter == kTheh || letter == kKhah || letter == kThal ||
         letter == kGhain;
}

ARTRANS_BGN::ARTRANS_BGN(const ArabicLetterRow* table, const uint16_t* word, size_t length,
                         uint16_t* output, int capacity, int options)
    : ARTRANSGeneric(table, word, length, output, capacity, options) {
  bgn_ = true;
}

void ARTRANS_BGN::Put2(uint16_t c1, uint16_t c2) { ARTRANSGeneric::Put2(Lower(c1), Lower(c2)); }

void ARTRANS_BGN::Put3(uint16_t c1, uint16_t c2, uint16_t c3) {
  ARTRANSGeneric::Put3(Lower(c1), Lower(c2), Lower(c3));
}

} // namespace internal
} // namespace kyt
} // namespace qd

namespace {
// Words longer than this are refused: the count is a 32-bit int and a unit
// may take three.
constexpr size_t kMaxWordUnits = size_t{1} << 28;
} // namespace

int ARTRANSGenericTransliterate(const uint16_t* word, uint16_t* output, int capacity,
                                ARTRANS_SCHEME scheme, int options) {
  using namespace qd::kyt::internal;
  if (word == nullptr || (scheme != ARTRANS_SCHEME_FBIS && scheme != ARTRANS_SCHEME_BGN))
    return -1;
  size_t length = 0;
  while (word[length] != 0) {
    if (++length > kMaxWordUnits) return -1;
  }
  if (scheme == ARTRANS_SCHEME_FBIS) {
    ARTRANS_FBIS engine(FRuleFBIS, word, length, output, capacity, options);
    return engine.Translate();
  }
  ARTRANS_BGN engine(FRuleBGN1, word, length, output, capacity, options);
  return engine.Translate();
}
