// The scan of the letter engine. Each character is handled by the first
// rule that fits, in this order: characters below the Arabic letters
// (spaces with the particle separators, punctuation, digits), characters
// outside the letter set, bare letters (no mark after them), the article,
// hamza inside a word and on a word-initial seat, alef and wasla, vowel
// marks that make long vowels and diphthongs with the following letter,
// and the general rule that gives a letter its table node, with an
// optional doubling before a word-final long vowel.
#include "names/variants/arabic/arabic_variant_letter_engine.h"

#include "qd_arabic_letters.h"

namespace QDNM {

namespace {

namespace ar = qd::arabic;

bool In(unsigned short c, unsigned short low, unsigned short high) { return c >= low && c <= high; }

bool IsYehLetter(unsigned short c) { return c == ar::kYeh || c == ar::kFarsiYeh; }
// After FATHA or KASRA the letter E counts as a yeh too.
bool IsVowelYeh(unsigned short c) { return IsYehLetter(c) || c == ar::kE; }

// A tiny matcher over a word of known length.
class WordReader {
 public:
  // The word is a stretch of the text with more units after it, not a string with its own NUL, so
  // the end pointer is what bounds each read.
  WordReader(const unsigned short* word, int length) : p_(word), end_(word + length) {}
  // Moves only on a match. That lets a dropped result stand for an optional mark, and lets
  // alternatives be chained with ||.
  bool Take(unsigned short c) {
    if (p_ < end_ && *p_ == c) {
      ++p_;
      return true;
    }
    return false;
  }
  bool TakeYeh() { return Take(ar::kYeh) || Take(ar::kFarsiYeh); }
  bool AtEnd() const { return p_ == end_; }
  bool TakeVowelOrTanween() {
    if (p_ < end_ && ar::IsVowelMark(*p_)) {
      ++p_;
      return true;
    }
    return false;
  }

