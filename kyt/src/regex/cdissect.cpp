// Dissection of a candidate match with back references.
//
// Here the automata over-approximate (a back reference stands for anything
// its subexpression could match), so a split point or alternative that the
// DFAs accept may still fail when the back references are compared. The
// dissection therefore backtracks over the tree: a concatenation tries its
// midpoints from the longest left part down (or the shortest up), an
// alternation tries its alternatives in order, and a back reference compares
// its repetitions of the referenced text. The retry memory, one entry per
// tree node, records where each node stands: the midpoint it tried (as an
// offset plus one), an alternative's state, or whether a back reference was
// already matched, so that a retried node resumes instead of starting over.
#include "regex/executor.h"

namespace qd::kyt::internal {

namespace {

constexpr int UNTRIED = 0; // alternative not yet tried
constexpr int TRYING = 1;  // its automaton matched; its subtree is being tried
constexpr int TRIED = 2;   // failed or exhausted

constexpr short UNBOUNDED = 256;

bool shorter(const subre* t) { return (t->flags & 0x2) != 0; }

// The node's retry entry, or null for a node numbered outside the memory.
int* retry(RegExecutor* v, const subre* t) {
  if (t->retry < 0 || t->retry >= v->g->ntree) return nullptr;
  return &v->mem[t->retry];
}

// Frees two DFAs and passes the result through.
int done(RegDfa* d, RegDfa* d2, int result) {
  freedfa(d);
  freedfa(d2);
  return result;
}

// Concatenation: try midpoints from the longest (or, for a left part that
// prefers the shortest match, the shortest) left part on.
int ccondissect(RegExecutor* v, const subre* t, const chr* begin, const chr* end) {
  if (t->left == nullptr || t->right == nullptr) return REG_ASSERT;
  int* mem = retry(v, t);
  if (mem == nullptr) return REG_ASSERT;
  const bool shortfirst = shorter(t->left);
  RegDfa* d = newdfa(v, &t->left->cnfa, &v->g->cmap, nullptr);
  if (d == nullptr) return v->err;
  RegDfa* d2 = newdfa(v, &t->right->cnfa, &v->g->cmap, nullptr);
  if (d2 == nullptr) return done(d, nullptr, v->err);

  const chr* mid;
  if (*mem == 0) {
    mid = shortfirst ? shortest(v, d, begin, begin, end, nullptr, nullptr)
                     : longest(v, d, begin, end, nullptr);
    if (v->err) return done(d, d2, v->err);
    if (mid == nullptr) return done(d, d2, REG_NOMATCH);
    *mem = static_cast<int>(mid - begin) + 1;
  } else {
    mid = begin + (*mem - 1);
  }

  for (;;) {
    int er = cdissect(v, t->left, begin, mid);
    if (er == REG_OKAY) {
      const chr* e = longest(v, d2, mid, end, nullptr);
      if (v->err) return done(d, d2, v->err);
      if (e == end) {
        er = cdissect(v, t->right, mid, end);
        if (er == REG_OKAY) return done(d, d2, REG_OKAY);
      } else {
        er = REG_NOMATCH;
      }
    }
    if (er != REG_OKAY && er != REG_NOMATCH) return done(d, d2, er);

    // That midpoint failed: find the next one.
    if (mid == (shortfirst ? end : begin)) return done(d, d2, REG_NOMATCH);
    mid = shortfirst ? shortest(v, d, begin, mid + 1, end, nullptr, nullptr)
                     : longest(v, d, begin, mid - 1, nullptr);
    if (v->err) return done(d, d2, v->err);
    if (mid == nullptr) return done(d, d2, REG_NOMATCH);
    *mem = static_cast<int>(mid - begin) + 1;
    zapmem(v, t->left);
    zapmem(v, t->right);
  }
}

// Back reference: the range must be repetitions of the referenced text.
int cbrdissect(RegExecutor* v, const subre* t, const chr* begin, const chr* end) {
  int* mem = retry(v, t);
  if (mem == nullptr || t->subno < 0 || static_cast<size_t>(t->subno) >= v->nmatch ||
      v->g->compare == nullptr)
    return REG_ASSERT;
  const regmatch_t& ref = v->pmatch[t->subno];
  if (ref.rm_so == -1) return REG_NOMATCH; // the subexpression took no part
  if (ref.rm_so < 0 || ref.rm_eo < ref.rm_so || ref.rm_eo > off(v, v->stop)) return REG_ASSERT;
  if (*mem != 0) return REG_NOMATCH;       // only one way to match
  *mem = 1;

  const size_t len = static_cast<size_t>(ref.rm_eo - ref.rm_so);
  if (len == 0) return begin == end ? REG_OKAY : REG_NOMATCH;
  if (static_cast<size_t>(end - begin) < len) return REG_NOMATCH;

  const chr* paren = v->start + ref.rm_so;
  const chr* p = begin;
  int count = 0;
  while (static_cast<size_t>(end - p) >= len && (count < t->max || t->max == UNBOUNDED)) {
    if (v->g->compare(paren, p, len) != 0) break;
    p += len;
    count++;
  }
  if (p != end) return REG_NOMATCH;
  if (count >= t->min && (count <= t->max || t->max == UNBOUNDED)) return REG_OKAY;
  return REG_NOMATCH;
}

// Alternation: the alternatives in order, each remembering its state.
int caltdissect(RegExecutor* v, const subre* t, const chr* begin, const chr* end) {
  for (; t != nullptr; t = t->right) {
    int* mem = retry(v, t);
    if (t->op != '|' || t->left == nullptr || mem == nullptr) return REG_ASSERT;
    if (*mem == TRIED) continue;
    if (*mem == UNTRIED) {
      RegDfa* d = newdfa(v, &t->left->cnfa, &v->g->cmap, nullptr);
      if (d == nullptr) return v->err;
      const chr* e = longest(v, d, begin, end, nullptr);
      freedfa(d);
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

} // namespace

int cdissect(RegExecutor* v, const subre* t, const chr* begin, const chr* end) {
  if (t == nullptr) return REG_ASSERT;
  switch (t->op) {
  case '=':
    return REG_OKAY;
  case '(': {
    const int er = cdissect(v, t->left, begin, end);
    if (er == REG_OKAY && t->subno >= 0 && static_cast<size_t>(t->subno) < v->nmatch) {
      v->pmatch[t->subno].rm_so = off(v, begin);
      v->pmatch[t->subno].rm_eo = off(v, end);
    }
    return er;
  }
  case '.':
    return ccondissect(v, t, begin, end);
  case 'b':
    return cbrdissect(v, t, begin, end);
  case '|':
    return caltdissect(v, t, begin, end);
  default:
    return REG_ASSERT;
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
