// Runs a test's body in a child process of its own: the root directory,
// the log levels, the environment singleton and the type network are
// process-wide and set once, and tests change environment variables. The
// parent of this program never touches that state, so each child starts
// from it untouched. The body's failures make the child exit with 1.
// (GoogleTest's death tests are not used: their regular expressions would
// meet the suite's own regex functions.)
#ifndef QD_VXPCORE_TESTS_ENVIRONMENT_OWN_PROCESS_H
#define QD_VXPCORE_TESTS_ENVIRONMENT_OWN_PROCESS_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

inline void RunInOwnProcess(const std::function<void()>& body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0) << "fork failed";
  if (child == 0) {
    body();
    // exit, not _exit: the leak check of the sanitizer build runs at exit.
    std::exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the child failed (its messages are above); wait status " << status;
}

#define IN_OWN_PROCESS(...) RunInOwnProcess([&]() __VA_ARGS__)

#endif
