// The converters that spell one syllable code of the Chinese reading
// dictionary in the form a reading asks for: pinyin with tone marks, with
// tone numbers, without tones, pinyin for CJK TeX, or zhuyin (not spelled).
//
// A code holds the initial index in bits 15..11 (0 to 21, 21 the zero
// initial), the tone in bits 10..8 (0 to 4, 0 neutral or none) and the final
// index in bits 7..0 (0 to 39).
//
// GenerateSyllable writes into [out, end) and returns 1 when the syllable
// was written completely (out moved past it), -2 when it did not fit, -52
// (QD_RESULT_INVALID_FILE_FORMAT) for a code outside the ranges above (a
// corrupt reading dictionary; nothing is written) and, from zhuyin, -4.
// Nothing is ever written at or past end. The letters of a syllable count
// only when at least one free unit remains after them (out stays before
// letters that did not); what was counted before a later step failed stays
// counted: the CJK TeX backslash, and the letters before a tone digit.
#ifndef QD_WSM_SYLLABLE_CONVERTERS_H
#define QD_WSM_SYLLABLE_CONVERTERS_H

#include <memory>

namespace qd::wsm::internal {

inline constexpr unsigned short kNoNeutralTone = 0xFFFE;

class x_WUR_ConversionBase {
 public:
  virtual ~x_WUR_ConversionBase();
  // The texts of the code's initial and final; null for an index out of range.
  virtual const char16_t* GetRawInitial(unsigned short code) const = 0;
  virtual const char16_t* GetRawFinal(unsigned short code) const = 0;
  virtual int GenerateSyllable(unsigned short code, unsigned short*& out,
                               const unsigned short* end) = 0;
};

class x_PinyinNoTones : public x_WUR_ConversionBase {
 public:
  // uAsV: ü is written "v"; neutralTone: the unit a neutral tone is written
  // as, kNoNeutralTone for none (both used by the tone-number forms only).
  explicit x_PinyinNoTones(bool uAsV = false, unsigned short neutralTone = kNoNeutralTone);

  const char16_t* GetRawInitial(unsigned short code) const override;
  const char16_t* GetRawFinal(unsigned short code) const override;
  // The letters without tone.
  int GenerateSyllable(unsigned short code, unsigned short*& out,
                       const unsigned short* end) override;

 protected:
  // At most the longest syllable (zh + iang) and a terminating zero.
  struct Letters {
    char16_t units[8];
    unsigned length;
  };
  // The letters of a valid code; false for a code out of range.
  bool Spell(unsigned short code, Letters& letters) const;
  // Copies the letters when one free unit remains after them: 1, else -2.
  static int Put(const Letters& letters, unsigned short*& out, const unsigned short* end);

  bool uAsV_;
  unsigned short neutralTone_;
};

// The tone mark goes on the first a, e or o; without one, on the last of i,
// u and ü (gui, liu: guì, liú).
class x_PinyinToneMarks : public x_PinyinNoTones {
 public:
  int GenerateSyllable(unsigned short code, unsigned short*& out,
                       const unsigned short* end) override;
};

// The letters, then the tone digit, or the neutral-tone unit for tone 0.
class x_PinyinToneNumbers : public x_PinyinNoTones {
 public:
  using x_PinyinNoTones::x_PinyinNoTones;
  int GenerateSyllable(unsigned short code, unsigned short*& out,
                       const unsigned short* end) override;
};

// A backslash, then the tone-number form with ü as v and "5" for the
// neutral tone.
class x_PinyinCJKTeX : public x_PinyinToneNumbers {
 public:
  x_PinyinCJKTeX();
  int GenerateSyllable(unsigned short code, unsigned short*& out,
                       const unsigned short* end) override;
};

class x_ZhuyinFuhao : public x_WUR_ConversionBase {
 public:
  const char16_t* GetRawInitial(unsigned short code) const override;
  const char16_t* GetRawFinal(unsigned short code) const override;
  // Writes nothing: -4.
  int GenerateSyllable(unsigned short code, unsigned short*& out,
                       const unsigned short* end) override;
};

// The converter of a reading type: 1 tone marks, 2 tone numbers (ü as v
// when flag 0x4 is set, no neutral-tone unit), 3 without tones, 4 CJK TeX,
// 5 zhuyin; null for any other type.
std::unique_ptr<x_WUR_ConversionBase> CreateSyllableConverter(unsigned type, unsigned flags);

} // namespace qd::wsm::internal

#endif
