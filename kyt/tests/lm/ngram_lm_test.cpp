// The character n-gram model: loading, lookups with and without back-off,
// evaluation and the restoring of omitted characters.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "lm/ngram_lm.h"
#include "qd_kyt_exceptions.h"
#include "temp_dir.h"

namespace {

using qd::kyt::internal::NgramLM;

qd_ustring U16(const std::u16string& s) { return qd_ustring(s.begin(), s.end()); }

class NgramModel : public ::testing::Test {
 protected:
  std::unique_ptr<NgramLM> Load(const std::string& text, int order = 3) {
    return std::make_unique<NgramLM>(dir_.write("model.lm", text).c_str(), order);
  }
  std::string Failure(const std::string& text, int order = 3) {
    try {
      Load(text, order);
    } catch (const qd::kyt::TranslatorStartupException& e) {
      return e.message;
    }
    return "(loaded)";
  }
  qdtest::TempDir dir_;
};

TEST_F(NgramModel, EvaluateMultipliesTheWindows) {
  const int c = 'c';
  // Every window value a distinct power of two, so the product tells which
  // windows were counted.
  auto m = Load("1,1,99\t0.5\n1,99,2\t0.25\n99,2,2\t0.125\n1,1,1\t0.0625\n");
  EXPECT_EQ(m->lookup({1, 1, c}), 0.5);
  EXPECT_EQ(m->lookup({1, 1, 98}), 0.0);
  EXPECT_EQ(m->evaluate(U16(u"c")), 0.5 * 0.25); // (1,1,c) and (1,c,2) only
  EXPECT_EQ(m->evaluate(U16(u"d")), 0.0);        // no back-off: an unknown trigram
  EXPECT_EQ(m->evaluate(U16(u"")), 0.0);         // 1,1,2,2: the one window (1,1,2) is absent
  EXPECT_FALSE(m->backoff());

  struct Case {
    int order;
    std::string model;
    std::u16string text;
    double expected;
  } cases[] = {
      // Order 2: (1,c) counted, the final (c,2) not.
      {2, "1,99\t0.5\n99,2\t0.25\n", u"c", 0.5},
      {2, "1,99\t0.5\n99,100\t0.25\n100,2\t0.125\n", u"cd", 0.5 * 0.25},
      // Order 1: the last character not counted.
      {1, "99\t0.5\n100\t0.25\n", u"cd", 0.5},
      {1, "99\t0.5\n", u"c", 1.0},
      // Keys beyond n numbers are cut; numbers are truncated toward zero.
      {3, "1,1,99,7\t0.5\n1,99.9,2.2\t0.25\n", u"c", 0.5 * 0.25},
      // A later line replaces an earlier one.
      {3, "1,1,99\t0.5\n1,99,2\t0.25\n1,1,99\t0.75\n", u"c", 0.75 * 0.25},
      // CRLF line ends: the carriage return is ignored by the number reader.
      {3, "1,1,99\t0.5\r\n1,99,2\t0.25\r\n", u"c", 0.5 * 0.25},
      // A byte-order mark on the first line; empty lines skipped.
      {3,
       "\xEF\xBB\xBF"
       "1,1,99\t0.5\n\n1,99,2\t0.25\n\r\n",
       u"c", 0.5 * 0.25},
      // Runs of tabs are one separator.
      {3, "1,1,99\t\t0.5\n1,99,2\t0.25", u"c", 0.5 * 0.25},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.model);
    EXPECT_DOUBLE_EQ(Load(k.model, k.order)->evaluate(U16(k.text)), k.expected);
  }
}

TEST_F(NgramModel, BackOffOnlyWithTheExactZeroKey) {
  auto m = Load("0,0,0\t0.01\n1,1,0\t0.2\n");
  EXPECT_TRUE(m->backoff());
  EXPECT_EQ(m->lookup({1, 1, 99}), 0.2);
  EXPECT_EQ(m->lookup({1, 5, 99}), 0.01);
  EXPECT_EQ(m->lookup({1, 1, 0}), 0.2);
  EXPECT_DOUBLE_EQ(m->evaluate(U16(u"c")), 0.2 * 0.01);

  for (const char* text : {"0, 0, 0\t0.01\n1,1,0\t0.2\n", "0,0,0,0\t0.01\n1,1,0\t0.2\n",
                           "00,0,0\t0.01\n1,1,0\t0.2\n"}) {
    auto n = Load(text);
    EXPECT_FALSE(n->backoff()) << text;
    EXPECT_EQ(n->lookup({1, 1, 99}), 0.0) << text;
  }
  auto two = Load("0,0\t0.5\n", 2);
  EXPECT_TRUE(two->backoff());
  EXPECT_EQ(two->lookup({7, 8}), 0.5);
}

