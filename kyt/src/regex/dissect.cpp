// Dissection of a match without back references: where each subexpression
// of a known match (begin, end) lies.
//
// Every tree node has an automaton for its own part of the expression, so
// the split points follow from DFA scans alone, without backtracking: an
// alternation takes the first alternative whose automaton matches the whole
// range; a concatenation takes the longest left part (the shortest, when the
// left part prefers the shortest match) after which the right part matches
// the rest. The search already showed that the range matches, so a node that
// finds no alternative or split point means an inconsistent record.
#include "regex/executor.h"

namespace qd::kyt::internal {

namespace {

bool shorter(const subre* t) { return (t->flags & 0x2) != 0; }

// The failure of a scan that should have succeeded: the recorded error when
// there is one, else an inconsistency.
int scanfailure(RegExecutor* v) { return v->err ? v->err : REG_ASSERT; }

int altdissect(RegExecutor* v, const subre* t, const chr* begin, const chr* end) {
  for (; t != nullptr; t = t->right) {
    if (t->op != '|' || t->left == nullptr) return REG_ASSERT;
    const RegCompactNfa* c = nodecnfa(v, t->left);
    if (c == nullptr) return v->err;
    RegDfa* d = newdfa(v, c, &v->g->cmap, &v->dfa1);
    if (d == nullptr) return v->err;
    const chr* e = longest(v, d, begin, end, nullptr);
    freedfa(d);
    if (v->err) return v->err;
    if (e == end) return dissect(v, t->left, begin, end);
  }
  return REG_ASSERT;
}

int condissect(RegExecutor* v, const subre* t, const chr* begin, const chr* end) {
  if (t->left == nullptr || t->right == nullptr) return REG_ASSERT;
  const RegCompactNfa* lc = nodecnfa(v, t->left);
  const RegCompactNfa* rc = lc != nullptr ? nodecnfa(v, t->right) : nullptr;
  if (rc == nullptr) return v->err;
  RegDfa* d = newdfa(v, lc, &v->g->cmap, &v->dfa1);
  if (d == nullptr) return v->err;
  RegDfa* d2 = newdfa(v, rc, &v->g->cmap, &v->dfa2);
  if (d2 == nullptr) {
    freedfa(d);
    return v->err;
  }

  // Move the midpoint until the right part matches the rest exactly.
  const chr* mid;
  int st = REG_OKAY;
  if (shorter(t->left)) {
    mid = shortest(v, d, begin, begin, end, nullptr, nullptr);
    while (mid != nullptr && !v->err && longest(v, d2, mid, end, nullptr) != end) {
      if (v->err) break;
      if (mid == end) {
        mid = nullptr;
        break;
      }
      mid = shortest(v, d, begin, mid + 1, end, nullptr, nullptr);
    }
  } else {
    mid = longest(v, d, begin, end, nullptr);
    while (mid != nullptr && !v->err && longest(v, d2, mid, end, nullptr) != end) {
      if (v->err) break;
      if (mid == begin) {
        mid = nullptr;
        break;
      }
      mid = longest(v, d, begin, mid - 1, nullptr);
    }
  }
  if (mid == nullptr || v->err) st = scanfailure(v);
  freedfa(d);
  freedfa(d2);
  if (st != REG_OKAY) return st;

  st = dissect(v, t->left, begin, mid);
  if (st != REG_OKAY) return st;
  return dissect(v, t->right, mid, end);
}

} // namespace

int dissect(RegExecutor* v, const subre* t, const chr* begin, const chr* end) {
  if (t == nullptr) return REG_ASSERT;
  switch (t->op) {
  case '=': return REG_OKAY;
  case '(':
    if (t->subno >= 0 && static_cast<size_t>(t->subno) < v->nmatch) {
      v->pmatch[t->subno].rm_so = off(v, begin);
      v->pmatch[t->subno].rm_eo = off(v, end);
    }
    return dissect(v, t->left, begin, end);
  case '|': return altdissect(v, t, begin, end);
  case '.': return condissect(v, t, begin, end);
  case '*': // the compiler makes iterations only around back references
  default: return REG_ASSERT;
  }
}

} // namespace qd::kyt::internal
