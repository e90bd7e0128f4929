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
// The plan lists those steps once, in that order. It is made only when
// every scan of it passes on every sequence of unit colours that the
// expression's automaton accepts (tried one by one when they are few), so
// that for a candidate the expression's scan accepted only the captures and
// the comparisons are left to do; what the scans would spend is known in
// advance (it depends only on whether the candidate ends the text), and is
// spent in one sum when the candidate passes or fails (a search past its
// budget drops its answer anyway).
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
    case '=': return true;
    case '(':
      if (!add(t->left, from, to, failwork)) return false;
      steps_.push_back(
          RegPlanStep{RegPlanStep::Capture, from, to, nullptr, t, visits_, failwork, {0, 0}});
      return true;
    case 'b':
      if (t->retry < 0 || t->retry >= v_->g->ntree) return false; // cdissect: REG_ASSERT
      steps_.push_back(
          RegPlanStep{RegPlanStep::Backref, from, to, nullptr, t, visits_, failwork, {0, 0}});
      return true;
    case '.': {
      if (t->left == nullptr || t->right == nullptr || t->retry <= 0 || t->retry >= v_->g->ntree ||
          shorter(t->left))
        return false;
      const RegNodeShape* left = shape(t->left);
      const RegNodeShape* right = left != nullptr ? shape(t->right) : nullptr;
      if (right == nullptr || from + left->len + right->len != to) return false;
      const int32_t mid = from + left->len;
      steps_.push_back(
          RegPlanStep{RegPlanStep::Check, from, to, left, t->left, visits_, failwork, {0, 0}});
      // From here on a failure makes this node scan its left side once more,
      // up to one unit short of the midpoint (none when the midpoint is the start).
      const uint64_t more = failwork + (left->len > 0 ? scancost(*left, left->len) : 0);
      steps_.push_back(
          RegPlanStep{RegPlanStep::Check, mid, to, right, t->right, visits_, more, {0, 0}});
      return add(t->left, from, mid, more) && add(t->right, mid, to, more);
    }
    default: return false;
    }
  }

  // The plan, with its scans folded into the work; null when `root` does
  // not imply them, or out of memory.
  RegPlan* finish(const RegNodeShape& root, uint32_t charcolors) {
    if (!implied(root, charcolors)) return nullptr;
    std::vector<RegPlanStep> kept;
    uint64_t work[2] = {0, 0};
    for (RegPlanStep st : steps_) {
      if (st.kind == RegPlanStep::Check) {
        for (int atend = 0; atend < 2; atend++) work[atend] += passcost(st, root.len, atend != 0);
        continue;
      }
      for (int atend = 0; atend < 2; atend++) st.before[atend] = work[atend] + st.visits;
      kept.push_back(st);
    }
    const size_t n = kept.size();
    RegPlan* p = static_cast<RegPlan*>(
        std::malloc(sizeof(RegPlan) + (n > 0 ? n - 1 : 0) * sizeof(RegPlanStep)));
    if (p == nullptr) return nullptr;
    p->nsteps = static_cast<int>(n);
    p->len = root.len;
    p->visits = visits_;
    for (int atend = 0; atend < 2; atend++) p->total[atend] = work[atend] + visits_;
    if (n > 0) std::memcpy(p->steps, kept.data(), n * sizeof(RegPlanStep));
    return p;
  }

 private:
  // What a check that passes spends: its units, and the one after them
  // unless that is the end of the text (at the candidate's end, when the
  // candidate ends the text).
  static uint64_t passcost(const RegPlanStep& st, int len, bool atend) {
    const RegNodeShape& s = *st.shape;
    const bool textend = atend && st.to == len;
    const bool post = s.len < st.to - st.from || !textend;
    return scancost(s, static_cast<uint64_t>(s.len + (post ? 1 : 0)));
  }

  static uint32_t stepall(const RegNodeShape& s, uint32_t states, RegColor co) {
    uint32_t next = 0;
    for (uint32_t m = states; m != 0; m &= m - 1) next |= s.step[co][__builtin_ctz(m)];
    return next;
  }

  // Whether every check passes on every sequence of colours (of units) that
  // the expression's automaton accepts; false also when there are too many
  // sequences to try.
  bool implied(const RegNodeShape& root, uint32_t charcolors) {
    RegColor seq[MAXPLANLEN];
    int tries = 4096;
    return impliedfrom(root, charcolors, 0, root.first, seq, &tries);
  }
  bool impliedfrom(const RegNodeShape& root, uint32_t charcolors, int depth, uint32_t states,
                   RegColor* seq, int* tries) {
    if (--*tries < 0) return false;
    if (depth == root.len) {
      for (const RegPlanStep& st : steps_) {
        if (st.kind != RegPlanStep::Check) continue;
        uint32_t at = st.shape->first;
        for (int i = 0; i < st.shape->len && at != 0; i++)
          at = stepall(*st.shape, at, seq[st.from + i]);
        if (at == 0) return false;
      }
      return true;
    }
    for (int co = 0; co < FEWCOLORS; co++) {
      if (!((charcolors >> co) & 1u)) continue;
      const uint32_t next = stepall(root, states, static_cast<RegColor>(co));
      if (next == 0) continue;
      seq[depth] = static_cast<RegColor>(co);
      if (!impliedfrom(root, charcolors, depth + 1, next, seq, tries)) return false;
    }
    return true;
  }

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
    if (v->g->ntree <= KEPT_NODES && v->treeshape->len <= MAXPLANLEN) {
      Builder b(v);
      const int len = v->treeshape->len;
      if (b.add(v->g->tree, 0, len, 0) && v->err == 0) {
        k->plan = b.finish(*v->treeshape, static_cast<uint32_t>(k->charcolors));
        if (k->plan != nullptr) k->plankind = 1;
      }
    }
  }
  return k->plankind == 1 ? k->plan : nullptr;
}

int runplan(RegExecutor* v, const RegPlan& p, const chr* begin, const chr* end) {
  // The scans all pass: only the captures and the comparisons are left to do.
  const int atend = end == v->stop ? 1 : 0;
  for (int i = 0; i < p.nsteps; i++) {
    const RegPlanStep& st = p.steps[i];
    if (st.kind == RegPlanStep::Capture) {
      const int subno = st.node->subno;
      if (subno >= 0 && static_cast<size_t>(subno) < v->nmatch) {
        v->pmatch[subno].rm_so = off(v, begin + st.from);
        v->pmatch[subno].rm_eo = off(v, begin + st.to);
      }
      continue;
    }
    // cbrdissect, but the retry memory: the plan visits each reference once
    // per candidate, where it would find its entry clear and claim it.
    const chr* paren = nullptr;
    size_t len = 0;
    int er = brref(v, st.node, &paren, &len);
    if (er == REG_OKAY) er = brcompare(v, st.node, paren, len, begin + st.from, begin + st.to);
    if (er != REG_OKAY) {
      if (!spend(v, st.before[atend] + (er == REG_NOMATCH ? st.failwork : 0))) return v->err;
      return er;
    }
  }
  if (!spend(v, p.total[atend])) return v->err;
  return REG_OKAY;
}

} // namespace qd::kyt::internal
