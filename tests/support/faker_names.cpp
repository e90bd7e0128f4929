#include "faker_names.h"

#include "reference_program.h"

#include <gtest/gtest.h>

#include <unicode/unistr.h>

#include <sstream>

namespace qdtest {

std::vector<std::u16string> FakerNames(const std::vector<std::string>& locales) {
  std::string tuple;
  for (const auto& l : locales) tuple += "'" + l + "',";
  const std::string program =
      "import importlib\n"
      "for loc in (" + tuple + "):\n"
      "  p = importlib.import_module('faker.providers.person.' + loc).Provider\n"
      "  for n in sorted(set(p.first_names) | set(p.last_names)):\n"
      "    print(' '.join('%x' % ord(c) for c in n))\n";
  std::string output;
  EXPECT_TRUE(RunReference({"/usr/bin/python3", "-c", program}, "python3-fake-factory", "", &output));
  std::vector<std::u16string> names;
  std::istringstream lines(output);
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

std::vector<std::u16string> TraditionalForms(const std::vector<std::u16string>& texts) {
  std::string input;
  for (const std::u16string& t : texts) {
    icu::UnicodeString(t.data(), static_cast<int32_t>(t.size())).toUTF8String(input);
    input += '\n';
  }
  std::string output;
  if (!RunReference({"opencc", "-c", "s2t.json"}, "opencc", input, &output)) {
    ADD_FAILURE() << "opencc failed (Debian package opencc)";
    return {};
  }
  std::vector<std::u16string> forms;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(line);
    forms.emplace_back(u.getBuffer(), static_cast<size_t>(u.length()));
  }
  if (forms.size() != texts.size()) {
    ADD_FAILURE() << "opencc gave " << forms.size() << " lines for " << texts.size() << " texts";
    return {};
  }
  return forms;
}

} // namespace qdtest
