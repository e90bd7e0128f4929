// Behaviours built thread-safe and shared by threads: copying between two
// behaviours both ways at once, copying from one whose substitute changes,
// and counting problems from many threads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "problem_solver.h"
#include "support/stub_encodings.h"
#include "thread_stress.h"
#include "unicode_lib_behavior.h"
#include "utf_encodings.h"

namespace {

// Stands in for a converter's solver: input put back is dropped, and each InsertOutput replaces
// what was recorded, so output holds the last insertion alone.
template <class In, class Out>
struct RecordingSolver : ProblemSolver<In, Out> {
  std::vector<Out> output;
  void InsertInput(const In*, const In*) override {}
  void InsertOutput(const Out* b, const Out* e) override { output.assign(b, e); }
};

// The bytes the behaviour writes for a character the target cannot hold.
std::string bytes_for_unrepresentable(UnicodeLibBehavior& behavior) {
  // Its substitute "#!" differs from each text the tests set, so a result of "#!" shows that the
  // behaviour had no substitute of its own.
  static unicode_test::StubByteEncoding target(
      TextEncodingID::Unknown(), reinterpret_cast<const unsigned char*>("#!"), nullptr);
  RecordingSolver<unsigned int, char> solver;
  unsigned int text[] = {0x1F600};
  Char32ToCharCharacterNotInRepertoire problem(Char32Encoding::UTF32(), target, solver, text,
                                               text + 1, text + 1, nullptr, nullptr, 0);
  behavior.HandleCharacterNotInRepertoire(problem);
  return std::string(solver.output.begin(), solver.output.end());
}

} // namespace

// Two threads copy in opposite directions, the order in which taking one object's lock and then
// the other's would deadlock. Such a hang ends the process after 30 seconds instead of blocking
// the run.
TEST(BehaviorThreads, CopyBothWaysAtOnceEnds) {
  UnicodeLibBehavior a(true);
  UnicodeLibBehavior b(true);
  a.SetExternalSubstitute("a");
  b.SetExternalSubstitute("b");
  stress::run_or_report_deadlock(2, [&](int t) {
    for (int i = 0; i < 20000; ++i) t == 0 ? a.Copy(b) : b.Copy(a);
  });
  // Which text survives depends on the interleaving, and the two objects may even have swapped; a
  // mixture or an empty text fails.
  for (UnicodeLibBehavior* behavior : {&a, &b}) {
    std::string substitute = bytes_for_unrepresentable(*behavior);
    EXPECT_TRUE(substitute == "a" || substitute == "b") << substitute;
  }
}

TEST(BehaviorThreads, CopyWhileTheSourceChangesTakesAWholeSnapshot) {
  UnicodeLibBehavior source(true);
  UnicodeLibBehavior copy(true);
  const std::vector<std::string> substitutes = {"?", "[missing]", "*", "<>"};
  // Filled by thread 1 alone and read after the join, so it needs no lock.
  std::vector<std::string> seen;
  stress::run_together(2, [&](int t) {
    for (int i = 0; i < 5000; ++i) {
      if (t == 0) {
        source.SetExternalSubstitute(substitutes[i % substitutes.size()].c_str());
        source.SetAutoDetectTieBreakLevel(static_cast<unsigned char>(i % 100));
      } else {
        copy.Copy(source);
        // Thread 1 is also the one that writes copy, so this reads a settled object; 5000 rounds
        // give 100 samples.
        if (i % 50 == 0) seen.push_back(bytes_for_unrepresentable(copy));
      }
    }
  });
  for (const std::string& s : seen) {
    bool known = s == "#!"; // the source's substitute was not set yet
    for (const std::string& candidate : substitutes) known = known || s == candidate;
    EXPECT_TRUE(known) << s;
  }
}

TEST(BehaviorThreads, CountingFromEightThreadsLosesNothing) {
  error_count_behavior behavior(true);
  constexpr int kThreads = 8;
  constexpr int kProblems = 2000;
  stress::run_together(kThreads, [&](int) {
    // Solver and problem belong to each thread, which leaves the behaviour as the one object they
    // contend for.
    RecordingSolver<unsigned short, unsigned int> solver;
    // A high surrogate with nothing after it, which is ill-formed UTF-16.
    unsigned short in[] = {0xD800};
    Char16ToChar32IllegalByteRange problem(Char16Encoding::UTF16(), Char32Encoding::UTF32(), solver,
                                           in, in + 1, in + 1, nullptr, nullptr);
    for (int i = 0; i < kProblems; ++i) behavior.HandleIllegalByteRange(problem);
  });
  // 8 threads times 2000 problems make 16000; a lost increment would leave the count lower.
  EXPECT_EQ(behavior.error_count(), kThreads * kProblems);
}
