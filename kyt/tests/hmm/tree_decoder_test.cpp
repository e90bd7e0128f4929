// The tree decoder against an exhaustive search over every name and every
// state path, on hand-made and random models; what pruning and the bounded
// queue may and may not do; tokenising; several threads on one decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "hmm/hmm_scorer.h"
#include "hmm/hmm_tree_decoder.h"
#include "hmm_exhaustive_search.h"
#include "hmm_fixtures.h"
#include "qd_kyt_exceptions.h"
#include "temp_dir.h"

namespace {

using kyttest::ExpectedCandidate;
using kyttest::LoadedModel;
using qd::kyt::hmm::HMMTreeDecoder;
using qd::kyt::internal::HMMDecodeResult;
typedef std::vector<HMMDecodeResult> List;

qd_ustring Q(const std::u16string& s) { return qd_ustring(s.begin(), s.end()); }
std::u16string U(const qd_ustring& s) { return std::u16string(s.begin(), s.end()); }

// A factor for every name-tree prefix, the same wherever the prefix occurs.
double PrefixFactor(const std::u16string& prefix) {
  uint32_t h = 2166136261u;
  for (char16_t u : prefix) h = (h ^ u) * 16777619u;
  return 0.2 + 0.8 * static_cast<double>(h % 1000) / 1000.0;
}

void AddName(qdtest::HmmModelDef& m, const std::vector<size_t>& clouds) {
  const std::u16string key = qdtest::HmmNameKey(clouds);
  qdtest::HmmNameDef name{clouds, {}};
  for (size_t n = 1; n <= key.size(); ++n)
    name.factors.push_back(n == 1 ? 1.0 : PrefixFactor(key.substr(0, n)));
  m.names.push_back(name);
}

// Five clouds over three topologies: "a" and "ab" (entry, one emitting
// state with a self-loop, exit), "b" and "c" (two emitting states with
// self-loops, a skip from the entry and early exits) and "h" (two states:
// it never emits). "a b" and "ab" show the same text. Names: every
// sequence of one or two clouds and a few of three (35 names).
qdtest::HmmModelDef HandModel() {
  qdtest::HmmModelDef m;
  m.topologies = {{{0, 1}, {1, 1, 2}}, {{0, 1, 3}, {1, 1, 2, 3}, {2, 2, 3}}, {{0, 1}}};
  m.clouds = {{"a", 0, ""}, {"b", 1, ""}, {"c", 1, ""}, {"h", 2, ""}, {"ab", 0, ""}};
  m.observations = {"x", "y", "z"};
  const double t[][3] = {{0, 1, 0.9}, {1, 1, 0.35}, {1, 2, 0.65}};
  for (const auto& e : t) {
    m.transitions[{2, size_t(e[0]), size_t(e[1])}] = e[2];
    m.transitions[{6, size_t(e[0]), size_t(e[1])}] = e[2] * 0.93;
  }
  m.transitions[{2, 0, 1}] = 1.0;
  const double bc[][3] = {{0, 1, 0.7}, {0, 3, 0.3},  {1, 1, 0.2}, {1, 2, 0.5},
                          {1, 3, 0.3}, {2, 2, 0.45}, {2, 3, 0.55}};
  for (const auto& e : bc) {
    m.transitions[{3, size_t(e[0]), size_t(e[1])}] = e[2];
    m.transitions[{4, size_t(e[0]), size_t(e[1])}] = e[2] * (e[0] == 0 ? 1.0 : 0.97);
  }
  m.transitions[{5, 0, 1}] = 0.6; // "h" is passed with 0.6
  const char obs[] = {'x', 'y', 'z'};
  const double e[][3] = {
      {0.6, 0.3, 0.1}, {0.15, 0.55, 0.3}, {0.2, 0.2, 0.6}, {0.5, 0.1, 0.4}, {0.33, 0.33, 0.34}};
  for (size_t k = 0; k < 3; ++k) {
    m.emissions[{2, 1, size_t(obs[k])}] = e[0][k];
    m.emissions[{3, 1, size_t(obs[k])}] = e[1][k];
    m.emissions[{3, 2, size_t(obs[k])}] = e[2][k];
    m.emissions[{4, 1, size_t(obs[k])}] = e[3][k];
    m.emissions[{4, 2, size_t(obs[k])}] = e[4][k];
    m.emissions[{6, 1, size_t(obs[k])}] = e[1][(k + 1) % 3];
  }
  for (size_t a = 2; a <= 6; ++a) {
    for (size_t b = 2; b <= 6; ++b) AddName(m, {a, b});
    AddName(m, {a});
  }
  for (const std::vector<size_t>& name :
       {std::vector<size_t>{2, 5, 5}, {3, 5, 2}, {5, 2, 3}, {4, 4, 4}, {2, 3, 4}}) {
    AddName(m, name);
  }
  return m;
}

struct Trial {
  std::string model;
  qdtest::HmmModelDef def;
  bool uniform; // may be used with the garbage model
};

std::vector<Trial> Trials() {
  std::vector<Trial> trials{{"hand-made", HandModel(), false}};
  const qdtest::RandomHmmOptions options[] = {{3, 3, 3, 20, 3, 1, true},
                                              {4, 4, 3, 30, 3, 2, true},
                                              {5, 3, 4, 40, 2, 3, false},
                                              {3, 5, 2, 25, 3, 4, true},
                                              {2, 4, 3, 12, 4, 5, true}};
  for (const qdtest::RandomHmmOptions& o : options) {
    trials.push_back({"random seed " + std::to_string(o.seed), qdtest::RandomHmmModel(o), true});
  }
  return trials;
}

std::u16string RandomToken(std::mt19937& rng, const qdtest::HmmModelDef& def, size_t length) {
  const std::vector<uint16_t> symbols = def.ObservationSymbols();
  std::u16string token;
  for (size_t i = 0; i < length; ++i) token.push_back(symbols[rng() % symbols.size()]);
  return token;
}

void ExpectSameList(const List& got, const std::vector<ExpectedCandidate>& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(U(got[i].text), expected[i].text) << i;
    EXPECT_NEAR(got[i].score, expected[i].score, 1e-9 * expected[i].score) << i;
    EXPECT_EQ(got[i].garbage, expected[i].garbage) << i;
  }
}

