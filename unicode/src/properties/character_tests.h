// The library's own access to its predefined character tests, safe from any
// static initialiser.
#ifndef QD_UNICODE_PROPERTIES_CHARACTER_TESTS_H
#define QD_UNICODE_PROPERTIES_CHARACTER_TESTS_H

#include "character_test.h"

namespace qd::unicode::internal::character_tests {

// The C class numbered 1 to 11 in the order alnum, alpha, cntrl, digit,
// graph, lower, print, punct, space, upper, xdigit.
const CharacterTest& CtypeTest(int number);

} // namespace qd::unicode::internal::character_tests

#endif
