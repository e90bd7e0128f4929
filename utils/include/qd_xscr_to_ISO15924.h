// From the character database's script systems to ISO 15924 codes, and the
// rule by which a character of a script system counts as written in a
// script.
#ifndef QD_XSCR_TO_ISO15924_H
#define QD_XSCR_TO_ISO15924_H

#include "qd_iso15924.h"
#include "qd_utils_export.h"
#include "qd_xunicode_character.h"

// The ISO 15924 code of a script system: the spacing characters give Zyyy,
// characters of no script Zzzz, combining marks Qaaa, both Hangul systems
// Hang and the marks shared by both kana Hrkt. -1 for a value outside the
// enumeration (the database never produces one).
QD_UTILS_EXPORT QD_ISO15924_Code_enum
qd_xscript_system_to_QD_ISO15924_Code(qd_xscript_system system);

// True when a character of the script system counts as written in the
// script: its own code, and besides Han in Jpan, Kore, Hani, Hans and Hant,
// Hangul in Kore, Hiragana and Katakana in Hrkt and Jpan, and combining
// marks in Hira, Kana, Hrkt, Jpan and Zzzz.
QD_UTILS_EXPORT bool scripts_align(QD_ISO15924_Code_enum script, qd_xscript_system system);

#endif
