// The parser: recursive descent over alternatives, branches and quantified
// atoms, building the main automaton and the subexpression tree together.
//
// Every construct is strung between two states of the automaton. An atom
// adds its arcs between its states lp and rp; a quantifier then rewrites
// that segment into repetitions (repeat). A branch is a sequence of atoms,
// each new atom getting a fresh left state that takes over the in-arcs of
// the branch's right end.
//
// The tree only records what the automaton alone cannot tell the matcher:
// capturing groups, back-references and mixed greedy/non-greedy
// preferences ("messy" content). Plain stretches stay inside one '=' node
// whose segment is matched by its own automaton. When a quantified atom is
// messy, the branch is split into '.' nodes around it: the branch so far,
// the atom with its repetitions and bypass, and the rest of the branch,
// which is parsed into the split's right side. That last step would recurse
// once per messy atom; parsebranch instead keeps the pending splits in a
// list and completes them when the branch ends, so long branches cost no
// stack. Only the nesting of groups recurses, and it is bounded.
//
// Back-references copy the referenced group's segment, after the skeleton
// around them is complete, so a group that itself holds a back-reference is
// copied filled in. Lookahead constraints are parsed into segments of their
// own, referenced from the automaton by index.
#include "regex/parser.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "regex/colormap.h"
#include "regex/lexer.h"
#include "regex/nfa.h"
#include "regex/nfa_graph_inline.h"
#include "regex/subre_tree.h"

