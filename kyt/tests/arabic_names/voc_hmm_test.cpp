// The vocalisation model: the harakat functions, the lattice, decoding
// against an exhaustive search over tiny random tables, and exact
// restoration of real vocalised words from their Buckwalter forms
// (Encode::Arabic::Buckwalter, libencode-arabic-perl).
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arabic/letter_engine_util.h"
#include "arabic_model_writers.h"
#include "arabic_names/harakat.h"
#include "arabic_names/voc_hmm.h"
#include "arabic_names_text.h"
#include "qd_kyt_exceptions.h"
#include "temp_dir.h"

namespace {

using arabicnamestest::S;
using arabicnamestest::U;
using qd::kyt::internal::HmmData;
using qd::kyt::internal::VocHmm;

constexpr char16_t kFatha = 0x064E, kDamma = 0x064F, kKasra = 0x0650, kShadda = 0x0651,
                   kSukun = 0x0652;
const std::u16string kBa = u"\u0628", kSeen = u"\u0633", kMeem = u"\u0645";

// Writes the two tables and opens them.
class VocTables {
 public:
  // Two empty maps still give valid tables without entries, which is enough for the tests that
  // only look at marks and the lattice.
  VocTables(const std::map<std::u16string, double>& transitions,
            const std::map<std::u16string, double>& emissions) {
    const std::string t = dir_.write("Arab_Voc_tLE.bin", qdtest::DoubleTable(transitions));
    const std::string e = dir_.write("Arab_Voc_eLE.bin", qdtest::DoubleTable(emissions));
    data_ = HmmData::Create(t.c_str(), e.c_str());
  }
  // The body runs before dir_ is destroyed, so the data is let go while the directory with its
  // files still exists.
  ~VocTables() { data_->Destroy(); }
  // The model gets data_ itself, so the tests declare the tables before the model and the model is
  // gone by the time Destroy runs.
  VocHmm Model() const { return VocHmm(data_, {}); }

