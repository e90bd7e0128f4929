// Lookups against foma: networks compiled by foma from regular expressions
// and a lexc lexicon, written as network files by the test writer, looked
// up through a lookup set and compared, input by input, with the outputs of
// flookup on the same networks (for a cascade, on foma's composition).
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qd_fst_lookup.h"
#include "reference_program.h"
#include "sbn_writer.h"
#include "temp_dir.h"

namespace {

using qd::fst::FstLookupSet;
using qd::fst::Lookup;
using qd::fst::LookupApplyResult;
using Outputs = std::map<std::string, std::set<std::string>>;

// Compiles with foma: the commands leave one network on the stack, which
// is written as "<name>.att" (and as "<name>.sbn" through the writer) and
// saved as "<name>.foma" for flookup.
void compile(const qdtest::TempDir& dir, const std::string& name,
             const std::vector<std::string>& commands) {
  std::vector<std::string> argv = {"foma", "-q"};
  for (const std::string& c : commands) {
    argv.push_back("-e");
    argv.push_back(c);
  }
  for (const std::string& c : {std::string("print sigma"), "write att > " + dir.file(name + ".att"),
                               "save stack " + dir.file(name + ".foma"), std::string("quit")}) {
    argv.push_back("-e");
    argv.push_back(c);
  }
  std::string out;
  ASSERT_TRUE(qdtest::RunReference(argv, "foma", "", &out));
  std::vector<std::string> sigma;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("Sigma:", 0) != 0) continue;
    std::istringstream symbols(line.substr(6));
    for (std::string s; symbols >> s;) sigma.push_back(s);
  }
  ASSERT_FALSE(sigma.empty()) << out;
  qdtest::SbnNetworkSpec spec =
      qdtest::SbnFromAtt(qdtest::read_file(dir.file(name + ".att")), sigma);
  dir.write(name + ".sbn", qdtest::SbnBytes(spec));
}

// flookup's outputs for each input (none for "+?").
Outputs flookup(const qdtest::TempDir& dir, const std::string& name,
                const std::vector<std::string>& inputs) {
  std::string text;
  for (const std::string& in : inputs) text += in + "\n";
  std::string out;
  EXPECT_TRUE(qdtest::RunReference({"flookup", dir.file(name + ".foma")}, "foma", text, &out));
  Outputs found;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    std::size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    std::string in = line.substr(0, tab), result = line.substr(tab + 1);
    std::set<std::string>& set = found[in];
    if (result != "+?") set.insert(result);
  }
  return found;
}

std::string utf8_of(std::int32_t unit) {
  std::string s;
  auto u = static_cast<unsigned>(unit);
  if (u < 0x80) {
    s += static_cast<char>(u);
  } else if (u < 0x800) {
    s += static_cast<char>(0xC0 | u >> 6);
    s += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | u >> 12);
    s += static_cast<char>(0x80 | (u >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (u & 0x3F));
  }
  return s;
}

Outputs ours(const qdtest::TempDir& dir, const std::string& script,
             const std::vector<std::string>& inputs) {
  FstLookupSet set;
  EXPECT_EQ(set.loadFromString(dir.path(), script), 1) << script;
  Lookup lookup(set.stacks, set.sharedData);
  LookupApplyResult result;
  Outputs found;
  for (const std::string& in : inputs) {
    std::u16string units = qdtest::Utf16Of(in);
    lookup.lookup(qd_ustring(units.begin(), units.end()), result);
    std::set<std::string>& set = found[in];
    for (std::uint32_t i = 0; i < result.Count(); ++i) {
      std::string s;
      for (const std::int32_t* v = result.GetString(i); *v != 0; ++v) {
        if (*v > 0) {
          s += utf8_of(*v);
        } else {
          for (unsigned short u : lookup.getMulticharacterSymbol(*v)) s += utf8_of(u);
        }
      }
      set.insert(s);
    }
  }
  return found;
}

// Words, words with a letter changed, doubled, dropped or replaced by one
// outside the alphabets, and random strings.
std::vector<std::string> inputs_around(const std::vector<std::string>& words, unsigned seed) {
  std::mt19937 rng(seed);
  const std::vector<std::string> letters = {"a", "c", "d", "e", "g",        "o", "s", "t",
                                            "w", "x", "b", "Z", "\xC3\xA9", "7", "k"};
  std::set<std::string> inputs(words.begin(), words.end());
  for (int i = 0; i < 1500; ++i) {
    std::string w = words[rng() % words.size()];
    if (w.empty()) continue;
    std::size_t at = rng() % w.size();
    switch (rng() % 4) {
    case 0: w.replace(at, 1, letters[rng() % letters.size()]); break;
    case 1: w.insert(at, w.substr(at, 1)); break;
    case 2: w.erase(at, 1); break;
    default: w += letters[rng() % letters.size()];
    }
    inputs.insert(w);
  }
  for (int i = 0; i < 500; ++i) {
    std::string w;
    for (unsigned n = 1 + rng() % 6; n > 0; --n) w += letters[rng() % letters.size()];
    inputs.insert(w);
  }
  inputs.erase("");
  return {inputs.begin(), inputs.end()};
}

