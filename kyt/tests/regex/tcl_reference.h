// Runs Tcl's regexp over many (pattern, text) pairs in one tclsh process and
// returns its match slots, as an independent reference for qd_regexec.
#ifndef QD_KYT_TESTS_REGEX_TCL_REFERENCE_H
#define QD_KYT_TESTS_REGEX_TCL_REFERENCE_H

#include <string>
#include <vector>

#include "qd_regex.h"

namespace regex_test {

// One pair. `cflags` may hold REG_ICASE, REG_NLEXCLUDE, REG_NLANCHOR and
// REG_FREEFORM beside the advanced syntax; `start` is Tcl's -start offset,
// which matches the text from there as a text that does not begin a line
// (unless a newline precedes it).
struct RegexCase {
  std::u16string pattern;
  std::u16string text;
  int cflags = 0;
  size_t start = 0;
};

// What tclsh said about one pair.
struct TclOutcome {
  enum Kind { Error, NoMatch, Match, Hang } kind = Error;
  std::vector<regmatch_t> slots; // end exclusive, like regmatch_t; -1 unset
};

// The outcomes of all cases, in order. A case on which tclsh does not finish
// within a few seconds is reported as Hang and the run resumes after it.
// Callers check first that tclsh is installed (qdtest::ProgramInstalled with
// kTclProgram and kTclPackage of tcl_shell.h); without it every outcome stays
// Error.
std::vector<TclOutcome> RunTcl(const std::vector<RegexCase>& cases);

} // namespace regex_test

#endif