TEST(TreeDecoder, EqualsExhaustiveSearchWithoutPruning) {
  std::mt19937 rng(5);
  int compared = 0;
  for (const Trial& trial : Trials()) {
    LoadedModel loaded(trial.def);
    struct Setting {
      bool use, keep;
    } settings[] = {{false, false}, {true, false}, {true, true}};
    for (const Setting& s : settings) {
      if (s.use && !trial.uniform) continue;
      HMMTreeDecoder decoder(loaded.model.get(), s.use, s.keep);
      decoder.queueLimit = 100000;
      decoder.threshold = 1e-200;
      for (size_t length = 1; length <= 6; ++length) {
        for (size_t n : {1u, 3u, 10u}) {
          const std::u16string token = RandomToken(rng, trial.def, length);
          SCOPED_TRACE(trial.model + ", garbage " + std::to_string(s.use) + std::to_string(s.keep) +
                       ", length " + std::to_string(length) + ", n " + std::to_string(n));
          // The garbage candidate: exhaustive for short tokens, else the
          // scorer (which its own tests compare with the exhaustive one).
          const qd::kyt::hmm::Scorer scorer(loaded.model.get());
          auto garbage = [&](double prior) {
            if (token.size() + trial.def.clouds.size() <= 6) {
              return kyttest::ExhaustiveGarbage(trial.def, token, prior);
            }
            const HMMDecodeResult g = scorer.garbageScore(Q(token), prior);
            return ExpectedCandidate{U(g.text), g.score, g.garbage};
          };
          const auto expected =
              kyttest::ExpectedDecode(trial.def, token, {n, s.use, s.keep}, garbage);
          ExpectSameList(decoder.decodeN(Q(token), n, 0.0), expected);
          compared += !expected.empty();
        }
      }
    }
  }
  EXPECT_GT(compared, 200);
}

