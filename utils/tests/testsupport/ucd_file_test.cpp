// The test toolkit's reader of the Unicode data files, on small files
// written here and on the machine's own.
#include "temp_dir.h"
#include "ucd_file.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using qdtest::UcdRanges;
using qdtest::UcdRecord;

std::vector<UcdRecord> Read(const qdtest::TempDir& dir, const std::string& file,
                            UcdRanges ranges = UcdRanges::kExpand) {
  std::vector<UcdRecord> records;
  // Passing dir.path() makes the reader look in the temporary folder instead of its default one.
  qdtest::ForEachUcdRecord(
      file, [&](const UcdRecord& r) { records.push_back(r); }, ranges, dir.path());
  return records;
}

// The message of what reading `text` as `file` throws.
std::string Failure(const std::string& file, const std::string& text) {
  qdtest::TempDir dir;
  dir.write(file, text);
  try {
    Read(dir, file);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  // None of the expected messages occurs in this text, so a reader that accepts bad input fails
  // the caller's search.
  return "nothing thrown";
}

TEST(UcdFile, SplitsTrimsAndDropsComments) {
  // Empty fields are kept, even after the last semicolon, where "\r" trims to "". A line with
  // nothing but blanks or a comment gives no fields at all, not one empty field.
  const struct {
    const char* line;
    std::vector<std::string> fields;
  } cases[] = {
      {"0041 ; Lu # LATIN CAPITAL LETTER A", {"0041", "Lu"}},
      {"\t0041;;  x y  ;\r", {"0041", "", "x y", ""}},
      {"# only a comment", {}},
      {"   ", {}},
      {"", {}},
      {"0041 0300; 00C0 # a sequence", {"0041 0300", "00C0"}},
  };
  for (const auto& c : cases) EXPECT_EQ(qdtest::SplitUcdLine(c.line), c.fields) << c.line;
}

TEST(UcdFile, RangesOfPropertyFilesAndUnicodeDataExpand) {
  qdtest::TempDir dir;
  dir.write("Props.txt",
            "# header\n"
            "0041..005A    ; Upper # [26] LATIN CAPITAL LETTER A..Z\n"
            "\n"
            "00B5          ; Lower\n"
            "10FFFE..10FFFF; Last\n");
  const std::vector<UcdRecord> props = Read(dir, "Props.txt");
  ASSERT_EQ(props.size(), 3u);
  EXPECT_EQ(props[0].first, 0x41u);
  EXPECT_EQ(props[0].last, 0x5Au);
  EXPECT_EQ(props[0].fields, (std::vector<std::string>{"0041..005A", "Upper"}));
  EXPECT_EQ(props[0].line, 2u);
  EXPECT_EQ(props[1].first, 0xB5u);
  EXPECT_EQ(props[1].last, 0xB5u);
  EXPECT_EQ(props[1].line, 4u);
  EXPECT_EQ(props[2].first, 0x10FFFEu);
  EXPECT_EQ(props[2].last, 0x10FFFFu);

  dir.write("UnicodeData.txt",
            "3400;<CJK Ideograph Extension A, First>;Lo;0;L;;;;;N;;;;;\n"
            "4DBF;<CJK Ideograph Extension A, Last>;Lo;0;L;;;;;N;;;;;\n"
            "4DC0;HEXAGRAM FOR THE CREATIVE HEAVEN;So;0;ON;;;;;N;;;;;\n");
  const std::vector<UcdRecord> data = Read(dir, "UnicodeData.txt");
  // The First and Last lines merge into one record, so three lines give two. The range starts at
  // the First line's code point, 3400, but the fields and the line number come from the Last line.
  ASSERT_EQ(data.size(), 2u);
  EXPECT_EQ(data[0].first, 0x3400u);
  EXPECT_EQ(data[0].last, 0x4DBFu);
  EXPECT_EQ(data[0].fields[1], "<CJK Ideograph Extension A, Last>");
  // The line has 14 semicolons, hence 15 fields with the empty ones at its end.
  EXPECT_EQ(data[0].fields.size(), 15u);
  EXPECT_EQ(data[0].line, 2u);
  EXPECT_EQ(data[1].first, 0x4DC0u);
  EXPECT_EQ(data[1].last, 0x4DC0u);

  // Raw records keep the First and Last lines apart and parse nothing.
  const std::vector<UcdRecord> raw = Read(dir, "UnicodeData.txt", UcdRanges::kRaw);
  ASSERT_EQ(raw.size(), 3u);
  EXPECT_EQ(raw[0].fields[0], "3400");
  EXPECT_EQ(raw[0].first, 0u);
  EXPECT_EQ(raw[0].last, 0u);
}

TEST(UcdFile, MissingFileNamesThePackage) {
  qdtest::TempDir dir;
  try {
    Read(dir, "NoSuchFile.txt");
    // Without this, a reader that returned quietly would skip the catch block and the test would
    // pass.
    ADD_FAILURE() << "nothing thrown";
  } catch (const std::runtime_error& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("NoSuchFile.txt"), std::string::npos) << message;
    EXPECT_NE(message.find("Debian package unicode-data"), std::string::npos) << message;
  }
}

