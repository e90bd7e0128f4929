/*
 * Feeds gazetteer documents to the name list parser and checks the entities, names and
 * transliterations it builds. Most cases wrap a fragment with OneName, parse it with Parse and
 * compare either single fields or the text that Describe makes of all records. Two kinds of
 * trouble are kept apart: an odd value, such as an unknown script, adds a message to the non-DTD
 * errors while parsing goes on and returns 1, whereas malformed XML stops the parse with -52.
 * Later cases cut, damage or break whole documents, and the last one checks the conversion to
 * UTF-8 on which the comparisons rest.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "qd_nm_xml_list_parser.h"

namespace {

using QDNM::NameListXMLParser;
using QDNM::SimpleEntity;
using QDNM::SimpleName;

// The parser keeps text as 16-bit units; in UTF-8 it can be streamed and compared with the byte
// strings below.
std::string Utf8(const qd_ustring& text) {
  std::string out;
  qd_ustrtostr(out, text);
  return out;
}

// One line per record: the entity's fields, then each name with its
// transliterations (script/scheme/text).
std::string Describe(const NameListXMLParser& parser) {
  std::ostringstream out;
  for (const SimpleEntity& e : parser.Entities()) {
    // The type is printed in hexadecimal, so 0x10000 shows as 10000. std::hex stays in force on
    // the stream, and without std::dec the script and language numbers below would change too, 215
    // to d7 for example.
    out << "entity id=" << Utf8(e.id) << " type=" << std::hex << e.type << std::dec << "("
        << e.typeName << ") data=" << Utf8(e.associatedData) << "\n";
    for (const SimpleName& n : e.names) {
      // Script and language are printed as their numbers, so the expected texts depend on the
      // values of those enums.
      out << "  name [" << Utf8(n.text) << "] id=" << Utf8(n.id) << " script=" << n.script
          << " lang=" << n.language << (n.primary ? " primary" : "");
      for (const auto& t : n.transliterations)
        out << " {" << t.script << "/" << t.scheme << "/" << Utf8(t.text) << "}";
      out << "\n";
    }
  }
  return out.str();
}

// Passes the document as one final buffer and checks the return code. The parser is returned even
// when that check fails, so callers must not take the presence of records for granted.
std::unique_ptr<NameListXMLParser> Parse(const std::string& document, int expected = 1) {
  auto parser = std::make_unique<NameListXMLParser>();
  int line = 0, column = 0;
  std::string message;
  EXPECT_EQ(parser->ParseBufferWithErrorInfo(
                document.data(), static_cast<unsigned>(document.size()), line, column, message, 1),
            expected)
      << message << " at " << line << ":" << column << "\n"
      << document;
  return parser;
}

// A document with one entity holding one name; `nameAttributes` and `inside`
// go into the name element.
std::string OneName(const std::string& nameAttributes, const std::string& inside) {
  // Attributes must bring their own leading space, as in " script='Latn'", or they would run into
  // the tag name. Nothing is escaped, so both arguments must already be valid XML.
  return "<gazetteer><entity><names><name" + nameAttributes + ">" + inside +
         "</name></names></entity></gazetteer>";
}

// The fixture mixes the accepted forms on purpose of coverage: a description in two elements,
// scripts by code and by number, a language as attribute and as child, and records without an id.
// Its length and entity count matter to the cases that split and damage it.
const char kGazetteer[] =
    "<?xml version='1.0' encoding='UTF-8'?>\n"
    "<!DOCTYPE gazetteer SYSTEM 'gazetteer.dtd'>\n"
    "<gazetteer>\n"
    " <header>\n"
    "  <description>People</description><description> of note</description>\n"
    "  <format>1.0</format>\n"
    "  <lang>ar</lang>\n"
    "  <script>Arab</script>\n"
    "  <type>PERSON</type>\n"
    " </header>\n"
    " <entity>\n"
    "  <id>E1</id>\n"
    "  <associated_data>born 1950</associated_data>\n"
    "  <type>PERSON</type>\n"
    "  <names>\n"
    "   <name primary='yes' lang='ar' script='Arab'>\n"
    "    <id>N1</id>\n"
    "    <data>\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF</data>\n"
    "    <transliterations>\n"
    "     <transliteration script='Latn' scheme='BGN'>Muhammad</transliteration>\n"
    "     <transliteration script='215' scheme='0'>Mohamed</transliteration>\n"
    "    </transliterations>\n"
    "   </name>\n"
    "   <name><lang>en</lang><data> Mo\n</data></name>\n"
    "  </names>\n"
    " </entity>\n"
    " <entity>\n"
    "  <type>LOCATION</type>\n"
    "  <names><name "
    "script='Cyrl'><id>\xD0\x96</id><data>\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0</data></"
    "name></"
    "names>\n"
    " </entity>\n"
    "</gazetteer>\n";

// Script 160 is Arab, 215 Latn and 220 Cyrl, while 998 stands for a name that gives none. The
// scheme 'BGN' becomes 1 and '0' stays 0. The space and line break around "Mo" are kept as data,
// but the indentation between elements shows up nowhere.
const char kGazetteerRecords[] =
    "entity id=E1 type=10000(PERSON) data=born 1950\n"
    "  name [\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF] id=N1 script=160 lang=2 primary {215/1/Muhammad} "
    "{215/0/Mohamed}\n"
    "  name [ Mo\n] id= script=998 lang=11\n"
    "entity id= type=30000(LOCATION) data=\n"
    "  name [\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0] id=\xD0\x96 script=220 lang=0\n";

TEST(NameListXMLParser, GazetteerBecomesRecords) {
  auto parser = Parse(kGazetteer);
  EXPECT_EQ(Describe(*parser), kGazetteerRecords);
  // The two description elements are joined with nothing added; the space comes from the second
  // one.
  EXPECT_EQ(Utf8(parser->HeaderDescription()), "People of note");
  EXPECT_EQ(parser->HeaderFormat(), "1.0");
  EXPECT_EQ(parser->HeaderLanguage(), QD_LANGUAGE_ARABIC);
  EXPECT_EQ(parser->HeaderScript(), QD_ISO15924_Arab);
  EXPECT_EQ(parser->HeaderType(), 0x10000);
  EXPECT_EQ(parser->HeaderTypeName(), "PERSON");
  EXPECT_EQ(parser->GetNumNonDTDErrors(), 0u);
  EXPECT_EQ(parser->GetAllNonDTDErrors(), "");
  // An index past the last error gives an empty text, so asking for error 0 is allowed when there
  // are none.
  EXPECT_EQ(parser->GetNonDTDError(0), "");
}

// However the document is cut into buffers, the records are the same.
TEST(NameListXMLParser, PiecesGiveTheSameRecords) {
  const std::string document = kGazetteer;
  // Starting at 0 also tries an empty first buffer. Steps of 7 move the cut through the document,
  // so it can fall inside a tag, a text or a character of several bytes.
  for (size_t split = 0; split <= document.size(); split += 7) {
    NameListXMLParser parser;
    // The last argument 0 says that more input follows; the second call passes 1 to finish the
    // document. A failure here ends the case, since the remaining input would mean nothing.
    ASSERT_EQ(parser.ParseBuffer(document.data(), static_cast<unsigned>(split), 0), 1);
    ASSERT_EQ(parser.ParseBuffer(document.data() + split,
                                 static_cast<unsigned>(document.size() - split), 1),
              1);
    // Text that arrives in two parts must be joined before it is stored, or a cut inside a name
    // would shorten it.
    EXPECT_EQ(Describe(parser), kGazetteerRecords) << "split at " << split;
    EXPECT_EQ(Utf8(parser.HeaderDescription()), "People of note") << "split at " << split;
  }
}

TEST(NameListXMLParser, DefaultsWithoutAHeader) {
  auto parser = Parse("<gazetteer/>");
  EXPECT_TRUE(parser->Entities().empty());
  EXPECT_EQ(parser->HeaderLanguage(), QD_LANGUAGE_UNKNOWN);
  EXPECT_EQ(parser->HeaderScript(), QD_ISO15924_Zyyy);
  EXPECT_EQ(parser->HeaderType(), 0);
  // A missing header type is named "NONE", unlike an entity without a type, whose type name is
  // empty in the records further down.
  EXPECT_EQ(parser->HeaderTypeName(), "NONE");
  EXPECT_EQ(parser->HeaderFormat(), "");
  EXPECT_TRUE(parser->HeaderDescription().empty());
}

// The part of the message after the rejected value, which the cases put in front of it.
const char kScriptMessage[] = "'.  See ISO 15924 list.  Using Zyyy (undetermined).\n";

TEST(NameListXMLParser, ScriptValues) {
  // Codes must match in case and length, so "latn" and "Latin" fail. Other values are read as a
  // number that may have leading white space, a plus sign or zeros, and that ends at the first
  // character that is no digit: "215abc" gives 215. The number must also be a known script, which
  // 0 and 123456 are not.
  const struct {
    std::string value;
    QD_ISO15924_Code_enum script;
    bool message;
  } cases[] = {
      {"Latn", QD_ISO15924_Latn, false},
      {"215", QD_ISO15924_Latn, false},
      {"215abc", QD_ISO15924_Latn, false},
      {" 215", QD_ISO15924_Latn, false},
      {"0215", QD_ISO15924_Latn, false},
      {"Zyyy", QD_ISO15924_Zyyy, false},
      {"latn", QD_ISO15924_Zyyy, true},
      {"Latin", QD_ISO15924_Zyyy, true},
      {"", QD_ISO15924_Zyyy, true},
      {"0", QD_ISO15924_Zyyy, true},
      {"-1", QD_ISO15924_Zyyy, true},
      {"215 x", QD_ISO15924_Latn, false},
      {"123456", QD_ISO15924_Zyyy, true},
      {"+215", QD_ISO15924_Latn, false},
      // 2^32 + 215 and 2^64 + 215 must not wrap onto Latn
      {"4294967511", QD_ISO15924_Zyyy, true},
      {"18446744073709551831", QD_ISO15924_Zyyy, true},
  };
  for (const auto& c : cases) {
    // The text x is a Latin letter, so a name marked Latn draws no second message about characters
    // outside its script.
    auto parser = Parse(OneName(" script='" + c.value + "'", "<data>x</data>"));
    ASSERT_EQ(parser->Entities().size(), 1u);
    ASSERT_EQ(parser->Entities()[0].names.size(), 1u);
    EXPECT_EQ(parser->Entities()[0].names[0].script, c.script) << c.value;
    // The whole error text is compared, so an accepted value must leave it empty and a rejected
    // one must add exactly one message.
    EXPECT_EQ(parser->GetAllNonDTDErrors(),
              c.message ? "Unrecognized script type '" + c.value + kScriptMessage : std::string())
        << c.value;
  }
}

TEST(NameListXMLParser, SchemeValues) {
  // Scheme names are matched without regard to case, unlike script codes. A number must belong to
  // a known scheme: 1999 does, 23 does not. Since 0 is itself a scheme, a failed number cannot
  // simply be read as 0.
  const struct {
    std::string value;
    QD_Xlit_Scheme_enum scheme;
    bool message;
  } cases[] = {
      {"BGN", QD_XLIT_SCHEME_BGN, false},
      {"bgn", QD_XLIT_SCHEME_BGN, false},
      {"1", QD_XLIT_SCHEME_BGN, false},
      {"0", QD_XLIT_SCHEME_FBIS, false},
      {" 300 ", QD_XLIT_SCHEME_HYPY, false},
      {"hypy", QD_XLIT_SCHEME_HYPY, false},
      {"1999", QD_XLIT_SCHEME_NATIVE, false},
      {"pinyin", QD_XLIT_SCHEME_UNKNOWN, true},
      {"23", QD_XLIT_SCHEME_UNKNOWN, true},
      {"-1", QD_XLIT_SCHEME_UNKNOWN, true},
      {"4294967297", QD_XLIT_SCHEME_UNKNOWN, true}, // 2^32 + 1 is not BGN
      // without a digit there is no number, not scheme 0
      {"", QD_XLIT_SCHEME_UNKNOWN, true},
      {"#", QD_XLIT_SCHEME_UNKNOWN, true},
  };
  for (const auto& c : cases) {
    // The transliteration names no script and so gets Zyyy, for which characters are not checked.
    // Any message can then come from the scheme alone.
    auto parser = Parse(OneName("", "<transliterations><transliteration scheme='" + c.value +
                                        "'>x</transliteration></transliterations>"));
    ASSERT_EQ(parser->Entities().size(), 1u);
    // Refers into the parser's own records, so it is good for as long as this round's parser
    // lives.
    const SimpleName& name = parser->Entities()[0].names.at(0);
    ASSERT_EQ(name.transliterations.size(), 1u);
    EXPECT_EQ(name.transliterations[0].scheme, c.scheme) << c.value;
    EXPECT_EQ(name.transliterations[0].script, QD_ISO15924_Zyyy) << c.value;
    EXPECT_EQ(parser->GetAllNonDTDErrors(),
              c.message ? "Unrecognized transliteration scheme '" + c.value +
                              "'.  Specify one from the xlit scheme list or omit.\n"
                        : std::string())
        << c.value;
  }
}

TEST(NameListXMLParser, PrimaryValues) {
  // Of these values just the exact words yes and true count. Other case, a number or a leading
  // space makes the name non-primary, the same as leaving the attribute out.
  const struct {
    const char* attributes;
    bool primary;
  } cases[] = {
      {" primary='yes'", true},
      {" primary='true'", true},
      {" primary='YES'", false},
      {" primary='1'", false},
      {" primary='false'", false},
      {" primary=' yes'", false},
      {"", false},
  };
  for (const auto& c : cases) {
    auto parser = Parse(OneName(c.attributes, "<data>x</data>"));
    // Here at() throws if a record is missing, which fails the case instead of reading past the
    // end.
    EXPECT_EQ(parser->Entities().at(0).names.at(0).primary, c.primary) << c.attributes;
  }
}

// Nothing is trimmed: a language code with white space is no code, a script
// code with white space is no code, but a number is read past white space.
TEST(NameListXMLParser, HeaderValuesAreTakenAsWritten) {
  // English is accepted as "en" and as "eng", but not as a word. An unknown language is silent,
  // while an unknown script leaves a message. "\n 220\n" is read as the number 220 and gives Cyrl,
  // but " Cyrl " matches no code and holds no digit.
  const struct {
    const char* header;
    QD_LanguageID_enum language;
    QD_ISO15924_Code_enum script;
    const char* errors;
  } cases[] = {
      {"<lang>en</lang>", QD_LANGUAGE_ENGLISH, QD_ISO15924_Zyyy, ""},
      {"<lang> en</lang>", QD_LANGUAGE_UNKNOWN, QD_ISO15924_Zyyy, ""},
      {"<lang>\nen\n</lang>", QD_LANGUAGE_UNKNOWN, QD_ISO15924_Zyyy, ""},
      {"<lang>eng</lang>", QD_LANGUAGE_ENGLISH, QD_ISO15924_Zyyy, ""},
      {"<lang>english</lang>", QD_LANGUAGE_UNKNOWN, QD_ISO15924_Zyyy, ""},
      {"<script>Cyrl</script>", QD_LANGUAGE_UNKNOWN, QD_ISO15924_Cyrl, ""},
      {"<script>\n 220\n</script>", QD_LANGUAGE_UNKNOWN, QD_ISO15924_Cyrl, ""},
      {"<script> Cyrl </script>", QD_LANGUAGE_UNKNOWN, QD_ISO15924_Zyyy,
       "Unrecognized script type ' Cyrl '.  See ISO 15924 list.  Using Zyyy (undetermined).\n"},
  };
  for (const auto& c : cases) {
    auto parser = Parse(std::string("<gazetteer><header>") + c.header + "</header></gazetteer>");
    EXPECT_EQ(parser->HeaderLanguage(), c.language) << c.header;
    EXPECT_EQ(parser->HeaderScript(), c.script) << c.header;
    EXPECT_EQ(parser->GetAllNonDTDErrors(), c.errors) << c.header;
  }

  // Type names depend on case: "person" gives type 0, yet its text is kept as written.
  auto typed = Parse("<gazetteer><header><type>person</type></header></gazetteer>");
  EXPECT_EQ(typed->HeaderType(), 0);
  EXPECT_EQ(typed->HeaderTypeName(), "person");
}

// Names and transliterations must hold a character of their script; the
// record enters the result either way.
TEST(NameListXMLParser, TextsOutsideTheirScriptAreReported) {
  const std::string arabic = "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF";
  // An empty or missing text counts as having no character of its script. For a name the message
  // then ends after the script, but for a transliteration it still suggests Zzzz. Messages follow
  // document order, each ending in a line break, and the third transliteration, "ok", adds none.
  const struct {
    std::string attributes;
    std::string inside;
    std::string errors;
  } cases[] = {
      {" script='215'", "<id>N1</id><data>" + arabic + "</data>",
       "There are no characters in name id 'N1' of the specified script: Latn; they may be in "
       "Arab.\n"},
      {" script='Latn'", "<id>N\xC3\xA9</id><data></data>",
       "There are no characters in name id 'N\xC3\xA9' of the specified script: Latn.\n"},
      {" script='Latn'", "<id>N2</id>",
       "There are no characters in name id 'N2' of the specified script: Latn.\n"},
      {" script='Arab'", "<data>" + arabic + "</data>", ""},
      {" script='Latn'", "<data>12 \xD8\xAD x</data>", ""}, // one Latin letter is enough
      {"", "<data>" + arabic + "</data>", ""},              // Zyyy: never reported
      {" script='Arab'",
       "<id>N3</id><data>" + arabic + "</data><transliterations><transliteration script='Latn'>" +
           arabic +
           "</transliteration><transliteration script='Cyrl'></transliteration>"
           "<transliteration script='Latn'>ok</transliteration></transliterations>",
       "There are no characters in a transliteration of name with id 'N3' of the specified script: "
       "Latn; "
       "they may be in Arab.\n"
       "There are no characters in a transliteration of name with id 'N3' of the specified script: "
       "Cyrl; "
       "they may be in Zzzz.\n"},
  };
  for (const auto& c : cases) {
    auto parser = Parse(OneName(c.attributes, c.inside));
    EXPECT_EQ(parser->GetAllNonDTDErrors(), c.errors) << c.inside;
    ASSERT_EQ(parser->Entities().size(), 1u);
    EXPECT_EQ(parser->Entities()[0].names.size(), 1u) << c.inside;
  }

  // With a single error the joined text and error 0 must be equal, and index 1 is already past the
  // end.
  auto parser = Parse(OneName(" script='Latn'", "<id>A</id><data>\xD8\xAD</data>"));
  ASSERT_EQ(parser->GetNumNonDTDErrors(), 1u);
  EXPECT_EQ(parser->GetNonDTDError(0), parser->GetAllNonDTDErrors());
  EXPECT_EQ(parser->GetNonDTDError(1), "");
}

// Every child is read wherever it stands inside its entity or name: none
// after a data, transliterations or names element is dropped.
TEST(NameListXMLParser, ChildOrderDoesNotMatter) {
  // Looked up rather than written as numbers, so these records follow the library's language
  // table.
  const std::string ru = std::to_string(QD_LanguageIDFromISO639("ru"));
  const std::string en = std::to_string(QD_LanguageIDFromISO639("en"));
  // In the records 998 and 1998 are the script and scheme of an element that gives none. A stray
  // id between two entities must change neither: the first keeps E and the second stays empty.
  const struct {
    const char* what;
    std::string document;
    std::string records;
  } cases[] = {
      {"a name id and lang after the data",
       OneName("", "<data>x</data><id>late</id><lang>en</lang>"),
       "entity id= type=0() data=\n  name [x] id=late script=998 lang=" + en + "\n"},
      {"a name id after the transliterations",
       OneName("",
               "<data>x</data><transliterations><transliteration>t</transliteration>"
               "</transliterations><id>late</id>"),
       "entity id= type=0() data=\n  name [x] id=late script=998 lang=0 {998/1998/t}\n"},
      {"a name id between two transliterations",
       OneName("",
               "<transliterations><transliteration>t</transliteration></transliterations>"
               "<id>N</id><data>x</data>"),
       "entity id= type=0() data=\n  name [x] id=N script=998 lang=0 {998/1998/t}\n"},
      {"text directly inside name is dropped", OneName("", "loose<data>x</data>more"),
       "entity id= type=0() data=\n  name [x] id= script=998 lang=0\n"},
      {"a lang element overrides the attribute",
       OneName(" lang='ar'", "<lang>ru</lang><data>x</data>"),
       "entity id= type=0() data=\n  name [x] id= script=998 lang=" + ru + "\n"},
      {"entity id, associated data and type after the names",
       "<gazetteer><entity><names><name><data>x</data></name></names><id>late</id>"
       "<associated_data>later</associated_data><type>PERSON</type></entity></gazetteer>",
       "entity id=late type=10000(PERSON) data=later\n  name [x] id= script=998 lang=0\n"},
      {"an id after the entity belongs to no entity",
       "<gazetteer><entity><id>E</id></entity><id>stray</id><entity/></gazetteer>",
       "entity id=E type=0() data=\nentity id= type=0() data=\n"},
      {"an unknown type name gives type 0 with its text",
       "<gazetteer><entity><type>Person</type></entity></gazetteer>",
       "entity id= type=0(Person) data=\n"},
      {"references and CDATA are text", OneName("", "<data>a&amp;b<![CDATA[<c>]]></data>"),
       "entity id= type=0() data=\n  name [a&b<c>] id= script=998 lang=0\n"},
  };
  // The temporary parser lives until the end of the full expression, long enough for Describe to
  // read its records.
  for (const auto& c : cases) EXPECT_EQ(Describe(*Parse(c.document)), c.records) << c.what;
}

// Each entity and each name starts empty: an entity without an id element
// does not inherit the previous entity's id, nor a name without a data
// element the previous name's text.
TEST(NameListXMLParser, RecordsDoNotInheritFromThePreviousOne) {
  // The empty name element still makes a record, with empty text rather than "first". The second
  // entity also checks that the type PERSON is not carried over.
  auto parser = Parse(
      "<gazetteer>"
      "<entity><id>E1</id><type>PERSON</type><names><name><data>first</data></name><name/></"
      "names></entity>"
      "<entity><names><name><id>N</id></name></names></entity>"
      "</gazetteer>");
  EXPECT_EQ(Describe(*parser),
            "entity id=E1 type=10000(PERSON) data=\n"
            "  name [first] id= script=998 lang=0\n"
            "  name [] id= script=998 lang=0\n"
            "entity id= type=0() data=\n"
            "  name [] id=N script=998 lang=0\n");
}

// After a document type declaration comments still stay out of the names.
TEST(NameListXMLParser, CommentsAfterADoctypeStayOutOfNames) {
  // The comment splits the text into "Ab" and "du", which must be joined without it.
  auto parser = Parse("<!DOCTYPE gazetteer SYSTEM 'gazetteer.dtd'>\n" +
                      OneName("", "<data>Ab<!-- a comment -->du</data>"));
  EXPECT_EQ(Utf8(parser->Entities().at(0).names.at(0).text), "Abdu");
}

TEST(NameListXMLParser, MalformedDocumentKeepsTheEntitiesBeforeTheError) {
  const std::string document =
      "<gazetteer><entity><id>E1</id></entity>\n<entity><id>E2</id><names><name></entity></"
      "gazetteer>";
  // Calls the parser directly because the message and the line are checked here, and Parse does
  // not hand them back.
  auto parser = std::make_unique<NameListXMLParser>();
  int line = 0, column = 0;
  std::string message;
  EXPECT_EQ(parser->ParseBufferWithErrorInfo(
                document.data(), static_cast<unsigned>(document.size()), line, column, message, 1),
            -52);
  EXPECT_EQ(message, "mismatched tag");
  EXPECT_EQ(line, 2);
  // A record enters the result when its entity closes, so E1 is there and the half-read E2 is not.
  ASSERT_EQ(parser->Entities().size(), 1u);
  EXPECT_EQ(Utf8(parser->Entities()[0].id), "E1");
}

// Damaged documents (bytes changed, dropped or cut off) parse to the end or
// fail with -52; nothing else may happen (the sanitizer build watches).
TEST(NameListXMLParser, DamagedDocumentsNeverCrash) {
  const std::string original = kGazetteer;
  // A fixed seed gives the same 1500 documents on each run, so a failing round can be repeated.
  std::mt19937 rng(1124);
  // Holds a zero byte in the middle, so its length must come from sizeof, less one for the ending
  // zero; a string function would stop early.
  const char kBytes[] = "<>/&;#x'\"=!-[]?\0\xC3\xA9\xFF\xEF\xBB\xBF abc";
  for (int round = 0; round < 1500; ++round) {
    std::string document = original;
    const int edits = 1 + static_cast<int>(rng() % 6);
    // Cutting at position 0 empties the document, and the remainder by its size below would then
    // divide by zero.
    for (int e = 0; e < edits && !document.empty(); ++e) {
      const size_t at = rng() % document.size();
      switch (rng() % 3) {
      case 0: document[at] = kBytes[rng() % (sizeof kBytes - 1)]; break;
      // Removes 1 to 8 bytes; erase stops at the end of the string if fewer are left.
      case 1: document.erase(at, 1 + rng() % 8); break;
      default: document.resize(at); break;
      }
    }
    NameListXMLParser parser;
    const int rc = parser.ParseBuffer(document.data(), static_cast<unsigned>(document.size()), 1);
    EXPECT_TRUE(rc == 1 || rc == -52) << rc;
    // The original has two entities and no edit makes the document longer, so a third record would
    // point to one being stored twice.
    EXPECT_LE(parser.Entities().size(), 2u);
  }
}

TEST(NameListXMLParser, UstrToStr) {
  // The pair D83D DE00 joins to U+1F600: 0x10000 + (0x3D << 10) + 0x200, four bytes in UTF-8. FFFF
  // takes three bytes, so the output can be three times as long as the count of units. The literal
  // before "b" is split because b is a hexadecimal digit and would otherwise extend the escape.
  const struct {
    qd_ustring in;
    std::string out;
  } cases[] = {
      {{}, ""},
      {{'a', 'b'}, "ab"},
      {{0x00E9, 0x4E2D}, "\xC3\xA9\xE4\xB8\xAD"},
      {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
      {{'a', 0xDC00, 'b'},
       "a\xED\xB0\x80"
       "b"},                // unpaired low surrogate: its own three bytes
      {{'a', 0xD800}, "a"}, // final high surrogate: dropped
      {{0xFFFF, 0xFFFF, 0xFFFF}, "\xEF\xBF\xBF\xEF\xBF\xBF\xEF\xBF\xBF"},
  };
  for (const auto& c : cases) {
    // Filled beforehand to show that the conversion replaces the old content, even for empty
    // input, rather than adding to it.
    std::string out = "previous content";
    qd_ustrtostr(out, c.in);
    EXPECT_EQ(out, c.out);
  }
}

} // namespace
