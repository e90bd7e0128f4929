// The letter tables of the FBIS and BGN engines.
#include "arabic/generic_engine.h"

namespace qd {
namespace kyt {
namespace internal {

// U+0621..U+0652.
const ArabicLetterRow FRuleFBIS[kArabicLetterRows] = {
    u"'",  u"'a", u"",   u"'",  u"'",  u"'",  u"",        // hamza .. alef
    u"b",  u"h",  u"t",  u"th", u"j",  u"h",  u"kh",      // beh .. khah
    u"d",  u"dh", u"r",  u"z",  u"s",  u"sh", u"s",       // dal .. sad
    u"d",  u"t",  u"z",  u"`",  u"gh",                    // dad .. ghain
    u"",   u"",   u"",   u"",   u"",   u"",               // U+063B .. tatweel
    u"f",  u"q",  u"k",  u"l",  u"m",  u"n",  u"h",       // feh .. heh
    u"w",  u"e",  u"y",                                   // waw, alef maksura, yeh
    u"a",  u"u",  u"in", u"a",  u"u",  u"i",  u"",  u""}; // tanwin, vowels, shadda, sukun

const ArabicLetterRow FRuleBGN1[kArabicLetterRows] = {
    u"'",      u"'a",     u"",       u"'",  u"'",  u"'",  u"",
    u"b",      u"h",      u"t",      u"th", u"j",  u"\u1E29", u"kh",
    u"d",      u"dh",     u"r",      u"z",  u"s",  u"sh", u"\u015F",
    u"\u1E11", u"\u0163", u"z\u0327", u"`", u"gh",
    u"",       u"",       u"",       u"",   u"",   u"",
    u"f",      u"q",      u"k",      u"l",  u"m",  u"n",  u"h",
    u"w",      u"\u00E1", u"y",
    u"a",      u"u",      u"in",     u"a",  u"u",  u"i",  u"",  u""};

std::u16string_view GenericPersianLetter(uint16_t u) {
  switch (u) {
    case 0x067E: return u"p";
    case 0x0686: return u"ch";
    case 0x0698: return u"zh";
    case 0x06A4: return u"v";
    case 0x06AF: return u"g";
    default: return {};
  }
}

} // namespace internal
} // namespace kyt
} // namespace qd
