// The mapping tables of the text transforms against independent references:
// ICU's simple case mappings and width transliterators, the compatibility
// decompositions and the character names of the Unicode Character Database.
#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>

#include "mark_transforms.h"
#include "normalization/normalization_fixtures.h"
#include "normalization_transform.h"
#include "simple_transforms.h"

using normalization_fixtures::AssignedIn40;
using normalization_fixtures::Text;

namespace {

// A mapping counts when both sides are of Unicode 4.0 and in the BMP.
unsigned in_40(unsigned c, UChar32 mapped) {
  return mapped <= 0xFFFF && AssignedIn40()[mapped] ? static_cast<unsigned>(mapped) : c;
}

std::unique_ptr<icu::Transliterator> transliterator(const char* id) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> t(
      icu::Transliterator::createInstance(icu::UnicodeString(id), UTRANS_FORWARD, status));
  if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
  return t;
}

UChar32 transliterated(const icu::Transliterator& t, unsigned c) {
  icu::UnicodeString s(static_cast<UChar32>(c));
  t.transliterate(s);
  return s.countChar32() == 1 ? s.char32At(0) : -1;
}

} // namespace

TEST(TransformReferences, CaseAgreesWithIcu) {
  unsigned upper = 0, lower = 0;
  for (unsigned c = 0; c <= 0xFFFF; ++c) {
    if (!AssignedIn40()[c]) {
      ASSERT_EQ(ToUppercaseTransform::Transform(c), c) << std::hex << c;
      ASSERT_EQ(ToLowercaseTransform::Transform(c), c) << std::hex << c;
      continue;
    }
    ASSERT_EQ(ToUppercaseTransform::Transform(c), in_40(c, u_toupper(c))) << std::hex << c;
    ASSERT_EQ(ToLowercaseTransform::Transform(c), in_40(c, u_tolower(c))) << std::hex << c;
    upper += ToUppercaseTransform::Transform(c) != c;
    lower += ToLowercaseTransform::Transform(c) != c;
  }
  EXPECT_EQ(upper, 723u);
  EXPECT_EQ(lower, 714u);
}

// Compared on the entries of the tables, which follow the narrow and wide
// mappings of the UCD. ICU's transliterators differ on 54 of the 226
// pairs, each way: they take the halfwidth Hangul letters (U+FFA0 to
// U+FFDC) to and from the conjoining jamo (U+FFA1 and U+1100), where the
// UCD has the compatibility jamo (U+3131), itself compatible with U+1100;
// and they do not map the white parentheses U+2985 and U+2986 (U+FF5F and
// U+FF60).
TEST(TransformReferences, WidthAgreesWithIcuTransliterators) {
  const auto to_full = transliterator("Halfwidth-Fullwidth");
  const auto to_half = transliterator("Fullwidth-Halfwidth");
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
  ASSERT_TRUE(U_SUCCESS(status));
  const auto jamo = [&](unsigned c) {
    icu::UnicodeString d = nfkd->normalize(icu::UnicodeString(static_cast<UChar32>(c)), status);
    return d.countChar32() == 1 ? d.char32At(0) : -1;
  };
  const auto parenthesis = [](unsigned c) {
    return c == 0x2985 || c == 0x2986 || c == 0xFF5F || c == 0xFF60;
  };
  unsigned full = 0, half = 0, agreed = 0, differ = 0;
  for (unsigned c = 0; c <= 0xFFFF; ++c) {
    const unsigned f = ToFullwidthTransform::Transform(c);
    const unsigned h = ToHalfwidthTransform::Transform(c);
    if (f != c) {
      ++full;
      ASSERT_EQ(ToHalfwidthTransform::Transform(f), c) << std::hex << c;
      const UChar32 icu = transliterated(*to_full, c);
      if (icu == static_cast<UChar32>(f)) {
        ++agreed;
      } else {
        ++differ;
        const bool hangul = c >= 0xFFA0 && c <= 0xFFDC && icu == jamo(f);
        EXPECT_TRUE(hangul || (parenthesis(c) && icu == static_cast<UChar32>(c))) << std::hex << c;
      }
    }
    if (h != c) {
      ++half;
      ASSERT_TRUE(AssignedIn40()[c] && AssignedIn40()[h]) << std::hex << c;
      const UChar32 icu = transliterated(*to_half, c);
      if (icu == static_cast<UChar32>(h)) {
        ++agreed;
      } else {
        ++differ;
        const bool hangul =
            h >= 0xFFA0 && h <= 0xFFDC &&
            transliterated(*to_half, static_cast<unsigned>(jamo(c))) == static_cast<UChar32>(h);
        EXPECT_TRUE(hangul || (parenthesis(c) && icu == static_cast<UChar32>(c))) << std::hex << c;
      }
    }
  }
  EXPECT_EQ(full, 226u);
  EXPECT_EQ(half, 226u);
  EXPECT_EQ(agreed, 2 * 172u);
  EXPECT_EQ(differ, 2 * 54u);
}

