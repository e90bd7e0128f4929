// The MTS loop of the forward engine. It follows the FBIS and BGN letter
// loop step for step (see generic_engine.cpp), reading the article, sun
// letters, proclitics, li-al and heh by the same rules (LetterLoop,
// letter_loop.cpp), with its own letters: bare consonants get an
// underscore, long vowels are doubled, the article always takes a hyphen, a
// hamza letter is written "'" when its seat is the one the seat rules choose
// there, and a word hook may supply a vocalised spelling of a word before it
// is read.
#include <algorithm>
#include <vector>

#include "arabic/arabic_letters.h"
#include "arabic/forward_transliteration.h"
#include "arabic/hamza_chair.h"
#include "arabic/letter_loop.h"
#include "arabic/proclitics.h"

namespace qd {
namespace kyt {
namespace internal {

using namespace ar;

namespace {

constexpr int kNoUnderscores = 0x80;
constexpr int kNoAssimilation = 0x400;
constexpr int kWordEndBare = 0x800;
constexpr int kDigraphUnderscores = 0x1000;
constexpr int kLenient = 0x2000;
constexpr int kNoHook = 0x10000;

constexpr uint16_t kAUmlaut = 0x00E4;
// The hook sees at most this many units of a word and writes at most
// kHookOutput units.
constexpr size_t kHookWord = 63;
constexpr int kHookOutput = 64;

class MTSFTransliterate final : public LetterLoop {
 public:
  MTSFTransliterate(const ForwardArabicTransliteration& engine, const uint16_t* source,
                    size_t length, uint16_t* output, int capacity, void* user_data, int options)
      : LetterLoop(engine.Table(), MTSPersianLetter, source, length, output, capacity),
        vocalised_(engine.Vocalised()),
        hook_(engine.Hook()),
        user_data_(user_data),
        options_(options) {}

  int Translate() {
    while (pos_ < length_) Step();
    out_.Finish();
    return static_cast<int>(out_.Count());
  }

 private:
  void PutLongA() override { Put2('a', 'a'); }
  // "ä" or "aä" for a teh marbuta, and "t" before a vowel or tanwin.
  void Marbuta(bool long_a) override {
    if (long_a)
      Put2('a', kAUmlaut);
    else
      Put1(kAUmlaut);
    if (IsVowelMark(U(0))) Put1('t');
  }
  // One group.
  void PutLiHead(uint16_t vowel) override { Put3('l', vowel, ' '); }
  // The article's lam after proclitics, always with a hyphen.
  bool ElidedLam() { return LetterLoop::ElidedLam(u"l-l", u"l-", !(options_ & kNoAssimilation)); }

  void PutUnderscore(uint16_t letter, uint16_t next) {
    if (options_ & kNoUnderscores) return;
    if ((options_ & kDigraphUnderscores) && !((JoinsHeh(letter) && next == kHeh) || next == letter))
      return;
    Put1('_');
  }
  // After a letter that may end the word.
  void WordEndUnderscore(uint16_t letter) {
    if (!IsArabicUnit(U(0)) && !(options_ & kWordEndBare)) PutUnderscore(letter, U(0));
  }

  void Step();
  void BareLetter(uint16_t u);
  void MarkedLetter(uint16_t u);
  void HamzaLetter(uint16_t u);
  bool HamzaAfterLamKasra();
  bool InternalWasla();
  bool Article();
  bool Vowel(uint16_t u);
  void DefaultRule(uint16_t u);
  bool CallHook();
  bool AskHook(const uint16_t* word, size_t n, uint16_t* answer, size_t& consumed,
               size_t& written) const;

