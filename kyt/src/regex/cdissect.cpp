// Dissection of a candidate match with back references.
//
// Here the automata over-approximate (a back reference stands for anything
// its subexpression could match), so a split point or alternative that the
// DFAs accept may still fail when the back references are compared. The
// dissection therefore backtracks over the tree: a concatenation tries its
// midpoints from the longest left part down (or the shortest up), an
// alternation tries its alternatives in order, a back reference compares its
// repetitions of the referenced text, and an iteration splits its range into
// repetitions of its child. The retry memory, one entry per tree node,
// records where each node stands: the midpoint it tried (as an offset plus
// one), an alternative's state, or whether a back reference or an iteration
// was already matched, so that a retried node resumes instead of starting
// over.
#include <cstdint>
#include <new>
#include <unordered_set>
#include <vector>

#include "regex/executor.h"

namespace qd::kyt::internal {

namespace {

constexpr int UNTRIED = 0; // alternative not yet tried
constexpr int TRYING = 1;  // its automaton matched; its subtree is being tried
constexpr int TRIED = 2;   // failed or exhausted

constexpr short UNBOUNDED = REPEAT_UNBOUNDED;

bool shorter(const subre* t) { return (t->flags & 0x2) != 0; }

// The node's retry entry, or null for a node numbered outside the memory.
int* retry(RegExecutor* v, const subre* t) {
  if (t->retry < 0 || t->retry >= v->g->ntree) return nullptr;
  return &v->mem[t->retry];
}

// An automaton built when a scan needs it and freed before the dissection
// descends: a node keeps no automaton while its children are dissected, so
// the memory in use stays that of one node's automata however deep the tree
// (nested concatenations would otherwise hold two per level).
class ScanDfa {
 public:
  // The automaton of node t.
  ScanDfa(RegExecutor* v, const subre* t) : v_(v), t_(t) {}
  ~ScanDfa() { release(); }
  ScanDfa(const ScanDfa&) = delete;
  ScanDfa& operator=(const ScanDfa&) = delete;

  // Null, with the error recorded, when it cannot be built. A DFA the
  // program keeps for the node is used instead when there is one.
  RegDfa* get() {
    if (d_ != nullptr) return d_;
    RegKeptDfas* k = v_->keptnodes;
    if (k != nullptr && v_->useshapes && t_->retry > 0 && t_->retry < k->nnodes) {
      RegDfa* d = k->nodes[t_->retry];
      if (d != nullptr && d->cnfa == &t_->cnfa) { // the common case: kept already
        d_ = d;
        kept_ = true;
        const RegNodeShape& s = k->shapes[t_->retry];
        shape_ = s.kind == 1 ? &s : s.kind == 0 ? nodeshape(v_, t_, d) : nullptr;
        return d_;
      }
    }
    bool failed = false;
    d_ = keptnodedfa(v_, t_, &failed);
    if (failed) return nullptr;
    kept_ = d_ != nullptr;
    shape_ = kept_ ? nodeshape(v_, t_, d_) : nullptr;
    if (d_ == nullptr) {
      const RegCompactNfa* c = nodecnfa(v_, t_);
      if (c == nullptr) return nullptr;
      d_ = newdfa(v_, c, &v_->g->cmap, nullptr);
    }
    return d_;
  }
  // longest(v, get(), start, stop, nullptr) once get() has succeeded, from
  // the automaton's shape when it has a fixed length.
  const chr* longestfrom(const chr* start, const chr* stop) {
    return shape_ != nullptr ? fixedlongest(v_, *shape_, start, stop, nullptr)
                             : longest(v_, d_, start, stop, nullptr);
  }
  void release() {
    if (!kept_) freedfa(d_);
    d_ = nullptr;
    kept_ = false;
    shape_ = nullptr;
  }

