// Breaking the cycles of arcs that consume nothing.
//
// A quantified group of anchors, word constraints or look-aheads leaves, once
// the empty arcs are gone, cycles made only of constraint arcs: ^ and $,
// look-behind and look-ahead colour tests, lookahead entries. The constraint
// passes move such arcs towards pre or post across their neighbours and would
// carry them round a cycle for ever.
//
// A path that goes round such a cycle tests more constraints at one position
// than the same path with the round cut out, so the cut path matches whenever
// the full one does: only paths that visit each state of the cycle at most
// once are needed. Each strongly connected set of states (over constraint
// arcs) is therefore unrolled: from each state where paths enter it, a tree
// of fresh copies spells out every path through the set that repeats no
// state, each copy keeping the arcs by which paths leave the set. The arcs
// inside the set are then dropped, and the states that no path enters any
// more with them. The copies only end in arcs that leave the set, so no
// cycle of constraint arcs is left.
//
// Unrolling is exponential in the worst case; it is bounded by a number of
// new states and reports REG_ESPACE beyond it. Real patterns make sets of two
// to a few states.
#include <algorithm>
#include <climits>
#include <unordered_map>
#include <vector>

#include "regex/nfa.h"
#include "regex/nfa_constraint_loops.h"

namespace qd::vxpcore::internal {

namespace {

// Most states one call may add, and the largest set it unrolls.
constexpr int kMaxNewStates = 10000;
constexpr size_t kMaxSetSize = 1000;

// The kinds of arc that consume nothing, as a set over the kinds' characters:
// the sweeps below test every arc of the automaton.
constexpr unsigned long long kind_bit(int kind) { return 1ULL << (kind - 64); }
constexpr unsigned long long kZeroWidthHigh = kind_bit(ARC_EMPTY) | kind_bit(ARC_BOL) |
                                              kind_bit(ARC_AHEAD) | kind_bit(ARC_BEHIND) |
                                              kind_bit(ARC_LACON);
static_assert(ARC_EOL < 64 && ARC_LACON >= 64 && ARC_EMPTY < 128 && ARC_BOL < 128 &&
                  ARC_AHEAD < 128 && ARC_BEHIND < 128 && ARC_PLAIN >= 64 && ARC_PLAIN < 128,
              "every kind but '$' lies in 64..127");

bool zero_width(int kind) {
  if (kind == ARC_EOL) return true;
  const unsigned high = static_cast<unsigned>(kind) - 64u;
  return high < 64u && ((kZeroWidthHigh >> high) & 1u) != 0;
}

// Zero-width arcs of every kind, self-loops included.
int zero_width_arcs(const RegNfa* nfa) {
  return arcs_of(nfa, ARC_EMPTY) + arcs_of(nfa, ARC_BOL) + arcs_of(nfa, ARC_EOL) +
         arcs_of(nfa, ARC_AHEAD) + arcs_of(nfa, ARC_BEHIND) + arcs_of(nfa, ARC_LACON);
}

// Whether, by the automaton's arc counts, fewer than two zero-width arcs
// join states other than pre and post; a cycle of them (or a state that
// LoopBreaker::needed would keep) needs two. Pre without in-arcs and post
// without out-arcs lie on no cycle, so their arcs do not count.
bool too_few_zero_width(const RegNfa* nfa) {
  if (nfa->pre->nins != 0 || nfa->post->nouts != 0) return false;
  int n = zero_width_arcs(nfa) - nfa->constraint_selfloops;
  for (const RegArc* a = nfa->pre->outs; a != nullptr && n >= 2; a = a->outchain) {
    if (zero_width(a->type)) n--;
  }
  for (const RegArc* a = nfa->post->ins; a != nullptr && n >= 2; a = a->inchain) {
    if (zero_width(a->type) && a->from != nfa->pre) n--; // pre's were counted above
  }
  return n < 2;
}

class LoopBreaker {
 public:
  // `whole_sweep` makes the first sweep visit every state.
  LoopBreaker(RegNfa* nfa, bool whole_sweep) : nfa_(nfa), whole_sweep_(whole_sweep) {}

