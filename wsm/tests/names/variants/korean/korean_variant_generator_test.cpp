// The Korean romanisation variants: what the factory holds, the prefix
// match, the 2000 system's column against ICU's Hangul-Latin, and the
// one-time build under concurrent first calls.
#include "names/variants/korean/korean_romanisation_tables.h"
#include "names/variants/korean/korean_variant_generator.h"

#include <gtest/gtest.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using QDNM::KoreanVariantGenerator;
using QDNM::KoreanVariantGeneratorFactory;

qd_ustring Q(std::u16string_view text) { return qd_ustring(text.begin(), text.end()); }

std::vector<qd_ustring> Qs(std::initializer_list<std::u16string_view> texts) {
  std::vector<qd_ustring> out;
  for (std::u16string_view t : texts) out.push_back(Q(t));
  return out;
}

const KoreanVariantGenerator& Generator(unsigned code) {
  const KoreanVariantGenerator* g = KoreanVariantGeneratorFactory::getInstance()->getKVG(code);
  if (g == nullptr) throw std::runtime_error("no generator for " + std::to_string(code));
  return *g;
}

TEST(KoreanVariantGenerator, VariantListsInSystemOrder) {
  const struct {
    unsigned code;
    std::vector<qd_ustring> variants;
  } cases[] = {
      // Korda, Yale, McCune-Reischauer (and its plain copy), Lukoff (and
      // its plain copy), 1959, Joseon Gwahagwon (and copy), 2000.
      {0x1165, Qs({u"u", u"e", u"\u014F", u"o", u"\u00F8", u"o", u"eo", u"\u014F", u"o", u"eo"})},
      // Lukoff's barred u has no plain copy: it lies outside every range.
      {0x1173, Qs({u"eu", u"u", u"\u016D", u"u", u"\u0289", u"eu", u"\u016D", u"u", u"eu"})},
      {0x110B, Qs({u"ng", u"ng", u"ng", u"ng", u"ng", u"ng"})}, // ieung: none from Korda
      {0x11B8, Qs({u"b"})},                                     // final pieup: Korda only
      {0x11A7, {}},                                             // no final consonant
      {0x1105, Qs({u"r", u"l", u"l", u"l", u"l", u"r", u"r"})}, // rieul
      {0x110E, Qs({u"ch", u"ch", u"ch'", u"jh", u"ch", u"tsh", u"ch"})},
      {0xAE40, Qs({u"kim"})},  // 김
      {0xC774, Qs({u"lee"})},  // 이
      {0xCC9C, Qs({u"chun"})}, // 천
      {0xAC00, {}},            // 가: no surname spelling
  };
  for (const auto& c : cases) {
    const KoreanVariantGenerator& g = Generator(c.code);
    EXPECT_EQ(g.variants(), c.variants) << std::hex << c.code;
    EXPECT_EQ(g.code(), static_cast<int>(c.code));
  }
}

TEST(KoreanVariantGenerator, FactoryRangesAndTotals) {
  const KoreanVariantGeneratorFactory* factory = KoreanVariantGeneratorFactory::getInstance();
  for (unsigned code : {0x10FFu, 0x1113u, 0x1160u, 0x1176u, 0x11A6u, 0x11C3u, 0xABFFu, 0xD7A4u, 0u,
                        0x41u, 0x3131u, 0x10AC00u}) {
    EXPECT_EQ(factory->getKVG(code), nullptr) << std::hex << code;
  }
  size_t generators = 0;
  size_t strings = 0;
  size_t syllablesWithVariants = 0;
  std::set<const KoreanVariantGenerator*> distinct;
  const std::pair<unsigned, unsigned> ranges[] = {
      {0x1100, 0x1112}, {0x1161, 0x1175}, {0x11A7, 0x11C2}, {0xAC00, 0xD7A3}};
  for (const auto& [first, last] : ranges) {
    for (unsigned code = first; code <= last; ++code) {
      const KoreanVariantGenerator* g = factory->getKVG(code);
      ASSERT_NE(g, nullptr) << std::hex << code;
      ++generators;
      distinct.insert(g);
      strings += g->variants().size();
      if (code >= 0xAC00 && !g->variants().empty()) {
        ++syllablesWithVariants;
        EXPECT_EQ(g->variants().size(), 1u) << std::hex << code;
      }
    }
  }
  EXPECT_EQ(generators, 11240u);
  EXPECT_EQ(distinct.size(), 11240u);
  EXPECT_EQ(strings, 460u);
  EXPECT_EQ(syllablesWithVariants, 48u);
}

