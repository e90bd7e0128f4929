// The gazetteer-document loader on the fixtures beside the tests: header
// values and their defaults, the entities it hands out (the header domain
// standing in for a name's unset script and language, the record's own
// type), documents in UTF-16 with and without a byte-order mark, and one
// broken document per error case.
#include "names/database/database_test_support.h"
#include "names/database/xml_loader.h"

#include "qd_nm_exceptions.h"
#include "qd_nm_parser_manager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace QDNM;
using namespace qdtest_database;

std::unique_ptr<NameMatchDatabaseLoader> FromUtf8(const std::string& document) {
  return std::unique_ptr<NameMatchDatabaseLoader>(CreateUTF8XMLNameMatchDatabaseLoader(
      document.data(), static_cast<unsigned>(document.size())));
}

std::unique_ptr<NameMatchDatabaseLoader> FromUtf16(const qd_ustring& document) {
  return std::unique_ptr<NameMatchDatabaseLoader>(CreateUTF8XMLNameMatchDatabaseLoader(
      document.data(), static_cast<unsigned>(document.size())));
}

TEST(XMLLoader, HeaderValuesAndDefaults) {
  struct Case {
    std::string document;
    std::string description;
    std::string format;
    unsigned type;
    int language;
    int script;
  };
  const Case cases[] = {
      {Fixture("latin_people.xml"), "Sample persons (Latin script)", "people-v2", 0x10000, 11, 215},
      {Fixture("arabic_people.xml"), "Sample persons (Arabic script)", "people-ar", 0x10000, 2,
       160},
      {Fixture("cyrillic_people.xml"), "Sample persons (Russian)", "people-ru", 0x10000, 41, 220},
      // No header at all, and a header without lang, script or type.
      {"<gazetteer><entities/></gazetteer>", "", "", 0, 0, 998},
      {"<gazetteer><header><description>d</description></header></gazetteer>", "d", "", 0, 0, 998},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    auto loader = FromUtf8(c.document);
    EXPECT_EQ(U8(loader->Description()), c.description);
    unsigned length = 99;
    const unsigned short* units = loader->Description(length);
    EXPECT_EQ(units, loader->Description());
    EXPECT_EQ(length, U16(c.description).size());
    ASSERT_NE(loader->Format(), nullptr);
    EXPECT_EQ(std::string(loader->Format()), c.format);
    EXPECT_EQ(loader->AllEntitiesType(), c.type);
    EXPECT_EQ(static_cast<int>(loader->AllEntitiesLanguage()), c.language);
    EXPECT_EQ(static_cast<int>(loader->AllEntitiesScript()), c.script);
  }
}

TEST(XMLLoader, ArabicEntitiesTakeTheHeaderDomain) {
  auto loader = FromUtf8(Fixture("arabic_people.xml"));
  std::vector<OwnedEntity> entities;
  Entity* raw = nullptr;
  while (loader->Next(raw)) entities.emplace_back(raw);
  EXPECT_FALSE(loader->Next(raw)); // stays at the end
  ASSERT_EQ(entities.size(), 12u);

  const Entity& a01 = *entities[0];
  EXPECT_EQ(U8(a01.UniqueID()), "A01");
  EXPECT_EQ(a01.Type(), 0x10000u);
  EXPECT_EQ(U8(a01.AssociatedData()), "رقم ١");
  unsigned count = 0;
  const Name* const* names = a01.Names(count);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(U8(names[0]->UniqueID()), "A01-1");
  EXPECT_TRUE(names[0]->IsPrimary());
  EXPECT_EQ(U8(names[0]->Text()), "محمد علي");
  unsigned translits = 0;
  const NameTransliteration* const* ts = names[0]->Transliterations(translits);
  ASSERT_EQ(translits, 1u);
  EXPECT_EQ(static_cast<int>(ts[0]->Script()), 215);
  EXPECT_STREQ(QD_Xlit_Scheme_NumberToName(ts[0]->Scheme()), "bgn");
  EXPECT_EQ(U8(ts[0]->Data()), "Muhammad Ali");

  // Script 998 written out, and no script at all: both parsed as Arab in
  // the header language; a Latin alias keeps its own domain.
  struct NameCase {
    size_t entity;
    unsigned name;
    const char* id;
    int script;
    int language;
    bool primary;
  };
  const NameCase nameCases[] = {
      {0, 1, "A01-2", 160, 2, false}, {1, 0, "A02-1", 160, 2, true},
      {1, 1, "A02-2", 160, 2, false}, {4, 0, "A05-1", 160, 2, false},
      {4, 1, "A05-2", 160, 2, true},  {6, 1, "A07-2", 215, 11, false},
  };
  for (const NameCase& c : nameCases) {
    SCOPED_TRACE(c.id);
    const Name* const* ns = entities[c.entity]->Names(count);
    ASSERT_LT(c.name, count);
    EXPECT_EQ(U8(ns[c.name]->UniqueID()), c.id);
    EXPECT_EQ(static_cast<int>(ns[c.name]->Script()), c.script);
    EXPECT_EQ(static_cast<int>(ns[c.name]->Language()), c.language);
    EXPECT_EQ(ns[c.name]->IsPrimary(), c.primary);
  }

  // A09 has no names; A10 has no type although the header names one.
  EXPECT_EQ(U8(entities[8]->UniqueID()), "A09");
  entities[8]->Names(count);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(U8(entities[8]->AssociatedData()), "no names yet");
  EXPECT_EQ(U8(entities[9]->UniqueID()), "A10");
  EXPECT_EQ(entities[9]->Type(), 0u);
  EXPECT_EQ(U8(entities[2]->Names(count)[0]->UniqueID()), "A03-1");
  entities[2]->Names(count)[0]->Transliterations(translits);
  EXPECT_EQ(translits, 2u);
}

