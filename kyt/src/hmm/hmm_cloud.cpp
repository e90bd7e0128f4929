#include "hmm/hmm_cloud.h"

#include "framework/registry.h"

namespace qd {
namespace kyt {
namespace hmm {

HMMCloud makeCloud(const Topology& topology, size_t globalIndex) {
  HMMCloud cloud;
  cloud.topology = &topology;
  cloud.firstState = &topology.front();
  cloud.lastState = &topology.back();
  cloud.numStates = topology.size();
  cloud.globalIndex = globalIndex;
  return cloud;
}

HMMCloudSingleton* HMMCloudSingleton::GetTheSingleton() {
  static HMMCloudSingleton instance;
  return &instance;
}

HMMCloudSingleton::HMMCloudSingleton() : topology_(2) {
  // The base constructor registers every singleton; this one has nothing to
  // load or free, so it leaves the registry again at once.
  qd::kyt::internal::Singleton::GetTheSingleton()->UnregisterSingleton(this);
  topology_[0].number = 0;
  topology_[0].successors = {1};
  topology_[1].number = 1;
  topology_[1].predecessors = {0};
}

void HMMCloudSingleton::Initialize(const std::string&) {}

void HMMCloudSingleton::Finalize() {}

namespace {
// Made while the library loads, before other threads can exist.
[[maybe_unused]] const HMMCloudSingleton* const kSpecialClouds =
    HMMCloudSingleton::GetTheSingleton();
} // namespace

} // namespace hmm
} // namespace kyt
} // namespace qd
