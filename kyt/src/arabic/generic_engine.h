// The FBIS and BGN letter engines: one Arabic word, read left to right with
// a few units of lookahead, into Latin letters. The engine recognises the
// definite article and its assimilation to a sun letter, the proclitic
// conjunctions and prepositions, hamza seats, long vowels, doubled
// consonants, teh marbuta and tanwin.
//
// ARTRANSGeneric holds the letter loop; the rules it reads as the MTS loop
// does (the article, sun letters, proclitics, li-al, heh) and the output
// primitives come from LetterLoop. The subclasses choose the letters (their
// table) and override the primitives where the schemes differ. All output
// goes through Put1, Put2 and Put3, which store a group of units only when it
// fits whole, and always count it.
#ifndef KYT_ARABIC_GENERIC_ENGINE_H
#define KYT_ARABIC_GENERIC_ENGINE_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "arabic/letter_loop.h"

namespace qd {
namespace kyt {
namespace internal {

extern const ArabicLetterRow FRuleFBIS[kArabicLetterRows];
extern const ArabicLetterRow FRuleBGN1[kArabicLetterRows];

// The fixed output of the five Persian letters (peh, tcheh, jeh, veh, gaf),
// empty for any other unit.
std::u16string_view GenericPersianLetter(uint16_t u);

class ARTRANSGeneric : public LetterLoop {
 public:
  // `word` holds `length` units (the caller stops it at its terminator).
  ARTRANSGeneric(const ArabicLetterRow* table, const uint16_t* word, size_t length,
                 uint16_t* output, int capacity, int options);

  // Runs the letter loop over the whole word, stores what fits and the
  // terminator, and returns the full count.
  int Translate();

 protected:
  virtual bool IyyUwwCondense() const { return false; }
  virtual bool ShaddaSuppress(uint16_t) const { return false; }
  virtual void PutArtA() { Put1('a'); }
  void PutLongA() override { Put1('a'); }
  // "ah", or "at" before a vowel or tanwin; the a long after fatha and alef.
  void Marbuta(bool long_a) override;
  // Letter by letter.
  void PutLiHead(uint16_t vowel) override;

  // Set by the BGN subclass: its loop differs from the FBIS loop in the
  // long vowels, the alef madda, the article's blank and the heh hyphen.
  bool bgn_ = false;

 private:
  void Step();
  void BareLetter(uint16_t u);
  bool IsLongAlef() const;
  void MarkedLetter(uint16_t u);
  bool Article();
  bool Vowel(uint16_t u);
  // The article's lam after proclitics, in the spelling the options choose.
  bool ElidedLam();
  void DefaultRule(uint16_t u);

  int options_;
};

class ARTRANS_FBIS : public ARTRANSGeneric {
 public:
  using ARTRANSGeneric::ARTRANSGeneric;

 protected:
  bool IyyUwwCondense() const override { return true; }
  bool ShaddaSuppress(uint16_t letter) const override;
};

class ARTRANS_BGN : public ARTRANSGeneric {
 public:
  ARTRANS_BGN(const ArabicLetterRow* table, const uint16_t* word, size_t length, uint16_t* output,
              int capacity, int options);

 protected:
  void PutArtA() override { out_.Put1('A'); }
  void PutLongA() override { Put1(0x0101); }
  void Put1(uint16_t c) override { out_.Put1(Lower(c)); }
  void Put2(uint16_t c1, uint16_t c2) override;
  void Put3(uint16_t c1, uint16_t c2, uint16_t c3) override;

 private:
  static uint16_t Lower(uint16_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
