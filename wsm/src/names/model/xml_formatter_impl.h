// The two XML forms of entities. Both share the entity layout and the
// indentation rule (a new line starts with `indent_` spaces); the cache
// writes a name's text, the dump its components. Every text taken from the
// model is escaped: markup characters in element text and attribute values
// become references, and "]]>" inside a CDATA section is split across two
// sections. A registry code without a text is written as an empty value,
// except an entity type, written as its number, and a transliteration
// scheme, written as the unknown scheme.
#ifndef QD_WSM_NAMES_MODEL_XML_FORMATTER_IMPL_H
#define QD_WSM_NAMES_MODEL_XML_FORMATTER_IMPL_H

#include "qd_language_names.h"
#include "qd_nm_xml_formatter.h"
#include "qd_ustring.h"

#include <string>

namespace QDNM {

// The language code written for a name or a gazetteer header: the ISO 639-1
// code, or the ISO 639-3 code for a language that has no two-letter code
// (its "zz" would read back as no language). Null for an unknown id.
const char* XMLLanguageCode(QD_LanguageID_enum language);

// The entity type written for an entity or a gazetteer header: the
// registry's name, or the decimal code of a type the registry does not name.
std::string XMLEntityType(unsigned type);

class XML_FormatterImpl : public XML_Formatter {
 public:
  explicit XML_FormatterImpl(int indent) : indent_(indent) {}
  void FormatEntity(const Entity& entity) override;
  const unsigned short* data() const override { return text_.c_str(); }
  const unsigned short* data(unsigned) const override { return text_.c_str(); }

 protected:
  // With newLine: a line feed and the indent first. 8-bit text is widened
  // byte by byte; it is only ever markup or registry ASCII.
  void out(const char* text, bool newLine);
  void out(const qd_ustring& text, bool newLine);
  // Model texts: escaped for element content or a quoted attribute value,
  // or made safe inside a CDATA section.
  void outEscaped(const unsigned short* text);
  void outCData(const unsigned short* text);
  // "<name script=... primary=...>" and "<id>", then the attributes and the
  // transliterations: what both forms write of a name.
  void FormatNameHead(const Name& name);
  void FormatNameLists(const Name& name);

  int indent_;

 private:
  qd_ustring text_;
};

class XML_FormatterImpl_for_Cache : public XML_FormatterImpl {
 public:
  XML_FormatterImpl_for_Cache() : XML_FormatterImpl(2) {}
  void FormatName(const Name& name) override;
};

class XML_FormatterImpl_for_Dump : public XML_FormatterImpl {
 public:
  XML_FormatterImpl_for_Dump() : XML_FormatterImpl(0) {}
  void FormatName(const Name& name) override;
  void FormatComponent(const NameComponent& component);
};

} // namespace QDNM

#endif
