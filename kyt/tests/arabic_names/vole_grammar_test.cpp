// The interpretation grammar: reading its text, the chart of a spelling and
// the readings listed from it, checked case by case and against an
// enumeration of the readings written here from the grammar's rules alone.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arabic_names/vole_parser.h"
#include "arabic_names_text.h"

namespace {

using arabicnamestest::S;
using arabicnamestest::U;

// Weights are compared with exact equality, so an expected weight must come from products that
// round the same way as the parser's.
struct Reading {
  std::u16string text;
  double weight;
  bool operator==(const Reading& other) const {
    return text == other.text && weight == other.weight;
  }
};

std::ostream& operator<<(std::ostream& out, const Reading& r) {
  out << '"';
  for (char16_t c : r.text) {
    if (c < 0x80)
      out << static_cast<char>(c);
    else
      out << "\\u" << std::hex << static_cast<int>(c) << std::dec;
  }
  return out << "\" " << r.weight;
}

// Create hands the new grammar over through its reference parameter, and the unique_ptr takes
// ownership here. EXPECT is used because ASSERT only works in functions that return void.
std::unique_ptr<QD_VY_Vole_Grammar> Grammar(std::u16string_view text) {
  QD_VY_Vole_Grammar* grammar = nullptr;
  const qd_ustring units = U(text);
  EXPECT_EQ(QD_VY_Vole_Grammar::Create(units.c_str(), grammar), 1);
  return std::unique_ptr<QD_VY_Vole_Grammar>(grammar);
}

// Readings keep the order in which the parser lists them, since the tests compare whole vectors. A
// negative n asks for all of them.
std::vector<Reading> Readings(const QD_VY_Vole_Grammar& grammar, std::u16string_view text,
                              int n = -1) {
  QD_VY_Vole_Parser parser;
  parser.Parse(U(text), grammar);
  std::vector<QD_VY_Volege> parses;
  if (n < 0)
    parser.dumpAllParsesAsStrings(parses);
  else
    parser.dumpNParsesAsStrings(parses, n);
  std::vector<Reading> out;
  for (const QD_VY_Volege& p : parses) out.push_back({S(p.text), p.weight});
  return out;
}

TEST(VoleGrammar, TokenizeKeepsEmptyFields) {
  struct Case {
    std::u16string text, separator;
    std::vector<std::u16string> fields;
  };
  // A non-empty text with k separators gives k + 1 fields, so "&" alone gives two empty ones,
  // while the empty text gives none. A separator of two units is matched as a whole.
  const Case cases[] = {
      {u"", u"&", {}},
      {u"a", u"&", {u"a"}},
      {u"a&&b&", u"&", {u"a", u"", u"b", u""}},
      {u"&", u"&", {u"", u""}},
      {u"x->a|b", u"->", {u"x", u"a|b"}},
      {u"a=>b=>c", u"=>", {u"a", u"b", u"c"}},
  };
  for (const Case& c : cases) {
    // The leftover entry shows that Tokenize replaces what the vector held; if it appended, got
    // would begin with it.
    std::vector<qd_ustring> fields{U(u"stale")};
    const size_t n = QD_VY_Vole_Grammar::Tokenize(U(c.text), fields, U(c.separator));
    std::vector<std::u16string> got;
    for (const qd_ustring& f : fields) got.push_back(S(f));
    EXPECT_EQ(got, c.fields) << "case " << &c - cases;
    EXPECT_EQ(n, c.fields.size());
  }
}

TEST(VoleGrammar, KeysCarryTheirWeightsAndAnchors) {
  auto grammar = Grammar(u"L->k.5|m.|n|o.25|p.:&&^s->^st|x$&->gone&y->");
  struct Case {
    std::u16string key;
    std::u16string left;
    double weight;
  };
  // What follows the dot is read as decimal places: .25 gives 0.25, a bare dot 0.0 and no dot 1.0.
  // In p.: the colon counts as 10, and 10 / 10 gives 1.0. Anchors stay part of the key.
  const Case cases[] = {
      {u"k", u"L", 0.5}, {u"m", u"L", 0.0},    {u"n", u"L", 1.0},   {u"o", u"L", 0.25},
      {u"p", u"L", 1.0}, {u"^st", u"^s", 1.0}, {u"x$", u"^s", 1.0}, {u"gone", u"", 1.0},
  };
  for (const Case& c : cases) {
    const auto* found = grammar->findUnitProductions(U(c.key));
    ASSERT_NE(found, nullptr) << S(U(c.key)).size();
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ(S((*found)[0].text), c.left);
    EXPECT_DOUBLE_EQ((*found)[0].weight, c.weight);
  }
  // ":" counts by its value less '0', as the digits do.
  EXPECT_EQ(grammar->findUnitProductions(U(u"k.5")), nullptr);
  EXPECT_EQ(grammar->findUnitProductions(U(u"y")), nullptr); // "y->" adds nothing
  EXPECT_EQ(grammar->findUnitProductions(U(u"toolongkey")), nullptr);
  EXPECT_EQ(grammar->getMaxLengthUnitProductions(), 4u);
  EXPECT_TRUE(grammar->rewriteRules.empty());
}

TEST(VoleGrammar, NullTextCreatesNothing) {
  QD_VY_Vole_Grammar* grammar = nullptr;
  EXPECT_EQ(QD_VY_Vole_Grammar::Create(nullptr, grammar), -51);
  EXPECT_EQ(grammar, nullptr);
}

TEST(VoleGrammar, RulesNoStoredGrammarHoldsAreSkipped) {
  // A rule without arrows, and a rewrite of the empty text (which would
  // never advance), are left out; the rest of the grammar still holds.
  auto grammar = Grammar(u"plain&=>x&a=>b&c->d");
  ASSERT_EQ(grammar->rewriteRules.size(), 1u);
  EXPECT_EQ(S(grammar->rewriteRules[0].first), u"a");
  // The rewrite first turns ad into bd, then the key d gives c, which makes bc.
  EXPECT_EQ(Readings(*grammar, u"ad"), (std::vector<Reading>{{u"bc", 1.0}}));
  EXPECT_EQ(Readings(*grammar, u""), (std::vector<Reading>{{u"", 1.0}}));
}

TEST(VoleGrammar, ReadingsOfTheEdgeCases) {
  struct Case {
    const char* what;
    std::u16string grammar, text;
    int n;
    std::vector<Reading> readings;
  };
  // In the first case the longest key has 2 units, so ab is tried first and gives x at 0.5; then a
  // and b, which have no key of their own, pass through at 1.0. In the last case four readings
  // exist, and the limit of 3 cuts off the one weighing 0.5 * 0.5 = 0.25. Equal readings are not
  // merged.
  const Case cases[] = {
      {"a two-unit key reads as its left side first, then unit by unit",
       u"x->ab.5",
       u"ab",
       -1,
       {{u"x", 0.5}, {u"ab", 1.0}}},
      {"rewrites only give the rewritten text",
       u"ou=>u&ee=>i",
       u"yousseef",
       -1,
       {{u"yussif", 1.0}}},
      {"rewrites resume after the replacement", u"a=>aa", u"aa", -1, {{u"aaaa", 1.0}}},
      {"the empty text has one empty reading", u"x->ab", u"", -1, {{u"", 1.0}}},
      {"a one-unit key replaces the unit", u"i->e.5", u"e", -1, {{u"i", 0.5}}},
      {"anchored keys count their anchor toward the longest key",
       u"X->^a|a$|b",
       u"aa",
       -1,
       {{u"XX", 1.0}}},
      {"with a longest key of one unit only plain keys are read",
       u"X->b",
       u"ab",
       -1,
       {{u"aX", 1.0}}},
      {"a start anchor below the longest key", u"S->^a&L->bcd", u"ab", -1, {{u"Sb", 1.0}}},
      {"an end anchor below the longest key", u"E->b$&L->bcd", u"ab", -1, {{u"aE", 1.0}}},
      {"the plain key before the anchored one",
       u"P->a&S->^a&L->xyz",
       u"a",
       -1,
       {{u"P", 1.0}, {u"S", 1.0}}},
      {"an empty left side drops the stretch", u"->h&L->xyz", u"ah", -1, {{u"a", 1.0}}},
      {"n = 3 stops after three readings",
       u"A->a|a.5&B->b|b.5",
       u"ab",
       3,
       {{u"AB", 1.0}, {u"AB", 0.5}, {u"AB", 0.5}}},
  };
  for (const Case& c : cases) {
    auto grammar = Grammar(c.grammar);
    EXPECT_EQ(Readings(*grammar, c.text, c.n), c.readings) << c.what;
  }
}

// The readings of a text by the grammar's rules, enumerated recursively
// over offsets, without the chart.
std::vector<Reading> Enumerate(const QD_VY_Vole_Grammar& grammar, std::u16string text) {
  // Each rule runs over the whole text before the next one starts, so a later rule sees what an
  // earlier one wrote.
  for (const auto& rule : grammar.rewriteRules) {
    const std::u16string find = S(rule.first), replace = S(rule.second);
    std::u16string out;
    size_t at = 0;
    // The search goes on behind the match in the old text, so a rule never rereads its own
    // replacement. An empty find would leave the offset in place and loop forever; the grammar
    // keeps no such rule.
    for (size_t hit; (hit = text.find(find, at)) != std::u16string::npos; at = hit + find.size()) {
      out += text.substr(at, hit - at) + replace;
    }
    text = out + text.substr(at);
  }
  const size_t n = text.size();
  const size_t longest = grammar.getMaxLengthUnitProductions();
  std::vector<Reading> out;
  // Depth first: p is the offset reached, and the weight is the product along the path. The order
  // of the calls is the order of the readings, which the comparison checks too.
  std::function<void(size_t, std::u16string, double)> walk = [&](size_t p, std::u16string so_far,
                                                                 double weight) {
    if (p == n) {
      out.push_back({so_far, weight});
      return;
    }
    // Branches once for each left side stored under the key. It advances by the length of the
    // stretch, not of the key, because an anchor takes up no text.
    auto follow = [&](const std::u16string& key, size_t length) {
      const auto* found = grammar.findUnitProductions(U(key));
      if (!found) return false;
      for (const QD_VY_Volege& left : *found) {
        walk(p + length, so_far + S(left.text), weight * left.weight);
      }
      return true;
    };
    // With rewrites only there is no key, and the loop below would run zero times and list
    // nothing.
    if (longest == 0) {
      walk(p + 1, so_far + text[p], weight);
      return;
    }
    for (size_t i = std::min(n - p, longest); i >= 1; --i) {
      const std::u16string s = text.substr(p, i);
      bool found = follow(s, i);
      // The anchor adds one unit to the key, hence i < longest. follow stands left of the || so
      // that it still runs when the plain key was found.
      if (p == 0 && i < longest) found = follow(u"^" + s, i) || found;
      if (p + i == n && i < longest) found = follow(s + u"$", i) || found;
      // A unit stands for itself only if no one-unit key, plain or anchored, matched it. A longer
      // match at the same offset does not prevent this.
      if (i == 1 && !found) walk(p + 1, so_far + text[p], weight);
    }
  };
  walk(0, u"", 1.0);
  return out;
}

TEST(VoleGrammar, RandomGrammarsReadAsTheirRulesSay) {
  std::mt19937 rng(2024);
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  const std::u16string letters = u"abc";
  // Picks a length from min to max, both included, and draws from three letters only, so that keys
  // often match the input.
  auto word = [&](size_t min, size_t max) {
    std::u16string w;
    for (size_t i = 0, len = min + pick(max - min + 1); i < len; ++i) w += letters[pick(3)];
    return w;
  };
  for (int round = 0; round < 300; ++round) {
    std::u16string text;
    for (int r = 0, rules = 1 + static_cast<int>(pick(4)); r < rules; ++r) {
      if (r) text += u"&";
      if (pick(6) == 0) {
        text += word(1, 2) + u"=>" + word(0, 2);
        continue;
      }
      text += (pick(5) ? word(0, 2) : std::u16string()) + u"->";
      for (int k = 0, keys = 1 + static_cast<int>(pick(3)); k < keys; ++k) {
        if (k) text += u"|";
        std::u16string key = word(1, 3);
        // A key gets a start anchor, an end anchor or none, but never both.
        if (pick(5) == 0)
          key = u"^" + key;
        else if (pick(5) == 0)
          key += u"$";
        if (pick(2)) key += std::u16string(u".") + static_cast<char16_t>(u'1' + pick(9));
        text += key;
      }
    }
    auto grammar = Grammar(text);
    const std::u16string input = word(0, 7);
    // Inputs stay within 7 units because the number of readings can multiply with each unit.
    ASSERT_EQ(Readings(*grammar, input), Enumerate(*grammar, input))
        << "round " << round << " grammar " << std::string(text.begin(), text.end()) << " text "
        << std::string(input.begin(), input.end());
  }
}

TEST(VoleGrammar, LongSpellingStopsAtTheCapWithoutDeepRecursion) {
  // Two readings at every offset of 10,000 units: far more readings than
  // the cap, and one edge per unit along every path.
  auto grammar = Grammar(u"->a&b->a");
  const std::u16string text(10000, u'a');
  QD_VY_Vole_Parser parser;
  parser.Parse(U(text), *grammar);
  std::vector<QD_VY_Volege> parses;
  parser.dumpNParsesAsStrings(parses, 100000);
  ASSERT_EQ(parses.size(), 100000u);
  // The last offset varies fastest, like a binary count with the empty left side as 0 and b as 1:
  // reading 1 takes b at the last unit, reading 2 at the one before, and reading 3 at both.
  EXPECT_TRUE(parses[0].text.empty());
  EXPECT_EQ(S(parses[1].text), u"b");
  EXPECT_EQ(S(parses[2].text), u"b");
  EXPECT_EQ(S(parses[3].text), u"bb");
}

} // namespace
