// The name cleaner's rewrite loop over a scorer of fixed scores and
// mechanisms of scripted operations: which rewrites it keeps, in what order
// it draws them, and how it rebuilds a text word by word.
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "arabic_names/cleaner/cleaner_coordinator.h"
#include "cleaner_test_support.h"

namespace {

using cleanertest::S8;
using cleanertest::ThrownMessage;
using cleanertest::U8;
using QD_VORLIX::OperationConfidence;

// Scores by table: the lax and the strict score of each text, 0 otherwise.
class TableEvaluator : public QD_VORLIX::Evaluator {
 public:
  explicit TableEvaluator(std::map<std::string, std::pair<double, double>> scores)
      : scores_(std::move(scores)) {}
  // A text missing from the table scores 0, strict or not, so a case has to list each text whose
  // score matters. With {"B", {1, 0}}, "B" gives 1 in the lax call and 0 in the strict one.
  double Score(const qd_ustring& text, bool strict) const override {
    const auto it = scores_.find(S8(text));
    if (it == scores_.end()) {
      return 0;
    }
    return strict ? it->second.second : it->second.first;
  }

 private:
  std::map<std::string, std::pair<double, double>> scores_;
};

// One scripted operation: rewrites the text `from` (the whole text, or one
// word in word mode) into `to`; any other text is left unchanged.
struct Operation {
  // Only reported through TopPriority. The queue serves operations in list order and never sorts
  // them, so a script that mixes priorities must list them in the order it wants them drawn.
  int priority;
  int confidence;
  std::string from, to;
};

// Each queue keeps its own position in the list and reads the operations from the mechanism, so
// one const mechanism can serve many Process calls, but it must outlive its queues. The log is the
// one thing the queues share, and pushing to it takes no lock.
class ScriptedMechanism : public QD_VORLIX::Mechanism {
 public:
  ScriptedMechanism(std::string name, std::vector<Operation> operations, bool words,
                    std::vector<std::string>* log)
      : name_(std::move(name)), operations_(std::move(operations)), words_(words), log_(log) {}

  class ScriptedQueue : public QD_VORLIX::Queue {
   public:
    explicit ScriptedQueue(const ScriptedMechanism* parent) : parent_(parent) {}
    const QD_VORLIX::Mechanism* ParentMechanism() const override { return parent_; }
    bool Empty() const override { return next_ == parent_->operations_.size(); }
    int TopPriority() const override { return Top().priority; }
    OperationConfidence TopConfidence() const override {
      return static_cast<OperationConfidence>(Top().confidence);
    }
    // The attempt is logged before the match is tested, so the log also holds operations that
    // leave the text alone. Apply does not move the queue on; only Pop does.
    qd_ustring Apply(const qd_ustring& text, bool& changed) override {
      if (parent_->log_ != nullptr) {
        parent_->log_->push_back(parent_->name_ + std::to_string(Top().priority));
      }
      changed = S8(text) == Top().from;
      return changed ? U8(Top().to) : text;
    }
    void Pop() override { ++next_; }

   private:
    // No bounds check: the caller must see Empty() return false before it asks for the top or
    // applies it.
    const Operation& Top() const { return parent_->operations_[next_]; }
    const ScriptedMechanism* parent_;
    size_t next_ = 0;
  };

  std::unique_ptr<QD_VORLIX::Queue> CreateQueue() const override {
    return std::make_unique<ScriptedQueue>(this);
  }
  std::string DescriptiveString() const override { return name_; }
  bool OperatesOnWords() const override { return words_; }

