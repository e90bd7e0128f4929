// The first and last names of python3-fake-factory's person lists for the
// given locales (ar_AA, ar_SA, ar_PS, fa_IR, ...), each once per locale, as
// UTF-16; empty entries left out. A missing package fails the calling test
// with its name (the runs themselves are faker_program.h's). Also the
// Traditional forms of Simplified texts by opencc.
#ifndef QD_TEST_SUPPORT_FAKER_NAMES_H
#define QD_TEST_SUPPORT_FAKER_NAMES_H

#include <string>
#include <vector>

namespace qdtest {

std::vector<std::u16string> FakerNames(const std::vector<std::string>& locales);

// A locale's person names as two lists, for tests that build full names.
struct FakerNameLists {
  std::vector<std::u16string> lastNames;
  std::vector<std::u16string> firstNames;
};
FakerNameLists FakerPersonNameLists(const std::string& locale);

// The Traditional forms of Simplified Chinese texts, one per text, by
// Debian's opencc with its s2t configuration. A missing program fails the
// calling test with the package's name and gives an empty list.
std::vector<std::u16string> TraditionalForms(const std::vector<std::u16string>& texts);

} // namespace qdtest

#endif
