/*
 * Checks the XML reader by turning documents into text and comparing that text with expected
 * strings. Most tests drive a Recorder, which joins neighbouring text pieces and writes events as
 * a transcript; ParseWhole does this for a document handed over in one final buffer. Other tests
 * cut documents into pieces, compare error codes with positions, capture the log, or call the
 * static attribute lookup directly. A Recorder accumulates its transcript, so each parse starts
 * with a new one.
 */
#include "qd_log.h"
#include "qd_xml.h"
#include "temp_dir.h"
#include "xml/xml_recorder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using xmltest::Recorder;

// Returns either the transcript or a text starting with "error", so callers can compare one string
// for both outcomes. A successful transcript starts with "<", which keeps the two apart.
std::string ParseWhole(const std::string& document) {
  Recorder recorder;
  int line = -1, column = -1;
  std::string message;
  int rc = recorder.ParseBufferWithErrorInfo(
      document.data(), static_cast<unsigned>(document.size()), line, column, message, 1);
  if (rc != 1) return "error " + std::to_string(rc) + ": " + message;
  return recorder.Transcript();
}

// Writes the low byte of each unit first, so U+0416 becomes 16 04. ASCII characters gain a zero
// byte, which is why the result must travel as a sized string and not as a C string.
std::string Utf16LE(const std::u16string& text) {
  std::string bytes;
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

struct EventCase {
  const char* what;
  std::string document;
  std::string events;
};

TEST(XmlParser, DocumentsBecomeEvents) {
  // In the expected texts, one pair of braces holds all text between two tags, however many
  // callbacks delivered it. References are expanded outside CDATA only: &#65; gives A, while &amp;
  // inside CDATA stays five characters. The last doctype field is 1 just for documents with a
  // bracketed internal subset.
  const EventCase cases[] = {
      {"elements, attributes in order, text", "<a y=\"2\" x=\"1\">hi<b/>there</a>",
       "<a y=\"2\" x=\"1\">{hi}<b></b>{there}</a>"},
      {"references and CDATA are text", "<a>&amp;&lt;&#65;&#x263A;<![CDATA[<x>&amp;]]></a>",
       "<a>{&<A\xE2\x98\xBA<x>&amp;}</a>"},
      {"declaration and instructions are ignored", "<?xml version=\"1.0\"?><?pi data?><a><?q?></a>",
       "<a></a>"},
      {"comments are dropped", "<!-- before --><a>x<!-- in -->y</a><!-- after -->", "<a>{xy}</a>"},
      {"doctype with a system id", "<!DOCTYPE gazetteer SYSTEM 'gazetteer.dtd'>\n<gazetteer/>",
       "<!DOCTYPE gazetteer gazetteer.dtd - 0><gazetteer></gazetteer>"},
      {"doctype with a public id", "<!DOCTYPE a PUBLIC \"-//Q//DTD A//EN\" \"a.dtd\"><a/>",
       "<!DOCTYPE a a.dtd -//Q//DTD A//EN 0><a></a>"},
      {"internal subset: entities expand, the subset itself is silent",
       "<!DOCTYPE a [\n<!ENTITY e \"ee\">\n<!-- c -->\n]>\n<a>&e;</a>",
       "<!DOCTYPE a - - 1><a>{ee}</a>"},
      {"after a doctype comments are still dropped",
       "<!DOCTYPE a>\n<a>x<!-- c -->y<b><!--d--></b></a>\n<!-- e -->",
       "<!DOCTYPE a - - 0><a>{xy}<b></b></a>"},
      {"after a doctype CDATA markers and instructions stay silent",
       "<!DOCTYPE a>\n<a><![CDATA[c]]><?pi x?></a>", "<!DOCTYPE a - - 0><a>{c}</a>"},
      {"an entity of the unread external subset arrives raw",
       "<!DOCTYPE a SYSTEM 'a.dtd'><a>&eacute;</a>", "<!DOCTYPE a a.dtd - 0><a>{&eacute;}</a>"},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF<a>\xC3\xA9</a>", "<a>{\xC3\xA9}</a>"},
      {"U+FEFF inside the text is kept", "<a>\xEF\xBB\xBF</a>", "<a>{\xEF\xBB\xBF}</a>"},
      {"Latin-1 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a t=\"\xE9\">\xE9</a>",
       "<a t=\"\xC3\xA9\">{\xC3\xA9}</a>"},
      {"UTF-16 with its byte-order mark", Utf16LE(u"\uFEFF<a n=\"\u0416\">\u4E2D</a>"),
       "<a n=\"\xD0\x96\">{\xE4\xB8\xAD}</a>"},
  };
  for (const EventCase& c : cases) EXPECT_EQ(ParseWhole(c.document), c.events) << c.what;
}

// Feeding a document in two pieces, split anywhere, or byte by byte, gives
// the events of one buffer. A later piece that starts with the bytes of a
// byte-order mark keeps them: they are text there.
TEST(XmlParser, PiecesGiveTheSameEvents) {
  // The samples hold sequences that a cut can break: a leading byte-order mark, entity references,
  // comment and CDATA delimiters, and characters of three and four bytes. Cutting the third sample
  // at 3 makes the second piece start with EF BB BF, which must still arrive as text.
  const std::string documents[] = {
      "\xEF\xBB\xBF<a x=\"1\">t&amp;u<b y='&lt;'/>v</a>",
      "<!DOCTYPE a SYSTEM 'a.dtd'>\n<a>x<!-- c -->y<![CDATA[z]]></a>",
      "<a>\xEF\xBB\xBF\xEF\xBB\xBF</a>",
      "<r>\xE4\xB8\xAD\xF0\x9F\x98\x80</r>",
  };
  for (const std::string& document : documents) {
    const std::string whole = ParseWhole(document);
    // The reference must be a real transcript before anything is compared with it. Searching
    // backwards from position 0 tests the prefix alone.
    ASSERT_EQ(whole.rfind("error", 0), std::string::npos) << whole;
    // Both ends are included, so the first or the last piece is empty once for each document. An
    // empty piece that is not final must also return 1.
    for (size_t split = 0; split <= document.size(); ++split) {
      Recorder recorder;
      ASSERT_EQ(recorder.ParseBuffer(document.data(), static_cast<unsigned>(split), 0), 1);
      ASSERT_EQ(recorder.ParseBuffer(document.data() + split,
                                     static_cast<unsigned>(document.size() - split), 1),
                1)
          << document << " split at " << split;
      EXPECT_EQ(recorder.Transcript(), whole) << document << " split at " << split;
    }
    Recorder bytewise;
    for (char byte : document) ASSERT_EQ(bytewise.ParseBuffer(&byte, 1, 0), 1);
    // No single byte was marked final, so the end of the document is announced by an empty final
    // buffer, with a null pointer and length 0.
    ASSERT_EQ(bytewise.ParseBuffer(nullptr, 0, 1), 1);
    EXPECT_EQ(bytewise.Transcript(), whole) << document;
  }
}

// The mark yields no event and no error, and the parser still accepts the root element in the next
// buffer.
TEST(XmlParser, ByteOrderMarkAloneIsAnEmptyFirstBuffer) {
  Recorder recorder;
  EXPECT_EQ(recorder.ParseBuffer("\xEF\xBB\xBF", 3, 0), 1);
  EXPECT_EQ(recorder.ParseBuffer("<a/>", 4, 1), 1);
  EXPECT_EQ(recorder.Transcript(), "<a></a>");
}

// Lines count from 1 and columns from 0.
struct ErrorCase {
  std::string document;
  const char* message;
  int line;
  int column;
};

TEST(XmlParser, MalformedDocumentsReportExpatsErrorAndPosition) {
  // The column points at the offending token, not always at the start of its tag. In "  <b></c>"
  // the name c of the wrong end tag is at column 7, and in "<a x='1' x='2'/>" the second x is at
  // column 9. Input that ends too early is reported at its end, so "<a>" gives column 3.
  const ErrorCase cases[] = {
      {"", "no element found", 1, 0},
      {"<a>", "no element found", 1, 3},
      {"<a>\n  <b></c></a>", "mismatched tag", 2, 7},
      {"<a x='1' x='2'/>", "duplicate attribute", 1, 9},
      {"<a>&nosuch;</a>", "undefined entity", 1, 3},
      {"<a>\xFF</a>", "not well-formed (invalid token)", 1, 3},
      {"<a/><b/>", "junk after document element", 1, 4},
      {"<a>\n<b>\xE4\xB8</b></a>", "not well-formed (invalid token)", 2, 3},
      {"<a>&#0;</a>", "reference to invalid character number", 1, 3},
      {"<!DOCTYPE a [<!ENTITY e SYSTEM 'x'>]><a x='&e;'/>",
       "reference to external entity in attribute", 1, 43},
  };
  for (const ErrorCase& c : cases) {
    Recorder recorder;
    // No case expects these starting values, so an output left unwritten fails the comparison. The
    // old message also shows that the new text replaces it and is not appended.
    int line = -1, column = -1;
    std::string message = "previous";
    EXPECT_EQ(
        recorder.ParseBufferWithErrorInfo(
            c.document.data(), static_cast<unsigned>(c.document.size()), line, column, message, 1),
        -52)
        << c.document;
    EXPECT_EQ(message, c.message) << c.document;
    EXPECT_EQ(line, c.line) << c.document;
    EXPECT_EQ(column, c.column) << c.document;
  }
}

TEST(XmlParser, SuccessLeavesTheErrorOutputsAlone) {
  Recorder recorder;
  // A four-byte document on one line has no position 7, 8, so a parser that stored its current
  // position on success would be noticed.
  int line = 7, column = 8;
  std::string message = "untouched";
  EXPECT_EQ(recorder.ParseBufferWithErrorInfo("<a/>", 4, line, column, message, 1), 1);
  EXPECT_EQ(line, 7);
  EXPECT_EQ(column, 8);
  EXPECT_EQ(message, "untouched");
}

// The context is the string whose address was registered with the channel. The channel number goes
// in front of the text, so the test also sees where the message was sent.
void Collect(void* context, int channel, const char* text) {
  *static_cast<std::string*>(context) += std::to_string(channel) + ":" + text;
}

TEST(XmlParser, ParseBufferLogsTheErrorOnTheErrorChannel) {
  // Channel settings outlive a single test, so they are saved before the error channel is
  // redirected. They are restored before this function returns, because the channel was given the
  // address of the local log.
  void* saved = QD_Log::SaveChannelState();
  std::string log;
  QD_Log::NewChannel(QD_Log::kErrorChannel, &log, Collect);
  QD_Log::UnmuteChannel(QD_Log::kErrorChannel);

  Recorder recorder;
  const std::string document = "<a>\n<b>%s%n</a>"; // data that looks like a format
  int rc = recorder.ParseBuffer(document.data(), static_cast<unsigned>(document.size()), 1);
  QD_Log::RestoreChannelState(saved);

  EXPECT_EQ(rc, -52);
  EXPECT_EQ(log, "1:XML parse error: mismatched tag at line 2 column 9\n");
  // What came before the error was delivered.
  EXPECT_EQ(recorder.Transcript(), "<a>{\n}<b>{%s%n}");
}

TEST(XmlParser, SourcePositionsOfStartTags) {
  Recorder recorder;
  const std::string document = "<a>\n  <b/>\n\t<c/></a>";
  ASSERT_EQ(recorder.ParseBuffer(document.data(), static_cast<unsigned>(document.size()), 1), 1);
  const std::vector<QD_XML_SourceID>& p = recorder.Positions();
  // Stops here on a wrong count, since the loop below indexes three entries.
  ASSERT_EQ(p.size(), 3u);
  // Each row is line, column and byte offset of the "<". For c, the tab counts as one column, and
  // the offset 12 includes both newlines.
  const int expected[3][3] = {{1, 0, 0}, {2, 2, 6}, {3, 1, 12}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p[i].lineNumber, expected[i][0]) << i;
    EXPECT_EQ(p[i].columnNumber, expected[i][1]) << i;
    EXPECT_EQ(p[i].byteIndex, expected[i][2]) << i;
  }
}

