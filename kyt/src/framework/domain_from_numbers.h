// A text domain from the plain numbers the pair tables are written in
// (script code, language id, scheme), for the translator families whose
// tables list their domains that way.
#ifndef KYT_FRAMEWORK_DOMAIN_FROM_NUMBERS_H
#define KYT_FRAMEWORK_DOMAIN_FROM_NUMBERS_H

#include "qd_text_domain.h"

namespace qd {
namespace kyt {
namespace internal {

inline QD_Text_Domain DomainFromNumbers(int script, int language, int scheme) {
  return QD_Text_Domain(static_cast<QD_ISO15924_Code_enum>(script),
                        static_cast<QD_LanguageID_enum>(language),
                        static_cast<QD_Xlit_Scheme_enum>(scheme));
}

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
