// The code conversions over real Korean text: the Korean Debian FAQ
// (debian-faq-ko), its HTML pages with the tags removed and line ends read
// as spaces, in EUC-KR. Its Hangul and ASCII convert as iconv converts them
// to Johab and come back unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/code_conversion.h"
#include "engine/combination_code.h"
#include "reference_program.h"

namespace qd::hwr::engine {
namespace {

const char* const kFaqDir = "/usr/share/doc/debian/FAQ/ko";

std::string PageText(const std::filesystem::path& page) {
  std::ifstream in(page, std::ios::binary);
  std::stringstream html;
  html << in.rdbuf();
  std::string text;
  bool inTag = false;
  for (char c : html.str()) {
    if (c == '<') {
      inTag = true;
    } else if (c == '>') {
      inTag = false;
    } else if (!inTag) {
      text += c == '\n' || c == '\r' ? ' ' : c;
    }
  }
  return text;
}

TEST(RealText, KoreanFaqConvertsAsIconvDoesAndBack) {
  ASSERT_TRUE(std::filesystem::is_directory(kFaqDir))
      << "missing " << kFaqDir << ": install the Debian package 'debian-faq-ko'";
  std::string utf8;
  for (const auto& entry : std::filesystem::directory_iterator(kFaqDir)) {
    if (entry.path().extension() == ".html") {
      utf8 += PageText(entry.path()) + " ";
    }
  }
  std::string euc;
  ASSERT_TRUE(
      qdtest::RunReference({"iconv", "-c", "-f", "UTF-8", "-t", "EUC-KR"}, "libc-bin", utf8, &euc));
  // The Hangul syllables and ASCII of the text, in its order, less the
  // backslash, which glibc's JOHAB reads as the won sign.
  std::string kept;
  int syllables = 0;
  for (std::size_t i = 0; i < euc.size();) {
    const auto lead = static_cast<unsigned char>(euc[i]);
    if (lead < 0x80) {
      if (lead != 0 && lead != '\\') {
        kept += euc[i];
      }
      ++i;
      continue;
    }
    if (i + 1 < euc.size() && IsKsHangulLead(lead) &&
        IsKsTrail(static_cast<unsigned char>(euc[i + 1]))) {
      kept += euc.substr(i, 2);
      ++syllables;
    }
    i += 2;
  }
  ASSERT_GT(syllables, 20000);
  std::string engine(kept.size() + 2, '\0');
  EucKrToCombination(kept.c_str(), engine.data());
  engine.resize(kept.size());
  std::string johab;
  ASSERT_TRUE(
      qdtest::RunReference({"iconv", "-f", "EUC-KR", "-t", "JOHAB"}, "libc-bin", kept, &johab));
  EXPECT_TRUE(engine == johab);
  std::string inPlace = kept;
  EucKrToCombinationInPlace(inPlace.data());
  EXPECT_TRUE(inPlace == engine);
  CombinationToEucKrInPlace(engine.data());
  EXPECT_TRUE(engine == kept);
}

} // namespace
} // namespace qd::hwr::engine