void expect_same(const Outputs& expected, const Outputs& got, int leastAccepted) {
  int accepted = 0;
  for (const auto& [in, outs] : expected) {
    auto it = got.find(in);
    ASSERT_NE(it, got.end()) << in;
    EXPECT_EQ(it->second, outs) << "input " << in;
    accepted += !outs.empty();
  }
  EXPECT_GE(accepted, leastAccepted); // the inputs reach the networks' paths
}

TEST(FstFoma, FlagDiacriticsMatchFlookup) {
  qdtest::TempDir dir;
  compile(
      dir, "flags",
      {"regex [ \"@P.NUM.SG@\" c a t | \"@P.NUM.PL@\" c a t s | \"@U.CASE.NOM@\" d o g | "
       "\"@U.CASE.ACC@\" d o g s | \"@P.NUM.SG@\" \"@C.NUM@\" w e t ] "
       "[ \"@R.NUM.SG@\" \"+N\":0 \"+Sg\":0 | \"@R.NUM.PL@\" \"+N\":0 \"+Pl\":0 | "
       "\"@U.CASE.NOM@\" \"+Nom\":0 | \"@D.CASE.NOM@\" \"+Other\":0 | \"@D.NUM@\" \"+Bare\":0 | "
       "\"@R.NUM@\" \"+Num\":0 ] ;"});
  std::vector<std::string> words = {"cat", "cats", "dog", "dogs", "wet"};
  std::vector<std::string> inputs = inputs_around(words, 1);
  expect_same(flookup(dir, "flags", inputs), ours(dir, "flags\tflags.fst\n\nflags\n", inputs), 5);
}

TEST(FstFoma, IdentityAndMulticharacterSymbolsMatchFlookup) {
  qdtest::TempDir dir;
  compile(dir, "multi", {"regex [ ? | \"+X\":x | \"+AB\":{ab} ]* ;"});
  std::vector<std::string> inputs = inputs_around({"ab", "xax", "abx", "tab", "Zx"}, 2);
  // Keep the number of outputs within the 64 a lookup gives: at most five
  // places where two readings fork.
  std::vector<std::string> small;
  for (const std::string& in : inputs) {
    int forks = 0;
    for (std::size_t i = 0; i < in.size(); ++i)
      forks += in[i] == 'x' || in.compare(i, 2, "ab") == 0;
    if (forks <= 5) small.push_back(in);
  }
  expect_same(flookup(dir, "multi", small), ours(dir, "m\tmulti\n\nm\n", small), 100);
}

TEST(FstFoma, LexiconAndRuleCascadeMatchesTheComposition) {
  qdtest::TempDir dir;
  const std::vector<std::string> nouns = {"cat", "dog", "wasp", "goat", "stew", "toast", "coat"};
  const std::vector<std::string> verbs = {"walk", "talk", "stow", "sew", "cast", "wade"};
  std::string lexc =
      "Multichar_Symbols +N +V +Sg +Pl +Past +Prog\nLEXICON Root\nNouns ;\nVerbs ;\n";
  lexc += "LEXICON Nouns\n";
  for (const auto& n : nouns) lexc += n + " NInf ;\n";
  lexc += "LEXICON NInf\n+N+Sg:0 # ;\n+N+Pl:s # ;\nLEXICON Verbs\n";
  for (const auto& v : verbs) lexc += v + " VInf ;\n";
  lexc += "LEXICON VInf\n+V:0 # ;\n+V+Past:ed # ;\n+V+Prog:ing # ;\n";
  dir.write("words.lexc", lexc);
  const std::string lex = "read lexc " + dir.file("words.lexc");
  const std::string rule = "regex [ t -> d || _ s .#. ] ;";
  compile(dir, "lex", {lex});
  compile(dir, "rule", {rule});
  compile(dir, "both", {lex, "define Lex ;", rule, "define Rule ;", "regex Lex .o. Rule ;"});
  std::vector<std::string> words;
  for (const auto& n : nouns) {
    words.push_back(n);
    std::string plural = n + "s";
    if (plural.size() > 2 && plural[plural.size() - 2] == 't') plural[plural.size() - 2] = 'd';
    words.push_back(plural);
  }
  for (const auto& v : verbs) {
    words.push_back(v);
    words.push_back(v + "ed");
    words.push_back(v + "ing");
  }
  std::vector<std::string> inputs = inputs_around(words, 3);
  expect_same(flookup(dir, "both", inputs),
              ours(dir, "lex\tlex.fst\nrule\trule.fst\n\nrule lex\n", inputs), 30);
  // The lexicon alone.
  expect_same(flookup(dir, "lex", inputs), ours(dir, "lex\tlex.fst\n\nlex\n", inputs), 30);
}

} // namespace
