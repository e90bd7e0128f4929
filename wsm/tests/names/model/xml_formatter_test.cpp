// The cache and dump XML of entities: the layout as small golden texts, and
// 1,000 random entities whose texts hold markup characters, "]]>" and
// characters beyond the BMP, read back by expat (through QD_XML_Parser and
// the gazetteer loader) to exactly the values written.
#include "names/model/entity_impl.h"
#include "names/model/name_component.h"
#include "names/model/name_impl.h"
#include "qd_nm_ui_strings.h"
#include "qd_nm_xml_formatter.h"
#include "qd_nm_xml_list_parser.h"
#include "qd_ne_types.h"
#include "qd_xml.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace QDNM;

// A character beyond the BMP arrives as its two surrogate units, the form in which the model
// classes hold it.
qd_ustring U(std::u16string_view text) { return qd_ustring(text.begin(), text.end()); }

std::string Utf8(const qd_ustring& text) {
  std::string out;
  qd_ustrtostr(out, text);
  return out;
}

// Reads up to the first zero unit, as the pointers returned by the model classes and by the
// formatter are zero-terminated.
std::string Utf8(const unsigned short* text) { return Utf8(qd_ustring(text)); }

// Owns an entity and its names.
struct EntityHolder {
  std::unique_ptr<EntityImpl> entity = std::make_unique<EntityImpl>();
  // An entity does not free its names, so they are deleted here. The body runs before the members
  // are destroyed, which means the entity still exists at this point.
  ~EntityHolder() { entity->DeleteAllNames(); }
};

// Returns a new component without an owner. It has to go into NameImpl::SetComponents, after which
// the name frees it.
NameComponentImpl* Component(const qd_ustring& text, NameComponentType type,
                             std::vector<NameComponentAttribute> attributes = {}) {
  auto* component = new NameComponentImpl();
  component->SetString(text);
  component->SetType(type);
  component->SetAttributes(attributes);
  return component;
}

// Takes over the formatter it is given and formats one entity. The result is converted into a
// string of its own before the return, because the buffer behind data() goes away with the
// formatter.
std::string Format(XML_Formatter* raw, const Entity& entity) {
  std::unique_ptr<XML_Formatter> formatter(raw);
  formatter->FormatEntity(entity);
  // Both forms of data() must return the same pointer, whatever number is passed.
  EXPECT_EQ(formatter->data(), formatter->data(7));
  return Utf8(formatter->data());
}

TEST(XMLFormatter, EmptyFormatters) {
  for (XML_Formatter* raw : {XML_Formatter::CreateCache(), XML_Formatter::CreateDump()}) {
    std::unique_ptr<XML_Formatter> formatter(raw);
    // A formatter that has written nothing still gives a readable empty string, so callers need no
    // null check.
    ASSERT_NE(formatter->data(), nullptr);
    EXPECT_EQ(formatter->data()[0], 0);
  }
}

TEST(XMLFormatter, EntityLayout) {
  EntityHolder bare;
  bare.entity->SetType(0x10000);
  bare.entity->SetUniqueID(U(u"E1"));
  // There is no associated_data element, because that text is empty. Each line starts with its
  // line feed and the last one has none after it, so the outputs of several entities can simply be
  // put one after another.
  EXPECT_EQ(Format(XML_Formatter::CreateCache(), *bare.entity),
            "\n    <entity>"
            "\n      <id>E1</id>"
            "\n      <type>PERSON</type>"
            "\n      <names>"
            "\n      </names>"
            "\n    </entity>");
  bare.entity->SetAssociatedData(U(u"x"));
  // The dump form indents by two spaces where the cache form uses four, and the associated data
  // comes between the ID and the type.
  EXPECT_EQ(Format(XML_Formatter::CreateDump(), *bare.entity),
            "\n  <entity>"
            "\n    <id>E1</id>"
            "\n    <associated_data><![CDATA[x]]></associated_data>"
            "\n    <type>PERSON</type>"
            "\n    <names>"
            "\n    </names>"
            "\n  </entity>");

  // Two entities in a row: the indent comes back after each.
  std::unique_ptr<XML_Formatter> twice(XML_Formatter::CreateCache());
  twice->FormatEntity(*bare.entity);
  // data() returns everything written so far, so after the second call the text must be exactly
  // twice the first. An indent that was not restored would show up in the second half.
  const std::string once = Utf8(twice->data());
  twice->FormatEntity(*bare.entity);
  EXPECT_EQ(Utf8(twice->data()), once + once);
}

