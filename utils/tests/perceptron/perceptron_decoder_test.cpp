// The perceptron decoder against an exhaustive search over every chain of
// analyses, and the scoring rules it stands on: the Bloom filter, the
// weight of a feature, the text hashes and the model checks.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <vector>

#include "qd_perceptron.h"

namespace {

// The id stands for the whole analysis: the features hash it, and the tests compare chains by it.
struct Analysis : QD_PerceptronAnalysis {
  explicit Analysis(int i) : id(i) {}
  int id;
};

// The downcast holds because the tests hand out no analyses but Analysis objects. A null pointer
// gets -1, which none of them uses as an id.
int id_of(const QD_PerceptronAnalysis* a) {
  return a == nullptr ? -1 : static_cast<const Analysis*>(a)->id;
}

// A model held by the test: header, Bloom filter bits and weights.
struct Model {
  // The bits are held in whole 32-bit words, rounded up: 33 bits take 2 words. info points into
  // this same object, so a copy of a Model would still refer to the arrays of the first; pass it
  // by reference.
  Model(int k, unsigned m, unsigned n) : bits((m + 31) / 32), weights(n) {
    header.magic = 0xFA11A1A3u;
    header.version = 1;
    header.hashCount = k;
    header.bitCount = m;
    header.weightCount = n;
    info = {bits.data(), weights.data(), &header};
  }
  // There is no range check here or in bit(): b must be below bitCount.
  void set_bit(std::uint32_t b) { bits[b / 32] |= 1u << (b % 32); }
  bool bit(std::uint32_t b) const { return (bits[b / 32] >> (b % 32) & 1u) != 0; }

  ModelHeader header{};
  std::vector<std::uint32_t> bits;
  std::vector<double> weights;
  PerceptronInfo info{};
};

// Features of a pair: `perPair` of them, hashed from the two analyses'
// ids, the feature's number and the seed (any mixing will do).
class Extractor : public QD_PerceptronFeature {
 public:
  explicit Extractor(int perPair) : QD_PerceptronFeature(kName), perPair_(perPair) {}
  // Stores the ids that featureHash uses, so it has to run for a pair before that pair's hashes
  // are asked for.
  void extractFeatures(const QD_PerceptronHypothesis& h) override {
    previous_ = id_of(h.previous->analysis);
    current_ = id_of(h.current->analysis);
  }
  int featureCount() override { return perPair_; }
  int featureHash(int feature, int seed) override {
    return Hash(previous_, current_, feature, seed);
  }

  // Static, so that pair_score can work out the same hashes without going through the decoder.
  static int Hash(int previous, int current, int feature, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(seed);
    for (int v : {previous, current, feature})
      h = (h ^ static_cast<std::uint32_t>(v + 7)) * 2654435761u;
    // The unsigned steps above wrap around without overflow trouble, and the result can be
    // negative as an int, which pair_score handles with magnitude.
    return static_cast<int>(h ^ (h >> 15));
  }
  static constexpr unsigned short kName[] = {'t', 'e', 's', 't', 0};

