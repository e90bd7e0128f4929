#include "qd_abspath.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? buffer : "";
}

// Runs each test inside a fresh directory tree <tmp>/a/b and returns to the
// original working directory afterwards.
class AbsPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    original_ = CurrentDirectory();
    ASSERT_FALSE(original_.empty());
    base_ = dir_.path() + "/a/b";
    ASSERT_EQ(mkdir((dir_.path() + "/a").c_str(), 0700), 0);
    ASSERT_EQ(mkdir(base_.c_str(), 0700), 0);
    ASSERT_EQ(chdir(base_.c_str()), 0);
    base_ = CurrentDirectory(); // as getcwd spells it (symbolic links resolved)
    parent_ = base_.substr(0, base_.rfind('/'));
  }
  void TearDown() override { ASSERT_EQ(chdir(original_.c_str()), 0); }

  qdtest::TempDir dir_;
  std::string original_, base_, parent_;
};

struct Case {
  const char* path;
  std::string expected; // empty: the call fails
};

void Check(const std::vector<Case>& cases, size_t size) {
  for (const Case& c : cases) {
    std::vector<char> out(size + 1, '#');
    bool ok = qd_abspath(c.path, out.data(), size);
    EXPECT_EQ(out[size], '#') << "wrote past the buffer for " << c.path;
    if (c.expected.empty()) {
      EXPECT_FALSE(ok) << c.path;
    } else {
      EXPECT_TRUE(ok) << c.path;
      if (ok) {
        EXPECT_EQ(std::string(out.data()), c.expected) << c.path;
      }
    }
  }
}

TEST_F(AbsPathTest, ResolvesComponentsAgainstTheWorkingDirectory) {
  Check(
      {
          {"c/./d", base_ + "/c/d"},
          {"../x", parent_ + "/x"},
          {"/etc//hosts", "/etc/hosts"},
          {"c", base_ + "/c"},
          {"", base_ + "/"},
          {"./", base_ + "/"},
          {".//.//c", base_ + "/c"},
          {"c//d/", base_ + "/c/d/"},
          {"c/../d", base_ + "/d"},
          {"..//../y", parent_.substr(0, parent_.rfind('/')) + "/y"},
          {"c/..", base_ + "/c/.."}, // a trailing ".." is literal
          {"c/.", base_ + "/c/."},
          {"...", base_ + "/..."},
          {"/", "/"},
          {"///", "/"},
          {"/../x", ""}, // ".." from the root
          {nullptr, ""},
      },
      PATH_MAX);
}

TEST_F(AbsPathTest, ADotDotThatWouldReachTheRootFails) {
  // From <tmp>/a/b, one ".." per level below the root except the last works.
  std::string up;
  size_t depth = 0;
  for (char ch : base_) depth += ch == '/';
  for (size_t i = 1; i < depth; ++i) up += "../";
  std::string ok_path = up + "x", failing_path = up + "../x";
  std::string expected = base_;
  for (size_t i = 1; i < depth; ++i) expected = expected.substr(0, expected.rfind('/'));
  Check({{ok_path.c_str(), expected + "/x"}, {failing_path.c_str(), ""}}, PATH_MAX);
}

TEST_F(AbsPathTest, ResultsThatDoNotFitFail) {
  const size_t n = base_.size();
  // "c/d" needs n + 4 characters and the terminator.
  Check({{"c/d", ""}}, n + 4);
  Check({{"c/d", base_ + "/c/d"}}, n + 5);
  Check({{"", ""}, {"c", ""}}, n + 1); // the working directory fits, its '/' does not
  Check({{"", base_ + "/"}}, n + 2);
  Check({{"c", ""}}, n); // not even the working directory fits
  Check({{"c", ""}}, 0);
}

TEST_F(AbsPathTest, MoreThan200ComponentsFail) {
  std::string path_200, path_201;
  for (int i = 0; i < 199; ++i) path_200 += "c/";
  path_201 = path_200 + "c/c";
  path_200 += "c";
  std::string expected = base_;
  for (int i = 0; i < 200; ++i) expected += "/c";
  Check({{path_200.c_str(), expected}, {path_201.c_str(), ""}}, 4096);
}

} // namespace
