// The Korean translators' quick NFC and NFKD against ICU's normalizers:
// every syllable, every modern jamo sequence, and random mixtures of
// Hangul, jamo, ASCII, breves and other letters (which take the general
// path).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include "korean/hangul_normalization.h"

namespace {

using qd::kyt::internal::composeKorean;
using qd::kyt::internal::composeKoreanQuickly;
using qd::kyt::internal::decomposeKorean;

// Normalizes with ICU and copies the result out, since the pointer from getBuffer() is good only
// while the local UnicodeString lives. A failed status is reported with EXPECT because a helper
// that returns a value cannot use ASSERT.
qd_ustring Icu(const icu::Normalizer2* normalizer, const qd_ustring& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString in(reinterpret_cast<const char16_t*>(text.data()),
                              static_cast<int32_t>(text.size()));
  const icu::UnicodeString out = normalizer->normalize(in, status);
  EXPECT_TRUE(U_SUCCESS(status));
  return qd_ustring(reinterpret_cast<const unsigned short*>(out.getBuffer()),
                    static_cast<size_t>(out.length()));
}

class HangulNormalization : public testing::Test {
 protected:
  void SetUp() override {
    UErrorCode status = U_ZERO_ERROR;
    nfc_ = icu::Normalizer2::getNFCInstance(status);
    nfkd_ = icu::Normalizer2::getNFKDInstance(status);
    ASSERT_TRUE(U_SUCCESS(status));
  }
  void Check(const qd_ustring& text) {
    EXPECT_EQ(composeKorean(text), Icu(nfc_, text)) << Hex(text);
    EXPECT_EQ(decomposeKorean(text), Icu(nfkd_, text)) << Hex(text);
  }
  // Each unit takes four digits and a space, six bytes with the terminator, so the buffer of eight
  // is enough.
  static std::string Hex(const qd_ustring& text) {
    std::string out;
    char buffer[8];
    for (unsigned short u : text) {
      std::snprintf(buffer, sizeof buffer, "%04X ", u);
      out += buffer;
    }
    return out;
  }
  // Both point to instances that ICU owns and shares, so the fixture must not delete them.
  const icu::Normalizer2* nfc_ = nullptr;
  const icu::Normalizer2* nfkd_ = nullptr;
};

TEST_F(HangulNormalization, EverySyllableAndJamoSequence) {
  for (unsigned short s = 0xAC00; s <= 0xD7A3; ++s) Check(qd_ustring(1, s));
  for (unsigned short l = 0x1100; l <= 0x1112; ++l) {
    for (unsigned short v = 0x1161; v <= 0x1175; ++v) {
      Check(qd_ustring{l, v});
      // The 27 trailing consonants start at U+11A8. With 19 leading consonants and 21 vowels this
      // gives 10773 full sequences, besides the 399 open ones checked above.
      for (unsigned short t = 0x11A8; t <= 0x11C2; ++t) Check(qd_ustring{l, v, t});
    }
  }
}

TEST_F(HangulNormalization, RandomMixtures) {
  // Holds the last modern jamo of each kind beside its neighbour outside the range, such as U+1112
  // and U+1113, U+1175 and U+1176, U+11C2 and U+11C3, with U+11A7 just before the first trailing
  // consonant.
  const unsigned short pool[] = {0xAC00, 0xAC01, 0xBC15, 0xC11C, 0xD7A3, 0x1100, 0x1112, 0x1113,
                                 0x115F, 0x1161, 0x1175, 0x1176, 0x11A7, 0x11A8, 0x11C2, 0x11C3,
                                 0x11FF, 0x3131, 'a',    'o',    'u',    'O',    'U',    'e',
                                 ' ',    '\'',   '-',    '(',    0x0306, 0x0301, 0x014F, 0x016D,
                                 0x014E, 0x016C, 0x00E9, 0x2019, 0xA960, 0xD7B0, 0xFFA1, 0x6734};
  // A fixed seed makes every run draw the same texts. The high bits are used because the low bits
  // of such a generator repeat after short periods.
  uint64_t state = 99;
  auto next = [&state](size_t bound) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<size_t>((state >> 33) % bound);
  };
  for (int round = 0; round < 20000; ++round) {
    qd_ustring text;
    const size_t length = next(9);
    for (size_t i = 0; i < length; ++i) text += pool[next(sizeof pool / sizeof pool[0])];
    Check(text);
    // Offsets at the spaces move with the text.
    std::vector<size_t> offsets{0};
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == ' ') {
        offsets.push_back(i);
        offsets.push_back(i + 1);
      }
    }
    offsets.push_back(text.size());
    std::vector<size_t> moved = offsets;
    qd_ustring out;
    if (composeKoreanQuickly(text, out, moved)) {
      EXPECT_EQ(out, Icu(nfc_, text)) << Hex(text);
      ASSERT_EQ(moved.size(), offsets.size());
      for (size_t k = 0; k < offsets.size(); ++k) {
        // An offset must move to the length of the composed text before it: for U+1100 U+1161 and
        // a space, offset 2 becomes 1 and offset 3 becomes 2.
        EXPECT_EQ(moved[k], Icu(nfc_, text.substr(0, offsets[k])).size()) << Hex(text);
      }
    } else {
      // A refusal must leave the caller's offsets as they were, so that the general path can still
      // use them.
      EXPECT_EQ(moved, offsets);
    }
  }
}

} // namespace
