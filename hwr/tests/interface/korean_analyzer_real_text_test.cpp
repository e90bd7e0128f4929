// The Korean FAQ through the token stream in buffers of random sizes and
// with small text capacities: the tokens tile every buffer, their texts are
// the source slices (Hanja read as Hangul), and a cut token keeps its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/korean_faq_words.h"
#include "korean_analyzer_fixture.h"

namespace {

using namespace korean_analyzer_test;

// Feeds the text of the Korean FAQ pages to the analyzer in pieces of random size and checks each
// token against its source. IsHanja and IsSyllable describe the one difference allowed between the
// two, a Hanja that is read as a Hangul syllable. For each piece, the start of a token has to
// equal the end of the one before, and the last end has to be the size of the piece.
bool IsHanja(char16_t u) { return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFA0B); }
bool IsSyllable(char16_t u) { return u >= 0xAC00 && u <= 0xD7A3; }

TEST(KoreanAnalyzerRealText, TokensTileEveryBuffer) {
  namespace fs = std::filesystem;
  const fs::path dir = qd::hwr::engine::faqtext::kFaqDir;
  ASSERT_TRUE(fs::exists(dir)) << "needs debian-faq-ko";
  std::vector<fs::path> pages;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".html") pages.push_back(entry.path());
  }
  // Directory order is not specified; sorting gives the same text, and with the fixed seed the
  // same pieces, on each run.
  std::sort(pages.begin(), pages.end());
  ASSERT_FALSE(pages.empty());
  std::string utf8;
  for (const fs::path& page : pages) utf8 += qd::hwr::engine::faqtext::PageText(page);
  const std::u16string text = U(utf8);

  Fixture f;
  f.Options(false, true, false); // stop words stay, so that the tokens tile
  std::mt19937 random(96);
  // A capacity includes the terminating unit, so 2 leaves room for one unit of text and forces
  // many cuts.
  const unsigned capacities[] = {2, 3, 4, 7, 64};
  std::size_t at = 0;
  std::size_t tokens = 0;
  std::size_t cut = 0;
  std::size_t hanja = 0;
  while (at < text.size()) {
    const std::size_t size = std::min<std::size_t>(1 + random() % 3000, text.size() - at);
    const unsigned capacity = capacities[random() % 5];
    // A copy of its own, which stays in place while the inner loop reads tokens from it.
    std::u16string piece = text.substr(at, size);
    f.analyzer->SetBuffer(
        QD_Char16Buf(reinterpret_cast<unsigned short*>(piece.data()), static_cast<unsigned>(size)));
    uint32_t expected = 0;
    std::vector<unsigned short> buffer(capacity);
    for (;;) {
      QD_XMA_Result r;
      View(r.token, buffer.data(), capacity);
      const int rc = f.analyzer->NextToken(r);
      if (rc == 2) break;
      ASSERT_TRUE(rc == 1 || rc == -2) << rc;
      ASSERT_EQ(r.start, expected) << "at " << at;
      ASSERT_GT(r.end, r.start);
      ASSERT_LE(r.end, size);
      const uint32_t length = r.end - r.start;
      // A token of five units in a buffer of four keeps three and returns -2, while its end still
      // counts all five.
      ASSERT_EQ(rc == -2, r.token.length < length) << "at " << at + r.start;
      ASSERT_EQ(r.token.length, std::min(length, capacity - 1));
      for (unsigned i = 0; i < r.token.length; ++i) {
        const char16_t source = piece[r.start + i];
        const char16_t got = buffer[i];
        if (source != got) {
          ASSERT_TRUE(IsHanja(source) && IsSyllable(got)) << "at " << at + r.start + i;
          ++hanja;
        }
      }
      cut += rc == -2;
      ++tokens;
      expected = r.end;
    }
    ASSERT_EQ(expected, size);
    at += size;
  }
  EXPECT_GT(tokens, 10000u);
  // Makes sure that the small capacities did cut tokens, so the -2 branch was exercised. The Hanja
  // count is just printed.
  EXPECT_GT(cut, 0u);
  std::printf("%zu tokens, %zu cut, %zu Hanja read\n", tokens, cut, hanja);
}

} // namespace
