// A text domain: the script, language and transliteration scheme that
// together name one side of a translation. A plain value; the translator
// registry and the matcher's caches use it as the key of ordered maps.
#ifndef QD_TEXT_DOMAIN_H
#define QD_TEXT_DOMAIN_H

#include "qd_iso15924.h"
#include "qd_language_names.h"
#include "qd_utils_export.h"
#include "qd_xlit_scheme.h"

class QD_Text_Domain {
 public:
  // Undetermined script, unknown language, native writing.
  QD_Text_Domain()
      : script_(QD_ISO15924_Zyyy), language_(QD_LANGUAGE_UNKNOWN), scheme_(QD_XLIT_SCHEME_NATIVE) {}
  // The three values as given, unchecked.
  QD_Text_Domain(QD_ISO15924_Code_enum script, QD_LanguageID_enum language,
                 QD_Xlit_Scheme_enum scheme)
      : script_(script), language_(language), scheme_(scheme) {}
  // The native writing of a language in its default script, except that
  // Japanese is written in Katakana here. An invalid id is kept as given and
  // gets the uncoded script.
  QD_UTILS_EXPORT explicit QD_Text_Domain(QD_LanguageID_enum language);

  QD_ISO15924_Code_enum getScript() const { return script_; }
  QD_LanguageID_enum getLanguage() const { return language_; }
  QD_Xlit_Scheme_enum getXlitScheme() const { return scheme_; }

  QD_UTILS_EXPORT bool operator==(const QD_Text_Domain& other) const;
  // Script, then language, then scheme, each as a signed 32-bit number.
  QD_UTILS_EXPORT bool operator<(const QD_Text_Domain& other) const;

 private:
  QD_ISO15924_Code_enum script_;
  QD_LanguageID_enum language_;
  QD_Xlit_Scheme_enum scheme_;
};

#endif
