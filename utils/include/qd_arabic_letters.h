// The Arabic letters and marks that the suite's Arabic-script code names,
// and the classes of them that its rules test. Code points are UTF-16
// units of the Arabic block (U+0600..U+06FF).
//
// The translators and the name matcher both spell and classify Arabic
// text; keeping the names and classes here means that the two cannot drift
// apart on what, say, a sun letter or a vowel mark is.
#ifndef QD_ARABIC_LETTERS_H
#define QD_ARABIC_LETTERS_H

#include <cstdint>

namespace qd {
namespace arabic {

constexpr std::uint16_t kHamza = 0x0621, kAlefMadda = 0x0622, kAlefHamzaAbove = 0x0623,
                        kWawHamza = 0x0624, kAlefHamzaBelow = 0x0625, kYehHamza = 0x0626,
                        kAlef = 0x0627, kBeh = 0x0628, kTehMarbuta = 0x0629, kTeh = 0x062A,
                        kTheh = 0x062B, kJeem = 0x062C, kHah = 0x062D, kKhah = 0x062E,
                        kDal = 0x062F, kThal = 0x0630, kReh = 0x0631, kZain = 0x0632,
                        kSeen = 0x0633, kSheen = 0x0634, kSad = 0x0635, kDad = 0x0636,
                        kTah = 0x0637, kZah = 0x0638, kAin = 0x0639, kGhain = 0x063A,
                        kTatweel = 0x0640, kFeh = 0x0641, kQaf = 0x0642, kKaf = 0x0643,
                        kLam = 0x0644, kMeem = 0x0645, kNoon = 0x0646, kHeh = 0x0647, kWaw = 0x0648,
                        kAlefMaksura = 0x0649, kYeh = 0x064A;

constexpr std::uint16_t kFathatan = 0x064B, kDammatan = 0x064C, kKasratan = 0x064D, kFatha = 0x064E,
                        kDamma = 0x064F, kKasra = 0x0650, kShadda = 0x0651, kSukun = 0x0652,
                        kMaddah = 0x0653, kSuperscriptAlef = 0x0670, kWasla = 0x0671;

// Letters beyond the Arabic alphabet: those of Persian, Urdu and Pushto,
// and those written for foreign sounds.
constexpr std::uint16_t kPeh = 0x067E, kTcheh = 0x0686, kJeh = 0x0698, kVeh = 0x06A4,
                        kKeheh = 0x06A9, kSwashKaf = 0x06AA, kGaf = 0x06AF, kFarsiYeh = 0x06CC,
                        kYehWithTail = 0x06CD, kE = 0x06D0, kYehBarree = 0x06D2;

// The letters U+0621..U+064A.
constexpr bool IsLetter(std::uint16_t u) { return u >= kHamza && u <= kYeh; }
// Tanwin, short vowels, shadda, sukun, maddah.
constexpr bool IsMark(std::uint16_t u) { return u >= kFathatan && u <= kMaddah; }
constexpr bool IsTanwin(std::uint16_t u) { return u >= kFathatan && u <= kKasratan; }
constexpr bool IsShortVowel(std::uint16_t u) { return u >= kFatha && u <= kKasra; }
// A tanwin or a short vowel.
constexpr bool IsVowelMark(std::uint16_t u) { return u >= kFathatan && u <= kKasra; }
// The letters and marks of words in Arabic script: U+0621..U+0656,
// U+0670..U+06DC and U+06FA..U+06FE.
constexpr bool IsArabicUnit(std::uint16_t u) {
  return (u >= kHamza && u <= 0x0656) || (u >= kSuperscriptAlef && u <= 0x06DC) ||
         (u >= 0x06FA && u <= 0x06FE);
}
// Peh, tcheh, jeh, veh, gaf.
constexpr bool IsPersianLetter(std::uint16_t u) {
  return u == kPeh || u == kTcheh || u == kJeh || u == kVeh || u == kGaf;
}
// Teh, theh, dal, thal, reh, zain, seen, sheen, sad, dad, tah, zah, lam, noon.
constexpr bool IsSunLetter(std::uint16_t u) {
  return (u >= kTeh && u <= kTheh) || (u >= kDal && u <= kZah) || u == kLam || u == kNoon;
}
// The letters that would read as a digraph with a following heh.
constexpr bool JoinsHeh(std::uint16_t u) {
  return u == kSeen || u == kTeh || u == kDal || u == kGhain || u == kKaf;
}
// The first letter of a noun after the definite article.
constexpr bool IsArticleNounLetter(std::uint16_t u) {
  return (u >= kBeh && u <= kYeh) || u == kAlefMadda || u == kAlefHamzaAbove ||
         u == kAlefHamzaBelow || u == kAlef || IsPersianLetter(u);
}
// The hamza letters that may stand inside a word.
constexpr bool IsHamzaLetter(std::uint16_t u) {
  return u == kHamza || u == kAlefHamzaAbove || u == kWawHamza || u == kYehHamza;
}

} // namespace arabic
} // namespace qd

#endif
