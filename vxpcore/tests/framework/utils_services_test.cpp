// The behaviour the framework relies on from the utilities, one table per
// service: language codes, named-entity types, result code names, resource
// usage figures, log channels, XML errors, UTF conversions, file maps.
#include "framework/log_capture.h"
#include "qd_ac_dictionary.h"
#include "qd_char16buf.h"
#include "qd_error_string.h"
#include "qd_filemap.h"
#include "qd_language_names.h"
#include "qd_ldf.h"
#include "qd_ne_types.h"
#include "qd_nm_xml_list_parser.h"
#include "qd_resource_usage.h"
#include "qd_text_domain.h"
#include "qd_thread.h"
#include "qd_utils_exception.h"
#include "qd_xlit_scheme.h"
#include "qd_xml.h"
#include "qd_xstring.h"
#include "qd_xwchar.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Lookups expect an exact, case-sensitive match: "ar" and "ara" both give 2, while "AR", "arab"
// and "zh_sc" with a trailing space give 0, the answer for an unknown code. The entry "ara\0"
// still gives 2, because a C string ends at its first zero byte.
TEST(UtilsServices, LanguageIdFromIso639ChoosesTheTableByCodeLength) {
  const struct {
    const char* code;
    int id;
  } cases[] = {
      {"ar", 2},     {"ara", 2},    {"ru", 41},    {"rus", 41}, {"zh_sc", 43}, {"zhs", 43},
      {"zh_tc", 53}, {"zht", 53},   {"AR", 0},     {"Ara", 0},  {"arab", 0},   {"a", 0},
      {"", 0},       {"zh_scx", 0}, {"zh_sc ", 0}, {"xx", 0},   {"xxx", 0},    {"ara\0", 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QD_LanguageIDFromISO639(c.code), c.id) << '"' << c.code << '"';
  }
  EXPECT_EQ(QD_LanguageIDFromISO639(nullptr), 0);
}

TEST(UtilsServices, LanguageIdentifiersNamesAndCodes) {
  // The identifiers the framework names, with a word of the English name
  // and the ISO 639-3 code.
  const struct {
    int id;
    const char* word;
    const char* iso639_3;
  } cases[] = {
      {2, "Arabic", "ara"},       {10, "Dutch", "nld"},      {11, "English", "eng"},
      {14, "French", "fra"},      {15, "German", "deu"},     {18, "Hebrew", "heb"},
      {23, "Italian", "ita"},     {24, "Japanese", "jpn"},   {26, "Korean", "kor"},
      {33, "Norwegian", "nor"},   {34, "Bokm", "nob"},       {35, "Nynorsk", "nno"},
      {36, "Pushto", "pus"},      {37, "Persian", "fas"},    {39, "Portuguese", "por"},
      {41, "Russian", "rus"},     {43, "Simplified", "zhs"}, {47, "Spanish", "spa"},
      {53, "Traditional", "zht"}, {56, "Urdu", "urd"},       {59, "English", nullptr},
      {60, "Dari", "prs"},        {61, "Farsi", "pes"},
  };
  for (const auto& c : cases) {
    const char* name = QD_LanguageNameFromLanguageID(c.id);
    ASSERT_NE(name, nullptr) << c.id;
    EXPECT_NE(std::strstr(name, c.word), nullptr) << c.id << " " << name;
    // Identifier 59 has a null code in the table, so only its name is checked; its word "English"
    // is the same as that of 11.
    if (c.iso639_3 != nullptr) {
      EXPECT_STREQ(QD_ISO639_3FromLanguageID(c.id), c.iso639_3) << c.id;
    }
  }
  // Identifier 0 is valid and has the placeholder code "xxx". Identifiers below 0 or above
  // QD_LANGUAGE_MAX_ID give null here, whereas QD_LanguageIDFromInt turns them into 0.
  EXPECT_STREQ(QD_ISO639_3FromLanguageID(0), "xxx");
  EXPECT_EQ(QD_ISO639_3FromLanguageID(QD_LANGUAGE_MAX_ID + 1), nullptr);
  EXPECT_EQ(QD_ISO639_3FromLanguageID(-1), nullptr);
  EXPECT_EQ(QD_LanguageNameFromLanguageID(QD_LANGUAGE_MAX_ID + 1), nullptr);
  EXPECT_EQ(QD_LanguageIDFromInt(41), 41);
  EXPECT_EQ(QD_LanguageIDFromInt(QD_LANGUAGE_MAX_ID + 1), 0);
  EXPECT_EQ(QD_LanguageIDFromInt(-1), 0);
}

