// ISO 15924 script codes: conversions between the numeric code, the
// four-letter code and the English name, and tests of whether a UTF-16
// string is written in a script.
//
// Scripts travel through the whole system as their ISO 15924 number (text
// domains, name lists, the Java bindings), so these numbers never change.
// The system knows the 122 codes enumerated below; -1 stands for no code.
#ifndef QD_ISO15924_H
#define QD_ISO15924_H

#include "qd_utils_export.h"

#include <cstdint>

// Every 32-bit value is a valid value of the type; only the enumerated ones
// are known codes. Roles of their own: Zyyy (998, undetermined) is the
// neutral script that every string counts as written in; Zzzz (999) is the
// script of characters that belong to no script; Qaaa (900) is where the
// combining marks map.
enum QD_ISO15924_Code_enum : std::int32_t {
  QD_ISO15924_NO_CODE = -1,
  QD_ISO15924_Arab = 160,
  QD_ISO15924_Armn = 230,
  QD_ISO15924_Avst = 134,
  QD_ISO15924_Bali = 360,
  QD_ISO15924_Batk = 365,
  QD_ISO15924_Beng = 325,
  QD_ISO15924_Blis = 550,
  QD_ISO15924_Bopo = 285,
  QD_ISO15924_Brah = 300,
  QD_ISO15924_Brai = 570,
  QD_ISO15924_Bugi = 367,
  QD_ISO15924_Buhd = 372,
  QD_ISO15924_Cans = 440,
  QD_ISO15924_Cari = 201,
  QD_ISO15924_Cham = 358,
  QD_ISO15924_Cher = 445,
  QD_ISO15924_Cirt = 291,
  QD_ISO15924_Copt = 204,
  QD_ISO15924_Cprt = 403,
  QD_ISO15924_Cyrl = 220,
  QD_ISO15924_Cyrs = 221,
  QD_ISO15924_Deva = 315,
  QD_ISO15924_Dsrt = 250,
  QD_ISO15924_Egyd = 70,
  QD_ISO15924_Egyh = 60,
  QD_ISO15924_Egyp = 50,
  QD_ISO15924_Ethi = 430,
  QD_ISO15924_Geor = 240,
  QD_ISO15924_Geok = 241,
  QD_ISO15924_Glag = 225,
  QD_ISO15924_Goth = 206,
  QD_ISO15924_Grek = 200,
  QD_ISO15924_Gujr = 320,
  QD_ISO15924_Guru = 310,
  QD_ISO15924_Hang = 286,
  QD_ISO15924_Hani = 500,
  QD_ISO15924_Hano = 371,
  QD_ISO15924_Hans = 501,
  QD_ISO15924_Hant = 502,
  QD_ISO15924_Hebr = 125,
  QD_ISO15924_Hira = 410,
  QD_ISO15924_Hmng = 450,
  QD_ISO15924_Hrkt = 412,
  QD_ISO15924_Hung = 176,
  QD_ISO15924_Inds = 610,
  QD_ISO15924_Ital = 210,
  QD_ISO15924_Java = 361,
  QD_ISO15924_Jpan = 413,
  QD_ISO15924_Kali = 357,
  QD_ISO15924_Kana = 411,
  QD_ISO15924_Khar = 305,
  QD_ISO15924_Khmr = 355,
  QD_ISO15924_Knda = 345,
  QD_ISO15924_Kore = 287,
  QD_ISO15924_Lana = 351,
  QD_ISO15924_Laoo = 356,
  QD_ISO15924_Latf = 217,
  QD_ISO15924_Latg = 216,
  QD_ISO15924_Latn = 215,
  QD_ISO15924_Lepc = 335,
  QD_ISO15924_Limb = 336,
  QD_ISO15924_Lina = 400,
  QD_ISO15924_Linb = 401,
  QD_ISO15924_Lyci = 202,
  QD_ISO15924_Lydi = 116,
  QD_ISO15924_Mand = 140,
  QD_ISO15924_Mani = 139,
  QD_ISO15924_Maya = 90,
  QD_ISO15924_Mero = 100,
  QD_ISO15924_Mlym = 347,
  QD_ISO15924_Moon = 218,
  QD_ISO15924_Mong = 145,
  QD_ISO15924_Mtei = 337,
  QD_ISO15924_Mymr = 350,
  QD_ISO15924_Nkoo = 165,
  QD_ISO15924_Ogam = 212,
  QD_ISO15924_Olck = 261,
  QD_ISO15924_Orkh = 175,
  QD_ISO15924_Orya = 327,
  QD_ISO15924_Osma = 260,
  QD_ISO15924_Perm = 227,
  QD_ISO15924_Phag = 331,
  QD_ISO15924_Phlv = 133,
  QD_ISO15924_Phnx = 115,
  QD_ISO15924_Plrd = 282,
  QD_ISO15924_Qaaa = 900,
  QD_ISO15924_Qabx = 949,
  QD_ISO15924_Rjng = 363,
  QD_ISO15924_Roro = 620,
  QD_ISO15924_Runr = 211,
  QD_ISO15924_Samr = 123,
  QD_ISO15924_Sara = 292,
  QD_ISO15924_Saur = 344,
  QD_ISO15924_Sgnw = 95,
  QD_ISO15924_Shaw = 281,
  QD_ISO15924_Sinh = 348,
  QD_ISO15924_Sund = 362,
  QD_ISO15924_Sylo = 316,
  QD_ISO15924_Syrc = 135,
  QD_ISO15924_Syre = 138,
  QD_ISO15924_Syrj = 137,
  QD_ISO15924_Syrn = 136,
  QD_ISO15924_Tagb = 373,
  QD_ISO15924_Tale = 353,
  QD_ISO15924_Talu = 354,
  QD_ISO15924_Taml = 346,
  QD_ISO15924_Telu = 340,
  QD_ISO15924_Teng = 290,
  QD_ISO15924_Tfng = 120,
  QD_ISO15924_Tglg = 370,
  QD_ISO15924_Thaa = 170,
  QD_ISO15924_Thai = 352,
  QD_ISO15924_Tibt = 330,
  QD_ISO15924_Ugar = 40,
  QD_ISO15924_Vaii = 470,
  QD_ISO15924_Visp = 280,
  QD_ISO15924_Xpeo = 30,
  QD_ISO15924_Xsux = 20,
  QD_ISO15924_Yiii = 460,
  QD_ISO15924_Zxxx = 997,
  QD_ISO15924_Zyyy = 998,
  QD_ISO15924_Zzzz = 999,
};

