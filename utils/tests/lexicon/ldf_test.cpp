/*
 * Writes small files to a temporary directory, reads them back through QD_LexicalDataFile and
 * compares the data lines, their numbers and the exceptions with what is expected. ReadBytes
 * writes the file and passes its path to ReadAll, which calls NextLine until it returns false and
 * turns each data line or invalid UTF-8 exception into a Got. ReadAll lets other exceptions
 * through, so the tests of malformed escapes and of files that cannot be opened use the reader
 * directly. The last test takes its expected lines from a Python script.
 */
#include "qd_ldf.h"

#include "reference_program.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using U16 = std::u16string;

// One result of NextLine: the line number and the data line, or "bad" for
// a line that is not UTF-8.
struct Got {
  // Counts from 1 and includes skipped lines: data after a comment line and a blank line has
  // number 3.
  unsigned line;
  bool bad;
  // Keeps the line end if the file has one; empty when bad is set.
  U16 text;
  bool operator==(const Got& o) const { return line == o.line && bad == o.bad && text == o.text; }
};

// Lets GoogleTest print a failed comparison unit by unit in hex. The stream goes back to decimal
// at the end, or later numbers on it would come out in hex.
std::ostream& operator<<(std::ostream& os, const Got& g) {
  os << "line " << g.line << (g.bad ? " bad " : " ");
  for (char16_t u : g.text) os << std::hex << static_cast<unsigned>(u) << ' ';
  return os << std::dec;
}

// The capacity is what NextLine is told it may fill, terminator included.
std::vector<Got> ReadAll(const std::string& path, unsigned capacity = 512) {
  QD_LexicalDataFile file(path.c_str());
  std::vector<Got> out;
  // The fill value is not zero, so a terminator that was never written shows up in the check
  // below. The extra unit lies beyond the capacity the reader is given.
  std::vector<unsigned short> buffer(capacity + 1, 0xAAAA);
  for (;;) {
    QD_Char16Buf line(buffer.data(), capacity);
    try {
      if (!file.NextLine(line)) break;
    } catch (const QD_LexicalDataFile::InvalidUTF8Exception& e) {
      // The loop goes on with the same reader, so it relies on NextLine having moved past the bad
      // line before it threw; otherwise it would not end.
      out.push_back({static_cast<unsigned>(e.LineNumber()), true, U16()});
      continue;
    }
    // Strictly less, because the terminator needs a unit too: a capacity of 512 holds at most 511
    // units of text.
    EXPECT_LT(line.length, capacity);
    EXPECT_EQ(buffer[line.length], 0) << "terminator";
    out.push_back({file.LineNumber(), false,
                   U16(reinterpret_cast<const char16_t*>(buffer.data()), line.length)});
  }
  return out;
}

std::vector<Got> ReadBytes(const std::string& bytes, unsigned capacity = 512) {
  qdtest::TempDir dir;
  return ReadAll(dir.write("lexicon.txt", bytes), capacity);
}