 private:
  RegExecutor* v_;
  const subre* t_;
  RegDfa* d_ = nullptr;
  const RegNodeShape* shape_ = nullptr;
  bool kept_ = false;
};

// Concatenation: try midpoints from the longest (or, for a left part that
// prefers the shortest match, the shortest) left part on.
int ccondissect(RegExecutor* v, const subre* t, const chr* begin, const chr* end) {
  if (t->left == nullptr || t->right == nullptr) return REG_ASSERT;
  int* mem = retry(v, t);
  if (mem == nullptr) return REG_ASSERT;
  const bool shortfirst = shorter(t->left);
  ScanDfa d(v, t->left);
  ScanDfa d2(v, t->right);

  const chr* mid;
  if (*mem == 0) {
    if (d.get() == nullptr) return v->err;
    mid = shortfirst ? shortest(v, d.get(), begin, begin, end, nullptr, nullptr)
                     : d.longestfrom(begin, end);
    if (v->err) return v->err;
    if (mid == nullptr) return REG_NOMATCH;
    *mem = static_cast<int>(mid - begin) + 1;
  } else {
    mid = begin + (*mem - 1);
  }

  for (;;) {
    // The right part's automaton first: it is cheap beside a dissection of
    // the left part (a long iteration, say), and needs none of its captures.
    if (d2.get() == nullptr) return v->err;
    const chr* e = d2.longestfrom(mid, end);
    if (v->err) return v->err;
    int er = REG_NOMATCH;
    if (e == end) {
      d.release();
      d2.release();
      er = cdissect(v, t->left, begin, mid);
      if (er == REG_OKAY) {
        er = cdissect(v, t->right, mid, end);
        if (er == REG_OKAY) return REG_OKAY;
      }
    }
    if (er != REG_OKAY && er != REG_NOMATCH) return er;

    // That midpoint failed: find the next one.
    if (mid == (shortfirst ? end : begin)) return REG_NOMATCH;
    if (d.get() == nullptr) return v->err;
    mid = shortfirst ? shortest(v, d.get(), begin, mid + 1, end, nullptr, nullptr)
                     : d.longestfrom(begin, mid - 1);
    if (v->err) return v->err;
    if (mid == nullptr) return REG_NOMATCH;
    *mem = static_cast<int>(mid - begin) + 1;
    zapmem(v, t->left);
    zapmem(v, t->right);
  }
}

} // namespace

// Back reference: the range must be min..max repetitions of the referenced
// text. A zero minimum lets the empty range match, but only a group that
// took part can be repeated zero times: the whole quantified reference fails
// otherwise, as an unquantified one does.
int cbrdissect(RegExecutor* v, const subre* t, const chr* begin, const chr* end) {
  int* mem = retry(v, t);
  if (mem == nullptr) return REG_ASSERT;
  const chr* paren = nullptr;
  size_t len = 0;
  const int er = brref(v, t, &paren, &len);
  if (er != REG_OKAY) return er;
  if (*mem != 0) return REG_NOMATCH; // only one way to match
  *mem = 1;
  return brcompare(v, t, paren, len, begin, end);
}

namespace {

// Alternation: the alternatives in order, each remembering its state.
int caltdissect(RegExecutor* v, const subre* t, const chr* begin, const chr* end) {
  for (; t != nullptr; t = t->right) {
    int* mem = retry(v, t);
    if (t->op != '|' || t->left == nullptr || mem == nullptr) return REG_ASSERT;
    if (*mem == TRIED) continue;
    if (*mem == UNTRIED) {
      ScanDfa d(v, t->left);
      if (d.get() == nullptr) return v->err;
      const chr* e = d.longestfrom(begin, end);
      d.release();
      if (v->err) return v->err;
      if (e != end) {
        *mem = TRIED;
        continue;
      }
      *mem = TRYING;
    }
    const int er = cdissect(v, t->left, begin, end);
    if (er != REG_NOMATCH) return er;
    *mem = TRIED;
  }
  return REG_NOMATCH;
}

// Iteration: [begin, end) as k repetitions of the child, min <= k <= max.
//
// Every repetition must be accepted by the child's automaton and by the
// child's own dissection. The child's subtree has one retry entry per node,
// shared by all repetitions, so each attempt of a repetition starts from a
// zapped child and no child's internal choices are resumed across
// repetitions. That makes an attempt depend on its range alone (the groups
// it may refer to outside the child are fixed while the iteration runs),
// which the search relies on twice: the split points are searched with an
// explicit stack of repetitions, backtracking to the latest one whose end
// can still move, and a position reached with a given count that already
// failed is never searched again, which bounds the work by (positions x
// counts) attempts instead of the number of splits.
//
// Repetition ends are tried in the order the child prefers: the longest
// first, or the shortest first for a child that prefers the shortest match
// (the iteration's own preference decides its length in its parent, not how
// it is cut). Empty repetitions never loop: one is tried only after the
// non-empty ends, and only while the count is short of min, so they come
// before the repetitions that reach the end. Only when no such split exists
// do empty repetitions at the end make up the count.
//
// The captures left are those of the last repetition. A retry of the node
// (its retry entry already set) answers REG_NOMATCH, as a back reference
// does: resuming would mean resuming the split search and the last
// repetition's own choices, which one retry entry cannot hold. So the first
// split found is the only one offered, even where another split would give
// the last repetition the captures that a later back reference needs.
class Iteration {
 public:
  Iteration(RegExecutor* v, const subre* t, const chr* begin, const chr* end)
      : v_(v),
        child_(t->left),
        d_(v, t->left),
        begin_(begin),
        end_(end),
        min_(t->min),
        max_(t->max),
        shortfirst_(shorter(t->left)) {}