 private:
  std::string name_;
  std::vector<Operation> operations_;
  bool words_;
  // Not owned; null turns logging off.
  std::vector<std::string>* log_;
};

struct Cleaned {
  std::string text;
  bool changed;
  int confidence;
};

// Runs one text through a fresh coordinator, so no state passes from one call to the next. The
// evaluator and the mechanisms are handed over by pointer and stay the caller's.
Cleaned Clean(const QD_VORLIX::Evaluator& evaluator,
              const std::vector<const QD_VORLIX::Mechanism*>& mechanisms, const std::string& text,
              int minimum = 1) {
  std::unique_ptr<QD_VORLIX::Coordinator> coordinator =
      QD_VORLIX::Coordinator::Create(QD_ISO15924_Code_enum(160));
  coordinator->SetEvaluator(&evaluator);
  coordinator->SetMechanisms(mechanisms);
  // Both outputs start at values that the unchanged cases do not expect (false and 3), so those
  // cases also show that Process writes them when it keeps nothing.
  bool changed = true;
  OperationConfidence confidence = QD_VORLIX::kOrdinary;
  const qd_ustring out = coordinator->Process(U8(text), static_cast<OperationConfidence>(minimum),
                                              changed, confidence);
  return {S8(out), changed, static_cast<int>(confidence)};
}

TEST(CleanerLoop, KeepsRewritesThatRaiseTheScoreOrAreSure) {
  struct Case {
    const char* what;
    std::map<std::string, std::pair<double, double>> scores;
    std::vector<Operation> operations;
    int minimum;
    std::string input;
    Cleaned expected;
  };
  // The confidence starts at 3 and drops only with a rewrite that raises the score. Operation {1,
  // 2, "A", "B"} reports 3 when B scores 0.2 against 0.5 for A, but 2 when B scores 1. In the
  // minimum case the first operation has confidence 1, below 2, so the loop ends there and the
  // second, which would reach C at 0.9 with confidence 3, is not tried. In the strict case B
  // counts as 0, not 1, and so loses to 0.5.
  const std::vector<Case> cases = {
      {"a perfect name is left alone",
       {{"A", {1, 1}}},
       {{1, 3, "A", "B"}},
       1,
       "A",
       {"A", false, 3}},
      {"a sure rewrite that lowers the score is taken over",
       {{"A", {0.5, 0.5}}, {"B", {0.2, 0.2}}},
       {{1, 2, "A", "B"}},
       1,
       "A",
       {"B", true, 3}},
      {"an ordinary rewrite that lowers the score is dropped",
       {{"A", {0.5, 0.5}}, {"B", {0.2, 0.2}}},
       {{1, 1, "A", "B"}},
       1,
       "A",
       {"A", false, 3}},
      {"an ordinary rewrite that raises the score sets the confidence",
       {{"A", {0.5, 0.5}}, {"B", {0.8, 0.8}}},
       {{1, 1, "A", "B"}},
       1,
       "A",
       {"B", true, 1}},
      {"a rewrite must beat the best score so far",
       {{"A", {0.5, 0.5}}, {"B", {0.8, 0.8}}, {"C", {0.6, 0.6}}},
       {{1, 1, "A", "B"}, {1, 1, "B", "C"}},
       1,
       "A",
       {"B", true, 1}},
      {"a rewrite into a non-name is dropped however sure",
       {{"A", {0.5, 0.5}}, {"B", {-20, -20}}},
       {{1, 3, "A", "B"}},
       1,
       "A",
       {"A", false, 3}},
      {"the loop stops at an operation below the minimum",
       {{"A", {0.5, 0.5}}, {"B", {0.8, 0.8}}, {"C", {0.9, 0.9}}},
       {{1, 1, "A", "B"}, {1, 3, "A", "C"}},
       2,
       "A",
       {"A", false, 3}},
      {"the loop stops at a perfect rewrite",
       {{"A", {0.5, 0.5}}, {"B", {1, 1}}},
       {{1, 2, "A", "B"}, {1, 3, "B", "C"}},
       1,
       "A",
       {"B", true, 2}},
      {"the rewrite is scored strictly",
       {{"A", {0.5, 0.5}}, {"B", {1, 0}}},
       {{1, 1, "A", "B"}},
       1,
       "A",
       {"A", false, 3}},
      {"an empty text is no name and passes through the mechanisms",
       {{"B", {0.7, 0.7}}},
       {{1, 1, "", "B"}},
       1,
       "",
       {"B", true, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TableEvaluator evaluator(c.scores);
    const ScriptedMechanism mechanism("m", c.operations, false, nullptr);
    const Cleaned cleaned = Clean(evaluator, {&mechanism}, c.input, c.minimum);
    EXPECT_EQ(cleaned.text, c.expected.text);
    EXPECT_EQ(cleaned.changed, c.expected.changed);
    EXPECT_EQ(cleaned.confidence, c.expected.confidence);
  }
}

TEST(CleanerLoop, DrawsFromAllMechanismsInPriorityOrder) {
  // "A" is short of perfect and no operation matches it, so nothing ends the loop early and each
  // operation leaves one log entry.
  const TableEvaluator evaluator({{"A", {0.5, 0.5}}});
  std::vector<std::string> log;
  // The queues are merged by their top priorities, the higher first: 5 against 3 draws x5, then 1
  // against 3 draws y3, 1 against 2 draws y2, and x1 is left.
  const ScriptedMechanism x("x", {{5, 1, "-", "-"}, {1, 1, "-", "-"}}, false, &log);
  const ScriptedMechanism y("y", {{3, 1, "-", "-"}, {2, 1, "-", "-"}}, false, &log);
  Clean(evaluator, {&x, &y}, "A");
  EXPECT_EQ(log, (std::vector<std::string>{"x5", "y3", "y2", "x1"}));
  // With one mechanism the order is the queue's own.
  log.clear();
  Clean(evaluator, {&y}, "A");
  EXPECT_EQ(log, (std::vector<std::string>{"y3", "y2"}));
  // Without mechanisms the text comes back as it is.
  const Cleaned none = Clean(evaluator, {}, "A");
  EXPECT_EQ(none.text, "A");
  EXPECT_FALSE(none.changed);
}

TEST(CleanerLoop, WordModeKeepsTheTextBetweenTheWords) {
  // Muhammad scores as a name alone and is not rewritten; fatimah with a
  // final heh is, into fatimah with teh marbuta.
  const std::string muhammad = "\u0645\u062D\u0645\u062F";
  const std::string heh = "\u0641\u0627\u0637\u0645\u0647";
  const std::string marbuta = "\u0641\u0627\u0637\u0645\u0629";
  // Two leading spaces, an Arabic comma, a Latin word with a hyphen and digit, and a final period
  // must all come back in place around the rewritten word.
  const std::string input = "  " + muhammad + "\u060C x-1 " + heh + ".";
  const std::string output = "  " + muhammad + "\u060C x-1 " + marbuta + ".";
  std::vector<std::string> log;
  // The word with heh is not listed, so it scores 0 alone and goes to the mechanism, while
  // muhammad scores 1 and does not. The whole text rises from 0.5 to 1 with the rewrite.
  const TableEvaluator evaluator({{muhammad, {1, 1}}, {input, {0.5, 0.5}}, {output, {1, 1}}});
  // The second operation would turn muhammad into "X" if that word were ever handed over. Both
  // operations have priority 1 and would log the same "w1", so it is the number of entries that
  // tells.
  const ScriptedMechanism words("w", {{1, 2, heh, marbuta}, {1, 2, muhammad, "X"}}, true, &log);
  const Cleaned cleaned = Clean(evaluator, {&words}, input);
  EXPECT_EQ(cleaned.text, output);
  EXPECT_TRUE(cleaned.changed);
  EXPECT_EQ(cleaned.confidence, 2);
  // One application, to the one word that was not perfect.
  EXPECT_EQ(log, (std::vector<std::string>{"w1"}));
}

TEST(CleanerLoop, ManyThreadsOnOneCoordinatorGetOneThreadsResults) {
  // Both steps raise the score, 0.5 to 0.6 to 0.9, so both are kept. Their confidences are 1 and
  // 2, and the lower one is the result.
  const TableEvaluator evaluator({{"A", {0.5, 0.5}}, {"B", {0.6, 0.6}}, {"C", {0.9, 0.9}}});
  // The log is null because eight threads pushing to one vector would be a data race.
  const ScriptedMechanism mechanism("m", {{1, 1, "A", "B"}, {1, 2, "B", "C"}}, false, nullptr);
  std::unique_ptr<QD_VORLIX::Coordinator> coordinator =
      QD_VORLIX::Coordinator::Create(QD_ISO15924_Code_enum(160));
  coordinator->SetEvaluator(&evaluator);
  coordinator->SetMechanisms({&mechanism});
  std::vector<std::thread> threads;
  // Sized before the threads start, and each thread writes only its own element, so the counters
  // need no lock.
  std::vector<int> wrong(8, 0);
  for (int t = 0; t < 8; ++t) {
    // t is captured by value because the loop goes on changing it; the rest is captured by
    // reference and stays alive until the joins below.
    threads.emplace_back([&, t] {
      for (int k = 0; k < 500; ++k) {
        // Both outputs start at the opposite of the expected result, so a call that failed to set
        // them would be counted as wrong.
        bool changed = false;
        OperationConfidence confidence = QD_VORLIX::kCertainty;
        const qd_ustring out =
            coordinator->Process(U8("A"), QD_VORLIX::kOrdinary, changed, confidence);
        if (S8(out) != "C" || !changed || confidence != QD_VORLIX::kOrdinary) {
          ++wrong[t];
        }
      }
    });
  }
  // All threads must be joined before the counters are read and before the locals they refer to
  // are destroyed.
  for (std::thread& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

TEST(CleanerLoop, ProcessWithoutEvaluatorThrows) {
  std::unique_ptr<QD_VORLIX::Coordinator> coordinator =
      QD_VORLIX::Coordinator::Create(QD_ISO15924_Code_enum(160));
  EXPECT_EQ(coordinator->GetEvaluator(), nullptr);
  EXPECT_TRUE(coordinator->GetMechanisms().empty());
  bool changed = false;
  OperationConfidence confidence = QD_VORLIX::kCertainty;
  EXPECT_EQ(ThrownMessage(
                [&] { coordinator->Process(U8("A"), QD_VORLIX::kOrdinary, changed, confidence); }),
            "The name cleaner was asked to process a text before it had an evaluator");
}

TEST(CleanerException, ThrowCutsLongMessagesAtAWholeUtf8Sequence) {
  // 2,000 bytes come back as 1,023, the longest message that is kept.
  EXPECT_EQ(
      ThrownMessage([] { QD_VORLIX::Exception::Throw("%s", std::string(2000, 'a').c_str()); }),
      std::string(1023, 'a'));
  // 1,022 bytes of a, then a two-byte letter that would straddle the cut.
  const std::string straddling = std::string(1022, 'a') + "\u0639" + "tail";
  // The letter would take bytes 1,023 and 1,024, one too many, so it is dropped whole and 1,022
  // bytes remain instead of a broken sequence.
  EXPECT_EQ(ThrownMessage([&] { QD_VORLIX::Exception::Throw("%s", straddling.c_str()); }),
            std::string(1022, 'a'));
  // Here 1,021 bytes and the two of the letter make exactly 1,023, so the letter stays and only
  // the tail is lost.
  const std::string fitting = std::string(1021, 'a') + "\u0639" + "tail";
  EXPECT_EQ(ThrownMessage([&] { QD_VORLIX::Exception::Throw("%s", fitting.c_str()); }),
            std::string(1021, 'a') + "\u0639");
  EXPECT_EQ(ThrownMessage([] { QD_VORLIX::Exception::Throw("n=%d %s", 7, "x"); }), "n=7 x");
}

} // namespace