TEST(KoreanVariantGenerator, MatchIsTheLongestPrefix) {
  const struct {
    unsigned code;
    std::u16string_view text;
    unsigned expected;
  } cases[] = {
      {0xAE40, u"kimura", 3}, {0xAE40, u"Kim", 0}, // case-sensitive
      {0xAE40, u"ki", 0},                          // the variant is longer than the text
      {0x1165, u"eon", 2},                         // both e and eo, the longer wins
      {0x1165, u"e", 1},      {0x1165, u"\u014Fn", 1}, {0x1165, u"x", 0},
      {0x110E, u"ch'o", 3},   {0x110E, u"tsha", 3},    {0xAC00, u"ga", 0}, // no variants
      {0x11A7, u"a", 0},
  };
  for (const auto& c : cases) {
    const std::vector<unsigned short> text(c.text.begin(), c.text.end());
    EXPECT_EQ(Generator(c.code).Match(text.data(), static_cast<unsigned>(text.size()), true),
              c.expected)
        << std::hex << c.code;
  }
  // Generate and Next do nothing.
  KoreanVariantGenerator& g = *KoreanVariantGeneratorFactory::getInstance()->getKVG(0xAE40);
  g.Generate(nullptr, 0);
  EXPECT_TRUE(g.Next());
  EXPECT_EQ(g.variants().size(), 1u);
}

// Every generator against every prefix of texts built from its own
// variants, in exact-size buffers: the sanitizer build fails on a read past
// the length, and the answer never exceeds the length.
TEST(KoreanVariantGenerator, MatchReadsOnlyWithinTheLength) {
  const KoreanVariantGeneratorFactory* factory = KoreanVariantGeneratorFactory::getInstance();
  const std::pair<unsigned, unsigned> ranges[] = {
      {0x1100, 0x1112}, {0x1161, 0x1175}, {0x11A7, 0x11C2}, {0xAE40, 0xAE40}, {0xC774, 0xC774}};
  for (const auto& [first, last] : ranges) {
    for (unsigned code = first; code <= last; ++code) {
      const KoreanVariantGenerator* g = factory->getKVG(code);
      for (const qd_ustring& variant : g->variants()) {
        for (size_t n = 0; n <= variant.size(); ++n) {
          const std::vector<unsigned short> text(variant.begin(), variant.begin() + n);
          const unsigned got = g->Match(text.data(), static_cast<unsigned>(n), true);
          EXPECT_LE(got, n);
          if (n == variant.size()) {
            EXPECT_EQ(got, n) << std::hex << code;
          }
        }
      }
    }
  }
}

std::u16string ToU16(const icu::UnicodeString& s) {
  return std::u16string(s.getBuffer(), static_cast<size_t>(s.length()));
}

// ICU's romanisation of one syllable.
std::u16string IcuLatin(icu::Transliterator& hangulLatin, char16_t syllable) {
  icu::UnicodeString s(syllable);
  hangulLatin.transliterate(s);
  return ToU16(s);
}