TEST(XMLLoader, Utf16WithAndWithoutByteOrderMark) {
  const std::string document = Fixture("latin_people.xml");
  const std::vector<std::string> expected = DrainLoader(*FromUtf8(document));
  ASSERT_EQ(expected.size(), 12u);
  const qd_ustring plain = U16(document);
  const qd_ustring marked = qd_ustring(1, static_cast<unsigned short>(0xFEFF)) + plain;
  for (const qd_ustring* text : {&plain, &marked}) {
    auto loader = FromUtf16(*text);
    EXPECT_EQ(U8(loader->Description()), "Sample persons (Latin script)");
    EXPECT_EQ(std::string(loader->Format()), "people-v2");
    EXPECT_EQ(DrainLoader(*loader), expected);
  }
}

// The parser manager's failures pass through Next, which has moved past the
// record: the Russian document's Cyrillic name has no parser, the records
// around it load.
TEST(XMLLoader, ParserFailureConsumesTheRecord) {
  auto loader = FromUtf8(Fixture("cyrillic_people.xml"));
  std::vector<std::string> ids;
  Entity* raw = nullptr;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(loader->Next(raw));
    OwnedEntity entity(raw);
    ids.push_back(U8(entity->UniqueID()));
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"R01", "R02", "R03", "R04"}));
  raw = nullptr;
  EXPECT_EQ(MessageOf<ParserFactoryException>([&] { loader->Next(raw); }),
            "Unsupported domain (script, lang) for parser: (220['Cyrl'], 41['Russian'])");
  EXPECT_EQ(raw, nullptr);
  ASSERT_TRUE(loader->Next(raw));
  OwnedEntity r06(raw);
  EXPECT_EQ(U8(r06->UniqueID()), "R06");
  EXPECT_FALSE(loader->Next(raw));
}

// A parser manager of the test's own: gives no name, or throws, for the
// texts it is told to, and parses the rest with the real one.
class SelectiveParserManager : public ParserManager {
 public:
  SelectiveParserManager(std::string none, std::string throws)
      : none_(std::move(none)), throws_(std::move(throws)) {}
  Name* Parse(const unsigned short* text, unsigned type, QD_ISO15924_Code_enum script,
              QD_LanguageID_enum language) override {
    const std::string utf8 = U8(text);
    if (utf8 == none_) return nullptr;
    if (utf8 == throws_) throw NameMatchingException("parser gave up");
    return real_->Parse(text, type, script, language);
  }
  Name* Parse(const unsigned short* text, unsigned length, unsigned type,
              QD_ISO15924_Code_enum script, QD_LanguageID_enum language) override {
    return Parse(qd_ustring(text, length).c_str(), type, script, language);
  }

 private:
  std::string none_;
  std::string throws_;
  std::unique_ptr<ParserManager> real_{ParserManager::Create()};
};

