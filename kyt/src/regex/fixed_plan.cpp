// The dissection of a tree whose every split is fixed.
//
// When the expression's automaton and the automata of both sides of every
// concatenation have a fixed length (node_shape.cpp), every midpoint that
// cdissect can find lies at a fixed offset from the candidate's start: the
// left side's only match end. Its dissection of a candidate is then always
// the same walk: at each concatenation the scan of the left side, the scan
// of the right side, the left subtree, the right subtree; groups record
// their fixed ranges, back references compare. A failure anywhere ends the
// candidate: every concatenation above it looks for another midpoint with
// one more scan, which finds none (the left side matches only one length).
//
// The plan lists those steps once, in that order, and `runplan` walks them
// for each candidate: the same scans (answered from the shapes), the same
// captures and comparisons, and the same work, spent in one sum at the end
// (a search past its budget drops its answer anyway).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "regex/executor.h"

namespace qd::kyt::internal {

namespace {

bool shorter(const subre* t) { return (t->flags & 0x2) != 0; }

class Builder {
public:
  explicit Builder(RegExecutor* v) : v_(v) {}

  // The steps of node t on [from, to), after which a failure also spends
  // `failwork`; false when some split below is not fixed.
  bool add(const subre* t, int32_t from, int32_t to, uint64_t failwork) {
    if (t == nullptr) return false;
    visits_++;
    switch (t->op) {
    case '=':
      return true;
    case '(':
      if (!add(t->left, from, to, failwork)) return false;
      steps_.push_back(RegPlanStep{RegPlanStep::Capture, from, to, nullptr, t, visits_, failwork});
      return true;
    case 'b':
      steps_.push_back(RegPlanStep{RegPlanStep::Backref, from, to, nullptr, t, visits_, failwork});
      return true;
    case '.': {
      if (t->left == nullptr || t->right == nullptr || t->retry <= 0 || t->retry >= v_->g->ntree ||
          shorter(t->left))
        return false;
      const RegNodeShape* left = shape(t->left);
      const RegNodeShape* right = left != nullptr ? shape(t->right) : nullptr;
      if (right == nullptr || from + left->len + right->len != to) return false;
      const int32_t mid = from + left->len;
      steps_.push_back(RegPlanStep{RegPlanStep::Check, from, to, left, t->left, visits_, failwork});
      // From here on a failure makes this node scan its left side once more,
      // up to one unit short of the midpoint (none when the midpoint is the start).
      const uint64_t more = failwork + (left->len > 0 ? scancost(*left, left->len) : 0);
      steps_.push_back(RegPlanStep{RegPlanStep::Check, mid, to, right, t->right, visits_, more});
      return add(t->left, from, mid, more) && add(t->right, mid, to, more);
    }
    default:
      return false;
    }
  }

  RegPlan* finish(int len) const {
    const size_t n = steps_.size();
    RegPlan* p = static_cast<RegPlan*>(
        std::malloc(sizeof(RegPlan) + (n > 0 ? n - 1 : 0) * sizeof(RegPlanStep)));
    if (p == nullptr) return nullptr;
    p->nsteps = static_cast<int>(n);
    p->len = len;
    p->visits = visits_;
    if (n > 0) std::memcpy(p->steps, steps_.data(), n * sizeof(RegPlanStep));
    return p;
  }

private:
  // The shape of node t's kept DFA, or null.
  const RegNodeShape* shape(const subre* t) {
    bool failed = false;
    RegDfa* d = keptnodedfa(v_, t, &failed);
    return d != nullptr && !failed ? nodeshape(v_, t, d) : nullptr;
  }

  RegExecutor* v_;
  std::vector<RegPlanStep> steps_;
  uint64_t visits_ = 0;
};

} // namespace

const RegPlan* treeplan(RegExecutor* v) {
  RegKeptDfas* k = v->keptnodes;
  if (k == nullptr || v->treeshape == nullptr || !v->useshapes) return nullptr;
  if (k->plankind == 0) {
    k->plankind = -1;
    // Every node scanned is kept, so the tree is small.
    if (v->g->ntree <= KEPT_NODES) {
      Builder b(v);
      const int len = v->treeshape->len;
      if (b.add(v->g->tree, 0, len, 0) && v->err == 0) {
        k->plan = b.finish(len);
        if (k->plan != nullptr) k->plankind = 1;
      }
    }
  }
  return k->plankind == 1 ? k->plan : nullptr;
}

int runplan(RegExecutor* v, const RegPlan& p, const chr* begin, const chr* end) {
  (void)end; // begin + p.len
  uint64_t work = 0;
  for (int i = 0; i < p.nsteps; i++) {
    const RegPlanStep& st = p.steps[i];
    int er = REG_OKAY;
    switch (st.kind) {
    case RegPlanStep::Check: {
      const RegNodeShape& s = *st.shape;
      const chr* from = begin + st.from;
      if (s.len == 0) {
        // An empty match, after one step unless the text ends at the start.
        work += scancost(s, from != v->stop ? 1 : 0);
        break;
      }
      uint64_t steps = 0;
      bool hit = false;
      const chr* e = shapescan(v, s, from, begin + st.to, &steps, &hit);
      work += scancost(s, steps);
      if (e == nullptr) er = REG_NOMATCH;
      break;
    }
    case RegPlanStep::Capture: {
      const int subno = st.node->subno;
      if (subno >= 0 && static_cast<size_t>(subno) < v->nmatch) {
        v->pmatch[subno].rm_so = off(v, begin + st.from);
        v->pmatch[subno].rm_eo = off(v, begin + st.to);
      }
      break;
    }
    case RegPlanStep::Backref:
      er = cbrdissect(v, st.node, begin + st.from, begin + st.to);
      break;
    }
    if (er != REG_OKAY) {
      work += st.visits + (er == REG_NOMATCH ? st.failwork : 0);
      if (!spend(v, work)) return v->err;
      return er;
    }
  }
  if (!spend(v, work + p.visits)) return v->err;
  return REG_OKAY;
}

} // namespace qd::kyt::internal
