// The vote counts each position once: a position votes native when its
// known native readings outnumber its known foreign ones, foreign in the
// opposite case, and not at all on a tie.
#include "arabic_names/majority_rules_unknown.h"

#include <memory>

#include "arabic_names/ar_terminal.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

// Two terminal types count as native but only one as foreign; a terminal of some other type is
// neither and has no part in votes, copies or rescaling.
bool IsNative(const AR_Terminal* t) {
  return t->type == NativeDictionaryName || t->type == NativeName;
}
bool IsForeign(const AR_Terminal* t) { return t->type == ForeignName; }
AR_Terminal* At(QD_ChartPosition* p, size_t i) {
  return static_cast<AR_Terminal*>(p->outTerminals[i]);
}

} // namespace

template <typename Visit>
void MajorityRulesUnknown::walk(QD_ChartPosition* start, Visit visit) {
  // Depth first with a stack of its own; the visit may add terminals at the
  // position it is given, whose ends are then walked as well.
  visited[start->index] = true;
  std::vector<QD_ChartPosition*> stack{start};
  while (!stack.empty()) {
    QD_ChartPosition* position = stack.back();
    stack.pop_back();
    visit(position);
    // The size is read after the visit, so terminals it added are seen. Going from last to first
    // puts the first terminal's end on top of the stack, to be walked next.
    for (size_t i = position->outTerminals.size(); i-- > 0;) {
      QD_ChartPosition* end = position->outTerminals[i]->to;
      if (!visited[end->index]) {
        // Marked when pushed, not when popped, so a position reached by several terminals enters
        // the stack once.
        visited[end->index] = true;
        stack.push_back(end);
      }
    }
  }
}

// Counts first, then adds copies in a second walk, so the copies cannot sway the vote. Each walk
// needs its own fresh visited flags, one per position index. The chart is not owned, and the
// pointer stays set for a later reweightEdges, so the chart must still exist then.
void MajorityRulesUnknown::run(QD_Chart* target) {
  chart = target;
  visited.assign(chart->positionCount, false);
  QD_ChartPosition* first = chart->position(0);
  if (first != nullptr) {
    const auto [native, foreign] = getNativeForeignCounts(first);
    visited.assign(chart->positionCount, false);
    if (native != foreign) duplicateEdges(native > foreign, first);
  }
  visited.clear();
}

std::pair<unsigned, unsigned> MajorityRulesUnknown::getNativeForeignCounts(
    QD_ChartPosition* start) {
  unsigned nativeVotes = 0, foreignVotes = 0;
  walk(start, [&](QD_ChartPosition* position) {
    unsigned n = 0, f = 0;
    for (size_t i = 0; i < position->outTerminals.size(); ++i) {
      const AR_Terminal* t = At(position, i);
      if (!t->known) continue;
      n += IsNative(t);
      f += IsForeign(t);
    }
    // The comparison adds 0 or 1: two known native readings against one known foreign one make a
    // single native vote.
    nativeVotes += n > f;
    foreignVotes += f > n;
  });
  return {nativeVotes, foreignVotes};
}

void MajorityRulesUnknown::duplicateEdges(bool nativeMajority, QD_ChartPosition* start) {
  walk(start, [&](QD_ChartPosition* position) {
    bool hasNative = false, hasForeign = false;
    AR_Terminal* minority = nullptr;
    const size_t count = position->outTerminals.size();
    for (size_t i = 0; i < count; ++i) {
      AR_Terminal* t = At(position, i);
      hasNative |= IsNative(t);
      hasForeign |= IsForeign(t);
      if (minority == nullptr && (nativeMajority ? IsForeign(t) : IsNative(t))) minority = t;
    }
    // Only a position that has the minority's kind and lacks the majority's gets a copy. Unlike
    // the vote, this check also counts readings that are not known.
    if (count == 0 || (hasNative && hasForeign) || minority == nullptr) return;
    // With a native majority, a lone foreign reading of weight 0.5 gains a native twin of weight
    // 0.4 over the same span. The token info is duplicated because each terminal owns its own.
    auto copy = std::make_unique<AR_Terminal>(minority->text, 0.8 * minority->weight,
                                              nativeMajority ? NativeName : ForeignName, false);
    copy->translation = minority->translation;
    copy->translationScore = minority->translationScore;
    if (minority->tokenInfo) copy->tokenInfo = std::make_unique<TokenInfo>(*minority->tokenInfo);
    chart->addTerminal(minority->from, minority->to, std::move(copy));
  });
}

void MajorityRulesUnknown::reweightEdges(bool nativeMajority, QD_ChartPosition* start) {
  if (chart == nullptr || start == nullptr) return;
  visited.assign(chart->positionCount, false);
  walk(start, [&](QD_ChartPosition* position) {
    const size_t count = position->outTerminals.size();
    if (count < 2) return;
    double a = 0, b = 0;
    for (size_t i = 0; i < count; ++i) {
      a += IsNative(At(position, i));
      b += IsForeign(At(position, i));
    }
    // A reading of the majority's kind gets twice the factor of the other kind, and the factors of
    // all native and foreign readings here sum to 1. With a native majority, one native and two
    // foreign readings get 1/2 and 1/4 each: 1/2 + 2 * 1/4 = 1. If both counts are 0, neither
    // factor is applied.
    const double nativeFactor = nativeMajority ? 1 / (a + 0.5 * b) : 1 / (2 * b + a);
    const double foreignFactor = nativeMajority ? 1 / (2 * a + b) : 1 / (b + 0.5 * a);
    for (size_t i = 0; i < count; ++i) {
      AR_Terminal* t = At(position, i);
      if (IsNative(t)) {
        t->weight *= nativeFactor;
      } else if (IsForeign(t)) {
        t->weight *= foreignFactor;
        if (t->hasTranslation) t->translationScore *= foreignFactor;
      }
    }
  });
  visited.clear();
}

} // namespace internal
} // namespace kyt
} // namespace qd