// A name record that yields no name is an error of its own rather than a
// null name inside the entity; the names parsed before it in the same
// entity are freed (checked under AddressSanitizer), and the next record
// still loads.
TEST(XMLLoader, NameThatCannotBeParsed) {
  const std::string document = Fixture("latin_people.xml");
  struct Case {
    const char* none;
    const char* throws;
    const char* message;
  };
  const Case cases[] = {
      {"Johnny Smith", "", "Unable to parse name."},
      {"", "Johnny Smith", "parser gave up"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    x_XML_Loader loader(document.data(), static_cast<unsigned>(document.size()),
                        std::make_unique<SelectiveParserManager>(c.none, c.throws));
    Entity* raw = nullptr;
    std::string message;
    try {
      loader.Next(raw); // L01: its third name is the one
    } catch (const NameMatchingDatabaseException& e) {
      message = std::string("database: ") + e.what();
    } catch (const NameMatchingException& e) {
      message = e.what();
    }
    EXPECT_EQ(message, std::string(*c.none ? "database: " : "") + c.message);
    ASSERT_TRUE(loader.Next(raw));
    OwnedEntity l02(raw);
    EXPECT_EQ(U8(l02->UniqueID()), "L02");
  }
}

// The XML reader's error text, line and column for the document, as the
// name-list reader reports them.
std::string ReaderError(const std::string& document) {
  NameListXMLParser reader;
  int line = 0, column = 0;
  std::string text;
  EXPECT_EQ(reader.ParseBufferWithErrorInfo(document.data(), static_cast<unsigned>(document.size()),
                                            line, column, text, 1),
            -52);
  char message[1024];
  std::snprintf(message, sizeof message, "%s at (line: %d, column: %d)", text.c_str(), line,
                column);
  return message;
}

TEST(XMLLoader, BrokenDocuments) {
  struct Case {
    const char* file;
    std::string message;
  };
  const Case cases[] = {
      {"broken_unclosed.xml", ReaderError(Fixture("broken_unclosed.xml"))},
      {"broken_script_code.xml",
       "Unrecognized script type 'Qwxy'.  See ISO 15924 list.  Using Zyyy (undetermined).\n"},
      {"broken_scheme_code.xml",
       "Unrecognized transliteration scheme 'telepathy'.  Specify one from the xlit scheme list "
       "or omit.\n"},
      {"broken_name_script.xml",
       "There are no characters in name id 'B04-1' of the specified script: Arab; they may be in "
       "Latn.\n"},
      {"broken_transliteration_script.xml",
       "There are no characters in a transliteration of name with id 'B05-1' of the specified "
       "script: Cyrl; they may be in Latn.\n"},
      {"broken_several.xml",
       "Unrecognized transliteration scheme 'smoke-signals'.  Specify one from the xlit scheme "
       "list or omit.\n"
       "There are no characters in name id 'B06-2' of the specified script: Arab; they may be in "
       "Latn.\n"
       "Unrecognized script type '9999'.  See ISO 15924 list.  Using Zyyy (undetermined).\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string document = Fixture(c.file);
    EXPECT_EQ(MessageOf<NameMatchingDatabaseException>([&] { FromUtf8(document); }), c.message);
    EXPECT_EQ(MessageOf<NameMatchingDatabaseException>([&] { FromUtf16(U16(document)); }),
              c.message);
  }
  EXPECT_NE(
      ReaderError(Fixture("broken_unclosed.xml")).find("mismatched tag at (line: 12, column: 4)"),
      std::string::npos);
}

TEST(XMLLoader, EmptyAndMissingInput) {
  const std::string none = ReaderError("");
  EXPECT_NE(none.find("no element found"), std::string::npos);
  EXPECT_EQ(MessageOf<NameMatchingDatabaseException>([] {
              CreateUTF8XMLNameMatchDatabaseLoader(static_cast<const char*>(nullptr), 10);
            }),
            none);
  EXPECT_EQ(MessageOf<NameMatchingDatabaseException>([] {
              CreateUTF8XMLNameMatchDatabaseLoader(static_cast<const unsigned short*>(nullptr), 10);
            }),
            none);
  EXPECT_EQ(MessageOf<NameMatchingDatabaseException>([] { FromUtf16(qd_ustring()); }), none);
  // A lone surrogate becomes bytes that are not UTF-8, which the XML reader
  // rejects where they stand.
  qd_ustring odd = U16(u"<gazetteer><header><description>a");
  odd += static_cast<unsigned short>(0xD800);
  odd += U16(u"</description></header></gazetteer>");
  EXPECT_EQ(MessageOf<NameMatchingDatabaseException>([&] { FromUtf16(odd); }),
            "not well-formed (invalid token) at (line: 1, column: 33)");
}

} // namespace
