// The perceptron decoder: chooses one analysis per token of a sentence so
// that the sum of the scores of neighbouring (previous, current) analysis
// pairs is highest, by a first-order Viterbi search. A pair is scored by a
// linear model: the caller's feature extractor turns it into features, each
// feature is hashed with up to seven seeds, a Bloom filter over the hashes
// says whether the model knows the feature, and the weights of the known
// features are summed. The caller supplies the model and owns it, the
// extractor, the sentence and every analysis.
#ifndef QD_PERCEPTRON_H
#define QD_PERCEPTRON_H

#include <cstdint>
#include <memory>
#include <vector>

#include "qd_ustring.h"
#include "qd_utils_export.h"

// The model header: at least 532 bytes, little-endian; the decoder reads
// the magic (0xFA11A1A3), the version (1), the number of hash seeds k (at
// 516), of Bloom filter bits m (at 520) and of weights N (at 528).
struct ModelHeader {
  std::uint32_t magic;
  std::uint32_t version;
  unsigned char unused1[508];
  std::int32_t hashCount;
  std::uint32_t bitCount;
  std::uint32_t unused2;
  std::uint32_t weightCount;
};
static_assert(sizeof(ModelHeader) == 532, "the header's fields stand at their offsets");

// The caller's description of a model: the Bloom filter's bits (bit b is
// bit b mod 32 of word b / 32), the weights, the header.
struct PerceptronInfo {
  const std::uint32_t* bloomBits;
  const double* weights;
  const ModelHeader* header;
};

class QD_UTILS_EXPORT QD_BloomFilter {
 public:
  QD_BloomFilter();
  explicit QD_BloomFilter(const PerceptronInfo* model);

  // 1; -52 when the header is missing, has another magic or version, or
  // asks for more than seven seeds, no bits or no weights (the filter then
  // stays unusable).
  int Initialize(const PerceptronInfo* model);
  bool Usable() const { return bits != nullptr; }

  bool getRawBloomBit(std::uint32_t value) const;
  // True when k is 0 or every bit (value mod m) is set.
  bool checkBloomFilter(const std::uint32_t* values) const;
  // Replaces each of the k values by its magnitude; the weight index (the
  // first value mod N) when the filter knows them, else 0.
  int getHashed(std::int32_t* values) const;

  // The weight of a feature from the magnitudes of its k hash values:
  // weight 0 when k is 0 or less, 0 when the filter does not know the
  // feature, else weight (first magnitude mod N).
  double FeatureWeight(const std::uint32_t* magnitudes) const;
  double Weight(std::uint32_t index) const;
  std::int32_t HashCount() const { return hashCount; }
  // The magnitude of a hash value, as an unsigned number.
  static std::uint32_t Magnitude(std::int32_t value);

 private:
  const PerceptronInfo* model = nullptr;
  const std::uint32_t* bits = nullptr;
  std::uint32_t weightCount = 0;
  std::uint32_t bitCount = 0;
  std::int32_t hashCount = 0;
};

class QD_PerceptronToken;

// What the decoder chooses among; opaque to it.
class QD_UTILS_EXPORT QD_PerceptronAnalysis {
 public:
  virtual ~QD_PerceptronAnalysis();
};

// A pair (previous token and analysis, current token and analysis).
struct QD_PerceptronHypothesis {
  struct Pair {
    const QD_PerceptronToken* token;
    QD_PerceptronAnalysis* analysis;
  };
  const Pair* previous;
  const Pair* current;
};

// The caller's feature extractor.
class QD_UTILS_EXPORT QD_PerceptronFeature {
 public:
  // name: zero-terminated UTF-16.
  explicit QD_PerceptronFeature(const unsigned short* name);
  // Prepares the features of a pair.
  virtual void extractFeatures(const QD_PerceptronHypothesis& hypothesis) = 0;
  virtual int featureCount() = 0;
  // The hash of a prepared feature under a seed.
  virtual int featureHash(int feature, int seed) = 0;
  virtual ~QD_PerceptronFeature();

  // h = h * seed + unit for every unit (bytes unsigned), modulo 2^32.
  static std::uint32_t hashChars(std::uint32_t seed, const unsigned short* text);
  static std::uint32_t hashCharsCount(std::uint32_t seed, const unsigned short* text,
                                      unsigned count);
  static std::uint32_t hashAsciiChars(std::uint32_t seed, const char* text);

  std::uint32_t nameHash;
};

class QD_UTILS_EXPORT QD_PerceptronToken {
 public:
  void addAnalysis(QD_PerceptronAnalysis* analysis) { analyses.push_back(analysis); }

  qd_ustring text;
  std::vector<QD_PerceptronAnalysis*> analyses; // not owned
};

struct QD_PerceptronSentence {
  std::vector<QD_PerceptronToken> tokens;
};

class QD_UTILS_EXPORT QD_DisambiguationFeatureSet {
 public:
  QD_DisambiguationFeatureSet(QD_PerceptronFeature* extractor, const PerceptronInfo* model);
  ~QD_DisambiguationFeatureSet();
  QD_DisambiguationFeatureSet(const QD_DisambiguationFeatureSet&) = delete;
  QD_DisambiguationFeatureSet& operator=(const QD_DisambiguationFeatureSet&) = delete;

  // The score of a pair: the sum of the weights of its known features (0
  // over a model the filter refused).
  double getParameter(QD_PerceptronFeature* extractor, const QD_PerceptronHypothesis& hypothesis);
  double scoreHypothesis(const QD_PerceptronHypothesis& hypothesis) {
    return getParameter(extractor, hypothesis);
  }
  // Seed i (0 to 6), 0 for another i.
  static int getHashSeedN(int i);
  std::uint32_t preHashAsciiString(int i, const char* text) const;
  const PerceptronInfo* Model() const { return model; }

 private:
  QD_PerceptronFeature* extractor;
  std::unique_ptr<QD_BloomFilter> bloomFilter;
  const PerceptronInfo* model;
};

// One decode: the sentence between two null tokens, and the score and
// back-pointer tables, a row per token.
class QD_UTILS_EXPORT QD_DisambiguationDecoderState {
 public:
  void Initialize(const QD_PerceptronSentence& sentence, QD_PerceptronAnalysis* nullAnalysis);

  qd_ustring nullText;
  std::vector<QD_PerceptronAnalysis*> nullAnalyses;
  std::int32_t maxAnalyses = 0;
  std::vector<double> scores;
  std::int32_t scoreWidth = 0;
  std::int32_t scoreRows = 0;
  std::vector<std::int32_t> backPointers;
  std::int32_t backPointerWidth = 0;
  std::int32_t backPointerRows = 0;
  std::vector<QD_PerceptronToken> tokens;
  double bestScore = 0;
};

class QD_UTILS_EXPORT QD_PerceptronDecoder {
 public:
  explicit QD_PerceptronDecoder(QD_DisambiguationFeatureSet* featureSet);

  // The analysis the boundary tokens carry; set before Decode.
  void setNullAnalysis(QD_PerceptronAnalysis* analysis) { nullAnalysis = analysis; }
  // One analysis per token, in token order; empty when a token has none.
  std::vector<QD_PerceptronAnalysis*> Decode(const QD_PerceptronSentence& sentence);
  // The forward pass over an initialised state: the best total score.
  double forwardViterbi(QD_DisambiguationDecoderState& state);
  // U+E000 followed by "--null": seven units.
  static qd_ustring getNullTokenString();

 private:
  QD_DisambiguationFeatureSet* featureSet;
  QD_PerceptronAnalysis* nullAnalysis = nullptr;
};

#endif
