// The table of the ISO 15924 codes that the system knows, and the
// conversions between numbers, four-letter codes and English names.
#include "qd_iso15924.h"

#include <cstring>
#include <iterator>

namespace {

// One known script. The strings are literals, so the pointers that the conversions return stay
// valid for the whole run and must not be freed.
struct ScriptRow {
  QD_ISO15924_Code_enum number;
  // The ROW macro makes this from the same token as the enumerator: ROW(Arab, "Arabic") becomes
  // QD_ISO15924_Arab, "Arab", "Arabic".
  const char* alpha;
  // Text for display. Some entries carry remarks or describe an alias, as Hrkt does, so it is not
  // a plain script name in each row.
  const char* english_name;
};

// Binds each code to its enumerator so that a code and its number cannot
// drift apart.
#define ROW(code, name) \
  { QD_ISO15924_##code, #code, name }

// In byte order of the four-letter code. Numbers and codes are unique, so the
// order decides nothing; it only keeps the table easy to check.
constexpr ScriptRow kScripts[] = {
    ROW(Arab, "Arabic"),
    ROW(Armn, "Armenian"),
    ROW(Avst, "Avestan"),
    ROW(Bali, "Balinese"),
    ROW(Batk, "Batak"),
    ROW(Beng, "Bengali"),
    ROW(Blis, "Blissymbols"),
    ROW(Bopo, "Bopomofo"),
    ROW(Brah, "Brahmi"),
    ROW(Brai, "Braille"),
    ROW(Bugi, "Buginese"),
    ROW(Buhd, "Buhid"),
    ROW(Cans, "Unified Canadian Aboriginal Syllabics"),
    ROW(Cari, "Carian"),
    ROW(Cham, "Cham"),
    ROW(Cher, "Cherokee"),
    ROW(Cirt, "Cirth"),
    ROW(Copt, "Coptic"),
    ROW(Cprt, "Cypriot"),
    ROW(Cyrl, "Cyrillic"),
    ROW(Cyrs, "Cyrillic (Old Church Slavonic variant)"),
    ROW(Deva, "Devanagari (Nagari)"),
    ROW(Dsrt, "Deseret (Mormon)"),
    ROW(Egyd, "Egyptian demotic"),
    ROW(Egyh, "Egyptian hieratic"),
    ROW(Egyp, "Egyptian hieroglyphs"),
    ROW(Ethi, "Ethiopic (Ge'ez)"),
    ROW(Geor, "Georgian (Mkhedruli)"),
    ROW(Geok, "Khutsuri (Asomtavruli and Nuskhuri)"),
    ROW(Glag, "Glagolitic"),
    ROW(Goth, "Gothic"),
    ROW(Grek, "Greek"),
    ROW(Gujr, "Gujarati"),
    ROW(Guru, "Gurmukhi"),
    ROW(Hang, "Hangul (Hangeul, Hankul)"),
    ROW(Hani, "Han (Hanzi, Kanji, Hanja)"),
    ROW(Hano, "Hanunoo"),
    ROW(Hans, "Han (Simplified variant)"),
    ROW(Hant, "Han (Traditional variant)"),
    ROW(Hebr, "Hebrew"),
    ROW(Hira, "Hiragana"),
    ROW(Hmng, "Pahawh Hmong"),
    ROW(Hrkt, "(alias for Hiragana + Katakana)"),
    ROW(Hung, "Old Hungarian"),
    ROW(Inds, "Indus (Harappan)"),
    ROW(Ital, "Old Italic (Etruscan, Oscan, etc.)"),
    ROW(Java, "Javanese"),
    ROW(Jpan, "Japanese (alias for Han + Hiragana + Katakana)"),
    ROW(Kali, "Kayah Li"),
    ROW(Kana, "Katakana"),
    ROW(Khar, "Kharoshthi"),
    ROW(Khmr, "Khmer"),
    ROW(Knda, "Kannada"),
    ROW(Kore, "Korean (alias for Hangul + Han)"),
    ROW(Lana, "Lanna"),
    ROW(Laoo, "Lao"),
    ROW(Latf, "Latin (Fraktur variant)"),
    ROW(Latg, "Latin (Gaelic variant)"),
    ROW(Latn, "Latin"),
    ROW(Lepc, "Lepcha (Rong)"),
    ROW(Limb, "Limbu"),
    ROW(Lina, "Linear A"),
    ROW(Linb, "Linear B"),
    ROW(Lyci, "Lycian"),
    ROW(Lydi, "Lydian"),
    ROW(Mand, "Mandaic, Mandaean"),
    ROW(Mani, "Manichaean"),
    ROW(Maya, "Mayan hieroglyphs"),
    ROW(Mero, "Meroitic"),
    ROW(Mlym, "Malayalam"),
    ROW(Moon, "Moon (Moon code, Moon script, Moon type)"),
    ROW(Mong, "Mongolian"),
    ROW(Mtei, "Meitei Mayek (Meithei, Meetei)"),
    ROW(Mymr, "Myanmar (Burmese)"),
    ROW(Nkoo, "N'Ko"),
    ROW(Ogam, "Ogham"),
    ROW(Olck, "Ol Chiki (Ol Cemet', Ol, Santali)"),
    ROW(Orkh, "Orkhon"),
    ROW(Orya, "Oriya"),
    ROW(Osma, "Osmanya"),
    ROW(Perm, "Old Permic"),
    ROW(Phag, "Phags-pa"),
    ROW(Phlv, "Book Pahlavi"),
    ROW(Phnx, "Phoenician"),
    ROW(Plrd, "Pollard Phonetic"),
    ROW(Qaaa, "Reserved for private use (start)"),
    ROW(Qabx, "Reserved for private use (end)"),
    ROW(Rjng, "Rejang, Redjang, Kaganga"),
    ROW(Roro, "Rongorongo"),
    ROW(Runr, "Runic"),
    ROW(Samr, "Samaritan"),
    ROW(Sara, "Sarati"),
    ROW(Saur, "Saurashtra"),
    ROW(Sgnw, "SignWriting"),
    ROW(Shaw, "Shavian (Shaw)"),
    ROW(Sinh, "Sinhala"),
    ROW(Sund, "Sundanese"),
    ROW(Sylo, "Syloti Nagri"),
    ROW(Syrc, "Syriac"),
    ROW(Syre, "Syriac (Estrangelo variant)"),
    ROW(Syrj, "Syriac (Western variant)"),
    ROW(Syrn, "Syriac (Eastern variant)"),
    ROW(Tagb, "Tagbanwa"),
    ROW(Tale, "Tai Le"),
    ROW(Talu, "New Tai Lue"),
    ROW(Taml, "Tamil"),
    ROW(Telu, "Telugu"),
    ROW(Teng, "Tengwar"),
    ROW(Tfng, "Tifinagh (Berber)"),
    ROW(Tglg, "Tagalog"),
    ROW(Thaa, "Thaana"),
    ROW(Thai, "Thai"),
    ROW(Tibt, "Tibetan"),
    ROW(Ugar, "Ugaritic"),
    ROW(Vaii, "Vai"),
    ROW(Visp, "Visible Speech"),
    ROW(Xpeo, "Old Persian"),
    ROW(Xsux, "Cuneiform, Sumero-Akkadian"),
    ROW(Yiii, "Yi"),
    ROW(Zxxx, "Code for unwritten documents"),
    ROW(Zyyy, "Code for undetermined script"),
    ROW(Zzzz, "Code for uncoded script"),
};

#undef ROW

// Adding or removing a row stops the build until this count is changed too. It checks only how
// many rows there are, not that their numbers or codes differ.
static_assert(std::size(kScripts) == 122, "the system knows 122 ISO 15924 codes");

// Linear scan shared by both conversions from a number. A number without a row, such as an
// arbitrary integer cast to the enumeration, gives null, which the callers pass on as a null
// string.
const ScriptRow* FindByNumber(QD_ISO15924_Code_enum number) {
  // The row is bound by reference because its address is returned: a copy would be gone when the
  // function ends, while the table lasts as long as the program.
  for (const ScriptRow& row : kScripts) {
    if (row.number == number) return &row;
  }
  return nullptr;
}

} // namespace

// Compares the whole code and its case: "Latn" gives QD_ISO15924_Latn, while "latn" and "Lat" give
// QD_ISO15924_NO_CODE. Null, empty and unknown codes share that one result, so a caller that must
// tell them apart has to test the text first.
QD_ISO15924_Code_enum QD_ISO15924_AlphaToNumber(const char* code) {
  // strcmp may not be given a null pointer, so this test has to come before the scan.
  if (code == nullptr) return QD_ISO15924_NO_CODE;
  for (const ScriptRow& row : kScripts) {
    if (std::strcmp(row.alpha, code) == 0) return row.number;
  }
  return QD_ISO15924_NO_CODE;
}

// The inverse of QD_ISO15924_AlphaToNumber for numbers in the table. A number outside it gives
// null rather than an empty string, so test the result before using it as text.
const char* QD_ISO15924_NumberToAlpha(QD_ISO15924_Code_enum number) {
  const ScriptRow* row = FindByNumber(number);
  return row ? row->alpha : nullptr;
}

// Null for a number without a row, as in QD_ISO15924_NumberToAlpha. Both read the same row, so a
// number has either both strings or neither.
const char* QD_ISO15924_NumberToEnglishName(QD_ISO15924_Code_enum number) {
  const ScriptRow* row = FindByNumber(number);
  return row ? row->english_name : nullptr;
}
