// The pairs that qd_regexec is compared on with Tcl: a hand-picked table and
// a generator of small random patterns and texts.
#ifndef QD_KYT_TESTS_REGEX_REGEX_CASES_H
#define QD_KYT_TESTS_REGEX_REGEX_CASES_H

#include <cstdint>
#include <vector>

#include "regex/tcl_reference.h"

namespace regex_test {

// Hand-picked pairs over every construct the executor handles.
std::vector<RegexCase> HandPickedCases();

// `count` random pairs over a small alphabet with a few non-ASCII letters,
// the same for the same seed.
std::vector<RegexCase> GeneratedCases(size_t count, uint32_t seed);

// Back references under every quantifier form, to groups that capture one
// unit, several units or one of some alternatives, in places where the group
// takes part and where it does not; `texts` random texts for each pattern.
std::vector<RegexCase> BackReferenceCases(int texts, uint32_t seed);

} // namespace regex_test

#endif
