// The table of transliteration schemes and the conversions between numbers
// and names.
#include "qd_xlit_scheme.h"

#include <iterator>

namespace {

// One scheme and its texts. They are literals, so the pointers returned by the conversions stay
// valid for the whole run and must not be freed.
struct SchemeRow {
  QD_Xlit_Scheme_enum number;
  // The key for lookups by name, written in lower case throughout the table.
  const char* name;
  // A label for display. It is not searched, and it can differ entirely from the key, as "Pinyin"
  // does from "hypy".
  const char* presentation_name;
  const char* description;
};

// Names and numbers are unique, so the order decides nothing.
constexpr SchemeRow kSchemes[] = {
    {QD_XLIT_SCHEME_FBIS, "fbis", "FBIS", "US Foreign Broadcast Information Service"},
    {QD_XLIT_SCHEME_BGN, "bgn", "BGN", "US Board on Geographic Names"},
    {QD_XLIT_SCHEME_QUENDAL, "quendal", "Quendal", "Quendal"},
    {QD_XLIT_SCHEME_IC, "ic", "IC", "US Intelligence Community"},
    {QD_XLIT_SCHEME_SATTS, "satts", "SATTS", "Standard Arabic Technical Transliteration System"},
    {QD_XLIT_SCHEME_BUCKWALTER, "buckwalter", "Buckwalter",
     "Orthographic Arabic transliteration/one ASCII character per letter"},
    {QD_XLIT_SCHEME_UNRSGN, "unrsgn", "UNRSGN",
     "United Nations Romanization System for Geographic Names"},
    {QD_XLIT_SCHEME_ALA_LC, "ala_lc", "Library of Congress",
     "American Library Association/Library of Congress Transliteration"},
    {QD_XLIT_SCHEME_IGN, "ign", "I.G.N. System 1973",
     "Also called Variant B of the Amended Beirut System"},
    {QD_XLIT_SCHEME_RJGC, "rjgc", "Royal Jordanian Geographic Centre System",
     "Essentially the same as the amended Beirut system. The sub-macron is used instead of the "
     "cedilla."},
    {QD_XLIT_SCHEME_ISO233_1984, "iso233_1984", "ISO 233:1984",
     "Gives every character and diacritical mark a unique equivalent."},
    {QD_XLIT_SCHEME_SES, "ses", "Survey of Egypt System", "Survey of Egypt System."},
    {QD_XLIT_SCHEME_DMG, "dmg", "Deutsche Morgenlandishe Gesellschaft", ""},
    {QD_XLIT_SCHEME_EI, "ei", "Encyclopedia of Islam", ""},
    {QD_XLIT_SCHEME_KNAB, "knab", "Kohanimeandmebaas", ""},
    {QD_XLIT_SCHEME_ALLWORTH, "allworth", "Allworth", ""},
    {QD_XLIT_SCHEME_ISO9_1995, "iso9_1995", "ISO 9:1995", ""},
    {QD_XLIT_SCHEME_WWS, "wws", "The World's Writing Systems", ""},
    {QD_XLIT_SCHEME_JDEC_AF, "jdec_af", "JDEC - Afghanistan",
     "Joint Document Exploitation Center - Afghanistan"},
    {QD_XLIT_SCHEME_MELTS, "melts", "MELTS", "Middle East Languages Transliteration Standard"},
    {QD_XLIT_SCHEME_ISO233_2_1993, "iso233_2_1993", "ISO 233-2:1993",
     "Establishes a simplified system vs the stringent rules established by ISO 233:1984 for "
     "Arabic."},
    {QD_XLIT_SCHEME_ISO233_3_1999, "iso233_3_1999", "ISO 233-3:1999",
     "ISO 233 Part 3, for Persian"},
    {QD_XLIT_SCHEME_WIKIPEDIA_ASCII, "wikipedia_ascii",
     "ASCII-limited Transliteration Scheme used in Wikipedia",
     "ASCII restricted; possibly a variation on more formal transliteration schemes."},
    {QD_XLIT_SCHEME_ASCII, "ascii", "ASCII subset of Latin Script",
     "Custom scheme to Quendal for transliterating characters using a broader portion of the Latin "
     "Script to solely ASCII, based on removing diacritics and using the closest letter visually."},
    {QD_XLIT_SCHEME_IC_BGN, "ic_bgn", "IC (+BGN for places)",
     "IC for everything but places, BGN for those"},
    {QD_XLIT_SCHEME_UND_BGN, "und_bgn", "Undiacritized BGN",
     "US Board on Geographic Names - diacritics removed"},
    {QD_XLIT_SCHEME_EXT_IC, "ext_ic", "Extended IC", "US Intelligence Community - extended"},
    {QD_XLIT_SCHEME_QUENDAL_DIA, "quendal_dia", "Quendal Diacritization",
     "Diacritization according to a private-use standard by Quendal"},
    {QD_XLIT_SCHEME_KORDA, "korda", "KORDA", "Korean Romanization for Data Applications"},
    {QD_XLIT_SCHEME_MORSE, "morse", "Morse", "Morse"},
    {QD_XLIT_SCHEME_YALE, "yale", "Yale", "Yale"},
    {QD_XLIT_SCHEME_MCR, "mcr", "McCune-Reischauer", "McCune-Reischauer"},
    {QD_XLIT_SCHEME_LUKOFF, "lukoff", "Lukoff", "Lukoff"},
    {QD_XLIT_SCHEME_SK, "sk", "2959-SK",
     "2959-SK, Developed by South Korea's Ministry of Education"},
    {QD_XLIT_SCHEME_JG, "jg", "Joseon Gwahagwon", "Joseon Gwahagwon"},
    {QD_XLIT_SCHEME_MOCT, "moct", "Revised Romanization of Korean",
     "2000 Revised Romanization of Korean by Ministry of Culture and Tourism"},
    {QD_XLIT_SCHEME_HYPY, "hypy", "Pinyin", "Hanyu Pinyin (without tone annotations)"},
    {QD_XLIT_SCHEME_HYPY_TONED, "hypy_toned", "Hanyu Pinyin Toned",
     "Hanyu Pinyin with tone annotations"},
    {QD_XLIT_SCHEME_WADE_GILES, "wade_giles", "Wade-Giles", "Wade-Giles"},
    {QD_XLIT_SCHEME_TYPY, "typy", "Tongyong Pinyin", "Tongyong  Pinyin (without tone annotations)"},
    {QD_XLIT_SCHEME_TYPY_TONED, "typy_toned", "Tongyong Pinyin Toned",
     "Tongyong Pinyin with tone annotations"},
    {QD_XLIT_SCHEME_ZWPY, "zwpy", "Zongwen (Tibetan) Pinyin", "Zongwen (Tibetan) Pinyin"},
    {QD_XLIT_SCHEME_CTPY, "ctpy", "Cantonese Pinyin", "Standard Cantonese Pinyin"},
    {QD_XLIT_SCHEME_POJ, "poj", "POJ", "Peh-oe-ji (POJ)"},
    {QD_XLIT_SCHEME_GAUNGDONG, "gaungdong", "Guangdong Romanization", "Guangdong Romanization"},
    {QD_XLIT_SCHEME_CTC, "ctc", "Chinese Telegraph Code", "Chinese Telegraph Code"},
    {QD_XLIT_SCHEME_ISO_11940, "iso_11940", "ISO :11940", "Romanization of the Thai"},
    {QD_XLIT_SCHEME_HEBON, "hebon", "Hebon Romaji",
     "Hebon-shiki Romaji (or Hepburn) scheme for Japanese"},
    {QD_XLIT_SCHEME_KUNREI, "kunrei", "Kunrei-shiki Romaji",
     "Kunrei-shiki Romaji scheme for Japanese"},
    {QD_XLIT_SCHEME_ISCII, "iscii", "ISCII", "Indian Script Code for Information Interchange"},
    {QD_XLIT_SCHEME_PASCII, "pascii", "PASCII",
     "Perso-Arabic Script Code for Information Interchange"},
    {QD_XLIT_SCHEME_ARABTEX, "arabtex", "ArabTeX", ""},
    {QD_XLIT_SCHEME_LSI, "lsi", "Linguistic Survey of India", ""},
    {QD_XLIT_SCHEME_NCC, "ncc", "National Cartography Center (NCC) of Iran",
     "The Transliteration/Transcription system of the National Cartography Center (NCC) of Iran."},
    {QD_XLIT_SCHEME_FOLK, "folk", "Folk", "Folk"},
    {QD_XLIT_SCHEME_UNKNOWN, "unknown", "Unknown", "Unknown"},
    {QD_XLIT_SCHEME_NATIVE, "native", "Native", "Native"},
};

// Adding or removing a scheme stops the build until this number is changed as well. Only the count
// is checked, not that names and numbers are unique.
static_assert(std::size(kSchemes) == 57, "57 transliteration schemes");

// strcasecmp in the C locale, without depending on the current locale.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Both arguments must be non-null; the caller tests its input first. Only A to Z are folded, so
// other bytes, including those of accented letters, have to match exactly.
bool EqualIgnoringAsciiCase(const char* a, const char* b) {
  // Stops at the end of the shorter string, so neither is read past its terminator.
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (AsciiLower(*a) != AsciiLower(*b)) return false;
  }
  // At least one string has ended here, so the two characters are equal only if both have.
  // Comparing "ic" with "ic_bgn" leaves a terminator against '_' and gives false, which keeps a
  // prefix from matching a longer name.
  return *a == *b;
}

