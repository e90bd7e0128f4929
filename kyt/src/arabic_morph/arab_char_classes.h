// The character classes of the Arabic analyzer: one class byte per UTF-16
// unit, looked up in two levels (the high byte chooses a 256-byte page,
// the low byte a class in it), so that classifying a token costs two loads
// per unit. Units that are not listed have class 0.
#ifndef KYT_ARABIC_MORPH_ARAB_CHAR_CLASSES_H
#define KYT_ARABIC_MORPH_ARAB_CHAR_CLASSES_H

#include <array>
#include <cstdint>

namespace arab {

enum ArabCharClass : uint8_t {
  kArabLetter = 0x01,        // Arabic letters and the Persian and Urdu ones
  kArabAlefOrMark = 0x02,    // alef, hamza on alef, the vowel marks
  kArabIndicDigit = 0x04,    // Arabic-Indic and extended Arabic-Indic digits
  kArabPersianLetter = 0x08, // jeh, keheh, heh goal with hamza, teh marbuta goal
  kArabAsciiDigit = 0x10,    // ASCII and fullwidth digits
  kArabPunctuation = 0x20,
  kArabOtherLetter = 0x40, // letters of the other Arabic-script languages
  kArabHamzaBelow = 0x80,  // U+0656
};

// The number of pages in x_ARAB_Data; page 0 is all zeros and serves every
// high byte that has no unit of a class.
constexpr int kArabClassPages = 24;

// For each high byte, the offset of its page in x_ARAB_Data.
extern const std::array<uint16_t, 256> x_ARAB_Index;
extern const std::array<uint8_t, kArabClassPages * 256> x_ARAB_Data;

inline uint8_t ArabClassOf(uint16_t unit) {
  return x_ARAB_Data[x_ARAB_Index[unit >> 8] + (unit & 0xFF)];
}

} // namespace arab

#endif
