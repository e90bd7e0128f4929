// Text helpers every translator test needs: UTF-8 literals into the
// library's UTF-16 strings and back (through ICU, so the tests do not lean
// on the library's own converters), and text domains from plain numbers.
#ifndef QD_TEST_SUPPORT_TRANSLATOR_TEST_TEXT_H
#define QD_TEST_SUPPORT_TRANSLATOR_TEST_TEXT_H

#include <string>

#include <unicode/unistr.h>

#include "qd_text_domain.h"
#include "qd_ustring.h"

namespace kyttest {

inline qd_ustring FromUtf8(const std::string& text) {
  const icu::UnicodeString s = icu::UnicodeString::fromUTF8(text);
  return qd_ustring(reinterpret_cast<const unsigned short*>(s.getBuffer()),
                    static_cast<size_t>(s.length()));
}

inline std::string ToUtf8(const qd_ustring& text) {
  std::string out;
  icu::UnicodeString(reinterpret_cast<const char16_t*>(text.data()),
                     static_cast<int32_t>(text.size()))
      .toUTF8String(out);
  return out;
}

inline QD_Text_Domain Domain(int script, int language, int scheme) {
  return QD_Text_Domain(static_cast<QD_ISO15924_Code_enum>(script),
                        static_cast<QD_LanguageID_enum>(language),
                        static_cast<QD_Xlit_Scheme_enum>(scheme));
}

} // namespace kyttest

#endif
