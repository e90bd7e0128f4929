/*
 * Combines a compile-time condition, a processor check and a process-wide atomic switch into one
 * answer on whether the 32-position blocks may run.
 */
#include "legacy/qd_wide_pair_blocks.h"

#include <atomic>

#include "system/cpu_features.h"

namespace qd_legacy {

namespace {
std::atomic<bool> allowed{true};
} // namespace

bool WidePairBlocksAvailable() {
#if defined(QD_LEGACY_WIDE_BLOCKS)
  return qd::utils::internal::CpuHasAvx512Vbmi2() && allowed.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

void SetWidePairBlocksAllowed(bool a) { allowed.store(a, std::memory_order_relaxed); }

} // namespace qd_legacy
