// qd_regexec: the entry point and the two searches.
//
// Both searches first run the search automaton (the expression preceded by
// an any-length prefix) with `shortest` from the text start: it finds the
// earliest end of any match, and its cold start bounds where that match can
// begin. The candidate starts from the cold start to that end are then tried
// in order with the expression's own automaton.
//
// Without back references the automaton's language is exactly the
// expression's, so the first start that matches gives the match, its end is
// the longest (or, for an expression that prefers the shortest match, the
// shortest) end from there, and `dissect` fills the subexpression slots.
//
// With back references the automaton accepts more than the expression (a
// back reference stands for any text its subexpression could match), so each
// candidate (start, end) must be confirmed by `cdissect`, which backtracks
// over the tree's choices; failing ends are narrowed one at a time, and when
// no start up to that end works the search resumes after it.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "regex/executor.h"

using namespace qd::kyt::internal;

namespace {

bool shorter(const subre* t) { return (t->flags & 0x2) != 0; }

void setdetails(RegExecutor* v, const chr* cold) {
  if (!(v->g->cflags & REG_WANTDETAILS)) return;
  v->details->rm_extend.rm_so = off(v, cold != nullptr ? cold : v->stop);
  v->details->rm_extend.rm_eo = off(v, v->stop);
}

// A DFA over `cnfa`: the kept one in *kept (built there when missing), or
// without kept DFAs a fresh one in the working record's small area.
RegDfa* getdfa(RegExecutor* v, const RegCompactNfa* cnfa, RegDfa** kept) {
  if (kept == nullptr) return newdfa(v, cnfa, &v->g->cmap, &v->dfa1);
  if (*kept == nullptr) *kept = newdfa(v, cnfa, &v->g->cmap, nullptr);
  return *kept;
}

void putdfa(RegDfa* d, RegDfa** kept) {
  if (kept == nullptr) freedfa(d);
}

// The search without back references, with the DFAs of `k` (or fresh ones
// when k is null).
int findwith(RegExecutor* v, RegKeptDfas* k) {
  RegDfa** keptsearch = k != nullptr ? &k->search : nullptr;
  RegDfa** kepttree = k != nullptr ? &k->tree : nullptr;
  const bool fresh = keptsearch != nullptr && *keptsearch == nullptr;
  RegDfa* s = getdfa(v, &v->g->search, keptsearch);
  if (s == nullptr) return v->err;
  if (fresh) s->skip = 0;
  if (keptsearch != nullptr && s->calls < INT32_MAX) s->calls++;
  const uint8_t* flat = nullptr;
  if (keptsearch != nullptr && s->calls >= 8)
    flat = k->colors != nullptr ? k->colors : keptcolors(k, v->g);
  s->flat = flat;
  const chr* cold = nullptr;
  const chr* close = shortest(v, s, v->start, v->start, v->stop, &cold, nullptr);
  putdfa(s, keptsearch);
  if (v->err) return v->err;
  setdetails(v, cold);
  if (close == nullptr) return REG_NOMATCH;
  if (v->nmatch == 0) return REG_OKAY; // found; where is not asked
  if (cold == nullptr) return REG_ASSERT;

  const subre* t = v->g->tree;
  RegDfa* d = getdfa(v, &t->cnfa, kepttree);
  if (d == nullptr) return v->err;
  d->flat = flat;
  const chr* open = cold;
  cold = nullptr;
  const chr* begin = open;
  const chr* end = nullptr;
  for (;; begin++) {
    bool hitend = false;
    end = shorter(t) ? shortest(v, d, begin, begin, v->stop, nullptr, &hitend)
                     : longest(v, d, begin, v->stop, &hitend);
    if (v->err) {
      putdfa(d, kepttree);
      return v->err;
    }
    if (hitend && cold == nullptr) cold = begin;
    if (end != nullptr || begin >= close) break;
  }
  putdfa(d, kepttree);
  if (end == nullptr) return REG_ASSERT; // the search automaton promised a match

  v->pmatch[0].rm_so = off(v, begin);
  v->pmatch[0].rm_eo = off(v, end);
  setdetails(v, cold);
  if (v->nmatch == 1) return REG_OKAY;
  zapsubs(v->pmatch, v->nmatch);
  return dissect(v, t, begin, end);
}

// The search without back references, with the program's kept DFAs unless
// the caller asked for small caches. DFAs of a call that failed are not kept.
int find(RegExecutor* v) {
  RegKeptDfas* k = (v->eflags & REG_SMALL) ? nullptr : takekept(v->g);
  v->kept = k;
  const int st = findwith(v, k);
  v->kept = nullptr;
  if (k != nullptr) {
    if (v->err == 0 && (st == REG_OKAY || st == REG_NOMATCH))
      givekept(v->g, k);
    else
      dropkept(k);
  }
  return st;
}

// The candidate loop of the search with back references.
int cfindloop(RegExecutor* v, RegDfa* d, RegDfa* s, const chr** coldp) {
  const subre* t = v->g->tree;
  const chr* cold = nullptr;
  const chr* close = v->start;
  const chr* tried = nullptr; // every start up to here has failed
  do {
    // Matches beginning after `tried` end after it too: look from there on.
    const chr* min = tried != nullptr ? tried + 1 : close;
    close = shortest(v, s, close, min, v->stop, &cold, nullptr);
    if (v->err) break;
    if (close == nullptr) break;
    if (cold == nullptr) {
      seterr(v, REG_ASSERT);
      break;
    }
    const chr* open = cold;
    if (tried != nullptr && open <= tried) open = tried + 1;
    cold = nullptr;
    for (const chr* begin = open; begin <= close; begin++) {
      const chr* estart = begin;
      const chr* estop = v->stop;
      for (;;) {
        bool hitend = false;
        const chr* end = shorter(t) ? shortest(v, d, begin, estart, estop, nullptr, &hitend)
                         : v->treeshape != nullptr
                             ? fixedlongest(v, *v->treeshape, begin, estop, &hitend)
                             : longest(v, d, begin, estop, &hitend);
        if (v->err) {
          *coldp = cold;
          return v->err;
        }
        if (hitend && cold == nullptr) cold = begin;
        if (end == nullptr) break; // no end left: next start
        zapsubs(v->pmatch, v->nmatch);
        const bool planned = v->plan != nullptr && end - begin == v->plan->len;
        if (!planned) { // a plan keeps no retry memory
          if (v->useshapes && v->keptnodes->clearall == 1)
            std::memset(v->mem, 0, sizeof(int) * static_cast<size_t>(v->g->ntree));
          else
            zapmem(v, t);
        }
        const int er = planned ? runplan(v, *v->plan, begin, end) : cdissect(v, t, begin, end);
        if (er == REG_OKAY) {
          if (v->nmatch > 0) {
            v->pmatch[0].rm_so = off(v, begin);
            v->pmatch[0].rm_eo = off(v, end);
          }
          *coldp = cold;
          return REG_OKAY;
        }
        if (er != REG_NOMATCH) {
          seterr(v, er);
          *coldp = cold;
          return er;
        }
        // Try the next shorter (or longer) end from the same start.
        if (shorter(t) ? end == estop : end == begin) break;
        if (v->treeshape != nullptr && !shorter(t)) {
          // An automaton of a fixed length has no shorter end: its scan up to
          // end - 1 steps over the match's units and finds none.
          if (!spend(v, scancost(*v->treeshape, static_cast<uint64_t>(end - begin)))) {
            *coldp = cold;
            return v->err;
          }
          break;
        }
        if (shorter(t))
          estart = end + 1;
        else
          estop = end - 1;
      }
      if (begin == close) break;
    }
    tried = close;
  } while (close < v->stop);
  *coldp = cold;
  return v->err ? v->err : REG_NOMATCH;
}

// The search with back references over DFAs s and d.
int cfindwith(RegExecutor* v, RegDfa* s, RegDfa* d) {
  const chr* cold = nullptr;
  const int ret = cfindloop(v, d, s, &cold);
  if (v->err) return v->err;
  setdetails(v, cold);
  return ret;
}

// With fresh DFAs, whose misses spend the work they do.
int cfindfresh(RegExecutor* v) {
  const RegColorMap* cm = &v->g->cmap;
  RegDfa* s = newdfa(v, &v->g->search, cm, &v->dfa1);
  if (s == nullptr) return v->err;
  RegDfa* d = newdfa(v, &v->g->tree->cnfa, cm, &v->dfa2);
  if (d == nullptr) {
    freedfa(s);
    return v->err;
  }
  const int ret = cfindwith(v, s, d);
  freedfa(d);
  freedfa(s);
  return ret;
}

// Whether no capturing group of the tree is numbered 0: zapmem then clears
// the slots that zapsubs clears and the retry entries of every node, which
// are all those of the retry memory.
bool nozerogroup(const subre* root) {
  std::vector<const subre*> stack;
  if (root != nullptr) stack.push_back(root);
  while (!stack.empty()) {
    const subre* t = stack.back();
    stack.pop_back();
    if (t->op == '(' && t->subno == 0) return false;
    if (t->left != nullptr) stack.push_back(t->left);
    if (t->right != nullptr) stack.push_back(t->right);
  }
  return true;
}

// With the program's kept DFAs. Their scans count the same work as fresh
// DFAs would (each step at its automaton's step cost, whatever the cache
// holds), so a search that spends its budget here would spend it with fresh
// ones too, and ends with REG_ESPACE at once. Any other error (out of
// memory while building a kept DFA, say) drops the record and runs the
// search again with fresh DFAs.
thread_local uint64_t searchwork = 0; // of the calling thread's last search with back references
std::atomic<int> budgetshift{0};

int cfindkept(RegExecutor* v) {
  RegKeptDfas* k = (v->eflags & REG_SMALL) ? nullptr : takekept(v->g);
  if (k == nullptr) return cfindfresh(v);
  const RegColorMap* cm = &v->g->cmap;
  if (k->search == nullptr) k->search = newdfa(v, &v->g->search, cm, nullptr);
  if (k->tree == nullptr && k->search != nullptr)
    k->tree = newdfa(v, &v->g->tree->cnfa, cm, nullptr);
  int ret = v->err;
  if (k->search != nullptr && k->tree != nullptr) {
    v->keptnodes = k;
    v->useshapes = fixedshapes();
    if (k->clearall == -1) k->clearall = nozerogroup(v->g->tree) ? 1 : 0;
    v->treeshape = treeshape(v, k->tree);
    v->plan = treeplan(v);
    ret = v->err == 0 ? cfindwith(v, k->search, k->tree) : v->err;
    v->keptnodes = nullptr;
    v->treeshape = nullptr;
    v->plan = nullptr;
    v->useshapes = false;
  }
  if (v->err == 0) {
    givekept(v->g, k);
    return ret;
  }
  dropkept(k);
  if (v->work > v->budget) return REG_ESPACE;
  v->err = 0;
  v->work = 0;
  return cfindfresh(v);
}

int cfind(RegExecutor* v) {
  const int ret = cfindkept(v);
  searchwork = v->work;
  return ret;
}

} // namespace

