// Transliteration schemes: the conventions by which a text is written in its
// script (a romanisation standard, the script's native writing, or the
// popular spelling of names). Schemes travel as the numbers below through
// the public interfaces, the Java bindings and name-list documents, so the
// numbers never change; -1 stands for no scheme.
#ifndef QD_XLIT_SCHEME_H
#define QD_XLIT_SCHEME_H

#include "qd_utils_export.h"

#include <cstdint>

// Grouped by the scripts they mainly serve: 0-22 and 99-102 Arabic-script
// and general romanisations, 199 diacritisation, 200-207 Korean, 300-310
// Chinese and Thai, 400-401 Japanese, 500-503 and 600 Indic and
// Perso-Arabic. Three have a system-wide role: native (the script's own
// writing, the default scheme of a text domain), folk (popular Latin
// spellings of names) and unknown (a scheme that could not be read).
enum QD_Xlit_Scheme_enum : std::int32_t {
  QD_XLIT_SCHEME_NONE = -1,
  QD_XLIT_SCHEME_FBIS = 0,
  QD_XLIT_SCHEME_BGN = 1,
  QD_XLIT_SCHEME_QUENDAL = 2,
  QD_XLIT_SCHEME_IC = 3,
  QD_XLIT_SCHEME_SATTS = 4,
  QD_XLIT_SCHEME_BUCKWALTER = 5,
  QD_XLIT_SCHEME_UNRSGN = 6,
  QD_XLIT_SCHEME_ALA_LC = 7,
  QD_XLIT_SCHEME_IGN = 8,
  QD_XLIT_SCHEME_RJGC = 9,
  QD_XLIT_SCHEME_ISO233_1984 = 10,
  QD_XLIT_SCHEME_SES = 11,
  QD_XLIT_SCHEME_DMG = 12,
  QD_XLIT_SCHEME_EI = 13,
  QD_XLIT_SCHEME_KNAB = 14,
  QD_XLIT_SCHEME_ALLWORTH = 15,
  QD_XLIT_SCHEME_ISO9_1995 = 16,
  QD_XLIT_SCHEME_WWS = 17,
  QD_XLIT_SCHEME_JDEC_AF = 18,
  QD_XLIT_SCHEME_MELTS = 19,
  QD_XLIT_SCHEME_ISO233_2_1993 = 20,
  QD_XLIT_SCHEME_ISO233_3_1999 = 21,
  QD_XLIT_SCHEME_WIKIPEDIA_ASCII = 22,
  QD_XLIT_SCHEME_ASCII = 99,
  QD_XLIT_SCHEME_IC_BGN = 100,
  QD_XLIT_SCHEME_UND_BGN = 101,
  QD_XLIT_SCHEME_EXT_IC = 102,
  QD_XLIT_SCHEME_QUENDAL_DIA = 199,
  QD_XLIT_SCHEME_KORDA = 200,
  QD_XLIT_SCHEME_MORSE = 201,
  QD_XLIT_SCHEME_YALE = 202,
  QD_XLIT_SCHEME_MCR = 203,
  QD_XLIT_SCHEME_LUKOFF = 204,
  QD_XLIT_SCHEME_SK = 205,
  QD_XLIT_SCHEME_JG = 206,
  QD_XLIT_SCHEME_MOCT = 207,
  QD_XLIT_SCHEME_HYPY = 300,
  QD_XLIT_SCHEME_HYPY_TONED = 301,
  QD_XLIT_SCHEME_WADE_GILES = 302,
  QD_XLIT_SCHEME_TYPY = 303,
  QD_XLIT_SCHEME_TYPY_TONED = 304,
  QD_XLIT_SCHEME_ZWPY = 305,
  QD_XLIT_SCHEME_CTPY = 306,
  QD_XLIT_SCHEME_POJ = 307,
  QD_XLIT_SCHEME_GAUNGDONG = 308,
  QD_XLIT_SCHEME_CTC = 309,
  QD_XLIT_SCHEME_ISO_11940 = 310,
  QD_XLIT_SCHEME_HEBON = 400,
  QD_XLIT_SCHEME_KUNREI = 401,
  QD_XLIT_SCHEME_ISCII = 500,
  QD_XLIT_SCHEME_PASCII = 501,
  QD_XLIT_SCHEME_ARABTEX = 502,
  QD_XLIT_SCHEME_LSI = 503,
  QD_XLIT_SCHEME_NCC = 600,
  QD_XLIT_SCHEME_FOLK = 1997,
  QD_XLIT_SCHEME_UNKNOWN = 1998,
  QD_XLIT_SCHEME_NATIVE = 1999,
};

// The number of a short name ("hypy"), ignoring the case of ASCII letters
// but otherwise exact; -1 for null or an unknown name. Presentation names are
// not keys.
QD_UTILS_EXPORT QD_Xlit_Scheme_enum QD_Xlit_Scheme_NameToNumber(const char* name);
// The short name; null for an unknown number.
QD_UTILS_EXPORT const char* QD_Xlit_Scheme_NumberToName(QD_Xlit_Scheme_enum scheme);
// The name for display ("Pinyin"); null for an unknown number.
QD_UTILS_EXPORT const char* QD_Xlit_Scheme_NumberToPresentationName(QD_Xlit_Scheme_enum scheme);
// One sentence about the scheme, or the empty string; null for an unknown
// number.
QD_UTILS_EXPORT const char* QD_Xlit_Scheme_NumberToDescription(QD_Xlit_Scheme_enum scheme);

#endif
