/*
 * Measures the time and page faults of the process since a baseline. Initialize stores a sample of
 * the process totals, GetSnapshot takes a second one and reports the differences, and snapshots
 * can be added, subtracted and printed as columns.
 */
#include "qd_resource_usage.h"

#include <sys/resource.h>
#include <sys/time.h>

#include <cstdio>

struct QD_ResourceUsageBaseline::Sample {
  struct timeval wall;
  struct timeval user;
  struct timeval system;
  long major_faults;
};

namespace {

void TakeSample(timeval& wall, rusage& usage) {
  gettimeofday(&wall, nullptr);
  getrusage(RUSAGE_SELF, &usage);
}

// Returns to - from, with from the earlier time. The sum is signed because the microsecond part
// may be negative: 1 s 900000 to 3 s 100000 is 2000000 - 800000 = 1200000.
uint64_t MicrosecondsBetween(const timeval& from, const timeval& to) {
  int64_t us = (static_cast<int64_t>(to.tv_sec) - from.tv_sec) * 1000000 +
               (static_cast<int64_t>(to.tv_usec) - from.tv_usec);
  return static_cast<uint64_t>(us);
}

} // namespace

QD_ResourceUsageBaseline::QD_ResourceUsageBaseline() : start_(nullptr) {}

QD_ResourceUsageBaseline::~QD_ResourceUsageBaseline() { delete start_; }

void QD_ResourceUsageBaseline::Initialize() {
  // A repeated call reuses the sample and moves the baseline to now.
  if (!start_) start_ = new Sample();
  rusage usage{};
  TakeSample(start_->wall, usage);
  start_->user = usage.ru_utime;
  start_->system = usage.ru_stime;
  start_->major_faults = usage.ru_majflt;
}

void QD_ResourceUsageBaseline::GetSnapshot(QD_ResourceUsageSnapshot& out) {
  // Without a baseline the first snapshot sets one, so it reports figures near zero.
  if (!start_) Initialize();
  // Resets every field first, since mem and peak_mem are not measured below.
  out = QD_ResourceUsageSnapshot();
  timeval wall{};
  rusage usage{};
  TakeSample(wall, usage);
  out.real = MicrosecondsBetween(start_->wall, wall);
  out.user = MicrosecondsBetween(start_->user, usage.ru_utime);
  out.system = MicrosecondsBetween(start_->system, usage.ru_stime);
  out.page_faults = static_cast<uint64_t>(usage.ru_majflt - start_->major_faults);
}

QD_ResourceUsageSnapshot& QD_ResourceUsageSnapshot::operator+=(const QD_ResourceUsageSnapshot& o) {
  real += o.real;
  user += o.user;
  system += o.system;
  page_faults += o.page_faults;
  mem += o.mem;
  peak_mem += o.peak_mem;
  return *this;
}

QD_ResourceUsageSnapshot& QD_ResourceUsageSnapshot::operator-=(const QD_ResourceUsageSnapshot& o) {
  real -= o.real;
  user -= o.user;
  system -= o.system;
  page_faults -= o.page_faults;
  mem -= o.mem;
  peak_mem -= o.peak_mem;
  return *this;
}

void QD_ResourceUsageSnapshot::format(char* buffer, unsigned size) const {
  if (!buffer || size == 0) return;
  // Six columns, each at least 12 wide, in the order and widths of GetColumnHeaders. snprintf cuts
  // the line to size and still terminates it.
  std::snprintf(buffer, size, "%12llu %12llu %12llu %12llu %12llu %12llu",
                static_cast<unsigned long long>(real), static_cast<unsigned long long>(user),
                static_cast<unsigned long long>(system),
                static_cast<unsigned long long>(page_faults), static_cast<unsigned long long>(mem),
                static_cast<unsigned long long>(peak_mem));
}

void QD_ResourceUsageSnapshot::GetColumnHeaders(char* buffer, unsigned size) {
  if (!buffer || size == 0) return;
  std::snprintf(buffer, size, "%12s %12s %12s %12s %12s %12s", "real", "user", "system",
                "page_faults", "mem", "peak_mem");
}
