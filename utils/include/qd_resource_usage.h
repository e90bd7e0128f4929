// Elapsed wall-clock time, processor time and page faults of the process
// since a baseline, for performance logs.
#ifndef QD_RESOURCE_USAGE_H
#define QD_RESOURCE_USAGE_H

#include "qd_utils_export.h"

#include <cstdint>

class QD_UTILS_EXPORT QD_ResourceUsageSnapshot {
 public:
  QD_ResourceUsageSnapshot() = default;

  QD_ResourceUsageSnapshot& operator+=(const QD_ResourceUsageSnapshot& other);
  QD_ResourceUsageSnapshot& operator-=(const QD_ResourceUsageSnapshot& other);

  // The six counters, each right-aligned in 12 columns and separated by
  // single spaces; at most size bytes, always terminated.
  void format(char* buffer, unsigned size) const;
  // The column titles in the same layout.
  static void GetColumnHeaders(char* buffer, unsigned size);

  uint64_t real = 0;        // elapsed wall-clock microseconds
  uint64_t user = 0;        // user processor microseconds
  uint64_t system = 0;      // system processor microseconds
  uint64_t page_faults = 0; // major page faults
  uint64_t mem = 0;         // not measured: always 0
  uint64_t peak_mem = 0;    // not measured: always 0
};

class QD_UTILS_EXPORT QD_ResourceUsageBaseline {
 public:
  QD_ResourceUsageBaseline();
  ~QD_ResourceUsageBaseline();
  QD_ResourceUsageBaseline(const QD_ResourceUsageBaseline&) = delete;
  QD_ResourceUsageBaseline& operator=(const QD_ResourceUsageBaseline&) = delete;

  // Takes the start sample now.
  void Initialize();
  // The usage since the start sample (taken first when there is none yet).
  void GetSnapshot(QD_ResourceUsageSnapshot& out);

 private:
  struct Sample;
  Sample* start_;
};

#endif
