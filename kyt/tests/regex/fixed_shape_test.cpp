// The search with back references answers the scans of automata of a fixed
// length (an empty segment, a class, a group around one, a reference to
// one) from their shape instead of scanning. Each shaped scan must answer
// and spend exactly as the DFA's scan, node by node, at random starts and
// stops; and every call must answer exactly as the scans do, return code,
// slots, details and REG_ESPACE included: the same record is run both ways,
// call after call, over random texts, cuts of them, slot counts and end
// flags, for a table of patterns and for random patterns with back
// references, and must count the same work against the search's budget.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "qd_regexec.h"
#include "regex/executor.h"
#include "regex/hand_record.h"

namespace {

namespace rx = qd::kyt::internal;
using rx::setfixedshapes;

struct Outcome {
  int rc;
  std::vector<regmatch_t> slots;
  regmatch_t extend;
  uint64_t work; // counted against the budget
};

bool Same(const Outcome& a, const Outcome& b) {
  if (a.rc != b.rc || a.extend.rm_so != b.extend.rm_so || a.extend.rm_eo != b.extend.rm_eo ||
      a.work != b.work)
    return false;
  for (size_t i = 0; i < a.slots.size(); i++)
    if (a.slots[i].rm_so != b.slots[i].rm_so || a.slots[i].rm_eo != b.slots[i].rm_eo) return false;
  return true;
}

Outcome Match(const regex_t& re, const char16_t* text, size_t length, size_t nmatch, int eflags,
              bool shapes) {
  setfixedshapes(shapes);
  Outcome o{0, std::vector<regmatch_t>(nmatch, regmatch_t{-7, -7}), regmatch_t{-7, -7}, 0};
  regdetail_t details{};
  o.rc = qd_regexec(&re, reinterpret_cast<const unsigned short*>(text), length, &details, nmatch,
                    nmatch > 0 ? o.slots.data() : nullptr, eflags);
  o.work = rx::lastsearchwork();
  setfixedshapes(true);
  if (o.rc == REG_OKAY) o.extend = details.rm_extend;
  return o;
}

struct Compiled {
  regex_t re{};
  int rc;
  Compiled(const std::u16string& p, int cflags)
      : rc(qd_regcomp(&re, reinterpret_cast<const unsigned short*>(p.data()), p.size(), cflags)) {}
  ~Compiled() {
    if (rc == REG_OKAY) qd_regfree(&re);
  }
  Compiled(const Compiled&) = delete;
  Compiled& operator=(const Compiled&) = delete;
};

std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// Texts over a small alphabet with frequent doubled letters, a case pair,
// a Cyrillic pair and line ends.
std::vector<std::u16string> Texts(std::mt19937& rng, int count) {
  const char16_t alphabet[] = u"aabbcxA -\n\u0430\u0410";
  std::vector<std::u16string> out = {u"", u"a", u"aa", u"abab", u"a\na"};
  for (int i = 0; i < count; i++) {
    std::u16string t;
    const int n = i % 16 == 0 ? 200 : static_cast<int>(rng() % 20);
    for (int k = 0; k < n; k++) {
      const char16_t c = alphabet[rng() % 13];
      t += c;
      if (rng() % 4 == 0) t += c; // doubled
    }
    out.push_back(t);
  }
  return out;
}

// Every node of the tree (and the whole expression) whose kept DFA has a
// fixed shape: the shaped scan against the DFA's, answer, end-of-text flag
// and work, from every start to random stops of every text, with each
// beginning/end-of-line flag. Returns the shaped automata met.
int CompareScans(const regex_t& re, const std::string& what,
                 const std::vector<std::u16string>& texts, std::mt19937& rng) {
  const RegProgram* g = re.re_prog;
  rx::RegKeptDfas* k = rx::takekept(g);
  if (k == nullptr) return 0;
  std::vector<const subre*> nodes;
  std::vector<const subre*> todo = {g->tree};
  while (!todo.empty()) {
    const subre* t = todo.back();
    todo.pop_back();
    if (t == nullptr) continue;
    nodes.push_back(t);
    todo.push_back(t->left);
    todo.push_back(t->right);
  }
  int shaped = 0;
  for (const std::u16string& text : texts) {
    for (int eflags : {0, REG_NOTBOL | REG_NOTEOL}) {
      rx::RegExecutor var;
      rx::RegExecutor* v = &var;
      v->re = &re;
      v->g = g;
      v->eflags = eflags;
      v->nmatch = 0;
      v->pmatch = nullptr;
      v->details = nullptr;
      v->start = reinterpret_cast<const unsigned short*>(text.data());
      v->stop = v->start + text.size();
      v->err = 0;
      v->mem = nullptr;
      v->lacondepth = 0;
      v->keptnodes = k;
      v->useshapes = true;
      if (k->tree == nullptr) k->tree = rx::newdfa(v, &g->tree->cnfa, &g->cmap, nullptr);
      if (k->tree == nullptr) break;
      // The whole expression's DFA, then each node's (the root's too).
      for (size_t i = 0; i <= nodes.size(); i++) {
        const subre* t = i == 0 ? g->tree : nodes[i - 1];
        bool failed = false;
        rx::RegDfa* d = i == 0 ? k->tree : rx::keptnodedfa(v, t, &failed);
        if (d == nullptr) continue;
        const rx::RegNodeShape* s = i == 0 ? rx::treeshape(v, d) : rx::nodeshape(v, t, d);
        if (s == nullptr) continue;
        shaped++;
        for (size_t b = 0; b <= text.size(); b++) {
          const unsigned short* begin = v->start + b;
          const unsigned short* stop = begin + rng() % (text.size() - b + 1);
          bool hit1 = false, hit2 = false;
          const uint64_t w0 = v->work;
          const unsigned short* want = rx::longest(v, d, begin, stop, &hit1);
          const uint64_t w1 = v->work;
          const unsigned short* got = rx::fixedlongest(v, *s, begin, stop, &hit2);
          const uint64_t w2 = v->work;
          EXPECT_EQ(v->err, 0);
          if (got != want || hit1 != hit2 || w2 - w1 != w1 - w0) {
            ADD_FAILURE() << what << " node " << t->retry << " on \"" << Narrow(text) << "\" from "
                          << b << " to " << (stop - v->start) << " eflags " << eflags << ": end "
                          << (got ? got - v->start : -1) << " want "
                          << (want ? want - v->start : -1) << ", hit " << hit2 << " want " << hit1
                          << ", work " << (w2 - w1) << " want " << (w1 - w0);
            rx::dropkept(k);
            return shaped;
          }
        }
      }
    }
  }
  rx::givekept(g, k);
  return shaped;
}

TEST(FixedShape, ShapedScansSpendAndAnswerAsTheDfaScans) {
  const char16_t* const
      patterns[] =
          {
              u"(\\w)\\1",       u"(a)(b)\\2\\1", u"(\\w\\w)-\\1", u"(ab|b)\\1",
              u"\\m(\\w)\\1\\M", u"\\y(a)\\1\\Y", u"^(a|b)\\1$",   u"(a)\\1$",
              u"(.)\\1{2}",      u"(a.)\\1*c",    u"((a)|b)\\2",   u"(\\w)(?=[ab])\\1",
              u"(a[bc]?)\\1",    u"(x|[ab]c)\\1", u"(\\W)\\1a",    u"(a)\\1\\m",
              u"(ab|cd)\\1",     u"(ab|ac)x\\1", // automata that are not one chain of states
          };
  std::mt19937 rng(62);
  const std::vector<std::u16string> texts = Texts(rng, 12);
  int shaped = 0;
  for (const char16_t* p : patterns) {
    for (int cflags : {REG_ARE, REG_ARE | REG_NEWLINE, REG_ARE | REG_ICASE}) {
      Compiled rec(p, cflags);
      ASSERT_EQ(rec.rc, REG_OKAY) << Narrow(p);
      shaped += CompareScans(rec.re, Narrow(p), texts, rng);
      if (HasFailure()) return;
    }
  }
  EXPECT_GT(shaped, 100);
}

// Hand-laid automata («a», colours 0 other, 1 'a', 2-3 beginning, 4-5 end
// of text; states 0 pre, 3 post) that are of a fixed shape, or nearly so.
TEST(FixedShape, HandLaidAutomataNearTheShape) {
  struct Case {
    const char* what;
    std::vector<RegCompactArc> arcs;
    bool fixed;
  };
  const Case cases[] = {
      {"one unit",
       {{1, 0},
        {0, 1},
        {1, 1},
        {2, 1},
        {3, 1},
        {-1, 0},
        {1, 0},
        {1, 2},
        {-1, 0},
        {0, 0},
        {0, 3},
        {1, 3},
        {4, 3},
        {5, 3},
        {-1, 0},
        {0, 0},
        {-1, 0}},
       true},
      {"a dead end beside the last state",
       {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {-1, 0}, {1, 0}, {0, 4},  {1, 2}, {-1, 0},
        {0, 0}, {0, 3}, {1, 3}, {4, 3}, {5, 3}, {-1, 0}, {0, 0}, {-1, 0}, {0, 0}, {-1, 0}},
       false},
      {"not after an 'a'",
       {{1, 0},
        {0, 1},
        {2, 1},
        {3, 1},
        {-1, 0},
        {1, 0},
        {1, 2},
        {-1, 0},
        {0, 0},
        {0, 3},
        {1, 3},
        {4, 3},
        {5, 3},
        {-1, 0},
        {0, 0},
        {-1, 0}},
       false},
      {"not before an 'a'",
       {{1, 0},
        {0, 1},
        {1, 1},
        {2, 1},
        {3, 1},
        {-1, 0},
        {1, 0},
        {1, 2},
        {-1, 0},
        {0, 0},
        {0, 3},
        {4, 3},
        {5, 3},
        {-1, 0},
        {0, 0},
        {-1, 0}},
       false},
      {"a longer path",
       {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1},  {-1, 0}, {1, 0},  {1, 2}, {-1, 0}, {0, 0}, {0, 3},
        {1, 3}, {4, 3}, {5, 3}, {1, 4}, {-1, 0}, {0, 0},  {-1, 0}, {0, 0}, {0, 3},  {-1, 0}},
       false},
  };
  std::mt19937 rng(7);
  std::vector<std::u16string> texts = {u"", u"a", u"aa", u"xa", u"ax", u"xax", u"aax"};
  for (int i = 0; i < 30; i++) {
    std::u16string t;
    for (unsigned n = rng() % 8; n > 0; n--) t += rng() % 2 ? u'a' : u'x';
    texts.push_back(t);
  }
  for (const Case& c : cases) {
    regex_test::HandRecord hr;
    std::vector<RegCompactArc> arcs = c.arcs;
    std::vector<RegCompactArc*> states;
    for (size_t i = 0; i < arcs.size(); i++)
      if (i == 0 || arcs[i - 1].co == -1) states.push_back(&arcs[i]);
    hr.root.cnfa.nstates = static_cast<int>(states.size());
    hr.root.cnfa.states = states.data();
    hr.root.cnfa.arcs = arcs.data();
    const int shaped = CompareScans(hr.re, c.what, texts, rng);
    EXPECT_EQ(shaped > 0, c.fixed) << c.what;
  }
}

