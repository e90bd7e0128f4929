// Single-unit foldings, checked for every BMP unit against expectations
// derived here from UnicodeData.txt and CaseFolding.txt (character names
// for the kana foldings).
#include "qd_xtransforms.h"

#include "chars/ucd_reference.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

using namespace QD_UTIL;

const ucd::Character* Assigned(std::uint32_t cp, ucd::Age age = ucd::kDatabaseAge) {
  return ucd::AssignedBy(cp, age) ? ucd::Find(cp) : nullptr;
}

// The only code point of a compatibility decomposition with the given tag.
std::uint32_t SingleDecomposition(std::uint32_t cp, const char* wanted_tag) {
  const ucd::Character* c = Assigned(cp);
  if (c == nullptr) return 0;
  std::string tag;
  const auto parts = ucd::Decomposition(*c, &tag);
  // Zero stands for no match: another tag, no decomposition or several parts. U+FF71 is the narrow
  // form of U+30A2, so asking for the narrow tag gives 0x30A2 and asking for the wide one gives 0.
  return tag == wanted_tag && parts.size() == 1 ? parts[0] : 0;
}

// Runs fold over all 65536 units, surrogates and unassigned ones included, and compares each
// result with expected, whose 32-bit value is cut to 16 bits here. It gives up after ten
// mismatches so that a broken table does not flood the log.
template <class Fold, class Expected>
void ForEveryUnit(const char* name, Fold fold, Expected expected) {
  int failures = 0;
  for (std::uint32_t u = 0; u <= 0xFFFF && failures < 10; ++u) {
    const unsigned short want = static_cast<unsigned short>(expected(u));
    const unsigned short got = fold(static_cast<unsigned short>(u));
    if (got != want) {
      ADD_FAILURE() << name << "(U+" << std::hex << u << ") = U+" << got << ", expected U+" << want;
      ++failures;
    }
  }
}

TEST(Transforms, SimpleCaseMappingsOfUnicode401) {
  const auto mapping = [](std::uint32_t u, bool upper) -> std::uint32_t {
    const ucd::Character* c = Assigned(u);
    const std::uint32_t target = c ? (upper ? c->upper : c->lower) : 0;
    // A mapping whose target came after Unicode 4.0 is dropped as well: the small letter of U+10A0
    // is U+2D00, which is from 4.1, so ToLowercase16 must leave U+10A0 alone.
    return target != 0 && Assigned(target) ? target : u;
  };
  ForEveryUnit("ToUppercase16", ToUppercase16, [&](std::uint32_t u) { return mapping(u, true); });
  ForEveryUnit("ToLowercase16", ToLowercase16, [&](std::uint32_t u) { return mapping(u, false); });
}

TEST(Transforms, WidthFoldingsFollowTheWideAndNarrowDecompositions) {
  // Both maps come from the same decompositions, read in opposite directions. U+3000 is the wide
  // form of U+0020, so to_full[0x0020] = 0x3000 and to_half[0x3000] = 0x0020; U+FF71 is the narrow
  // form of U+30A2, so to_full[0xFF71] = 0x30A2 and to_half[0x30A2] = 0xFF71.
  std::map<std::uint32_t, std::uint32_t> to_full, to_half;
  for (std::uint32_t u = 0; u <= 0xFFFF; ++u) {
    if (const std::uint32_t base = SingleDecomposition(u, "<wide>")) {
      to_full[base] = u;
      to_half[u] = base;
    }
    if (const std::uint32_t base = SingleDecomposition(u, "<narrow>")) {
      to_full[u] = base;
      to_half[base] = u;
    }
  }
  const auto lookup = [](const std::map<std::uint32_t, std::uint32_t>& m, std::uint32_t u) {
    const auto it = m.find(u);
    return it == m.end() ? u : it->second;
  };
  ForEveryUnit("ToFullwidth16", ToFullwidth16, [&](std::uint32_t u) { return lookup(to_full, u); });
  ForEveryUnit("ToHalfwidth16", ToHalfwidth16, [&](std::uint32_t u) { return lookup(to_half, u); });
  // Each is the inverse of the other.
  for (std::uint32_t u = 0; u <= 0xFFFF; ++u) {
    const unsigned short full = ToFullwidth16(static_cast<unsigned short>(u));
    if (full != u) {
      EXPECT_EQ(ToHalfwidth16(full), u) << std::hex << u;
    }
  }
}

