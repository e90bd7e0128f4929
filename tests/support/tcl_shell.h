// tclsh, the reference for the advanced regular-expression syntax: a
// generated script is written to a scratch file and run with words in $argv
// and data on its standard input; its answers are the run's output. Many
// cases go into one script so that one process answers them all.
//
//   qdtest::ProcessResult r =
//       qdtest::RunTclScript("puts [regexp -about -- [gets stdin]]", {}, "a+");
//
// Free of GoogleTest like process_runner.h; tests check a run with
// qdtest::RanSuccessfully, and a missing tclsh names the package below.
#ifndef QD_TEST_SUPPORT_TCL_SHELL_H
#define QD_TEST_SUPPORT_TCL_SHELL_H

#include <string>
#include <string_view>
#include <vector>

#include "process_runner.h"
#include "temp_dir.h"

namespace qdtest {

inline constexpr char kTclProgram[] = "tclsh";
inline constexpr char kTclPackage[] = "tcl";

// A script kept in a scratch file for as many runs as the caller needs (a
// batch that resumes after a case that hung runs the same script again).
class TclScript {
 public:
  explicit TclScript(std::string_view script);

  // One run; timeout_seconds 0 waits as long as it takes.
  ProcessResult Run(const std::vector<std::string>& args = {}, std::string_view input = {},
                    double timeout_seconds = 0) const;

 private:
  TempDir dir_;
  std::string path_;
};

// One run of a script used once.
ProcessResult RunTclScript(std::string_view script, const std::vector<std::string>& args = {},
                           std::string_view input = {}, double timeout_seconds = 0);

// The text as a double-quoted Tcl word of \uXXXX escapes, one per UTF-16
// unit, which no quoting or substitution can change.
std::string TclQuoted(std::u16string_view text);

} // namespace qdtest

#endif
