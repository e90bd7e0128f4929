// Prints, for each line "B <pattern>" or "E <pattern>" of a corpus file,
// what qd_regcomp makes of the pattern in basic or extended syntax:
// "OK <nsub>" or "ERR <code>". The POSIX comparison runs this program, so
// that the suite's regex header and the C library's <regex.h> never meet
// in one program.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "qd_regex.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s corpus\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 2 || line[0] == '#') continue;
    std::vector<unsigned short> units(line.begin() + 2, line.end());
    static const unsigned short none = 0;
    regex_t re{};
    int flags = line[0] == 'E' ? REG_EXTENDED : 0;
    int err = qd_regcomp(&re, units.empty() ? &none : units.data(), units.size(), flags);
    if (err == 0)
      std::printf("OK %zu\n", re.re_nsub);
    else
      std::printf("ERR %d\n", err);
    qd_regfree(&re);
  }
  return 0;
}
