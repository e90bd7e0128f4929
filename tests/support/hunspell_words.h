// Reads the word list of a Debian hunspell dictionary (hunspell-ar,
// hunspell-ru, ...: /usr/share/hunspell/<language>.dic) for tests that use
// real words as input: the count on the first line and the affix flags
// after '/' are dropped, blank lines skipped, words kept in file order as
// UTF-8.
//
//   std::vector<std::string> words = qdtest::ReadHunspellWords("ar", "hunspell-ar");
//
// A missing file throws std::runtime_error naming the package, which a test
// reports as a failure.
#ifndef QD_TEST_SUPPORT_HUNSPELL_WORDS_H
#define QD_TEST_SUPPORT_HUNSPELL_WORDS_H

#include <string>
#include <string_view>
#include <vector>

namespace qdtest {

std::vector<std::string> ReadHunspellWords(std::string_view language, std::string_view package);

} // namespace qdtest

#endif