TEST(XMLFormatter, CacheName) {
  EntityHolder holder;
  holder.entity->SetType(0x10000);
  holder.entity->SetUniqueID(U(u"E2"));
  auto* name = new NameImpl();
  name->SetScript(QD_ISO15924_Latn);
  name->SetLanguage(QD_LANGUAGE_ENGLISH);
  name->SetIsPrimary(true);
  name->SetUniqueID(U(u"N1"));
  // The cache form writes no components, only the text derived from them, which is John Smith with
  // a single space.
  name->SetComponents({Component(U(u"John"), 2), Component(U(u"Smith"), 1)});
  // Code 6 has a name and codes 0 and 8 have none. Those two are still written, as empty elements,
  // so the number and order of the attributes survive.
  name->SetAttributes({6, 0, 8});
  name->AddTransliteration(NameTransliterationFactory::Create(
      QD_ISO15924_Arab, QD_XLIT_SCHEME_BUCKWALTER, U(u"jwn").c_str()));
  holder.entity->AddName(name);
  auto* other = new NameImpl(); // script 998, language 0: "Zyyy" and "xx"
  holder.entity->AddName(other);
  // The children of a name stand at the same indent as the name element itself, in both forms. The
  // second name shows that the lists for attributes and transliterations are left out when empty,
  // while the ID and the data are always written.
  EXPECT_EQ(Format(XML_Formatter::CreateCache(), *holder.entity),
            "\n    <entity>"
            "\n      <id>E2</id>"
            "\n      <type>PERSON</type>"
            "\n      <names>"
            "\n        <name script='Latn' lang='en' primary='yes'>"
            "\n        <id>N1</id>"
            "\n        <data>John Smith</data>"
            "\n        <attributes>"
            "\n          <attr>alias</attr>"
            "\n          <attr></attr>"
            "\n          <attr></attr>"
            "\n        </attributes>"
            "\n        <transliterations>"
            "\n          <transliteration scheme='buckwalter' "
            "script='Arab'><![CDATA[jwn]]></transliteration>"
            "\n        </transliterations>"
            "\n        </name>"
            "\n        <name script='Zyyy' lang='xx' primary='no'>"
            "\n        <id></id>"
            "\n        <data></data>"
            "\n        </name>"
            "\n      </names>"
            "\n    </entity>");
}

TEST(XMLFormatter, DumpNameAndComponents) {
  EntityHolder holder;
  holder.entity->SetType(0x10000);
  holder.entity->SetUniqueID(U(u"E3"));
  auto* name = new NameImpl();
  name->SetScript(QD_ISO15924_Arab);
  name->SetLanguage(QD_LANGUAGE_ARABIC);
  // One component without attributes, one with known and unknown codes, and one whose type 6 has
  // no name. The first must have no attributes element, and the last an empty type.
  name->SetComponents({Component(U(u"Ali"), 1), Component(U(u"al-Hasan"), 3, {1, 0, 14, 15}),
                       Component(U(u"x"), 6)});
  holder.entity->AddName(name);
  // In this form the components element takes the place of the data element. Within a component
  // the order is type, attributes, text, and each text is a CDATA section.
  EXPECT_EQ(Format(XML_Formatter::CreateDump(), *holder.entity),
            "\n  <entity>"
            "\n    <id>E3</id>"
            "\n    <type>PERSON</type>"
            "\n    <names>"
            "\n      <name script='Arab' lang='ar' primary='no'>"
            "\n      <id></id>"
            "\n      <components>"
            "\n        <component>"
            "\n          <type>surname</type>"
            "\n          <text><![CDATA[Ali]]></text>"
            "\n        </component>"
            "\n        <component>"
            "\n          <type>given</type>"
            "\n          <attributes>"
            "\n            <attr>arabic_al</attr>"
            "\n            <attr></attr>"
            "\n            <attr>persian_tabar</attr>"
            "\n            <attr></attr>"
            "\n          </attributes>"
            "\n          <text><![CDATA[al-Hasan]]></text>"
            "\n        </component>"
            "\n        <component>"
            "\n          <type></type>"
            "\n          <text><![CDATA[x]]></text>"
            "\n        </component>"
            "\n      </components>"
            "\n      </name>"
            "\n    </names>"
            "\n  </entity>");
}