TEST(LexicalDataFile, SkipsCommentsBlankLinesAndLeadingFiller) {
  // The explicit length 8 keeps the zero byte in the string, where a plain literal would stop. The
  // 0xff behind that zero does not make the line bad, and its line end is dropped as well, yet
  // "cd" still gets number 2.
  const struct {
    const char* what;
    std::string bytes;
    std::vector<Got> expected;
  } cases[] = {
      {"byte-order mark and comment, blank line, data",
       "\xef\xbb\xbf# comment\n \t \t\nab\tcd\n",
       {{3, false, u"ab\tcd\n"}}},
      {"ideographic space before '#'", "\xe3\x80\x80# c\nx\n", {{2, false, u"x\n"}}},
      {"leading spaces, no-break spaces and controls go",
       " \xc2\xa0\x01\x7fx y \n",
       {{1, false, u"x y \n"}}},
      {"CR LF stays", "ab\r\n", {{1, false, u"ab\r\n"}}},
      {"no line end on the last line", "a\nb", {{1, false, u"a\n"}, {2, false, u"b"}}},
      {"'#' after data is data", "a # b\n", {{1, false, u"a # b\n"}}},
      {"a zero byte ends the line's data",
       std::string("ab\0\xff\ncd\n", 8),
       {{1, false, u"ab"}, {2, false, u"cd\n"}}},
      {"an invalid line is reported and skipped",
       "\xc3 x\nok\n",
       {{1, true, u""}, {2, false, u"ok\n"}}},
      {"surrogates and overlong forms are invalid",
       "\xed\xa0\x80\n\xc0\xaf\nz\n",
       {{1, true, u""}, {2, true, u""}, {3, false, u"z\n"}}},
      {"empty file", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadBytes(c.bytes), c.expected) << c.what;
}

TEST(LexicalDataFile, DecodesEscapes) {
  // A value above 0x10FFFF becomes U+FFFD, while a lone surrogate passes as it is. There is no
  // escaped backslash: in two backslashes followed by u0041 the first stays and the second starts
  // the escape, which gives a backslash and 'A'.
  const struct {
    const char* line;
    U16 expected;
  } cases[] = {
      {"\\u00e9", u"\u00e9"},     {"\\u00E9x", u"\u00e9x"}, {"\\U0001F600", U16{0xD83D, 0xDE00}},
      {"\\U00110000", u"\uFFFD"}, {"\\uD800", U16{0xD800}}, {"a\\u0000b", U16(u"a\0b", 3)},
      {"\\x41", u"\\x41"},        {"a\\", u"a\\"},          {"\\\\u0041", u"\\A"},
  };
  for (const auto& c : cases) {
    std::vector<Got> got = ReadBytes(c.line);
    ASSERT_EQ(got.size(), 1u) << c.line;
    EXPECT_EQ(got[0].text, c.expected) << c.line;
  }
}

TEST(LexicalDataFile, RejectsMalformedEscapes) {
  const struct {
    const char* bytes;
    // Both positions count from the start of the raw line, skipped filler included. In the second
    // case the spaces are 0 and 1, 'x' is 2, the backslash 3, 'U' 4 and the seven digits 5 to 11,
    // so the line end at 12 is the offender.
    unsigned escape, offender;
  } cases[] = {
      {"\\u00g1\nnext\n", 0, 4},
      {"  x\\U0001F60\n", 3, 12}, // the line end is no digit
      {"x\\u12", 1, 5},           // the line ends inside the escape
  };
  for (const auto& c : cases) {
    qdtest::TempDir dir;
    QD_LexicalDataFile file(dir.write("l.txt", c.bytes).c_str());
    unsigned short buffer[512];
    QD_Char16Buf line(buffer, 512);
    try {
      file.NextLine(line);
      ADD_FAILURE() << "no exception for " << c.bytes;
    } catch (const MalformedUnicodeEscapeException& e) {
      EXPECT_STREQ(e.what(), "invalid unicode escape sequence");
      EXPECT_EQ(e.EscapePosition(), c.escape) << c.bytes;
      EXPECT_EQ(e.OffendingPosition(), c.offender) << c.bytes;
    }
    // The reader can go on after the offending line.
    QD_Char16Buf next(buffer, 512);
    // Just the first case has a second line; for the others this call has to report the end of the
    // file.
    bool more = file.NextLine(next);
    EXPECT_EQ(more, std::string(c.bytes).find("next") != std::string::npos);
  }
}

TEST(LexicalDataFile, CutsToTheCallersBuffer) {
  const struct {
    // Includes the terminator: 3 leaves room for two units. After 'a' one unit is left, so the
    // pair in "a\U0001F600" is dropped whole.
    unsigned capacity;
    const char* bytes;
    U16 expected;
  } cases[] = {
      {1, "abc\n", u""},
      {3, "abc\n", u"ab"},
      {5, "abc\n", u"abc\n"},
      {2, "\\U0001F600", u""}, // a pair needs two units of room
      {3, "a\\U0001F600", u"a"},
      {3, "\\U0001F600", U16{0xD83D, 0xDE00}},
      {3, "\\U00110000x", u"\uFFFDx"},
  };
  for (const auto& c : cases) {
    std::vector<Got> got = ReadBytes(c.bytes, c.capacity);
    // A line cut to nothing still counts as one line, and the part cut off does not come back as
    // another.
    ASSERT_EQ(got.size(), 1u) << c.bytes;
    EXPECT_EQ(got[0].text, c.expected) << c.bytes << " capacity " << c.capacity;
  }
}

TEST(LexicalDataFile, ReportsInvalidUtf8WithTheLineNumber) {
  qdtest::TempDir dir;
  // 0xC3 needs a continuation byte from 0x80 to 0xBF after it, and a space is none.
  QD_LexicalDataFile file(dir.write("l.txt", "\xc3 \n").c_str());
  unsigned short buffer[16];
  QD_Char16Buf line(buffer, 16);
  try {
    file.NextLine(line);
    ADD_FAILURE() << "no exception";
  } catch (const QD_Exception& e) {
    EXPECT_STREQ(e.what(), "invalid UTF-8 sequence, line 1");
  }
  EXPECT_FALSE(file.NextLine(line));
  // The call that found the end of the file has not raised the line number.
  EXPECT_EQ(file.LineNumber(), 1u);
}

TEST(LexicalDataFile, MissingFileThrowsTheSystemError) {
  qdtest::TempDir dir;
  try {
    QD_LexicalDataFile file(dir.file("absent.txt").c_str());
    ADD_FAILURE() << "no exception";
  } catch (const QD_FileSystemException& e) {
    EXPECT_EQ(e.Error(), ENOENT);
  }
  // Only regular files are read: a directory is refused when opened, and a
  // FIFO or a device such as /dev/zero too, without waiting for a writer
  // or reading without end.
  const std::string fifo = dir.file("fifo");
  // ASSERT, because without the FIFO the loop below would meet a missing file and report the wrong
  // error.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    int error;
  } odd[] = {{dir.path(), EISDIR}, {fifo, ENODEV}, {"/dev/zero", ENODEV}};
  for (const auto& t : odd) {
    try {
      QD_LexicalDataFile file(t.path.c_str());
      ADD_FAILURE() << t.path << ": no exception";
    } catch (const QD_FileSystemException& e) {
      EXPECT_EQ(e.Error(), t.error) << t.path;
    }
  }
}