  int run() {
    if (begin_ == end_) {
      zapmem(v_, child_);
      return min_ == 0 ? REG_OKAY : attempt(end_, end_);
    }
    int er = search(false);
    if (er != REG_NOMATCH || min_ < 2) return er;
    // Empty repetitions at the end, when the child can match there.
    er = attempt(end_, end_);
    if (er != REG_OKAY) return er;
    er = search(true);
    if (er != REG_OKAY) return er;
    return attempt(end_, end_); // the captures of that last, empty repetition
  }

 private:
  struct Rep {
    const chr* from;
    const chr* to;
  };

  bool bounded() const { return max_ != UNBOUNDED; }

  // A fresh attempt of the child on [from, to).
  int attempt(const chr* from, const chr* to) {
    if (d_.get() == nullptr) return v_->err;
    const chr* e = d_.longestfrom(from, to);
    if (v_->err) return v_->err;
    if (e != to) return REG_NOMATCH;
    return dissectchild(from, to);
  }

  // The child's own dissection of one repetition, with no automaton held.
  int dissectchild(const chr* from, const chr* to) {
    d_.release();
    zapmem(v_, child_);
    return cdissect(v_, child_, from, to);
  }

  // The end of the next candidate for repetition k + 1 from s after `prev`
  // (null: the first candidate); null when none is left.
  const chr* next(const chr* s, int k, const chr* prev) {
    if (prev == s) return nullptr; // the empty candidate comes last
    RegDfa* d = d_.get();
    if (d == nullptr) return nullptr;
    const chr* e = nullptr;
    if (bounded() && k + 1 == max_) {
      // The last repetition allowed must reach the end.
      if (prev == nullptr && d_.longestfrom(s, end_) == end_) e = end_;
    } else if (shortfirst_) {
      const chr* from = prev == nullptr ? s + 1 : prev + 1;
      if (from <= end_) e = shortest(v_, d, s, from, end_, nullptr, nullptr);
    } else {
      const chr* to = prev == nullptr ? end_ : prev - 1;
      if (to > s) e = d_.longestfrom(s, to);
      if (e == s) e = nullptr;
    }
    if (v_->err) return nullptr;
    if (e != nullptr) return e;
    if (k + 1 < min_ && d_.longestfrom(s, s) == s) return s;
    return nullptr;
  }

