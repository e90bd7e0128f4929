// The language registry: the system's one list of languages. Each language
// has a small integer id that travels through every public interface, the
// Java bindings and the text domains, so the numbers never change. The
// registry gives each id its English name, ISO 639-1 and ISO 639-3 codes and
// default script, and finds ids by name and by code.
//
// Everything is constant data: the functions never fail, never allocate and
// may be called from any thread. Returned strings are static.
#ifndef QD_LANGUAGE_NAMES_H
#define QD_LANGUAGE_NAMES_H

#include "qd_iso15924.h"
#include "qd_utils_export.h"

#include <cstdint>

// 83 ids, 0 to 82. Id 0 is both the unknown language and the result of
// every failed lookup. Every 32-bit value is a value of the type; only 0..82
// are valid ids.
enum QD_LanguageID_enum : std::int32_t {
  QD_LANGUAGE_UNKNOWN = 0,
  QD_LANGUAGE_ALBANIAN = 1,
  QD_LANGUAGE_ARABIC = 2,
  QD_LANGUAGE_BENGALI = 3,
  QD_LANGUAGE_BULGARIAN = 4,
  QD_LANGUAGE_CATALAN = 5,
  QD_LANGUAGE_CHINESE = 6,
  QD_LANGUAGE_CROATIAN = 7,
  QD_LANGUAGE_CZECH = 8,
  QD_LANGUAGE_DANISH = 9,
  QD_LANGUAGE_DUTCH = 10,
  QD_LANGUAGE_ENGLISH = 11,
  QD_LANGUAGE_ESTONIAN = 12,
  QD_LANGUAGE_FINNISH = 13,
  QD_LANGUAGE_FRENCH = 14,
  QD_LANGUAGE_GERMAN = 15,
  QD_LANGUAGE_GREEK = 16,
  QD_LANGUAGE_GUJARATI = 17,
  QD_LANGUAGE_HEBREW = 18,
  QD_LANGUAGE_HINDI = 19,
  QD_LANGUAGE_HUNGARIAN = 20,
  QD_LANGUAGE_ICELANDIC = 21,
  QD_LANGUAGE_INDONESIAN = 22,
  QD_LANGUAGE_ITALIAN = 23,
  QD_LANGUAGE_JAPANESE = 24,
  QD_LANGUAGE_KANNADA = 25,
  QD_LANGUAGE_KOREAN = 26,
  QD_LANGUAGE_KURDISH = 27,
  QD_LANGUAGE_LATVIAN = 28,
  QD_LANGUAGE_LITHUANIAN = 29,
  QD_LANGUAGE_MACEDONIAN = 30,
  QD_LANGUAGE_MALAY = 31,
  QD_LANGUAGE_MALAYALAM = 32,
  QD_LANGUAGE_NORWEGIAN = 33,
  QD_LANGUAGE_NORWEGIAN_BOKMAL = 34,
  QD_LANGUAGE_NORWEGIAN_NYNORSK = 35,
  QD_LANGUAGE_PUSHTO = 36,
  QD_LANGUAGE_PERSIAN = 37,
  QD_LANGUAGE_POLISH = 38,
  QD_LANGUAGE_PORTUGUESE = 39,
  QD_LANGUAGE_ROMANIAN = 40,
  QD_LANGUAGE_RUSSIAN = 41,
  QD_LANGUAGE_SERBIAN = 42,
  QD_LANGUAGE_CHINESE_SIMPLIFIED = 43,
  QD_LANGUAGE_SLOVAK = 44,
  QD_LANGUAGE_SLOVENIAN = 45,
  QD_LANGUAGE_SOMALI = 46,
  QD_LANGUAGE_SPANISH = 47,
  QD_LANGUAGE_SWEDISH = 48,
  QD_LANGUAGE_TAGALOG = 49,
  QD_LANGUAGE_TAMIL = 50,
  QD_LANGUAGE_TELUGU = 51,
  QD_LANGUAGE_THAI = 52,
  QD_LANGUAGE_CHINESE_TRADITIONAL = 53,
  QD_LANGUAGE_TURKISH = 54,
  QD_LANGUAGE_UKRAINIAN = 55,
  QD_LANGUAGE_URDU = 56,
  QD_LANGUAGE_UZBEK = 57,
  QD_LANGUAGE_VIETNAMESE = 58,
  QD_LANGUAGE_ENGLISH_UPPERCASE = 59,
  QD_LANGUAGE_DARI = 60,
  QD_LANGUAGE_WESTERN_FARSI = 61,
  QD_LANGUAGE_AMHARIC = 62,
  QD_LANGUAGE_MALAGASY = 63,
  QD_LANGUAGE_PLATEAU_MALAGASY = 64,
  QD_LANGUAGE_NYANJA = 65,
  QD_LANGUAGE_RUNDI = 66,
  QD_LANGUAGE_KINYARWANDA = 67,
  QD_LANGUAGE_SANGO = 68,
  QD_LANGUAGE_SESELWA_CREOLE_FRENCH = 69,
  QD_LANGUAGE_SWAHILI = 70,
  QD_LANGUAGE_SWATI = 71,
  QD_LANGUAGE_TIGRINYA = 72,
  QD_LANGUAGE_SHONA = 73,
  QD_LANGUAGE_ZULU = 74,
  QD_LANGUAGE_AFRIKAANS = 75,
  QD_LANGUAGE_XHOSA = 76,
  QD_LANGUAGE_SOUTH_NDEBELE = 77,
  QD_LANGUAGE_PEDI = 78,
  QD_LANGUAGE_SOUTHERN_SOTHO = 79,
  QD_LANGUAGE_TSWANA = 80,
  QD_LANGUAGE_VENDA = 81,
  QD_LANGUAGE_TSONGA = 82,
};