// With strong pruning and small queues the decoder may lose names and may
// find a name only along a weaker path, but every score it returns is the
// score of one state path of that name.
TEST(TreeDecoder, PruningOnlyRemoves) {
  std::mt19937 rng(9);
  for (const Trial& trial : Trials()) {
    LoadedModel loaded(trial.def);
    for (size_t limit : {1u, 2u, 5u, 30u}) {
      HMMTreeDecoder decoder(loaded.model.get(), false, false);
      decoder.queueLimit = limit;
      decoder.threshold = 0.1;
      for (size_t length = 1; length <= 6; ++length) {
        const std::u16string token = RandomToken(rng, trial.def, length);
        const std::vector<kyttest::NamePaths> names = kyttest::AllNamePaths(trial.def, token);
        for (size_t n : {1u, 4u}) {
          const List got = decoder.decodeN(Q(token), n, 0.0);
          EXPECT_LE(got.size(), n);
          for (const HMMDecodeResult& r : got) {
            bool found = false;
            for (const kyttest::NamePaths& name : names) {
              if (name.text != U(r.text)) continue;
              for (double p : name.paths) found = found || std::fabs(p - r.score) <= 1e-9 * p;
            }
            EXPECT_TRUE(found) << trial.model << " limit " << limit << " length " << length;
          }
        }
      }
    }
  }
}

// Two clouds "a" and "b" of one emitting state; the names "a" and "b".
// Their hypotheses after the first unit score fa * ea and fb * eb.
qdtest::HmmModelDef Twins(double fa, double fb) {
  qdtest::HmmModelDef m;
  m.topologies = {{{0, 1}, {1, 1, 2}}};
  m.clouds = {{"a", 0, ""}, {"b", 0, ""}};
  m.observations = {"x"};
  for (size_t g : {2u, 3u}) {
    m.transitions[{g, 0, 1}] = 1.0;
    m.transitions[{g, 1, 1}] = 0.5;
    m.transitions[{g, 1, 2}] = 0.5;
    m.emissions[{g, 1, 'x'}] = 0.5;
  }
  m.names = {{{2}, {1.0, fa, 1.0}}, {{3}, {1.0, fb, 1.0}}};
  return m;
}

TEST(TreeDecoder, FullQueueKeepsOnlyBetterHypotheses) {
  struct Case {
    double fa, fb;
    size_t limit;
    std::vector<const char16_t*> texts;
  } cases[] = {
      {0.5, 0.5, 1, {u"a"}}, // "b" scores exactly the minimum: dropped
      {0.5, 0.5, 2, {u"a", u"b"}},
      {0.25, 0.5, 1, {u"b"}}, // "b" replaces the minimum
      {0.5, 0.25, 1, {u"a"}},
  };
  for (const Case& c : cases) {
    LoadedModel loaded(Twins(c.fa, c.fb));
    HMMTreeDecoder decoder(loaded.model.get(), false, false);
    decoder.queueLimit = c.limit;
    decoder.threshold = 1e-9;
    for (const char16_t* token : {u"x", u"xxx"}) {
      const List got = decoder.decodeN(kyttest::U16(token), 5, 0.0);
      ASSERT_EQ(got.size(), c.texts.size()) << c.fa << " " << c.fb << " " << c.limit;
      for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].text, kyttest::U16(c.texts[i]));
    }
  }
}

// One cloud whose two emitting states both lead to state 2: after the
// second unit the path "0 2" in state 2 is reached from state 2 itself
// (searched first, as the set orders it) and from state 1. With the loop
// at 0.1 the second arrival is better and replaces the first; at 0.8 the
// first is better and the second is dropped.
TEST(TreeDecoder, SamePathAndStateKeepsTheHigherScore) {
  for (double loop : {0.1, 0.8}) {
    qdtest::HmmModelDef m;
    m.topologies = {{{0, 1, 2}, {1, 2}, {2, 2, 3}}};
    m.clouds = {{"a", 0, ""}};
    m.observations = {"x"};
    m.transitions = {{{2, 0, 1}, 0.5},
                     {{2, 0, 2}, 0.5},
                     {{2, 1, 2}, 1.0},
                     {{2, 2, 2}, loop},
                     {{2, 2, 3}, 1.0 - loop}};
    m.emissions = {{{2, 1, 'x'}, 0.6}, {{2, 2, 'x'}, 0.9}};
    m.names = {{{2}, {}}};
    LoadedModel loaded(m);
    HMMTreeDecoder decoder(loaded.model.get(), false, false);
    decoder.queueLimit = 2;
    const List got = decoder.decodeN(kyttest::U16(u"xx"), 1, 0.0);
    ASSERT_EQ(got.size(), 1u);
    const double viaOne = 0.5 * 0.6 * 1.0 * 0.9;
    const double viaLoop = 0.5 * 0.9 * loop * 0.9;
    EXPECT_DOUBLE_EQ(got[0].score, std::max(viaOne, viaLoop) * (1.0 - loop)) << loop;
  }
}

