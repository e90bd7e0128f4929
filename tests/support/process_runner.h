// Runs an outside program (a reference such as tclsh, iconv or python3, or a
// helper program of the suite), feeds it bytes on its standard input and
// collects what it writes. No shell is involved: the command is a vector of
// arguments, so test data never needs quoting. The input goes through an
// unlinked temporary file and both output streams are drained together, so
// neither large inputs nor large outputs can block the two sides.
//
// Free of GoogleTest, so that benchmarks can use it; tests turn a result into
// an assertion with reference_program.h.
//
//   qdtest::ProcessResult r = qdtest::RunProcess({"iconv", "-f", "UTF-8", "-t", "UTF-16LE"},
//                                                 text, {"libc-bin"});
//   if (!r.ok()) ... r.failure names what went wrong (and the package to install)
#ifndef QD_TEST_SUPPORT_PROCESS_RUNNER_H
#define QD_TEST_SUPPORT_PROCESS_RUNNER_H

#include <string>
#include <string_view>
#include <vector>

namespace qdtest {

struct ProcessOptions {
  // The Debian package that provides the program: a program that cannot be
  // found is reported with the package to install.
  std::string package;
  // Wall-clock limit; the program is killed when it runs longer. 0: no limit.
  double timeout_seconds = 0;
};

struct ProcessResult {
  bool started = false;   // false: the program could not be run at all
  bool timed_out = false; // killed at the time limit (output up to then is kept)
  int exit_status = -1;   // exit code; 128 + the signal's number when killed by one
  std::string output;     // standard output
  std::string errors;     // standard error
  // Empty when the program started, finished in time and exited with 0;
  // otherwise a sentence saying what went wrong.
  std::string failure;

  bool ok() const { return failure.empty(); }
};

// Runs command[0] (looked up in PATH unless it holds a '/') with the other
// elements as its arguments and `input` as its standard input.
ProcessResult RunProcess(const std::vector<std::string>& command, std::string_view input = {},
                         const ProcessOptions& options = {});

// True when the program can be found and executed.
bool ProgramOnPath(std::string_view program);

// The message for a program the machine lacks, naming the package.
std::string MissingProgramMessage(std::string_view program, std::string_view package);

// The lines of a program's output, without their '\n'; a last line without
// one counts too.
std::vector<std::string> OutputLines(std::string_view output);

} // namespace qdtest

#endif
