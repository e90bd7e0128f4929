// The FBIS and BGN letter engines: one Arabic word, read left to right with
// a few units of lookahead, into Latin letters. The engine recognises the
// definite article and its assimilation to a sun letter, the proclitic
// conjunctions and prepositions, hamza seats, long vowels, doubled
// consonants, teh marbuta and tanwin.
//
// ARTRANSGeneric holds the letter loop and the output primitives; the
// subclasses choose the letters (their table) and override the primitives
// where the schemes differ. All output goes through Put1, Put2 and Put3,
// which store a group of units only when it fits whole, and always count it.
#ifndef KYT_ARABIC_GENERIC_ENGINE_H
#define KYT_ARABIC_GENERIC_ENGINE_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "arabic/letter_output.h"

namespace qd {
namespace kyt {
namespace internal {

// One row per unit U+0621..U+0652: up to three units, NUL-terminated.
using ArabicLetterRow = char16_t[4];
constexpr int kArabicLetterRows = 0x0652 - 0x0621 + 1;

extern const ArabicLetterRow FRuleFBIS[kArabicLetterRows];
extern const ArabicLetterRow FRuleBGN1[kArabicLetterRows];

// The fixed output of the five Persian letters (peh, tcheh, jeh, veh, gaf),
// empty for any other unit.
std::u16string_view GenericPersianLetter(uint16_t u);

class ARTRANSGeneric {
 public:
  // `word` holds `length` units (the caller stops it at its terminator).
  ARTRANSGeneric(const ArabicLetterRow* table, const uint16_t* word, size_t length,
                 uint16_t* output, int capacity, int options);
  virtual ~ARTRANSGeneric() = default;
  ARTRANSGeneric(const ARTRANSGeneric&) = delete;
  ARTRANSGeneric& operator=(const ARTRANSGeneric&) = delete;

  // Runs the letter loop over the whole word, stores what fits and the
  // terminator, and returns the full count.
  int Translate();

 protected:
  virtual bool IyyUwwCondense() const { return false; }
  virtual bool ShaddaSuppress(uint16_t) const { return false; }
  virtual void PutArtA() { Put1('a'); }
  virtual void PutLongA() { Put1('a'); }
  virtual void Put1(uint16_t c) { out_.Put1(c); }
  virtual void Put2(uint16_t c1, uint16_t c2);
  virtual void Put3(uint16_t c1, uint16_t c2, uint16_t c3);
  virtual void Marbuta(uint16_t next, bool long_a);

  // The unit k places after the cursor; 0 past the end of the word.
  uint16_t U(size_t k) const { return pos_ + k < length_ ? word_[pos_ + k] : 0; }
  // Writes a text through the primitives, in groups of at most three.
  void PutText(std::u16string_view text);
  // The table row of a unit, or the output of a Persian letter.
  void PutRow(uint16_t u);

  // Set by the BGN subclass: its loop differs from the FBIS loop in the
  // long vowels, the alef madda, the article's blank and the heh hyphen.
  bool bgn_ = false;
  LetterOutput out_;

 private:
  void Step();
  void OpenWord();
  void BareLetter(uint16_t u);
  void MarkedLetter(uint16_t u);
  bool Article();
  bool RelativePronounAt(size_t i) const;
  bool Vowel(uint16_t u);
  bool LamAlifLegacy();
  bool ElidedLam();
  bool LiAl();
  void DefaultRule(uint16_t u);
  void SplitPrefix(size_t n);

  const ArabicLetterRow* table_;
  const uint16_t* word_;
  size_t length_;
  size_t pos_ = 0;
  int options_;
  bool in_word_ = false;
  size_t word_start_ = 0; // in the source
  size_t word_out_ = 0;   // in the output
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