TEST(Transforms, GenericWidthToStandardForms) {
  ForEveryUnit("ToGenericWidth16", ToGenericWidth16, [](std::uint32_t u) -> std::uint32_t {
    if (u == 0x3000) return 0x0020;
    if (u < 0xFF01 || u > 0xFFEE) return u;
    // A character carries at most one tag, so the order of the two lookups does not matter. U+FFE3
    // is wide and goes to U+00AF, U+FFA1 is narrow and goes to U+3131.
    std::uint32_t base = SingleDecomposition(u, "<wide>");
    if (base == 0) base = SingleDecomposition(u, "<narrow>");
    return base != 0 ? base : u;
  });
  // Halfwidth Hangul becomes the compatibility jamo, not conjoining jamo.
  for (std::uint32_t u = 0xFFA0; u <= 0xFFDC; ++u) {
    const unsigned short folded = ToGenericWidth16(static_cast<unsigned short>(u));
    if (folded != u) {
      EXPECT_TRUE(folded == 0x3164 || (folded >= 0x3131 && folded <= 0x3163)) << std::hex << u;
    }
  }
}

// The simple case folding of Unicode 4.1, inside the folded ranges.
TEST(Transforms, GenericCaseIsTheSimpleCaseFoldingOfUnicode41) {
  // Inclusive bounds. A letter outside them must stay as it is even when CaseFolding.txt folds it.
  const std::uint32_t ranges[][2] = {{0x0041, 0x0556}, {0x10A0, 0x10C5}, {0x1E00, 0x216F},
                                     {0x24B6, 0x24CF}, {0x2C00, 0x2CE2}, {0xFF21, 0xFF3A}};
  const auto& folding = ucd::SimpleCaseFolding();
  ForEveryUnit("ToGenericCase16", ToGenericCase16, [&](std::uint32_t u) -> std::uint32_t {
    bool inside = false;
    for (const auto& r : ranges) inside = inside || (u >= r[0] && u <= r[1]);
    if (!inside) return u;
    // Known difference: Unicode 4.1 folded the capital glottal stop to
    // U+0294; its own small letter U+0242 came in 5.0.
    if (u == 0x0241) return 0x0294;
    const auto it = folding.find(u);
    // Both ends must exist in Unicode 4.1, since the file may list newer pairs. The U+0241 case
    // has to come before this lookup, or its pair with U+0242 would fail the age test and leave it
    // unfolded.
    if (it == folding.end() || !Assigned(u, ucd::kGenericCaseAge) ||
        !Assigned(it->second, ucd::kGenericCaseAge))
      return u;
    return it->second;
  });
}

// Kana foldings checked by character name: HIRAGANA LETTER X pairs with
// KATAKANA LETTER X.
class KanaNames : public testing::Test {
 protected:
  // Swaps the script word at the front of the character's name and looks up the result: U+3042
  // HIRAGANA LETTER A becomes KATAKANA LETTER A, which is U+30A2. Returns 0 when the name does not
  // start with from, or when nothing between U+3000 and U+30FF bears the new name. The name table
  // is built once and serves both directions.
  static std::uint32_t Partner(std::uint32_t u, const std::string& from, const std::string& to) {
    static const std::map<std::string, std::uint32_t> by_name = [] {
      std::map<std::string, std::uint32_t> m;
      for (std::uint32_t cp = 0x3000; cp <= 0x30FF; ++cp) {
        if (const ucd::Character* c = Assigned(cp)) m[c->name] = cp;
      }
      return m;
    }();
    const ucd::Character* c = Assigned(u);
    if (c == nullptr || c->name.compare(0, from.size(), from) != 0) return 0;
    const auto it = by_name.find(to + c->name.substr(from.size()));
    return it == by_name.end() ? 0 : it->second;
  }
  static std::uint32_t KatakanaOf(std::uint32_t u) { return Partner(u, "HIRAGANA", "KATAKANA"); }
  static std::uint32_t HiraganaOf(std::uint32_t u) { return Partner(u, "KATAKANA", "HIRAGANA"); }
};