TEST_F(NgramModel, RefusesWhatItCannotRead) {
  // Every message about the file says what it holds, and who needs it
  // when that is given.
  const std::string missing = dir_.file("absent.lm");
  for (const char* neededBy : {static_cast<const char*>(nullptr), "the test translators"}) {
    try {
      NgramLM m(missing.c_str(), 3, neededBy);
      ADD_FAILURE();
    } catch (const qd::kyt::TranslatorStartupException& e) {
      EXPECT_EQ(std::string(e.message),
                "Unable to open file: " + missing + " (a character n-gram model" +
                    (neededBy ? std::string(", needed by ") + neededBy : "") + ")");
    }
  }
  const std::string role = " (a character n-gram model)";
  const std::string path = dir_.file("model.lm");
  struct Case {
    std::string text;
    int order;
    std::string message;
  } cases[] = {
      {"1,1,99\t0.5\n1,1,98\n", 3,
       "Bad n-gram model line 2 in " + path + ": no TAB-separated value" + role},
      {"1,1,99\t0.5\n\n1,98\t0.5\n", 3,
       "Bad n-gram model line 3 in " + path + ": too few numbers in the key" + role},
      {"1,,99\t0.5\n", 3,
       "Bad n-gram model line 1 in " + path + ": too few numbers in the key" + role},
      {"1,1,1e300\t0.5\n", 3,
       "Bad n-gram model line 1 in " + path + ": a key number out of range" + role},
      {"\t0.5\n", 1, "Bad n-gram model line 1 in " + path + ": no TAB-separated value" + role},
      {"1\t0.5\n", 0, "N-gram model order must lie between 1 and 511: 0"},
      {"1\t0.5\n", -3, "N-gram model order must lie between 1 and 511: -3"},
      {"1\t0.5\n", 512, "N-gram model order must lie between 1 and 511: 512"},
      {"", 3, "No n-gram in file: " + path + role},
      {"\n\r\n\n", 3, "No n-gram in file: " + path + role},
  };
  for (const Case& c : cases) EXPECT_EQ(Failure(c.text, c.order), c.message) << c.text;
}

TEST(NgramSymbols, SurrogatesAndUnitsNeverReadPastTheText) {
  struct Case {
    std::u16string text;
    std::vector<int> symbols;
  } cases[] = {
      {u"ab", {'a', 'b'}},
      {u"\U0001F600", {0x1F600}},
      {u"a\xD83D", {'a', 0xD83D}}, // a high surrogate at the end
      {u"\xDE00"
       u"a",
       {0xDE00, 'a'}}, // a low surrogate first
      {u"\xD83D"
       u"a",
       {0xD83D, 'a'}}, // a high surrogate without its partner
      {u"\xD83D\xD83D\xDE00", {0xD83D, 0x1F600}},
  };
  for (const Case& c : cases) {
    // Exactly the text's units, in a buffer of their own.
    std::vector<unsigned short> units(c.text.begin(), c.text.end());
    const qd_ustring text(units.data(), units.size());
    EXPECT_EQ(NgramLM::convertToCps(text), c.symbols);
    EXPECT_EQ(NgramLM::convertToString(c.symbols), text);
  }
}

// A model text of random entries over the symbols, of the given order:
// full keys, back-off keys with their last positions 0 (of a few counts of
// zeros only), keys with a 0 inside or in front, keys repeated (the later line wins), and the exact
// zero key on every other seed.
std::string RandomBackOffModel(const std::vector<int>& symbols, int order, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<size_t> pick(0, symbols.size() - 1);
  std::uniform_int_distribution<int> shape(0, 9), count(5, 60);
  std::uniform_real_distribution<double> value(0.01, 1.0);
  // The counts of zeros the back-off keys end in: some of 1 to order, so
  // that a model lacks some counts.
  std::vector<int> zeroCounts;
  for (int z = 1; z <= order; ++z) {
    if (shape(rng) < 5) zeroCounts.push_back(z);
  }
  std::string text;
  for (int line = count(rng); line > 0; --line) {
    std::vector<int> key(static_cast<size_t>(order));
    for (int& k : key) k = symbols[pick(rng)];
    const int s = shape(rng);
    if (s < 4 && !zeroCounts.empty()) { // a back-off key: the last positions zeroed
      std::uniform_int_distribution<size_t> which(0, zeroCounts.size() - 1);
      for (int z = zeroCounts[which(rng)], p = order - 1; z > 0; --z, --p)
        key[static_cast<size_t>(p)] = 0;
    } else if (s == 4) { // a 0 somewhere
      key[static_cast<size_t>(std::uniform_int_distribution<int>(0, order - 1)(rng))] = 0;
    }
    std::string k;
    for (int x : key) k += (k.empty() ? "" : ",") + std::to_string(x);
    text += k + "\t" + std::to_string(value(rng)) + "\n";
  }
  if (seed % 2 == 0) {
    std::string zero = "0";
    for (int i = 1; i < order; ++i) zero += ",0";
    text += zero + "\t0.001\n";
  }
  return text;
}

