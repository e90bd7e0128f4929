// The stop-word list: markers, paths, the output code, and the limits of
// its pool and its lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/code_conversion.h"
#include "engine/engine_options.h"
#include "engine/stopword_list.h"
#include "temp_dir.h"

namespace qd::hwr::engine {
namespace {

// EUC-KR words used below.
const std::string kSchool = "\xC7\xD0\xB1\xB3";  // 학교
const std::string kFriend = "\xC4\xA3\xB1\xB8";  // 친구
const std::string kStudy = "\xB0\xF8\xBA\xCE";   // 공부
const std::string kIgnore = "\xB9\xAB\xBD\xC3";  // 무시
const std::string kStudent = "\xC7\xD0\xBB\xFD"; // 학생

struct Engine {
  EngineOptions options{};
  qdtest::TempDir dir;
  Engine() {
    EngineOptionsDefaults(&options);
    SetEngineString(&options.DicDirPath, (dir.path() + "/").c_str());
  }
  ~Engine() { FreeEngineStrings(&options); }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  int Load(const std::string& text) {
    dir.write("stopword.dic", text);
    return LoadStopwords(&options);
  }
};

TEST(StopwordList, MarkersAndLines) {
  Engine e;
  ASSERT_EQ(e.Load("*" + kSchool + "\n0" + kFriend + "\n" + kIgnore + "\n;" + kStudent + "\n1" +
                   kStudy + "\n_the\n\n*last"),
            0);
  EXPECT_EQ(e.options.statusCode, 0);
  struct Case {
    std::string word;
    char marker;
  };
  const std::vector<Case> cases = {
      {kSchool, '*'},
      {kFriend, '0'},
      {kStudy, '1'},
      {"the", '_'},
      {"last", '*'},
      // A line without a marker and a comment are no entries, nor is the
      // first byte of a line without a marker a marker.
      {kIgnore, 0},
      {kStudent, 0},
      {kIgnore.substr(1), 0},
      {"las", 0},
      {"", 0},
      {"th", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LookupStopword(c.word.c_str()), c.marker) << c.word;
  }
}

TEST(StopwordList, PathsAndOutputCode) {
  Engine e;
  // A name of its own is opened as given, a plain name inside DicDirPath.
  const std::string own = e.dir.write("elsewhere.txt", "*" + kSchool + "\n");
  SetEngineString(&e.options.StopDicName, own.c_str());
  ASSERT_EQ(LoadStopwords(&e.options), 0);
  EXPECT_EQ(LookupStopword(kSchool.c_str()), '*');

  SetEngineString(&e.options.StopDicName, "stopword.dic");
  e.options.HangulCodeOutput = 0;
  ASSERT_EQ(e.Load("0" + kSchool + "\n"), 0);
  std::string engine = kSchool;
  EucKrToCombinationInPlace(engine.data());
  EXPECT_EQ(LookupStopword(engine.c_str()), '0');
  EXPECT_EQ(LookupStopword(kSchool.c_str()), 0);

  SetEngineString(&e.options.StopDicName, "absent.dic");
  EXPECT_EQ(LoadStopwords(&e.options), 1);
  EXPECT_EQ(e.options.statusCode, 51);
}

TEST(StopwordList, LimitsStopLoadingAndKeepWhatWasLoaded) {
  {
    // 10,000 words of three letters: 9,999 entries take 49,995 bytes.
    auto word = [](int i) {
      return std::string{static_cast<char>('a' + i / 676), static_cast<char>('a' + i / 26 % 26),
                         static_cast<char>('a' + i % 26)};
    };
    Engine e;
    std::string text;
    for (int i = 0; i < 10000; ++i) {
      text += "*" + word(i) + "\n";
    }
    ASSERT_EQ(e.Load(text), 0);
    EXPECT_EQ(e.options.statusCode, 53);
    EXPECT_EQ(LookupStopword(word(0).c_str()), '*');
    EXPECT_EQ(LookupStopword(word(9998).c_str()), '*');
    EXPECT_EQ(LookupStopword(word(9999).c_str()), 0);
  }
  {
    Engine e;
    std::string text;
    for (int i = 0; i < 200; ++i) {
      text += "*" + std::to_string(1000 + i) + std::string(400, 'x') + "\n";
    }
    ASSERT_EQ(e.Load(text), 0);
    EXPECT_EQ(e.options.statusCode, 54);
    // 147 entries of 406 bytes fill 59,682 of the 60,000 bytes; the next
    // line needs 407.
    EXPECT_EQ(LookupStopword(("1146" + std::string(400, 'x')).c_str()), '*');
    EXPECT_EQ(LookupStopword(("1147" + std::string(400, 'x')).c_str()), 0);
  }
}

TEST(StopwordList, OverLongLineIsSkippedWhole) {
  Engine e;
  // 511 bytes with the line feed is the longest line; one more and the
  // line goes, tail included.
  const std::string longest = "*" + std::string(509, 'a');
  const std::string tooLong = "*" + std::string(510, 'b');
  ASSERT_EQ(e.Load(longest + "\n" + tooLong + "\n*ok\n" + std::string(600, 'c') + "*tail\n*end\n"),
            0);
  EXPECT_EQ(LookupStopword(longest.c_str() + 1), '*');
  EXPECT_EQ(LookupStopword(tooLong.c_str() + 1), 0);
  EXPECT_EQ(LookupStopword(std::string(509, 'b').c_str()), 0);
  EXPECT_EQ(LookupStopword("ok"), '*');
  EXPECT_EQ(LookupStopword("tail"), 0);
  EXPECT_EQ(LookupStopword("end"), '*');
}

TEST(StopwordList, ReloadStartsAfresh) {
  Engine e;
  ASSERT_EQ(e.Load("*" + kSchool + "\n*b\n*a\n"), 0);
  EXPECT_EQ(LookupStopword("a"), '*');
  ASSERT_EQ(e.Load("0" + kFriend + "\n"), 0);
  EXPECT_EQ(LookupStopword(kFriend.c_str()), '0');
  EXPECT_EQ(LookupStopword(kSchool.c_str()), 0);
  EXPECT_EQ(LookupStopword("a"), 0);
}

} // namespace
} // namespace qd::hwr::engine
