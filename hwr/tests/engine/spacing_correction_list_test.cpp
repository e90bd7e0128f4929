// The spacing correction list jov-asp.dic: both line forms, the position
// strings they give, the rewrite of an unsorted file (and only of that),
// and a rewrite that cannot happen.
#include "engine/spacing_correction_list.h"

#include "engine/spacing_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testtext::K;

std::vector<std::pair<std::string, std::string>> Entries() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const SpacingCorrection& e : SpacingCorrections()) {
    out.emplace_back(e.joined, e.positions);
  }
  return out;
}

TEST(SpacingCorrectionList, BothFormsGiveTheJoinedTextAndItsPositions) {
  struct Case {
    std::string line; // EUC-KR or ASCII
    std::string joined;
    std::string positions;
  };
  const Case cases[] = {
      // Eight letters spaced after the second, fourth and sixth.
      {"ab cd ef gh$", "abcdefgh", "642"},
      {K("저 푸른 초원$"), K("저푸른초원"), "62"},
      {K("저푸른초원 26"), K("저푸른초원"), "26"},
      {K("는방법") + "\t2", K("는방법"), "2"},
      // Offsets of ten and more continue in ASCII order.
      {"abcdefghij kl$", "abcdefghijkl", ":"},
      // What follows the '$' is not part of the entry.
      {"ab c$zz", "abc", "2"},
      {"abc", "abc", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto entries = ParseSpacingCorrections("; header\n" + c.line + "\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].joined, c.joined);
    EXPECT_EQ(entries[0].positions, c.positions);
  }
}

TEST(SpacingCorrectionList, TheFirstLineAndCommentsAreNoEntries) {
  const auto entries = ParseSpacingCorrections(
      "first line 1\n;comment 2\n\r\n  \t second 3\r\nthird 4\n;x\n$\n fourth 5");
  std::vector<std::string> joined;
  for (const auto& e : entries) {
    joined.push_back(e.joined + "/" + e.positions);
  }
  EXPECT_EQ(joined, (std::vector<std::string>{"second/3", "third/4", "fourth/5"}));
}

TEST(SpacingCorrectionList, ASortedFileIsLeftUntouchedEvenInTheFirstForm) {
  qdtest::TempDir dir;
  const std::string text = "; list\nabc 1\nab cd$\nb c$\n";
  const std::string path = dir.write("jov-asp.dic", text);
  ASSERT_EQ(LoadSpacingCorrectionList(path.c_str()), 0);
  EXPECT_EQ(qdtest::read_file(path), text);
  EXPECT_EQ(Entries(), (std::vector<std::pair<std::string, std::string>>{
                           {"abc", "1"}, {"abcd", "2"}, {"bc", "1"}}));
}

// The header of a rewritten list, built here from its UTF-8 text: EUC-KR
// except for the two lines that quote the forms.
std::string ExpectedHeader() {
  const std::string q = "\"";
  return K(";-------------- 자동 띄어쓰기 교정 데이터 작성 방법 --------------\n") + ";\n" +
         "; 1. " + q + "띄어쓴 데이터" + q + " + " + K("끝표시") + "($)\n" +
         ";\t--> If there is no '$', it is ignored!\n" + "; 2. " + q + "붙여쓴 데이터" + q + " + " +
         K("공백위치정보(바이트위치)") + "\n" + ";\te.g. " + q + "저푸른초원 26" + q + ", " + q +
         "는방법 2" + q + "\n" +
         K(";\t10 이상의 위치는 아스키값 순서 '1/2/.../9/:/;/</=/>/?/@/A'.\n") +
         K("; 붙여쓴데이터와 공백위치정보의 delimiter는 ' ' or '\t'.\n\n") +
         K(";<참고> 소팅이 안 된 데이터가 발견되면 소팅한 후에 그 결과를 jov-cnn.dic에\n") +
         K(";   overwrite함. -> 데이터는 2번 포맷으로 저장되고 ';' 라인은 삭제됨.\n") +
         K(";<주의> 음절간 구분자로 공백을 2개 이상 넣으면 안됨.\n") + ";" + std::string(65, '-') +
         "\n";
}

TEST(SpacingCorrectionList, AnUnsortedFileIsRewrittenSortedInTheSecondForm) {
  qdtest::TempDir dir;
  const std::string path =
      dir.write("jov-asp.dic", "; list\n" + K("초원 위$") + "\n;note\n" + K("는방법 2") + "\n" +
                                   K("저 푸른 초원$") + "\n");
  ASSERT_EQ(LoadSpacingCorrectionList(path.c_str()), 0);
  // Sorted by their EUC-KR bytes: 는 (B4C2) < 저 (C0FA) < 초 (C3CA).
  const std::string expected = ExpectedHeader() + K("는방법") + "\t2\n" + K("저푸른초원") +
                               "\t62\n" + K("초원위") + "\t4\n" + ";" + std::string(65, '-') + "\n";
  EXPECT_EQ(qdtest::read_file(path), expected);
  // The rewritten file reads back to the same list, and stays as it is.
  const auto before = Entries();
  ASSERT_EQ(LoadSpacingCorrectionList(path.c_str()), 0);
  EXPECT_EQ(Entries(), before);
  EXPECT_EQ(qdtest::read_file(path), expected);
  // No temporary file is left beside it.
  EXPECT_EQ(qdtest::read_file(path + ".XXXXXX"), "");
}

TEST(SpacingCorrectionList, WhenTheRewriteFailsTheOldFileStaysAndTheSortedListServes) {
  qdtest::TempDir dir;
  const std::string text = "; list\nzz 1\naa 1\n";
  // A read-only directory takes no new file; for root, who may write
  // there all the same, a name that leaves no room for the new file's
  // suffix (a file name has at most 255 bytes) fails the same way.
  const bool root = geteuid() == 0;
  const std::string path = dir.write(root ? std::string(250, 'j') : "jov-asp.dic", text);
  if (!root) {
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
  }
  EXPECT_EQ(LoadSpacingCorrectionList(path.c_str()), 0);
  chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(qdtest::read_file(path), text);
  EXPECT_EQ(Entries(),
            (std::vector<std::pair<std::string, std::string>>{{"aa", "1"}, {"zz", "1"}}));
}

TEST(SpacingCorrectionList, AMissingFileLeavesNoList) {
  qdtest::TempDir dir;
  SetSpacingCorrectionListLoaded(true);
  EXPECT_EQ(LoadSpacingCorrectionList(dir.file("none.dic").c_str()), -1);
  EXPECT_FALSE(SpacingCorrectionListLoaded());
  EXPECT_TRUE(SpacingCorrections().empty());
  EXPECT_EQ(FindSpacingCorrection("abc"), nullptr);
}

TEST(SpacingCorrectionList, ReadingStopsAtTheEntryLimit) {
  std::string text = "; list\n";
  for (std::size_t i = 0; i < kMaxSpacingCorrections + 5; ++i) {
    text += "w" + std::to_string(100000 + i) + " 1\n";
  }
  EXPECT_EQ(ParseSpacingCorrections(text).size(), kMaxSpacingCorrections);
}

TEST(SpacingCorrectionList, TheSearchFindsTheEntryThatIsAPrefixOfTheText) {
  qdtest::TempDir dir;
  const std::string path = dir.write("jov-asp.dic", "; list\nab 1\nabd 1\nb 0\ncde 2\n");
  ASSERT_EQ(LoadSpacingCorrectionList(path.c_str()), 0);
  EXPECT_EQ(FindSpacingCorrection("abcd"), nullptr); // not loaded yet
  SetSpacingCorrectionListLoaded(true);
  struct Case {
    const char* text;
    const char* found; // null: none
  };
  const Case cases[] = {{"abcd", "ab"},  {"abdx", "abd"}, {"bzz", "b"},
                        {"cdef", "cde"}, {"cd", nullptr}, {"a", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SpacingCorrection* found = FindSpacingCorrection(c.text);
    if (c.found == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->joined, c.found);
    }
  }
}

TEST(SpacingCorrectionList, ADirectoryOfAnyLengthIsRead) {
  qdtest::TempDir dir;
  // Two components of 200 bytes: the path is well over 304 bytes.
  std::string deep = dir.path();
  for (int i = 0; i < 2; ++i) {
    deep += "/" + std::string(200, static_cast<char>('a' + i));
    ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
  }
  deep += "/";
  ASSERT_GT(deep.size(), 304u);
  std::FILE* file = std::fopen((deep + "jov-asp.dic").c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("; list\nabc 1\n", file);
  std::fclose(file);
  LoadSpacingData(deep.c_str(), "bigram.dic");
  EXPECT_TRUE(SpacingCorrectionListLoaded());
  EXPECT_EQ(Entries(), (std::vector<std::pair<std::string, std::string>>{{"abc", "1"}}));
  FreeSpacingCorrectionList();
}

} // namespace
} // namespace qd::hwr::engine
