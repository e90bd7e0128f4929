// Feature extractors' hashes, and the score of a pair: for each of its
// features (the count asked again after every feature, as an extractor may
// prepare them lazily) the weight the model gives it, summed.
#include "qd_perceptron.h"

namespace {

constexpr int kSeeds = 7;
// Each value fits in a signed int, so getHashSeedN can return it as int and the cast back to
// unsigned restores the same seed.
constexpr std::uint32_t kPrimes[kSeeds] = {26339969u,  52679969u,  105359939u, 210719881u,
                                           421439783u, 842879579u, 1685759167u};

} // namespace

QD_PerceptronAnalysis::~QD_PerceptronAnalysis() = default;

// A null name gets hash 0, the same value that hashChars gives an empty name.
QD_PerceptronFeature::QD_PerceptronFeature(const unsigned short* name)
    : nameHash(name != nullptr ? hashChars(1759, name) : 0) {}

QD_PerceptronFeature::~QD_PerceptronFeature() = default;

// Polynomial hash, h = h * seed + unit, wrapping modulo 2^32. With seed 1759, "ab" gives 97, then
// 97 * 1759 + 98 = 170721. Null and empty text both give 0.
std::uint32_t QD_PerceptronFeature::hashChars(std::uint32_t seed, const unsigned short* text) {
  std::uint32_t h = 0;
  if (text != nullptr)
    for (; *text != 0; ++text) h = h * seed + *text;
  return h;
}

// Same recurrence as hashChars, but the caller sets the length, so a zero unit does not end the
// text and is hashed too.
std::uint32_t QD_PerceptronFeature::hashCharsCount(std::uint32_t seed, const unsigned short* text,
                                                   unsigned count) {
  std::uint32_t h = 0;
  for (unsigned i = 0; text != nullptr && i < count; ++i) h = h * seed + text[i];
  return h;
}

// The cast keeps bytes from 0x80 up positive where char is signed: 0xE9 adds 233, not -23.
std::uint32_t QD_PerceptronFeature::hashAsciiChars(std::uint32_t seed, const char* text) {
  std::uint32_t h = 0;
  if (text != nullptr)
    for (; *text != 0; ++text) h = h * seed + static_cast<unsigned char>(*text);
  return h;
}

QD_DisambiguationFeatureSet::QD_DisambiguationFeatureSet(QD_PerceptronFeature* featureExtractor,
                                                         const PerceptronInfo* info)
    : extractor(featureExtractor), bloomFilter(new QD_BloomFilter(info)), model(info) {}

QD_DisambiguationFeatureSet::~QD_DisambiguationFeatureSet() = default;

int QD_DisambiguationFeatureSet::getHashSeedN(int i) {
  return i >= 0 && i < kSeeds ? static_cast<int>(kPrimes[i]) : 0;
}

std::uint32_t QD_DisambiguationFeatureSet::preHashAsciiString(int i, const char* text) const {
  return QD_PerceptronFeature::hashAsciiChars(static_cast<std::uint32_t>(getHashSeedN(i)), text);
}

double QD_DisambiguationFeatureSet::getParameter(QD_PerceptronFeature* featureExtractor,
                                                 const QD_PerceptronHypothesis& hypothesis) {
  // Tested before extraction, so an unusable filter costs the extractor no work.
  if (featureExtractor == nullptr || !bloomFilter->Usable()) return 0.0;
  featureExtractor->extractFeatures(hypothesis);
  const std::int32_t k = bloomFilter->HashCount();
  double total = 0;
  for (int i = 0; i < featureExtractor->featureCount(); ++i) {
    if (k <= 0) {
      total += bloomFilter->Weight(0);
      continue;
    }
    // One magnitude per hash function, all of the same feature but under different seeds: j = 0
    // uses 26339969, j = 1 uses 52679969.
    std::uint32_t magnitudes[kSeeds];
    for (std::int32_t j = 0; j < k; ++j)
      magnitudes[j] = QD_BloomFilter::Magnitude(featureExtractor->featureHash(i, getHashSeedN(j)));
    total += bloomFilter->FeatureWeight(magnitudes);
  }
  return total;
}