 private:
  qdtest::TempDir dir_;
  HmmData* data_ = nullptr;
};

TEST(VocHmm, HarakatFunctions) {
  VocTables tables({}, {});
  VocHmm model = tables.Model();
  // The order of the marks counts: shadda before fatha is index 10, while the same two marks the
  // other way round are unknown.
  EXPECT_EQ(model.harakatToIndex({kShadda, kFatha}), 10);
  EXPECT_EQ(model.harakatToIndex({kFatha, kShadda}), -1);
  // The two directions differ for the empty text: index 0 gives an empty text, but an empty text
  // gives -1 and not 0.
  EXPECT_EQ(model.harakatToIndex({}), -1);
  EXPECT_EQ(model.harakatToIndex({kShadda, 0x064B}), -1); // shadda and tanwin: not in the table
  EXPECT_EQ(model.harakatToIndex({kFatha, kFatha, kFatha}), -1);
  // 15 is the first index past the fourteen mark texts; out of range yields this literal text
  // instead of an exception.
  EXPECT_EQ(S(model.indexToHarakat(15)), u"ERROR");
  EXPECT_EQ(S(model.indexToHarakat(0)), u"");
  const std::vector<qd_ustring> all = model.getHarakat();
  ASSERT_EQ(all.size(), 14u);
  // getHarakat leaves out index 0, so entry i - 1 of the list belongs to index i.
  for (size_t i = 1; i <= 14; ++i) {
    EXPECT_EQ(model.harakatToIndex(all[i - 1]), static_cast<long>(i));
    EXPECT_EQ(all[i - 1], model.indexToHarakat(i));
  }
  EXPECT_TRUE(model.isHarakat(0x064B));
  EXPECT_TRUE(model.isHarakat(0x0670));
  EXPECT_FALSE(model.isHarakat(0x0653));
  EXPECT_FALSE(model.isHarakat(0x0628));
}

// A run of marks is closed by the next letter or by the end of the word, and gives one index even
// when it is empty. So ba, fatha, seen gives 4 for the fatha and 0 for the bare seen. The empty
// word still has its closing run, and a mark before the first letter adds an entry, which makes
// the indices one longer than the letters.
TEST(VocHmm, SplitHarakat) {
  VocTables tables({}, {});
  VocHmm model = tables.Model();
  struct Case {
    std::u16string word, letters;
    std::vector<size_t> indices;
  };
  const Case cases[] = {
      {u"", u"", {0}},
      {kBa + kFatha + kSeen + kShadda + kKasra + kMeem + kSukun, kBa + kSeen + kMeem, {4, 9, 8}},
      {kBa + kSeen, kBa + kSeen, {0, 0}},
      {kBa + kFatha + kSeen, kBa + kSeen, {4, 0}},
      {std::u16string(1, kDamma) + kBa, kBa, {5, 0}}, // a mark before the first letter
      {kBa + kFatha + kFatha + kFatha, kBa, {static_cast<size_t>(-1)}},
  };
  for (const Case& c : cases) {
    qd_ustring letters;
    std::vector<size_t> indices;
    model.splitHarakat(U(c.word), letters, indices);
    // The pointer difference is the position of the case in the table, printed to tell which one
    // failed.
    EXPECT_EQ(S(letters), c.letters) << &c - cases;
    EXPECT_EQ(indices, c.indices) << &c - cases;
  }
}

TEST(VocHmm, LatticeOfAWord) {
  VocTables tables({}, {});
  VocHmm model = tables.Model();
  std::vector<std::vector<size_t>> from;

  // Every mark given: one mark cloud per letter.
  std::vector<qd_ustring> clouds = model.buildGraph(U(kBa + kFatha + kSeen + kSukun), from);
  std::vector<std::u16string> texts;
  for (const auto& c : clouds) texts.push_back(S(c));
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"^", kBa, std::u16string(1, kFatha), kSeen,
                                                std::u16string(1, kSukun), u"$"}));
  // from[j] lists the clouds that may come directly before cloud j. The seen at 3 comes from the
  // fatha at 2 or straight from the ba at 1, so even a mark that is given can be passed over.
  EXPECT_EQ(from, (std::vector<std::vector<size_t>>{{}, {0}, {1}, {2, 1}, {3}, {4, 3}}));

  // No marks: the fourteen after every letter; the next letter and the end
  // come from each of them, latest first, or from the letter itself.
  clouds = model.buildGraph(U(kBa + kSeen), from);
  // Cloud 0 is "^", 1 is the ba, 2 to 15 its marks, 16 the seen, 17 to 30 its marks and 31 is "$".
  ASSERT_EQ(clouds.size(), 1u + 15 + 15 + 1);
  EXPECT_EQ(S(clouds[16]), kSeen);
  std::vector<size_t> expected;
  for (size_t c = 15; c >= 1; --c) expected.push_back(c);
  EXPECT_EQ(from[16], expected);
  EXPECT_EQ(from.back().size(), 15u);
  EXPECT_EQ(from.back().back(), 16u);

  // A run the table does not know keeps its own marks.
  clouds = model.buildGraph(U(kBa + kFatha + kFatha), from);
  // The four are "^", the ba, the double fatha as a single cloud, and "$"; the fourteen
  // alternatives are not offered here.
  ASSERT_EQ(clouds.size(), 4u);
  EXPECT_EQ(S(clouds[2]), (std::u16string{kFatha, kFatha}));

  EXPECT_TRUE(model.buildGraph(U(u""), from).empty());
  std::vector<size_t> offsets;
  model.makeCloudToStateOffsets({U(u"^"), U(kBa), U(u"\u064E"), U(u"\u064F"), U(u"$")}, offsets);
  // "^" and "$" take two states each, the others five: entry, three emitting states and exit. The
  // offsets are running sums, 0, 2, 2 + 5 = 7 and so on, and the last one, 19, is the total number
  // of states.
  EXPECT_EQ(offsets, (std::vector<size_t>{0, 2, 7, 12, 17, 19}));
}

