// A compiled program as text, for tests that compile a pattern two ways
// (a fast path on and off) and require the very same program: result code,
// properties, colours (every descriptor and a hash of the whole map), the
// search automaton, every tree node with its automaton, every lookahead.
#ifndef QD_VXPCORE_TESTS_REGEX_PROGRAM_TEXT_H
#define QD_VXPCORE_TESTS_REGEX_PROGRAM_TEXT_H

#include <string>

#include "qd_regex.h"

namespace regex_test {

// `rc` is what qd_regcomp returned for `re`; a failed compile renders as
// its code alone. Hashing the map's 65,536 entries is left out on request,
// for tests that compile thousands of patterns and cannot change colours.
std::string program_text(const regex_t& re, int rc, bool hash_map = true);

// Compiles `pattern` with `flags`, renders the program and releases it.
std::string compiled_text(const std::u16string& pattern, int flags, bool hash_map = true);

} // namespace regex_test

#endif
