// The full-name rule: joins the per-token edges along every path through
// the chart, and every combination of the transliterations of its native
// runs, into candidate translations of the whole name.
//
// A candidate's score is the product of its edges' scores, lowered each time
// the name switches between native and foreign material; the
// transliteration alternatives of one path share its score. The number of
// candidates grows exponentially with the tokens, so the rule keeps only the
// kMaxFullEdges best, ties in the order of the full enumeration, and prunes
// a path as soon as the best score any completion of it could reach cannot
// enter them. A name with fewer candidates gets all of them.
#ifndef KYT_ARABIC_NAMES_FULL_EDGES_H
#define KYT_ARABIC_NAMES_FULL_EDGES_H

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "arabic_names/ar_terminal.h"
#include "arabic_names/chart/chart.h"

namespace qd {
namespace kyt {
namespace internal {

// Children: the per-token edges of one path, in text order.
class AR_FullEdge : public QD_ChartEdge {
 public:
  explicit AR_FullEdge(const std::vector<QD_ChartSymbol*>& path) { children = path; }
  QD_ChartResult* getResult() override { return result.get(); }
  // Computed once and cached.
  double getScore() override;

  std::unique_ptr<QD_ChartResult> result;
  std::unique_ptr<double> cachedScore;
};

class MakeFullEdges : public QD_ChartRule, public AR_Xliterator {
 public:
  // Far above any number of results a caller asks for.
  static constexpr size_t kMaxFullEdges = 2048;

  MakeFullEdges(const QD_Text_Domain& source, const QD_Text_Domain& target, unsigned entity)
      : AR_Xliterator(source, target, entity) {}
  void run(QD_Chart* chart) override;

 private:
  // The values each branch of the building receives as its own copy.
  struct Values {
    qd_ustring translated, improved;
    double score = 1.0;
    std::vector<size_t> unknown;
    std::vector<const TokenInfo*> tokens;
    qd_ustring pending; // a native dictionary run not yet transliterated
    std::vector<unsigned> languages;
    std::vector<size_t> spans;
  };
  // The score of a path so far, made the way AR_FullEdge::getScore makes it.
  struct PathScore {
    double score = 1.0;
    unsigned previous = 3;
    unsigned last = 0; // type of the last edge; 0 for an empty path
  };

  void recrun(QD_ChartPosition* position, std::vector<QD_ChartSymbol*>& path, PathScore sofar);
  void addAllFullEdges(const std::vector<QD_ChartSymbol*>& path, double pathScore);
  // False once the kept candidates are full and this path's score can no
  // longer enter them.
  bool recAdd(size_t at, const std::vector<QD_ChartSymbol*>& path, Values values);
  bool offer(std::unique_ptr<AR_FullEdge> edge);
  bool cannotEnter(double score) const;
  const std::vector<qd_ustring>& transliterate(const qd_ustring& text);

  QD_Chart* chart = nullptr;
  // The best score from each position to the end of any path; none when an
  // edge's score makes the bound unsound (negative or not a number).
  std::vector<double> bestAhead;
  bool pruning = true;
  // Kept candidates by enumeration number; `ranking` holds (score, number)
  // with the weakest first: lowest score, then latest.
  std::map<size_t, std::unique_ptr<AR_FullEdge>> collected;
  struct Weaker {
    bool operator()(const std::pair<double, size_t>& a, const std::pair<double, size_t>& b) const {
      return a.first != b.first ? a.first < b.first : a.second > b.second;
    }
  };
  std::set<std::pair<double, size_t>, Weaker> ranking;
  size_t enumerated = 0;
  std::map<qd_ustring, std::vector<qd_ustring>> transliterations;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