TEST(VocHmm, WithoutLatinOrTablesOrFiles) {
  VocTables tables({}, {});
  VocHmm model = tables.Model();
  double score = 7.0;
  // With no Latin text there is nothing to decode: the word comes back and the score keeps the
  // value the caller put in, so a caller cannot read it as a result.
  EXPECT_EQ(S(model.vocalize(U(kBa + kSeen), U(u""), score)), kBa + kSeen);
  EXPECT_EQ(score, 7.0);
  // Here decoding does run, but empty tables allow no path, and the score is set to 0.
  model.vocalize(U(kBa + kSeen), U(u"bs"), score);
  EXPECT_EQ(score, 0.0);
  // A word without letters comes back as it is, score untouched.
  score = 3.0;
  EXPECT_EQ(S(model.vocalize(U(u""), U(u"b"), score)), u"");
  EXPECT_EQ(score, 3.0);
  // An unknown run of marks never turns into the text "ERROR".
  const std::u16string marked = kBa + kFatha + kFatha;
  const std::u16string out = S(model.vocalize(U(marked), U(u"baa"), score));
  EXPECT_EQ(out.find(u"ERROR"), std::u16string::npos);

  qdtest::TempDir dir;
  const std::string present = dir.write("t.bin", qdtest::DoubleTable({{u"x", 1.0}}));
  const std::string missing = dir.path() + "/none.bin";
  try {
    // Only the second file is missing, so the message has to name that one and not the first.
    HmmData::Create(present.c_str(), missing.c_str());
    FAIL() << "no exception";
  } catch (const qd::kyt::TranslatorStartupException& e) {
    EXPECT_EQ(std::string(e.what()), "Error creating Rook7 from '" + missing + "'");
  }
}

// The best path by brute force: every cloud path of the lattice, every
// split of the observations among its clouds and every sequence of
// emitting states inside a cloud.
struct Best {
  // Stays 0 when no path consumes the whole Latin text; callers take 0 as "no path".
  double prob = 0.0;
  std::u16string text;
};

// Two functions call each other: enter steps into a cloud, inside walks its states and leaves for
// the next cloud. Recursion ends because each emission consumes an observation and each step
// between clouds moves forward in the lattice. The word must not be empty, since buildGraph then
// returns no clouds and there is no end cloud to aim for.
Best Exhaustive(VocHmm& model, const std::u16string& word, const std::u16string& latin) {
  using qd::kyt::internal::HMMState;
  std::vector<std::vector<size_t>> from;
  const std::vector<qd_ustring> clouds = model.buildGraph(U(word), from);
  // Turns the predecessor lists round, because the search runs forward from "^".
  std::vector<std::vector<size_t>> next(clouds.size());
  for (size_t j = 0; j < clouds.size(); ++j) {
    for (size_t p : from[j]) next[p].push_back(j);
  }
  const size_t end = clouds.size() - 1;
  Best best;
  std::vector<size_t> path;
  std::function<void(size_t, size_t, double)> enter;
  // Inside cloud j at state n (-1 entry), having consumed t observations.
  std::function<void(size_t, int, size_t, double)> inside = [&](size_t j, int n, size_t t,
                                                                double prob) {
    // Tried from the entry state too, so a cloud with an entry-to-exit transition can be passed
    // without emitting; this is also how "^" is left.
    const double leave = prob * model.getTrans(HMMState{clouds[j], n}, HMMState{clouds[j], -2});
    if (leave > 0) {
      for (size_t k : next[j]) {
        const double p = leave * model.getTrans(HMMState{clouds[j], -2}, HMMState{clouds[k], -1});
        if (p > 0) enter(k, t, p);
      }
    }
    if (j == 0 || t == latin.size()) return; // "^" does not emit
    // Any emitting state may follow any other, itself included, so one cloud can take more
    // observations than it has states.
    for (int m = 0; m < 3; ++m) {
      const double p = prob * model.getTrans(HMMState{clouds[j], n}, HMMState{clouds[j], m}) *
                       model.getEmit(HMMState{clouds[j], m}, latin[t]);
      if (p > 0) inside(j, m, t + 1, p);
    }
  };
  enter = [&](size_t j, size_t t, double prob) {
    path.push_back(j);
    if (j == end) {
      // Reaching "$" counts only when all of the Latin text is used up. Its own exit transition is
      // not multiplied in.
      if (t == latin.size() && prob > best.prob) {
        best.prob = prob;
        best.text.clear();
        for (size_t c : path) {
          if (c != 0 && c != end) best.text += S(clouds[c]);
        }
      }
    } else {
      inside(j, -1, t, prob);
    }
    // path is shared by all levels of the recursion, so each call must take off what it put on.
    path.pop_back();
  };
  enter(0, 0, 1.0);
  return best;
}

