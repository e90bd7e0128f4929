// What the two forward letter loops share: the FBIS and BGN loop
// (generic_engine.cpp) and the MTS loop (mts_transliterate.cpp) read one
// Arabic text left to right with a few units of lookahead, and they read the
// definite article, its assimilation to a sun letter, the relative pronouns
// that look like it, the article's lam after proclitics, li-al, lam with a
// long alef and the heh that a digraph letter keeps apart by the same rules.
// Those rules live here once; what a loop writes for them differs by scheme
// and reaches them through the output primitives, which the loops override,
// or as arguments.
//
// The primitives write through LetterOutput in groups of one to three units,
// each stored whole or not at all; a rule keeps the groups its loops wrote,
// as a short buffer shows them.
#ifndef KYT_ARABIC_LETTER_LOOP_H
#define KYT_ARABIC_LETTER_LOOP_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "arabic/arabic_letters.h"
#include "arabic/letter_output.h"

namespace qd {
namespace kyt {
namespace internal {

// One row per unit U+0621..U+0652: up to three units, NUL-terminated.
using ArabicLetterRow = char16_t[4];
constexpr int kArabicLetterRows = 0x0652 - 0x0621 + 1;

class LetterLoop {
 public:
  virtual ~LetterLoop() = default;
  LetterLoop(const LetterLoop&) = delete;
  LetterLoop& operator=(const LetterLoop&) = delete;

 protected:
  // The fixed output of the five Persian letters, empty for other units.
  using PersianLetters = std::u16string_view (*)(uint16_t);

  // `word` holds `length` units; `table` gives the letters U+0621..U+0652.
  LetterLoop(const ArabicLetterRow* table, PersianLetters persian, const uint16_t* word,
             size_t length, uint16_t* output, int capacity)
      : out_(output, capacity), word_(word), length_(length), table_(table), persian_(persian) {}

  // Output primitives, each one group.
  virtual void Put1(uint16_t c) { out_.Put1(c); }
  virtual void Put2(uint16_t c1, uint16_t c2) {
    const uint16_t units[2] = {c1, c2};
    out_.Put(units, 2);
  }
  virtual void Put3(uint16_t c1, uint16_t c2, uint16_t c3) {
    const uint16_t units[3] = {c1, c2, c3};
    out_.Put(units, 3);
  }
  // The long a of fatha and alef.
  virtual void PutLongA() = 0;
  // A teh marbuta, the cursor just after it; long_a: after fatha and alef.
  virtual void Marbuta(bool long_a) = 0;
  // li-al's lam, its vowel and the blank before the article.
  virtual void PutLiHead(uint16_t vowel) = 0;

  // Writes a text through the primitives, in groups of at most three.
  void PutText(std::u16string_view text) {
    while (!text.empty()) {
      switch (text.size()) {
      case 1: Put1(text[0]); return;
      case 2: Put2(text[0], text[1]); return;
      default: Put3(text[0], text[1], text[2]); text.remove_prefix(3);
      }
    }
  }
  // The table row of a unit, or the output of a Persian letter.
  void PutRow(uint16_t u) {
    if (u >= ar::kHamza && u <= ar::kSukun)
      PutText(table_[u - ar::kHamza]);
    else
      PutText(persian_(u));
  }

  // The unit k places after the cursor; 0 past the end of the word.
  uint16_t U(size_t k) const { return pos_ + k < length_ ? word_[pos_ + k] : 0; }
  // The unit k places before the cursor; 0 before the start.
  uint16_t Before(size_t k) const { return k <= pos_ ? word_[pos_ - k] : 0; }
  // The units of the current word before the cursor.
  size_t WordUnits() const { return pos_ - word_start_; }
  // The first n units of the current word are proclitics; see
  // ValidArabicPrefixSequence for `second`.
  bool PrefixBefore(size_t n, int& second) const;
  // Starts a word at the cursor unless one is open.
  void OpenWord() {
    if (in_word_) return;
    in_word_ = true;
    StartWordHere();
  }
  // The current word starts again at the cursor (after proclitics).
  void StartWordHere() {
    word_start_ = pos_;
    word_out_ = out_.Count();
  }

  // Punctuation and every unit outside the letters and marks close the
  // word: the Arabic comma, semicolon and question mark as ASCII, the rest
  // copied. False for a unit of a word.
  bool CopyNonLetter();
  // The letter under the cursor stands without a mark (and is no opening
  // alef of an article).
  bool AtBareLetter() const;
  // Wasla, or alef opening a word, with lam and shadda: "ll".
  bool DoubledLamOpening();