TEST_F(KanaNames, ToKatakanaAndGenericKana) {
  ForEveryUnit("ToKatakana16", ToKatakana16, [](std::uint32_t u) -> std::uint32_t {
    if ((u >= 0x3041 && u <= 0x3094) || u == 0x309D || u == 0x309E) {
      // A missing partner would make the expected value 0, so it is reported here as a gap in the
      // reference and not only as a folding mismatch.
      EXPECT_NE(KatakanaOf(u), 0u) << std::hex << u;
      return KatakanaOf(u);
    }
    return u;
  });
  // The generic folding also takes the small ke, but not the small ka.
  ForEveryUnit("ToGenericKana16", ToGenericKana16, [](std::uint32_t u) -> std::uint32_t {
    if ((u >= 0x3041 && u <= 0x3094) || u == 0x3096 || u == 0x309D || u == 0x309E)
      return KatakanaOf(u);
    return u;
  });
}

TEST_F(KanaNames, ToHiraganaWidensHalfwidthKatakanaFirst) {
  ForEveryUnit("ToHiragana16", ToHiragana16, [](std::uint32_t u) -> std::uint32_t {
    if (u >= 0xFF66 && u <= 0xFF9D) {
      // The widened value replaces u and runs on through the checks below: U+FF71 becomes U+30A2
      // and then U+3042, while U+FF70 becomes U+30FC, which is outside the letter range and is
      // returned as that.
      if (const std::uint32_t wide = SingleDecomposition(u, "<narrow>")) u = wide;
    }
    if ((u >= 0x30A1 && u <= 0x30F4) || u == 0x30FD || u == 0x30FE) {
      EXPECT_NE(HiraganaOf(u), 0u) << std::hex << u;
      return HiraganaOf(u);
    }
    if (u == 0x30F5) return 0x304B; // small ka and ke: the full-size hiragana
    if (u == 0x30F6) return 0x3051;
    return u;
  });
}

// Diacritic stripping: the first character of the full canonical
// decomposition, with the exceptions below.
TEST(Transforms, StripDiacriticsTakesTheBaseOfTheCanonicalDecomposition) {
  // Hex units that come back unchanged. Adjacent literals are joined without a separator, so each
  // line but the last must end in a space or two codes would run together.
  const char* const kept_text =
      "0340 0341 0343 0344 0374 037E 0385 0387 03D3 03D4 0401 0403 0407 040C 040E 0419 0439 0451 "
      "0453 "
      "0457 045C 045E 1FBE 1FC1 1FCD 1FCE 1FCF 1FDD 1FDE 1FDF 1FED 1FEE 1FEF FB1F";
  // Each item is a hex source, '>' and the result: a single character stands for itself, a longer
  // result is hex. 00D8>O gives the letter O, 01BA>0292 gives U+0292.
  const char* const mapped_text =
      "00D8>O 00F8>o 0110>D 0111>d 0126>H 0127>h 0140>l 0141>L 0142>l 0166>T 0167>t 0180>b 0181>B "
      "0182>B "
      "0183>b 0187>C 0188>c 018A>D 018B>D 018C>d 0191>F 0192>f 0193>G 0197>I 0198>K 0199>k 019A>l "
      "019D>N "
      "019E>n 019F>O 01A4>P 01A5>p 01AB>t 01AC>T 01AD>t 01AE>T 01B2>V 01B3>Y 01B4>y 01B5>Z 01B6>z "
      "01BA>0292 01E4>G 01E5>g 0220>N 0221>d 0224>Z 0225>z 0234>l 0235>n 0236>t 0253>b 0255>c "
      "0256>d "
      "0257>d 025A>0259 0260>g 0266>h 0268>i 026B>l 026C>l 026D>l 0271>m 0272>n 0273>n 027C>r "
      "027D>r "
      "0282>s 0286>0283 0288>t 028B>v 0290>z 0291>z 0293>0292 029D>j 02A0>q 047C>0460 047D>0461 "
      "048A>0419 048B>0439 048E>0420 048F>0440 0490>0413 0491>0433 0492>0413 0493>0433 0494>0413 "
      "0495>0433 0496>0416 0497>0436 0498>0417 0499>0437 049A>041A 049B>043A 049C>041A 049D>043A "
      "049E>041A 049F>043A 04A2>041D 04A3>043D 04A6>041F 04A7>043F 04AA>0421 04AB>0441 04AC>0422 "
      "04AD>0442 04B0>04AE 04B1>04AF 04B2>0425 04B3>0425 04B6>04BC 04B7>04BC 04B8>04BC 04B9>0447 "
      "04BE>04BC 04BF>04BC 04C3>041A 04C4>043A 04C5>041B 04C6>043B 04C7>041D 04C8>043D 04C9>041D "
      "04CA>043D 04CB>04BC 04CC>04BC 04CD>041C 04CE>043C 1E9A>a 01FE>O 01FF>o";
  std::set<std::uint32_t> kept;
  std::map<std::uint32_t, std::uint32_t> mapped;
  std::stringstream ks(kept_text), ms(mapped_text);
  for (std::string t; ks >> t;) kept.insert(std::stoul(t, nullptr, 16));
  for (std::string t; ms >> t;) {
    const std::string result = t.substr(t.find('>') + 1);
    // stoul stops at the '>', so the whole item can be passed to read the source.
    mapped[std::stoul(t, nullptr, 16)] =
        result.size() == 1 ? result[0] : std::stoul(result, nullptr, 16);
  }

  ForEveryUnit("StripDiacritics16", StripDiacritics16, [&](std::uint32_t u) -> std::uint32_t {
    const bool inside = (u >= 0x00C0 && u <= 0x04F9) || (u >= 0x1E00 && u <= 0x1FFC) ||
                        (u >= 0xFB1D && u <= 0xFB4E);
    // The order of these tests matters: U+0419 would decompose to U+0418 if it were not kept, and
    // U+01FE would end at U+00D8 if the mapped list did not send it to O first.
    if (!inside || kept.count(u)) return u;
    if (mapped.count(u)) return mapped[u];
    std::uint32_t base = u;
    // Follows the first part until a character has no decomposition or only a tagged one: U+1EA4
    // gives U+00C2, then U+0041, which has none. A single step would leave the circumflex on.
    for (;;) {
      const ucd::Character* c = Assigned(base);
      std::string tag;
      const auto parts = c ? ucd::Decomposition(*c, &tag) : std::vector<std::uint32_t>();
      if (parts.empty() || !tag.empty()) return base;
      base = parts[0];
    }
  });
}