// The 2000 system's column read through one-syllable texts: an initial
// before a, a vowel after ieung, a final after ieung-a. Where the table and
// ICU part, it is one of the known deviations: rieul written r (ICU: l) as
// initial and final, ieung as an initial ng (ICU: nothing), and the twelve
// finals the table leaves empty (pieup and eleven clusters).
TEST(KoreanVariantGenerator, TheYear2000ColumnAgreesWithIcuHangulLatin) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> hangulLatin(
      icu::Transliterator::createInstance("Hangul-Latin", UTRANS_FORWARD, status));
  ASSERT_TRUE(U_SUCCESS(status) && hangulLatin) << u_errorName(status);

  namespace tables = QDNM::korean_tables;
  constexpr int kT2000 = 8;
  auto syllable = [](int l, int v, int t) {
    return static_cast<char16_t>(0xAC00 + (l * 21 + v) * 28 + t);
  };
  const int ieung = 0x110B - 0x1100;
  const int vowelA = 0;
  std::set<std::string> deviations;
  int compared = 0;
  for (int l = 0; l < tables::kInitials; ++l) {
    std::u16string icu = IcuLatin(*hangulLatin, syllable(l, vowelA, 0));
    ASSERT_EQ(icu.back(), u'a');
    icu.pop_back();
    if (icu != std::u16string(tables::InitialEntry(kT2000, l))) {
      deviations.insert("initial " + std::to_string(l));
    }
    ++compared;
  }
  for (int v = 0; v < tables::kVowels; ++v) {
    if (IcuLatin(*hangulLatin, syllable(ieung, v, 0)) !=
        std::u16string(tables::VowelEntry(kT2000, v))) {
      deviations.insert("vowel " + std::to_string(v));
    }
    ++compared;
  }
  for (int t = 1; t < tables::kFinals; ++t) {
    std::u16string icu = IcuLatin(*hangulLatin, syllable(ieung, vowelA, t));
    ASSERT_EQ(icu.front(), u'a');
    icu.erase(0, 1);
    ASSERT_FALSE(icu.empty());
    if (icu != std::u16string(tables::FinalEntry(kT2000, t))) {
      deviations.insert("final " + std::to_string(t));
    }
    ++compared;
  }
  EXPECT_EQ(compared, 19 + 21 + 27);
  // Finals by index from U+11A7: 3 gs, 5 nj, 6 nh, 9..15 the rieul
  // clusters, 17 pieup, 18 bs; 8 is rieul.
  const std::set<std::string> expected = {"initial 5", "initial 11", "final 8",  "final 3",
                                          "final 5",   "final 6",    "final 9",  "final 10",
                                          "final 11",  "final 12",   "final 13", "final 14",
                                          "final 15",  "final 17",   "final 18"};
  EXPECT_EQ(deviations, expected);
  // The deviations are what the comment says they are.
  EXPECT_EQ(std::u16string(tables::InitialEntry(kT2000, 5)), u"r");
  EXPECT_EQ(IcuLatin(*hangulLatin, syllable(5, vowelA, 0)), u"la");
  EXPECT_EQ(std::u16string(tables::InitialEntry(kT2000, ieung)), u"ng");
  EXPECT_EQ(IcuLatin(*hangulLatin, syllable(ieung, vowelA, 0)), u"a");
  EXPECT_EQ(std::u16string(tables::FinalEntry(kT2000, 8)), u"r");
  EXPECT_EQ(IcuLatin(*hangulLatin, syllable(ieung, vowelA, 8)), u"al");
  for (int t : {3, 5, 6, 9, 10, 11, 12, 13, 14, 15, 17, 18}) {
    EXPECT_EQ(std::u16string(tables::FinalEntry(kT2000, t)), u"") << t;
  }
}

TEST(KoreanVariantGenerator, ConcurrentFirstCallsBuildOneFactory) {
  // ctest runs each case in a process of its own, so here the threads make
  // the first calls; in a whole-program run they still must see one factory.
  constexpr int kThreads = 8;
  std::atomic<int> ready{0};
  std::vector<KoreanVariantGeneratorFactory*> seen(kThreads, nullptr);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();
      seen[i] = KoreanVariantGeneratorFactory::getInstance();
    });
  }
  for (std::thread& t : threads) t.join();
  for (KoreanVariantGeneratorFactory* f : seen) {
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f, seen[0]);
  }
  EXPECT_EQ(seen[0], KoreanVariantGeneratorFactory::getInstance());
  EXPECT_EQ(seen[0]->getKVG(0xAE40)->variants().size(), 1u);
}

} // namespace