  // The definite article at a word start, as read: the noun's first letter
  // (0 when kasra and a wasla make it the next word's article), whether that
  // letter took over the lam, and the units it takes.
  struct ArticleReading {
    uint16_t letter = 0;
    bool assimilated = false;
    size_t consumed = 0;
  };
  // The cursor on alef, alef-hamza-above or wasla: an optional fatha, lam,
  // then sukun and the noun, kasra and a wasla, or the noun directly; not
  // a relative pronoun. Assimilation (a shadda on the noun's letter, or a sun
  // letter) only when `assimilate`.
  bool ReadArticle(bool assimilate, ArticleReading& article) const;
  // The article's lam or the letter that took it over, the cursor moved
  // past the article, and "i" for the kasra before a wasla.
  void PutArticleLam(const ArticleReading& article);
  // After the article: lam, alef, shadda and fatha of Allah follow.
  bool AllahAfterArticle(const ArticleReading& article) const {
    return article.letter == ar::kLam && U(0) == ar::kAlef && U(1) == ar::kShadda &&
           U(2) == ar::kFatha;
  }
  // alladhi, alladhina, allati (with optional shadda and vowels), at the
  // cursor's offset i just after the lam.
  bool RelativePronounAt(size_t i) const;

  // The long a whose alef and vowel end k units after the cursor; a teh
  // marbuta right after them (an optional sukun between) is read with them.
  void LongA(size_t k);
  // Lam with alef or wasla carrying fatha (and shadda): the long a after l.
  bool LamAlifLegacy();
  // When the current word so far is proclitics: a blank between two of them
  // (wa bi) and one after them. False, writing nothing, otherwise.
  bool EndProclitics();
  // The lam of an article (or of law) after proclitics inside a word: the
  // proclitics end, and the article is written as at a word start, the lam
  // with shadda as `shadda_lam`, the lam with sukun or alone as `lam`; a
  // doubled sun letter that takes the lam over only when `assimilate`.
  bool ElidedLam(std::u16string_view shadda_lam, std::u16string_view lam, bool assimilate);
  // li-al at a word start: lam, fatha ("a") or kasra (`kasra_vowel`), and
  // the article's lam; Allah's "l" and long a after it as `allah`.
  bool LiAl(uint16_t kasra_vowel, std::u16string_view allah, bool assimilate);
  // A hyphen after a letter that would read as a digraph with the heh that
  // follows it (across a sukun).
  void HyphenBeforeHeh(uint16_t letter);
  // A sukun that ends the word (no Arabic unit after it): a hyphen.
  bool HyphenForFinalSukun();
  // Theh, khah, thal, sheen, ghain: the letters written with two Latin
  // letters (th, kh, dh, sh, gh), which a scheme may write once for a
  // shadda.
  static bool IsDigraphLetter(uint16_t u) {
    return u == ar::kTheh || u == ar::kKhah || u == ar::kThal || u == ar::kSheen || u == ar::kGhain;
  }
  // A blank between two proclitics that open the word (wa-bi, fa-li), once
  // the word is known to carry both.
  void SplitPrefix(size_t n);

  LetterOutput out_;
  const uint16_t* word_;
  size_t length_;
  size_t pos_ = 0;
  bool in_word_ = false;
  size_t word_start_ = 0; // in the source
  size_t word_out_ = 0;   // in the output

 private:
  // A unit outside the letters and marks, Arabic punctuation as ASCII.
  void PutNonLetter(uint16_t u);
  // The letter under the cursor, doubled and taking over the lam: the row,
  // a hyphen, the row again.
  void PutDoubledLetter(uint16_t letter);

  const ArabicLetterRow* table_;
  PersianLetters persian_;
};

// The rules every step of a loop may try are defined here, to be inlined in
// the loops.

inline bool LetterLoop::CopyNonLetter() {
  const uint16_t u = U(0);
  if (u >= ar::kHamza &&
      (u <= ar::kSukun || u == ar::kSuperscriptAlef || u == ar::kWasla || ar::IsPersianLetter(u)))
    return false;
  PutNonLetter(u);
  in_word_ = false;
  ++pos_;
  return true;
}

inline bool LetterLoop::AtBareLetter() const {
  const uint16_t u = U(0), next = U(1);
  const bool bare = ar::IsLetter(u) && u != ar::kAlefMadda && !ar::IsMark(next) &&
                    next != ar::kSuperscriptAlef && !(next == ar::kAlef && U(2) == ar::kFathatan);
  return bare && !(u == ar::kAlef && next == ar::kLam && !in_word_);
}

inline bool LetterLoop::DoubledLamOpening() {
  const uint16_t u = U(0);
  if (!((u == ar::kWasla || (u == ar::kAlef && !in_word_)) && U(1) == ar::kLam &&
        U(2) == ar::kShadda))
    return false;
  OpenWord();
  Put2('l', 'l');
  pos_ += 3;
  return true;
}

inline void LetterLoop::HyphenBeforeHeh(uint16_t letter) {
  if (ar::JoinsHeh(letter) && (U(0) == ar::kHeh || (U(0) == ar::kSukun && U(1) == ar::kHeh)))
    Put1('-');
}

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