TEST(XMLFormatter, EscapesMarkupAndWritesUnknownCodesEmpty) {
  EntityHolder holder;
  // A type without a name is written as its decimal number: 0x7FFF0000 is 2147418112.
  holder.entity->SetType(0x7FFF0000); // no such type: its number
  // The carriage return must become a character reference, because an XML parser turns a literal
  // one into a line feed.
  holder.entity->SetUniqueID(U(u"a<b&c>'\"\r"));
  // A CDATA section cannot contain its own end mark, so the mark is split between two sections:
  // the first ends after the brackets and the next begins with the greater-than sign. References
  // are not read inside CDATA either, so for the carriage return the section is closed, the
  // reference written and a new section opened, which stays empty here.
  holder.entity->SetAssociatedData(U(u"x]]>y]]]>z\r"));
  auto* name = new NameImpl();
  name->SetScript(static_cast<QD_ISO15924_Code_enum>(12345));
  name->SetLanguage(static_cast<QD_LanguageID_enum>(9999));
  name->SetComponents({Component(U(u"<&>"), 1)});
  // An unknown scheme is written as the word unknown, but an unknown script as an empty value. The
  // text is nothing but the CDATA end mark, the shortest input that needs the split.
  name->AddTransliteration(
      NameTransliterationFactory::Create(static_cast<QD_ISO15924_Code_enum>(-3),
                                         static_cast<QD_Xlit_Scheme_enum>(777), U(u"]]>").c_str()));
  holder.entity->AddName(name);
  EXPECT_EQ(Format(XML_Formatter::CreateCache(), *holder.entity),
            "\n    <entity>"
            "\n      <id>a&lt;b&amp;c&gt;&apos;&quot;&#13;</id>"
            "\n      "
            "<associated_data><![CDATA[x]]]]><![CDATA[>y]]]]]><![CDATA[>z]]>&#13;<![CDATA[]]></"
            "associated_data>"
            "\n      <type>2147418112</type>"
            "\n      <names>"
            "\n        <name script='' lang='' primary='no'>"
            "\n        <id></id>"
            "\n        <data>&lt;&amp;&gt;</data>"
            "\n        <transliterations>"
            "\n          <transliteration scheme='unknown' "
            "script=''><![CDATA[]]]]><![CDATA[>]]></transliteration>"
            "\n        </transliterations>"
            "\n        </name>"
            "\n      </names>"
            "\n    </entity>");
}