 private:
  const unsigned short* p_;
  const unsigned short* end_;
};

// Ain, beh, dal with an optional fatha and sukun between them. Ain, fatha, beh, sukun, dal, damma
// passes; a fourth letter does not.
bool IsAbd(const unsigned short* word, int length) {
  if (length <= 2) return false;
  WordReader r(word, length);
  if (!r.Take(ar::kAin)) return false;
  r.Take(ar::kFatha);
  if (!r.Take(ar::kBeh)) return false;
  r.Take(ar::kSukun);
  if (!r.Take(ar::kDal)) return false;
  // After the dal comes nothing, one sukun or one vowel mark. Whatever is left over fails the
  // AtEnd test, so longer words that begin with these letters are refused.
  if (!r.AtEnd() && !r.Take(ar::kSukun)) r.TakeVowelOrTanween();
  return r.AtEnd();
}

bool IsAbu(const unsigned short* word, int length) {
  if (length <= 2) return false;
  WordReader r(word, length);
  if (!r.Take(ar::kAlef) && !r.Take(ar::kAlefHamzaAbove)) return false;
  r.Take(ar::kFatha);
  if (!r.Take(ar::kBeh)) return false;
  // A vowel is required after the beh: a yeh, a waw, damma with waw, or kasra with yeh. A damma or
  // kasra without its letter refuses the word at once.
  bool vowel = r.TakeYeh();
  if (!vowel && r.Take(ar::kDamma)) {
    if (!r.Take(ar::kWaw)) return false;
    vowel = true;
  }
  if (!vowel && r.Take(ar::kWaw)) vowel = true;
  if (!vowel && r.Take(ar::kKasra)) {
    if (!r.TakeYeh()) return false;
    vowel = true;
  }
  if (!vowel) return false;
  r.Take(ar::kSukun);
  return r.AtEnd();
}

} // namespace

bool IsBin(const unsigned short* word, int length) {
  if (length < 2) return false;
  WordReader r(word, length);
  if (!r.Take(ar::kBeh)) return false;
  r.Take(ar::kKasra);
  if (!r.Take(ar::kNoon)) return false;
  r.Take(ar::kSukun);
  return r.AtEnd();
}

bool IsBani(const unsigned short* word, int length) {
  if (length < 3) return false;
  WordReader r(word, length);
  if (!r.Take(ar::kBeh)) return false;
  r.Take(ar::kFatha);
  if (!r.Take(ar::kNoon)) return false;
  // Whatever follows the noon (a yeh or a sukun) is required, so the
  // optional marks always have a character after them.
  r.Take(ar::kKasra);
  // Beh and noon alone fail here and are left to IsBin; the yeh, or a sukun in its place, is what
  // tells the two words apart.
  if (r.TakeYeh()) {
    r.Take(ar::kSukun);
  } else if (!r.Take(ar::kSukun)) {
    return false;
  }
  return r.AtEnd();
}

// --- NGGeneric -------------------------------------------------------------

unsigned short NGGeneric::Peek(int k) const {
  // Stops at the first NUL, so a look beyond the end gives 0 instead of reading past the text. The
  // rules can therefore peek several units ahead without checking the length. Peek(0) is the unit
  // after the current one, since Translate has already stepped over that.
  for (int i = 0; i < k; ++i) {
    if (cursor_[i] == 0) return 0;
  }
  return cursor_[k];
}

void NGGeneric::Skip(int count) {
  // Stops at the NUL too, so a count that is too large cannot carry the cursor out of the text.
  for (int i = 0; i < count && *cursor_ != 0; ++i) ++cursor_;
}

void NGGeneric::AppendStrings(AVStringList list, bool isLong, bool isVowel, bool doubled) {
  Append<ANVNStrings>(list, isLong, isVowel, doubled);
}

void NGGeneric::PutMarbuta() { Append<ANVNMarbuta>(); }

// The cursor must already be past the letters of the long a. One sukun and then a teh marbuta are
// consumed as well, so the marbuta gets its node here and not on a turn of its own.
void NGGeneric::PutLongACheckMarb() {
  PutLongA();
  if (*cursor_ == ar::kSukun) Skip(1);
  if (*cursor_ == ar::kTehMarbuta) {
    Skip(1);
    PutMarbuta();
  }
}

void NGGeneric::PutLong(char vowel) {
  switch (vowel) {
  case 'a':
    // The choice depends on the unit at the cursor, so it matters whether a caller skips before or
    // after this call. Fatha skips an alef maksura first, so one that ends the word gets the final
    // strings.
    AppendStrings(ar::IsArabicUnit(*cursor_) ? AA_STRINGS : AAfinal_STRINGS, true, true, false);
    break;
  case 'i': AppendStrings(II_STRINGS, true, true, false); break;
  case 'u': AppendStrings(UU_STRINGS, true, true, false); break;
  default: break;
  }
}

// Appends the node of one character, which the cursor has already passed. A character with neither
// a list nor a rule adds nothing. Most paths leave the cursor alone; the two ain cases also
// consume what they have written.
void NGGeneric::PutTble(unsigned short c, bool doubled) {
  if (!In(c, 0x0600, 0x06FF)) return;
  if (c == ar::kYehWithTail) {
    AppendStrings(YEH_WITH_TAIL_STRINGS_PASHTO, false, false, doubled);
    return;
  }
  if (c == ar::kYehBarree) {
    AppendStrings(AY_STRINGS, true, true, false);
    return;
  }
  if (c < ar::kHamza) return;
  // For a doubled letter called from General, c1 is the shadda itself, because General skips it
  // only after this call.
  const unsigned short c1 = Peek(0);
  const unsigned short c2 = Peek(1);
  if (AVStringList list = CLists_ARABIC(c)) {
    bool vowel;
    if (c == ar::kFatha) {
      // Before these letters the fatha becomes a plain short a node instead of its table list; the
      // letter itself stays for its own turn.
      if (c1 == ar::kKhah || c1 == ar::kSad || c1 == ar::kDad || c1 == ar::kTah || c1 == ar::kZah) {
        Append<ANVNShortVowel>('a');
        return;
      }
      // An ain without a vowel or shadda closes the syllable and is written together with the
      // fatha. For fatha, ain, sukun, dal one node is added, the ain and sukun are skipped, and
      // the dal is read next. An ain that ends the word does not qualify, as c2 is then no Arabic
      // unit.
      if (c1 == ar::kAin && ar::IsArabicUnit(c2) && c2 != ar::kFatha && c2 != ar::kDamma &&
          c2 != ar::kKasra && c2 != ar::kShadda) {
        AppendStrings(A_AYN_SUKUN_STRINGS, false, true, false);
        Skip(1);
        if (*cursor_ == ar::kSukun) Skip(1);
        return;
      }
      vowel = true;
    } else {
      vowel = ar::IsShortVowel(c) || c == ar::kShadda || c == ar::kSukun;
      if (FamilyBit()) {
        // With a family bit set, a kasra that no Arabic unit follows, as at the end of a word,
        // takes the ezafe strings.
        if (c == ar::kKasra && !ar::IsArabicUnit(c1)) {
          AppendStrings(EZAFE_STRINGS, false, true, false);
          return;
        }
        if (c == ar::kWaw) {
          AppendStrings(W_EXOTO_STRINGS, false, false, doubled);
          return;
        }
      }
    }
    AppendStrings(list, false, vowel, doubled);
    // The fatha after the ain is consumed here as a short a. The excluded followers are those that
    // Fatha joins with the mark into a long vowel, a diphthong or a marbuta ending, so before them
    // the fatha must stay for its own turn.
    if (c == ar::kAin && c1 == ar::kFatha && ar::IsArabicUnit(c2) && c2 != ar::kFarsiYeh &&
        c2 != ar::kAlef && c2 != ar::kTehMarbuta && c2 != ar::kAlefMaksura && c2 != ar::kYeh) {
      Skip(1);
      Append<ANVNShortVowel>('a');
    }
    return;
  }
  if ((c == ar::kKaf || c == ar::kKeheh || c == ar::kSwashKaf) && c1 != ar::kKasra) {
    AppendStrings(K_STRINGS, false, false, doubled);
    return;
  }
  const char* e = FRuleGVN(c);
  // An empty rule means no node. This test has to come before e[1] is read, since an empty string
  // holds nothing but its NUL.
  if (e[0] == 0) return;
  if (e[1] == 'h') {
    Append<ANVNHCons>(e[0], e[1]);
    return;
  }
  // A heh that closes its syllable or ends the word gets its own node; a doubled heh is excluded
  // and goes on as an ordinary consonant with count 2.
  if (!doubled && c == ar::kHeh && (c1 == ar::kSukun || !ar::IsArabicUnit(c1))) {
    Append<ANVNFurtiveH>();
    return;
  }
  Append<ANVN1Cons>(e[0], doubled ? 2u : 1u);
}

// Tests for the article with c as its alef, without moving the cursor. The size of the result is
// the number of units to skip after c, up to and including the letter after the lam and its
// shadda; a negative sign means that letter is a sun letter or carries a shadda. 0 means no
// article. articleLetter_ receives the letter, which the caller must write since it is skipped.
int NGGeneric::match_art(unsigned short c) {
  if ((flags_ & kAVGNoArticle) != 0 || inWord_ != 0) return 0;
  if (c != ar::kAlefHamzaAbove && c != ar::kAlef && c != ar::kWasla) return 0;
  const int f = Peek(0) == ar::kFatha ? 1 : 0;
  if (Peek(f) != ar::kLam) return 0;
  const unsigned short afterLam = Peek(f + 1);
  int i;
  if (afterLam == ar::kSukun) {
    i = f + 2;
  } else if (afterLam == ar::kKasra && Peek(f + 2) == ar::kWasla) {
    articleLetter_ = 0;
    return f + 2;
  } else {
    i = f + 1;
    // The relative pronouns alladhi, alladhina and allati.
    int j = f + 1;
    if (Peek(j) == ar::kShadda) ++j;
    if (Peek(j) == ar::kFatha) ++j;
    const unsigned short d = Peek(j);
    // The article is refused only if the word ends right after the yeh or, for thal, after a
    // following noon with an optional fatha. Teh, yeh, noon therefore still counts as an article
    // and a word.
    if (d == ar::kThal || d == ar::kTeh) {
      int k = j + 1;
      if (Peek(k) == ar::kKasra) ++k;
      if (IsYehLetter(Peek(k))) {
        if (!ar::IsArabicUnit(Peek(k + 1))) return 0;
        if (d == ar::kThal && Peek(k + 1) == ar::kNoon) {
          int m = k + 2;
          if (Peek(m) == ar::kFatha) ++m;
          if (!ar::IsArabicUnit(Peek(m))) return 0;
        }
      }
    }
  }
  // For alef, lam, sukun, beh, i is 2 and the result 3: lam, sukun and beh are skipped. With alef,
  // lam, sheen, shadda, i is 1 and the result -3. If the text or word ends after the lam, x fits
  // no range below and the result is 0.
  const unsigned short x = Peek(i);
  const bool shadda = x != 0 && Peek(i + 1) == ar::kShadda;
  if (In(x, ar::kBeh, ar::kYeh)) {
    articleLetter_ = x;
    if (shadda) return -(i + 2);
    return IsSunLetter(x) ? -(i + 1) : i + 1;
  }
  if (x == ar::kAlefMadda || x == ar::kAlefHamzaAbove || x == ar::kAlefHamzaBelow ||
      x == ar::kAlef || ar::IsPersianLetter(x)) {
    articleLetter_ = x;
    return shadda ? -(i + 2) : i + 1;
  }
  return 0;
}

// Reads lam and alef whose marks stand after the alef although they belong to the lam. Lam, alef,
// fatha gives l and a long a; with a shadda before the fatha the l is doubled. On false nothing
// has been consumed or added.
bool NGGeneric::match_lam_alif_legacy() {
  const unsigned short c1 = Peek(0);
  if (c1 != ar::kAlef && c1 != ar::kWasla) return false;
  if (Peek(1) == ar::kShadda && Peek(2) == ar::kFatha) {
    Append<ANVN1Cons>('l', 2u);
    Skip(3);
  } else if (Peek(1) == ar::kFatha) {
    Append<ANVN1Cons>('l', 1u);
    Skip(2);
  } else {
    return false;
  }
  PutLongACheckMarb();
  return true;
}

// At a word start, lam, fatha, waw gives l and the aw diphthong in one step. A sukun after the waw
// is left at the cursor, where Character drops it.
bool NGGeneric::match_nonotiose_law() {
  if (inWord_ != 0 || Peek(0) != ar::kFatha || Peek(1) != ar::kWaw) return false;
  Skip(2);
  Append<ANVN1Cons>('l', 1u);
  AppendStrings(AW_STRINGS, true, true, false);
  return true;
}

bool NGGeneric::hack_ws_hamza(unsigned short c) const {
  const unsigned short c1 = Peek(0);
  return inWord_ == 0 && ((c == ar::kAlefHamzaAbove && (c1 == ar::kFatha || c1 == ar::kDamma)) ||
                          (c == ar::kAlefHamzaBelow && c1 == ar::kKasra));
}

// --- NodeGenerate ----------------------------------------------------------

int NodeGenerate::Translate() {
  // The cursor moves past c before Character runs, so rules see what follows through Peek(0) and
  // find c itself at position. inWord_ changes only after the rule has returned, so the first
  // character of a word is handled with inWord_ still 0.
  inWord_ = 0;
  wordStart_ = textStart_;
  while (*cursor_ != 0) {
    const unsigned short* position = cursor_;
    const unsigned short c = *cursor_++;
    switch (Character(c, position)) {
    case Word::kStarted:
      // wordStart_ keeps its value after the word ends, because the space that follows measures
      // the word from it. With two spaces in a row the second measures a word that includes the
      // first, so the particle tests fail and it becomes a plain space.
      if (inWord_ == 0) wordStart_ = position;
      inWord_ = 1;
      break;
    case Word::kNewWord: inWord_ = 0; break;
    case Word::kNotStarted: break;
    }
  }
  return static_cast<int>(nodes_.size());
}

// Writes the fatha on a word-initial hamza seat. position is the unit after the fatha, and the
// result is where reading goes on: one further if a yeh was used up, else unchanged.
const unsigned short* NodeGenerate::FathaDeopt(const unsigned short* position) {
  const unsigned short y = position[0];
  if (IsYehLetter(y)) {
    const unsigned short after = position[1];
    // A yeh with its own vowel or shadda is a consonant of the next syllable, so it stays in the
    // text and only a short a is written.
    if (after != ar::kFatha && after != ar::kDamma && after != ar::kKasra && after != ar::kShadda) {
      AppendStrings(AY_STRINGS, true, true, false);
      return position + 1;
    }
  }
  if (y == ar::kBeh && position[1] == ar::kDamma) {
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
      // IsAbd allows a vowel mark on the dal, and that mark has already made a node. It is removed
      // so that the space node follows the dal directly.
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
      // Pure lookahead: k walks over the next word with its optional marks while the cursor stays
      // at its start, so the word is still read normally after the space node.
      const unsigned short a = Peek(k);
      bool din = a == ar::kAlef || a == ar::kAlefHamzaAbove || a == ar::kWasla;
      if (din) {
        ++k;
        if (Peek(k) == ar::kFatha) ++k;
        din = Peek(k++) == ar::kLam;
      }
      if (din) {
        if (Peek(k) == ar::kSukun) ++k;
        din = Peek(k++) == ar::kDal;
      }
      if (din) {
        if (Peek(k) == ar::kShadda) ++k;
        if (Peek(k) == ar::kKasra) ++k;
        din = IsYehLetter(Peek(k++));
      }
      if (din) {
        if (Peek(k) == ar::kSukun) ++k;
        din = Peek(k++) == ar::kNoon;
      }
      if (din) {
        while (In(Peek(k), ar::kFathatan, ar::kSukun)) ++k;
        // The word must end after the noon and its marks; a longer word that begins the same way
        // gets the plain space.
        din = !ar::IsArabicUnit(Peek(k));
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
  // One unit gives one character, so a non-ASCII one such as U+00E9 becomes a question mark. As
  // the word ends here, an article is recognised again after a hyphen or a digit.
  Append<ANVNRandom>(written);
  return Word::kNewWord;
}

NodeGenerate::Word NodeGenerate::Article(unsigned short c, bool& applied) {
  const int r = match_art(c);
  applied = r != 0;
  if (!applied) return Word::kStarted;
  Append<ANVNArticle>(r < 0);
  // The skip takes the lam and the letter after it, so PutTble below peeks at what follows that
  // letter, just as on an ordinary turn.
  Skip(r < 0 ? -r : r);
  const unsigned short a = articleLetter_;
  if (a == 0) return Word::kNotStarted;
  // A hamza on an alef above or below writes nothing here; its vowel mark, if it has one, is read
  // on the next turn.
  if (a == ar::kAlefMadda) {
    Append<ANVNHamza>();
    PutLongA();
  } else if ((a < ar::kFathatan && a != ar::kAlefHamzaAbove && a != ar::kAlefHamzaBelow) ||
             ar::IsPersianLetter(a)) {
    PutTble(a, false);
  }
  if (a == ar::kLam && Peek(0) == ar::kAlef && Peek(1) == ar::kShadda && Peek(2) == ar::kFatha) {
    PutLong('a');
    Skip(3);
  }
  return Word::kStarted;
}

// The result tells Translate how to set inWord_. Order matters: a rule may rely on the earlier
// ones having returned, so moving one changes which characters reach the rest.
NodeGenerate::Word NodeGenerate::Character(unsigned short c, const unsigned short* position) {
  // Rule 1: spaces, punctuation, digits.
  if (c < ar::kHamza) return BelowArabic(c, position);
  // Rule 2: outside the letter set, unless a family bit widens it.
  if (c > ar::kSukun && c != ar::kSuperscriptAlef && c != ar::kWasla && c != ar::kPeh &&
      c != ar::kTcheh && c != ar::kJeh && c != ar::kVeh && c != ar::kGaf && !FamilyBit())
    return Word::kNewWord;

  const unsigned short c1 = Peek(0);
  const unsigned short c2 = Peek(1);
  // Rule 3: a bare letter.
  const bool bare = (ar::IsLetter(c) || In(c, 0x0672, 0x06D3)) && c != ar::kAlefMadda &&
                    c1 != ar::kSuperscriptAlef && !ar::IsMark(c1);
  if (bare) {
    if (c == ar::kAlef && inWord_ == 0 && c1 == ar::kLam) {
      // Rule 4 for a bare alef at a word start.
      if (c2 == ar::kShadda) {
        Append<ANVN1Cons>('l', 2u);
        Skip(2);
        return Word::kStarted;
      }
      bool applied = false;
      const Word w = Article(c, applied);
      if (applied) return w;
      return FromHamzaRule(c, position);
    }
    if (c1 == ar::kAlef && c2 == ar::kFathatan) {
      bool applied = false;
      const Word w = Article(c, applied);
      if (applied) return w;
      return FromHamzaRule(c, position);
    }
    if (c == ar::kAlefHamzaAbove || c == ar::kAlefHamzaBelow) {
      Append<ANVNHamza>();
    } else if (c == ar::kAlef) {
      Append<ANVNShortVowel>('a');
    } else if (c == ar::kLam && match_lam_alif_legacy()) {
      // done
    } else {
      PutTble(c, false);
    }
    return Word::kStarted;
  }
  // Rule 4: wasla (or alef) before lam.
  if ((c == ar::kAlef || c == ar::kWasla) && c1 == ar::kLam) {
    if (c2 == ar::kShadda) {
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
  if (hack_hamza() &&
      (c == ar::kHamza || c == ar::kAlefHamzaAbove || c == ar::kWawHamza || c == ar::kYehHamza)) {
    Append<ANVNHamza>();
    if (*cursor_ == ar::kShadda) Skip(1);
    return Word::kStarted;
  }
  // Rule 7: the hamza seat at a word start writes nothing itself.
  if (hack_ws_hamza(c)) {
    // Only a fatha is used up together with the seat. A damma or kasra stays at the cursor, so
    // that Damma and Kasra can still join it with a waw or yeh.
    if (c1 == ar::kFatha) {
      Skip(1);
      cursor_ = FathaDeopt(cursor_);
    }
    return Word::kStarted;
  }
  // Rule 8: alef and wasla.
  if (c == ar::kAlef || c == ar::kWasla) {
    // Inside a word a wasla is silent, unless a fatha after it makes a long a.
    if (c == ar::kWasla && inWord_ != 0) {
      if (c1 == ar::kFatha) {
        Skip(1);
        PutLongACheckMarb();
      }
      return Word::kStarted;
    }
    if (c == ar::kWasla) {
      if (*cursor_ == ar::kKasra) Skip(1);
      Append<ANVNWasla>();
    }
    // An alef followed by some other mark writes nothing; in alef, damma the damma is read on its
    // own next turn.
    if (*cursor_ == ar::kFatha) {
      Skip(1);
      PutLongACheckMarb();
    }
    return Word::kStarted;
  }
  // Rule 9: vowel marks.
  if (c == ar::kFatha) {
    Fatha(position);
    return Word::kStarted;
  }
  if (c == ar::kDamma) {
    Damma(position);
    return Word::kStarted;
  }
  if (c == ar::kKasra) {
    Kasra(position);
    return Word::kStarted;
  }
  if (c == ar::kSuperscriptAlef) {
    PutLongA();
    return Word::kStarted;
  }
  // Rule 10: lam, fatha, waw at a word start.
  if (c == ar::kLam && match_nonotiose_law()) return Word::kStarted;
  // Rule 11.
  if (c == ar::kAlefMadda) {
    if (inWord_ != 0) Append<ANVNHamza>();
    PutLongA();
    return Word::kStarted;
  }
  if (c == ar::kSukun) return Word::kStarted;
  // Rule 12.
  General(c, position);
  return Word::kStarted;
}

void NodeGenerate::Fatha(const unsigned short* position) {
  const unsigned short c1 = Peek(0);
  const unsigned short c2 = Peek(1);
  const unsigned short c3 = Peek(2);
  if (c1 == ar::kAlef) {
    Skip(1);
    PutLongACheckMarb();
  } else if (IsVowelYeh(c1)) {
    // Before a further Arabic unit the doubled yeh is a consonant: only the short a is written,
    // and the yeh and shadda stay for the next turn.
    if (c2 == ar::kShadda && ar::IsArabicUnit(c3)) {
      General(ar::kFatha, position);
    } else {
      AppendStrings(c2 == ar::kShadda ? AYY_STRINGS : AY_STRINGS, true, true, false);
      Skip(1);
    }
  } else if (c1 == ar::kWaw) {
    if (c2 == 0 || ar::IsShortVowel(c2)) {
      General(ar::kFatha, position);
    } else if (c2 == ar::kShadda) {
      AppendStrings(AWW_STRINGS, true, true, false);
      Skip(2);
    } else if (c2 == ar::kAlef && !ar::IsArabicUnit(c3)) {
      // A final alef adds a short a after a bare waw but is silent after waw and sukun: fatha,
      // waw, alef gives two nodes, fatha, waw, sukun, alef only one.
      AppendStrings(AW_STRINGS, true, true, false);
      Append<ANVNShortVowel>('a');
      Skip(2);
    } else if (c2 == ar::kSukun && c3 == ar::kAlef && !ar::IsArabicUnit(Peek(3))) {
      AppendStrings(AW_STRINGS, true, true, false);
      Skip(3);
    } else {
      AppendStrings(AW_STRINGS, true, true, false);
      Skip(1);
      if (*cursor_ == ar::kSukun) Skip(1);
    }
  } else if (c1 == ar::kSuperscriptAlef) {
    PutLong('a');
    Skip(1);
  } else if (c1 == ar::kTehMarbuta) {
    Skip(1);
    AppendStrings(A_STRINGS, false, true, false);
    PutMarbuta();
  } else if (c1 == ar::kAlefMaksura) {
    // Skipped first, so that PutLong looks at the unit after the letter and can tell whether the
    // word ends.
    Skip(1);
    PutLong('a');
  } else {
    General(ar::kFatha, position);
  }
}

void NodeGenerate::Damma(const unsigned short* position) {
  if (Peek(0) != ar::kWaw) {
    General(ar::kDamma, position);
    return;
  }
  const unsigned short c2 = Peek(1);
  if (c2 == ar::kShadda) {
    Skip(2);
    AppendStrings(UWW_STRINGS, true, true, false);
  } else if (c2 == ar::kAlef) {
    Skip(2);
    PutLong('u');
  } else {
    Skip(1);
    // With a vowel mark of its own the waw is a consonant: damma, waw, fatha gives u and w, and
    // the fatha is read next. Otherwise the waw only lengthens the damma.
    if (!ar::IsVowelMark(c2)) {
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
    General(ar::kKasra, position);
    return;
  }
  const unsigned short c2 = Peek(1);
  if (c2 == ar::kShadda) {
    Skip(2);
  } else {
    Skip(1);
    // A yeh that leads into a vowel is a glide: kasra, yeh, fatha gives a short i and a y, with
    // the fatha left for the next turn.
    if (ar::IsVowelMark(c2) || c2 == ar::kAlef) {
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
  if (ar::IsArabicUnit(x)) {
    if (FamilyBit()) {
      AppendStrings(AY_WITH_I_STRINGS, true, true, false);
    } else {
      PutLong('i');
      // A short vowel is met here only after a doubled yeh, since the branch above returns for a
      // single one. Kasra, yeh, shadda, fatha gives a long i and then the glide.
      if (ar::IsShortVowel(x)) Append<ANVNFurtiveY>(3u);
    }
  } else {
    AppendStrings(IIY_STRINGS, true, true, false);
  }
}

// True means that c has been dealt with here and General must not write it again. The vowel mark
// and its letter are only peeked at, so they make their own nodes on the next turn.
bool NodeGenerate::BogusDoubling(unsigned short c) {
  const unsigned short c1 = Peek(0);
  const unsigned short c2 = Peek(1);
  int pair = 0;
  if (c1 == ar::kKasra && IsYehLetter(c2)) pair = 1;
  if (c1 == ar::kFatha && c2 == ar::kTehMarbuta) pair = 2;
  if (c1 == ar::kFatha && c2 == ar::kAlefMaksura) pair = 3;
  if (c1 == ar::kFatha && c2 == ar::kAlef) pair = 4;
  if (pair == 0) return false;
  const unsigned short c3 = Peek(2);
  const bool endsWord =
      !ar::IsArabicUnit(c3) || (pair <= 3 && Peek(3) == ar::kShadda && !ar::IsArabicUnit(Peek(4)));
  if (!endsWord) return false;
  if (IsNoBogoshadda(c) || CLists_ARABIC(c) != nullptr || ar::IsShortVowel(c)) return false;
  // The optional doubling is not offered straight after another consonant.
  if (!nodes_.empty() && nodes_.back()->ConsonantP()) return false;
  if (c == ar::kFeh && c1 == ar::kFatha) {
    AppendStrings(Fhack_STRINGS, false, true, false);
  } else if (c <= 0x06FF) {
    const char* e = FRuleGVN(c);
    if (e[0] != 0) Append<ANVNBogoshadda>(e[0]);
  }
  return true;
}

// Writes c as a table node, doubled if a shadda follows. position serves only to recognise the
// first unit of the text.
void NodeGenerate::General(unsigned short c, const unsigned short* position) {
  const bool doubled = Peek(0) == ar::kShadda;
  // A single seen or sad before a short vowel gets an optional doubling of the s, except as the
  // first unit of the text.
  if ((c == ar::kSeen || c == ar::kSad) && !doubled && ar::IsShortVowel(Peek(0)) &&
      position != textStart_) {
    Append<ANVNBogoshadda>('s');
  } else if (doubled) {
    PutTble(c, true);
  } else if (!BogusDoubling(c)) {
    PutTble(c, false);
  }
  // The shadda is skipped only now, because PutTble looks at the units after c. A fathatan after
  // an alef maksura is dropped without a node.
  if (doubled) {
    if (*cursor_ == ar::kShadda) Skip(1);
  } else if (c == ar::kAlefMaksura && *cursor_ == ar::kFathatan) {
    Skip(1);
  }
}

} // namespace QDNM