TEST(VocHmm, DecodingFindsTheBestPathOfAnExhaustiveSearch) {
  std::mt19937 rng(77);
  auto coin = [&](int in) { return static_cast<int>(rng() % 100) < in; };
  // Values lie from 0.05 up to 1, never 0, so only entries left out of the tables can block a
  // path. They are not normalised; both sides just compare products.
  auto value = [&] { return 0.05 + 0.95 * std::generate_canonical<double, 53>(rng); };
  const std::u16string letters[] = {kBa, kSeen, kMeem};
  const std::u16string observed = u"xyz";
  VocTables empty({}, {});
  std::vector<std::u16string> texts = {u"^", u"$", kBa, kSeen, kMeem};
  for (const qd_ustring& marks : empty.Model().getHarakat()) texts.push_back(S(marks));
  int decided = 0;
  for (int round = 0; round < 100; ++round) {
    std::map<std::u16string, double> transitions, emissions;
    for (const std::u16string& a : texts) {
      for (int n : {-1, 0, 1, 2}) {
        // Covers entry straight to exit (-1 to -2) as well, so some clouds can be skipped in
        // silence.
        for (int m : {-2, 0, 1, 2}) {
          if (coin(80)) transitions[qdtest::VocTransitionKey(a, n, a, m)] = value();
        }
      }
      for (const std::u16string& b : texts) {
        if (coin(85)) transitions[qdtest::VocTransitionKey(a, -2, b, -1)] = value();
      }
      for (int n = 0; n < 3; ++n) {
        for (char16_t c : observed) {
          if (coin(70)) emissions[qdtest::VocEmissionKey(a, n, c)] = value();
        }
      }
    }
    VocTables tables(transitions, emissions);
    VocHmm model = tables.Model();
    std::u16string word;
    // The length is drawn once, in the initialiser. One to three letters and as many observations
    // keep the exhaustive search small.
    for (size_t i = 0, n = 1 + rng() % 3; i < n; ++i) {
      word += letters[rng() % 3];
      if (coin(30)) word += S(model.indexToHarakat(1 + rng() % 14));
    }
    std::u16string latin;
    for (size_t i = 0, n = 1 + rng() % 3; i < n; ++i) latin += observed[rng() % 3];

    const Best expected = Exhaustive(model, word, latin);
    double score = -1;
    const std::u16string got = S(model.vocalize(U(word), U(latin), score));
    // Without any path there is no best text to compare, only the score.
    if (expected.prob == 0) {
      EXPECT_EQ(score, 0.0) << "round " << round;
      continue;
    }
    ++decided;
    // The tolerance is relative, since the two sides may multiply the same factors in a different
    // order and round differently.
    EXPECT_NEAR(score, expected.prob, expected.prob * 1e-12) << "round " << round;
    EXPECT_EQ(got, expected.text.empty() ? word : expected.text) << "round " << round;
  }
  EXPECT_GT(decided, 30); // the tables are dense enough to decide most rounds
}

// Vocalised words: root-and-pattern words, and hunspell words with random
// marks; only words whose mark runs the model knows.
std::vector<std::u16string> VocalisedWords() {
  namespace harakat = qd::kyt::internal::harakat;
  // The known words are picked out by splitting them again below, so a generator may return words
  // that do not qualify.
  std::vector<std::u16string> words = arabic_test::PatternWords(5, 2500);
  std::mt19937 rng(11);
  for (const std::u16string& plain : arabic_test::HunspellWords(200)) {
    std::u16string marked;
    for (char16_t c : plain) {
      // Marks already in the word are dropped, so that each letter carries only the one run drawn
      // here.
      if (harakat::IsMark(c)) continue;
      marked += c;
      const size_t index = rng() % 15;
      marked += S(harakat::TextOf(index));
    }
    words.push_back(marked);
  }
  std::vector<std::u16string> known;
  for (const std::u16string& w : words) {
    const harakat::Split split = harakat::SplitWord(U(w));
    // A leading mark has no letter before it, and the lattice built from bare letters could not
    // restore it. The test for letters comes first, so w[0] is read only on a word that has some.
    bool ok = !split.letters.empty() && !harakat::IsMark(w[0]);
    for (size_t index : split.indices) ok = ok && index != harakat::kUnknown;
    if (ok) known.push_back(w);
  }
  return known;
}

