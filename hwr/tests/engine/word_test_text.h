// Korean text for the word-analysis tests, encoded by iconv (never by the
// engine's own conversion): engine text is JOHAB, which is what the
// engine's combination code is, and input text is EUC-KR.
#ifndef QD_HWR_TESTS_WORD_TEST_TEXT_H
#define QD_HWR_TESTS_WORD_TEST_TEXT_H

#include <map>
#include <string>
#include <utility>

#include "reference_program.h"

namespace qd::hwr::engine::testtext {

inline std::string Iconv(const std::string& utf8, const char* to) {
  static std::map<std::pair<std::string, std::string>, std::string> cache;
  const auto key = std::make_pair(utf8, std::string(to));
  auto found = cache.find(key);
  if (found != cache.end()) {
    return found->second;
  }
  std::string out;
  EXPECT_TRUE(qdtest::RunReference({"iconv", "-f", "UTF-8", "-t", to}, "libc-bin", utf8, &out))
      << utf8;
  cache.emplace(key, out);
  return out;
}

// UTF-8 to engine text.
inline std::string E(const std::string& utf8) { return Iconv(utf8, "JOHAB"); }
// UTF-8 to EUC-KR.
inline std::string K(const std::string& utf8) { return Iconv(utf8, "EUC-KR"); }

} // namespace qd::hwr::engine::testtext

#endif
