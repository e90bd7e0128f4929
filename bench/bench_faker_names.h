// The names python3-fake-factory's person lists give, for the matcher
// benchmarks, through the tests' faker reader (tests/support/
// faker_program.h). A program that fails, or a missing package, ends the
// benchmark with its message.
#ifndef QD_BENCH_FAKER_NAMES_H
#define QD_BENCH_FAKER_NAMES_H

#include "faker_program.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench_names {

inline std::vector<std::u16string> FakerProgramNames(const std::string& program) {
  const qdtest::ProcessResult r = qdtest::RunFakerProgram(program);
  if (!r.ok()) {
    std::fprintf(stderr, "%s\n%s\n", r.failure.c_str(), r.errors.c_str());
    std::exit(1);
  }
  return qdtest::FakerOutputNames(r.output);
}

} // namespace bench_names

#endif