 private:
  int perPair_;
  int previous_ = 0;
  int current_ = 0;
};

// One seed for each hash function of the filter, seven at most. The last test checks them against
// getHashSeedN.
const int kSeeds[] = {26339969, 52679969, 105359939, 210719881, 421439783, 842879579, 1685759167};

// Subtracting in unsigned arithmetic also works for INT_MIN, giving 2^31, where -v would overflow.
std::uint32_t magnitude(int v) {
  return v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
}

// The score of a pair of analysis ids, straight from the rules.
double pair_score(const Model& model, int perPair, int previous, int current) {
  double total = 0;
  const int k = model.header.hashCount;
  for (int f = 0; f < perPair; ++f) {
    // Without hash functions there is no filter to ask, and each feature adds weight 0.
    if (k <= 0) {
      total += model.weights[0];
      continue;
    }
    // A feature counts only if the bits for all k seeds are set; its weight is then picked by the
    // hash of the first seed alone.
    bool known = true;
    for (int j = 0; j < k; ++j)
      known = known && model.bit(magnitude(Extractor::Hash(previous, current, f, kSeeds[j])) %
                                 model.header.bitCount);
    if (known)
      total += model.weights[magnitude(Extractor::Hash(previous, current, f, kSeeds[0])) %
                             model.header.weightCount];
  }
  return total;
}

struct Sentence {
  std::vector<std::vector<Analysis>> analyses; // per token
  QD_PerceptronSentence sentence;
  // The tokens hold pointers into analyses, so call this once all analyses are in place: adding
  // more afterwards could move them and leave the pointers dangling.
  void Bind() {
    sentence.tokens.assign(analyses.size(), QD_PerceptronToken());
    for (std::size_t t = 0; t < analyses.size(); ++t)
      for (Analysis& a : analyses[t]) sentence.tokens[t].addAnalysis(&a);
  }
};

// Every chain, in analysis order; the first with the highest total.
double exhaustive(const Model& model, int perPair, const Sentence& s, int nullId,
                  std::vector<int>& best) {
  // Holds the chosen analysis of each token. A token without analyses is not allowed here, as its
  // first entry is read without a check.
  std::vector<std::size_t> pick(s.analyses.size(), 0);
  double bestScore = -INFINITY;
  for (;;) {
    double total = 0;
    int previous = nullId;
    for (std::size_t t = 0; t < pick.size(); ++t) {
      int current = s.analyses[t][pick[t]].id;
      total += pair_score(model, perPair, previous, current);
      previous = current;
    }
    // The chain closes with a pair leading back to the null analysis, just as it began with one.
    total += pair_score(model, perPair, previous, nullId);
    // Strictly greater, so among equal totals the first chain stays, which is also the decoder's
    // rule for ties.
    if (total > bestScore) {
      bestScore = total;
      best.clear();
      for (std::size_t t = 0; t < pick.size(); ++t) best.push_back(s.analyses[t][pick[t]].id);
    }
    // Counts up like an odometer with the last token fastest. With 2 and 3 analyses the picks run
    // 00, 01, 02, 10, 11, 12; then both wheels roll over, t reaches 0 and the search ends.
    std::size_t t = pick.size();
    while (t > 0 && ++pick[t - 1] == s.analyses[t - 1].size()) pick[--t] = 0;
    if (t == 0) break;
  }
  return bestScore;
}

TEST(PerceptronDecoder, EqualsExhaustiveSearch) {
  std::mt19937 rng(17);
  for (int round = 0; round < 300; ++round) {
    // With 0 seeds every feature weighs the same, so all chains tie and the round checks that the
    // first one wins.
    int k = static_cast<int>(rng() % 8); // 0 to 7 seeds
    Model model(k, 64 + rng() % 500, 1 + rng() % 300);
    // Four bits in five are set on average, so even with seven seeds about a fifth of the features
    // (0.8^7) pass the filter.
    for (std::uint32_t b = 0; b < model.header.bitCount; ++b)
      if (rng() % 10 < 8) model.set_bit(b);
    for (double& w : model.weights) w = std::uniform_real_distribution<double>(-2, 3)(rng);
    int perPair = static_cast<int>(1 + rng() % 4);
    Extractor extractor(perPair);
    QD_DisambiguationFeatureSet features(&extractor, &model.info);
    QD_PerceptronDecoder decoder(&features);
    // No analysis in a sentence can share this id: there are at most 8 tokens with 5 analyses, so
    // their ids stay below 40.
    Analysis nullAnalysis(1000);
    decoder.setNullAnalysis(&nullAnalysis);

    Sentence s;
    int next = 0;
    // The small sizes keep the exhaustive search affordable: at most 5^8 = 390625 chains.
    s.analyses.resize(1 + rng() % 8);
    for (auto& token : s.analyses)
      for (unsigned a = 1 + rng() % 5; a > 0; --a) token.emplace_back(next++);
    s.Bind();

    std::vector<int> expected;
    double expectedScore = exhaustive(model, perPair, s, nullAnalysis.id, expected);
    std::vector<QD_PerceptronAnalysis*> chosen = decoder.Decode(s.sentence);
    std::vector<int> got;
    for (QD_PerceptronAnalysis* a : chosen) got.push_back(id_of(a));
    ASSERT_EQ(got, expected) << "round " << round;

    QD_DisambiguationDecoderState state;
    state.Initialize(s.sentence, &nullAnalysis);
    // The forward pass alone must reach the same total. The tolerance allows for rounding when the
    // scores are added in another order.
    EXPECT_NEAR(decoder.forwardViterbi(state), expectedScore, 1e-9) << "round " << round;
    // The state adds two tokens to those of the sentence, for the null analysis at its start and
    // end.
    EXPECT_EQ(state.tokens.size(), s.analyses.size() + 2);
  }
}

TEST(PerceptronDecoder, TiesGoToTheFirstAnalysis) {
  // One token with A and B; k = 0, so every feature weighs weight 0 and
  // the two chains tie unless B's pairs have more features.
  Model model(0, 32, 1);
  model.weights[0] = 1.5;
  Analysis a(1), b(2), nullAnalysis(0);
  class PerAnalysis : public QD_PerceptronFeature {
   public:
    PerAnalysis(int forB) : QD_PerceptronFeature(nullptr), forB_(forB) {}
    void extractFeatures(const QD_PerceptronHypothesis& h) override {
      // A chain has two pairs here, and both contain B if B is chosen. With forB 1 either chain
      // scores 2 * 1.5 = 3 and A wins the tie; with forB 2 the chain through B scores 4 * 1.5 = 6.
      count_ = id_of(h.current->analysis) == 2 || id_of(h.previous->analysis) == 2 ? forB_ : 1;
    }
    int featureCount() override { return count_; }
    int featureHash(int, int) override { return 0; }

   private:
    int forB_;
    int count_ = 0;
  };
  for (int forB : {1, 2}) {
    PerAnalysis extractor(forB);
    QD_DisambiguationFeatureSet features(&extractor, &model.info);
    QD_PerceptronDecoder decoder(&features);
    decoder.setNullAnalysis(&nullAnalysis);
    Sentence s;
    // The braces copy a and b, so the decoder returns pointers to the copies and the check has to
    // go by id.
    s.analyses = {{a, b}};
    s.Bind();
    std::vector<QD_PerceptronAnalysis*> chosen = decoder.Decode(s.sentence);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(id_of(chosen[0]), forB == 1 ? 1 : 2) << forB;
  }
}

TEST(PerceptronDecoder, TokensWithoutAnalysesAndEmptySentences) {
  Model model(1, 32, 4);
  Extractor extractor(1);
  QD_DisambiguationFeatureSet features(&extractor, &model.info);
  QD_PerceptronDecoder decoder(&features);
  Analysis nullAnalysis(0), a(1);
  decoder.setNullAnalysis(&nullAnalysis);
  Sentence s;
  // The second token has nothing to choose from, so no chain spans the sentence and the whole
  // result is empty, not just that token's part.
  s.analyses = {{a}, {}};
  s.Bind();
  EXPECT_TRUE(decoder.Decode(s.sentence).empty());
  EXPECT_TRUE(decoder.Decode(QD_PerceptronSentence()).empty());
}

TEST(PerceptronScoring, BloomFilterAndWeights) {
  Model model(2, 64, 10);
  // Weight i is 10 + i, so a score tells which weight was used.
  for (std::size_t i = 0; i < model.weights.size(); ++i) model.weights[i] = 10.0 + i;
  QD_BloomFilter filter(&model.info);
  ASSERT_TRUE(filter.Usable());
  // Feature hashes 5 and 6: bit 5 set, bit 6 not, so the feature adds 0.
  model.set_bit(5);
  std::uint32_t values[] = {5, 6};
  EXPECT_FALSE(filter.checkBloomFilter(values));
  model.set_bit(6);
  EXPECT_TRUE(filter.checkBloomFilter(values));
  // getHashed replaces the hashes by their magnitudes in the caller's array, checks the filter and
  // returns the index of the weight.
  std::int32_t hashed[] = {-5, 6};
  EXPECT_EQ(filter.getHashed(hashed), 5); // |-5| mod 10
  EXPECT_EQ(hashed[0], 5);
  // The most negative value has a magnitude too: 2^31 mod 64 is 0, 2^31
  // mod 10 is 8.
  model.set_bit(0);
  std::int32_t extreme[] = {INT_MIN, 6};
  EXPECT_EQ(filter.getHashed(extreme), 8);
  // The bit number is taken modulo the bit count: 69 mod 64 is 5, which is set.
  EXPECT_TRUE(filter.getRawBloomBit(64 + 5));
  // Through a feature set: k = 2, first bit set, second not: 0.
  class Fixed : public QD_PerceptronFeature {
   public:
    Fixed() : QD_PerceptronFeature(nullptr) {}
    void extractFeatures(const QD_PerceptronHypothesis&) override {}
    int featureCount() override { return 1; }
    int featureHash(int, int seed) override { return seed == 26339969 ? 5 : 7; }
  } fixed;
  QD_DisambiguationFeatureSet features(&fixed, &model.info);
  // Null analyses will do, because this feature does not look at the hypothesis.
  QD_PerceptronHypothesis::Pair p = {nullptr, nullptr};
  QD_PerceptronHypothesis h = {&p, &p};
  EXPECT_EQ(features.scoreHypothesis(h), 0.0);
  model.set_bit(7);
  // Now bits 5 and 7 are both set, and the first seed's hash picks weight 5 mod 10, which is 15.
  EXPECT_EQ(features.scoreHypothesis(h), model.weights[5]);
}

TEST(PerceptronScoring, ModelsTheFilterRefuses) {
  struct Case {
    const char* what;
    std::uint32_t magic, version;
    int k;
    unsigned m, n;
  } cases[] = {
      {"another magic", 0xFA11A1A4u, 1, 1, 32, 4}, {"another version", 0xFA11A1A3u, 2, 1, 32, 4},
      {"eight seeds", 0xFA11A1A3u, 1, 8, 32, 4},   {"no bits", 0xFA11A1A3u, 1, 1, 0, 4},
      {"no weights", 0xFA11A1A3u, 1, 1, 32, 0},
  };
  for (const Case& c : cases) {
    // The arrays get at least one word and one weight even when the case asks for none; the header
    // gets the case's own counts just below.
    Model model(c.k, c.m == 0 ? 32 : c.m, c.n == 0 ? 1 : c.n);
    model.header.magic = c.magic;
    model.header.version = c.version;
    model.header.bitCount = c.m;
    model.header.weightCount = c.n;
    QD_BloomFilter filter;
    EXPECT_EQ(filter.Initialize(&model.info), -52) << c.what;
    EXPECT_FALSE(filter.Usable());
    Extractor extractor(2);
    QD_DisambiguationFeatureSet features(&extractor, &model.info);
    QD_PerceptronHypothesis::Pair p = {nullptr, nullptr};
    // A refused model does not stop the scoring: the hypothesis simply gets 0.
    EXPECT_EQ(features.scoreHypothesis({&p, &p}), 0.0) << c.what;
  }
  PerceptronInfo noHeader = {nullptr, nullptr, nullptr};
  EXPECT_EQ(QD_BloomFilter().Initialize(&noHeader), -52);
  EXPECT_EQ(QD_BloomFilter().Initialize(nullptr), -52);
  // Seven seeds are the most the filter accepts, as the case with eight shows.
  Model good(7, 32, 1);
  EXPECT_EQ(QD_BloomFilter().Initialize(&good.info), 1);
}

TEST(PerceptronScoring, TextHashesSeedsAndTheNullToken) {
  const unsigned short abc[] = {'a', 'b', 'c', 0};
  // The hash multiplies by the seed and adds the next unit: (97 * 31 + 98) * 31 + 99 = 96354.
  EXPECT_EQ(QD_PerceptronFeature::hashChars(31, abc), 96354u);
  EXPECT_EQ(QD_PerceptronFeature::hashAsciiChars(31, "abc"), 96354u);
  EXPECT_EQ(QD_PerceptronFeature::hashCharsCount(31, abc, 2), 97u * 31 + 98);
  // abc + 3 points at the terminator, so this is the empty text.
  EXPECT_EQ(QD_PerceptronFeature::hashChars(31, abc + 3), 0u);
  EXPECT_EQ(QD_PerceptronFeature::hashAsciiChars(7, "\xff"), 255u); // bytes are unsigned
  Extractor named(1);
  EXPECT_EQ(named.nameHash, QD_PerceptronFeature::hashChars(1759, Extractor::kName));
  for (int i = 0; i < 7; ++i) EXPECT_EQ(QD_DisambiguationFeatureSet::getHashSeedN(i), kSeeds[i]);
  Model model(1, 32, 1);
  QD_DisambiguationFeatureSet features(&named, &model.info);
  // The first argument is the index of a seed, not the seed itself: index 0 means 26339969.
  EXPECT_EQ(features.preHashAsciiString(0, "ab"),
            QD_PerceptronFeature::hashAsciiChars(26339969u, "ab"));
  qd_ustring null = QD_PerceptronDecoder::getNullTokenString();
  ASSERT_EQ(null.size(), 7u);
  // U+E000 is a private-use code point, which sets this token apart from the plain text "--null".
  EXPECT_EQ(null[0], 0xE000);
  EXPECT_EQ(qd_ustring(null.begin() + 1, null.end()), (qd_ustring{'-', '-', 'n', 'u', 'l', 'l'}));
}

} // namespace
