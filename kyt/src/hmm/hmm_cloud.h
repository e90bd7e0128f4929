// The states and clouds of a transliteration model. A cloud is one
// target-script unit, modelled as a small left-to-right automaton (its
// topology): state 0 is the entry, the last state the exit, and neither
// emits an observation. Two special clouds of two states open and close
// every name; they share one topology owned by HMMCloudSingleton.
#ifndef KYT_HMM_HMM_CLOUD_H
#define KYT_HMM_HMM_CLOUD_H

#include <cstddef>
#include <string>
#include <vector>

#include "framework/registered_singleton.h"

namespace qd {
namespace kyt {
namespace hmm {

struct HMMState {
  std::vector<size_t> successors; // in the order the model file gave them
  std::vector<size_t> predecessors;
  size_t number = 0;
};

typedef std::vector<HMMState> Topology;

// A cheap handle on one cloud; copies share the topology.
struct HMMCloud {
  const Topology* topology = nullptr;
  const HMMState* firstState = nullptr;
  const HMMState* lastState = nullptr;
  size_t numStates = 0;
  size_t globalIndex = 0;

  bool operator==(const HMMCloud& other) const {
    return topology == other.topology && firstState == other.firstState &&
           lastState == other.lastState && numStates == other.numStates &&
           globalIndex == other.globalIndex;
  }
  bool operator!=(const HMMCloud& other) const { return !(*this == other); }
};

// The handle on a non-empty topology with the given global index.
HMMCloud makeCloud(const Topology& topology, size_t globalIndex);

// Owner of the topology of the start and the end cloud. It stays out of the
// translator registry: it loads nothing, and is made by a static
// initialiser of the library before any model is decoded.
class HMMCloudSingleton : public qd::kyt::internal::RegisteredSingleton {
 public:
  static const size_t START_CLOUD_INDEX = 0;
  static const size_t END_CLOUD_INDEX = 1;
  static const size_t NUM_SPECIAL_CLOUDS = 2;

  static HMMCloudSingleton* GetTheSingleton();

  void Initialize(const std::string& root) override;
  void Finalize() override;

  HMMCloud getStartCloud() const { return makeCloud(topology_, START_CLOUD_INDEX); }
  HMMCloud getEndCloud() const { return makeCloud(topology_, END_CLOUD_INDEX); }

 private:
  HMMCloudSingleton();

  Topology topology_;
};

} // namespace hmm
} // namespace kyt
} // namespace qd

#endif