// Every element of a document in start order, with its attributes and its
// own text.
class ElementCollector : public QD_XML_Parser {
 public:
  struct Element {
    std::string path;
    std::string attributes; // name=value;...
    std::string text;
  };
  // The path is built from all the names now open, so an ID inside an entity is recorded as
  // /gazetteer/entity/id. Elements are stored when they start, which puts a parent before its
  // children.
  void StartElement(const char* name, const Attributes& attributes) override {
    path_.push_back(name);
    Element element;
    for (const std::string& part : path_) element.path += "/" + part;
    for (const QD_XML_NameValuePair* pair : attributes) {
      element.attributes += std::string(pair->Name()) + "=" + pair->Value() + ";";
    }
    // The position is kept and not a pointer, because adding to elements_ may move the elements to
    // new memory.
    open_.push_back(elements_.size());
    elements_.push_back(element);
  }
  // Both stacks shrink together, so text that follows a closed child is credited to its parent
  // again.
  void EndElement(const char*) override {
    path_.pop_back();
    open_.pop_back();
  }
  // Expat may deliver one text in several pieces, for example around a line feed or a reference,
  // so each piece is appended to the innermost open element.
  void CharacterData(const char* text, unsigned int length) override {
    if (!open_.empty()) elements_[open_.back()].text.append(text, length);
  }
  std::vector<Element> elements_;

 private:
  std::vector<std::string> path_;
  std::vector<size_t> open_;
};

// Random model texts: markup characters, CDATA ends, both BMP and
// supplementary characters, spaces, line feeds and carriage returns.
class TextMaker {
 public:
  explicit TextMaker(unsigned seed) : random_(seed) {}
  // Joins between 0 and maxPieces pieces, so empty texts occur as well. Neighbouring pieces can
  // also form a CDATA end between them, such as two brackets followed by the greater-than sign.
  qd_ustring Make(size_t maxPieces) {
    static const std::u16string_view kPieces[] = {
        u"a",      u"Zq",     u" ",          u"<",          u">",     u"&",
        u"'",      u"\"",     u"]]>",        u"]]",         u"]",     u"\u00E9",
        u"\u0628", u"\u4E2D", u"\U0001F600", u"\U00010000", u"&amp;", u"<![CDATA[",
        u"\n",     u"\t",     u"\u00A0",     u"\r",         u"\r\n"};
    qd_ustring text;
    const size_t pieces = Pick(maxPieces + 1);
    for (size_t i = 0; i < pieces; ++i) {
      const std::u16string_view piece = kPieces[Pick(std::size(kPieces))];
      text.append(piece.begin(), piece.end());
    }
    return text;
  }
  // Gives a number from 0 to n - 1, both included. n must be at least 1, since for 0 the unsigned
  // subtraction would wrap to the largest value.
  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

 private:
  std::mt19937 random_;
};

// EntityHolder has a destructor of its own and a unique_ptr member, so it can be neither copied
// nor moved. Resizing a vector would require one of the two; a deque constructs its elements in
// place.
struct ModelSet {
  std::deque<EntityHolder> entities; // holders do not move
};