TEST(TreeDecoder, Tokenising) {
  LoadedModel loaded(kyttest::TwoCloudModel()); // observations z, a, s, h
  const HMMTreeDecoder plain(loaded.model.get(), false, false);
  qdtest::RandomHmmOptions o;
  LoadedModel uniform(qdtest::RandomHmmModel(o)); // observations a, b, c
  const HMMTreeDecoder kept(uniform.model.get(), true, true);

  EXPECT_TRUE(plain.decodeN(qd_ustring(), 3, 0.0).empty());
  EXPECT_TRUE(plain.decodeN(kyttest::U16(u"-"), 3, 0.0).empty());
  const List one = kept.decodeN(qd_ustring(), 3, 0.0);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_TRUE(one[0].text.empty());
  const List two = kept.decodeN(kyttest::U16(u"-"), 3, 0.0); // "" joined with "" by "-"
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(two[0].text, kyttest::U16(u"-"));
  EXPECT_EQ(two[0].score, 0.0);

  // Tokens are decoded apart and merged with their separator.
  const List a = plain.decodeN(kyttest::U16(u"a"), 2, 0.0);
  const List sh = plain.decodeN(kyttest::U16(u"ash"), 2, 0.0);
  const List both = plain.decodeN(kyttest::U16(u"a ash"), 2, 0.0);
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(sh.empty());
  ASSERT_EQ(both.size(), std::min<size_t>(2, a.size() * sh.size()));
  EXPECT_EQ(both[0].text, a[0].text + kyttest::U16(u" ") + sh[0].text);
  EXPECT_DOUBLE_EQ(both[0].score, a[0].score * sh[0].score);

  EXPECT_TRUE(plain.decodeN(kyttest::U16(u"a"), 0, 0.0).empty());
  EXPECT_TRUE(kept.decodeN(kyttest::U16(u"ab"), 0, 0.0).empty());
}

