// The test toolkit's runner of outside programs and its tclsh driver: a
// missing program is a failure naming its package, arguments reach the
// program untouched by any shell, and large inputs and outputs on both
// streams go through without blocking.
#include "process_runner.h"
#include "reference_program.h"
#include "tcl_shell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr char kMissing[] = "qd-no-such-program-7f3a";

TEST(ProcessRunner, MissingProgramFailsNamingItsPackage) {
  qdtest::ProcessOptions options;
  options.package = "qd-some-package";
  const qdtest::ProcessResult run = qdtest::RunProcess({kMissing, "x"}, "input", options);
  EXPECT_FALSE(run.started);
  EXPECT_FALSE(run.ok());
  EXPECT_NE(run.failure.find(kMissing), std::string::npos) << run.failure;
  EXPECT_NE(run.failure.find("Debian package qd-some-package"), std::string::npos) << run.failure;

  const testing::AssertionResult installed = qdtest::ProgramInstalled(kMissing, "qd-some-package");
  EXPECT_FALSE(installed);
  EXPECT_NE(std::string(installed.message()).find("qd-some-package"), std::string::npos);
  std::string output = "stale";
  const testing::AssertionResult ran =
      qdtest::RunReference({kMissing}, "qd-some-package", "", &output);
  EXPECT_FALSE(ran);
  EXPECT_NE(std::string(ran.message()).find("qd-some-package"), std::string::npos);
  EXPECT_EQ(output, "");
  EXPECT_TRUE(qdtest::ProgramInstalled("cat", "coreutils"));
}

// Every byte value, 8 MiB of them: far more than a pipe holds, in and out.
TEST(ProcessRunner, LargeBinaryInputRoundTrips) {
  std::string input(8 << 20, '\0');
  std::mt19937 rng(20261227);
  for (char& b : input) b = static_cast<char>(rng());
  std::string output;
  ASSERT_TRUE(qdtest::RunReference({"cat"}, "coreutils", input, &output));
  EXPECT_TRUE(output == input) << "sizes " << output.size() << " and " << input.size();
}

// A program that fills its error stream before it writes its output must not
// block on either.
TEST(ProcessRunner, BothStreamsAreDrainedTogether) {
  const std::string input(3 << 20, 'x');
  const qdtest::ProcessResult run =
      qdtest::RunProcess({"sh", "-c", "cat >&2; echo done; exit 3"}, input, {"dash"});
  ASSERT_TRUE(run.started);
  EXPECT_EQ(run.errors.size(), input.size());
  EXPECT_EQ(run.output, "done\n");
  EXPECT_EQ(run.exit_status, 3);
  EXPECT_FALSE(run.ok());
  EXPECT_NE(run.failure.find("status 3"), std::string::npos) << run.failure.substr(0, 200);
  EXPECT_FALSE(qdtest::RanSuccessfully(run));
}

// Arguments are passed as they are: quotes, substitutions and separators of
// a shell mean nothing.
TEST(ProcessRunner, ArgumentsReachTheProgramVerbatim) {
  const std::vector<std::string> words = {
      "$(echo injected)",
      "`id`; rm -rf /nonexistent",
      "it's \"quoted\"",
      "a\\b",
      " spaced  ",
      "",
      "*",
      "line\nbreak",
  };
  for (const std::string& word : words) {
    std::string output;
    ASSERT_TRUE(qdtest::RunReference({"printf", "%s", word}, "coreutils", "", &output));
    EXPECT_EQ(output, word);
  }
}

TEST(ProcessRunner, TimeLimitKillsTheProgramAndKeepsItsOutput) {
  qdtest::ProcessOptions options;
  options.timeout_seconds = 0.3;
  const auto start = std::chrono::steady_clock::now();
  const qdtest::ProcessResult run =
      qdtest::RunProcess({"sh", "-c", "echo early; exec sleep 30"}, "", options);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(run.started);
  EXPECT_TRUE(run.timed_out);
  EXPECT_EQ(run.output, "early\n");
  EXPECT_EQ(run.exit_status, 128 + 9);
  EXPECT_NE(run.failure.find("did not finish within 0.3 s"), std::string::npos) << run.failure;
  EXPECT_LT(seconds, 5.0);

  // A program that never stops writing is stopped all the same.
  const qdtest::ProcessResult chatty =
      qdtest::RunProcess({"sh", "-c", "while :; do echo line; done"}, "", options);
  EXPECT_TRUE(chatty.timed_out);
  EXPECT_EQ(chatty.output.rfind("line\n", 0), 0u);
}

TEST(ProcessRunner, OutputLines) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}}, {"a\n", {"a"}}, {"a\nb", {"a", "b"}}, {"\n\n", {"", ""}}, {"a\r\n", {"a\r"}},
  };
  for (const auto& c : cases) EXPECT_EQ(qdtest::OutputLines(c.text), c.lines) << c.text;
}

// A script run twice with its words in $argv and data on its standard
// input; the quoted form keeps every unit, Tcl's special characters too.
TEST(TclShell, ScriptsReadArgumentsAndInputAndQuotingKeepsEveryUnit) {
  const std::u16string text = u"a\"[$x]\\{;}\u00e9\u4e2d\uFFFD\n ";
  const qdtest::TclScript script("set s " + qdtest::TclQuoted(text) +
                                 "\n"
                                 "set line [gets stdin]\n"
                                 "puts \"[lindex $argv 0] $line\"\n"
                                 "foreach c [split $s {}] { puts [scan $c %c] }\n");
  for (const char* word : {"first", "second"}) {
    const qdtest::ProcessResult run = script.Run({word}, "from stdin\n");
    ASSERT_TRUE(qdtest::RanSuccessfully(run));
    const std::vector<std::string> lines = qdtest::OutputLines(run.output);
    ASSERT_EQ(lines.size(), text.size() + 1);
    EXPECT_EQ(lines[0], std::string(word) + " from stdin");
    for (size_t i = 0; i < text.size(); i++) EXPECT_EQ(lines[i + 1], std::to_string(text[i])) << i;
  }
}

TEST(TclShell, ScriptErrorsAndTimeLimitsAreReported) {
  const qdtest::ProcessResult error = qdtest::RunTclScript("error {broken on purpose}");
  EXPECT_TRUE(error.started);
  EXPECT_FALSE(error.ok());
  EXPECT_NE(error.failure.find("broken on purpose"), std::string::npos) << error.failure;

  const qdtest::ProcessResult hang = qdtest::RunTclScript(
      "fconfigure stdout -buffering line\nputs started\nwhile 1 {}", {}, {}, 0.5);
  EXPECT_TRUE(hang.timed_out);
  EXPECT_EQ(hang.output, "started\n");
}

} // namespace