void MakeEntities(ModelSet& set, size_t count) {
  // With a fixed seed a run repeats the same entities, so the index in a failure message leads
  // back to the same data. Adding, removing or reordering calls to the maker changes everything
  // generated after that point.
  TextMaker maker(47);
  const unsigned types[] = {0x10000, 0x20000, 0x30000, 0};
  const QD_ISO15924_Code_enum scripts[] = {QD_ISO15924_Latn, QD_ISO15924_Arab, QD_ISO15924_Cyrl,
                                           QD_ISO15924_Hani};
  const QD_LanguageID_enum languages[] = {QD_LANGUAGE_UNKNOWN, QD_LANGUAGE_ENGLISH,
                                          QD_LANGUAGE_ARABIC, QD_LANGUAGE_RUSSIAN};
  const QD_Xlit_Scheme_enum schemes[] = {QD_XLIT_SCHEME_BGN, QD_XLIT_SCHEME_BUCKWALTER,
                                         QD_XLIT_SCHEME_IC};
  set.entities.resize(count);
  for (EntityHolder& holder : set.entities) {
    EntityImpl& entity = *holder.entity;
    entity.SetType(types[maker.Pick(std::size(types))]);
    entity.SetUniqueID(maker.Make(6));
    entity.SetAssociatedData(maker.Make(8));
    // Between 0 and 3 names, so entities without any name are covered too.
    const size_t names = maker.Pick(4);
    for (size_t n = 0; n < names; ++n) {
      auto* name = new NameImpl();
      name->SetScript(scripts[maker.Pick(std::size(scripts))]);
      name->SetLanguage(languages[maker.Pick(std::size(languages))]);
      name->SetIsPrimary(maker.Pick(2) == 1);
      name->SetUniqueID(maker.Make(4));
      std::vector<NameComponent*> components;
      // At least one component for each name, though its text may be empty.
      const size_t parts = 1 + maker.Pick(3);
      for (size_t p = 0; p < parts; ++p) {
        std::vector<NameComponentAttribute> attributes;
        // The count is drawn once, when the loop starts, and gives 0 to 2 attributes. The values
        // run from 0 to 15 and include codes without a name.
        for (size_t a = maker.Pick(3); a > 0; --a)
          attributes.push_back(static_cast<unsigned>(maker.Pick(16)));
        components.push_back(
            Component(maker.Make(5), static_cast<unsigned>(maker.Pick(7)), attributes));
      }
      name->SetComponents(components);
      for (size_t a = maker.Pick(3); a > 0; --a)
        name->AddAttribute(static_cast<unsigned>(maker.Pick(9)));
      // A name can end up with fewer transliterations than are added here, because one with the
      // same script and scheme replaces the earlier one. Expected() therefore reads the list back
      // from the name.
      for (size_t t = maker.Pick(3); t > 0; --t) {
        name->AddTransliteration(NameTransliterationFactory::Create(
            scripts[maker.Pick(std::size(scripts))], schemes[maker.Pick(std::size(schemes))],
            maker.Make(5).c_str()));
      }
      // The entity keeps the pointer, and the holder deletes the name later through
      // DeleteAllNames.
      entity.AddName(name);
    }
  }
}

// The formatter collects all entities in one buffer and writes neither the declaration nor a root,
// so both are added here. It must start empty, as anything formatted before would be in the
// document too.
std::string Wrapped(XML_Formatter& formatter, const ModelSet& set) {
  for (const EntityHolder& holder : set.entities) formatter.FormatEntity(*holder.entity);
  return "<?xml version='1.0' encoding='UTF-8'?>\n<gazetteer>" + Utf8(formatter.data()) +
         "\n</gazetteer>\n";
}

// The lookup functions are wrapped in this because they may return null for an unknown code, and a
// std::string must not be built from null. The formatter writes such codes as empty text.
std::string Text(const char* text) { return text != nullptr ? text : ""; }

