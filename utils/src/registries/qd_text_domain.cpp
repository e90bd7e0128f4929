// The out-of-line operations of text domains.
#include "qd_text_domain.h"

#include <tuple>

QD_Text_Domain::QD_Text_Domain(QD_LanguageID_enum language)
    : script_(language == QD_LANGUAGE_JAPANESE ? QD_ISO15924_Kana
                                               : QD_DefaultScriptFromLanguageID(language)),
      language_(language),
      scheme_(QD_XLIT_SCHEME_NATIVE) {}

bool QD_Text_Domain::operator==(const QD_Text_Domain& other) const {
  return script_ == other.script_ && language_ == other.language_ && scheme_ == other.scheme_;
}

bool QD_Text_Domain::operator<(const QD_Text_Domain& other) const {
  // The enumerations' underlying type is std::int32_t, so the fields compare
  // as signed numbers.
  return std::tie(script_, language_, scheme_) <
         std::tie(other.script_, other.language_, other.scheme_);
}
