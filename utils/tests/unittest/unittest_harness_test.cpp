/*
 * Runs small sets of recorded procedures through the unit test harness and checks what it prints,
 * returns and calls. Procedure feeds chosen conditions to the harness and writes its own calls to
 * a log, while RunSet runs a set and captures both output streams. The passed and failed counters
 * are shared by all sets in the process, so the fixture clears them before each case. The last two
 * cases cover the directory options, first the accepted forms and then the ones that end the
 * process.
 */
#include "qd_unittest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// The counters are process-wide; every case starts them from zero so that
// the summaries it checks do not depend on the cases run before it.
class UnitTestHarness : public testing::Test {
 protected:
  void SetUp() override {
    QD_UnitTest::m_passed = 0;
    QD_UnitTest::m_failed = 0;
  }
};

// A procedure that records the given conditions and logs its calls.
class Procedure : public QD_UnitTest {
 public:
  // The log is borrowed and must outlive the procedure, whose destructor still writes to it. The
  // cases therefore declare the log before the set. With hooks false, SetUp and TearDown still run
  // but leave no entry.
  Procedure(std::string name, std::vector<std::string>* log, std::vector<bool> conditions = {},
            bool hooks = true)
      : name_(std::move(name)), log_(log), conditions_(std::move(conditions)), hooks_(hooks) {}
  // This entry is how a case sees when the set deletes a procedure it was given.
  ~Procedure() override { log_->push_back(name_ + ".deleted"); }
  void SetUp() override {
    if (hooks_) log_->push_back(name_ + ".SetUp");
  }
  void TearDown() override {
    if (hooks_) log_->push_back(name_ + ".TearDown");
  }
  void RunTest() override {
    log_->push_back(name_ + ".RunTest");
    // Normally adds nothing. If the set were not current during the run, the extra entry would
    // break the comparison of the whole log.
    if (QD_UnitTestSet::GetCurrentSet() == nullptr) log_->push_back("no current set");
    // A failing condition formats "got %d" with 3 and so reports "got 3"; a passing one has an
    // empty format.
    for (bool c : conditions_) TestOneCondition(c, "check.cpp", 12, "x == 2", c ? "" : "got %d", 3);
  }

 private:
  std::string name_;
  std::vector<std::string>* log_;
  std::vector<bool> conditions_;
  bool hooks_;
};

// Runs a set of procedures and returns its status with both outputs.
struct RunResult {
  int status;
  std::string out, err;
};
// Both captures must start before the run, and reading each one ends it, which lets the next call
// capture again.
RunResult RunSet(QD_UnitTestSet& set) {
  CaptureStdout();
  CaptureStderr();
  RunResult r;
  r.status = set.RunTests();
  r.out = GetCapturedStdout();
  r.err = GetCapturedStderr();
  return r;
}

TEST_F(UnitTestHarness, ReportsFailuresAndSummary) {
  std::vector<std::string> log;
  QD_UnitTestSet set;
  set.AddTest(new Procedure("A", &log, {true, true, false, true}));
  RunResult r = RunSet(set);
  EXPECT_EQ(r.status, 1);
  // Three passes print three dashes and the failure prints none here. All four conditions count
  // towards the line of 50, which leaves 50 - 4 = 46 spaces.
  EXPECT_EQ(r.out, "\n\n---" + std::string(46, ' ') + "\t[4]\n");
  EXPECT_EQ(r.err,
            "\nFAILED at check.cpp:12: x == 2 ... got 3"
            "\nSTATUS: [3] out of [4] tests passed\n\n");
}