TEST(UcdFile, MalformedLinesFailWithFileAndLine) {
  // Seven digits are refused as malformed, while 110000 parses and is then refused for lying above
  // 10FFFF. A First line without its partner is reported at its own line, even when the line after
  // it shows the mismatch.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"0041;A\nZZZZ;B\n", "X.txt:2: bad code point «ZZZZ»"},
      {"110000;A\n", "X.txt:1: code point out of range «110000»"},
      {"1234567;A\n", "X.txt:1: bad code point «1234567»"},
      {"0042..0041;A\n", "X.txt:1: range ends before it begins «0042..0041»"},
      {"0041..;A\n", "X.txt:1: bad code point «»"},
      {"3400;<Ext, First>;Lo\n", "X.txt:1: a First line without its Last line"},
      {"3400;<Ext, First>;Lo\n3500;OTHER;Lo\n", "X.txt:1: a First line without its Last line"},
      {"3400;<Ext, First>;Lo\n4DBF;<Other, Last>;Lo\n",
       "X.txt:1: a First line without its Last line"},
      {"4DBF;<Ext, Last>;Lo\n", "X.txt:1: a Last line without its First line"},
  };
  for (const auto& c : cases) {
    const std::string message = Failure("X.txt", c.text);
    // A substring search leaves room for other text around the expected part, such as a folder
    // before X.txt.
    EXPECT_NE(message.find(c.message), std::string::npos) << c.text << " gave: " << message;
  }
}

// The machine's UnicodeData.txt through the default folder: the Hangul
// syllables come as one range, and every code point is listed once.
TEST(UcdFile, ReadsTheInstalledUnicodeData) {
  // One flag for each code point from 0 to 10FFFF. The unchecked indexing below relies on the
  // reader refusing anything higher, as the 110000 case above expects.
  std::vector<bool> seen(0x110000);
  size_t records = 0;
  bool hangul = false;
  qdtest::ForEachUcdRecord("UnicodeData.txt", [&](const UcdRecord& r) {
    ++records;
    // This holds only if the First and Last lines were merged; the range spans D7A3 - AC00 + 1 =
    // 11172 syllables.
    if (r.first == 0xAC00 && r.last == 0xD7A3) hangul = true;
    for (uint32_t cp = r.first; cp <= r.last; ++cp) {
      EXPECT_FALSE(seen[cp]) << std::hex << cp;
      seen[cp] = true;
    }
  });
  EXPECT_TRUE(hangul);
  // A merged range counts as one record, so the Hangul syllables add 1 here, not 11172.
  EXPECT_GT(records, 30000u);
}

} // namespace