  // Where a position with a count stands in the record of failures. Past
  // min, an unbounded count no longer changes what can follow.
  uint64_t key(const chr* p, int k) const {
    const int c = bounded() || k < min_ ? k : min_;
    return static_cast<uint64_t>(p - begin_) * (UNBOUNDED + 1) + static_cast<uint64_t>(c);
  }

  // The first split in preference order. With `padend`, reaching the end
  // short of min also succeeds: empty repetitions there make up the count.
  int search(bool padend) {
    reps_.clear();
    failed_.clear();
    const chr* s = begin_;
    int k = 0;
    const chr* e = next(s, k, nullptr);
    for (;;) {
      if (v_->err) return v_->err;
      if (e == nullptr) {
        // No end left for this repetition: move the previous one.
        if (reps_.empty()) return REG_NOMATCH;
        failed_.insert(key(s, k));
        const Rep r = reps_.back();
        reps_.pop_back();
        s = r.from;
        k = static_cast<int>(reps_.size());
        e = next(s, k, r.to);
        continue;
      }
      const int er = dissectchild(s, e);
      if (er != REG_OKAY && er != REG_NOMATCH) return er;
      if (er == REG_OKAY) {
        const int k1 = k + 1;
        if (e == end_ && (k1 >= min_ || padend)) return REG_OKAY;
        if (e != end_ && (!bounded() || k1 < max_) && failed_.count(key(e, k1)) == 0) {
          reps_.push_back(Rep{s, e});
          s = e;
          k = k1;
          e = next(s, k, nullptr);
          continue;
        }
      }
      e = next(s, k, e);
    }
  }

  RegExecutor* v_;
  const subre* child_;
  ScanDfa d_;
  const chr* begin_;
  const chr* end_;
  int min_, max_;
  bool shortfirst_;
  std::vector<Rep> reps_;               // the repetitions accepted so far
  std::unordered_set<uint64_t> failed_; // (position, count) known to fail
};

int citerdissect(RegExecutor* v, const subre* t, const chr* begin, const chr* end) {
  int* mem = retry(v, t);
  if (mem == nullptr || t->left == nullptr || t->min < 0 || t->max < 1 || t->max > UNBOUNDED ||
      (t->max != UNBOUNDED && t->min > t->max))
    return REG_ASSERT;
  if (*mem != 0) return REG_NOMATCH; // only one way to match
  *mem = 1;
  try {
    return Iteration(v, t, begin, end).run();
  } catch (const std::bad_alloc&) {
    return REG_ESPACE;
  }
}

} // namespace

int cdissect(RegExecutor* v, const subre* t, const chr* begin, const chr* end) {
  if (t == nullptr) return REG_ASSERT;
  if (!spend(v, 1)) return v->err;
  switch (t->op) {
  case '=': return REG_OKAY;
  case '(': {
    const int er = cdissect(v, t->left, begin, end);
    if (er == REG_OKAY && t->subno >= 0 && static_cast<size_t>(t->subno) < v->nmatch) {
      v->pmatch[t->subno].rm_so = off(v, begin);
      v->pmatch[t->subno].rm_eo = off(v, end);
    }
    return er;
  }
  case '.': return ccondissect(v, t, begin, end);
  case 'b': return cbrdissect(v, t, begin, end);
  case '|': return caltdissect(v, t, begin, end);
  case '*': return citerdissect(v, t, begin, end);
  default: return REG_ASSERT;
  }
}

void zapmem(RegExecutor* v, const subre* t) {
  for (; t != nullptr; t = t->right) {
    if (int* mem = retry(v, t)) *mem = 0;
    if (t->op == '(' && t->subno >= 0 && static_cast<size_t>(t->subno) < v->nmatch)
      v->pmatch[t->subno] = regmatch_t{-1, -1};
    zapmem(v, t->left);
  }
}

} // namespace qd::kyt::internal
