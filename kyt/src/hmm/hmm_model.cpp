// The queries of a loaded transliteration model, the rewriting of a text
// with the observation classes, and the checked reads of the name trees.
#include <cstring>
#include <string>

#include "hmm/hmm_model.h"
#include "qd_kyt_exceptions.h"
#include "qd_regexec.h"

namespace qd {
namespace kyt {
namespace hmm {

namespace {

bool isSpecial(const HMMCloud& cloud) {
  return cloud.globalIndex < HMMCloudSingleton::NUM_SPECIAL_CLOUDS;
}

} // namespace

HMMCloud HMM::getCloudByIndex(size_t globalIndex) const {
  if (globalIndex == HMMCloudSingleton::START_CLOUD_INDEX) {
    return HMMCloudSingleton::GetTheSingleton()->getStartCloud();
  }
  if (globalIndex == HMMCloudSingleton::END_CLOUD_INDEX) {
    return HMMCloudSingleton::GetTheSingleton()->getEndCloud();
  }
  // Indices come from name-tree letters, that is from a file: checked.
  if (globalIndex - HMMCloudSingleton::NUM_SPECIAL_CLOUDS >= cloudTopology_.size()) {
    throw HMMException(("No cloud of global index " + std::to_string(globalIndex)).c_str());
  }
  const size_t topology = cloudTopology_[globalIndex - HMMCloudSingleton::NUM_SPECIAL_CLOUDS];
  return makeCloud(topologies_[topology], globalIndex);
}

HMMCloud HMM::getCloud(const qd_ustring& symbol) const {
  return getCloudByIndex(alphabet_->getCloudIndex(symbol) + HMMCloudSingleton::NUM_SPECIAL_CLOUDS);
}

size_t HMM::getObservation(unsigned short unit) const {
  return alphabet_->getObservationIndex(unit);
}

double HMM::getObsProb(const HMMCloud& cloud, size_t state, size_t observation) const {
  if (isSpecial(cloud)) return 0.0;
  return observationTable_->get(cloud.globalIndex - HMMCloudSingleton::NUM_SPECIAL_CLOUDS, state,
                                observation);
}

double HMM::getTransProb(const HMMCloud& cloud, size_t from, size_t to) const {
  if (isSpecial(cloud)) return from == 0 && to == 1 ? 1.0 : 0.0;
  return transitionTable_->get(cloud.globalIndex - HMMCloudSingleton::NUM_SPECIAL_CLOUDS, from, to);
}

double HMM::getPath(const HMMCloud& from, const HMMCloud& to) const {
  return pathTable_->get(from.globalIndex, to.globalIndex);
}

// Each class in model order scans the text as the classes before it left
// it. A search sees only the remainder after the previous match, as a text
// of its own (so "^" matches at the start of every remainder). Without the
// replace flag the class symbol is put in front of the match; with it the
// match is replaced by the symbol. An empty match would never advance the
// scan, so it ends that class's scan.
qd_ustring HMM::transformObsStr(qd_ustring text) const {
  regmatch_t match[16];
  for (const std::unique_ptr<ObsRX>& obs : observationClasses_) {
    qd_ustring remaining = text;
    size_t offset = 0;
    for (;;) {
      const int result =
          qd_regexec(&obs->expression(), remaining.data(), remaining.size(), nullptr, 16, match, 0);
      if (result == REG_NOMATCH) break;
      if (result != REG_OKAY) throw HMMException("Regexec failed!\n");
      const size_t so = static_cast<size_t>(match[0].rm_so);
      const size_t eo = static_cast<size_t>(match[0].rm_eo);
      if (eo <= so) break;
      if (obs->replace()) {
        text.replace(offset + so, eo - so, 1, obs->symbol());
        offset += so + 1;
      } else {
        text.insert(offset + so, 1, obs->symbol());
        offset += eo + 1;
      }
      remaining.erase(0, eo);
    }
  }
  return text;
}

const rook7_context* HMM::nameTreeContext() const {
  if (!nameTree_) return nullptr;
  return static_cast<const rook7_context*>(nameTree_->GetInternalContext());
}

bool HMM::getNameFactor(const unsigned short* letters, size_t length, double& factor) const {
  if (!nameTree_) return false;
  QD_Dictionary::WordInfo info;
  unsigned count = 1;
  if (!nameTree_->FindExact(letters, static_cast<unsigned>(length), nullptr, &info, count,
                            nullptr) ||
      info.value == nullptr) {
    return false;
  }
  std::memcpy(&factor, info.value, sizeof factor);
  return true;
}

double HMM::getForwardEstimate(const qd_ustring& letters, size_t observation) const {
  if (!forwardTree_ || letters.empty()) return 0.0;
  QD_Dictionary::WordInfo info;
  unsigned count = 1;
  if (!forwardTree_->FindExact(letters.data(), static_cast<unsigned>(letters.size()), nullptr,
                               &info, count, nullptr) ||
      info.value == nullptr) {
    return 0.0;
  }
  // The engine only knows that the array starts inside the image; its
  // length is the model's number of observation symbols.
  const rook7_context* context =
      static_cast<const rook7_context*>(forwardTree_->GetInternalContext());
  const unsigned char* value = static_cast<const unsigned char*>(info.value);
  const uint64_t start = static_cast<uint64_t>(value - context->header);
  if (observation >= alphabet_->numObsSymbols() || start > context->image_length ||
      (context->image_length - start) / sizeof(double) <= observation) {
    throw HMMException("Best forward tree entry is shorter than the observation alphabet");
  }
  double estimate;
  std::memcpy(&estimate, value + observation * sizeof(double), sizeof estimate);
  return estimate;
}

} // namespace hmm
} // namespace kyt
} // namespace qd
