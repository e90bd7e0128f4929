// Script systems of the character database as ISO 15924 codes, and the
// joining of Han, kana, Hangul and combining marks into the compound codes
// Jpan, Kore and Hrkt.
#include "qd_xscr_to_ISO15924.h"

#include <initializer_list>

namespace {

// Indexed by qd_xscript_system.
constexpr QD_ISO15924_Code_enum xss_to_iso[] = {
    QD_ISO15924_Zzzz, // 0 none
    QD_ISO15924_Zyyy, // 1 common
    QD_ISO15924_Zyyy, // 2 spacing
    QD_ISO15924_Latn, // 3
    QD_ISO15924_Grek, // 4
    QD_ISO15924_Cyrl, // 5
    QD_ISO15924_Armn, // 6
    QD_ISO15924_Hebr, // 7
    QD_ISO15924_Arab, // 8
    QD_ISO15924_Deva, // 9
    QD_ISO15924_Beng, // 10
    QD_ISO15924_Guru, // 11
    QD_ISO15924_Gujr, // 12
    QD_ISO15924_Orya, // 13
    QD_ISO15924_Taml, // 14
    QD_ISO15924_Telu, // 15
    QD_ISO15924_Knda, // 16
    QD_ISO15924_Mlym, // 17
    QD_ISO15924_Thai, // 18
    QD_ISO15924_Laoo, // 19
    QD_ISO15924_Tibt, // 20
    QD_ISO15924_Geor, // 21
    QD_ISO15924_Hang, // 22 unassigned jamo positions
    QD_ISO15924_Hira, // 23
    QD_ISO15924_Kana, // 24
    QD_ISO15924_Bopo, // 25
    QD_ISO15924_Hani, // 26
    QD_ISO15924_Hang, // 27
    QD_ISO15924_Syrc, // 28
    QD_ISO15924_Thaa, // 29
    QD_ISO15924_Ethi, // 30
    QD_ISO15924_Cher, // 31
    QD_ISO15924_Cans, // 32
    QD_ISO15924_Ogam, // 33
    QD_ISO15924_Runr, // 34
    QD_ISO15924_Khmr, // 35
    QD_ISO15924_Mong, // 36
    QD_ISO15924_Yiii, // 37
    QD_ISO15924_Sinh, // 38
    QD_ISO15924_Mymr, // 39
    QD_ISO15924_Ital, // 40
    QD_ISO15924_Goth, // 41
    QD_ISO15924_Dsrt, // 42
    QD_ISO15924_Qaaa, // 43 inherited (combining marks)
    QD_ISO15924_Tglg, // 44
    QD_ISO15924_Hano, // 45
    QD_ISO15924_Buhd, // 46
    QD_ISO15924_Tagb, // 47
    QD_ISO15924_Limb, // 48
    QD_ISO15924_Tale, // 49
    QD_ISO15924_Linb, // 50
    QD_ISO15924_Ugar, // 51
    QD_ISO15924_Shaw, // 52
    QD_ISO15924_Osma, // 53
    QD_ISO15924_Cprt, // 54
    QD_ISO15924_Brai, // 55
    QD_ISO15924_Hrkt, // 56 marks shared by both kana
};

static_assert(sizeof(xss_to_iso) / sizeof(xss_to_iso[0]) == qd_xss_Count,
              "one ISO 15924 code per script system");

bool IsOneOf(QD_ISO15924_Code_enum script, std::initializer_list<QD_ISO15924_Code_enum> codes) {
  for (QD_ISO15924_Code_enum code : codes) {
    if (script == code) return true;
  }
  return false;
}

} // namespace

QD_ISO15924_Code_enum qd_xscript_system_to_QD_ISO15924_Code(qd_xscript_system system) {
  // Compared as unsigned so that a negative value is out of range too.
  if (static_cast<unsigned>(system) >= static_cast<unsigned>(qd_xss_Count))
    return QD_ISO15924_NO_CODE;
  return xss_to_iso[system];
}

bool scripts_align(QD_ISO15924_Code_enum script, qd_xscript_system system) {
  const QD_ISO15924_Code_enum own = qd_xscript_system_to_QD_ISO15924_Code(system);
  if (own == QD_ISO15924_NO_CODE) return false;
  if (own == script) return true;
  switch (system) {
  case qd_xss_Han:
    return IsOneOf(script, {QD_ISO15924_Jpan, QD_ISO15924_Kore, QD_ISO15924_Hani, QD_ISO15924_Hans,
                            QD_ISO15924_Hant});
  case qd_xss_HangulFiller:
  case qd_xss_Hangul: return script == QD_ISO15924_Kore;
  case qd_xss_Hiragana:
  case qd_xss_Katakana: return IsOneOf(script, {QD_ISO15924_Hrkt, QD_ISO15924_Jpan});
  case qd_xss_Inherited:
    // Combining marks join kana (the voicing marks U+3099-U+309A) and
    // characters of no script, but not the alphabets.
    return IsOneOf(script, {QD_ISO15924_Hira, QD_ISO15924_Kana, QD_ISO15924_Hrkt, QD_ISO15924_Jpan,
                            QD_ISO15924_Zzzz});
  default: return false;
  }
}
