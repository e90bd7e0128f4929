// The Bloom filter over a feature's k hash values, and the weight it then
// stands for. Magnitudes of hash values are taken as unsigned numbers, so
// that the most negative value has one too.
#include "qd_perceptron.h"

#include "qd_error_string.h"

namespace {

constexpr std::uint32_t kMagic = 0xFA11A1A3u;
constexpr int kSeeds = 7;

} // namespace

QD_BloomFilter::QD_BloomFilter() = default;

QD_BloomFilter::QD_BloomFilter(const PerceptronInfo* info) { Initialize(info); }

int QD_BloomFilter::Initialize(const PerceptronInfo* info) {
  model = info;
  bits = nullptr;
  if (info == nullptr || info->header == nullptr) return QD_RESULT_INVALID_FILE_FORMAT;
  const ModelHeader& h = *info->header;
  if (h.magic != kMagic || h.version != 1) return QD_RESULT_INVALID_FILE_FORMAT;
  // More seeds than there are, or no bits or weights to take a value
  // modulo, would read or divide past what the model has.
  if (h.hashCount > kSeeds || h.bitCount == 0 || h.weightCount == 0)
    return QD_RESULT_INVALID_FILE_FORMAT;
  if (info->weights == nullptr || (h.hashCount > 0 && info->bloomBits == nullptr))
    return QD_RESULT_INVALID_FILE_FORMAT;
  bits = info->bloomBits;
  hashCount = h.hashCount;
  bitCount = h.bitCount;
  weightCount = h.weightCount;
  if (bits == nullptr) bits = &bitCount; // never read when k is 0; marks the filter usable
  return 1;
}

bool QD_BloomFilter::getRawBloomBit(std::uint32_t value) const {
  if (!Usable()) return false;
  std::uint32_t b = value % bitCount;
  return (bits[b / 32] >> (b % 32) & 1u) != 0;
}

bool QD_BloomFilter::checkBloomFilter(const std::uint32_t* values) const {
  if (!Usable()) return false;
  for (std::int32_t j = 0; j < hashCount; ++j)
    if (!getRawBloomBit(values[j])) return false;
  return true;
}

int QD_BloomFilter::getHashed(std::int32_t* values) const {
  if (!Usable()) return 0;
  std::uint32_t magnitudes[kSeeds];
  for (std::int32_t j = 0; j < hashCount; ++j) {
    magnitudes[j] = Magnitude(values[j]);
    values[j] = static_cast<std::int32_t>(magnitudes[j]);
  }
  if (!checkBloomFilter(magnitudes)) return 0;
  return hashCount > 0 ? static_cast<int>(magnitudes[0] % weightCount) : 0;
}

std::uint32_t QD_BloomFilter::Magnitude(std::int32_t v) {
  return v < 0 ? 0u - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
}

double QD_BloomFilter::FeatureWeight(const std::uint32_t* magnitudes) const {
  if (!Usable()) return 0.0;
  if (hashCount <= 0) return model->weights[0];
  return checkBloomFilter(magnitudes) ? model->weights[magnitudes[0] % weightCount] : 0.0;
}

double QD_BloomFilter::Weight(std::uint32_t index) const {
  return Usable() && index < weightCount ? model->weights[index] : 0.0;
}
