// Outside programs as references in GoogleTest tests. A reference that the
// machine lacks is a failure naming the Debian package to install, never a
// skipped test.
//
//   std::string out;
//   ASSERT_TRUE(qdtest::RunReference({"python3", "-c", code}, "python3", input, &out));
//
// The runs themselves are process_runner.h's; these only turn their results
// into assertion results.
#ifndef QD_TEST_SUPPORT_REFERENCE_PROGRAM_H
#define QD_TEST_SUPPORT_REFERENCE_PROGRAM_H

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "process_runner.h"

namespace qdtest {

// Success when the program can be found; otherwise a failure naming the
// package that provides it.
testing::AssertionResult ProgramInstalled(std::string_view program, std::string_view package);

// Success when the run started, finished in time and exited with status 0;
// otherwise a failure with the reason (the package for a missing program,
// the status and error output for a failed one).
testing::AssertionResult RanSuccessfully(const ProcessResult& result);

// Runs `command` with `input` on its standard input and stores its standard
// output in *output (also when it fails); the result as RanSuccessfully.
testing::AssertionResult RunReference(const std::vector<std::string>& command,
                                      std::string_view package, std::string_view input,
                                      std::string* output);

} // namespace qdtest

#endif