TEST(UtilsServices, TransliterationSchemesAndTextDomain) {
  EXPECT_EQ(QD_Xlit_Scheme_NameToNumber("bgn"), 1);
  EXPECT_EQ(QD_Xlit_Scheme_NameToNumber("BGN"), 1);
  EXPECT_EQ(QD_Xlit_Scheme_NameToNumber("no such scheme"), -1);
  // This has to be an ASSERT: the next line passes the returned name straight back into the lookup
  // to check the round trip.
  ASSERT_NE(QD_Xlit_Scheme_NumberToName(QD_XLIT_SCHEME_BGN), nullptr);
  EXPECT_EQ(QD_Xlit_Scheme_NameToNumber(QD_Xlit_Scheme_NumberToName(QD_XLIT_SCHEME_BGN)), 1);
  EXPECT_EQ(QD_Xlit_Scheme_NumberToName(static_cast<QD_Xlit_Scheme_enum>(12345)), nullptr);
  // Script, language and scheme, each a signed 32-bit value, in that order.
  EXPECT_EQ(sizeof(QD_Text_Domain), 12u);
  QD_Text_Domain domain(QD_LANGUAGE_RUSSIAN);
  int32_t fields[3];
  // Copying the object's bytes checks the memory layout itself, which the getters alone could not
  // show. Three 4-byte fields make up the 12 bytes expected above.
  std::memcpy(fields, &domain, sizeof fields);
  EXPECT_EQ(fields[0], static_cast<int32_t>(domain.getScript()));
  EXPECT_EQ(fields[1], 41);
  EXPECT_EQ(fields[2], static_cast<int32_t>(domain.getXlitScheme()));
}

// The upper 16 bits of a code hold the type and the lower 16 bits the subtype, written after a
// colon in the name. TEMPORAL:TIME is 0x80002: type 8, subtype 2. A type without a subtype has
// zero in the lower half.
TEST(UtilsServices, NamedEntityTypeTable) {
  const struct {
    const char* name;
    unsigned code;
  } table[] = {
      {"NONE", 0},
      {"PERSON", 0x10000},
      {"ORGANIZATION", 0x20000},
      {"LOCATION", 0x30000},
      {"FACILITY", 0x40000},
      {"GPE", 0x50000},
      {"VEHICLE", 0x60000},
      {"WEAPON", 0x70000},
      {"TEMPORAL", 0x80000},
      {"TEMPORAL:DATE", 0x80001},
      {"TEMPORAL:TIME", 0x80002},
      {"IDENTIFIER", 0x90000},
      {"IDENTIFIER:EMAIL", 0x90001},
      {"IDENTIFIER:URL", 0x90002},
      {"IDENTIFIER:DOMAIN_NAME", 0x90003},
      {"IDENTIFIER:IP_ADDRESS", 0x90004},
      {"IDENTIFIER:PHONE_NUMBER", 0x90005},
      {"IDENTIFIER:FAX_NUMBER", 0x90006},
      {"IDENTIFIER:PERSONAL_ID_NUM", 0x90007},
      {"IDENTIFIER:LATITUDE_LONGITUDE", 0x90008},
      {"IDENTIFIER:CREDIT_CARD_NUM", 0x90009},
      {"IDENTIFIER:MONEY", 0x9000A},
      {"IDENTIFIER:PERCENT", 0x9000B},
      {"IDENTIFIER:UTM", 0x9000C},
      {"IDENTIFIER:DISTANCE", 0x9000D},
      {"IDENTIFIER:NUMBER", 0x9000E},
      {"RELIGION", 0xA0000},
      {"NATIONALITY", 0xB0000},
      {"TITLE", 0xC0000},
      {"TWITTER_USERNAME", 0xD0000},
      {"HASHTAG", 0xE0000},
      {"PRODUCT", 0xF0000},
  };
  for (const auto& e : table) {
    EXPECT_STREQ(QD_NE_Type_To_String(e.code), e.name);
    // Starting at -1 shows that the call really writes the flag; a start value of 0 would pass
    // even if the flag were left alone.
    int not_found = -1;
    EXPECT_EQ(static_cast<unsigned>(QD_NE_String_To_Type(e.name, &not_found)), e.code) << e.name;
    EXPECT_EQ(not_found, 0) << e.name;
  }
  // These codes lie just outside the table: a subtype PERSON does not have, one past
  // IDENTIFIER:NUMBER (0x9000E), one past PRODUCT (0xF0000), and all bits set. Each falls back to
  // "NONE", not to a null pointer.
  for (unsigned code : {0x10001u, 0x9000Fu, 0x100000u, 0xFFFFFFFFu})
    EXPECT_STREQ(QD_NE_Type_To_String(code), "NONE") << std::hex << code;
  // An unknown name returns 0, which is also the code of "NONE", so only the flag tells the two
  // apart. Case, a trailing space and a colon without a subtype all prevent a match.
  for (const char* name : {"person", "PERSON ", "", "IDENTIFIER:"}) {
    int not_found = -1;
    EXPECT_EQ(QD_NE_String_To_Type(name, &not_found), 0) << name;
    EXPECT_EQ(not_found, 1) << name;
  }
}

