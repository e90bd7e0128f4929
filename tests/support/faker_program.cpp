/*
 * Generates small Python programs, runs them and decodes what they print. The generators and the
 * parsers share one line format, so a change to a print statement needs the matching change in its
 * parser. FakerOutputNames reads lines of bare code points, and FakerOutputNameParts expects a tag
 * before them.
 */
#include "faker_program.h"

#include <sstream>

namespace qdtest {

std::string FakerNamesProgram(const std::vector<std::string>& locales) {
  std::string program = "import importlib\nfor loc in (";
  // The comma after each locale keeps the Python expression a tuple even for one locale; without
  // it the loop would run over the characters of the string.
  for (const auto& l : locales) program += "'" + l + "',";
  program +=
      "):\n"
      "  p = importlib.import_module('faker.providers.person.' + loc).Provider\n"
      "  for n in sorted(set(p.first_names) | set(p.last_names)):\n"
      "    print(' '.join('%x' % ord(c) for c in n))\n";
  return program;
}

std::string FakerNamePartsProgram(const std::string& locale) {
  return "import importlib\n"
         "p = importlib.import_module('faker.providers.person." +
         locale +
         "').Provider\n"
         "for tag, names in (('L', p.last_names), ('F', p.first_names)):\n"
         "  for n in sorted(set(names)):\n"
         "    print(tag, ' '.join('%x' % ord(c) for c in n))\n";
}

ProcessResult RunFakerProgram(const std::string& program) {
  ProcessOptions options;
  options.package = "python3-fake-factory";
  return RunProcess({"/usr/bin/python3", "-c", program}, {}, options);
}

std::vector<std::u16string> FakerOutputNames(std::string_view output) {
  std::vector<std::u16string> names;
  std::istringstream lines{std::string(output)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string hex;
    // Each hexadecimal number becomes one UTF-16 unit: "41 6c 69" gives "Ali".
    std::u16string text;
    while (in >> hex) text += static_cast<char16_t>(std::stoul(hex, nullptr, 16));
    if (!text.empty()) names.push_back(text);
  }
  return names;
}

void FakerOutputNameParts(std::string_view output, std::vector<std::u16string>& lastNames,
                          std::vector<std::u16string>& firstNames) {
  std::istringstream lines{std::string(output)};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string tag, hex;
    in >> tag;
    std::u16string text;
    while (in >> hex) text += static_cast<char16_t>(std::stoul(hex, nullptr, 16));
    // An empty name prints its tag alone, so it is dropped here and not stored as an empty string.
    if (text.empty()) continue;
    if (tag == "L") lastNames.push_back(text);
    if (tag == "F") firstNames.push_back(text);
  }
}

} // namespace qdtest