TEST(TreeDecoder, ThreadsShareOneDecoder) {
  const qdtest::HmmModelDef def = qdtest::RandomHmmModel({6, 4, 4, 120, 4, 21, true});
  LoadedModel loaded(def);
  HMMTreeDecoder decoder(loaded.model.get(), true, true);
  decoder.threshold = 0.001;
  decoder.queueLimit = 50;
  std::mt19937 rng(2);
  std::vector<qd_ustring> texts;
  for (int i = 0; i < 40; ++i) {
    std::u16string text = RandomToken(rng, def, 1 + i % 7);
    if (i % 5 == 0) text += u" " + text;
    texts.push_back(Q(text));
  }
  std::vector<List> expected;
  for (const qd_ustring& t : texts) expected.push_back(decoder.decodeN(t, 4, 0.0));
  std::vector<int> mismatches(8, 0);
  std::vector<std::thread> threads;
  for (size_t k = 0; k < mismatches.size(); ++k) {
    threads.emplace_back([&, k] {
      for (int round = 0; round < 5; ++round) {
        for (size_t i = 0; i < texts.size(); ++i) {
          const List got = decoder.decodeN(texts[(i + k) % texts.size()], 4, 0.0);
          const List& want = expected[(i + k) % texts.size()];
          bool same = got.size() == want.size();
          for (size_t j = 0; same && j < got.size(); ++j) {
            same = got[j].text == want[j].text && got[j].score == want[j].score &&
                   got[j].garbage == want[j].garbage;
          }
          mismatches[k] += !same;
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (int m : mismatches) EXPECT_EQ(m, 0);
}

} // namespace

namespace {

// Damaged name trees: decoding either works or fails with an HMMException;
// nothing is read out of bounds (see the sanitizer build).
TEST(TreeDecoder, DamagedNameTreesFailCleanly) {
  qdtest::RandomHmmOptions o{4, 4, 3, 20, 3, 8, true};
  const qdtest::HmmModelDef def = qdtest::RandomHmmModel(o);
  qdtest::TempDir dir;
  const qdtest::HmmModelFiles files = qdtest::WriteHmmModel(def, dir.path());
  const std::vector<qd_ustring> tokens = {kyttest::U16(u"a"), kyttest::U16(u"abc"),
                                          kyttest::U16(u"cab ba"), kyttest::U16(u"bbbb")};
  int decoded = 0;
  for (const char* name : {"names_LE.bin", "names_LE.forward.bin"}) {
    const std::string path = files.data_directory + name;
    const std::string image = qdtest::read_file(path);
    ASSERT_FALSE(image.empty()) << name;
    for (size_t at = 0; at < image.size(); at += 1 + image.size() / 40) {
      for (int damage = 0; damage < 2; ++damage) {
        std::string bytes = damage ? image : image.substr(0, at);
        if (damage) bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
        dir.write(name, bytes);
        try {
          qd::kyt::hmm::HMM model(files.description.c_str(), files.data_directory.c_str());
          model.loadNamelists();
          const HMMTreeDecoder decoder(&model, true, true);
          for (const qd_ustring& token : tokens) decoder.decodeN(token, 3, 0.0);
          ++decoded;
        } catch (const qd::kyt::HMMException&) {}
      }
    }
    dir.write(name, image);
  }
  EXPECT_GT(decoded, 0);
}

} // namespace

namespace {

// From one hypothesis the completion meets the name "a" (end letter first
// in tree order) before "a h" (through a cloud that emits nothing), which
// scores less. With room for both, both are returned.
TEST(TreeDecoder, CompletionKeepsNamesBelowTheFirstFound) {
  qdtest::HmmModelDef m;
  m.topologies = {{{0, 1}, {1, 2}}, {{0, 1}}};
  m.clouds = {{"a", 0, ""}, {"h", 1, ""}};
  m.observations = {"x"};
  m.transitions = {{{2, 0, 1}, 1.0}, {{2, 1, 2}, 0.8}, {{3, 0, 1}, 0.5}};
  m.emissions = {{{2, 1, 'x'}, 0.9}};
  m.names = {{{2}, {1.0, 0.5, 0.6}}, {{2, 3}, {1.0, 0.5, 0.7, 0.9}}};
  LoadedModel loaded(m);
  const HMMTreeDecoder decoder(loaded.model.get(), false, false);
  const List got = decoder.decodeN(kyttest::U16(u"x"), 2, 0.0);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].text, kyttest::U16(u"a"));
  EXPECT_DOUBLE_EQ(got[0].score, 0.5 * 0.9 * 0.8 * 0.6);
  EXPECT_EQ(got[1].text, kyttest::U16(u"ah"));
  EXPECT_DOUBLE_EQ(got[1].score, 0.5 * 0.9 * 0.8 * 0.7 * 0.5 * 0.9);
  EXPECT_EQ(decoder.decodeN(kyttest::U16(u"x"), 1, 0.0).size(), 1u);
}

// The text is rewritten with the observation classes before decoding: the
// class "(sh)" turns "sh" into its own symbol, which only the cloud "S"
// emits.
TEST(TreeDecoder, DecodesObservationClasses) {
  qdtest::HmmModelDef m;
  m.topologies = {{{0, 1}, {1, 2}}};
  m.clouds = {{"S", 0, ""}, {"s", 0, ""}};
  m.observations = {"s", "h"};
  m.classes = {{"sh", "(sh)"}};
  m.transitions = {{{2, 0, 1}, 1.0}, {{2, 1, 2}, 1.0}, {{3, 0, 1}, 1.0}, {{3, 1, 2}, 1.0}};
  m.emissions = {{{2, 1, m.ClassSymbol(0)}, 1.0}, {{3, 1, 's'}, 1.0}};
  m.names = {{{2}, {}}, {{3}, {}}};
  LoadedModel loaded(m);
  const HMMTreeDecoder decoder(loaded.model.get(), false, false);
  const List sh = decoder.decodeN(kyttest::U16(u"sh"), 3, 0.0);
  ASSERT_EQ(sh.size(), 1u);
  EXPECT_EQ(sh[0].text, kyttest::U16(u"S"));
  const List s = decoder.decodeN(kyttest::U16(u"s"), 3, 0.0);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].text, kyttest::U16(u"s"));
}

} // namespace
