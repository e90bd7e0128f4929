// Bracket expressions: [abc], [a-z], [[:alpha:]], [[.hyphen.]], [[=e=]] and
// their complements.
//
// Each part of a bracket becomes a set of characters (a character vector)
// whose characters and ranges are given subcolours and plain arcs between
// the atom's two states; after the last part the colour splits are settled.
// A complemented bracket is built the same way between two scratch states,
// and the atom then gets an arc for every real colour the scratch start does
// not have: the colours are settled by then, so a colour is either wholly
// inside the bracket or wholly outside it.
#include <vector>

#include "regex/case_map.h"
#include "regex/char_classes.h"
#include "regex/char_names.h"
#include "regex/colormap.h"
#include "regex/lexer.h"
#include "regex/nfa.h"
#include "regex/parser.h"

namespace qd::vxpcore::internal {

namespace {

bool see(const RegCompiler* v, int kind) { return v->next_kind == kind; }

// Plain arcs lp -> rp for every character and range of the vector.
void dovec(RegCompiler* v, const RegCharVec* cv, RegState* lp, RegState* rp) {
  if (cv == nullptr || v->err) return;
  for (int i = 0; i < cv->nchrs && !v->err; i++) {
    RegColor co = subcolor(v->cm, cv->chrs[i]);
    if (co != COLORLESS) newarc(v->nfa, ARC_PLAIN, co, lp, rp);
  }
  for (int i = 0; i < cv->nranges && !v->err; i++) {
    subrange(v, cv->ranges[2 * i], cv->ranges[2 * i + 1], lp, rp);
  }
}

// The units of a [. .], [= =] or [: :] name, the current token being the
// opener; leaves the token after the closer. False on a lexical error.
bool scanname(RegCompiler* v, std::vector<unsigned short>* name) {
  name->clear();
  next(v);
  while (see(v, TOK_CHAR)) {
    name->push_back(v->next_value);
    next(v);
  }
  if (!see(v, TOK_CLOSE)) {
    if (!v->err) seterr(v, REG_EBRACK);
    return false;
  }
  next(v);
  return true;
}

unsigned short named_element(RegCompiler* v, const std::vector<unsigned short>& name) {
  if (name.empty()) {
    seterr(v, REG_ECOLLATE);
    return 0;
  }
  return element(v, name.data(), name.data() + name.size());
}

// The set of an equivalence class: the character itself (and its case
// variants); the test flag makes [[=x=]] stand for x and y.
RegCharVec* eclass(RegCompiler* v, unsigned short c, bool icase) {
  if ((v->cflags & REG_TESTECLASS) && c == 'x') {
    RegCharVec* cv = getcvec(v, 4, 0);
    if (cv == nullptr) return nullptr;
    addchr(v, cv, 'x');
    addchr(v, cv, 'y');
    if (icase) {
      addchr(v, cv, 'X');
      addchr(v, cv, 'Y');
    }
    return cv;
  }
  if (icase) return allcases(v, c);
  RegCharVec* cv = getcvec(v, 1, 0);
  if (cv != nullptr) addchr(v, cv, c);
  return cv;
}

// The range a..b (a < b); under REG_ICASE with the case forms of each
// member, which are singles outside the range more often than not.
RegCharVec* range(RegCompiler* v, unsigned short a, unsigned short b, bool icase) {
  if (!icase) {
    RegCharVec* cv = getcvec(v, 0, 1);
    if (cv != nullptr) addrange(v, cv, a, b);
    return cv;
  }
  int n = int(b) - int(a) + 1;
  RegCharVec* cv = getcvec(v, 2 * n, 1);
  if (cv == nullptr) return nullptr;
  addrange(v, cv, a, b);
  for (unsigned c = a; c <= b; c++) {
    unsigned short lc = lowercase(static_cast<unsigned short>(c));
    unsigned short uc = uppercase(static_cast<unsigned short>(c));
    if (lc != c && (lc < a || lc > b)) addchr(v, cv, lc);
    if (uc != c && uc != lc && (uc < a || uc > b)) addchr(v, cv, uc);
  }
  return cv;
}

// One part of a bracket.
void brackpart(RegCompiler* v, RegState* lp, RegState* rp) {
  const bool icase = (v->cflags & REG_ICASE) != 0;
  std::vector<unsigned short> name;
  unsigned short startc = 0;
  switch (v->next_kind) {
  case TOK_RANGE: seterr(v, REG_ERANGE); return;
  case TOK_CHAR:
    startc = v->next_value;
    next(v);
    if (!see(v, TOK_RANGE)) {
      onechr(v, startc, lp, rp);
      return;
    }
    break;
  case TOK_COLLATE:
    if (!scanname(v, &name)) return;
    startc = named_element(v, name);
    if (v->err) return;
    break;
  case TOK_EQUIV: {
    if (!scanname(v, &name)) return;
    unsigned short c = named_element(v, name);
    if (v->err) return;
    dovec(v, eclass(v, c, icase), lp, rp);
    return;
  }
  case TOK_CLASS:
    if (!scanname(v, &name)) return;
    if (name.empty()) {
      seterr(v, REG_ECTYPE);
      return;
    }
    dovec(v, cclass(v, name.data(), name.data() + name.size(), icase), lp, rp);
    return;
  default: seterr(v, REG_ASSERT); return;
  }

  unsigned short endc = startc;
  if (see(v, TOK_RANGE)) {
    next(v);
    switch (v->next_kind) {
    case TOK_CHAR:
    case TOK_RANGE:
      endc = v->next_value;
      next(v);
      break;
    case TOK_COLLATE:
      if (!scanname(v, &name)) return;
      endc = named_element(v, name);
      if (v->err) return;
      break;
    default: seterr(v, REG_ERANGE); return;
    }
  }
  if (startc == endc) {
    onechr(v, startc, lp, rp);
    return;
  }
  note(v, REG_INFO_UNPORT);
  if (startc > endc) {
    seterr(v, REG_ERANGE);
    return;
  }
  dovec(v, range(v, startc, endc, icase), lp, rp);
}

} // namespace

void onechr(RegCompiler* v, unsigned short c, RegState* lp, RegState* rp) {
  if (v->err) return;
  if (!(v->cflags & REG_ICASE)) {
    RegColor co = subcolor(v->cm, c);
    if (co != COLORLESS) newarc(v->nfa, ARC_PLAIN, co, lp, rp);
    return;
  }
  dovec(v, allcases(v, c), lp, rp);
}

void bracket(RegCompiler* v, RegState* lp, RegState* rp) {
  next(v);
  while (!see(v, ']') && !see(v, TOK_EOS) && !v->err) brackpart(v, lp, rp);
  okcolors(v->nfa, v->cm);
}

void cbracket(RegCompiler* v, RegState* lp, RegState* rp) {
  RegState* left = newstate(v->nfa);
  RegState* right = newstate(v->nfa);
  if (v->err) return;
  bracket(v, left, right);
  if (v->cflags & REG_NLEXCLUDE) newarc(v->nfa, ARC_PLAIN, v->nlcolor, left, right);
  colorcomplement(v->nfa, v->cm, ARC_PLAIN, left, lp, rp);
  dropstate(v->nfa, left);
  dropstate(v->nfa, right);
}

} // namespace qd::vxpcore::internal