  // Only states that both enter and leave by zero-width arcs (self-loops
  // aside) can lie on a cycle of them, and only if those arcs come from and
  // go to such states. False when fewer than two states pass both tests,
  // the common case, which then needs nothing more.
  //
  // The first sweep counts the zero-width out-arcs to other states that it
  // has seen; once that reaches the automaton's count of zero-width arcs
  // that are not constraint self-loops (an upper bound: empty self-loops are
  // in it), no later state can pass, and the sweep ends there.
  bool needed() {
    std::vector<RegState*> marked; // in chain order, like the states
    int left = whole_sweep_ ? INT_MAX : zero_width_arcs(nfa_) - nfa_->constraint_selfloops;
    for (RegState* s = nfa_->states; s != nullptr && left > 0; s = s->next) {
      int outs = 0;
      for (const RegArc* a = s->outs; a != nullptr; a = a->outchain) {
        if (zero_width(a->type) && a->to != s) outs++;
      }
      if (outs == 0) continue;
      left -= outs;
      if (zerowidth_neighbour(s, true)) {
        s->tmp = s;
        marked.push_back(s);
      }
    }
    for (RegState* s : marked) {
      if (zerowidth_neighbour(s, false, true) && zerowidth_neighbour(s, true, true))
        states_.push_back(s);
    }
    for (RegState* s : marked) s->tmp = nullptr;
    return states_.size() >= 2;
  }

  // Whether `s` has a zero-width out-arc (or in-arc) from another state,
  // among the marked ones when `marked_only`.
  static bool zerowidth_neighbour(RegState* s, bool in, bool marked_only = false) {
    for (RegArc* a = in ? s->ins : s->outs; a != nullptr; a = in ? a->inchain : a->outchain) {
      RegState* other = in ? a->from : a->to;
      if (zero_width(a->type) && other != s && (!marked_only || other->tmp == other)) return true;
    }
    return false;
  }

  // Live states are numbered apart, below nfa->nstates: the numbers index
  // the candidates.
  void index() {
    index_.assign(static_cast<size_t>(nfa_->nstates), -1);
    for (size_t i = 0; i < states_.size(); i++)
      index_[static_cast<size_t>(states_[i]->no)] = static_cast<int>(i);
  }

  void run() {
    index();
    components();
    std::vector<std::vector<int>> members(ncomp_);
    for (size_t i = 0; i < states_.size(); i++) members[comp_[i]].push_back(static_cast<int>(i));
    for (const std::vector<int>& set : members) {
      if (set.size() < 2) continue;
      if (set.size() > kMaxSetSize) {
        seterr(nfa_->v, REG_ESPACE);
        return;
      }
      unrollset(set);
      if (nfa_->v->err != 0) return;
    }
  }

 private:
  // The candidate's position; -1 for any other state, including the copies
  // made by an earlier unrolling.
  int at(const RegState* s) const {
    const size_t no = static_cast<size_t>(s->no);
    return no < index_.size() && index_[no] >= 0 && states_[index_[no]] == s ? index_[no] : -1;
  }

  bool internal(const RegArc* a) const {
    if (!zero_width(a->type)) return false;
    const int from = at(a->from);
    const int to = at(a->to);
    return from >= 0 && to >= 0 && comp_[from] == comp_[to];
  }

  // Strongly connected components of the candidates over zero-width arcs
  // (Tarjan's algorithm, with an explicit stack so that long chains cannot
  // exhaust the real one).
  void components() {
    const size_t n = states_.size();
    std::vector<int> num(n, -1), low(n, 0);
    std::vector<char> onstack(n, 0);
    std::vector<int> stack;
    struct Frame {
      int v;
      RegArc* next;
    };
    std::vector<Frame> calls;
    comp_.assign(n, -1);
    int counter = 0;
    auto visit = [&](int v) {
      num[v] = low[v] = counter++;
      stack.push_back(v);
      onstack[v] = 1;
      calls.push_back(Frame{v, states_[v]->outs});
    };
    for (size_t root = 0; root < n; root++) {
      if (num[root] != -1) continue;
      visit(static_cast<int>(root));
      while (!calls.empty()) {
        const int v = calls.back().v;
        RegArc* a = calls.back().next;
        while (a != nullptr && (!zero_width(a->type) || at(a->to) < 0)) a = a->outchain;
        if (a != nullptr) {
          calls.back().next = a->outchain;
          const int w = at(a->to);
          if (num[w] == -1) {
            visit(w);
          } else if (onstack[w]) {
            low[v] = std::min(low[v], num[w]);
          }
          continue;
        }
        calls.pop_back();
        if (!calls.empty()) low[calls.back().v] = std::min(low[calls.back().v], low[v]);
        if (low[v] == num[v]) {
          int w;
          do {
            w = stack.back();
            stack.pop_back();
            onstack[w] = 0;
            comp_[w] = ncomp_;
          } while (w != v);
          ncomp_++;
        }
      }
    }
  }