// The elements each form must give back, in document order.
std::vector<ElementCollector::Element> Expected(const ModelSet& set, bool dump) {
  std::vector<ElementCollector::Element> out;
  auto add = [&out](std::string path, std::string attributes, std::string text) {
    out.push_back({std::move(path), std::move(attributes), std::move(text)});
  };
  // Containers are added with an empty text, since ExpectSameElements only checks that they hold
  // nothing but white space.
  add("/gazetteer", "", "");
  for (const EntityHolder& holder : set.entities) {
    const Entity& entity = *holder.entity;
    const std::string e = "/gazetteer/entity";
    add(e, "", "");
    add(e + "/id", "", Utf8(entity.UniqueID()));
    // The formatter leaves this element out when the text is empty, so an entry here would shift
    // all the elements that follow.
    if (entity.AssociatedData()[0] != 0)
      add(e + "/associated_data", "", Utf8(entity.AssociatedData()));
    add(e + "/type", "", QD_NE_Type_To_String(entity.Type()));
    add(e + "/names", "", "");
    unsigned count = 0;
    const Name* const* names = entity.Names(count);
    for (unsigned n = 0; n < count; ++n) {
      const Name& name = *names[n];
      const std::string p = e + "/names/name";
      // Written exactly as ElementCollector records attributes, name=value with a semicolon after
      // each, and in the order the formatter writes them.
      add(p,
          "script=" + Text(QD_ISO15924_NumberToAlpha(name.Script())) +
              ";lang=" + Text(QD_ISO639_1FromLanguageID(name.Language())) +
              ";primary=" + (name.IsPrimary() ? "yes" : "no") + ";",
          "");
      add(p + "/id", "", Utf8(name.UniqueID()));
      // Only the cache form has this element. The dump form has the components further down
      // instead.
      if (!dump) add(p + "/data", "", Utf8(name.Text()));
      unsigned attributeCount = 0;
      const NameAttribute* attributes = name.Attributes(attributeCount);
      if (attributeCount > 0) {
        add(p + "/attributes", "", "");
        for (unsigned a = 0; a < attributeCount; ++a) {
          // Codes without a name are expected as elements with empty text, not left out.
          add(p + "/attributes/attr", "", Text(UIStrings::name_attribute(attributes[a])));
        }
      }
      unsigned xlits = 0;
      const NameTransliteration* const* transliterations = name.Transliterations(xlits);
      if (xlits > 0) {
        add(p + "/transliterations", "", "");
        for (unsigned t = 0; t < xlits; ++t) {
          add(p + "/transliterations/transliteration",
              "scheme=" + Text(QD_Xlit_Scheme_NumberToName(transliterations[t]->Scheme())) +
                  ";script=" + Text(QD_ISO15924_NumberToAlpha(transliterations[t]->Script())) + ";",
              Utf8(transliterations[t]->Data()));
        }
      }
      // The cache form is finished with this name. What follows exists only in the dump.
      if (!dump) continue;
      add(p + "/components", "", "");
      unsigned parts = 0;
      const NameComponent* const* components = name.Components(parts);
      for (unsigned c = 0; c < parts; ++c) {
        const std::string k = p + "/components/component";
        add(k, "", "");
        add(k + "/type", "", Text(UIStrings::name_component_type(components[c]->Type())));
        unsigned attributeCount2 = 0;
        const NameComponentAttribute* cattributes = components[c]->Attributes(attributeCount2);
        if (attributeCount2 > 0) {
          add(k + "/attributes", "", "");
          for (unsigned a = 0; a < attributeCount2; ++a) {
            add(k + "/attributes/attr", "",
                Text(UIStrings::name_component_attribute(cattributes[a])));
          }
        }
        add(k + "/text", "", Utf8(components[c]->String()));
      }
    }
  }
  return out;
}

// Containers hold only indentation; leaves hold exactly the value.
bool IsContainer(const std::string& path) {
  // The slash in front makes each entry match a whole element name: /attributes is a container,
  // while a path that ends in /attributes/attr matches no entry and counts as a leaf.
  static const char* const kContainers[] = {"/gazetteer",  "/entity",     "/names",
                                            "/name",       "/attributes", "/transliterations",
                                            "/components", "/component"};
  for (const char* suffix : kContainers) {
    const std::string s = suffix;
    // The length is checked first because the subtraction is unsigned and would wrap for a path
    // shorter than the suffix.
    if (path.size() >= s.size() && path.compare(path.size() - s.size(), s.size(), s) == 0)
      return true;
  }
  return false;
}

// Parses the document and compares it element by element with the expected list. A failing ASSERT
// leaves only this function, so the calling test goes on with its next check.
void ExpectSameElements(const std::string& document,
                        const std::vector<ElementCollector::Element>& expected) {
  ElementCollector collector;
  int line = 0;
  int column = 0;
  std::string message;
  ASSERT_EQ(collector.ParseBufferWithErrorInfo(
                document.data(), static_cast<unsigned>(document.size()), line, column, message, 1),
            1)
      << message << " at line " << line << " column " << column;
  // The sizes must agree before the loop, which indexes both lists with the same number.
  ASSERT_EQ(collector.elements_.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const ElementCollector::Element& got = collector.elements_[i];
    // A wrong path ends the comparison, because after a missing or extra element all later
    // positions would be off and report failures of their own. Differing attributes or text are
    // reported and the loop continues.
    ASSERT_EQ(got.path, expected[i].path) << "element " << i;
    EXPECT_EQ(got.attributes, expected[i].attributes) << "element " << i << " " << got.path;
    if (IsContainer(got.path)) {
      EXPECT_EQ(got.text.find_first_not_of(" \n"), std::string::npos) << got.path;
    } else {
      // Leaves are compared exactly, including leading blanks, line feeds and carriage returns, so
      // this is where a wrong escape shows.
      EXPECT_EQ(got.text, expected[i].text) << "element " << i << " " << got.path;
    }
  }
}

