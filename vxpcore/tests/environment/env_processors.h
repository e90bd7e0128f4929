// Processors that the environment tests declare by registration name. Each
// factory's info text is its options path; the counters tell what the
// environment did with factories and processors.
#ifndef QD_VXPCORE_TESTS_ENVIRONMENT_ENV_PROCESSORS_H
#define QD_VXPCORE_TESTS_ENVIRONMENT_ENV_PROCESSORS_H

#include <atomic>

namespace envtest {

// Registered names: "envtest_plain" (its processor posts nothing and
// succeeds) and "envtest_no_factory" (its creation function gives null).
extern std::atomic<int> factories_created;
extern std::atomic<int> factories_released;
extern std::atomic<int> processors_created;
extern std::atomic<int> processors_released;

} // namespace envtest

#endif
