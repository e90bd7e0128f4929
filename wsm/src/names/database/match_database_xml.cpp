// The two XML texts of the whole database. The cache is a gazetteer
// document that the XML loader reads back: its header carries the format,
// the description and the global values that are set, then the entities as
// the cache entity writer formats them. The dump wraps the dump entity
// writer's text (names with their components) in a bare <entities> element.
#include "names/database/match_database_impl.h"
#include "names/model/xml_formatter_impl.h"

#include "qd_iso15924.h"
#include "qd_language_names.h"
#include "qd_ne_types.h"
#include "qd_nm_xml_formatter.h"
#include "qd_xwchar.h"

#include <cstdio>
#include <memory>

namespace QDNM {

namespace {

void Append(qd_ustring& out, const char* ascii) {
  for (const char* p = ascii; p != nullptr && *p != 0; ++p) {
    out += static_cast<unsigned short>(static_cast<unsigned char>(*p));
  }
}

// Element content: markup characters become references, and so does a
// carriage return, which a reader would fold into a line feed.
void AppendEscaped(qd_ustring& out, const qd_ustring& text) {
  for (unsigned short unit : text) {
    switch (unit) {
    case '&': Append(out, "&amp;"); break;
    case '<': Append(out, "&lt;"); break;
    case '>': Append(out, "&gt;"); break;
    case '\r': Append(out, "&#13;"); break;
    default: out += unit;
    }
  }
}

// The format is held as the reader gave it, UTF-8.
qd_ustring FromUtf8(const std::string& text) {
  qd_ustring units(text.size() + 1, static_cast<unsigned short>(0));
  qd_xutf8toutf16n(&units[0], units.size(), text.data(), text.size());
  units.resize(qd_us_char_traits::length(units.c_str()));
  return units;
}

unsigned short* NewArray(const qd_ustring& text) {
  auto array = std::make_unique<unsigned short[]>(text.size() + 1);
  qd_us_char_traits::copy(array.get(), text.c_str(), text.size() + 1);
  return array.release();
}

} // namespace

unsigned short* NameMatchDatabaseImpl::CacheXML() const {
  qd_ustring out;
  Append(out, "<?xml version=\"1.0\" encoding='UTF-8'?>\n");
  Append(out, "<!DOCTYPE gazetteer SYSTEM 'gazetteer.dtd'>\n");
  Append(out, "<gazetteer>\n");
  Append(out, "  <header>\n");
  Append(out, "    <format>");
  AppendEscaped(out, FromUtf8(format_));
  Append(out, "</format>\n");
  Append(out, "    <description>");
  AppendEscaped(out, description_);
  Append(out, "</description>\n");
  if (m_all_entity_language != QD_LANGUAGE_UNKNOWN) {
    Append(out, "    <lang>");
    Append(out, XMLLanguageCode(m_all_entity_language));
    Append(out, "</lang>\n");
  }
  if (m_all_entity_script != QD_ISO15924_Zyyy) {
    char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(m_all_entity_script));
    Append(out, "    <script>");
    Append(out, number);
    Append(out, "</script>\n");
  }
  if (m_all_entity_type != 0) {
    Append(out, "    <type>");
    Append(out, XMLEntityType(m_all_entity_type).c_str());
    Append(out, "</type>\n");
  }
  Append(out, "  </header>\n");
  Append(out, "  <entities>");
  std::unique_ptr<XML_Formatter> writer(XML_Formatter::CreateCache());
  for (const auto& entity : entities_) writer->FormatEntity(*entity);
  out += writer->data();
  Append(out, "\n  </entities>\n");
  Append(out, "</gazetteer>\n");
  return NewArray(out);
}

unsigned short* NameMatchDatabaseImpl::DumpDatabase() const {
  qd_ustring out;
  Append(out, "<?xml version=\"1.0\"?>\n");
  Append(out, "<entities>");
  std::unique_ptr<XML_Formatter> writer(XML_Formatter::CreateDump());
  for (const auto& entity : entities_) writer->FormatEntity(*entity);
  out += writer->data();
  Append(out, "</entities>\n");
  return NewArray(out);
}

} // namespace QDNM