// A compact automaton over the arcs of each state (the flag element and
// the terminator are added): pre 0, post the last.
struct HandNfa {
  std::vector<RegCompactArc> arcs;
  std::vector<RegCompactArc*> states;
  HandNfa(const std::vector<std::vector<RegCompactArc>>& lists, RegCompactNfa* c) {
    for (size_t q = 0; q < lists.size(); q++) {
      const auto& l = lists[q];
      arcs.push_back(
          {static_cast<RegColor>(q < 2 ? 1 : 0), 0}); // pre and its next make no progress
      arcs.insert(arcs.end(), l.begin(), l.end());
      arcs.push_back({-1, 0});
    }
    for (size_t i = 0; i < arcs.size(); i++)
      if (i == 0 || arcs[i - 1].co == -1) states.push_back(&arcs[i]);
    *c = RegCompactNfa{};
    c->nstates = static_cast<int>(states.size());
    c->ncolors = 6;
    c->pre = 0;
    c->post = c->nstates - 1;
    c->bos[0] = 2;
    c->bos[1] = 3;
    c->eos[0] = 4;
    c->eos[1] = 5;
    c->states = states.data();
    c->arcs = arcs.data();
  }
};

// A hand-laid tree whose expression's automaton (any one unit) accepts
// more than the concatenation's right side («a») does: no plan may take
// the right side's scan for granted. (Colours as in HandRecord.)
TEST(FixedShape, ScansThatTheExpressionDoesNotImplyStayChecked) {
  regex_test::HandRecord hr;
  subre left{}, right{};
  hr.root.op = '.';
  hr.root.left = &left;
  hr.root.right = &right;
  left.op = right.op = '=';
  left.retry = 2;
  right.retry = 3;
  left.min = left.max = right.min = right.max = 1;
  const RegCompactArc any0{0, 1}, any1{1, 1}, bos0{2, 1}, bos1{3, 1};
  HandNfa root({{any0, any1, bos0, bos1}, {{0, 2}, {1, 2}}, {{0, 3}, {1, 3}, {4, 3}, {5, 3}}, {}},
               &hr.root.cnfa);
  HandNfa empty({{any0, any1, bos0, bos1}, {{0, 2}, {1, 2}, {4, 2}, {5, 2}}, {}}, &left.cnfa);
  HandNfa a({{any0, any1, bos0, bos1}, {{1, 2}}, {{0, 3}, {1, 3}, {4, 3}, {5, 3}}, {}},
            &right.cnfa);
  HandNfa search({{{0, 0}, any0, {1, 0}, any1, {2, 0}, bos0, {3, 0}, bos1},
                  {{0, 2}, {1, 2}},
                  {{0, 3}, {1, 3}, {4, 3}, {5, 3}},
                  {}},
                 &hr.prog.search);
  hr.prog.info = REG_INFO_BACKREF;
  hr.prog.ntree = 4;
  for (const char16_t* text : {u"x", u"xa", u"xx", u"ax", u""}) {
    const size_t n = std::char_traits<char16_t>::length(text);
    const Outcome scanned = Match(hr.re, text, n, 1, 0, false);
    const Outcome shaped = Match(hr.re, text, n, 1, 0, true);
    EXPECT_TRUE(Same(shaped, scanned))
        << Narrow(text) << ": rc " << shaped.rc << " want " << scanned.rc;
  }
}

