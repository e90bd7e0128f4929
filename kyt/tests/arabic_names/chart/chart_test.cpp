// The chart: positions, ownership of what is put into it, rules in order and
// the ranking of complete spanning edges.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arabic_names/chart/chart.h"
#include "qd_kyt_exceptions.h"

namespace {

// The units are all the same letter because only the length matters here. A text of n units has
// the positions 0 to n, so Text(3) spans from 0 to 3.
qd_ustring Text(size_t length) { return qd_ustring(length, 0x0628); }

// Records its destruction in a shared log, so tests see what the chart frees
// and in which order.
using Log = std::vector<std::string>;

// An edge with a fixed score and a name that doubles as its translation, so a ranking can be read
// back as a list of names. It leaves `complete` alone; a test that wants the edge among the
// results sets it before handing the edge over.
class TestEdge : public QD_ChartEdge {
 public:
  TestEdge(std::string name, double score, Log* log = nullptr)
      : name_(std::move(name)), score_(score), log_(log) {
    // Widens the name unit by unit, and Name() narrows it again. The round trip holds for the
    // ASCII names used here.
    result_.translation = qd_ustring(name_.begin(), name_.end());
  }
  ~TestEdge() override {
    // The log is optional for edges, since the ranking tests don't watch destruction.
    if (log_) log_->push_back("edge " + name_);
  }
  // Points into the edge itself, so a result can be read only while the edge, and thus the chart
  // owning it, is alive.
  QD_ChartResult* getResult() override { return &result_; }
  double getScore() override { return score_; }

 private:
  std::string name_;
  double score_;
  // Not owned. It is written to from the destructor, so the log has to be declared before the
  // chart and outlive it.
  Log* log_;
  QD_ChartResult result_;
};

class TestTerminal : public QD_ChartTerminal {
 public:
  // Unlike TestEdge, this needs a real log: the destructor writes to it without a null check.
  TestTerminal(std::string name, Log* log) : name_(std::move(name)), log_(log) {}
  ~TestTerminal() override { log_->push_back("terminal " + name_); }

 private:
  std::string name_;
  Log* log_;
};

class TestRule : public QD_ChartRule {
 public:
  TestRule(std::string name, Log* log) : name_(std::move(name)), log_(log) {}
  void run(QD_Chart* chart) override {
    // The position count in the entry shows that the rule was handed the chart it belongs to.
    log_->push_back("run " + name_ + " over " + std::to_string(chart->positionCount));
  }
  ~TestRule() override { log_->push_back("rule " + name_); }

