// The engine's option record: its defaults, the configuration file and the
// option letters.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine_options.h"
#include "temp_dir.h"

namespace qd::hwr::engine {
namespace {

using namespace std::string_literals;

// A zero-filled record with its defaults, whose strings are freed at the end.
struct Record {
  // The braces zero the record before the constructor sets the defaults, so bytes that the
  // defaults do not touch are zero as well.
  EngineOptions options{};
  Record() { EngineOptionsDefaults(&options); }
  ~Record() { FreeEngineStrings(&options); }
  // The record holds pointers to its strings and the destructor frees them. A copied Record would
  // free the same strings a second time.
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
};

TEST(EngineOptions, DefaultsEqualTheTable) {
  Record r;
  const EngineOptions& o = r.options;
  // Setting the defaults also makes the record the active one. The addresses are compared, so a
  // copy with equal values would not pass.
  EXPECT_EQ(ActiveEngineOptions(), &r.options);
  struct Field {
    const char* name;
    // An int, so that byte-sized fields such as AutoSpacing are compared and printed as numbers,
    // not as characters.
    int value;
    int expected;
  };
  const std::vector<Field> fields = {
      {"HangulCodeInput", o.HangulCodeInput, 1},
      {"HangulCodeOutput", o.HangulCodeOutput, 1},
      {"InputMode", o.InputMode, 2},
      {"analysisMode", o.analysisMode, 1},
      {"MorphAmbigResolution", o.MorphAmbigResolution, 1},
      {"OutputMode", o.OutputMode, 1},
      {"OutputLevel", o.OutputLevel, 0},
      {"MorphOutputStyleForm", o.MorphOutputStyleForm, 0},
      {"MorphOutputStylePlus", o.MorphOutputStylePlus, 1},
      {"MorphOutputStyleInfo", o.MorphOutputStyleInfo, 1},
      {"MorphOutputStyleZZZ", o.MorphOutputStyleZZZ, 0},
      {"JosaEomiVariant", o.JosaEomiVariant, 0},
      {"ExpandNPXMandVJX", o.ExpandNPXMandVJX, 0},
      {"DivideHangulAscii", o.DivideHangulAscii, 0},
      {"SuffixAnalysisLevel", o.SuffixAnalysisLevel, 1},
      {"EchoInputString", o.EchoInputString, 1},
      {"EchoWord", o.EchoWord, 1},
      {"statusCode", o.statusCode, 0},
      {"NumeralConversion", o.NumeralConversion, 0},
      {"AutoSpacing", o.AutoSpacing, 0},
      {"ApplyHighFreqDic", o.ApplyHighFreqDic, 0},
      {"AddAlphanumsWithHangul", o.AddAlphanumsWithHangul, 0},
      {"ExtractOneSylNouns", o.ExtractOneSylNouns, 0},
      {"ExtractAllStems", o.ExtractAllStems, 0},
      {"ExtractLongNouns", o.ExtractLongNouns, 0},
      {"ExpandNounGuessing", o.ExpandNounGuessing, 0},
      {"ExpandNounGuessingMore", o.ExpandNounGuessingMore, 0},
      {"RemoveCnounItself", o.RemoveCnounItself, 0},
      {"AddCnounComponents", o.AddCnounComponents, 0},
      {"AddCnounComponentsMore", o.AddCnounComponentsMore, 0},
      {"CnounDelimiter", o.CnounDelimiter, 0},
      {"UseStopwordDic", o.UseStopwordDic, 0},
      {"ExcludeSomeNouns", o.ExcludeSomeNouns, 0},
      {"ExcludeMostNouns", o.ExcludeMostNouns, 0},
      {"RemoveDupStems", o.RemoveDupStems, 0},
      {"RemoveDupStemsForDiffPOS", o.RemoveDupStemsForDiffPOS, 0},
      {"AddWordItself", o.AddWordItself, 0},
      {"RemoveKSC5601Symbols", o.RemoveKSC5601Symbols, 0},
      {"Query", o.Query, 0},
  };
  // EXPECT goes on after a mismatch, so one run names every field whose default differs.
  for (const Field& f : fields) {
    EXPECT_EQ(f.value, f.expected) << f.name;
  }
  EXPECT_STREQ(o.statusText, "");
  EXPECT_STREQ(o.Delimiters, "");
  EXPECT_STREQ(o.VerbEnding, "");
  EXPECT_STREQ(o.AIDending, "");
  EXPECT_STREQ(o.DicDirPath, "./jdic/");
  EXPECT_STREQ(o.UserDicName, "jov-usr.dic");
  EXPECT_STREQ(o.CnnDicName, "jov-cnn.dic");
  EXPECT_STREQ(o.StopDicName, "stopword.dic");
  // The defaults leave the version text null; it is a successful EngineInitialize that leaves one
  // in the record.
  EXPECT_EQ(o.versionText, nullptr);
}

TEST(EngineOptions, ConfigurationFile) {
  using Check = std::function<void(const EngineOptions&)>;
  // The line has 11 + 250 + 7 = 268 bytes before its line feed, past the limit. The Query=1 at its
  // end must not be taken for a setting.
  const std::string tooLong = "Delimiters=" + std::string(250, 'x') + "Query=1\n";
  struct Case {
    const char* name;
    std::string file;
    Check check;
  };
  // Expected values that equal a default show that a line had no effect. A digit key stores the
  // character's code less that of '0', so 3 gives 3 and the letter x gives 120 - 48 = 72.
  const std::vector<Case> cases = {
      {"directory without a separator", "DicDirPath=/data/dic\n",
       [](const EngineOptions& o) { EXPECT_STREQ(o.DicDirPath, "/data/dic/"); }},
      {"directory with a slash", "DicDirPath=/data/dic/\n",
       [](const EngineOptions& o) { EXPECT_STREQ(o.DicDirPath, "/data/dic/"); }},
      {"directory with a backslash", "DicDirPath=C:\\dic\\\n",
       [](const EngineOptions& o) { EXPECT_STREQ(o.DicDirPath, "C:\\dic\\"); }},
      {"digit", "OutputLevel=3\n", [](const EngineOptions& o) { EXPECT_EQ(o.OutputLevel, 3); }},
      {"letter as digit", "OutputLevel=x\n",
       [](const EngineOptions& o) { EXPECT_EQ(o.OutputLevel, 72); }},
      {"characters", "MorphOutputStyleZZZ=+\nCnounDelimiter=_\n",
       [](const EngineOptions& o) {
         // These two keys store the character itself, with no '0' subtracted: '+' stays 43.
         EXPECT_EQ(o.MorphOutputStyleZZZ, '+');
         EXPECT_EQ(o.CnounDelimiter, '_');
       }},
      {"exact key", "Query=1\n", [](const EngineOptions& o) { EXPECT_EQ(o.Query, 1); }},
      {"keys spelled otherwise", "Queryx=1\nquery=1\nQuery =1\n Query=1\n",
       [](const EngineOptions& o) { EXPECT_EQ(o.Query, 0); }},
      {"comment and empty value", ";Query=1\n\nQuery=\nOutputMode=\n",
       [](const EngineOptions& o) {
         EXPECT_EQ(o.Query, 0);
         // The default here is 1, so this tells an ignored empty value from one read as zero.
         EXPECT_EQ(o.OutputMode, 1);
       }},
      {"blanks before the value", "OutputMode= \t\r2\nStopDicName=  stop.dic\n",
       [](const EngineOptions& o) {
         // Spaces, tabs and carriage returns after the equals sign are skipped for numbers and for
         // strings alike. A blank before the equals sign, by contrast, makes the key unknown, as
         // the case above shows.
         EXPECT_EQ(o.OutputMode, 2);
         EXPECT_STREQ(o.StopDicName, "stop.dic");
       }},
      {"one-syllable ending", "VerbEnding=\xB4\xD9\n",
       [](const EngineOptions& o) { EXPECT_EQ(std::string(o.VerbEnding, 5), "\xB4\xD9\0\0\0"s); }},
      {"later line wins", "EchoWord=0\nEchoWord=5\n",
       [](const EngineOptions& o) { EXPECT_EQ(o.EchoWord, 5); }},
      {"both compound-noun keys", "CnnDicName=a.dic\nCnnnDicName=b.dic\nUserDicName=u.dic\n",
       [](const EngineOptions& o) {
         // Both spellings of the key write the same field, so the later line, b.dic, remains.
         EXPECT_STREQ(o.CnnDicName, "b.dic");
         EXPECT_STREQ(o.UserDicName, "u.dic");
       }},
      {"last line without a line feed", "AutoSpacing=1\nNumeralConversion=1",
       [](const EngineOptions& o) {
         // The end of the file closes the last line as a line feed would.
         EXPECT_EQ(o.AutoSpacing, 1);
         EXPECT_EQ(o.NumeralConversion, 1);
       }},
      {"line without =", "Query\nQuery1\nEchoWord=0\n",
       [](const EngineOptions& o) {
         // Query1 has no equals sign and is not read as Query with the value 1. Reading then goes
         // on, so EchoWord drops from 1 to 0.
         EXPECT_EQ(o.Query, 0);
         EXPECT_EQ(o.EchoWord, 0);
       }},
      // Values longer than their fields are cut on a character boundary.
      {"long delimiters", "Delimiters=" + std::string(40, ',') + "\n",
       [](const EngineOptions& o) { EXPECT_EQ(std::string(o.Delimiters), std::string(30, ',')); }},
      {"long ending", "VerbEnding=\xB4\xD9\xB4\xD9\xB4\xD9\nAIDending=a\xB4\xD9\xB4\xD9\n",
       [](const EngineOptions& o) {
         // Five bytes are compared, so the zeros after the text count too. Three two-byte
         // characters make 6 bytes, and the first two of them fill the 4 bytes that the field has
         // for text.
         EXPECT_EQ(std::string(o.VerbEnding, 5), "\xB4\xD9\xB4\xD9\0"s);
         // The value is 1 + 2 + 2 = 5 bytes. A cut at 4 would split the second two-byte character,
         // so that character goes entirely and 3 bytes remain.
         EXPECT_EQ(std::string(o.AIDending, 5), "a\xB4\xD9\0\0"s);
       }},
      // A line past 254 bytes is skipped whole: its tail is no line.
      {"over-long line", tooLong + "EchoWord=0\n",
       [](const EngineOptions& o) {
         EXPECT_EQ(o.Query, 0);
         EXPECT_STREQ(o.Delimiters, "");
         // The line after the skipped one is read normally again.
         EXPECT_EQ(o.EchoWord, 0);
       }},
      {"longest line", "Delimiters=" + std::string(242, ';') + "\n",
       [](const EngineOptions& o) { EXPECT_EQ(std::string(o.Delimiters), std::string(30, ';')); }},
      {"one byte too long", "Delimiters=" + std::string(243, ';') + "\nEchoWord=0\n",
       [](const EngineOptions& o) {
         // The limit of 254 includes the line feed. The case before has 11 + 242 + 1 = 254 bytes
         // and is read, then cut to 30 delimiters; this one has 255 and is dropped, so not even
         // its first 30 characters arrive.
         EXPECT_STREQ(o.Delimiters, "");
         EXPECT_EQ(o.EchoWord, 0);
       }},
  };
  qdtest::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new record for each case, so that no setting of an earlier file remains.
    Record r;
    // The result is 0 even for files with unknown keys or skipped lines; it does not tell whether
    // each line was applied.
    ASSERT_EQ(ReadEngineConfiguration(dir.write("jov2000.ini", c.file).c_str(), &r.options), 0);
    c.check(r.options);
  }
}

TEST(EngineOptions, MissingConfigurationFileChangesNothing) {
  Record r;
  // A plain copy of the record, with the string pointers but not the texts. Only r frees the
  // strings, so the copy must not be released.
  EngineOptions before = r.options;
  qdtest::TempDir dir;
  // The path is only formed, and no file is written under it, so opening fails and the result is
  // 1.
  EXPECT_EQ(ReadEngineConfiguration(dir.file("absent.ini").c_str(), &r.options), 1);
  EXPECT_EQ(std::memcmp(&before, &r.options, sizeof before), 0);
}

TEST(EngineOptions, UnknownKeyIsReported) {
  Record r;
  EXPECT_EQ(ApplyEngineConfigurationKey("Nonsense", "1", &r.options), 1);
  // EchoWord is 1 by default, so the 0 checked next proves that the key was applied and not just
  // accepted.
  EXPECT_EQ(ApplyEngineConfigurationKey("EchoWord", "0", &r.options), 0);
  EXPECT_EQ(r.options.EchoWord, 0);
}

TEST(EngineOptions, OptionLetters) {
  struct Case {
    const char* letters;
    // A function, not a value, because the field has to be read after the letters are applied. It
    // can also join several fields into one number.
    std::function<int(const EngineOptions&)> field;
    int expected;
  };
  using O = const EngineOptions&;
  // Letters act from left to right and the last one to set a field wins: in "dc" the d sets 2 and
  // the c puts it back to 0, and in "2g" the g returns OutputMode from 2 to 1.
  const std::vector<Case> cases = {
      {"1", [](O o) { return o.ExtractOneSylNouns; }, 1},
      {"2", [](O o) { return o.OutputMode; }, 2},
      {"9", [](O o) { return o.ExtractLongNouns; }, 0},
      {"A", [](O o) { return o.AutoSpacing; }, 9},
      {"C", [](O o) { return o.AddCnounComponentsMore; }, 1},
      {"F", [](O o) { return o.ApplyHighFreqDic; }, 1},
      {"I", [](O o) { return o.AddWordItself; }, 2},
      {"K", [](O o) { return o.ExcludeSomeNouns; }, 3},
      {"V", [](O o) { return o.ExtractAllStems; }, 1},
      {"a", [](O o) { return o.AddAlphanumsWithHangul; }, 1},
      {"dc", [](O o) { return o.AddCnounComponents; }, 0},
      {"d", [](O o) { return o.AddCnounComponents; }, 2},
      {"2g", [](O o) { return o.OutputMode; }, 1},
      {"i", [](O o) { return o.AddWordItself; }, 1},
      {"Ii", [](O o) { return o.AddWordItself; }, 1},
      {"j", [](O o) { return o.NumeralConversion; }, 1},
      {"k", [](O o) { return o.ExcludeSomeNouns; }, 1},
      {"l", [](O o) { return o.InputMode; }, 0},
      {"m", [](O o) { return o.MorphAmbigResolution; }, 0},
      {"p", [](O o) { return o.UseStopwordDic; }, 0},
      {"q", [](O o) { return o.Query; }, 1},
      {"s", [](O o) { return o.EchoInputString; }, 0},
      {"u", [](O o) { return o.OutputLevel * 10 + o.ExpandNounGuessing; }, 31},
      {"v", [](O o) { return o.OutputLevel * 10 + o.ExpandNounGuessingMore; }, 41},
      {"uv",
       [](O o) {
         // One decimal digit per field: u sets level 3 and its own switch, then v raises the level
         // to 4 and adds its switch without clearing that of u, which gives 4 * 100 + 1 * 10 + 1 =
         // 411.
         return o.OutputLevel * 100 + o.ExpandNounGuessing * 10 + o.ExpandNounGuessingMore;
       },
       411},
      {"w", [](O o) { return o.EchoWord; }, 0},
      {"z", [](O o) { return o.RemoveKSC5601Symbols; }, 1},
  };
  for (const Case& c : cases) {
    // Letters change a record in place, so each case starts from the defaults again.
    Record r;
    ApplyOptionLetters(c.letters, &r.options);
    EXPECT_EQ(c.field(r.options), c.expected) << c.letters;
  }
  // Other characters and no string change nothing.
  Record r;
  EngineOptions before = r.options;
  ApplyOptionLetters("xyXY !", &r.options);
  // The whole record is compared, so a change in a field that no case above looks at would show as
  // well.
  EXPECT_EQ(std::memcmp(&before, &r.options, sizeof before), 0);
  // A null pointer is accepted and counts as no letters.
  ApplyOptionLetters(nullptr, &r.options);
  EXPECT_EQ(std::memcmp(&before, &r.options, sizeof before), 0);
}

} // namespace
} // namespace qd::hwr::engine
