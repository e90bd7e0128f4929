// Words that mix Hangul with Latin letters, digits and symbols, split over
// the generated main dictionary and small user dictionaries of the tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decomposition_fixture.h"
#include "engine/mixed_word_split.h"

namespace qd::hwr::engine {
namespace {

using testing::DecompositionEngine;
using testing::EucKr;
using testing::Strings;

struct Split {
  std::vector<std::string> pieces; // EUC-KR
  int result = 0;
  int patternFlag = 0;
  int separatorFlag = 0;
};

Split SplitWord(const std::string& euc, char delimiter = 0) {
  char out[kMixedSplitOutputSize];
  Split split;
  split.result =
      SplitMixedWord(euc.c_str(), out, delimiter, &split.patternFlag, &split.separatorFlag);
  split.pieces = Strings(out, split.result);
  return split;
}

TEST(MixedWordSplit, PiecesAtClassChanges) {
  DecompositionEngine e;
  struct Case {
    const char* word;
    std::vector<std::string> pieces;
    int separatorFlag;
  };
  const std::vector<Case> cases = {
      {"2010년대에", {"2010년대", "에"}, 0}, // a two-syllable unit with a syllable after it
      {"2010년도의", {"2010년", "도의"}, 0}, // 년도 keeps only 년
      {"10시간", {"10", "시간"}, 0},         // no unit at the end of a word
      {"3일", {"3일"}, 0},                   // one syllable after a number stays
      {"1,000", {"1,000"}, 0},
      {"3.14", {"3.14"}, 0},
      {"a,b", {"a", ",", "b"}, 0}, // a comma between letters is a piece
      {"MP3", {"MP3"}, 0},
      {"A10", {"A", "10"}, 0}, // two digits after a letter are cut off
      {"John's", {"John"}, 0}, // a final 's is dropped
      {"C+", {"C+"}, 0},       // a final symbol stays
      {"시간10", {"시간", "10"}, 0},
      {"가.나", {"가", "나"}, 0},                  // a dot between Hangul is dropped
      {"가-나", {"가", "-", "나"}, 1},             // a symbol between Hangul separates
      {"AB-CD", {"AB", "-", "CD"}, 0},             // between letters it does not
      {"XYZ학교퀭쓩", {"XYZ", "학교", "퀭쓩"}, 0}, // the long Hangul piece as a compound
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const Split split = SplitWord(EucKr(c.word));
    EXPECT_EQ(split.pieces, EucKr(c.pieces));
    EXPECT_EQ(split.result, static_cast<int>(c.pieces.size()));
    EXPECT_EQ(split.separatorFlag, c.separatorFlag);
    EXPECT_EQ(split.patternFlag, 0);
  }
  // With a delimiter the pieces come back as one string.
  const Split joined = SplitWord(EucKr("XYZ학교퀭쓩"), '/');
  EXPECT_EQ(joined.result, 1);
  EXPECT_EQ(joined.pieces, (std::vector<std::string>{EucKr("XYZ/학교/퀭쓩")}));
  // A word longer than 80 bytes is not split.
  EXPECT_EQ(SplitWord(std::string(40, 'A') + std::string(41, '1')).result, 0);
  EXPECT_EQ(SplitWord(std::string(40, 'A') + std::string(40, '1')).result, 2);
  EXPECT_EQ(SplitWord("").result, 0);
}

TEST(MixedWordSplit, DecompositionPatterns) {
  DecompositionEngine e({{"ABCD", "13"},
                         {"QRST", "0"},
                         {"WXYZ", "99"},
                         {"쀼쁠쒀쓩", "22"},
                         {"쭁쮜퀭휑", "99"},
                         {"AB학교", "24"}});
  struct Case {
    const char* word;
    std::vector<std::string> pieces;
    int patternFlag;
  };
  const std::vector<Case> cases = {
      {"ABCD", {"A", "BCD"}, 1},                 // the word's own pattern, in bytes
      {"QRST", {}, 1},                           // a first digit '0': no piece
      {"WXYZ", {"WXYZ"}, 0},                     // 9 + 9 bytes do not fit: no pattern
      {"AB학교", {"AB", "학교"}, 1},             // bytes, also over Hangul
      {"XY쀼쁠쒀쓩", {"XY", "쀼쁠", "쒀쓩"}, 0}, // the rest's pattern, in syllables
      {"XY쭁쮜퀭휑", {"XY", "쭁쮜퀭휑"}, 0},     // the rest's pattern does not fit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const Split split = SplitWord(EucKr(c.word));
    EXPECT_EQ(split.pieces, EucKr(c.pieces));
    EXPECT_EQ(split.patternFlag, c.patternFlag);
  }
}

TEST(MixedWordSplit, UnitLength) {
  DecompositionEngine e;
  struct Case {
    const char* text;
    int length;
  };
  const std::vector<Case> cases = {
      {"년대의", 4}, {"년제의", 4}, {"년생의", 4}, {"년전에의", 4}, {"년전에", 2}, {"년도의", 2},
      {"월의의", 2}, {"일의의", 2}, {"시간의", 4}, {"시작의", 2},   {"분기의", 4}, {"분간의", 4},
      {"분법의", 4}, {"분과의", 0}, {"분의의", 2}, {"초의의", 2},   {"대손의", 0}, {"대의의", 2},
      {"회의의", 2}, {"차원의", 4}, {"차의의", 2}, {"급의의", 2},   {"번째의", 4}, {"번의의", 2},
      {"반의의", 2}, {"원칙의", 4}, {"원화의", 4}, {"원의의", 2},   {"층의의", 2}, {"세기의", 4},
      {"세대의", 4}, {"세계의", 0}, {"세력의", 0}, {"세의의", 2},   {"살의의", 2}, {"기념의", 0},
      {"기의의", 2}, {"십만의", 4}, {"백억의", 4}, {"천년의", 4},   {"십의의", 2}, {"만년의", 4},
      {"만의의", 2}, {"가의의", 0}, {"시간", 0}, // fewer than 6 bytes: no unit
  };
  const std::vector<std::string> euc = [&cases] {
    std::vector<std::string> texts;
    for (const Case& c : cases) {
      texts.push_back(c.text);
    }
    return EucKr(texts);
  }();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].text);
    EXPECT_EQ(UnitLength(euc[i].c_str()), cases[i].length);
  }
}

TEST(MixedWordSplit, LatinHangulSplit) {
  DecompositionEngine e;
  struct Case {
    const char* word;
    std::vector<std::string> pieces; // empty: the rule does not apply
  };
  const std::vector<Case> cases = {
      {"IBM퀭학교", {"IBM퀭", "학교"}}, // the unknown first syllable joins the name
      {"KT퀭", {"KT퀭"}},
      {"IBM학교", {}},   // no unknown piece
      {"IBM퀭쓩쭁", {}}, // unknown without the first syllable too
      {"IBM", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(LatinHangulSplit(EucKr(c.word).c_str()), EucKr(c.pieces));
  }
  EXPECT_EQ(SplitWord(EucKr("IBM퀭학교")).pieces, EucKr(std::vector<std::string>{"IBM퀭", "학교"}));
}

} // namespace
} // namespace qd::hwr::engine