TEST(VocHmm, RestoresVocalisedWordsFromTheirBuckwalterForms) {
  namespace harakat = qd::kyt::internal::harakat;
  const std::vector<std::u16string> words = VocalisedWords();
  ASSERT_GT(words.size(), 2000u);
  // Ask the reference for each word, each letter alone and each mark text.
  std::set<char16_t> letterSet;
  for (const std::u16string& w : words) {
    for (char16_t c : w) {
      if (!harakat::IsMark(c)) letterSet.insert(c);
    }
  }
  const std::vector<char16_t> letters(letterSet.begin(), letterSet.end());
  // The reference answers one line per text in this order: words, then letters, then mark texts
  // from index 1. The offsets used below to find each form depend on it.
  std::vector<std::u16string> texts = words;
  for (char16_t c : letters) texts.push_back(std::u16string(1, c));
  for (size_t i = 1; i < harakat::kCount; ++i) texts.push_back(S(harakat::TextOf(i)));
  std::vector<std::string> lines;
  ASSERT_TRUE(arabic_test::ReferenceBuckwalter(texts, &lines));

  // Letter clouds emit their letter's form, mark clouds their marks' forms,
  // one character per emitting state; every cloud may follow every other;
  // mark clouds cannot be passed without emitting.
  std::map<std::u16string, double> transitions, emissions;
  std::vector<std::u16string> clouds = {u"^"};
  // Builds a chain with a single way through: shadda with fatha, written "~a", emits "~" in state
  // 0 and "a" in state 1, then leaves. A form may have at most three characters because a cloud
  // has three emitting states. The assertions return from this lambda only, not from the test.
  auto emitting = [&](const std::u16string& cloud, const std::string& form) {
    ASSERT_FALSE(form.empty());
    ASSERT_LE(form.size(), 3u);
    transitions[qdtest::VocTransitionKey(cloud, -1, cloud, 0)] = 1.0;
    for (size_t i = 0; i < form.size(); ++i) {
      emissions[qdtest::VocEmissionKey(cloud, static_cast<int>(i), form[i])] = 1.0;
      if (i + 1 < form.size()) {
        transitions[qdtest::VocTransitionKey(cloud, static_cast<int>(i), cloud,
                                             static_cast<int>(i + 1))] = 1.0;
      }
    }
    transitions[qdtest::VocTransitionKey(cloud, static_cast<int>(form.size() - 1), cloud, -2)] =
        1.0;
    clouds.push_back(cloud);
  };
  for (size_t i = 0; i < letters.size(); ++i) {
    emitting(std::u16string(1, letters[i]), lines[words.size() + i]);
  }
  for (size_t i = 1; i < harakat::kCount; ++i) {
    emitting(S(harakat::TextOf(i)), lines[words.size() + letters.size() + i - 1]);
  }
  // "^" emits nothing, so it needs a direct way from entry to exit or no path could start.
  transitions[qdtest::VocTransitionKey(u"^", -1, u"^", -2)] = 1.0;
  // Added after the emitting clouds, as the end needs to be entered but neither emits nor is left.
  clouds.push_back(u"$");
  for (const std::u16string& a : clouds) {
    for (const std::u16string& b : clouds) {
      if (a != u"$" && b != u"^") transitions[qdtest::VocTransitionKey(a, -2, b, -1)] = 1.0;
    }
  }
  VocTables tables(transitions, emissions);
  VocHmm model = tables.Model();

  size_t wrong = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    // The model sees bare letters, so the lattice offers all fourteen mark texts after each, and
    // only the Latin form can decide between them.
    const std::u16string stripped = S(harakat::SplitWord(U(words[i])).letters);
    const std::u16string latin = arabic_test::Utf16(lines[i]);
    double score = 0;
    const std::u16string got = S(model.vocalize(U(stripped), U(latin), score));
    // Every table entry is 1.0, so a complete path scores exactly 1.0 and can be compared without
    // a tolerance.
    if ((got != words[i] || score != 1.0) && ++wrong <= 10) {
      ADD_FAILURE() << arabic_test::Utf8(words[i]) << " (" << lines[i]
                    << "): " << arabic_test::Utf8(got) << " score " << score;
    }
  }
  EXPECT_EQ(wrong, 0u);
}

} // namespace