// The model's definition, read by the test itself: an ordered map of the
// lines (the later one winning), looked up with back-off by zeroing from
// the last position when the exact zero key is present.
struct ReferenceModel {
  ReferenceModel(const std::string& text, int order) : order(order) {
    std::string zero = "0";
    for (int i = 1; i < order; ++i) zero += ",0";
    size_t at = 0;
    while (at < text.size()) {
      const size_t end = text.find('\n', at);
      const std::string line = text.substr(at, end - at);
      at = end + 1;
      const size_t tab = line.find('\t');
      std::vector<int> key;
      for (size_t p = 0; p < tab;) {
        size_t comma = line.find(',', p);
        if (comma == std::string::npos || comma > tab) comma = tab;
        key.push_back(std::stoi(line.substr(p, comma - p)));
        p = comma + 1;
      }
      table[key] = std::stod(line.substr(tab + 1));
      if (line.substr(0, tab) == zero) backoff = true;
    }
  }
  double lookup(std::vector<int> key) const {
    auto found = table.find(key);
    if (found != table.end()) return found->second;
    for (size_t p = key.size(); backoff && p-- > 0;) {
      key[p] = 0;
      found = table.find(key);
      if (found != table.end()) return found->second;
    }
    return 0.0;
  }
  double evaluate(const qd_ustring& text) const {
    std::vector<int> symbols(static_cast<size_t>(order - 1), 1);
    for (int s : NgramLM::convertToCps(text)) symbols.push_back(s);
    symbols.insert(symbols.end(), static_cast<size_t>(order - 1), 2);
    double product = 1.0;
    for (size_t i = 0; i + static_cast<size_t>(order) < symbols.size(); ++i) {
      product *= lookup(std::vector<int>(symbols.begin() + static_cast<std::ptrdiff_t>(i),
                                         symbols.begin() + static_cast<std::ptrdiff_t>(i) + order));
    }
    return product;
  }
  int order;
  std::map<std::vector<int>, double> table;
  bool backoff = false;
};

// The loaded table, its back-off and the skipping of keys that no entry can
// match agree with the definition on random models and texts, texts with
// U+0000 units (symbol 0, which a back-off key also holds) and surrogate
// pairs among them.
TEST_F(NgramModel, LookupsAgreeWithTheModelsDefinition) {
  const std::vector<int> symbols = {0, 1, 2, 'a', 'b', 'c', -5, 0x1F600};
  const std::vector<unsigned short> units = {0, 'a', 'b', 'c', 'd', 0xD83D, 0xDE00};
  std::mt19937 rng(7);
  std::uniform_int_distribution<size_t> unit(0, units.size() - 1);
  std::uniform_int_distribution<int> length(0, 8);
  int nonZero = 0;
  for (uint32_t seed = 1; seed <= 80; ++seed) {
    const int order = 1 + static_cast<int>(seed % 4);
    const std::string text = RandomBackOffModel(symbols, order, seed);
    const ReferenceModel reference(text, order);
    auto m = Load(text, order);
    ASSERT_EQ(m->size(), reference.table.size()) << "seed " << seed;
    ASSERT_EQ(m->backoff(), reference.backoff) << "seed " << seed;
    for (const auto& entry : reference.table) {
      EXPECT_EQ(m->lookup(entry.first), entry.second) << "seed " << seed;
    }
    for (int i = 0; i < 200; ++i) {
      qd_ustring t;
      for (int n = length(rng); n > 0; --n) t.push_back(units[unit(rng)]);
      const double expected = reference.evaluate(t);
      EXPECT_EQ(m->evaluate(t), expected) << "seed " << seed << " order " << order;
      if (expected != 0.0) ++nonZero;
      std::vector<int> key(static_cast<size_t>(order));
      for (int& k : key) k = symbols[unit(rng) % symbols.size()];
      EXPECT_EQ(m->lookup(key), reference.lookup(key)) << "seed " << seed;
    }
  }
  EXPECT_GT(nonZero, 500); // the draws do reach entries
}

// ---- Restoring omitted characters ----------------------------------------

// A random trigram model of probabilities over the given symbols.
std::string RandomModel(const std::vector<int>& symbols, uint32_t seed, double density) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> value(0.01, 1.0), coin(0.0, 1.0);
  std::string text;
  std::vector<int> all = symbols;
  all.push_back(1);
  all.push_back(2);
  for (int x : all)
    for (int y : all)
      for (int z : all) {
        if (coin(rng) < density) {
          text += std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + "\t" +
                  std::to_string(value(rng)) + "\n";
        }
      }
  return text;
}