// Linear scan behind the three conversions from a number. Null means that the number has no row,
// and each caller turns that into a null string.
const SchemeRow* FindByNumber(QD_Xlit_Scheme_enum number) {
  // Bound by reference, so that the returned address is that of the table's row and not of a copy
  // that ends with the loop.
  for (const SchemeRow& row : kSchemes) {
    if (row.number == number) return &row;
  }
  return nullptr;
}

} // namespace

// Ignores ASCII case, so "BGN" and "bgn" give the same scheme. Presentation names are not accepted
// in their place: "Pinyin" is not found, while "hypy" is.
QD_Xlit_Scheme_enum QD_Xlit_Scheme_NameToNumber(const char* name) {
  // The comparison reads its arguments without a test of its own, so null must be stopped here.
  if (name == nullptr) return QD_XLIT_SCHEME_NONE;
  for (const SchemeRow& row : kSchemes) {
    if (EqualIgnoringAsciiCase(row.name, name)) return row.number;
  }
  // Shared by null, empty and unmatched names. It is not the result for "unknown", which has a row
  // of its own and gives QD_XLIT_SCHEME_UNKNOWN.
  return QD_XLIT_SCHEME_NONE;
}

// Returns the table's own spelling, so going from name to number and back normalises case:
// "Wade_Giles" comes back as "wade_giles". A number without a row gives null.
const char* QD_Xlit_Scheme_NumberToName(QD_Xlit_Scheme_enum scheme) {
  const SchemeRow* row = FindByNumber(scheme);
  return row ? row->name : nullptr;
}

// Do not store this text in order to look the scheme up again: "Wade-Giles" has a hyphen where the
// key "wade_giles" has an underscore, so it would not be found. Null for a number without a row.
const char* QD_Xlit_Scheme_NumberToPresentationName(QD_Xlit_Scheme_enum scheme) {
  const SchemeRow* row = FindByNumber(scheme);
  return row ? row->presentation_name : nullptr;
}

// Null only when the number has no row, since each row holds a description string. For some
// schemes that text merely repeats the presentation name, as for "Yale".
const char* QD_Xlit_Scheme_NumberToDescription(QD_Xlit_Scheme_enum scheme) {
  const SchemeRow* row = FindByNumber(scheme);
  return row ? row->description : nullptr;
}