 private:
  std::string name_;
  Log* log_;
};

std::string Name(const QD_ChartResult* r) {
  return std::string(r->translation.begin(), r->translation.end());
}

// One edge to add. `from` and `to` are position indices, so over three units only 0 to 3 spans the
// text.
struct EdgeSpec {
  const char* name;
  size_t from, to;
  bool complete;
  double score;
};

TEST(Chart, ResultsAreTheCompleteSpanningEdgesBestFirst) {
  // Every comparison with NaN is false, so a bare descending comparison gives no consistent order.
  // The last case adds the NaN edge first and expects 0.3, 0.1, NaN, so it can't pass by keeping
  // the insertion order.
  const double nan = std::nan("");
  struct Case {
    const char* what;
    std::vector<EdgeSpec> edges;
    unsigned n;
    std::vector<std::string> expected;
  } cases[] = {
      {"none asked for", {{"a", 0, 3, true, 0.5}}, 0, {}},
      {"only partial edges", {{"a", 0, 2, true, 0.9}, {"b", 1, 3, true, 0.9}}, 5, {}},
      {"spanning but incomplete", {{"a", 0, 3, false, 0.9}, {"b", 0, 3, true, 0.1}}, 5, {"b"}},
      {"by descending score",
       {{"a", 0, 3, true, 0.2}, {"b", 0, 3, true, 0.7}, {"c", 0, 3, true, 0.4}},
       5,
       {"b", "c", "a"}},
      {"equal scores in the order added",
       {{"a", 0, 3, true, 0.5},
        {"b", 0, 3, true, 0.9},
        {"c", 0, 3, true, 0.5},
        {"d", 0, 3, true, 0.5}},
       5,
       {"b", "a", "c", "d"}},
      {"at most n",
       {{"a", 0, 3, true, 0.2}, {"b", 0, 3, true, 0.7}, {"c", 0, 3, true, 0.4}},
       2,
       {"b", "c"}},
      {"a score that is not a number ranks last",
       {{"a", 0, 3, true, nan}, {"b", 0, 3, true, 0.1}, {"c", 0, 3, true, 0.3}},
       5,
       {"c", "b", "a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QD_Chart chart(Text(3));
    // Makes all four positions up front; the createPos calls below then return these same objects.
    for (size_t i = 0; i <= 3; ++i) chart.createPos(i);
    for (const EdgeSpec& e : c.edges) {
      auto edge = std::make_unique<TestEdge>(e.name, e.score);
      // Has to be set before the move, which leaves `edge` empty.
      edge->complete = e.complete;
      chart.addEdge(chart.createPos(e.from), chart.createPos(e.to), std::move(edge));
    }
    std::vector<std::string> got;
    // The names are copied out while the chart still owns the edges behind the results.
    for (const QD_ChartResult* r : chart.getResults(c.n)) got.push_back(Name(r));
    EXPECT_EQ(got, c.expected);
  }
}

TEST(Chart, PositionsAreMadeOnceAndOnlyInsideTheText) {
  QD_Chart chart(Text(4));
  EXPECT_EQ(chart.positionCount, 5u);
  EXPECT_EQ(chart.position(2), nullptr) << "the constructor makes no position";
  QD_ChartPosition* p = chart.createPos(2);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->index, 2u);
  EXPECT_EQ(chart.createPos(2), p);
  EXPECT_NE(chart.createPos(4), nullptr);
  // Four units end at position 4, so 5 is the first index outside and gives null rather than an
  // error.
  EXPECT_EQ(chart.createPos(5), nullptr);
  EXPECT_EQ(chart.position(5), nullptr);

  QD_Chart empty{qd_ustring()};
  EXPECT_EQ(empty.positionCount, 1u);
  QD_ChartPosition* only = empty.createPos(0);
  ASSERT_NE(only, nullptr);
  EXPECT_EQ(empty.createPos(1), nullptr);
  auto edge = std::make_unique<TestEdge>("e", 1.0);
  edge->complete = true;
  empty.addEdge(only, only, std::move(edge));
  ASSERT_EQ(empty.getResults(3).size(), 1u) << "position 0 is both first and last";
}

TEST(Chart, SymbolsAreLinkedIntoThePositionsTheySpan) {
  Log log;
  QD_Chart chart(Text(2));
  QD_ChartPosition* p0 = chart.createPos(0);
  QD_ChartPosition* p2 = chart.createPos(2);
  auto t = std::make_unique<TestTerminal>("t", &log);
  // The raw pointer is taken before the move gives the terminal to the chart; the checks below
  // compare addresses with it.
  QD_ChartTerminal* tp = t.get();
  chart.addTerminal(p0, p2, std::move(t));
  auto e = std::make_unique<TestEdge>("e", 1.0);
  QD_ChartEdge* ep = e.get();
  e->children.push_back(tp);
  chart.addEdge(p0, p2, std::move(e));
  EXPECT_EQ(tp->from, p0);
  EXPECT_EQ(tp->to, p2);
  EXPECT_EQ(ep->from, p0);
  EXPECT_EQ(ep->to, p2);
  EXPECT_EQ(p0->outTerminals, std::vector<QD_ChartTerminal*>{tp});
  EXPECT_EQ(p2->inTerminals, std::vector<QD_ChartTerminal*>{tp});
  EXPECT_EQ(p0->outEdges, std::vector<QD_ChartEdge*>{ep});
  EXPECT_EQ(p2->inEdges, std::vector<QD_ChartEdge*>{ep});
  // An edge is entered only as outgoing at its start and incoming at its end, never the other way
  // round.
  EXPECT_TRUE(p0->inEdges.empty() && p2->outEdges.empty());
  EXPECT_FALSE(tp->complete);
}

TEST(Chart, ResultsBeforeTheFirstPositionExistAreEmpty) {
  QD_Chart chart(Text(2));
  EXPECT_TRUE(chart.getResults(10).empty());
}

// A symbol added outside the text (a null position from createPos past the
// end) or backwards is refused with an error, and the chart still frees it.
TEST(Chart, AnAdditionOutsideTheTextThrowsAndTheSymbolIsStillFreed) {
  struct Case {
    const char* what;
    // In a text of two units, 2 to 1 uses two valid positions, so that case fails on the order
    // alone.
    long from, to; // -1: the null position past the text
  } cases[] = {
      {"null start", -1, 1}, {"null end", 0, -1}, {"both null", -1, -1}, {"backwards", 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log log;
    {
      QD_Chart chart(Text(2));
      // Index 3 lies past the last position of two units, so createPos returns the null that the
      // case needs.
      auto at = [&](long i) { return i < 0 ? chart.createPos(3) : chart.createPos(size_t(i)); };
      EXPECT_THROW(
          chart.addTerminal(at(c.from), at(c.to), std::make_unique<TestTerminal>("t", &log)),
          qd::kyt::TranslatorComputationException);
      EXPECT_THROW(chart.addEdge(at(c.from), at(c.to), std::make_unique<TestEdge>("e", 1.0, &log)),
                   qd::kyt::TranslatorComputationException);
      // A refused symbol must leave no link behind in a position. Positions that the case never
      // created are null and are skipped.
      for (size_t i = 0; i < chart.positionCount; ++i) {
        if (QD_ChartPosition* p = chart.position(i)) {
          EXPECT_TRUE(p->outEdges.empty() && p->inEdges.empty() && p->outTerminals.empty() &&
                      p->inTerminals.empty());
        }
      }
      // Nothing has been destroyed yet: the chart took ownership despite the throw and holds both
      // symbols until its own end.
      EXPECT_TRUE(log.empty());
    }
    // The terminal was added first, yet the edge is freed first.
    EXPECT_EQ(log, (Log{"edge e", "terminal t"}));
  }
}

// Terminals and edges are added alternately, so the final log can tell freeing by kind from
// freeing in order of addition.
TEST(Chart, RulesRunOnceInOrderAndEverythingIsFreedRulesFirst) {
  Log log;
  {
    QD_Chart chart(Text(1));
    chart.addTerminal(chart.createPos(0), chart.createPos(1),
                      std::make_unique<TestTerminal>("t1", &log));
    chart.addEdge(chart.createPos(0), chart.createPos(1),
                  std::make_unique<TestEdge>("e1", 1.0, &log));
    chart.addTerminal(chart.createPos(0), chart.createPos(1),
                      std::make_unique<TestTerminal>("t2", &log));
    chart.addEdge(chart.createPos(0), chart.createPos(1),
                  std::make_unique<TestEdge>("e2", 1.0, &log));
    chart.rules.push_back(std::make_unique<TestRule>("r1", &log));
    chart.rules.push_back(std::make_unique<TestRule>("r2", &log));
    chart.applyRules();
  }
  // One unit gives two positions, hence "over 2". After the rules go the edges, then the
  // terminals, each kind in the order it was added.
  EXPECT_EQ(log, (Log{"run r1 over 2", "run r2 over 2", "rule r1", "rule r2", "edge e1", "edge e2",
                      "terminal t1", "terminal t2"}));
}

} // namespace