// Known codes give their bare name. Codes without one, here -10008 to -10010, give a generic text
// that carries the number.
TEST(UtilsServices, ResultCodeNames) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {1, "(no error)"},
      {-1, "UNSPECIFIED"},
      {-3, "INTERNAL"},
      {-51, "INVALID_ARGUMENT"},
      {-52, "INVALID_FILE_FORMAT"},
      {-100, "SYSTEM_ERROR"},
      {-101, "OUT_OF_MEMORY"},
      {-102, "FILE_NOT_FOUND"},
      {-10008, "QD result code -10008"},
      {-10009, "QD result code -10009"},
      {-10010, "QD result code -10010"},
  };
  for (const auto& c : cases) {
    QD_ErrorString e;
    e.SetFromResultCode(c.code);
    EXPECT_STREQ(reinterpret_cast<const char*>(e.Get()), c.text) << c.code;
  }
}

TEST(UtilsServices, ResourceUsageFormats) {
  QD_ResourceUsageSnapshot a;
  a.real = 1234567;
  a.user = 2;
  a.system = 3;
  a.page_faults = 4;
  a.mem = 5;
  a.peak_mem = 6;
  // b starts as a copy of a and differs only in real and user, so the subtraction leaves 1234567 -
  // 1000000 = 234567 and 2 - 1 = 1, with zero in the other four columns.
  QD_ResourceUsageSnapshot b(a);
  b.real = 1000000;
  b.user = 1;
  QD_ResourceUsageSnapshot d(a);
  d -= b;
  char text[256];
  d.format(text, sizeof text);
  char expected[256];
  // Six columns of width 12 with a space between them make 77 characters, well within the 256-byte
  // buffers. The header line below uses the same widths, so names and figures line up.
  std::snprintf(expected, sizeof expected, "%12lu %12lu %12lu %12lu %12lu %12lu", 234567ul, 1ul,
                0ul, 0ul, 0ul, 0ul);
  EXPECT_STREQ(text, expected);
  QD_ResourceUsageSnapshot::GetColumnHeaders(text, sizeof text);
  std::snprintf(expected, sizeof expected, "%12s %12s %12s %12s %12s %12s", "real", "user",
                "system", "page_faults", "mem", "peak_mem");
  EXPECT_STREQ(text, expected);
  // Cut to the buffer, always terminated.
  char small[10];
  a.format(small, sizeof small);
  // Nine characters and the terminating zero fill the 10 bytes.
  EXPECT_EQ(std::strlen(small), 9u);

  QD_ResourceUsageBaseline baseline; // no start sample: the first snapshot takes it
  QD_ResourceUsageSnapshot s;
  baseline.GetSnapshot(s);
  // The bound is loose on purpose of the machine's timing: the exact difference from a baseline
  // taken in the same call cannot be predicted, only that it is small.
  EXPECT_LT(s.real, 1000000u);
}