TEST(XMLFormatter, ThousandRandomEntitiesReadBackExactly) {
  ModelSet set;
  MakeEntities(set, 1000);
  std::unique_ptr<XML_Formatter> cache(XML_Formatter::CreateCache());
  const std::string cacheDocument = Wrapped(*cache, set);
  // The dump gets a formatter of its own, as each one keeps adding to a single buffer.
  std::unique_ptr<XML_Formatter> dump(XML_Formatter::CreateDump());
  const std::string dumpDocument = Wrapped(*dump, set);
  // The fixture does hold the hard cases.
  for (const char* hard : {"]]>", "&", "<", "\"", "'", "\xF0\x9F\x98\x80"}) {
    EXPECT_NE(cacheDocument.find(hard), std::string::npos) << hard;
  }
  ExpectSameElements(cacheDocument, Expected(set, false));
  ExpectSameElements(dumpDocument, Expected(set, true));

  // The gazetteer loader reads the cache back to the same entities.
  NameListXMLParser loader;
  // The same document now goes through the gazetteer loader, which must return 1 before its
  // entities are read.
  ASSERT_EQ(
      loader.ParseBuffer(cacheDocument.data(), static_cast<unsigned>(cacheDocument.size()), 1), 1);
  const std::vector<SimpleEntity>& loaded = loader.Entities();
  ASSERT_EQ(loaded.size(), set.entities.size());
  for (size_t i = 0; i < loaded.size(); ++i) {
    const Entity& entity = *set.entities[i].entity;
    // The comparison is made on the UTF-16 units of the model, so it covers the way to UTF-8 and
    // back, surrogate pairs included.
    EXPECT_EQ(loaded[i].id, qd_ustring(entity.UniqueID())) << i;
    EXPECT_EQ(loaded[i].associatedData, qd_ustring(entity.AssociatedData())) << i;
    EXPECT_EQ(loaded[i].typeName, QD_NE_Type_To_String(entity.Type())) << i;
    unsigned count = 0;
    const Name* const* names = entity.Names(count);
    // An ASSERT, because the loop below indexes the loaded names with the count of the original
    // entity.
    ASSERT_EQ(loaded[i].names.size(), count) << i;
    for (unsigned n = 0; n < count; ++n) {
      const SimpleName& got = loaded[i].names[n];
      // The loader returns the joined text from the data element, so it is compared with Text()
      // and not with the single components.
      EXPECT_EQ(got.text, qd_ustring(names[n]->Text())) << i << "/" << n;
      EXPECT_EQ(got.id, qd_ustring(names[n]->UniqueID())) << i << "/" << n;
      EXPECT_EQ(got.script, names[n]->Script());
      EXPECT_EQ(got.language, names[n]->Language());
      EXPECT_EQ(got.primary, names[n]->IsPrimary());
      unsigned xlits = 0;
      const NameTransliteration* const* transliterations = names[n]->Transliterations(xlits);
      ASSERT_EQ(got.transliterations.size(), xlits);
      for (unsigned t = 0; t < xlits; ++t) {
        // Order counts as well: each transliteration is compared with the one at the same position
        // in the name that was written.
        EXPECT_EQ(got.transliterations[t].text, qd_ustring(transliterations[t]->Data()));
        EXPECT_EQ(got.transliterations[t].scheme, transliterations[t]->Scheme());
        EXPECT_EQ(got.transliterations[t].script, transliterations[t]->Script());
      }
    }
  }
}

} // namespace
