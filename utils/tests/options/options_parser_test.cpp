/*
 * Checks the reading of options files, the typed values of QD_Option and the expansion of %e in
 * paths. Parse writes a file, runs QD_OptionsParser over it and returns what RecordingHandler
 * received, in order. Fixed tables give the expected options for chosen inputs, and LineByLine
 * works them out a second way for random files. The tests of QD_Option and ExpandPath need no
 * file.
 */
#include "qd_opts.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Options = std::vector<std::pair<std::string, std::string>>;

// The conversion from UTF-16 happens in qd_xstring::assign, so the tests can compare plain UTF-8
// strings.
std::string Utf8(const qd_xwstring& s) {
  qd_xstring out;
  out.assign(s.c_str());
  return out.c_str();
}

// Records every option it receives, as UTF-8.
class RecordingHandler : public QD_OptionsHandler {
 public:
  // The name and value are turned into std::string at once, so the record does not depend on the
  // option after this call.
  void ProcessOption(const QD_Option& option) const override {
    qd_xstring value;
    option.AsUTF8String(value);
    seen.emplace_back(Utf8(option.name), value.c_str());
  }
  using QD_OptionsHandler::ExpandPath;
  // Mutable because ProcessOption is const. Nothing empties it, so two runs with one handler add
  // up.
  mutable Options seen;
};

Options Parse(const std::string& bytes) {
  qdtest::TempDir dir;
  std::string path = dir.write("options.txt", bytes);
  RecordingHandler handler;
  QD_OptionsParser parser(path.c_str(), handler);
  // EXPECT lets the test go on, so a parser that could not open the file shows up here and again
  // as a missing list of options.
  EXPECT_TRUE(parser.IsValid());
  parser.ProcessOptions();
  return handler.seen;
}

TEST(OptionsParser, DeliversOptionsOfAFile) {
  const struct {
    const char* what;
    // Two rules can work together: in the case with bad bytes right after the name, the cut leaves
    // "A ", and a name without a value yields nothing, so just B arrives.
    std::string bytes;
    Options expected;
  } cases[] = {
      {"comment, empty line, padded and tab-separated options",
       "# a comment\n\n  Dictionary   /data/x.bin  \nFlag\ttrue\n",
       {{"Dictionary", "/data/x.bin"}, {"Flag", "true"}}},
      {"a name alone yields nothing", "Lonely\nLonely   \nA b\n", {{"A", "b"}}},
      {"inner white space stays", "Path a  b\tc \n", {{"Path", "a  b\tc"}}},
      {"U+3000 and U+00A0 separate",
       "A\xe3\x80\x80one\nB\xc2\xa0two\xc2\xa0\n",
       {{"A", "one"}, {"B", "two"}}},
      {"CR LF line ends", "# c\r\nA 1\r\n\r\nB 2\r\n", {{"A", "1"}, {"B", "2"}}},
      {"a lone CR stays in the value", "A x\ry\nB z\n", {{"A", "x\ry"}, {"B", "z"}}},
      {"'#' inside a value is kept", "A x # not a comment\n", {{"A", "x # not a comment"}}},
      {"indented comment", "  \t# A 1\nB 2\n", {{"B", "2"}}},
      {"no case folding, no unquoting", "Name \"Quoted Value\"\n", {{"Name", "\"Quoted Value\""}}},
      {"last line without line end", "A 1\nB 2", {{"A", "1"}, {"B", "2"}}},
      {"name without value at the very end", "A 1\nB", {{"A", "1"}}},
      {"white space at the very end", "A 1\n   ", {{"A", "1"}}},
      {"UTF-8 values",
       "Name \xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80\n",
       {{"Name", "\xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80"}}},
      // An invalid sequence cuts the rest of its line but not its line end.
      {"invalid UTF-8 keeps the line end",
       "A va\xc3 lue\nB second\n",
       {{"A", "va"}, {"B", "second"}}},
      {"invalid UTF-8 with CR LF", "A x\xff\r\nB y\r\n", {{"A", "x"}, {"B", "y"}}},
      {"invalid UTF-8 right after the name", "A \xc0\x80\nB y\n", {{"B", "y"}}},
      {"a zero byte cuts its line", std::string("A x\0z\nB y\n", 11), {{"A", "x"}, {"B", "y"}}},
      {"empty file", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.bytes), c.expected) << c.what;
}