TEST(Transforms, NamedExamples) {
  // Literal values that do not pass through the database, so a mistake in how the expectations
  // above are derived cannot hide here.
  const struct {
    unsigned short (*fold)(unsigned short);
    unsigned short in, out;
  } cases[] = {
      {ToHiragana16, 0xFF71, 0x3042},      {ToHiragana16, 0x30F6, 0x3051},
      {ToHiragana16, 0xFF70, 0x30FC},      {ToKatakana16, 0x3095, 0x3095},
      {StripDiacritics16, 0x00E9, 'e'},    {StripDiacritics16, 0x0141, 'L'},
      {StripDiacritics16, 0x0419, 0x0419}, {StripDiacritics16, 0x1EA0, 'A'},
      {ToGenericCase16, 0x00DF, 0x00DF},   {ToGenericCase16, 0x0130, 0x0130},
      {ToGenericCase16, 0x00B5, 0x03BC},   {ToGenericCase16, 0x017F, 's'},
      {ToGenericCase16, 0x2160, 0x2170},   {ToGenericCase16, 0x10A0, 0x2D00},
      {ToGenericCase16, 0x0241, 0x0294},   {ToGenericCase16, 0x00C0, 0x00E0},
      {ToGenericCase16, 0x0391, 0x03B1},   {ToGenericCase16, 0x13A0, 0x13A0},
      {ToLowercase16, 0x0130, 0x0069},     {ToLowercase16, 0x10A0, 0x10A0},
      {ToUppercase16, 0x00B5, 0x039C},     {ToUppercase16, 'a', 'A'},
      {ToGenericKana16, 0x3095, 0x3095},   {ToGenericKana16, 0x309D, 0x30FD},
      {ToGenericWidth16, 0x3000, 0x0020},  {ToGenericWidth16, 0xFFA1, 0x3131},
      {ToGenericWidth16, 0xFFE3, 0x00AF},  {ToFullwidth16, 0x0020, 0x3000},
      {ToFullwidth16, 0x2985, 0xFF5F},     {ToHalfwidth16, 0x30A2, 0xFF71},
      {ToUppercase16, 0xD800, 0xD800},     {ToGenericWidth16, 0xDC00, 0xDC00},
  };
  for (const auto& c : cases) EXPECT_EQ(c.fold(c.in), c.out) << std::hex << "U+" << c.in;
}

} // namespace
