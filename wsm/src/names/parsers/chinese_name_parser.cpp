/*
 * Joins the units U+3400..U+9FFF of the text, across whatever separates them, into one component
 * with the Han script. A text without such a unit gives a Chinese name with no component.
 */
#include "names/parsers/chinese_name_parser.h"

#include "names/model/name_component.h"
#include "names/model/name_impl.h"

#include <memory>

namespace QDNM {

Name* ChineseNameParser::Parse(const qd_ustring& text, unsigned /*entityType*/) {
  qd_ustring han;
  for (unsigned short u : text) {
    if (u >= 0x3400 && u <= 0x9FFF) han += u;
  }
  auto name = std::make_unique<NameImpl>();
  name->SetLanguage(QD_LANGUAGE_CHINESE);
  if (!han.empty()) {
    auto c = std::make_unique<NameComponentImpl>();
    c->SetString(han);
    name->SetComponents({c.release()});
    name->SetScript(QD_ISO15924_Hani);
  }
  return name.release();
}

} // namespace QDNM