TEST(XmlParser, NamespaceProcessingJoinsUriAndLocalName) {
  // The separator turns on namespace processing. Prefixes are replaced by their URIs and the xmlns
  // declarations disappear from the attributes. The unprefixed attribute plain keeps its bare
  // name, while the default namespace does apply to the element b.
  Recorder recorder('|');
  const std::string document = "<x:a xmlns:x='urn:q' x:k='v' plain='p'><b xmlns='urn:d'/></x:a>";
  ASSERT_EQ(recorder.ParseBuffer(document.data(), static_cast<unsigned>(document.size()), 1), 1);
  EXPECT_EQ(recorder.Transcript(),
            "<urn:q|a urn:q|k=\"v\" plain=\"p\"><urn:d|b></urn:d|b></urn:q|a>");
  // Without namespace processing the names stay as written.
  EXPECT_EQ(ParseWhole(document),
            "<x:a xmlns:x=\"urn:q\" x:k=\"v\" plain=\"p\"><b xmlns=\"urn:d\"></b></x:a>");
}

TEST(XmlParser, FindNVPMatchesExactNamesFirstFirst) {
  QD_XML_NameValuePair a("lang", "en"), b("Lang", "de"), c("lang", "fr"), d("language", "it");
  // The order matters: "language" stands before "lang", so a lookup that compared only a prefix
  // would return "it". Of the two exact matches, a comes before c and supplies "en".
  const QD_XML_Parser::Attributes attributes = {&b, &d, &a, &c};
  ASSERT_NE(QD_XML_Parser::FindNVP("lang", attributes), nullptr);
  EXPECT_STREQ(QD_XML_Parser::FindNVP("lang", attributes)->Value(), "en");
  EXPECT_STREQ(QD_XML_Parser::FindNVP("Lang", attributes)->Value(), "de");
  EXPECT_EQ(QD_XML_Parser::FindNVP("lan", attributes), nullptr);
  EXPECT_EQ(QD_XML_Parser::FindNVP("LANG", attributes), nullptr);
  EXPECT_EQ(QD_XML_Parser::FindNVP(nullptr, attributes), nullptr);
  EXPECT_EQ(QD_XML_Parser::FindNVP("lang", {}), nullptr);
}