  bool vocalised_;
  ArabicTransliterateWordHook hook_;
  void* user_data_;
  int options_;
};

void MTSFTransliterate::Step() {
  if (CopyNonLetter()) return;
  if (!in_word_ && hook_ != nullptr && !(options_ & kNoHook) && CallHook()) return;
  if (DoubledLamOpening()) {
    WordEndUnderscore(kLam);
    return;
  }
  if (AtBareLetter())
    BareLetter(U(0));
  else
    MarkedLetter(U(0));
}

void MTSFTransliterate::BareLetter(uint16_t u) {
  const bool start = !in_word_;
  OpenWord();
  if (u == kLam) {
    if (LamAlifLegacy()) return;
    if (!start && ElidedLam()) return;
    Put1('l');
  } else if (u == kAlef) {
    Put1('A');
  } else if (!start && IsHamzaLetter(u)) {
    HamzaLetter(u);
  } else {
    PutRow(u);
  }
  ++pos_;
  const uint16_t next = U(0);
  if (next == kFathatan && U(1) == kAlef) return;
  if ((options_ & kWordEndBare) && !IsArabicUnit(next)) return;
  if (u == kTehMarbuta && !IsLetter(next)) return;
  PutUnderscore(u, next);
}

// A hamza letter inside a word, the cursor on it (not consumed here).
void MTSFTransliterate::HamzaLetter(uint16_t u) {
  const size_t n = WordUnits();
  int second = 0;
  if (HamzaChair(word_ + word_start_, word_ + pos_, word_ + length_, nullptr) == u) {
    Put1('\'');
  } else if (EndProclitics()) {
    // The proclitics end here and the hamza opens the next word.
    StartWordHere();
  } else if ((u == kAlefHamzaAbove || u == kAlefHamzaBelow) && n > 2 && Before(1) == kLam &&
             PrefixBefore(n - 1, second)) {
    // After proclitics and the article's lam: nothing.
  } else if (options_ & kLenient) {
    Put1('\'');
  } else {
    PutRow(u);
  }
}

// After proclitics ending in lam, alef-hamza-above with kasra and a short
// vowel (in either order): the lam's letter becomes "i" and the vowel opens
// the next word.
bool MTSFTransliterate::HamzaAfterLamKasra() {
  const size_t n = WordUnits();
  int second = 0;
  if (n == 0 || Before(1) != kLam || !PrefixBefore(n, second)) return false;
  uint16_t vowel = 0;
  if (U(1) == kKasra && IsShortVowel(U(2)))
    vowel = U(2);
  else if (IsShortVowel(U(1)) && U(2) == kKasra)
    vowel = U(1);
  else
    return false;
  out_.ReplaceLast('i');
  Put1(' ');
  PutRow(vowel);
  pos_ += 3;
  return true;
}

// A wasla inside a word after proclitics: they end, and the wasla may open
// an article.
bool MTSFTransliterate::InternalWasla() {
  if (EndProclitics()) {
    const uint16_t after = U(2);
    if (U(1) == kLam && after != kFatha && after != kDamma &&
        !(after == kKasra && U(3) != kWasla)) {
      in_word_ = false; // read again at a word start
      return true;
    }
    StartWordHere();
    return false;
  }
  const size_t n = WordUnits();
  int second = 0;
  if (n >= 3 && Before(2) == kLam && Before(1) == kKasra && PrefixBefore(n - 2, second)) {
    out_.TakeBack(2);
    Put2(' ', 'l');
    Put2('i', '-');
    ++pos_;
    return true;
  }
  return false;
}

void MTSFTransliterate::MarkedLetter(uint16_t u) {
  const bool start = !in_word_;
  const uint16_t next = U(1);
  if (start && (u == kAlef || u == kAlefHamzaAbove || u == kWasla) && Article()) return;
  if (!start && u == kWasla && InternalWasla()) return;
  OpenWord();
  if (!start && IsHamzaLetter(u)) {
    if (u == kAlefHamzaAbove && HamzaAfterLamKasra()) return;
    HamzaLetter(u);
    ++pos_;
    if (U(0) == kShadda) {
      Put1('\'');
      ++pos_;
      WordEndUnderscore(u);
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
    const size_t n = WordUnits();
    int second = 0;
    if (EndProclitics() || (n > 1 && Before(1) == kLam && PrefixBefore(n - 1, second))) {
      StartWordHere();
      ++pos_;
      return;
    }
  }
  if (u == kAlef && IsMark(next)) {
    if (next == kFathatan) {
      Put3('a', '-', 'n');
      pos_ += 2;
    } else if (next == kFatha) {
      if (start)
        Put1('a');
      else
        Put2('a', 'a');
      pos_ += 2;
    } else {
      Put1('A');
      ++pos_;
    }
    return;
  }
  if (u == kWasla) {
    // "O" unless a letter with sukun (and more letters) or shadda follows.
    const bool quiet =
        IsArabicUnit(next) && ((U(2) == kSukun && IsArabicUnit(U(3))) || U(2) == kShadda);
    if (!quiet) Put1('O');
    if (next == kFatha) {
      if (start)
        Put1('a');
      else
        Put2('a', 'a');
      pos_ += 2;
    } else {
      ++pos_;
    }
    return;
  }
  if ((IsMark(u) || u == kSuperscriptAlef) && Vowel(u)) return;
  if (start && u == kLam) {
    if (LiAl('i', u"laa", !(options_ & kNoAssimilation))) return;
    if (vocalised_ && next == kFatha && U(2) == kWaw) {
      Put3('l', 'a', 'w');
      pos_ += 3;
      return;
    }
    if (next == kAlef && LamAlifLegacy()) return;
  }
  if (u == kAlefMadda) {
    if (start)
      PutLongA();
    else
      PutRow(u);
    ++pos_;
    return;
  }
  if (!start && (options_ & kWordEndBare) && HyphenForFinalSukun()) return;
  DefaultRule(u);
}

void MTSFTransliterate::DefaultRule(uint16_t u) {
  PutRow(u);
  ++pos_;
  if (U(0) == kShadda) {
    ++pos_;
    if (!((options_ & kLenient) && IsDigraphLetter(u))) PutRow(u);
    WordEndUnderscore(u);
  }
  if (u == kAlefMaksura && U(0) == kFathatan) {
    ++pos_;
    Put2('-', 'n');
  }
  if (!(options_ & kLenient)) HyphenBeforeHeh(u);
}

// The definite article at a word start, as LetterLoop reads it: "a" only
// for alef-hamza-above or alef with fatha, always a hyphen.
bool MTSFTransliterate::Article() {
  const uint16_t u = U(0);
  ArticleReading article;
  if (!ReadArticle(!(options_ & kNoAssimilation), article)) return false;
  OpenWord();
  if (u == kAlefHamzaAbove || (u == kAlef && U(1) == kFatha)) Put1('a');
  PutArticleLam(article);
  Put1('-');
  const uint16_t letter = article.letter;
  if (letter == 0) {
    in_word_ = false;
    return true;
  }
  if (letter == kAlefMadda)
    PutLongA();
  else if (letter != kAlefHamzaAbove && letter != kAlefHamzaBelow)
    PutRow(letter);
  if (AllahAfterArticle(article)) LongA(3);
  return true;
}

bool MTSFTransliterate::Vowel(uint16_t u) {
  const uint16_t n1 = U(1), n2 = U(2), n3 = U(3);
  if (u == kFathatan) {
    if (n1 == kAlef) {
      Put3('a', '-', 'n');
      pos_ += 2;
      return true;
    }
    if (n1 == kAlefMaksura) {
      Put2('a', 'e');
      Put2('-', 'n');
      pos_ += 2;
      return true;
    }
    return false;
  }
  if (u == kFatha) {
    if (n1 == kAlef) {
      LongA(2);
      return true;
    }
    if (n1 == kTehMarbuta) {
      pos_ += 2;
      Marbuta(false);
      return true;
    }
    if (n1 == kWaw && n2 == kSukun && n3 == kAlef && !IsArabicUnit(U(4))) {
      Put2('a', 'w');
      pos_ += 4;
      return true;
    }
    if (n1 == kWaw && n2 == kAlef && !IsArabicUnit(n3)) {
      Put2('a', 'w');
      pos_ += 3;
      WordEndUnderscore(kWaw);
      Put1('A');
      return true;
    }
    if (n1 == kAlefMaksura) {
      Put2('a', 'e');
      pos_ += 2;
      return true;
    }
    return false;
  }
  if (u == kDamma && n1 == kWaw) {
    if (n2 == kShadda) {
      Put3('u', 'w', 'w');
      pos_ += 3;
      WordEndUnderscore(kWaw);
    } else if (n2 == kAlef) {
      Put2('u', vocalised_ ? 'w' : 'v');
      pos_ += 3;
    } else {
      pos_ += 2;
      if (IsVowelMark(U(0)))
        Put2('u', 'w');
      else
        Put2('u', 'u');
    }
    return true;
  }
  if (u == kKasra && n1 == kYeh) {
    if (n2 == kShadda) {
      Put3('i', 'y', 'y');
      pos_ += 3;
      WordEndUnderscore(kYeh);
    } else {
      pos_ += 2;
      if (IsVowelMark(U(0)) || U(0) == kAlef)
        Put2('i', 'y');
      else
        Put2('i', 'i');
    }
    return true;
  }
  if (u == kSuperscriptAlef) {
    Put1('^');
    ++pos_;
    return true;
  }
  return false;
}

// The hook's answer for `n` units of `word`, its numbers clamped to what it
// was given: consumed to [0, n], written to [0, kHookOutput]. An answer that
// consumes nothing is no answer (the loop would not move).
bool MTSFTransliterate::AskHook(const uint16_t* word, size_t n, uint16_t* answer, size_t& consumed,
                                size_t& written) const {
  int used = 0, wrote = 0;
  if (hook_(word, static_cast<int>(n), answer, kHookOutput, &used, &wrote, user_data_) == 0)
    return false;
  if (used <= 0) return false;
  consumed = std::min(static_cast<size_t>(used), n);
  written = wrote <= 0 ? 0 : std::min(static_cast<size_t>(wrote), static_cast<size_t>(kHookOutput));
  return true;
}

bool MTSFTransliterate::CallHook() {
  const size_t n = std::min(length_ - pos_, kHookWord);
  uint16_t word[kHookWord + 1] = {};
  std::copy(word_ + pos_, word_ + pos_ + n, word);
  uint16_t answer[kHookOutput] = {};
  size_t consumed = 0, written = 0;
  std::vector<uint16_t> text;
  size_t prefix = 0;
  bool proclitic = false;
  int second = 0;
  if (AskHook(word, n, answer, consumed, written)) {
    text.assign(answer, answer + written);
  } else {
    // An article, or the longest proclitic sequence shorter than the word.
    if (n > 2 && (word[0] == kAlef || word[0] == kAlefHamzaAbove || word[0] == kWasla)) {
      size_t i = 1;
      if (word[i] == kFatha) ++i;
      if (i + 1 < n && word[i] == kLam) {
        if (word[i + 1] == kSukun)
          prefix = i + 2;
        else if (word[i + 1] == kKasra && i + 2 < n && word[i + 2] == kWasla)
          prefix = i + 2;
      }
      if (prefix >= n) prefix = 0;
    }
    if (prefix == 0) {
      for (size_t k = std::min<size_t>(4, n - 1); k >= 1; --k) {
        if (ValidArabicPrefixSequence(word, static_cast<int>(k), second)) {
          prefix = k;
          proclitic = true;
          break;
        }
      }
    }
    if (prefix == 0) return false;
    if (!AskHook(word + prefix, n - prefix, answer, consumed, written)) return false;
    text.assign(word, word + prefix);
    if (proclitic) text.push_back(' ');
    text.insert(text.end(), answer, answer + written);
    consumed += prefix;
  }
  text.push_back(0);
  // The combined text is read by the process-wide engine without the hook.
  const unsigned full =
      ArabicTransliterate(text.data(), nullptr, 0, kForwardMTS, user_data_, kNoHook);
  std::vector<uint16_t> latin(static_cast<size_t>(full) + 1, 0);
  const unsigned got = ArabicTransliterate(
      text.data(), latin.data(), static_cast<int>(latin.size()), kForwardMTS, user_data_, kNoHook);
  size_t m = std::min<size_t>(got, full);
  if (m > 0 && latin[m - 1] == '_') --m;
  OpenWord();
  for (size_t i = 0; i < m; ++i) out_.Put1(latin[i]);
  pos_ += consumed;
  if (proclitic && second != 0) SplitPrefix(prefix);
  return true;
}

} // namespace

int MTSTranslate(const ForwardArabicTransliteration& engine, const uint16_t* source, size_t length,
                 uint16_t* output, int capacity, void* userData, int options) {
  MTSFTransliterate call(engine, source, length, output, capacity, userData, options);
  return call.Translate();
}

} // namespace internal
} // namespace kyt
} // namespace qd
