// The head class of every ending key, the input from which the ending
// decompositions are generated and checked: one line per key of
// ending_keys.txt, in its order, with the class character of the key's
// head component.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace qd::hwr::engine {
namespace {

const std::string kDataDir = QD_HWR_DATA_DIR "/";

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    lines.push_back(line);
  }
  return lines;
}

TEST(EndingHeadClasses, OneClassPerEndingKeyInKeyOrder) {
  const std::vector<std::string> keys = Lines(kDataDir + "ending_keys.txt");
  const std::vector<std::string> lines = Lines(kDataDir + "ending_head_classes.txt");
  ASSERT_EQ(keys.size(), 1358u);
  ASSERT_EQ(lines.size(), keys.size());
  std::map<std::string, std::string> classOf;
  std::map<std::string, int> counts;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t tab = lines[i].find('\t');
    ASSERT_NE(tab, std::string::npos) << lines[i];
    EXPECT_EQ(lines[i].substr(0, tab), keys[i]) << "line " << i + 1;
    const std::string cls = lines[i].substr(tab + 1);
    EXPECT_TRUE(cls.size() == 1 && std::string("ABCDE13").find(cls) != std::string::npos)
        << lines[i];
    classOf[keys[i]] = cls;
    ++counts[cls];
  }
  const std::map<std::string, int> expected = {{"A", 428}, {"B", 735}, {"C", 71},
                                               {"D", 15},  {"1", 71},  {"3", 38}};
  EXPECT_EQ(counts, expected);
  // The heads of the entries whose whole decomposition is fixed.
  const std::vector<std::pair<const char*, const char*>> telling = {
      {"ㄴ", "C"},     {"ㄴ가라는", "C"}, {"지조차", "B"}, {"아야겠다", "A"},
      {"려면요", "B"}, {"기", "D"},       {"래", "A"},     {"ㅂ니다", "A"},
  };
  for (const auto& [key, cls] : telling) {
    EXPECT_EQ(classOf[key], cls) << key;
  }
}

} // namespace
} // namespace qd::hwr::engine