// The options of a file, worked out line by line (the parser scans one
// stream of units instead).
Options LineByLine(const std::string& text) {
  // Returns 0 for a character that is not white. CR is not white here, which is why a lone CR
  // stays in a name or value. Near the end of the string compare looks at fewer bytes and finds
  // them unequal, so it does not read past the end.
  auto is_white = [](const std::string& s, size_t i) -> size_t { // bytes of a white char
    if (s[i] == ' ' || s[i] == '\t') return 1;
    if (s.compare(i, 2, "\xc2\xa0") == 0) return 2;
    if (s.compare(i, 3, "\xe3\x80\x80") == 0) return 3;
    return 0;
  };
  Options out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t lf = text.find('\n', pos);
    std::string line = text.substr(pos, lf == std::string::npos ? std::string::npos : lf - pos);
    pos = lf == std::string::npos ? text.size() : lf + 1;
    // CR goes only as part of CR LF, and only one of them: "A x\r\r\n" keeps a CR in its value.
    if (lf != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
    size_t i = 0, w;
    while (i < line.size() && (w = is_white(line, i))) i += w;
    // '#' starts a comment only as the first character that is not white; later it belongs to the
    // name or value.
    if (i == line.size() || line[i] == '#') continue;
    size_t name_begin = i;
    while (i < line.size() && !is_white(line, i)) ++i;
    std::string name = line.substr(name_begin, i - name_begin);
    while (i < line.size() && (w = is_white(line, i))) i += w;
    // A name without a value is dropped, even if white space follows it.
    if (i == line.size()) continue;
    std::string value = line.substr(i);
    // The kinds of white space can be mixed, so the passes repeat until one removes nothing. For
    // "x \t" the first pass takes the tab, the second the space, and the third ends the loop. The
    // value cannot become empty, as it starts with a character that is not white.
    for (bool trimmed = true; trimmed;) {
      trimmed = false;
      for (const char* white : {" ", "\t", "\xc2\xa0", "\xe3\x80\x80"}) {
        size_t n = std::string(white).size();
        if (value.size() >= n && value.compare(value.size() - n, n, white) == 0) {
          value.resize(value.size() - n);
          trimmed = true;
        }
      }
    }
    out.emplace_back(name, value);
  }
  return out;
}

TEST(OptionsParser, AgreesWithALineByLineReadingOnRandomFiles) {
  // The line feed is listed twice and so comes up more often. '=' is here as an ordinary
  // character: it does not separate a name from its value.
  const char* fragments[] = {"a",  "Bc",   "#",  " ", "\t",       "\xc2\xa0", "\xe3\x80\x80",
                             "\n", "\r\n", "\n", "x", "\xc3\xa9", "=",        "\r"};
  std::mt19937 rng(99);
  for (int file = 0; file < 200; ++file) {
    std::string text;
    int n = rng() % 40;
    for (int i = 0; i < n; ++i) text += fragments[rng() % (sizeof fragments / sizeof *fragments)];
    // With a line end after the last fragment, a final CR is part of CR LF, and the random files
    // do not test a CR at the very end.
    text += '\n';
    ASSERT_EQ(Parse(text), LineByLine(text)) << testing::PrintToString(text);
  }
}

TEST(OptionsParser, DeliversTheSameOptionsEachTimeAndFailsOnMissingFiles) {
  qdtest::TempDir dir;
  std::string path = dir.write("o.txt", "A 1\nB 2\n");
  RecordingHandler handler;
  QD_OptionsParser parser(path.c_str(), handler);
  parser.ProcessOptions();
  // The second run has to start at the beginning of the file again, not where the first one
  // stopped.
  parser.ProcessOptions();
  EXPECT_EQ(handler.seen, (Options{{"A", "1"}, {"B", "2"}, {"A", "1"}, {"B", "2"}}));

  RecordingHandler nobody;
  QD_OptionsParser missing(dir.file("absent.txt").c_str(), nobody);
  // The constructor does not throw for a missing file; the caller has to ask IsValid.
  // ProcessOptions on such a parser returns without calling the handler.
  EXPECT_FALSE(missing.IsValid());
  EXPECT_STREQ(reinterpret_cast<const char*>(missing.GetLastErrorString()),
               "Unable to open options file");
  missing.ProcessOptions();
  EXPECT_TRUE(nobody.seen.empty());

  // A directory opens but cannot be read.
  QD_OptionsParser directory(dir.path().c_str(), nobody);
  EXPECT_FALSE(directory.IsValid());
  EXPECT_STREQ(reinterpret_cast<const char*>(directory.GetLastErrorString()),
               "Unable to open options file");
  directory.ProcessOptions();
  EXPECT_TRUE(nobody.seen.empty());
}