namespace qd::vxpcore::internal {

namespace {

bool literal_runs = true; // parser_literal_runs()

constexpr int INF = 256;    // an unbounded repetition count
constexpr int DUPMAX = 255; // the largest bound

bool see(const RegCompiler* v, int kind) { return v->next_kind == kind; }

bool eat(RegCompiler* v, int kind) {
  if (!see(v, kind)) return false;
  next_inline(v);
  return true;
}

void emptyarc(RegCompiler* v, RegState* from, RegState* to) {
  newarc(v->nfa, ARC_EMPTY, 0, from, to);
}

// A new lookahead entry over begin..end; returns its index (0 on failure).
int newlacon(RegCompiler* v, RegState* begin, RegState* end, int positive) {
  int n;
  if (v->nlacons == 0) {
    v->lacons = static_cast<subre*>(std::calloc(2, sizeof(subre)));
    n = 1;
  } else {
    if (v->nlacons > MAX_COLOR) {
      seterr(v, REG_ESPACE); // the index is an arc colour
      return 0;
    }
    auto* grown =
        static_cast<subre*>(std::realloc(v->lacons, size_t(v->nlacons + 1) * sizeof(subre)));
    if (grown == nullptr) {
      seterr(v, REG_ESPACE);
      return 0;
    }
    v->lacons = grown;
    n = v->nlacons;
  }
  if (v->lacons == nullptr) {
    seterr(v, REG_ESPACE);
    return 0;
  }
  v->nlacons = n + 1;
  subre* sub = &v->lacons[n];
  std::memset(sub, 0, sizeof(subre));
  sub->min = sub->max = 1;
  sub->begin = begin;
  sub->end = end;
  sub->subno = positive;
  return n;
}

// Builds the word-character state (from "[[:alnum:]_]", read through the
// lexer's substitution) on first use, and advances past the current token.
void wordchrs(RegCompiler* v) {
  if (v->wordchrs != nullptr) {
    next(v);
    return;
  }
  RegState* left = newstate(v->nfa);
  RegState* right = newstate(v->nfa);
  if (v->err) return;
  substitute(v, 'w', false);
  next(v);
  if (!see(v, '[') || v->err) {
    seterr(v, REG_ASSERT);
    return;
  }
  bracket(v, left, right);
  if (!see(v, ']')) {
    seterr(v, REG_ASSERT);
    return;
  }
  next(v);
  v->wordchrs = left;
}

// Arcs of `kind` a -> b for each word-character colour.
void wordarcs(RegCompiler* v, int kind, RegState* a, RegState* b) {
  for (RegArc* arc = v->wordchrs->outs; arc != nullptr && !v->err; arc = arc->outchain) {
    if (arc->type == ARC_PLAIN) newarc(v->nfa, kind, static_cast<RegColor>(arc->co), a, b);
  }
}

// Arcs of `kind` a -> b for a non-word character, or the string or line
// edge on that side.
void nonword(RegCompiler* v, int kind, RegState* a, RegState* b) {
  int anchor = kind == ARC_AHEAD ? ARC_EOL : ARC_BOL;
  newarc(v->nfa, anchor, 1, a, b);
  newarc(v->nfa, anchor, 0, a, b);
  colorcomplement(v->nfa, v->cm, kind, v->wordchrs, a, b);
}

// A bound number: at most 255.
int scannum(RegCompiler* v) {
  int n = 0;
  while (see(v, TOK_DIGIT) && n < DUPMAX) {
    n = n * 10 + v->next_value;
    next(v);
  }
  if (see(v, TOK_DIGIT) || n > DUPMAX) {
    seterr(v, REG_BADBR);
    return 0;
  }
  return n;
}

// What parseqatom leaves to its caller: the rest of the branch, to be
// parsed between `from` and the branch's right end into `split->right`.
struct Rest {
  subre* top = nullptr;   // the branch node, now a '.'
  subre* split = nullptr; // the '.' node whose right side is the rest
  RegState* from = nullptr;
};

bool quantify(RegCompiler* v, int stopper, RegState* lp, RegState* rp, subre* top, Rest* rest,
              subre* atom, int subno, bool backref);

// One atom and its quantifier between lp and rp, in the branch node `top`.
// Returns true with `rest` filled when the rest of the branch must be
// parsed into the split made for a messy atom.
bool parseqatom(RegCompiler* v, int stopper, int type, RegState* lp, RegState* rp, subre* top,
                Rest* rest) {
  RegNfa* nfa = v->nfa;
  subre* atom = nullptr;
  int subno = 0; // capture number of a capturing group
  bool backref = false;

  // The atom. Constraints take no quantifier and return at once.
  switch (v->next_kind) {
  case '^':
    newarc(nfa, ARC_BOL, 1, lp, rp);
    if (v->cflags & REG_NLANCHOR) newarc(nfa, ARC_BEHIND, v->nlcolor, lp, rp);
    next(v);
    return false;
  case '$':
    newarc(nfa, ARC_EOL, 1, lp, rp);
    if (v->cflags & REG_NLANCHOR) newarc(nfa, ARC_AHEAD, v->nlcolor, lp, rp);
    next(v);
    return false;
  case TOK_STRBEGIN:
    newarc(nfa, ARC_BOL, 1, lp, rp);
    newarc(nfa, ARC_BOL, 0, lp, rp);
    next(v);
    return false;
  case TOK_STREND:
    newarc(nfa, ARC_EOL, 1, lp, rp);
    newarc(nfa, ARC_EOL, 0, lp, rp);
    next(v);
    return false;
  case '<': {
    wordchrs(v);
    RegState* s = newstate(nfa);
    if (v->err) return false;
    nonword(v, ARC_BEHIND, lp, s);
    wordarcs(v, ARC_AHEAD, s, rp);
    return false;
  }
  case '>': {
    wordchrs(v);
    RegState* s = newstate(nfa);
    if (v->err) return false;
    wordarcs(v, ARC_BEHIND, lp, s);
    nonword(v, ARC_AHEAD, s, rp);
    return false;
  }
  case TOK_WORDBOUND: {
    wordchrs(v);
    RegState* s = newstate(nfa);
    if (v->err) return false;
    nonword(v, ARC_BEHIND, lp, s);
    wordarcs(v, ARC_AHEAD, s, rp);
    s = newstate(nfa);
    if (v->err) return false;
    wordarcs(v, ARC_BEHIND, lp, s);
    nonword(v, ARC_AHEAD, s, rp);
    return false;
  }
  case TOK_NOTWORDBOUND: {
    wordchrs(v);
    RegState* s = newstate(nfa);
    if (v->err) return false;
    wordarcs(v, ARC_BEHIND, lp, s);
    wordarcs(v, ARC_AHEAD, s, rp);
    s = newstate(nfa);
    if (v->err) return false;
    nonword(v, ARC_BEHIND, lp, s);
    nonword(v, ARC_AHEAD, s, rp);
    return false;
  }
  case TOK_LOOKAHEAD: {
    int positive = v->next_value;
    next(v);
    RegState* s = newstate(nfa);
    RegState* s2 = newstate(nfa);
    if (v->err) return false;
    // Only the segment matters; the tree parsed for it is left unused (and
    // released with the other unused nodes), so that the capture list can
    // never point at a recycled node.
    if (v->nesting >= REG_MAX_NESTING) {
      seterr(v, REG_ESPACE);
      return false;
    }
    v->nesting++;
    parse(v, ')', PARSE_LACON, s, s2);
    v->nesting--;
    if (v->err) return false;
    next(v); // past ')'
    int n = newlacon(v, s, s2, positive);
    if (v->err) return false;
    newarc(nfa, ARC_LACON, static_cast<RegColor>(n), lp, rp);
    return false;
  }
  case '*':
  case '+':
  case '?':
  case '{': seterr(v, REG_BADRPT); return false;
  case ')':
    if ((v->cflags & REG_ARE) != REG_EXTENDED) {
      seterr(v, REG_EPAREN);
      return false;
    }
    note(v, REG_INFO_PARENBOTCH);
    onechr(v, ')', lp, rp);
    okcolors(nfa, v->cm);
    next(v);
    break;
  case TOK_CHAR:
    onechr(v, v->next_value, lp, rp);
    okcolors(nfa, v->cm);
    next(v);
    break;
  case '[':
    if (v->next_value == 1)
      bracket(v, lp, rp);
    else
      cbracket(v, lp, rp);
    if (v->err) return false;
    next(v); // past ']'
    break;
  case '.':
    rainbow(nfa, v->cm, ARC_PLAIN, (v->cflags & REG_NLEXCLUDE) ? v->nlcolor : COLORLESS, lp, rp);
    next(v);
    break;
  case '(': {
    bool capture = type != PARSE_LACON && v->next_value == 1;
    if (capture) {
      subno = ++v->nsubexp;
      if (size_t(subno) >= v->nsubs) {
        size_t n = size_t(subno) * 3 / 2 + 1;
        subre** grown;
        if (v->subs == v->sub10) {
          grown = static_cast<subre**>(std::malloc(n * sizeof(subre*)));
          if (grown != nullptr) std::memcpy(grown, v->sub10, sizeof(v->sub10));
        } else {
          grown = static_cast<subre**>(std::realloc(v->subs, n * sizeof(subre*)));
        }
        if (grown == nullptr) {
          seterr(v, REG_ESPACE);
          return false;
        }
        for (size_t i = v->nsubs; i < n; i++) grown[i] = nullptr;
        v->subs = grown;
        v->nsubs = n;
      }
    }
    if (v->nesting >= REG_MAX_NESTING) {
      seterr(v, REG_ESPACE); // nested too deeply to parse safely
      return false;
    }
    next(v);
    RegState* s = newstate(nfa);
    RegState* s2 = newstate(nfa);
    if (v->err) return false;
    emptyarc(v, lp, s);
    emptyarc(v, s2, rp);
    v->nesting++;
    atom = parse(v, ')', PARSE_PLAIN, s, s2);
    v->nesting--;
    if (v->err) return false;
    next(v); // past ')'
    if (capture) {
      v->subs[subno] = atom;
      subre* t = subre_new(v, '(', sr_flags(atom) | SR_CAP, lp, rp);
      if (t == nullptr) return false;
      t->subno = subno;
      t->left = atom;
      atom = t;
    }
    break;
  }
  case TOK_BACKREF: {
    int n = v->next_value;
    if (type == PARSE_LACON || size_t(n) >= v->nsubs || v->subs[n] == nullptr) {
      seterr(v, REG_ESUBREG);
      return false;
    }
    atom = subre_new(v, 'b', SR_BACKR, lp, rp);
    if (atom == nullptr) return false;
    atom->subno = n;
    subno = n;
    backref = true;
    emptyarc(v, lp, rp);
    next(v);
    break;
  }
  default: seterr(v, REG_ASSERT); return false;
  }
  if (v->err) return false;
  return quantify(v, stopper, lp, rp, top, rest, atom, subno, backref);
}

// The quantifier after an atom built between lp and rp (`atom` its node, if
// it has one; `subno` its group or back-referenced group), and what it makes
// of the atom and of the branch node `top`. Returns as parseqatom does.
bool quantify(RegCompiler* v, int stopper, RegState* lp, RegState* rp, subre* top, Rest* rest,
              subre* atom, int subno, bool backref) {
  RegNfa* nfa = v->nfa;
  int m = 1;
  int n = 1;
  int qprefer = 0;
  switch (v->next_kind) {
  case '*':
    m = 0;
    n = INF;
    qprefer = v->next_value ? SR_LONGER : SR_SHORTER;
    next(v);
    break;
  case '+':
    m = 1;
    n = INF;
    qprefer = v->next_value ? SR_LONGER : SR_SHORTER;
    next(v);
    break;
  case '?':
    m = 0;
    n = 1;
    qprefer = v->next_value ? SR_LONGER : SR_SHORTER;
    next(v);
    break;
  case '{':
    next(v);
    m = scannum(v);
    if (eat(v, ',')) {
      n = see(v, TOK_DIGIT) ? scannum(v) : INF;
      if (m > n && !v->err) {
        seterr(v, REG_BADBR);
        return false;
      }
      // {m,n} has a preference of its own, even when m equals n.
      qprefer = v->next_value ? SR_LONGER : SR_SHORTER;
    } else {
      n = m; // {m} passes the atom's preference through
    }
    if (!see(v, '}')) {
      seterr(v, REG_BADBR); // also catches errors met above
      return false;
    }
    next(v);
    break;
  default: break;
  }
  if (v->err) return false;

  // Building. {0} deletes the atom altogether.
  if (m == 0 && n == 0) {
    if (atom != nullptr) subre_free(v, atom);
    if (subno != 0 && !backref) v->subs[subno] = nullptr;
    delsub(nfa, lp, rp);
    emptyarc(v, lp, rp);
    return false;
  }

  // A plain atom dissolves into the automaton.
  int f = sr_flags(top) | qprefer | sr_flags(atom);
  bool special = atom != nullptr && (atom->op == '(' || atom->op == 'b');
  if (!special && !sr_messy(sr_lift(f))) {
    if (!(m == 1 && n == 1)) repeat(v, lp, rp, m, n);
    if (atom != nullptr) subre_free(v, atom);
    top->flags = static_cast<char>(f);
    return false;
  }

  // A messy atom splits the branch:
  //   lp -> s3 -prefix-> begin -atom-> end -rest-> rp, and lp -> s4 -bypass-> end.
  if (atom == nullptr) {
    atom = subre_new(v, '=', 0, lp, rp);
    if (atom == nullptr) return false;
  }
  RegState* s = newstate(nfa);
  RegState* s2 = newstate(nfa);
  if (v->err) return false;
  moveouts(nfa, lp, s);
  moveins(nfa, rp, s2);
  atom->begin = s;
  atom->end = s2;
  RegState* s3 = newstate(nfa);
  RegState* s4 = newstate(nfa);
  if (v->err) return false;
  emptyarc(v, lp, s3);
  emptyarc(v, lp, s4);

  subre* t = subre_new(v, '.', sr_merge(qprefer, sr_flags(atom)), lp, rp);
  if (t == nullptr) return false;
  t->left = atom;
  subre** atomp = &t->left;
  top->left = subre_new(v, '=', sr_flags(top), top->begin, lp);
  if (top->left == nullptr) return false;
  top->op = '.';
  top->right = t;

  if (backref) {
    // Now that the skeleton is complete, copy the group's segment in place
    // of the temporary empty arc.
    delsub(nfa, atom->begin, atom->end);
    dupnfa(nfa, v->subs[subno]->begin, v->subs[subno]->end, atom->begin, atom->end);
    if (v->err) return false;
  }

  // x{0,n} becomes x{1,n} or the bypass. A back reference keeps its zero
  // minimum instead: its node matches the empty range itself, and only when
  // its group took part, so that \N* fails like \N where group N did not
  // match. (A bypass into the reference's end would also be drawn into its
  // loop: repeat moves the end's in-arcs onto the loop state.)
  if (m == 0 && !backref) {
    emptyarc(v, s4, atom->end);
    int uf = sr_merge(qprefer, sr_flags(atom));
    subre* u = subre_new(v, '|', uf, lp, atom->end);
    if (u == nullptr) return false;
    u->left = atom;
    u->right = subre_new(v, '|', sr_pref(uf), s4, atom->end);
    if (u->right == nullptr) return false;
    u->right->left = subre_new(v, '=', 0, s4, atom->end);
    if (u->right->left == nullptr) return false;
    *atomp = u;
    atomp = &u->left;
    m = 1;
  }

  if (backref) {
    // Back-references repeat inside their own node, which keeps the bounds.
    emptyarc(v, s3, atom->begin);
    repeat(v, atom->begin, atom->end, m, n);
    atom->min = static_cast<short>(m);
    atom->max = static_cast<short>(n);
    atom->flags = static_cast<char>(sr_flags(atom) | sr_merge(qprefer, sr_flags(atom)));
  } else if (m == 1 && n == 1) {
    emptyarc(v, s3, atom->begin);
  } else if (sr_flags(atom) & SR_BACKR) {
    // A back reference inside x must be compared in every repetition, not
    // only in a last copy: an iteration node over x{m,n}, whose child keeps
    // the tree of one repetition, lets the matcher split the range.
    dupnfa(nfa, atom->begin, atom->end, s3, atom->begin);
    repeat(v, s3, atom->begin, m - 1, n == INF ? n : n - 1);
    subre* w = subre_new(v, '*', sr_merge(qprefer, sr_flags(atom)), s3, atom->end);
    if (w == nullptr) return false;
    w->left = atom;
    w->min = static_cast<short>(m);
    w->max = static_cast<short>(n);
    *atomp = w;
  } else {
    // x{m,n} becomes x{m-1,n-1}x: only the last repetition captures.
    dupnfa(nfa, atom->begin, atom->end, s3, atom->begin);
    repeat(v, s3, atom->begin, m - 1, n == INF ? n : n - 1);
    int vf = sr_merge(qprefer, sr_flags(atom));
    subre* w = subre_new(v, '.', vf, s3, atom->end);
    if (w == nullptr) return false;
    w->left = subre_new(v, '=', sr_pref(vf), s3, atom->begin);
    if (w->left == nullptr) return false;
    w->right = atom;
    *atomp = w;
  }
  if (v->err) return false;

  // The rest of the branch.
  if (see(v, '|') || see(v, stopper) || see(v, TOK_EOS)) {
    emptyarc(v, atom->end, rp);
    t->right = subre_new(v, '=', 0, atom->end, rp);
    if (t->right == nullptr) return false;
    t->flags = static_cast<char>(sr_flags(t) | sr_merge(sr_flags(t), sr_flags(t->right)));
    top->flags = static_cast<char>(sr_flags(top) | sr_merge(sr_flags(top), sr_flags(t)));
    return false;
  }
  rest->top = top;
  rest->split = t;
  rest->from = atom->end;
  return true;
}

// Whether the lexer reads plain units as next_inline does (its conditions
// that a run of characters leaves as they are).
bool reads_plain_units(const RegCompiler* v) {
  return v->context == LEX_ERE && v->saved_pos == nullptr && !(v->cflags & REG_FREEFORM);
}

// The middle of a literal run, where each character takes only a state and
// an arc: lp is the state of the current character (v->next_value), and the
// caller has checked that nothing is to be settled (no open split, `right`
// without in-arcs, the branch node not messy), that no error is recorded and
// that the lexer reads plain units (the conditions of next_inline). While
// the character's colour needs no split and the next unit is another plain
// character, this does the run loop's work for it in the loop's order:
// colour, next token, the next character's state, the arc into it. Returns
// the state of the character it stops at, which is then the current token;
// null when a state could not be made (its arc then goes to right, as in the
// loop).
[[gnu::noinline]] RegState* plain_stretch(RegCompiler* v, RegState* lp, RegState* right) {
  RegNfa* nfa = v->nfa;
  if (!NfaPlainChain::usable(nfa)) return lp;
  RegColorMap* cm = v->cm;
  NfaPlainChain chain(nfa);
  // No colour is made here, so the descriptors stay where they are.
  RegColorDesc* const cds = cm->cd;
  const unsigned short* const start = v->pos;
  const unsigned short* pos = start;
  const unsigned short* const end = v->end;
  unsigned short c = v->next_value;
  while (pos != end) {
    unsigned short n = *pos;
    if (!(n > '|' || (n >= 'a' && n <= 'z'))) break;
    RegColor co = reg_getcolor(cm, c);
    RegColorDesc& cd = cds[co];
    if (!(cd.sub == co || (cd.sub == COLORLESS && cd.nchrs == 1))) break;
    ++pos;
    RegState* s = chain.step(co, cd, lp);
    if (s == nullptr) {
      // The step with the general primitives (chain is written back).
      v->prev_kind = TOK_CHAR;
      v->pos = pos;
      v->next_value = n;
      s = nfa_newstate_ok(nfa, 0);
      if (s == nullptr) {
        nfa_newarc_ok(nfa, ARC_PLAIN, co, lp, right);
        return nullptr;
      }
      nfa_addarc_to_new(nfa, ARC_PLAIN, co, lp, s);
      chain = NfaPlainChain(nfa);
    }
    lp = s;
    c = n;
  }
  chain.finish();
  if (pos != start) v->prev_kind = TOK_CHAR;
  v->pos = pos;
  v->next_value = c;
  return lp;
}

// One branch between left and right. The rest of a branch after a messy
// atom is parsed by the same loop; the splits waiting for their right side
// are completed, innermost first, once the branch ends.
subre* parsebranch(RegCompiler* v, int stopper, int type, RegState* left, RegState* right,
                   bool partial) {
  std::vector<Rest> pending;
  subre* result = nullptr;
  for (;;) {
    subre* t = subre_new(v, '=', 0, left, right);
    if (t == nullptr) break;
    RegState* lp = left;
    bool seencontent = false;
    bool more = false;
    while (!see(v, '|') && !see(v, stopper) && !see(v, TOK_EOS) && !v->err) {
      if (see(v, TOK_CHAR) && !(v->cflags & REG_ICASE) && literal_runs) {
        // Plain characters, the bulk of long alternations, one after
        // another: each exactly as below and in parseqatom, without the
        // dispatch, and with the graph work inline. No error is recorded at
        // the top of the loop, and none until a step fails: a state that
        // cannot be made is null, a colour that cannot be split COLORLESS.
        RegNfa* nfa = v->nfa;
        RegColorMap* cm = v->cm;
        Rest rest;
        bool split = false;
        // Only quantify changes the branch node's flags.
        bool messy = sr_messy(sr_lift(sr_flags(t)));
        // The next character's left state, when it was made early.
        RegState* fresh = nullptr;
        do {
          if (fresh != nullptr) {
            lp = fresh;
            fresh = nullptr;
            // fresh is made only with nothing to settle, and nothing since
            // has changed that.
            if (reads_plain_units(v)) {
              lp = plain_stretch(v, lp, right);
              if (lp == nullptr) break;
            }
          } else if (seencontent) {
            lp = nfa_newstate_ok(nfa, 0);
            if (lp == nullptr) break;
            if (!nfa_move_single_in(nfa, right, lp)) moveins(nfa, right, lp);
          } else if (right->ins == nullptr && v->open_splits.empty() && !messy &&
                     reads_plain_units(v)) {
            // The branch's first character, from its left state.
            lp = plain_stretch(v, lp, right);
            if (lp == nullptr) break;
          }
          seencontent = true;
          RegColor co = subcolor_inline(cm, v->next_value);
          if (co != COLORLESS && right->ins == nullptr && v->open_splits.empty() && !messy) {
            // Nothing to settle, and the arc will be right's only in-arc.
            // When another plain character follows, the next state would
            // take that arc over at once: it is made first and the arc goes
            // straight to it, which leaves the lists the move leaves.
            next_inline(v);
            if (v->err == 0 && see(v, TOK_CHAR)) {
              fresh = nfa_newstate_ok(nfa, 0);
              if (fresh == nullptr) {
                nfa_newarc_ok(nfa, ARC_PLAIN, co, lp, right);
                break;
              }
              nfa_addarc_to_new(nfa, ARC_PLAIN, co, lp, fresh);
              continue;
            }
            nfa_newarc_ok(nfa, ARC_PLAIN, co, lp, right);
          } else {
            if (co != COLORLESS) nfa_newarc_ok(nfa, ARC_PLAIN, co, lp, right);
            okcolors(nfa, cm);
            next_inline(v);
          }
          if (v->err) break;
          // A quantifier, or a branch already messy, takes the general way.
          int k = v->next_kind;
          if (k == '*' || k == '+' || k == '?' || k == '{' || messy) {
            split = quantify(v, stopper, lp, right, t, &rest, nullptr, 0, false);
            if (split) break;
            messy = sr_messy(sr_lift(sr_flags(t)));
          }
        } while (see(v, TOK_CHAR) && !v->err);
        if (split) {
          pending.push_back(rest);
          left = rest.from;
          partial = true;
          more = true;
          break;
        }
        continue;
      }
      if (seencontent) {
        lp = newstate(v->nfa);
        if (lp == nullptr) break;
        moveins(v->nfa, right, lp);
      }
      seencontent = true;
      Rest rest;
      if (parseqatom(v, stopper, type, lp, right, t, &rest)) {
        pending.push_back(rest);
        left = rest.from;
        partial = true;
        more = true;
        break;
      }
    }
    if (more) continue;
    if (!seencontent && !v->err) {
      if (!partial) note(v, REG_INFO_UNSPEC);
      emptyarc(v, left, right);
    }
    result = t;
    break;
  }
  while (!pending.empty()) {
    Rest r = pending.back();
    pending.pop_back();
    r.split->right = result;
    r.split->flags =
        static_cast<char>(sr_flags(r.split) | sr_merge(sr_flags(r.split), sr_flags(result)));
    r.top->flags =
        static_cast<char>(sr_flags(r.top) | sr_merge(sr_flags(r.top), sr_flags(r.split)));
    result = r.top;
  }
  return result;
}

} // namespace

bool& parser_literal_runs() { return literal_runs; }

subre* parse(RegCompiler* v, int stopper, int type, RegState* init, RegState* final) {
  subre* branches = subre_new(v, '|', SR_LONGER, init, final);
  if (branches == nullptr) return nullptr;
  subre* branch = branches;
  bool first = true;
  do {
    if (!first) {
      branch->right = subre_new(v, '|', SR_LONGER, init, final);
      if (branch->right == nullptr) return nullptr;
      branch = branch->right;
    }
    first = false;
    // Each branch's ends and their empty arcs, inline: a long alternation
    // makes one pair per word.
    RegState* left = nfa_newstate(v->nfa, 0);
    RegState* right = nfa_newstate(v->nfa, 0);
    if (v->err) return nullptr;
    nfa_newarc(v->nfa, ARC_EMPTY, 0, init, left);
    nfa_newarc(v->nfa, ARC_EMPTY, 0, right, final);
    branch->left = parsebranch(v, stopper, type, left, right, false);
    if (v->err) return nullptr;
    branch->flags =
        static_cast<char>(sr_flags(branch) | sr_lift(sr_flags(branch) | sr_flags(branch->left)));
    if ((sr_flags(branch) & ~sr_flags(branches)) != 0) {
      for (subre* t = branches; t != branch; t = t->right) {
        t->flags = static_cast<char>(sr_flags(t) | sr_flags(branch));
      }
    }
  } while (eat(v, '|'));
  if (v->err) return nullptr;
  if (!see(v, stopper)) {
    seterr(v, REG_EPAREN);
    return nullptr;
  }
  if (branch == branches) {
    // One branch: the alternation node is not needed.
    subre* only = branches->left;
    branches->left = nullptr;
    subre_free(v, branches);
    return only;
  }
  if (!sr_messy(sr_flags(branches))) {
    // Plain alternatives live in the automaton alone.
    subre_free(v, branches->left);
    subre_free(v, branches->right);
    branches->left = branches->right = nullptr;
    branches->op = '=';
  }
  return branches;
}

void repeat(RegCompiler* v, RegState* lp, RegState* rp, int m, int n) {
  RegNfa* nfa = v->nfa;
  auto kind = [](int x) { return x == 0 ? 0 : x == 1 ? 1 : x == INF ? 3 : 2; };
  // Empty arcs that the recursive formulation adds after its inner step.
  std::vector<std::pair<RegState*, RegState*>> after;
  bool more = true;
  while (more && !v->err) {
    more = false;
    int km = kind(m);
    int kn = kind(n);
    if (km == 0 && kn == 0) {
      delsub(nfa, lp, rp);
      emptyarc(v, lp, rp);
    } else if (km == 0 && kn == 1) {
      emptyarc(v, lp, rp);
    } else if (km == 0 && kn == 2) {
      after.emplace_back(lp, rp);
      m = 1;
      more = true;
    } else if (km == 0 && kn == 3) {
      RegState* s = newstate(nfa);
      if (s == nullptr) break;
      moveouts(nfa, lp, s);
      moveins(nfa, rp, s);
      emptyarc(v, lp, s);
      emptyarc(v, s, rp);
    } else if (km == 1 && kn == 1) {
      // nothing to do
    } else if (km == 1 && kn == 2) {
      RegState* s = newstate(nfa);
      if (s == nullptr) break;
      moveouts(nfa, lp, s);
      dupnfa(nfa, s, rp, lp, s);
      after.emplace_back(lp, s);
      rp = s;
      n = n - 1;
      more = true;
    } else if (km == 1 && kn == 3) {
      RegState* s = newstate(nfa);
      RegState* s2 = newstate(nfa);
      if (v->err) break;
      moveouts(nfa, lp, s);
      moveins(nfa, rp, s2);
      emptyarc(v, lp, s);
      emptyarc(v, s2, rp);
      emptyarc(v, s2, s);
    } else if (km == 2 && (kn == 2 || kn == 3) && m <= n) {
      RegState* s = newstate(nfa);
      if (s == nullptr) break;
      moveouts(nfa, lp, s);
      dupnfa(nfa, s, rp, lp, s);
      rp = s;
      m = m - 1;
      if (kn == 2) n = n - 1;
      more = true;
    } else {
      seterr(v, REG_ASSERT);
    }
  }
  for (auto it = after.rbegin(); it != after.rend(); ++it) emptyarc(v, it->first, it->second);
}

} // namespace qd::vxpcore::internal