// Every way of putting at most one allowed character into each gap (before
// the first character, between two, after the last).
void Placements(const qd_ustring& text, const std::vector<unsigned short>& allowed, size_t gap,
                qd_ustring& current, const std::function<void(const qd_ustring&)>& visit) {
  if (gap > text.size()) {
    visit(current);
    return;
  }
  for (size_t choice = 0; choice <= allowed.size(); ++choice) {
    const size_t mark = current.size();
    if (choice) current.push_back(allowed[choice - 1]);
    if (gap < text.size()) current.push_back(text[gap]);
    Placements(text, allowed, gap + 1, current, visit);
    current.resize(mark);
  }
}

qd_ustring Without(const qd_ustring& text, const std::vector<unsigned short>& allowed) {
  qd_ustring out;
  for (unsigned short u : text) {
    if (std::find(allowed.begin(), allowed.end(), u) == allowed.end()) out.push_back(u);
  }
  return out;
}

TEST_F(NgramModel, ConstrainedGenerateBeatsEveryPlacement) {
  const std::vector<unsigned short> allowed = {'a', 'e'};
  const std::vector<int> symbols = {'a', 'e', 'b', 'c', 'd'};
  const std::u16string texts[] = {u"", u"b", u"bc", u"cb", u"bcd", u"bbc", u"dcbd"};
  int improved = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    const double density = seed % 3 == 0 ? 0.6 : 1.0;
    auto m = Load(RandomModel(symbols, seed, density) + (seed % 4 == 0 ? "0,0,0\t0.001\n" : ""));
    for (const std::u16string& t : texts) {
      const qd_ustring text = U16(t);
      const qd_ustring out = m->constrainedGenerate(text, allowed);
      EXPECT_EQ(Without(out, allowed), text) << "seed " << seed;
      const double score = m->evaluate(out);
      qd_ustring current;
      Placements(text, allowed, 0, current, [&](const qd_ustring& p) {
        EXPECT_GE(score, m->evaluate(p)) << "seed " << seed << " text length " << t.size();
      });
      if (out != text) ++improved;
    }
  }
  EXPECT_GT(improved, 20); // insertions do happen
}

TEST_F(NgramModel, ConstrainedGenerateLeavesTheTextAlone) {
  auto m = Load(RandomModel({'a', 'b', 'c'}, 5, 1.0));
  struct Case {
    const char* name;
    std::u16string text;
    std::vector<unsigned short> allowed;
  } cases[] = {
      {"the text holds an allowed character", u"bab", {'a'}},
      {"the text holds the second allowed character", u"bcb", {'a', 'c'}},
      {"no allowed characters", u"bcb", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(m->constrainedGenerate(U16(c.text), c.allowed), U16(c.text)) << c.name;

  // No path of non-zero probability: unchanged.
  auto sparse = Load("1,1,98\t0.5\n");
  EXPECT_EQ(sparse->constrainedGenerate(U16(u"bcb"), {'a'}), U16(u"bcb"));
  // Order other than 3: unchanged.
  auto bigram = Load("1,97\t0.5\n", 2);
  EXPECT_EQ(bigram->constrainedGenerate(U16(u"b"), {'a'}), U16(u"b"));
}

TEST_F(NgramModel, ConstrainedGenerateInsertsChainsAndRepeatsNothing) {
  // "b" then "a", "e" and back: only the chain b a e c scores.
  auto m = Load("1,1,98\t1\n1,98,97\t1\n98,97,101\t1\n97,101,99\t1\n101,99,2\t1\n");
  EXPECT_EQ(m->constrainedGenerate(U16(u"bc"), {'a', 'e'}), U16(u"baec"));
  // A repeated allowed character counts once.
  EXPECT_EQ(m->constrainedGenerate(U16(u"bc"), {'a', 'e', 'a'}), U16(u"baec"));
  // Values above 1 cannot make a cell its own source.
  auto loop = Load("1,1,98\t1\n1,98,97\t1\n98,97,97\t5\n97,97,97\t5\n97,97,99\t1\n97,99,2\t1\n");
  const qd_ustring out = loop->constrainedGenerate(U16(u"bc"), {'a'});
  EXPECT_EQ(Without(out, {'a'}), U16(u"bc"));
}

} // namespace

// Files that are not regular are not opened: a FIFO without a writer would
// block, /dev/zero would be read without end, a directory read as empty.
TEST(NgramFiles, FilesThatAreNotRegularAreRefused) {
  qdtest::TempDir dir;
  const std::string fifo = dir.file("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {dir.path(), fifo, std::string("/dev/zero")}) {
    try {
      NgramLM m(path.c_str(), 3);
      ADD_FAILURE() << path;
    } catch (const qd::kyt::TranslatorStartupException& e) {
      EXPECT_EQ(std::string(e.message),
                "Unable to open file: " + path + " (a character n-gram model)");
    }
  }
}