qd_xwstring W(const char* utf8) { return qd_xwstring(utf8); }

TEST(Option, TypedValues) {
  // A value is true if it starts with "true" in any letter case; "1" is not. Integers follow the C
  // prefixes, so "0x10" is 16 and "010" is 8. Leading spaces are skipped, reading stops at the
  // first character that does not fit, and no digits give 0. Negative numbers wrap in the unsigned
  // form: -5 is 2^32 - 5 = 4294967291.
  const struct {
    const char* value;
    bool boolean;
    uint32_t unsigned_value;
    int32_t signed_value;
  } cases[] = {
      {"true", true, 0, 0},       {"TRUE", true, 0, 0},
      {"TrUe", true, 0, 0},       {"trueish", true, 0, 0},
      {"yes", false, 0, 0},       {"1", false, 1, 1},
      {"no", false, 0, 0},        {"tru", false, 0, 0},
      {"", false, 0, 0},          {"0x10", false, 16, 16},
      {"010", false, 8, 8},       {"-5", false, 4294967291u, -5},
      {"  42abc", false, 42, 42}, {"0xFFFFFFFF", false, 0xFFFFFFFFu, -1},
  };
  for (const auto& c : cases) {
    QD_Option option(W("Name"), W(c.value));
    EXPECT_EQ(option.AsBoolean(), c.boolean) << c.value;
    EXPECT_EQ(option.AsUnsignedInteger(), c.unsigned_value) << c.value;
    EXPECT_EQ(option.AsSignedInteger(), c.signed_value) << c.value;
  }

  QD_Option text(W("Name"), W("\xc3\xa9\xe3\x81\x82\xf0\x9f\x98\x80"));
  qd_xstring utf8;
  text.AsUTF8String(utf8);
  EXPECT_STREQ(utf8.c_str(), "\xc3\xa9\xe3\x81\x82\xf0\x9f\x98\x80");
  // The third character, U+1F600, takes two units, 0xD83D and 0xDE00; the last zero is the
  // terminator.
  const unsigned short expected[] = {0xE9, 0x3042, 0xD83D, 0xDE00, 0};
  EXPECT_EQ(qd_xwstring(text.AsString()).compare(qd_xwstring(expected)), 0);
}

TEST(Option, ComparesNames) {
  QD_Option option(W("Dictionary"), W("x"));
  // Names must agree in full length and in letter case: neither a prefix nor a longer name is
  // equal.
  EXPECT_TRUE(option == "Dictionary");
  EXPECT_FALSE(option == "dictionary");
  EXPECT_FALSE(option == "Dict");
  EXPECT_FALSE(option == "DictionaryPath");
  qd_xwstring same = W("Dictionary"), other = W("Dictionar");
  EXPECT_TRUE(option == same);
  EXPECT_FALSE(option == other);
}

TEST(OptionsHandler, ExpandsTheByteOrderTag) {
  // Every "%e" is replaced, and a '%' does not protect the next one: in "%%e" the first '%' stays
  // and the rest becomes "LE". The letter must be a small 'e'.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"dict-%e.bin", "dict-LE.bin"},
               {"100%", "100%"},
               {"%e%e", "LELE"},
               {"%%e", "%LE"},
               {"%E", "%E"},
               {"", ""},
               {"plain", "plain"}};
  RecordingHandler handler;
  for (const auto& c : cases) {
    qd_xstring path(c.in);
    // Changes the string in place, so each case needs its own copy.
    handler.ExpandPath(path);
    EXPECT_STREQ(path.c_str(), c.out) << c.in;
  }
}

} // namespace