TEST_F(UnitTestHarness, AllPassingSummaryGoesToStandardOutput) {
  std::vector<std::string> log;
  QD_UnitTestSet set;
  set.AddTest(new Procedure("A", &log, std::vector<bool>(50, true)));
  RunResult r = RunSet(set);
  EXPECT_EQ(r.status, 0);
  // The 50th condition ends a progress line; the summary then pads a full line.
  EXPECT_EQ(r.out, "\n\n" + std::string(50, '-') + "\t[50]\n" + std::string(50, ' ') +
                       "\t[50]\n\nSTATUS: [50] out of [50] tests passed\n\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(UnitTestHarness, RunsProceduresLastAddedFirstAndDeletesThem) {
  std::vector<std::string> log;
  QD_UnitTestSet set;
  set.AddTest(new Procedure("A", &log));
  set.AddTest(new Procedure("B", &log));
  set.AddTest(new Procedure("C", &log, {}, false));
  EXPECT_EQ(QD_UnitTestSet::GetCurrentSet(), nullptr);
  RunSet(set);
  EXPECT_EQ(QD_UnitTestSet::GetCurrentSet(), nullptr);
  // Each procedure is deleted right after its own run, before the next one is set up. C was added
  // without hooks and so logs two entries.
  const std::vector<std::string> expected = {"C.RunTest",  "C.deleted", "B.SetUp", "B.RunTest",
                                             "B.TearDown", "B.deleted", "A.SetUp", "A.RunTest",
                                             "A.TearDown", "A.deleted"};
  EXPECT_EQ(log, expected);

  // The counters are never reset: a second run reports the sums.
  QD_UnitTest::TestOneCondition(false, "f", 1, "c", "");
  // This set is empty and the procedures above had no conditions, so the 1 in the summary is the
  // direct call just made.
  QD_UnitTestSet second;
  RunResult r = RunSet(second);
  EXPECT_NE(r.err.find("STATUS: [0] out of [1] tests passed"), std::string::npos);
}

TEST_F(UnitTestHarness, ReadsDirectoryOptions) {
  // The first case has its option at index 0, so no program name is skipped. Unknown words are
  // passed over, the last of a repeated option wins, and "-SD" or a bare "sd" is no option.
  const struct {
    std::vector<const char*> args;
    const char *source, *temp, *root;
  } cases[] = {
      {{"-sd", "src"}, "src", nullptr, nullptr},
      {{"prog", "-td", "/tmp/t", "x", "-rd", "/root/d"}, nullptr, "/tmp/t", "/root/d"},
      {{"prog", "-sd", "a", "-sd", "b"}, "b", nullptr, nullptr},
      {{"prog", "-SD", "a", "sd"}, nullptr, nullptr, nullptr},
      {{}, nullptr, nullptr, nullptr},
  };
  // The getters return null for an option that was not given, and a std::string must not be built
  // from null, so null is compared first.
  auto same = [](const char* a, const char* b) {
    return (!a && !b) || (a && b && std::string(a) == b);
  };
  for (const auto& c : cases) {
    std::vector<char*> argv;
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    QD_UnitTestSet set;
    set.ProcessCommandArguments(static_cast<int>(argv.size()), argv.data());
    EXPECT_TRUE(same(set.GetSourceDir(), c.source)) << c.args.size();
    EXPECT_TRUE(same(set.GetTempDir(), c.temp)) << c.args.size();
    EXPECT_TRUE(same(set.GetQDRootDir(), c.root)) << c.args.size();
  }

  // 255 characters still fit.
  std::string longest(255, 'd');
  char* argv[] = {const_cast<char*>("-rd"), longest.data()};
  QD_UnitTestSet set;
  set.ProcessCommandArguments(2, argv);
  EXPECT_EQ(std::string(set.GetQDRootDir()), longest);
}

TEST_F(UnitTestHarness, RefusesMissingOrOverlongDirectoriesDeathTest) {
  // In this style the child process runs the test program again and repeats this case up to the
  // statement that should exit.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const char* option : {"-sd", "-td", "-rd"}) {
    char* last[] = {const_cast<char*>("prog"), const_cast<char*>(option)};
    QD_UnitTestSet set;
    // The option is the last argument, so no directory follows it. The anchors make the pattern
    // cover the whole error output.
    EXPECT_EXIT(set.ProcessCommandArguments(2, last), testing::ExitedWithCode(EXIT_FAILURE),
                std::string("^") + option + " must be followed by a directory\\.\n$");

    // One character more than the longest accepted directory.
    std::string too_long(256, 'x');
    char* argv[] = {const_cast<char*>(option), too_long.data()};
    EXPECT_EXIT(set.ProcessCommandArguments(2, argv), testing::ExitedWithCode(EXIT_FAILURE),
                std::string("^") + option + " directory is longer than 255 characters\\.\n$");
  }
}

} // namespace
