// Consecutive dictionary names and the garbage between them are
// transliterated together as one text; names outside the dictionary are
// transliterated one by one and marked as transliterated.
#include "arabic_names/full_edges.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "arabic_names/ar_singleton.h"
#include "arabic_names/ar_token_edges.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

constexpr unsigned kArabic = 2;
constexpr unsigned kEnglish = 11;
constexpr double kSwitchPenalty = 0.49;
constexpr double kTie = 1e-12;

// A switch from native to foreign material, or from foreign to native or to
// a title, lowers the score; nothing after a title or an initial does.
bool Penalised(unsigned previous, unsigned type) {
  const bool nativeBefore = previous == NativeDictionaryName || previous == NativeName;
  if (nativeBefore) return type == ForeignName || type == PersonTitle;
  if (previous == ForeignName)
    return type == NativeDictionaryName || type == NativeName || type == PersonTitle;
  return false;
}

unsigned TypeOf(const QD_ChartSymbol* symbol) {
  return static_cast<const AR_Common*>(symbol)->type;
}
AR_Terminal* TerminalOf(const AR_Common* edge) {
  return static_cast<AR_Terminal*>(edge->children[0]);
}

// Orders scores that are not numbers last, like the chart does.
double Key(double score) {
  return std::isnan(score) ? -std::numeric_limits<double>::infinity() : score;
}

} // namespace

double AR_FullEdge::getScore() {
  if (cachedScore) return *cachedScore;
  cachedScore = std::make_unique<double>(1.0);
  if (children.empty()) return 1.0;
  double score = 1.0;
  score *= static_cast<QD_ChartEdge*>(children[0])->getScore();
  unsigned previous = Garbage; // garbage children are transparent
  for (size_t i = 1; i < children.size(); ++i) {
    if (TypeOf(children[i - 1]) != Garbage) previous = TypeOf(children[i - 1]);
    score *= static_cast<QD_ChartEdge*>(children[i])->getScore();
    if (Penalised(previous, TypeOf(children[i]))) score *= kSwitchPenalty;
  }
  *cachedScore = score;
  return score;
}

void MakeFullEdges::run(QD_Chart* target) {
  chart = target;
  collected.clear();
  ranking.clear();
  enumerated = 0;
  transliterations.clear();
  QD_ChartPosition* first = chart->position(0);
  if (first == nullptr) return;

  // The best product of edge scores from each position to a path's end,
  // from the last position down (edges never lead backwards). The penalty
  // only lowers a score, so this bounds every completion.
  const size_t count = chart->positionCount;
  bestAhead.assign(count, 1.0);
  pruning = true;
  for (size_t i = count; i-- > 0;) {
    const QD_ChartPosition* p = chart->position(i);
    if (p == nullptr) continue;
    double best = -1.0;
    for (QD_ChartEdge* e : p->outEdges) {
      if (e->to == p) continue;
      const double s = e->getScore();
      if (!(s >= 0)) pruning = false;
      best = std::max(best, s * bestAhead[e->to->index]);
    }
    bestAhead[i] = best < 0 ? 1.0 : best;
  }

  std::vector<QD_ChartSymbol*> path;
  recrun(first, path, PathScore());

  QD_ChartPosition* last = chart->createPos(count - 1);
  for (auto& [number, edge] : collected) {
    AR_FullEdge* e = edge.get();
    chart->addEdge(first, last, std::move(edge));
    e->complete = true;
  }
  collected.clear();
  ranking.clear();
  transliterations.clear();
}

bool MakeFullEdges::cannotEnter(double score) const {
  return ranking.size() >= kMaxFullEdges && !(Key(score) > ranking.begin()->first);
}

void MakeFullEdges::recrun(QD_ChartPosition* position, std::vector<QD_ChartSymbol*>& path,
                           PathScore sofar) {
  // The bound is a product taken in another order than the scores, so it
  // may differ from a completion's score in the last places: scores within
  // kTie of the weakest kept count as ties, and a later tie never enters.
  if (pruning && ranking.size() >= kMaxFullEdges &&
      Key(sofar.score * bestAhead[position->index]) <= ranking.begin()->first * (1 + kTie))
    return;
  // An edge that ends where it starts (an empty token) is not followed: the
  // walk would never end.
  bool leadsOn = false;
  for (size_t i = 0; i < position->outEdges.size(); ++i) {
    auto* edge = static_cast<AR_Common*>(position->outEdges[i]);
    if (edge->to == position) continue;
    leadsOn = true;
    PathScore next = sofar;
    if (path.empty()) {
      next.score = 1.0 * edge->getScore();
    } else {
      if (sofar.last != Garbage) next.previous = sofar.last;
      next.score *= edge->getScore();
      if (Penalised(next.previous, edge->type)) next.score *= kSwitchPenalty;
    }
    next.last = edge->type;
    path.push_back(edge);
    recrun(edge->to, path, next);
    path.pop_back();
  }
  if (!leadsOn && !path.empty()) addAllFullEdges(path, sofar.score);
}