TEST(UtilsServices, LogChannelsMutingAndLimits) {
  LogCapture log;
  QD_Log::LogMsg(1, "%s %d\n", "one", 1);
  // Channel numbers -1 and 32 sit just outside the valid range, so both messages vanish without an
  // error.
  QD_Log::LogMsg(-1, "dropped\n");
  QD_Log::LogMsg(32, "dropped\n");
  QD_Log::MuteChannel(2);
  QD_Log::LogMsg(2, "muted\n");
  QD_Log::UnmuteChannel(2);
  QD_Log::UnmuteChannel(32); // ignored
  QD_Log::LogMsg(2, "two\n");
  QD_Log::MuteAll();
  QD_Log::LogMsg(0, "muted\n");
  QD_Log::UnmuteAll();
  // A message is cut to 4095 characters, so 5000 are enough to reach the limit.
  std::string long_text(5000, 'x');
  QD_Log::LogMsg(4, "%s", long_text.c_str());
  // Of the seven messages sent, two had a bad channel number and two went to muted channels, which
  // leaves three. The ASSERT protects the indexing below.
  ASSERT_EQ(log.Messages().size(), 3u);
  EXPECT_EQ(log.Messages()[0], std::make_pair(1, std::string("one 1\n")));
  EXPECT_EQ(log.Messages()[1], std::make_pair(2, std::string("two\n")));
  EXPECT_EQ(log.Messages()[2].second.size(), 4095u);

  // Channels with a sink keep it; the standard set-up leaves them muted.
  QD_Log::CloseChannel(3);
  QD_Log::InitStandardChannels();
  EXPECT_TRUE(QD_Log::IsChannelActive(1));
  EXPECT_FALSE(QD_Log::IsChannelActive(3));
  // Without this the earlier "one 1" message would still be on channel 1 and the count below would
  // be 2.
  log.Clear();
  QD_Log::LogMsg(1, "kept\n");
  EXPECT_EQ(log.On(1).size(), 1u);
  // Reinitialising points 0 to 4 at the caller's sink and mutes them.
  QD_Log::ReinitStandardChannels(nullptr, [](void*, int, const char*) {});
  for (int c = 0; c < 5; ++c) EXPECT_FALSE(QD_Log::IsChannelActive(c)) << c;
}

// Lets every event pass and only counts start tags, so the outcome of ParseBuffer depends on
// whether the document is well formed and not on its content.
class NullParser : public QD_XML_Parser {
 public:
  void StartElement(const char*, const Attributes&) override { ++elements; }
  void EndElement(const char*) override {}
  void CharacterData(const char*, unsigned int) override {}
  int elements = 0;
};

// Result 1 means success and -52 is the code named INVALID_FILE_FORMAT in the result code test. A
// leading UTF-8 byte order mark is accepted. For the unclosed "<a>" the error is placed at column
// 3, the end of the three characters, because columns count from 0.
TEST(UtilsServices, XmlParseBufferResults) {
  const struct {
    std::string document;
    int result;
    const char* message; // start of the error channel's message, or null
  } cases[] = {
      {"<a><b/></a>", 1, nullptr},
      {"\xEF\xBB\xBF<a/>", 1, nullptr},
      {"<a><b></a>", -52, "XML parse error: mismatched tag at line 1 column "},
      {"<a>", -52, "XML parse error: no element found at line 1 column 3\n"},
  };
  for (const auto& c : cases) {
    // A new capture for each document keeps one case's errors out of the next case's count.
    LogCapture log;
    NullParser parser;
    EXPECT_EQ(parser.ParseBuffer(c.document.data(), static_cast<unsigned>(c.document.size()), 1),
              c.result)
        << c.document;
    const auto errors = log.On(1);
    if (c.message == nullptr) {
      EXPECT_TRUE(errors.empty()) << c.document;
    } else {
      ASSERT_EQ(errors.size(), 1u) << c.document;
      // Searching backwards from position 0 can only match at the very start, so this is a prefix
      // test. It lets the mismatched-tag case leave the column number open.
      EXPECT_EQ(errors[0].rfind(c.message, 0), 0u) << errors[0];
    }
  }
}