// Runs the record both ways on random cuts of every text: a start inside
// it (so that the characters before it are context, as for a NOTBOL call),
// a random length, slot count and end flags.
void CompareBothWays(const regex_t& re, const std::string& what,
                     const std::vector<std::u16string>& texts, std::mt19937& rng, int* calls) {
  const int eflagsets[] = {0, REG_NOTBOL, REG_NOTEOL, REG_NOTBOL | REG_NOTEOL};
  const size_t nmatches[] = {0, 1, 2, 5};
  for (size_t i = 0; i < texts.size(); i++) {
    const std::u16string& t = texts[i];
    for (int cut = 0; cut < 3; cut++) {
      size_t from = cut == 0 || t.empty() ? 0 : rng() % (t.size() + 1);
      size_t length = cut == 0 ? t.size() - from : rng() % (t.size() - from + 1);
      const size_t nmatch = nmatches[rng() % 4];
      const int eflags = eflagsets[rng() % 4];
      const Outcome scanned = Match(re, t.data() + from, length, nmatch, eflags, false);
      const Outcome shaped = Match(re, t.data() + from, length, nmatch, eflags, true);
      ++*calls;
      ASSERT_TRUE(Same(shaped, scanned))
          << what << " on \"" << Narrow(t.substr(from, length)) << "\" (text " << i << ", from "
          << from << ", nmatch " << nmatch << ", eflags " << eflags << "): rc " << shaped.rc
          << " want " << scanned.rc << ", work " << shaped.work << " want " << scanned.work;
    }
  }
}

