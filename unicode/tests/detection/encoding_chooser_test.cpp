// The encoding chooser, driven through an auto-detecting encoding of the
// tests' own over candidates whose detectors follow a script: when it
// commits, what it guesses, how ties are broken and what it reports.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "detection/detection_fixtures.h"
#include "unicode_lib_behavior.h"

using namespace detection_test;

namespace {

// Runs an auto-detecting encoding over scripted candidates and checks the choice, its rating, the
// report on standard error and what each candidate was shown. A table row holds the candidates,
// the input with its window cuts and the expected results. The loop builds the encodings, has the
// chooser decide through ActualInputEncoding, then drains the source so that the winner decodes
// the whole input. The capture of standard error must surround the decision, and the source must
// go before the allocator is checked. Two more tests decide through a sink, which holds input back
// until a candidate is chosen.
struct Candidate {
  const char* name;
  Script script;
};

Script starting(int start) {
  Script s;
  s.start = start;
  return s;
}
// One score per window scanned: {0, 0, -2} ties with a rival at 0 for two windows and falls behind
// on the third.
Script scanning(std::vector<int> scores) {
  Script s;
  s.scanScores = std::move(scores);
  return s;
}
Script tieBreaking(int start, int tie) {
  Script s;
  s.start = start;
  s.tieBreakScore = tie;
  return s;
}
// The finish score needs its flag set as well, since any int, 0 included, could be a real score.
Script finishing(int finish) {
  Script s;
  s.hasFinishScore = true;
  s.finishScore = finish;
  return s;
}

struct Row {
  const char* what;
  std::vector<Candidate> candidates;
  std::string input;
  // Offsets into the input at which windows end, counted from its start: {2, 4, 6} on "hello
  // world" gives "he", "ll", "o " and then the rest. An empty list leaves the input whole.
  std::vector<std::size_t> cuts;
  bool messages;
  unsigned char level;
  // The index also picks the name in the expected report and the one candidate that may have
  // decoded anything.
  int chosen;                 // index of the chosen candidate
  int rating;                 // ActualRating
  bool guessed;               // chosen at the end of the input
  // Independent of guessed: a choice at the end of the input is still sure when one candidate
  // leads, be it by score or by tie-break. It is false where the best candidates stay equal to the
  // last and the earlier one is taken.
  bool sure;                  // "Chose" rather than "Assuming"
  std::size_t examined;       // bytes examined when the choice was made
  std::vector<int> scores;    // final scores, per candidate
  std::vector<int> ties;      // final tie-break scores, per candidate
  // A candidate below the best score expects 0 here, and so do all of them when the best score has
  // a single holder.
  std::vector<int> tieBreaks; // TieBreak calls, per candidate
};

// Declared apart from its definition to carry the attribute, which has the compiler check the
// arguments from the second on against the format.
std::string line(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string line(const char* format, ...) {
  // vsnprintf cuts longer text to 255 characters and a terminator, so a candidate's name has to
  // stay short for the whole line to be compared.
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

std::string expected_report(const Row& row) {
  // With messages off the expectation is the empty string, so such a row also proves that nothing
  // else was written to standard error.
  if (!row.messages) return "";
  std::string r = line(row.sure ? "Chose encoding %s\n" : "Assuming encoding %s\n",
                       row.candidates[row.chosen].name);
  // The cast gives the argument the signed type that %zd expects.
  r += line("  %zd bytes examined\n", static_cast<ssize_t>(row.examined));
  for (std::size_t i = 0; i < row.candidates.size(); ++i) {
    // The tie-break column depends on the choice falling at the end of the input, not on a tie:
    // where the end itself separates alpha (-1) from beta (0), both lines still show a tie-breaker
    // of 0.
    if (row.guessed)
      r += line("%15s: %11d, %11d tie-breaker\n", row.candidates[i].name, row.scores[i],
                row.ties[i]);
    else
      r += line("%15s: %11d\n", row.candidates[i].name, row.scores[i]);
  }
  return r;
}

} // namespace

TEST(EncodingChooser, CommitsGuessesAndBreaksTies) {
  // The expected rating is the best final score, and the tie-break does not alter it: alpha and
  // beta tied at 0 with tie-breaks -1 and 0 give beta a rating of 0. INT_MIN is an ordinary lowest
  // score, so two candidates that both hold it tie and go through the tie-break like others.
  const Row rows[] = {
      {"empty input assumes the earliest candidate that starts at 0",
       {{"UTF-16", starting(INT_MIN)}, {"alpha", starting(0)}, {"beta", starting(0)}},
       "",
       {},
       true,
       100,
       1,
       0,
       true,
       false,
       0,
       {INT_MIN, 0, 0},
       {0, 0, 0},
       {0, 1, 1}},
      {"a unique best commits on the first window",
       {{"alpha", scanning({-1})}, {"beta", starting(0)}},
       "hello world",
       {4},
       true,
       100,
       1,
       0,
       false,
       true,
       4,
       {-1, 0},
       {0, 0},
       {0, 0}},
      {"a lead on a later window commits there",
       {{"alpha", scanning({0, 0, -2})}, {"beta", starting(0)}},
       "hello world",
       {2, 4, 6},
       true,
       100,
       1,
       0,
       false,
       true,
       6,
       {-2, 0},
       {0, 0},
       {0, 0}},
      {"a tie to the end is broken by the tie-break scores",
       {{"alpha", tieBreaking(0, -1)}, {"beta", tieBreaking(0, 0)}, {"gamma", tieBreaking(-1, 7)}},
       "abc",
       {1},
       true,
       100,
       1,
       0,
       true,
       true,
       3,
       {0, 0, -1},
       {-1, 0, 0},
       {1, 1, 0}},
      {"candidates still equal after the tie-break give the earlier one",
       {{"alpha", tieBreaking(0, -2)}, {"beta", tieBreaking(0, -2)}},
       "abc",
       {},
       true,
       100,
       0,
       0,
       true,
       false,
       3,
       {0, 0},
       {-2, -2},
       {1, 1}},
      {"only the holders of the best score take part in the tie-break",
       {{"alpha", tieBreaking(-1, 9)},
        {"beta", tieBreaking(0, -3)},
        {"gamma", tieBreaking(0, -1)},
        {"delta", tieBreaking(-1, 9)}},
       "xyz",
       {2},
       true,
       40,
       2,
       0,
       true,
       true,
       3,
       {-1, 0, 0, -1},
       {0, -3, -1, 0},
       {0, 1, 1, 0}},
      {"messages stay off unless the behaviour asks for them",
       {{"alpha", scanning({-1})}, {"beta", starting(0)}},
       "hello world",
       {4},
       false,
       100,
       1,
       0,
       false,
       true,
       4,
       {-1, 0},
       {0, 0},
       {0, 0}},
      {"candidates that never see their marker tie at the lowest score",
       {{"UTF-16", starting(INT_MIN)}, {"UTF-32", starting(INT_MIN)}},
       "xy",
       {},
       true,
       100,
       0,
       INT_MIN,
       true,
       false,
       2,
       {INT_MIN, INT_MIN},
       {0, 0},
       {1, 1}},
      {"the end of the input can separate the candidates",
       {{"alpha", finishing(-1)}, {"beta", starting(0)}},
       "ab",
       {1},
       true,
       100,
       1,
       0,
       true,
       true,
       2,
       {-1, 0},
       {0, 0},
       {0, 0}},
      {"a negative best is the rating",
       {{"alpha", starting(-3)}, {"beta", starting(-5)}},
       "zzzz",
       {},
       true,
       100,
       0,
       -3,
       false,
       true,
       4,
       {-3, -5},
       {0, 0},
       {0, 0}},
      {"a later candidate with a higher score wins over an earlier lowest one",
       {{"UTF-32", starting(INT_MIN)}, {"UTF-16", scanning({1})}, {"alpha", starting(0)}},
       std::string("\xFE\xFF\x00\x41\x00\x42", 6),
       {4},
       true,
       100,
       1,
       1,
       false,
       true,
       4,
       {INT_MIN, 1, 0},
       {0, 0, 0},
       {0, 0, 0}},
      {"no decision on fewer than four bytes, so that a split mark is seen",
       {{"alpha", starting(0)}, {"UTF-32", scanning({INT_MIN, INT_MIN, INT_MIN, 1})}},
       std::string("\xFF\xFE\x00\x00\x41", 5),
       {1, 2, 3, 4},
       true,
       100,
       1,
       1,
       false,
       true,
       4,
       {0, 1},
       {0, 0},
       {0, 0}},
      {"three bytes in all are decided at the end",
       {{"alpha", starting(0)}, {"beta", starting(-1)}},
       "abc",
       {1, 2},
       true,
       100,
       0,
       0,
       true,
       true,
       3,
       {0, -1},
       {0, 0},
       {0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Owning pointers keep each encoding at a fixed address while the vector grows, so the raw
    // pointers collected beside them stay valid. Both vectors follow the row's order, which is
    // what row.chosen indexes.
    std::vector<std::unique_ptr<ScriptedEncoding>> candidates;
    std::vector<const CharEncoding*> pointers;
    for (const Candidate& c : row.candidates) {
      candidates.push_back(std::make_unique<ScriptedEncoding>(c.name, c.script));
      pointers.push_back(candidates.back().get());
    }
    TestAutoDetect detecting(pointers);
    UnicodeLibBehavior behavior(false);
    behavior.SetDisplayAutoDetectMessages(row.messages);
    behavior.SetAutoDetectTieBreakLevel(row.level);
    WindowedSource input(row.input, row.cuts);
    // The input is the one object handed to Source that knows the behaviour, so the message switch
    // and the tie-break level reach the chooser through it.
    input.SetBehavior(&behavior);
    CountingAllocator allocator;
    // Capturing starts before the source exists, so the report is caught whether the decision
    // falls in Source or in the call after it.
    testing::internal::CaptureStderr();
    std::unique_ptr<ToUnicodeSource> source(detecting.Source(input, allocator));
    // Asked before any character is read, so the choice has to be complete here, with the report
    // already written.
    const TextEncoding* chosen = source->ActualInputEncoding();
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(chosen, candidates[row.chosen].get());
    EXPECT_EQ(source->ActualRating(), row.rating);
    EXPECT_EQ(report, expected_report(row));

    for (std::size_t i = 0; i < candidates.size(); ++i) {
      const Record& r = candidates[i]->record;
      // Losers are held to this too: each candidate must have seen exactly the examined prefix,
      // for example "hello " when the choice falls at 6 bytes.
      EXPECT_EQ(r.scanned, row.input.substr(0, row.examined)) << i;
      EXPECT_TRUE(r.beginsConsistent) << i;
      // A commit on an earlier window must leave Finish uncalled; a guess calls it once on each
      // candidate, including those far behind.
      EXPECT_EQ(r.finishes, row.guessed ? 1 : 0) << i;
      EXPECT_EQ(r.tieBreaks, row.tieBreaks[i]) << i;
      // The level is recorded by a TieBreak call, so without one there is nothing to compare.
      if (r.tieBreaks != 0) {
        EXPECT_EQ(r.tieBreakLevel, row.level) << i;
      }
    }
    // Every byte, examined or not, is decoded once, by the chosen encoding.
    std::vector<unsigned int> text = drain(*source);
    // Each code is narrowed back to a char, which lets bytes such as 0xFE compare equal to the
    // input.
    EXPECT_EQ(std::string(text.begin(), text.end()), row.input);
    for (std::size_t i = 0; i < candidates.size(); ++i)
      EXPECT_EQ(candidates[i]->decoded, static_cast<int>(i) == row.chosen ? row.input : "") << i;
    // The source is destroyed first because its blocks come from the allocator, which must then
    // have none outstanding.
    source.reset();
    EXPECT_EQ(allocator.Outstanding(), 0u);
  }
}

// The same choices through the sink: the report, the choice and the order
// of what reaches the target.
TEST(EncodingChooser, SinkChoosesAsTheSourceDoes) {
  // The first Put leaves alpha level with beta at 0, the second drops it to -1, so the choice
  // falls on the second.
  ScriptedEncoding alpha("alpha", scanning({0, -1}));
  ScriptedEncoding beta("beta");
  TestAutoDetect detecting({&alpha, &beta});
  UnicodeLibBehavior behavior(false);
  behavior.SetDisplayAutoDetectMessages(true);
  StringChar32Sink target;
  target.SetBehavior(&behavior);
  CountingAllocator allocator;
  testing::internal::CaptureStderr();
  {
    // The inner scope ends the sink's life before the report is read and the allocator is checked.
    std::unique_ptr<CharSink> sink(detecting.Sink(target, allocator));
    sink->Put("ab", nullptr);
    // Two bytes and a tie settle nothing, so the sink must hold "ab" back.
    EXPECT_EQ(target.size(), 0u);
    sink->Put("cd", nullptr);
    // Beta now leads at four bytes, and the held "ab" must arrive ahead of "cd".
    EXPECT_EQ(target.size(), 4u);
    sink->Put("ef", nullptr);
    sink->Flush();
  }
  std::string report = testing::internal::GetCapturedStderr();
  // Four bytes, not six: "ef" came after the choice. The lines have no tie-break column because
  // the choice was not made at the end.
  EXPECT_EQ(report, line("Chose encoding %s\n  %zd bytes examined\n%15s: %11d\n%15s: %11d\n",
                         "beta", static_cast<ssize_t>(4), "alpha", -1, "beta", 0));
  EXPECT_EQ(std::string(target.data(), target.data() + target.size()), "abcdef");
  EXPECT_EQ(beta.decoded, "abcdef");
  EXPECT_EQ(alpha.decoded, "");
  EXPECT_EQ(allocator.Outstanding(), 0u);
}

// The sink's SetBehavior reaches its chooser: switching the messages on
// after the sink was made is heard at the decision.
TEST(EncodingChooser, SinkBehaviourReachesTheChooser) {
  // Neither candidate has a script of its own, so they tie and the earlier, alpha, is assumed.
  ScriptedEncoding alpha("alpha");
  ScriptedEncoding beta("beta");
  TestAutoDetect detecting({&alpha, &beta});
  UnicodeLibBehavior quiet(false);
  UnicodeLibBehavior loud(false);
  loud.SetDisplayAutoDetectMessages(true);
  StringChar32Sink target;
  target.SetBehavior(&quiet);
  CountingAllocator allocator;
  std::unique_ptr<CharSink> sink(detecting.Sink(target, allocator));
  sink->SetBehavior(&loud);
  // One byte is too few to decide on, so the decision waits for Flush and falls inside the
  // capture.
  testing::internal::CaptureStderr();
  sink->Put("x", nullptr);
  sink->Flush();
  std::string report = testing::internal::GetCapturedStderr();
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test; the score lines are left unchecked.
  EXPECT_EQ(report.rfind("Assuming encoding alpha\n", 0), 0u) << report;
}
