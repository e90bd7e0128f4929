// Whether a UTF-16 string is written in a script: some unit, or every unit.
// Units are taken one at a time, so each half of a surrogate pair is a unit
// of no script (it aligns only with Zzzz).
#include "qd_iso15924.h"
#include "qd_xscr_to_ISO15924.h"
#include "qd_xunicode_character.h"

namespace {

qd_xscript_system ScriptSystemOf(unsigned short unit) {
  return qd_xunicode_character::GetScriptSystem(unit);
}

void Report(QD_ISO15924_Code_enum* found, QD_ISO15924_Code_enum script) {
  if (found != nullptr) *found = script;
}

} // namespace

bool QD_ISO15924_IsStringInScript(const unsigned short* text, QD_ISO15924_Code_enum script,
                                  QD_ISO15924_Code_enum* found) {
  if (script == QD_ISO15924_Zyyy) return true;
  // An empty text reports the script of "no script system".
  qd_xscript_system last = qd_xss_None;
  for (const unsigned short* p = text; p != nullptr && *p != 0; ++p) {
    last = ScriptSystemOf(*p);
    if (scripts_align(script, last)) return true;
  }
  Report(found, qd_xscript_system_to_QD_ISO15924_Code(last));
  return false;
}

bool QD_ISO15924_IsEntireStringInScript(const unsigned short* text, QD_ISO15924_Code_enum script,
                                        QD_ISO15924_Code_enum* found) {
  if (script == QD_ISO15924_Zyyy) return true;
  for (const unsigned short* p = text; p != nullptr && *p != 0; ++p) {
    const qd_xscript_system system = ScriptSystemOf(*p);
    if (!scripts_align(script, system)) {
      Report(found, qd_xscript_system_to_QD_ISO15924_Code(system));
      return false;
    }
  }
  return true;
}