// Long lines are read whole: one line number each, checked whole, and cut
// to 511 units without ever splitting a character.
TEST(LexicalDataFile, ReadsLongLinesWhole) {
  auto repeat = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  // 255 pairs make 510 units. The 511th could hold just half of the next pair, so the expected
  // text stops one unit short of the limit.
  U16 smileys;
  for (int i = 0; i < 255; ++i) smileys += U16{0xD83D, 0xDE00};
  // The 0xff after 4000 letters lies far behind the cut at 511 units and must still make the line
  // bad. In the last case the two bytes of the accented letter sit at offsets 2046 and 2047.
  const struct {
    std::string line;
    bool bad;
    U16 expected;
  } cases[] = {
      {repeat("x", 5000) + "\n", false, U16(511, u'x')},
      {"a" + repeat("\xc3\xa9", 1500) + "\n", false, u"a" + U16(510, u'\u00e9')},
      {repeat("\xf0\x9f\x98\x80", 700) + "\n", false, smileys},
      {repeat("x", 4000) + "\xff\n", true, U16()},
      {repeat("x", 2046) + "\xc3\xa9\n", false, U16(511, u'x')},
  };
  for (const auto& c : cases) {
    // The second line shows that the rest of a cut line is thrown away and not counted as a line.
    std::vector<Got> got = ReadBytes(c.line + "next\n");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], (Got{1, c.bad, c.expected}));
    EXPECT_EQ(got[1], (Got{2, false, u"next\n"}));
  }
}

