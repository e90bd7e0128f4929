// What the processor offers, for the loops of the utilities that choose a
// vector form at run time. Each answer is read once per process (the
// processor does not change under a running program); callers still decide
// whether a form is allowed. x86 only: elsewhere no loop asks.
#ifndef QD_UTILS_SYSTEM_CPU_FEATURES_H
#define QD_UTILS_SYSTEM_CPU_FEATURES_H

#if defined(__x86_64__) || defined(__i386__)

namespace qd::utils::internal {

inline bool CpuHasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}

inline bool CpuHasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// AVX-512 with byte and word lanes, the shorter vector lengths and VBMI2's
// compress and expand, with BMI2 and POPCNT beside them: the set of the
// 32-position blocks.
inline bool CpuHasAvx512Vbmi2() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vl") &&
                          __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi2") &&
                          __builtin_cpu_supports("popcnt");
  return has;
}

} // namespace qd::utils::internal

#endif

#endif