// External entities and an external DTD subset are never opened, even when
// the files exist and are named by absolute paths.
TEST(XmlParser, ExternalEntitiesAreNeverLoaded) {
  qdtest::TempDir dir;
  const std::string secret = dir.write("secret.txt", "SECRET-TEXT");
  // The entity value also contains SECRET, so one search below covers both files.
  const std::string dtd = dir.write("x.dtd", "<!ENTITY s 'DTD-SECRET'>");
  // Four routes to a file are tried: a general entity by file URL and by plain path, a parameter
  // entity inside the internal subset, and the external subset itself.
  const std::string documents[] = {
      "<!DOCTYPE a [<!ENTITY e SYSTEM 'file://" + secret + "'>]><a>&e;</a>",
      "<!DOCTYPE a [<!ENTITY e SYSTEM '" + secret + "'>]><a>&e;</a>",
      "<!DOCTYPE a [<!ENTITY % p SYSTEM '" + dtd + "'> %p;]><a>&s;</a>",
      "<!DOCTYPE a SYSTEM '" + dtd + "'><a>&s;</a>",
  };
  for (const std::string& document : documents) {
    const std::string result = ParseWhole(document);
    // A parse error and a transcript are equally acceptable here, as long as no file content shows
    // up. The search is case-sensitive, so the lower-case name secret.txt would not match.
    EXPECT_EQ(result.find("SECRET"), std::string::npos) << document << " -> " << result;
  }
}

} // namespace