// Each spacing diacritic decomposes, for compatibility, into a space and
// its combining mark.
TEST(TransformReferences, DiacriticsAreSpaceAndMark) {
  const unsigned spacing[] = {0x00A8, 0x00AF, 0x00B4, 0x00B8, 0x02D8, 0x02D9, 0x02DA,
                              0x02DB, 0x02DC, 0x02DD, 0x037A, 0x0384, 0x1FBD, 0x1FBF,
                              0x1FC0, 0x1FFE, 0x2017, 0x203E, 0x309B, 0x309C, 0xFE70,
                              0xFE72, 0xFE74, 0xFE76, 0xFE78, 0xFE7A, 0xFE7C, 0xFE7E};
  std::map<unsigned, unsigned> first_spacing;
  for (unsigned s : spacing) {
    StringChar32Source source(&s, &s + 1);
    NormalizationTransform nfkd(source, NormalizationTransform::NFKD, nullptr);
    Text d = normalization_fixtures::Drain(nfkd).text;
    ASSERT_EQ(d.size(), 2u) << std::hex << s;
    EXPECT_EQ(d[0], 0x20u) << std::hex << s;
    first_spacing.emplace(d[1], s);
    const Text in = {0x41, s};
    StringChar32Source text(in.data(), in.data() + in.size());
    ToCombiningMarkTransform combining(text, nullptr);
    EXPECT_EQ(normalization_fixtures::Drain(combining).text, (Text{0x41, d[1]})) << std::hex << s;
  }
  for (const auto& [mark, s] : first_spacing) {
    const Text in = {0x41, mark};
    StringChar32Source text(in.data(), in.data() + in.size());
    ToSpacingMarkTransform to_spacing(text, nullptr);
    EXPECT_EQ(normalization_fixtures::Drain(to_spacing).text, (Text{0x41, s})) << std::hex << mark;
  }
}

// "HIRAGANA LETTER SMALL KA" is the small form of "HIRAGANA LETTER KA"; the
// small tsu is no small form to these transforms.
TEST(TransformReferences, SmallKanaByTheirNames) {
  std::map<std::string, unsigned> by_name;
  std::map<unsigned, std::string> names;
  qdtest::ForEachUcdRecord("UnicodeData.txt", [&](const qdtest::UcdRecord& r) {
    if (r.first >= 0x3040 && r.first <= 0x30FF) {
      by_name[r.fields[1]] = r.first;
      names[r.first] = r.fields[1];
    }
  });
  unsigned pairs = 0;
  for (unsigned c = 0x3040; c <= 0x30FF; ++c) {
    unsigned large = c;
    const std::string& name = names[c];
    const std::string::size_type small = name.find("LETTER SMALL ");
    if (small != std::string::npos && name.find("SMALL TU") == std::string::npos) {
      auto it = by_name.find(name.substr(0, small) + "LETTER " + name.substr(small + 13));
      if (it != by_name.end() && AssignedIn40()[c]) large = it->second;
    }
    EXPECT_EQ(SmallToLargeKanaTransform::Transform(c), large) << std::hex << c;
    if (large != c) {
      ++pairs;
      EXPECT_EQ(LargeToSmallKanaTransform::Transform(large), c) << std::hex << large;
    }
  }
  EXPECT_EQ(pairs, 22u);
}
