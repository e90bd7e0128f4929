// Whether the current test shares its process with tests run before it:
// a test of what happens when the libraries start (first loads, the order
// encodings are registered in) sees a fresh process only when ctest runs
// it alone.
#ifndef QD_UNICODE_TESTS_SUPPORT_TEST_RUN_ORDER_H
#define QD_UNICODE_TESTS_SUPPORT_TEST_RUN_ORDER_H

#include <gtest/gtest.h>

namespace run_order_test {

// Whether a test before the current one was run in this process.
inline bool ran_after_other_tests() {
  const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
  const ::testing::TestInfo* current = run.current_test_info();
  for (int i = 0; i < run.total_test_suite_count(); ++i) {
    const ::testing::TestSuite& suite = *run.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) {
      const ::testing::TestInfo* test = suite.GetTestInfo(j);
      if (test == current) return false;
      if (test->should_run()) return true;
    }
  }
  return false;
}

} // namespace run_order_test

#endif