TEST(FixedShape, ShapedScansAnswerAsTheScans) {
  struct Case {
    const char16_t* pattern;
    int cflags;
  };
  const Case cases[] = {
      {u"(\\w)\\1", REG_ARE},
      {u"(a)(b)\\2\\1", REG_ARE},
      {u"(\\w\\w)-\\1", REG_ARE},
      {u"(ab|b)\\1", REG_ARE},                // alternatives of different lengths
      {u"\\m(\\w)\\1\\M", REG_ARE},           // word bounds: not of a fixed shape
      {u"^(a|b)\\1$", REG_ARE | REG_NEWLINE}, // line anchors
      {u"(.)\\1{2}", REG_ARE},
      {u"(a.)\\1*c", REG_ARE},  // an iteration of a reference
      {u"((a)|b)\\2", REG_ARE}, // a group that may stay unset
      {u"(a)?x\\1", REG_ARE},
      {u"(\\w)(?=[ab])\\1", REG_ARE}, // a lookahead between group and reference
      {u"(\\w)\\1(?!x)", REG_ARE},
      {u"(a)\\1", REG_ARE | REG_ICASE},
      {u"(\u0430)\\1", REG_ARE | REG_ICASE},
      {u"(\\w)\\1*?", REG_ARE}, // shortest-preferring
      {u"x*(\\w)\\1", REG_ARE},
      {u"(\\w)\\1|(\\W)\\2", REG_ARE},
      {u"(ab|ac)\\1", REG_ARE},  // two states at one distance
      {u"((a+)\\2)+b", REG_ARE}, // budgeted runaways
      {u"(a|aa)(\\1|b)*x", REG_ARE},
  };
  std::mt19937 rng(4062);
  const std::vector<std::u16string> texts = Texts(rng, 60);
  int calls = 0;
  for (const Case& c : cases) {
    Compiled rec(c.pattern, c.cflags | REG_WANTDETAILS);
    ASSERT_EQ(rec.rc, REG_OKAY) << Narrow(c.pattern);
    CompareBothWays(rec.re, Narrow(c.pattern), texts, rng, &calls);
    if (HasFatalFailure()) return;
  }
  // Runaway texts, where the budget ends the search.
  std::vector<std::u16string> runaways;
  for (int n : {0, 3, 64, 400, 1000})
    for (const char16_t* tail : {u"", u"b", u"x"})
      runaways.push_back(std::u16string(n, u'a') + tail);
  for (const char16_t* p : {u"((a+)\\2)+b", u"(a|aa)(\\1|b)*x", u"(a*)*\\1b"}) {
    Compiled rec(p, REG_ARE);
    ASSERT_EQ(rec.rc, REG_OKAY);
    CompareBothWays(rec.re, Narrow(p), runaways, rng, &calls);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(calls, 3000);
}

// A random pattern with at least one back reference to a group before it.
std::u16string RandomPattern(std::mt19937& rng) {
  const char16_t* const atoms[] = {u"a",   u"b", u".", u"[ab]",  u"\\w",
                                   u"\\W", u"x", u"A", u"\u0430"};
  const char16_t* const quantifiers[] = {u"", u"", u"", u"?", u"*", u"+", u"{2}", u"{1,2}", u"*?"};
  std::u16string p;
  int groups = 0, open = 0, refs = 0;
  const int tokens = 2 + static_cast<int>(rng() % 6);
  for (int i = 0; i < tokens; i++) {
    const unsigned kind = rng() % 10;
    if (kind < 3 && open < 2) {
      p += u'(';
      groups++;
      open++;
      continue;
    }
    if (kind == 3 && open > 0) {
      p += u')';
      open--;
      p += quantifiers[rng() % 9];
      continue;
    }
    if (kind == 4 && groups > open) {
      p += u'\\';
      p += static_cast<char16_t>(u'1' + rng() % static_cast<unsigned>(groups - open));
      refs++;
    } else if (kind == 5 && !p.empty() && p.back() != u'(' && p.back() != u'|') {
      p += u'|';
      continue;
    } else {
      p += atoms[rng() % 9];
    }
    p += quantifiers[rng() % 9];
  }
  while (open-- > 0) p += u')';
  if (refs == 0) {
    if (groups == 0) p = u"(" + p + u")";
    p += u"\\1";
  }
  return p;
}

TEST(FixedShape, RandomPatternsWithBackReferences) {
  std::mt19937 rng(1962);
  const std::vector<std::u16string> texts = Texts(rng, 24);
  int compiled = 0, calls = 0;
  for (int i = 0; i < 250; i++) {
    const std::u16string p = RandomPattern(rng);
    const int cflags =
        REG_ARE | REG_WANTDETAILS | (i % 5 == 0 ? REG_ICASE : 0) | (i % 7 == 0 ? REG_NEWLINE : 0);
    Compiled rec(p, cflags);
    if (rec.rc != REG_OKAY) continue;
    compiled++;
    CompareBothWays(rec.re, Narrow(p), texts, rng, &calls);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(compiled, 150);
}

} // namespace