// Random files read here and by Python's own UTF-8 decoder, which decides
// which lines are legal and what each data line holds (the first 511 UTF-16
// units, never half a surrogate pair, after the leading filler).
TEST(LexicalDataFile, AgreesWithPythonOnRandomFiles) {
  // All of these are legal UTF-8. Several are filler at the start of a line, such as U+FEFF,
  // U+00A0, U+3000 and U+007F, but data after the first other character.
  const char* fragments[] = {"a",
                             "Z",
                             " ",
                             "\t",
                             "\r",
                             "#",
                             "\xc3\xa9",
                             "\xe3\x81\x82",
                             "\xf0\x9f\x98\x80",
                             "\xe3\x80\x80",
                             "\xc2\xa0",
                             "\xef\xbb\xbf",
                             "\x7f",
                             "\xe0\xa0\x80"};
  // A fragment from here need not spoil its line: 0xC3 followed by 0x80 is the legal U+00C0, and a
  // zero byte further left hides what comes after it. So the test leaves the verdict to Python.
  const char* bad_fragments[] = {
      "\xc3",     "\x80",         "\xed\xa0\x80",        "\xf4\x90\x80\x80",
      "\xc0\xaf", "\xe0\x80\x80", "\xf8\x88\x80\x80\x80"};
  std::mt19937 rng(1234);
  std::string bytes;
  for (int l = 0; l < 400; ++l) {
    // One line in ten gets 400 to 1999 fragments, enough to pass the 511-unit limit; the others
    // get 0 to 11.
    int n = (l % 10 == 0) ? 400 + rng() % 1600 : rng() % 12;
    bool may_be_bad = rng() % 3 == 0;
    for (int i = 0; i < n; ++i) {
      if (may_be_bad && rng() % 200 == 0) {
        // 0 to 6 pick one of the seven bad fragments, 7 stands for the zero byte.
        int k = rng() % 8;
        if (k == 7)
          bytes += '\0'; // ends the line's data
        else
          bytes += bad_fragments[k];
      } else {
        bytes += fragments[rng() % (sizeof fragments / sizeof *fragments)];
      }
    }
    bytes += '\n';
  }
  qdtest::TempDir dir;
  std::string path = dir.write("random.txt", bytes);
  // The order of steps matters. The line is cut at a zero byte before it is decoded, so bad bytes
  // behind the zero do not count. It is cut to 511 units before the filler goes, so three leading
  // spaces leave at most 508 units of data. U+FEFF is named apart because its category is neither
  // Zs nor Cc.
  const char* const script =
      "import sys, unicodedata\n"
      "data = sys.stdin.buffer.read()\n"
      "lines = [l + b\"\\n\" for l in data.split(b\"\\n\")]\n"
      "if data.endswith(b\"\\n\"): lines.pop()\n"
      "else: lines[-1] = lines[-1][:-1]\n"
      "for number, raw in enumerate(lines, 1):\n"
      "    raw = raw.split(b\"\\0\")[0]\n"
      "    try: text = raw.decode(\"utf-8\")\n"
      "    except UnicodeDecodeError:\n"
      "        print(number, \"bad\"); continue\n"
      "    u = text.encode(\"utf-16-le\")\n"
      "    units = [u[i] | u[i + 1] << 8 for i in range(0, len(u), 2)]\n"
      "    cut = units[:511]\n"
      "    if len(cut) == 511 and 0xD800 <= cut[-1] < 0xDC00: cut.pop()\n"
      "    i = 0\n"
      "    filler = lambda u: u == 0xFEFF or unicodedata.category(chr(u)) in (\"Zs\", \"Cc\")\n"
      "    while i < len(cut) and filler(cut[i]): i += 1\n"
      "    if i == len(cut) or cut[i] == 0x23: continue\n"
      "    print(number, \"ok\", *(\"%x\" % x for x in cut[i:]))\n";
  std::string output;
  ASSERT_TRUE(qdtest::RunReference({"python3", "-c", script}, "python3", bytes, &output));

  std::vector<Got> expected;
  std::istringstream in(output);
  std::string text_line;
  while (std::getline(in, text_line)) {
    std::istringstream fields(text_line);
    // An output line holds the number, "ok" or "bad", and then the units in hex, none for a bad
    // line.
    Got g{0, false, U16()};
    std::string kind;
    fields >> g.line >> kind;
    g.bad = kind == "bad";
    std::string unit;
    while (fields >> unit) g.text += static_cast<char16_t>(std::stoul(unit, nullptr, 16));
    expected.push_back(g);
  }
  // These three checks keep the comparison from passing on a file with hardly any data, bad lines
  // or long lines.
  ASSERT_GT(expected.size(), 100u);
  size_t bad = 0, long_lines = 0;
  for (const Got& g : expected) {
    bad += g.bad;
    // 500 and not 511, since leading filler and a dropped half pair use up some of the units.
    long_lines += g.text.size() >= 500;
  }
  EXPECT_GT(bad, 5u);
  EXPECT_GT(long_lines, 5u);
  std::vector<Got> got = ReadAll(path);
  // The loop below indexes both lists, so it may run only if they are equally long.
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], expected[i]) << "entry " << i;
}

} // namespace