namespace qd::kyt::internal {

uint64_t lastsearchwork() { return searchwork; }
void setbudgetshift(int shift) { budgetshift.store(shift, std::memory_order_relaxed); }

void zapsubs(regmatch_t* p, size_t n) {
  for (size_t i = 1; i < n; i++) p[i] = regmatch_t{-1, -1};
}

} // namespace qd::kyt::internal

int qd_regexec(const regex_t* re, const unsigned short* text, size_t length, regdetail_t* details,
               size_t nmatch, regmatch_t pmatch[], int eflags) {
  if (re == nullptr || text == nullptr || re->re_sig != REG_SIG_COMPILED) return REG_INVARG;
  if (re->re_unitsize != 2) return REG_MIXED;
  const RegProgram* g = re->re_prog;
  if (g == nullptr || g->magic != REG_PROGRAM_MAGIC) return REG_INVARG;
  // Offsets and the retry memory are 32-bit.
  if (length >= static_cast<size_t>(INT32_MAX)) return REG_INVARG;
  if ((g->cflags & REG_WANTDETAILS) && details == nullptr) return REG_INVARG;
  if (g->info & REG_INFO_IMPOSSIBLE) return REG_NOMATCH;
  if (g->cflags & REG_NOSUB) nmatch = 0;
  if (nmatch > 0 && pmatch == nullptr) return REG_INVARG;
  if (g->tree == nullptr) return REG_ASSERT;

  RegExecutor var;
  RegExecutor* v = &var;
  v->re = re;
  v->g = g;
  v->eflags = eflags;
  v->details = details;
  v->start = text;
  v->stop = text + length;
  v->err = 0;
  v->mem = nullptr;
  v->lacondepth = 0;
  v->work = 0;
  v->budget = UINT64_MAX;

  regmatch_t mat[LOCALMAT];
  int mem[LOCALMEM];
  const bool backref = (g->info & REG_INFO_BACKREF) != 0;
  if (backref) {
    // Back references read the slots while matching: work in slots of our
    // own, one per subexpression.
    const size_t n = g->nsub + 1;
    v->nmatch = n;
    v->pmatch = n <= LOCALMAT ? mat : static_cast<regmatch_t*>(std::malloc(n * sizeof(regmatch_t)));
    if (v->pmatch == nullptr) return REG_ESPACE;
    if (g->ntree <= 0) {
      if (v->pmatch != mat) std::free(v->pmatch);
      return REG_ASSERT;
    }
    const size_t m = static_cast<size_t>(g->ntree);
    v->mem = m <= LOCALMEM ? mem : static_cast<int*>(std::malloc(m * sizeof(int)));
    if (v->mem == nullptr) {
      if (v->pmatch != mat) std::free(v->pmatch);
      return REG_ESPACE;
    }
  } else {
    v->nmatch = nmatch;
    v->pmatch = pmatch;
  }

  if (backref) { // see executor.h and qd_regexec.h
    const int shift = budgetshift.load(std::memory_order_relaxed);
    v->budget = workbudget(length) >> (shift > 0 && shift < 64 ? shift : 0);
  }
  const int st = backref ? cfind(v) : find(v);

  if (st == REG_OKAY && v->pmatch != pmatch && nmatch > 0) {
    zapsubs(pmatch, nmatch);
    const size_t n = nmatch < v->nmatch ? nmatch : v->nmatch;
    std::memcpy(pmatch, v->pmatch, n * sizeof(regmatch_t));
  }
  if (v->pmatch != pmatch && v->pmatch != mat) std::free(v->pmatch);
  if (v->mem != nullptr && v->mem != mem) std::free(v->mem);
  return st;
}
