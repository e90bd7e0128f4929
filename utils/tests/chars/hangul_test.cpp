// The Hangul syllable arithmetic against ICU's normalizer: every syllable
// decomposes to ICU's canonical decomposition and composes back from it;
// the jamo ranges end where the character names say; and parts out of range
// compose to nothing.
#include "qd_hangul.h"

#include "chars/ucd_reference.h"

#include <gtest/gtest.h>
#include <unicode/unorm2.h>

#include <string>

namespace {

using namespace qd::hangul;

// Asks ICU's NFD instance for the full canonical decomposition. ICU returns a negative length when
// the character has none, and that case gives an empty string just as a failure does, so the
// caller's size check catches both. Eight units are ample for the two or three jamo of a syllable.
std::u16string IcuDecomposition(char16_t syllable) {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
  char16_t out[8];
  const int32_t length =
      unorm2_getDecomposition(nfd, syllable, reinterpret_cast<UChar*>(out), 8, &status);
  if (U_FAILURE(status) || length < 0) return std::u16string();
  return std::u16string(out, static_cast<size_t>(length));
}

TEST(Hangul, EverySyllableAgreesWithIcu) {
  int syllables = 0;
  // The counter is wider than 16 bits so that the loop can pass 0xFFFF and end.
  for (std::uint32_t u = 0; u <= 0xFFFF; ++u) {
    if (!IsSyllable(u)) continue;
    ++syllables;
    const std::u16string icu = IcuDecomposition(static_cast<char16_t>(u));
    ASSERT_TRUE(icu.size() == 2 || icu.size() == 3) << std::hex << u;
    const Jamo jamo = Decompose(u);
    EXPECT_EQ(jamo.leading, icu[0]) << std::hex << u;
    EXPECT_EQ(jamo.vowel, icu[1]) << std::hex << u;
    EXPECT_EQ(jamo.trailing, icu.size() == 3 ? icu[2] : 0) << std::hex << u;
    EXPECT_TRUE(IsLeading(jamo.leading) && IsVowel(jamo.vowel)) << std::hex << u;
    EXPECT_TRUE(jamo.trailing == 0 || IsTrailing(jamo.trailing)) << std::hex << u;
    EXPECT_EQ(Compose(jamo.leading, jamo.vowel, jamo.trailing), u) << std::hex << u;
    if (jamo.trailing == 0) {
      // Compose takes two spellings of no trailing consonant, 0 and kTrailingBase, and both must
      // give the same syllable.
      EXPECT_EQ(Compose(jamo.leading, jamo.vowel, kTrailingBase), u) << std::hex << u;
    }
  }
  // Each leading consonant covers 21 vowels times 28 trailing choices, the empty one included,
  // which is 588; 19 leading consonants make 11172. The count catches an IsSyllable that misses
  // part of the block, which the loop would silently pass over.
  EXPECT_EQ(syllables, kSyllableCount);
  EXPECT_EQ(kSyllablesPerLeading, 588);
  EXPECT_EQ(kSyllableCount, 11172);
}

TEST(Hangul, JamoRangesEndWhereTheNamesSay) {
  const struct {
    std::uint32_t code;
    const char* name;
  } cases[] = {
      {kLeadingBase, "HANGUL CHOSEONG KIYEOK"},
      {kLeadingLast, "HANGUL CHOSEONG HIEUH"},
      {kVowelBase, "HANGUL JUNGSEONG A"},
      {kVowelLast, "HANGUL JUNGSEONG I"},
      {kTrailingBase + 1u, "HANGUL JONGSEONG KIYEOK"},
      {kTrailingLast, "HANGUL JONGSEONG HIEUH"},
  };
  for (const auto& c : cases) {
    const ucd::Character* found = ucd::Find(c.code);
    ASSERT_NE(found, nullptr) << std::hex << c.code;
    EXPECT_EQ(found->name, c.name) << std::hex << c.code;
  }
  // Just outside each range.
  EXPECT_FALSE(IsLeading(kLeadingBase - 1u) || IsLeading(kLeadingLast + 1u));
  EXPECT_FALSE(IsVowel(kVowelBase - 1u) || IsVowel(kVowelLast + 1u));
  // kTrailingBase is the slot for no consonant, so the first real trailing jamo is one above it.
  EXPECT_FALSE(IsTrailing(kTrailingBase) || IsTrailing(kTrailingLast + 1u));
  EXPECT_FALSE(IsSyllable(kSyllableBase - 1u) || IsSyllable(kSyllableLast + 1u));
}

TEST(Hangul, PartsOutOfRangeMakeNothing) {
  const struct {
    std::uint32_t leading, vowel, trailing;
  } cases[] = {
      {kLeadingBase - 1u, kVowelBase, 0},
      {kLeadingLast + 1u, kVowelBase, 0},
      {kLeadingBase, kVowelBase - 1u, 0},
      {kLeadingBase, kVowelLast + 1u, 0},
      {kLeadingBase, kVowelBase, kTrailingBase - 1u},
      {kLeadingBase, kVowelBase, kTrailingLast + 1u},
      {'a', 'b', 'c'},
      {0x10000u + kLeadingBase, kVowelBase, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Compose(c.leading, c.vowel, c.trailing), 0)
        << std::hex << c.leading << " " << c.vowel << " " << c.trailing;
  }
  // 0x1AC00 would pass for the syllable 0xAC00 if cut to 16 bits, as 0x10000 + kLeadingBase above
  // would pass for a leading consonant. 0xABFF and 0xD7A4 lie directly beside the syllable block.
  for (std::uint32_t u : {0u, 0x1100u, 0xABFFu, 0xD7A4u, 0x1AC00u}) {
    const Jamo jamo = Decompose(u);
    EXPECT_EQ(jamo.leading | jamo.vowel | jamo.trailing, 0) << std::hex << u;
  }
}

} // namespace