TEST(UtilsServices, Utf16Conversions) {
  const unsigned short text[] = {'a', 0x00E9, 0x4E2D, 0};
  EXPECT_EQ(qd_xwcslen(text), 3u);
  unsigned short out[8];
  // Every unit becomes 0xFFFF, so a write beyond the three units allowed below would show up in
  // out[3].
  std::memset(out, 0xFF, sizeof out);
  // The three characters take 1, 2 and 3 bytes in UTF-8, six in total, but one UTF-16 unit each.
  const char utf8[] = "a\xC3\xA9\xE4\xB8\xAD";
  qd_xutf8toutf16n(out, 3, utf8, 6); // room for 2 units and the zero
  EXPECT_EQ(out[0], 'a');
  EXPECT_EQ(out[1], 0x00E9);
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(out[3], 0xFFFF);
  qd_xutf8toutf16(out, utf8, 8);
  EXPECT_EQ(qd_xwcslen(out), 3u);
  EXPECT_EQ(out[2], 0x4E2D);

  char bytes[8];
  // Starts as true so that the false expected below must have been written by the call.
  bool truncated = true;
  EXPECT_EQ(qd_xutf16toutf8_lengths(bytes, sizeof bytes, text, 3, &truncated), 6u);
  EXPECT_FALSE(truncated);
  EXPECT_EQ(std::string(bytes, 6), std::string(utf8, 6));
  // The first two characters need 3 bytes and the third needs 3 more, with only 1 left. It is
  // dropped whole instead of being split, so the count is 3 and not 4.
  EXPECT_EQ(qd_xutf16toutf8_lengths(bytes, 4, text, 3, &truncated), 3u);
  EXPECT_TRUE(truncated);

  qd_xstring s;
  // A new string yields an empty C string, never null, so it can be passed on without a check.
  EXPECT_STREQ(s.c_str(), "");
  s.assign("text");
  EXPECT_STREQ(s.c_str(), "text");
}

TEST(UtilsServices, FileMaps) {
  qdtest::TempDir dir;
  const std::string path = dir.write("four.bin", "abcd");
  // The caller owns the returned map; the unique_ptr releases it at the end of the test.
  std::unique_ptr<QD_FileMap> map(QD_FileMap::GetPlatformFileMap(path.c_str()));
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->GetSize(), 4u);
  // The mapped bytes are the file's content with no terminating zero, so they are compared by
  // length and not as a C string.
  EXPECT_EQ(std::memcmp(map->GetBasePtr(), "abcd", 4), 0);
  EXPECT_EQ(QD_FileMap::GetPlatformFileMap(dir.file("missing").c_str()), nullptr);
}

// A directory exists but cannot be mapped, so the result is null as for a missing file, and
// exactly one message appears on the error channel.
TEST(UtilsServices, FileMapOfADirectoryIsAMappingFailure) {
  qdtest::TempDir dir;
  LogCapture log;
  EXPECT_EQ(QD_FileMap::GetPlatformFileMap(dir.path().c_str()), nullptr);
  ASSERT_EQ(log.On(1).size(), 1u);
  // Only the start is compared, because the system's own error text follows the colon.
  EXPECT_EQ(log.On(1)[0].rfind("File mapping failure on " + dir.path() + " for mmap: ", 0), 0u)
      << log.On(1)[0];
}

