#include "legacy/qd_wide_pair_blocks.h"

#include <atomic>

namespace qd_legacy {

namespace {
std::atomic<bool> allowed{true};
}  // namespace

bool WidePairBlocksAvailable() {
#if defined(QD_LEGACY_WIDE_BLOCKS)
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi2") &&
                          __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
  return has && allowed.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

void SetWidePairBlocksAllowed(bool a) { allowed.store(a, std::memory_order_relaxed); }

}  // namespace qd_legacy