QD_UTILS_EXPORT extern const int QD_LANGUAGE_MAX_ID;                 // 82
QD_UTILS_EXPORT extern const char* const QD_LANGUAGE_UNKNOWN_STRING; // "Unknown"
QD_UTILS_EXPORT extern const char* const QD_LANGUAGE_XX;             // "xx"
QD_UTILS_EXPORT extern const char* const QD_LANGUAGE_XXX;            // "xxx"
// The ISO 639-1 field of the five languages that have no ISO 639-1 code.
QD_UTILS_EXPORT extern const char* const QD_LANGUAGE_UNCODED_ISO639_1; // "zz"

extern "C" {

// True for 0..82 (negative values are invalid).
QD_UTILS_EXPORT bool QD_LanguageIDIsValid(int value);
// The id when valid, else 0.
QD_UTILS_EXPORT QD_LanguageID_enum QD_LanguageIDFromInt(int value);
// The id of an ISO 639-1 code (2 characters, or 5 for the private codes such
// as "zh_sc") or an ISO 639-3 code (3 characters); matched exactly and
// case-sensitively. 0 for null, unknown codes and other lengths.
QD_UTILS_EXPORT QD_LanguageID_enum QD_LanguageIDFromISO639(const char* code);
// True when the code is found, or is "xx" or "xxx" (the unknown language).
QD_UTILS_EXPORT bool QD_ISO639IsValid(const char* code);
// The English name; null for an invalid id.
QD_UTILS_EXPORT const char* QD_LanguageNameFromLanguageID(int id);
// The ISO 639-1 code ("zz" for the uncoded languages); null for an invalid id.
QD_UTILS_EXPORT const char* QD_ISO639_1FromLanguageID(int id);
// The ISO 639-3 code; null for an invalid id.
QD_UTILS_EXPORT const char* QD_ISO639_3FromLanguageID(int id);
// The script the language is written in by default; Zzzz for an invalid id.
QD_UTILS_EXPORT QD_ISO15924_Code_enum QD_DefaultScriptFromLanguageID(int id);

} // extern "C"

// The Arabic-script languages that the suite's Arabic name rules serve:
// Arabic, Pushto, Persian, Urdu, Dari and Western Farsi. Kurdish, though
// written in Arabic script by default, is not among them.
constexpr bool QD_LanguageIDIsArabicScript(QD_LanguageID_enum language) {
  switch (language) {
  case QD_LANGUAGE_ARABIC:
  case QD_LANGUAGE_PUSHTO:
  case QD_LANGUAGE_PERSIAN:
  case QD_LANGUAGE_URDU:
  case QD_LANGUAGE_DARI:
  case QD_LANGUAGE_WESTERN_FARSI: return true;
  default: return false;
  }
}

// The id of an English name or one of its aliases ("Flemish", "Castilian",
// ...), matched exactly and case-sensitively; 0 for null or an unknown name.
QD_UTILS_EXPORT QD_LanguageID_enum QD_LanguageIDFromLanguageName(const char* name);
// True when the name is found, or is "Unknown".
QD_UTILS_EXPORT bool QD_LanguageNameIsValid(const char* name);

#endif