void MakeFullEdges::addAllFullEdges(const std::vector<QD_ChartSymbol*>& path, double pathScore) {
  // Every alternative of the path has its score and comes later than what
  // is kept.
  if (cannotEnter(pathScore)) return;
  recAdd(0, path, Values());
}

bool MakeFullEdges::offer(std::unique_ptr<AR_FullEdge> edge) {
  const double score = edge->getScore();
  if (cannotEnter(score)) return false;
  const size_t number = enumerated++;
  ranking.emplace(Key(score), number);
  collected.emplace(number, std::move(edge));
  if (ranking.size() > kMaxFullEdges) {
    collected.erase(ranking.begin()->second);
    ranking.erase(ranking.begin());
  }
  return true;
}

const std::vector<qd_ustring>& MakeFullEdges::transliterate(const qd_ustring& text) {
  auto found = transliterations.find(text);
  if (found != transliterations.end()) return found->second;
  std::vector<qd_ustring> results;
  ARSingleton::GetTheSingleton()->Transliterate(sourceDomain, targetDomain, text.c_str(),
                                                entityType, results);
  return transliterations.emplace(text, std::move(results)).first->second;
}

bool MakeFullEdges::recAdd(size_t at, const std::vector<QD_ChartSymbol*>& path, Values v) {
  if (at == path.size()) {
    auto edge = std::make_unique<AR_FullEdge>(path);
    const double score = edge->getScore();
    auto result = std::make_unique<QD_ChartResult>();
    result->translation = std::move(v.translated);
    result->confidence = score;
    result->improved = std::move(v.improved);
    result->improvementConfidence = v.score;
    result->unknownIndices = std::move(v.unknown);
    result->tokenInfo = std::move(v.tokens);
    result->languagesOfOrigin = std::move(v.languages);
    result->originSpanCount = v.spans.size();
    result->originSpans = std::move(v.spans);
    edge->result = std::move(result);
    return offer(std::move(edge));
  }

  const auto* edge = static_cast<const AR_Common*>(path[at]);
  const size_t before = v.translated.size();
  switch (edge->type) {
  case NativeDictionaryName: {
    const AR_Terminal* t = TerminalOf(edge);
    v.pending += t->text;
    v.improved += t->text;
    v.score *= t->weight;
    if (t->tokenInfo) v.tokens.push_back(t->tokenInfo.get());
    break;
  }
  case NativeName: {
    const AR_Terminal* t = TerminalOf(edge);
    v.improved += t->text;
    v.score *= t->weight;
    if (t->tokenInfo) v.tokens.push_back(t->tokenInfo.get());
    const std::vector<qd_ustring>& xs = transliterate(t->text);
    if (xs.empty()) return recAdd(at + 1, path, std::move(v));
    for (const qd_ustring& x : xs) {
      Values w = v;
      w.translated += x;
      w.languages.push_back(kArabic);
      w.spans.insert(w.spans.end(), {before, before + x.size()});
      w.unknown.insert(w.unknown.end(), {before, before + x.size()});
      if (!recAdd(at + 1, path, std::move(w))) return false;
    }
    return true;
  }
  case Garbage: {
    const AR_Terminal* t = TerminalOf(edge);
    (v.pending.empty() ? v.translated : v.pending) += t->text;
    v.improved += t->text;
    v.score *= t->weight;
    if (t->tokenInfo) v.tokens.push_back(t->tokenInfo.get());
    break;
  }
  case ForeignName:
  case PersonTitle:
  case Initial: {
    const QD_ChartResult* r = edge->result.get();
    if (r == nullptr) break;
    if (edge->type == ForeignName) {
      v.languages.push_back(kEnglish);
      v.spans.insert(v.spans.end(), {before, before + r->translation.size()});
    }
    for (size_t u : r->unknownIndices) v.unknown.push_back(before + u);
    v.translated += r->translation;
    v.improved += r->improved;
    v.score *= r->improvementConfidence;
    v.tokens.insert(v.tokens.end(), r->tokenInfo.begin(), r->tokenInfo.end());
    break;
  }
  default: break;
  }

  // Flush the pending native run before anything but another dictionary
  // name or garbage, and at the end of the path.
  if (v.pending.empty()) return recAdd(at + 1, path, std::move(v));
  const bool lastEdge = at + 1 == path.size();
  const unsigned next = lastEdge ? 0 : TypeOf(path[at + 1]);
  if (!lastEdge && (next == NativeDictionaryName || next == Garbage))
    return recAdd(at + 1, path, std::move(v));
  const std::vector<qd_ustring> xs = transliterate(v.pending);
  v.pending.clear();
  if (xs.empty() || xs[0].empty()) return recAdd(at + 1, path, std::move(v)); // the run is dropped
  const size_t start = v.translated.size();
  for (const qd_ustring& x : xs) {
    Values w = v;
    w.translated += x;
    w.languages.push_back(kArabic);
    w.spans.insert(w.spans.end(), {start, start + x.size()});
    if (!recAdd(at + 1, path, std::move(w))) return false;
  }
  return true;
}

} // namespace internal
} // namespace kyt
} // namespace qd
