// The names python3-fake-factory's person lists give, for the matcher
// benchmarks: a Python program prints one name a line as hexadecimal code
// points, which come back as UTF-16 texts (empty lines left out). A program
// that fails, or a missing package, ends the benchmark with its message.
#ifndef QD_BENCH_FAKER_NAMES_H
#define QD_BENCH_FAKER_NAMES_H

#include "process_runner.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace bench_names {

inline std::vector<std::u16string> FakerProgramNames(const std::string& program) {
  qdtest::ProcessOptions options;
  options.package = "python3-fake-factory";
  const qdtest::ProcessResult r = qdtest::RunProcess({"/usr/bin/python3", "-c", program}, {}, options);
  if (!r.ok()) {
    std::fprintf(stderr, "%s\n%s\n", r.failure.c_str(), r.errors.c_str());
    std::exit(1);
  }
  std::vector<std::u16string> names;
  std::istringstream lines(r.output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string hex;
    std::u16string text;
    while (in >> hex) text += static_cast<char16_t>(std::stoul(hex, nullptr, 16));
    if (!text.empty()) names.push_back(text);
  }
  return names;
}

} // namespace bench_names

#endif