  struct Member {
    RegState* state;
    std::vector<RegArc*> inside;  // zero-width arcs to states of the set
    std::vector<RegArc*> outside; // every other out-arc
    bool entry = false;           // paths enter the set here
  };

  void unrollset(const std::vector<int>& set) {
    set_.clear();
    place_.clear();
    for (int i : set) {
      RegState* s = states_[i];
      Member m;
      m.state = s;
      for (RegArc* a = s->outs; a != nullptr; a = a->outchain)
        (internal(a) ? m.inside : m.outside).push_back(a);
      m.entry = s->flag != 0;
      for (RegArc* a = s->ins; a != nullptr && !m.entry; a = a->inchain) m.entry = !internal(a);
      place_.emplace(s, set_.size());
      set_.push_back(std::move(m));
    }
    for (const Member& m : set_) {
      if (!m.entry) continue;
      onpath_.assign(1, m.state);
      unroll(m.state, m.state);
      if (nfa_->v->err != 0) return;
    }
    for (const Member& m : set_) {
      for (RegArc* a : m.inside) freearc(nfa_, a);
    }
    for (const Member& m : set_) {
      if (!m.entry) dropstate(nfa_, m.state); // no arc leads here any more
    }
  }

  // Spells out, from `copy` (standing for `orig`), every continuation of the
  // current path inside the set that repeats none of its states.
  void unroll(RegState* orig, RegState* copy) {
    const std::vector<RegArc*>& inside = set_[place_.at(orig)].inside;
    for (size_t i = 0; i < inside.size(); i++) {
      RegState* target = inside[i]->to;
      // One copy per target: the first arc to it brings its parallel arcs.
      bool seen = false;
      for (size_t j = 0; j < i && !seen; j++) seen = inside[j]->to == target;
      if (seen || std::find(onpath_.begin(), onpath_.end(), target) != onpath_.end()) continue;
      if (++created_ > kMaxNewStates) {
        seterr(nfa_->v, REG_ESPACE);
        return;
      }
      RegState* next = newstate(nfa_);
      if (next == nullptr) return;
      for (size_t j = i; j < inside.size(); j++) {
        if (inside[j]->to == target) cparc(nfa_, inside[j], copy, next);
      }
      for (RegArc* a : set_[place_.at(target)].outside) cparc(nfa_, a, next, a->to);
      onpath_.push_back(target);
      unroll(target, next);
      onpath_.pop_back();
      if (nfa_->v->err != 0) return;
    }
  }

  RegNfa* nfa_;
  bool whole_sweep_;
  std::vector<RegState*> states_;
  std::vector<int> index_; // state number -> position in states_
  std::vector<int> comp_;
  int ncomp_ = 0;
  std::vector<Member> set_;                     // the set being unrolled
  std::unordered_map<RegState*, size_t> place_; // its states' positions
  std::vector<RegState*> onpath_;
  int created_ = 0;
};

} // namespace

void breakconstraintloops(RegNfa* nfa) {
  if (nfa->v->err != 0) return;
  if (too_few_zero_width(nfa)) return;
  LoopBreaker breaker(nfa, false);
  if (breaker.needed()) breaker.run();
}

void breakconstraintloops_unhurried(RegNfa* nfa) {
  if (nfa->v->err != 0) return;
  LoopBreaker breaker(nfa, true);
  if (breaker.needed()) breaker.run();
}

} // namespace qd::vxpcore::internal
