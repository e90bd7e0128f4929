// The MTS letter table of the forward engine.
#include "arabic/forward_transliteration.h"

namespace qd {
namespace kyt {
namespace internal {

// U+0621..U+0652.
const ArabicLetterRow FRArabicMTSVocalized[kArabicLetterRows] = {
    u"*",   u"'aa", u"U",  u"W",  u"I",  u"Y",  u"A",         // hamza .. alef
    u"b",   u"+",   u"t",  u"th", u"j",  u"H",  u"kh",        // beh .. khah
    u"d",   u"dh",  u"r",  u"z",  u"s",  u"sh", u"S",         // dal .. sad
    u"D",   u"T",   u"Z",  u"`",  u"gh",                      // dad .. ghain
    u"",    u"",    u"",   u"",   u"",   u"",                 // U+063B .. tatweel
    u"f",   u"q",   u"k",  u"l",  u"m",  u"n",  u"h",         // feh .. heh
    u"w",   u"E",   u"y",                                     // waw, alef maksura, yeh
    u"a-n", u"u-n", u"i-n", u"a", u"u",  u"i",  u"",  u""};   // tanwin, vowels, shadda, sukun

std::u16string_view MTSPersianLetter(uint16_t u) {
  switch (u) {
    case 0x067E: return u"p";
    case 0x0686: return u"C";
    case 0x0698: return u"J";
    case 0x06A4: return u"v";
    case 0x06AF: return u"G";
    default: return {};
  }
}

} // namespace internal
} // namespace kyt
} // namespace qd
