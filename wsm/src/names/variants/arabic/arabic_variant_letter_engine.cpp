// The scan of the letter engine. Each character is handled by the first
// rule that fits, in this order: characters below the Arabic letters
// (spaces with the particle separators, punctuation, digits), characters
// outside the letter set, bare letters (no mark after them), the article,
// hamza inside a word and on a word-initial seat, alef and wasla, vowel
// marks that make long vowels and diphthongs with the following letter,
// and the general rule that gives a letter its table node, with an
// optional doubling before a word-final long vowel.
#include "names/variants/arabic/arabic_variant_letter_engine.h"

namespace QDNM {

namespace {

constexpr unsigned short HAMZA = 0x0621;
constexpr unsigned short ALEF_WITH_MADDA = 0x0622;
constexpr unsigned short ALEF_WITH_HAMZA_ABOVE = 0x0623;
constexpr unsigned short WAW_WITH_HAMZA_ABOVE = 0x0624;
constexpr unsigned short ALEF_WITH_HAMZA_BELOW = 0x0625;
constexpr unsigned short YEH_WITH_HAMZA_ABOVE = 0x0626;
constexpr unsigned short ALEF = 0x0627;
constexpr unsigned short BEH = 0x0628;
constexpr unsigned short TEH_MARBUTA = 0x0629;
constexpr unsigned short TEH = 0x062A;
constexpr unsigned short KHAH = 0x062E;
constexpr unsigned short DAL = 0x062F;
constexpr unsigned short THAL = 0x0630;
constexpr unsigned short SEEN = 0x0633;
constexpr unsigned short SAD = 0x0635;
constexpr unsigned short DAD = 0x0636;
constexpr unsigned short TAH = 0x0637;
constexpr unsigned short ZAH = 0x0638;
constexpr unsigned short AIN = 0x0639;
constexpr unsigned short FEH = 0x0641;
constexpr unsigned short KAF = 0x0643;
constexpr unsigned short LAM = 0x0644;
constexpr unsigned short NOON = 0x0646;
constexpr unsigned short HEH = 0x0647;
constexpr unsigned short WAW = 0x0648;
constexpr unsigned short ALEF_MAKSURA = 0x0649;
constexpr unsigned short YEH = 0x064A;
constexpr unsigned short FATHATAN = 0x064B;
constexpr unsigned short FATHA = 0x064E;
constexpr unsigned short DAMMA = 0x064F;
constexpr unsigned short KASRA = 0x0650;
constexpr unsigned short SHADDA = 0x0651;
constexpr unsigned short SUKUN = 0x0652;
constexpr unsigned short SUPERSCRIPT_ALEF = 0x0670;
constexpr unsigned short ALEF_WASLA = 0x0671;
constexpr unsigned short PEH = 0x067E;
constexpr unsigned short TCHEH = 0x0686;
constexpr unsigned short JEH = 0x0698;
constexpr unsigned short VEH = 0x06A4;
constexpr unsigned short KEHEH = 0x06A9;
constexpr unsigned short SWASH_KAF = 0x06AA;
constexpr unsigned short GAF = 0x06AF;
constexpr unsigned short FARSI_YEH = 0x06CC;
constexpr unsigned short YEH_WITH_TAIL = 0x06CD;
constexpr unsigned short E = 0x06D0;
constexpr unsigned short YEH_BARREE = 0x06D2;

bool In(unsigned short c, unsigned short low, unsigned short high) { return c >= low && c <= high; }

bool IsArabic(unsigned short c) {
  return In(c, 0x0621, 0x0656) || In(c, 0x0670, 0x06DC) || In(c, 0x06FA, 0x06FE);
}
bool IsShortVowel(unsigned short c) { return In(c, FATHA, KASRA); }
bool IsYehLetter(unsigned short c) { return c == YEH || c == FARSI_YEH; }
// After FATHA or KASRA the letter E counts as a yeh too.
bool IsVowelYeh(unsigned short c) { return IsYehLetter(c) || c == E; }
bool IsVowelOrTanween(unsigned short c) { return In(c, FATHATAN, KASRA); }
bool IsNonArabicLetterOfArticle(unsigned short c) {
  return c == PEH || c == TCHEH || c == JEH || c == VEH || c == GAF;
}

// A tiny matcher over a word of known length.
class WordReader {
 public:
  WordReader(const unsigned short* word, int length) : p_(word), end_(word + length) {}
  bool Take(unsigned short c) {
    if (p_ < end_ && *p_ == c) {
      ++p_;
      return true;
    }
    return false;
  }
  bool TakeYeh() { return Take(YEH) || Take(FARSI_YEH); }
  bool AtEnd() const { return p_ == end_; }
  bool TakeVowelOrTanween() {
    if (p_ < end_ && IsVowelOrTanween(*p_)) {
      ++p_;
      return true;
    }
    return false;
  }
 private:
  const unsigned short* p_;
  const unsigned short* end_;
};

bool IsAbd(const unsigned short* word, int length) {
  if (length <= 2) return false;
  WordReader r(word, length);
  if (!r.Take(AIN)) return false;
  r.Take(FATHA);
  if (!r.Take(BEH)) return false;
  r.Take(SUKUN);
  if (!r.Take(DAL)) return false;
  if (!r.AtEnd() && !r.Take(SUKUN)) r.TakeVowelOrTanween();
  return r.AtEnd();
}

bool IsAbu(const unsigned short* word, int length) {
  if (length <= 2) return false;
  WordReader r(word, length);
  if (!r.Take(ALEF) && !r.Take(ALEF_WITH_HAMZA_ABOVE)) return false;
  r.Take(FATHA);
  if (!r.Take(BEH)) return false;
  bool vowel = r.TakeYeh();
  if (!vowel && r.Take(DAMMA)) {
    if (!r.Take(WAW)) return false;
    vowel = true;
  }
  if (!vowel && r.Take(WAW)) vowel = true;
  if (!vowel && r.Take(KASRA)) {
    if (!r.TakeYeh()) return false;
    vowel = true;
  }
  if (!vowel) return false;
  r.Take(SUKUN);
  return r.AtEnd();
}

} // namespace

bool IsBin(const unsigned short* word, int length) {
  if (length < 2) return false;
  WordReader r(word, length);
  if (!r.Take(BEH)) return false;
  r.Take(KASRA);
  if (!r.Take(NOON)) return false;
  r.Take(SUKUN);
  return r.AtEnd();
}

bool IsBani(const unsigned short* word, int length) {
  if (length < 3) return false;
  WordReader r(word, length);
  if (!r.Take(BEH)) return false;
  r.Take(FATHA);
  if (!r.Take(NOON)) return false;
  // Whatever follows the noon (a yeh or a sukun) is required, so the
  // optional marks always have a character after them.
  r.Take(KASRA);
  if (r.TakeYeh()) {
    r.Take(SUKUN);
  } else if (!r.Take(SUKUN)) {
    return false;
  }
  return r.AtEnd();
}

// --- NGGeneric -------------------------------------------------------------

unsigned short NGGeneric::Peek(int k) const {
  for (int i = 0; i < k; ++i) {
    if (cursor_[i] == 0) return 0;
  }
  return cursor_[k];
}

void NGGeneric::Skip(int count) {
  for (int i = 0; i < count && *cursor_ != 0; ++i) ++cursor_;
}

void NGGeneric::AppendStrings(AVStringList list, bool isLong, bool isVowel, bool doubled) {
  Append<ANVNStrings>(list, isLong, isVowel, doubled);
}

void NGGeneric::PutMarbuta() { Append<ANVNMarbuta>(); }

void NGGeneric::PutLongACheckMarb() {
  PutLongA();
  if (*cursor_ == SUKUN) Skip(1);
  if (*cursor_ == TEH_MARBUTA) {
    Skip(1);
    PutMarbuta();
  }
}

void NGGeneric::PutLong(char vowel) {
  switch (vowel) {
  case 'a':
    AppendStrings(IsArabic(*cursor_) ? AA_STRINGS : AAfinal_STRINGS, true, true, false);
    break;
  case 'i':
    AppendStrings(II_STRINGS, true, true, false);
    break;
  case 'u':
    AppendStrings(UU_STRINGS, true, true, false);
    break;
  default:
    break;
  }
}

void NGGeneric::PutTble(unsigned short c, bool doubled) {
  if (!In(c, 0x0600, 0x06FF)) return;
  if (c == YEH_WITH_TAIL) {
    AppendStrings(YEH_WITH_TAIL_STRINGS_PASHTO, false, false, doubled);
    return;
  }
  if (c == YEH_BARREE) {
    AppendStrings(AY_STRINGS, true, true, false);
    return;
  }
  if (c < HAMZA) return;
  const unsigned short c1 = Peek(0);
  const unsigned short c2 = Peek(1);
  if (AVStringList list = CLists_ARABIC(c)) {
    bool vowel;
    if (c == FATHA) {
      if (c1 == KHAH || c1 == SAD || c1 == DAD || c1 == TAH || c1 == ZAH) {
        Append<ANVNShortVowel>('a');
        return;
      }
      if (c1 == AIN && IsArabic(c2) && c2 != FATHA && c2 != DAMMA && c2 != KASRA && c2 != SHADDA) {
        AppendStrings(A_AYN_SUKUN_STRINGS, false, true, false);
        Skip(1);
        if (*cursor_ == SUKUN) Skip(1);
        return;
      }
      vowel = true;
    } else {
      vowel = IsShortVowel(c) || c == SHADDA || c == SUKUN;
      if (FamilyBit()) {
        if (c == KASRA && !IsArabic(c1)) {
          AppendStrings(EZAFE_STRINGS, false, true, false);
          return;
        }
        if (c == WAW) {
          AppendStrings(W_EXOTO_STRINGS, false, false, doubled);
          return;
        }
      }
    }
    AppendStrings(list, false, vowel, doubled);
    if (c == AIN && c1 == FATHA && IsArabic(c2) && c2 != FARSI_YEH && c2 != ALEF &&
        c2 != TEH_MARBUTA && c2 != ALEF_MAKSURA && c2 != YEH) {
      Skip(1);
      Append<ANVNShortVowel>('a');
    }
    return;
  }
  if ((c == KAF || c == KEHEH || c == SWASH_KAF) && c1 != KASRA) {
    AppendStrings(K_STRINGS, false, false, doubled);
    return;
  }
  const char* e = FRuleGVN(c);
  if (e[0] == 0) return;
  if (e[1] == 'h') {
    Append<ANVNHCons>(e[0], e[1]);
    return;
  }
  if (!doubled && c == HEH && (c1 == SUKUN || !IsArabic(c1))) {
    Append<ANVNFurtiveH>();
    return;
  }
  Append<ANVN1Cons>(e[0], doubled ? 2u : 1u);
}

int NGGeneric::match_art(unsigned short c) {
  if ((flags_ & kAVGNoArticle) != 0 || inWord_ != 0) return 0;
  if (c != ALEF_WITH_HAMZA_ABOVE && c != ALEF && c != ALEF_WASLA) return 0;
  const int f = Peek(0) == FATHA ? 1 : 0;
  if (Peek(f) != LAM) return 0;
  const unsigned short afterLam = Peek(f + 1);
  int i;
  if (afterLam == SUKUN) {
    i = f + 2;
  } else if (afterLam == KASRA && Peek(f + 2) == ALEF_WASLA) {
    articleLetter_ = 0;
    return f + 2;
  } else {
    i = f + 1;
    // The relative pronouns alladhi, alladhina and allati.
    int j = f + 1;
    if (Peek(j) == SHADDA) ++j;
    if (Peek(j) == FATHA) ++j;
    const unsigned short d = Peek(j);
    if (d == THAL || d == TEH) {
      int k = j + 1;
      if (Peek(k) == KASRA) ++k;
      if (IsYehLetter(Peek(k))) {
        if (!IsArabic(Peek(k + 1))) return 0;
        if (d == THAL && Peek(k + 1) == NOON) {
          int m = k + 2;
          if (Peek(m) == FATHA) ++m;
          if (!IsArabic(Peek(m))) return 0;
        }
      }
    }
  }
  const unsigned short x = Peek(i);
  const bool shadda = x != 0 && Peek(i + 1) == SHADDA;
  if (In(x, BEH, YEH)) {
    articleLetter_ = x;
    if (shadda) return -(i + 2);
    return IsSunLetter(x) ? -(i + 1) : i + 1;
  }
  if (x == ALEF_WITH_MADDA || x == ALEF_WITH_HAMZA_ABOVE || x == ALEF_WITH_HAMZA_BELOW ||
      x == ALEF || IsNonArabicLetterOfArticle(x)) {
    articleLetter_ = x;
    return shadda ? -(i + 2) : i + 1;
  }
  return 0;
}

bool NGGeneric::match_lam_alif_legacy() {
  const unsigned short c1 = Peek(0);
  if (c1 != ALEF && c1 != ALEF_WASLA) return false;
  if (Peek(1) == SHADDA && Peek(2) == FATHA) {
    Append<ANVN1Cons>('l', 2u);
    Skip(3);
  } else if (Peek(1) == FATHA) {
    Append<ANVN1Cons>('l', 1u);
    Skip(2);
  } else {
    return false;
  }
  PutLongACheckMarb();
  return true;
}

bool NGGeneric::match_nonotiose_law() {
  if (inWord_ != 0 || Peek(0) != FATHA || Peek(1) != WAW) return false;
  Skip(2);
  Append<ANVN1Cons>('l', 1u);
  AppendStrings(AW_STRINGS, true, true, false);
  return true;
}

bool NGGeneric::hack_ws_hamza(unsigned short c) const {
  const unsigned short c1 = Peek(0);
  return inWord_ == 0 && ((c == ALEF_WITH_HAMZA_ABOVE && (c1 == FATHA || c1 == DAMMA)) ||
                          (c == ALEF_WITH_HAMZA_BELOW && c1 == KASRA));
}

// --- NodeGenerate ----------------------------------------------------------

int NodeGenerate::Translate() {
  inWord_ = 0;
  wordStart_ = textStart_;
  while (*cursor_ != 0) {
    const unsigned short* position = cursor_;
    const unsigned short c = *cursor_++;
    switch (Character(c, position)) {
    case Word::kStarted:
      if (inWord_ == 0) wordStart_ = position;
      inWord_ = 1;
      break;
    case Word::kNewWord:
      inWord_ = 0;
      break;
    case Word::kNotStarted:
      break;
    }
  }
  return static_cast<int>(nodes_.size());
}

const unsigned short* NodeGenerate::FathaDeopt(const unsigned short* position) {
  const unsigned short y = position[0];
  if (IsYehLetter(y)) {
    const unsigned short after = position[1];
    if (after != FATHA && after != DAMMA && after != KASRA && after != SHADDA) {
      AppendStrings(AY_STRINGS, true, true, false);
      return position + 1;
    }
  }
  if (y == BEH && position[1] == DAMMA) {
    Append<ANVNShortVowel>('a');
  } else {
    AppendStrings(A_STRINGS, false, true, false);
  }
  return position;
}

NodeGenerate::Word NodeGenerate::BelowArabic(unsigned short c, const unsigned short* position) {
  if (c == ' ') {
    const int n = static_cast<int>(position - wordStart_);
    if (IsAbd(wordStart_, n)) {
      if (!nodes_.empty() && nodes_.back()->VowelP() &&
          (nodes_.back()->kind() == kShortVowel || nodes_.back()->kind() == kStrings))
        nodes_.pop_back();
      Append<ANVNAbdSpace>();
    } else if (IsAbu(wordStart_, n)) {
      Append<ANVNAbuSpace>();
    } else if (IsBin(wordStart_, n) || IsBani(wordStart_, n)) {
      Append<ANVNBinBaniSpace>();
    } else {
      // ad-Din as the next word.
      int k = 0;
      const unsigned short a = Peek(k);
      bool din = a == ALEF || a == ALEF_WITH_HAMZA_ABOVE || a == ALEF_WASLA;
      if (din) {
        ++k;
        if (Peek(k) == FATHA) ++k;
        din = Peek(k++) == LAM;
      }
      if (din) {
        if (Peek(k) == SUKUN) ++k;
        din = Peek(k++) == DAL;
      }
      if (din) {
        if (Peek(k) == SHADDA) ++k;
        if (Peek(k) == KASRA) ++k;
        din = IsYehLetter(Peek(k++));
      }
      if (din) {
        if (Peek(k) == SUKUN) ++k;
        din = Peek(k++) == NOON;
      }
      if (din) {
        while (In(Peek(k), FATHATAN, SUKUN)) ++k;
        din = !IsArabic(Peek(k));
      }
      if (din)
        Append<ANVNDiinSpace>();
      else
        Append<ANVNRandom>(' ');
    }
    return Word::kNewWord;
  }
  char written;
  if (c == 0x060C)
    written = ',';
  else if (c == 0x061F)
    written = '?';
  else if (c == 0x061B)
    written = ';';
  else if (c <= 0x007E)
    written = static_cast<char>(c);
  else
    written = '?';
  Append<ANVNRandom>(written);
  return Word::kNewWord;
}

NodeGenerate::Word NodeGenerate::Article(unsigned short c, bool& applied) {
  const int r = match_art(c);
  applied = r != 0;
  if (!applied) return Word::kStarted;
  Append<ANVNArticle>(r < 0);
  Skip(r < 0 ? -r : r);
  const unsigned short a = articleLetter_;
  if (a == 0) return Word::kNotStarted;
  if (a == ALEF_WITH_MADDA) {
    Append<ANVNHamza>();
    PutLongA();
  } else if ((a < FATHATAN && a != ALEF_WITH_HAMZA_ABOVE && a != ALEF_WITH_HAMZA_BELOW) ||
             IsNonArabicLetterOfArticle(a)) {
    PutTble(a, false);
  }
  if (a == LAM && Peek(0) == ALEF && Peek(1) == SHADDA && Peek(2) == FATHA) {
    PutLong('a');
    Skip(3);
  }
  return Word::kStarted;
}

NodeGenerate::Word NodeGenerate::Character(unsigned short c, const unsigned short* position) {
  // Rule 1: spaces, punctuation, digits.
  if (c < HAMZA) return BelowArabic(c, position);
  // Rule 2: outside the letter set, unless a family bit widens it.
  if (c > SUKUN && c != SUPERSCRIPT_ALEF && c != ALEF_WASLA && c != PEH && c != TCHEH &&
      c != JEH && c != VEH && c != GAF && !FamilyBit())
    return Word::kNewWord;

  const unsigned short c1 = Peek(0);
  const unsigned short c2 = Peek(1);
  // Rule 3: a bare letter.
  const bool bare = (In(c, HAMZA, YEH) || In(c, 0x0672, 0x06D3)) && c != ALEF_WITH_MADDA &&
                    c1 != SUPERSCRIPT_ALEF && !In(c1, FATHATAN, 0x0653);
  if (bare) {
    if (c == ALEF && inWord_ == 0 && c1 == LAM) {
      // Rule 4 for a bare alef at a word start.
      if (c2 == SHADDA) {
        Append<ANVN1Cons>('l', 2u);
        Skip(2);
        return Word::kStarted;
      }
      bool applied = false;
      const Word w = Article(c, applied);
      if (applied) return w;
      return FromHamzaRule(c, position);
    }
    if (c1 == ALEF && c2 == FATHATAN) {
      bool applied = false;
      const Word w = Article(c, applied);
      if (applied) return w;
      return FromHamzaRule(c, position);
    }
    if (c == ALEF_WITH_HAMZA_ABOVE || c == ALEF_WITH_HAMZA_BELOW) {
      Append<ANVNHamza>();
    } else if (c == ALEF) {
      Append<ANVNShortVowel>('a');
    } else if (c == LAM && match_lam_alif_legacy()) {
      // done
    } else {
      PutTble(c, false);
    }
    return Word::kStarted;
  }
  // Rule 4: wasla (or alef) before lam.
  if ((c == ALEF || c == ALEF_WASLA) && c1 == LAM) {
    if (c2 == SHADDA) {
      Append<ANVN1Cons>('l', 2u);
      Skip(2);
      return Word::kStarted;
    }
  }
  // Rule 5: the article.
  bool applied = false;
  const Word w = Article(c, applied);
  if (applied) return w;
  return FromHamzaRule(c, position);
}

NodeGenerate::Word NodeGenerate::FromHamzaRule(unsigned short c, const unsigned short* position) {
  const unsigned short c1 = Peek(0);
  // Rule 6: hamza inside a word.
  if (hack_hamza() && (c == HAMZA || c == ALEF_WITH_HAMZA_ABOVE || c == WAW_WITH_HAMZA_ABOVE ||
                       c == YEH_WITH_HAMZA_ABOVE)) {
    Append<ANVNHamza>();
    if (*cursor_ == SHADDA) Skip(1);
    return Word::kStarted;
  }
  // Rule 7: the hamza seat at a word start writes nothing itself.
  if (hack_ws_hamza(c)) {
    if (c1 == FATHA) {
      Skip(1);
      cursor_ = FathaDeopt(cursor_);
    }
    return Word::kStarted;
  }
  // Rule 8: alef and wasla.
  if (c == ALEF || c == ALEF_WASLA) {
    if (c == ALEF_WASLA && inWord_ != 0) {
      if (c1 == FATHA) {
        Skip(1);
        PutLongACheckMarb();
      }
      return Word::kStarted;
    }
    if (c == ALEF_WASLA) {
      if (*cursor_ == KASRA) Skip(1);
      Append<ANVNWasla>();
    }
    if (*cursor_ == FATHA) {
      Skip(1);
      PutLongACheckMarb();
    }
    return Word::kStarted;
  }
  // Rule 9: vowel marks.
  if (c == FATHA) {
    Fatha(position);
    return Word::kStarted;
  }
  if (c == DAMMA) {
    Damma(position);
    return Word::kStarted;
  }
  if (c == KASRA) {
    Kasra(position);
    return Word::kStarted;
  }
  if (c == SUPERSCRIPT_ALEF) {
    PutLongA();
    return Word::kStarted;
  }
  // Rule 10: lam, fatha, waw at a word start.
  if (c == LAM && match_nonotiose_law()) return Word::kStarted;
  // Rule 11.
  if (c == ALEF_WITH_MADDA) {
    if (inWord_ != 0) Append<ANVNHamza>();
    PutLongA();
    return Word::kStarted;
  }
  if (c == SUKUN) return Word::kStarted;
  // Rule 12.
  General(c, position);
  return Word::kStarted;
}

void NodeGenerate::Fatha(const unsigned short* position) {
  const unsigned short c1 = Peek(0);
  const unsigned short c2 = Peek(1);
  const unsigned short c3 = Peek(2);
  if (c1 == ALEF) {
    Skip(1);
    PutLongACheckMarb();
  } else if (IsVowelYeh(c1)) {
    if (c2 == SHADDA && IsArabic(c3)) {
      General(FATHA, position);
    } else {
      AppendStrings(c2 == SHADDA ? AYY_STRINGS : AY_STRINGS, true, true, false);
      Skip(1);
    }
  } else if (c1 == WAW) {
    if (c2 == 0 || IsShortVowel(c2)) {
      General(FATHA, position);
    } else if (c2 == SHADDA) {
      AppendStrings(AWW_STRINGS, true, true, false);
      Skip(2);
    } else if (c2 == ALEF && !IsArabic(c3)) {
      AppendStrings(AW_STRINGS, true, true, false);
      Append<ANVNShortVowel>('a');
      Skip(2);
    } else if (c2 == SUKUN && c3 == ALEF && !IsArabic(Peek(3))) {
      AppendStrings(AW_STRINGS, true, true, false);
      Skip(3);
    } else {
      AppendStrings(AW_STRINGS, true, true, false);
      Skip(1);
      if (*cursor_ == SUKUN) Skip(1);
    }
  } else if (c1 == SUPERSCRIPT_ALEF) {
    PutLong('a');
    Skip(1);
  } else if (c1 == TEH_MARBUTA) {
    Skip(1);
    AppendStrings(A_STRINGS, false, true, false);
    PutMarbuta();
  } else if (c1 == ALEF_MAKSURA) {
    Skip(1);
    PutLong('a');
  } else {
    General(FATHA, position);
  }
}

void NodeGenerate::Damma(const unsigned short* position) {
  if (Peek(0) != WAW) {
    General(DAMMA, position);
    return;
  }
  const unsigned short c2 = Peek(1);
  if (c2 == SHADDA) {
    Skip(2);
    AppendStrings(UWW_STRINGS, true, true, false);
  } else if (c2 == ALEF) {
    Skip(2);
    PutLong('u');
  } else {
    Skip(1);
    if (!IsVowelOrTanween(c2)) {
      PutLong('u');
    } else if ((flags_ & kAVGPashtoFamily) != 0) {
      AppendStrings(PASHTO_UWv_STRINGS, true, true, false);
    } else {
      Append<ANVNShortVowel>('u');
      Append<ANVN1Cons>('w', 1u);
    }
  }
}

void NodeGenerate::Kasra(const unsigned short* position) {
  if (!IsVowelYeh(Peek(0))) {
    General(KASRA, position);
    return;
  }
  const unsigned short c2 = Peek(1);
  if (c2 == SHADDA) {
    Skip(2);
  } else {
    Skip(1);
    if (IsVowelOrTanween(c2) || c2 == ALEF) {
      if ((flags_ & kAVGPashtoFamily) != 0) {
        AppendStrings(PASHTO_IYv_STRINGS, true, true, false);
      } else {
        Append<ANVNShortVowel>('i');
        Append<ANVNFurtiveY>(2u);
      }
      return;
    }
  }
  // The tail: a long i, with a glide before a vowel.
  const unsigned short x = *cursor_;
  if (IsArabic(x)) {
    if (FamilyBit()) {
      AppendStrings(AY_WITH_I_STRINGS, true, true, false);
    } else {
      PutLong('i');
      if (IsShortVowel(x)) Append<ANVNFurtiveY>(3u);
    }
  } else {
    AppendStrings(IIY_STRINGS, true, true, false);
  }
}

bool NodeGenerate::BogusDoubling(unsigned short c) {
  const unsigned short c1 = Peek(0);
  const unsigned short c2 = Peek(1);
  int pair = 0;
  if (c1 == KASRA && IsYehLetter(c2)) pair = 1;
  if (c1 == FATHA && c2 == TEH_MARBUTA) pair = 2;
  if (c1 == FATHA && c2 == ALEF_MAKSURA) pair = 3;
  if (c1 == FATHA && c2 == ALEF) pair = 4;
  if (pair == 0) return false;
  const unsigned short c3 = Peek(2);
  const bool endsWord = !IsArabic(c3) || (pair <= 3 && Peek(3) == SHADDA && !IsArabic(Peek(4)));
  if (!endsWord) return false;
  if (IsNoBogoshadda(c) || CLists_ARABIC(c) != nullptr || IsShortVowel(c)) return false;
  if (!nodes_.empty() && nodes_.back()->ConsonantP()) return false;
  if (c == FEH && c1 == FATHA) {
    AppendStrings(Fhack_STRINGS, false, true, false);
  } else if (c <= 0x06FF) {
    const char* e = FRuleGVN(c);
    if (e[0] != 0) Append<ANVNBogoshadda>(e[0]);
  }
  return true;
}

void NodeGenerate::General(unsigned short c, const unsigned short* position) {
  const bool doubled = Peek(0) == SHADDA;
  if ((c == SEEN || c == SAD) && !doubled && IsShortVowel(Peek(0)) && position != textStart_) {
    Append<ANVNBogoshadda>('s');
  } else if (doubled) {
    PutTble(c, true);
  } else if (!BogusDoubling(c)) {
    PutTble(c, false);
  }
  if (doubled) {
    if (*cursor_ == SHADDA) Skip(1);
  } else if (c == ALEF_MAKSURA && *cursor_ == FATHATAN) {
    Skip(1);
  }
}

} // namespace QDNM
