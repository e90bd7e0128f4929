/*
 * Collects test names by running external programs and turns their failures into GoogleTest
 * failures. The Faker functions generate a Python program, run it and parse its hexadecimal
 * output. TraditionalForms instead passes UTF-8 lines through opencc and relies on getting one
 * line back per line sent.
 */
#include "faker_names.h"

#include "faker_program.h"
#include "reference_program.h"

#include <gtest/gtest.h>

#include <unicode/unistr.h>

#include <sstream>

namespace qdtest {

std::vector<std::u16string> FakerNames(const std::vector<std::string>& locales) {
  const ProcessResult run = RunFakerProgram(FakerNamesProgram(locales));
  // EXPECT does not stop the function, so after a failed run whatever was printed is still parsed
  // and returned.
  EXPECT_TRUE(RanSuccessfully(run));
  return FakerOutputNames(run.output);
}

FakerNameLists FakerPersonNameLists(const std::string& locale) {
  const ProcessResult run = RunFakerProgram(FakerNamePartsProgram(locale));
  EXPECT_TRUE(RanSuccessfully(run));
  FakerNameLists lists;
  FakerOutputNameParts(run.output, lists.lastNames, lists.firstNames);
  return lists;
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
  // Callers pair results with inputs by index. A text holding a newline would come back as two
  // lines and fail here.
  if (forms.size() != texts.size()) {
    ADD_FAILURE() << "opencc gave " << forms.size() << " lines for " << texts.size() << " texts";
    return {};
  }
  return forms;
}

} // namespace qdtest
