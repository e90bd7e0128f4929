// Helpers of the Arabic letter engine tests: running an engine into a
// string, and UTF-8 views of UTF-16 text for readable failure messages.
#ifndef KYT_TESTS_ARABIC_LETTER_ENGINE_UTIL_H
#define KYT_TESTS_ARABIC_LETTER_ENGINE_UTIL_H

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace arabic_test {

std::string Utf8(std::u16string_view text);
std::u16string Utf16(std::string_view utf8);
inline const uint16_t* Units(const std::u16string& s) {
  return reinterpret_cast<const uint16_t*>(s.c_str());
}

// An engine call: output buffer (or null) and capacity in, count out.
using EngineCall = std::function<long(uint16_t* output, int capacity)>;

// The output written into a buffer large enough for anything the call can
// write (the count it reports in counting mode plus slack), and that count.
struct FullRun {
  long counted = 0;        // counting mode
  long returned = 0;       // with the large buffer
  std::u16string written;  // up to the terminator
  bool terminated = false; // the terminator lies inside the buffer
};
FullRun RunFull(const EngineCall& call);

// Checks the bounds contract of a call against its full run: with every
// capacity from 0 to the full length + 2 the call returns the same count,
// writes a terminated prefix of the full output and nothing at or beyond the
// capacity. Returns an empty string or a description of the first fault.
// `extra_count` is what the count exceeds the written length by (the
// Persian rules count their terminator).
std::string CheckBounds(const EngineCall& call, long extra_count = 0);

// Vocalised words built from root-and-pattern templates over random roots:
// faʿala, fāʿil, mafʿūl, faʿīl, with and without the article, proclitics,
// tanwin, teh marbuta and hamza. Deterministic for a seed.
std::vector<std::u16string> PatternWords(unsigned seed, int count);

// Words of the Arabic hunspell list (unvocalised), every `step`-th one; the
// list's path is /usr/share/hunspell/ar.dic (package hunspell-ar). Empty when
// the file is missing.
std::vector<std::u16string> HunspellWords(size_t step);

// The Buckwalter forms of texts by Debian's Encode::Arabic::Buckwalter
// (libencode-arabic-perl), one per text; a failure names the package or
// says how the output fell short.
testing::AssertionResult ReferenceBuckwalter(const std::vector<std::u16string>& texts,
                                             std::vector<std::string>* forms);

// Random units of the Arabic block with some ASCII, blanks and Persian
// letters.
std::u16string RandomArabicText(unsigned seed, size_t length);

} // namespace arabic_test

#endif
