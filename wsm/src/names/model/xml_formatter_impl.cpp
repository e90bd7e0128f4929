/*
 * Writes entities as XML into one growing 16-bit text. FormatEntity lays out the entity and calls
 * the virtual FormatName for its names, which is where the cache and dump forms part; both use the
 * same helpers for a name's head and lists. Output is appended and never cleared, so one formatter
 * can take several entities in turn. The indent is shared state: a method that raises it lowers it
 * by the same amount before it returns, or all later lines would shift.
 */
#include "names/model/xml_formatter_impl.h"

#include "qd_iso15924.h"
#include "qd_language_names.h"
#include "qd_ne_types.h"
#include "qd_nm_ui_strings.h"
#include "qd_xlit_scheme.h"

#include <cstring>
#include <memory>
#include <string>

namespace QDNM {

namespace {

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

} // namespace

std::string XMLEntityType(unsigned type) {
  // The registry's name, or the decimal code for a type without one, which
  // the name-list reader reads back as that code.
  const char* name = QD_NE_Type_To_String(type);
  // A name is used only if it maps back to the same code. If it leads to another code, as when two
  // types share a text, the number is written, so a type 250 would become "250". Type 0 skips this
  // test and gives its name, or an empty text if it has none.
  if (type == 0 || (name != nullptr && QD_NE_String_To_Type(name) == static_cast<int>(type)))
    return OrEmpty(name);
  return std::to_string(type);
}

namespace {} // namespace

const char* XMLLanguageCode(QD_LanguageID_enum language) {
  const char* code = QD_ISO639_1FromLanguageID(language);
  // The null test comes first because strcmp must not be given a null pointer. The null is passed
  // on, and FormatNameHead turns it into an empty value.
  if (code == nullptr || std::strcmp(code, QD_LANGUAGE_UNCODED_ISO639_1) != 0) return code;
  const char* three = QD_ISO639_3FromLanguageID(language);
  return three != nullptr ? three : code;
}

// The caller owns the returned formatter. The two forms start at different depths: FormatEntity
// adds 2 first, so the entity tag is indented by 2 spaces in a dump and by 4 in a cache.
XML_Formatter* XML_Formatter::CreateDump() { return new XML_FormatterImpl_for_Dump(); }
XML_Formatter* XML_Formatter::CreateCache() { return new XML_FormatterImpl_for_Cache(); }

void XML_FormatterImpl::out(const char* text, bool newLine) {
  if (newLine) {
    // The line feed goes before the text and not after it, so a closing tag can follow its content
    // on the same line.
    text_ += static_cast<unsigned short>('\n');
    // Clamped to 0 because a negative indent would convert to a huge size_t.
    text_.append(static_cast<size_t>(indent_ > 0 ? indent_ : 0), static_cast<unsigned short>(' '));
  }
  for (const char* p = OrEmpty(text); *p != 0; ++p) {
    // The step through unsigned char prevents sign extension: where char is signed, byte 0xE9
    // would otherwise widen to 0xFFE9.
    text_ += static_cast<unsigned short>(static_cast<unsigned char>(*p));
  }
}

void XML_FormatterImpl::out(const qd_ustring& text, bool newLine) {
  if (newLine) out("", true);
  text_ += text;
}

// A null pointer is written like an empty text, and output ends at the first zero unit.
void XML_FormatterImpl::outEscaped(const unsigned short* text) {
  for (const unsigned short* p = text; p != nullptr && *p != 0; ++p) {
    switch (*p) {
    case '<': out("&lt;", false); break;
    case '>': out("&gt;", false); break; // keeps "]]>" out of content
    case '&': out("&amp;", false); break;
    case '\'': out("&apos;", false); break;
    case '"': out("&quot;", false); break;
    case '\r': out("&#13;", false); break; // a reader would fold it into a line feed
    default: text_ += *p;
    }
  }
}

void XML_FormatterImpl::outCData(const unsigned short* text) {
  // "]]>" would close the section: end it after "]]" and reopen it before
  // ">". A carriage return, which a reader folds into a line feed, goes
  // between two sections as a character reference.
  for (const unsigned short* p = text; p != nullptr && *p != 0; ++p) {
    // The distance test keeps p[-2] inside the text. In "a]]>b" the two brackets are already out
    // when '>' is reached, so the first section ends up with "a]]" and the second with ">b".
    if (*p == '>' && p - text >= 2 && p[-1] == ']' && p[-2] == ']') {
      out("]]><![CDATA[>", false);
    } else if (*p == '\r') {
      out("]]>&#13;<![CDATA[", false);
    } else {
      text_ += *p;
    }
  }
}

void XML_FormatterImpl::FormatEntity(const Entity& entity) {
  indent_ += 2;
  out("<entity>", true);
  indent_ += 2;
  out("<id>", true);
  outEscaped(entity.UniqueID());
  out("</id>", false);
  const unsigned short* associated = entity.AssociatedData();
  // Null and empty data are treated alike: the element is left out.
  if (associated != nullptr && *associated != 0) {
    out("<associated_data><![CDATA[", true);
    outCData(associated);
    out("]]></associated_data>", false);
  }
  out("<type>", true);
  out(XMLEntityType(entity.Type()).c_str(), false);
  out("</type>", false);
  out("<names>", true);
  indent_ += 2;
  unsigned count = 0;
  const Name* const* names = entity.Names(count);
  for (unsigned i = 0; i < count; ++i) {
    if (names[i] != nullptr) FormatName(*names[i]);
  }
  indent_ -= 2;
  out("</names>", true);
  indent_ -= 2;
  out("</entity>", true);
  // Takes back the raise made at the start: in the cache form indent_ runs 2, 4, 6, 8 and returns
  // to 2.
  indent_ -= 2;
}

// Leaves the name element open for FormatName to close. The indent is not raised, so the id and
// the lists line up with the name tag itself.
void XML_FormatterImpl::FormatNameHead(const Name& name) {
  out("<name script='", true);
  out(OrEmpty(QD_ISO15924_NumberToAlpha(name.Script())), false);
  out("'", false);
  out(" lang='", false);
  out(OrEmpty(XMLLanguageCode(name.Language())), false);
  out("'", false);
  out(" primary='", false);
  out(name.IsPrimary() ? "yes" : "no", false);
  out("'", false);
  out(">", false);
  out("<id>", true);
  outEscaped(name.UniqueID());
  out("</id>", false);
}

void XML_FormatterImpl::FormatNameLists(const Name& name) {
  unsigned count = 0;
  const NameAttribute* attributes = name.Attributes(count);
  if (count > 0) {
    out("<attributes>", true);
    indent_ += 2;
    for (unsigned i = 0; i < count; ++i) {
      out("<attr>", true);
      // A value without a text still gets its element, left empty, so the number of entries stays
      // the same.
      out(OrEmpty(UIStrings::name_attribute(attributes[i])), false);
      out("</attr>", false);
    }
    indent_ -= 2;
    out("</attributes>", true);
  }
  // The call overwrites count, which until here held the number of attributes.
  const NameTransliteration* const* transliterations = name.Transliterations(count);
  if (count > 0) {
    out("<transliterations>", true);
    indent_ += 2;
    for (unsigned i = 0; i < count; ++i) {
      // There is no null test here, unlike for names and components; NameImpl refuses null
      // transliterations in both of its setters.
      const NameTransliteration& t = *transliterations[i];
      out("<transliteration scheme='", true);
      // A scheme without a name is written as the unknown scheme, which the
      // reader takes; an empty value would make it refuse the document.
      const char* scheme = QD_Xlit_Scheme_NumberToName(t.Scheme());
      out(OrEmpty(scheme != nullptr ? scheme : QD_Xlit_Scheme_NumberToName(QD_XLIT_SCHEME_UNKNOWN)),
          false);
      out("' script='", false);
      out(OrEmpty(QD_ISO15924_NumberToAlpha(t.Script())), false);
      out("'><![CDATA[", false);
      outCData(t.Data());
      out("]]>", false);
      out("</transliteration>", false);
    }
    indent_ -= 2;
    out("</transliterations>", true);
  }
}

void XML_FormatterImpl_for_Cache::FormatName(const Name& name) {
  FormatNameHead(name);
  out("<data>", true);
  outEscaped(name.Text());
  out("</data>", false);
  FormatNameLists(name);
  out("</name>", true);
}

void XML_FormatterImpl_for_Dump::FormatName(const Name& name) {
  FormatNameHead(name);
  FormatNameLists(name);
  // Written even for a name without components, whereas empty attribute and transliteration lists
  // give no element.
  out("<components>", true);
  indent_ += 2;
  unsigned count = 0;
  const NameComponent* const* components = name.Components(count);
  for (unsigned i = 0; i < count; ++i) {
    if (components[i] != nullptr) FormatComponent(*components[i]);
  }
  indent_ -= 2;
  out("</components>", true);
  out("</name>", true);
}

void XML_FormatterImpl_for_Dump::FormatComponent(const NameComponent& component) {
  out("<component>", true);
  indent_ += 2;
  out("<type>", true);
  out(OrEmpty(UIStrings::name_component_type(component.Type())), false);
  out("</type>", false);
  unsigned count = 0;
  const NameComponentAttribute* attributes = component.Attributes(count);
  if (count > 0) {
    out("<attributes>", true);
    indent_ += 2;
    for (unsigned i = 0; i < count; ++i) {
      out("<attr>", true);
      out(OrEmpty(UIStrings::name_component_attribute(attributes[i])), false);
      out("</attr>", false);
    }
    indent_ -= 2;
    out("</attributes>", true);
  }
  out("<text><![CDATA[", true);
  // The text as written is what goes out; the normalised text does not appear in the dump.
  outCData(component.String());
  out("]]></text>", false);
  indent_ -= 2;
  out("</component>", true);
}

} // namespace QDNM