// The byte order mark, the comment line and the blank line are not delivered. The backslash
// escapes stand in the file as plain characters and are decoded by the reader. The first line
// decodes to 7 units plus a surrogate pair for U+1F600, 9 in all.
TEST(UtilsServices, LexicalDataFileLines) {
  qdtest::TempDir dir;
  const std::string path =
      dir.write("lines.txt", "\xEF\xBB\xBF# comment\n\nfirst \\u00E9\\U0001F600\nsecond\n");
  QD_LexicalDataFile file(path.c_str());
  unsigned short units[8];
  QD_Char16Buf line;
  line.buffer = units;
  // On entry length is the capacity of the buffer, on return the number of units read. It
  // therefore has to be set back to 8 before each further call, or the next line would get only
  // the room the last one used.
  line.length = 8;
  ASSERT_TRUE(file.NextLine(line));
  const unsigned short first[] = {'f', 'i', 'r', 's', 't', ' ', 0x00E9};
  ASSERT_EQ(line.length, 7u); // cut to capacity - 1
  EXPECT_EQ(std::memcmp(units, first, sizeof first), 0);
  EXPECT_EQ(units[7], 0);
  line.length = 8;
  ASSERT_TRUE(file.NextLine(line));
  // Getting "second" here shows that the cut-off end of the first line is discarded and not
  // returned as a line of its own.
  EXPECT_EQ(units[0], 's');
  line.length = 8;
  EXPECT_FALSE(file.NextLine(line));

  const struct {
    const char* text;
    const char* message;
  } bad[] = {{"ok\n\xC3(\n", "invalid UTF-8 sequence, line 2"},
             {"\\uZZZZ\n", "invalid unicode escape sequence"}};
  for (const auto& c : bad) {
    QD_LexicalDataFile f(dir.write("bad.txt", c.text).c_str());
    line.length = 8;
    try {
      while (f.NextLine(line)) line.length = 8;
      // Reached only when the whole file was read without an exception, which is a failure for
      // these inputs.
      ADD_FAILURE() << c.message;
    } catch (const QD_Exception& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  try {
    // A missing file is reported by the constructor, before any line is read, and the exception
    // carries both errno and its system text.
    QD_LexicalDataFile missing(dir.file("missing").c_str());
    ADD_FAILURE();
  } catch (const QD_FileSystemException& e) {
    EXPECT_EQ(e.Error(), ENOENT);
    EXPECT_STREQ(e.what(), std::strerror(ENOENT));
  }
}

TEST(UtilsServices, NameListTypeDefaultsToNone) {
  QDNM::NameListXMLParser parser;
  // The root element has no attributes and no children: the type falls back to "NONE" and the
  // entity list stays empty, yet parsing succeeds.
  const std::string document = "<gazetteer/>";
  ASSERT_EQ(parser.ParseBuffer(document.data(), static_cast<unsigned>(document.size()), 1), 1);
  EXPECT_EQ(parser.HeaderTypeName(), "NONE");
  EXPECT_TRUE(parser.Entities().empty());
}

TEST(UtilsServices, AhoCorasickTagsKeepTheCallersText) {
  QD_AC_Dictionary dictionary{AC_Options()};
  unsigned short word[] = {'a', 'b'};
  QD_Char16Buf lexeme;
  lexeme.buffer = word;
  lexeme.length = 2;
  EXPECT_EQ(dictionary.AddLexeme(3, lexeme, 7), 1);
  unsigned short tag_text[] = {'P', 'E', 'R'};
  QD_Char16Buf tag;
  tag.buffer = tag_text;
  tag.length = 3;
  dictionary.AddIndex2NE(3, tag);
  // A second tag for the same index 3 with another length, so the check for length 3 below would
  // notice a replacement.
  unsigned short other[] = {'L'};
  QD_Char16Buf second;
  second.buffer = other;
  second.length = 1;
  dictionary.AddIndex2NE(3, second); // the first tag stays
  QD_Char16Buf got;
  EXPECT_EQ(dictionary.GetNETag(3, got), 1);
  // Since the dictionary hands back the caller's own pointer, the tag's text must outlive every
  // use of the tag.
  EXPECT_EQ(got.buffer, tag_text); // the pointer, not a copy
  EXPECT_EQ(got.length, 3u);
}

// There is nothing to EXPECT: the test passes by reaching its end. If WithMutex kept the lock
// after its scope, the Lock that follows would not get the mutex.
TEST(UtilsServices, PlainMutex) {
  QD_UTIL::Mutex mutex;
  mutex.Lock();
  mutex.Unlock();
  { QD_UTIL::WithMutex hold(mutex); }
  mutex.Lock();
  mutex.Unlock();
}

} // namespace