// The Han scripts: Hani and its simplified and traditional variants, Hans
// and Hant.
constexpr bool QD_ISO15924_IsHan(QD_ISO15924_Code_enum script) {
  return script == QD_ISO15924_Hani || script == QD_ISO15924_Hans || script == QD_ISO15924_Hant;
}

extern "C" {

// The number of a four-letter code, matched exactly (case-sensitive, the
// whole string); -1 for null or an unknown code.
QD_UTILS_EXPORT QD_ISO15924_Code_enum QD_ISO15924_AlphaToNumber(const char* code);
// The four-letter code of a number; null for -1 or an unknown number.
QD_UTILS_EXPORT const char* QD_ISO15924_NumberToAlpha(QD_ISO15924_Code_enum number);
// The English name of a number; null for -1 or an unknown number.
QD_UTILS_EXPORT const char* QD_ISO15924_NumberToEnglishName(QD_ISO15924_Code_enum number);

// The string tests look at a zero-terminated UTF-16 text one 16-bit unit at a
// time (a surrogate is a unit of no script) and take each unit's script
// system from the character database. A null text counts as empty; a null
// `found` is never written.
//
// Is some character of the text in the script? Always true for Zyyy. When no
// unit is, *found receives the script of the last unit (Zzzz for an empty
// text) and the result is false.
QD_UTILS_EXPORT bool QD_ISO15924_IsStringInScript(const unsigned short* text,
                                                  QD_ISO15924_Code_enum script,
                                                  QD_ISO15924_Code_enum* found);
// Is every character of the text in the script? Always true for Zyyy and for
// an empty text. At the first unit that is not, *found receives that unit's
// script and the result is false.
QD_UTILS_EXPORT bool QD_ISO15924_IsEntireStringInScript(const unsigned short* text,
                                                        QD_ISO15924_Code_enum script,
                                                        QD_ISO15924_Code_enum* found);

} // extern "C"

#endif
