// The FBIS and BGN letter loop.
//
// Each step takes the unit under the cursor and the first rule that applies
// to it: punctuation and foreign units close the word; a bare letter (one
// without a mark after it) writes its row; a letter with a mark, a mark, an
// alef madda or wasla go through the lookahead rules (article, hamza inside
// a word, proclitics, vowel combinations, li-al, lam-alif) before the
// default, which writes the row and doubles it for a shadda. The rules that
// the MTS loop reads alike are LetterLoop's (letter_loop.cpp); this file
// holds the loop and what FBIS and BGN write for them.
#include "arabic/generic_engine.h"

#include "arabic/arabic_letters.h"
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
    : LetterLoop(table, GenericPersianLetter, word, length, output, capacity), options_(options) {}

void ARTRANSGeneric::Marbuta(bool long_a) {
  if (long_a)
    PutLongA();
  else
    Put1('a');
  Put1(IsVowelMark(U(0)) ? 't' : 'h');
}

void ARTRANSGeneric::PutLiHead(uint16_t vowel) {
  Put1('l');
  Put1(vowel);
  Put1(' ');
}

bool ARTRANSGeneric::ElidedLam() {
  const std::u16string_view shadda_lam = (options_ & kArticleHyphen)    ? u"l-l"
                                         : (options_ & kBlankElidedLam) ? u"l l"
                                                                        : u"ll";
  return LetterLoop::ElidedLam(shadda_lam, u"l", !(options_ & kNoAssimilation));
}

int ARTRANSGeneric::Translate() {
  in_word_ = false;
  while (pos_ < length_) Step();
  out_.Finish();
  return static_cast<int>(out_.Count());
}

void ARTRANSGeneric::Step() {
  if (CopyNonLetter() || DoubledLamOpening()) return;
  if (AtBareLetter())
    BareLetter(U(0));
  else
    MarkedLetter(U(0));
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
  } else if (!start && IsLongAlef()) {
    PutLongA();
  }
  ++pos_;
}

// An alef without a mark after a letter (or its shadda) is the long a of
// unvocalised text: Ziyad, Azhar, Allam. Unwritten, the vowel would vanish
// from every such name. The alef that only follows the plural waw at the
// end of a verb (katabu) is silent and stays unwritten, as is one after a
// short vowel or sukun, whose reading the marks already give.
bool ARTRANSGeneric::IsLongAlef() const {
  const uint16_t before = Before(1);
  if (before == kWaw && !IsArabicUnit(U(1))) return false;
  return before == kShadda || (IsLetter(before) && before != kTatweel) ||
         !GenericPersianLetter(before).empty();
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
  if (!start && u == kAlefHamzaBelow && EndProclitics()) {
    StartWordHere();
    ++pos_;
    return;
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
    if (LiAl('I', u"la", !(options_ & kNoAssimilation))) return;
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
  if (!start && (options_ & kSukunHyphen) && HyphenForFinalSukun()) return;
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
  if (!bgn_) HyphenBeforeHeh(u);
}

// The definite article at a word start, as LetterLoop reads it: its vowel
// by the options and the opening letter, a hyphen or a blank by the options,
// then the noun's first letter.
bool ARTRANSGeneric::Article() {
  const uint16_t u = U(0);
  ArticleReading article;
  if (!ReadArticle(!(options_ & kNoAssimilation), article)) return false;
  OpenWord();
  if (u == kAlefHamzaAbove) {
    PutArtA();
  } else if (u == kAlef) {
    if (U(1) == kFatha || !(options_ & kNoArticleVowel)) PutArtA();
  } else if (!(options_ & kNoArticleVowel)) {
    PutArtA();
  }
  PutArticleLam(article);
  if (options_ & kArticleHyphen) Put1('-');
  if (bgn_ && (options_ & kBlankElidedLam)) Put1(' ');
  const uint16_t letter = article.letter;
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
  if (AllahAfterArticle(article)) {
    Put1('a');
    pos_ += 3;
  }
  return true;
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
      LongA(2);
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
      Marbuta(false);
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

bool ARTRANS_FBIS::ShaddaSuppress(uint16_t letter) const { return IsDigraphLetter(letter); }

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
  if (word == nullptr || (scheme != ARTRANS_SCHEME_FBIS && scheme != ARTRANS_SCHEME_BGN)) return -1;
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
