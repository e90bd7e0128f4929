// Vowelled names typed in canonical order (the vowel of a doubled letter
// before its shadda, as NFC and NFD put it) against the same names with the
// shadda first, the order the spelling engine and the phonic signatures
// read: the reordering itself, checked against ICU's normalizer, and the
// spellings, matches and sound searches, which must not depend on the order.
#include "names/variants/arabic/arabic_mark_order.h"
#include "names/variants/arabic/arabic_spellings.h"
#include "names/variants/arabic/arabic_variant_generator.h"
#include "qd_fuzzy_arabic_search.h"
#include "qd_nm_variant_generator.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using QDNM::ArabicVariantGeneratorImplementation;

const unsigned short* U(const std::u16string& s) {
  return reinterpret_cast<const unsigned short*>(s.c_str());
}

std::string Hex(const std::u16string& s) {
  std::string out;
  char buffer[8];
  for (char16_t c : s) {
    std::snprintf(buffer, sizeof buffer, "%04X ", static_cast<unsigned>(c));
    out += buffer;
  }
  return out;
}

// ICU's canonical composition of the text.
std::u16string Nfc(const std::u16string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  const icu::UnicodeString in(text.data(), static_cast<int32_t>(text.size()));
  const icu::UnicodeString out = nfc->normalize(in, status);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  return std::u16string(out.getBuffer(), static_cast<size_t>(out.length()));
}

std::u16string ShaddaFirst(std::u16string text) {
  std::vector<unsigned short> units(text.begin(), text.end());
  QDNM::PutShaddaFirst(units.data(), units.size());
  return std::u16string(units.begin(), units.end());
}

// Vowelled names written shadda first, with a Latin spelling the engine
// gives for them.
struct Named {
  const char* latin;
  std::u16string text;
};
const Named kNames[] = {
    {"muhammad", u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F"},
    {"hassan", u"\u062D\u064E\u0633\u0651\u064E\u0627\u0646"},
    // The shadda ends the word: nothing to move.
    {"ali", u"\u0639\u064E\u0644\u0650\u064A\u0651"},
    // With a case ending in tanween after the shadda.
    {"aliyu", u"\u0639\u064E\u0644\u0650\u064A\u0651\u064C"},
    // The article before a doubled sun letter, and a kasra under a shadda.
    {"as-sayyid", u"\u0627\u0644\u0633\u0651\u064E\u064A\u0651\u0650\u062F"},
    {"abd al-rahman",
     u"\u0639\u064E\u0628\u0652\u062F "
     u"\u0627\u0644\u0631\u0651\u064E\u062D\u0652\u0645\u064E\u0646"},
    {"ezzat", u"\u0639\u0650\u0632\u0651\u064E\u062A"},
};

std::vector<std::string> Spellings(const std::u16string& text, unsigned flags) {
  ArabicVariantGeneratorImplementation g;
  return qdtest::AllSpellings(g, text, flags);
}

TEST(ArabicMarkOrder, PutsTheShaddaBeforeTheVowelsAsIcuNormalizesTheOtherWay) {
  // Canonical ordering puts each vowel and tanween before a shadda, and the
  // shadda before sukun: the premise of the reordering.
  for (UChar32 mark = 0x064B; mark <= 0x0650; ++mark) {
    EXPECT_LT(u_getCombiningClass(mark), u_getCombiningClass(0x0651)) << std::hex << mark;
  }
  EXPECT_GT(u_getCombiningClass(0x0652), u_getCombiningClass(0x0651));
  for (const Named& n : kNames) {
    const std::u16string typed = Nfc(n.text);
    EXPECT_EQ(ShaddaFirst(typed), n.text) << n.latin << ": " << Hex(typed);
    EXPECT_EQ(ShaddaFirst(n.text), n.text) << n.latin;
    const bool moved = typed != n.text;
    EXPECT_EQ(QDNM::NeedsShaddaFirst(U(typed), typed.size()), moved) << n.latin;
    EXPECT_FALSE(QDNM::NeedsShaddaFirst(U(n.text), n.text.size())) << n.latin;
  }
  const char16_t B = 0x0628, F = 0x064E, D = 0x064F, K = 0x0650, S = 0x0651, O = 0x0652,
                 AN = 0x064B, UN = 0x064C, IN = 0x064D, H = 0x0654;
  struct Case {
    std::u16string in, out;
  } cases[] = {
      {{B, F, S}, {B, S, F}},
      {{B, D, S}, {B, S, D}},
      {{B, K, S}, {B, S, K}},
      {{B, AN, S}, {B, S, AN}},
      {{B, UN, S, B}, {B, S, UN, B}},
      {{B, IN, S}, {B, S, IN}},
      {{B, O, S}, {B, S, O}},       // sukun then shadda, as typed by hand
      {{B, F, K, S}, {B, S, F, K}}, // over a run of marks
      {{B, F, S, B, K, S}, {B, S, F, B, S, K}},
      {{S, F}, {S, F}},       // a shadda first in the text
      {{F, S}, {S, F}},       // a stray vowel and shadda
      {{B, H, S}, {B, H, S}}, // hamza above stops the move
      {{B, F, H, S}, {B, F, H, S}},
      {{B, S, S}, {B, S, S}},
      {{B, F, u' ', S}, {B, F, u' ', S}}, // never across a space
      {{}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShaddaFirst(c.in), c.out) << Hex(c.in);
    EXPECT_EQ(ShaddaFirst(c.out), c.out) << Hex(c.out);
  }
}

// The engine's spellings, and its matches, are the same for both orders, in
// every dialect.
TEST(ArabicMarkOrder, CanonicalOrderGivesTheSameSpellings) {
  for (unsigned flags : {0u, 0x01000000u, 0x10000000u, 0x11000000u}) {
    for (const Named& n : kNames) {
      const std::u16string typed = Nfc(n.text);
      const std::vector<std::string> expected = Spellings(n.text, flags);
      EXPECT_EQ(Spellings(typed, flags), expected) << n.latin << " flags " << std::hex << flags;
      for (bool partial : {false, true}) {
        ArabicVariantGeneratorImplementation first, canonical;
        first.Generate(U(n.text), flags);
        canonical.Generate(U(typed), flags);
        for (const std::string& latin : {std::string(n.latin), expected.front(), expected.back()}) {
          EXPECT_EQ(canonical.Match(latin.c_str(), partial), first.Match(latin.c_str(), partial))
              << n.latin << " / " << latin;
        }
      }
    }
  }
  // The names' own spellings match whole, whichever the order.
  for (const Named& n : kNames) {
    ArabicVariantGeneratorImplementation g;
    g.Generate(U(Nfc(n.text)), 0);
    EXPECT_EQ(g.Match(n.latin, false), static_cast<int>(std::strlen(n.latin))) << n.latin;
  }
}

// What the public romanisation generator hands out.
TEST(ArabicMarkOrder, TheVariantGeneratorFacadeIgnoresTheOrder) {
  struct Collector : QDNM::VariantProducer {
    std::vector<std::string> all;
    void Produce(const unsigned short* t, int n) override {
      all.emplace_back();
      for (int i = 0; i < n; ++i) all.back().push_back(static_cast<char>(t[i]));
    }
  };
  const std::pair<QD_ISO15924_Code_enum, QD_LanguageID_enum> domains[] = {
      {QD_ISO15924_Arab, QD_LANGUAGE_ARABIC},
      {QD_ISO15924_Arab, QD_LANGUAGE_PERSIAN},
      {QD_ISO15924_Arab, QD_LANGUAGE_URDU}};
  for (const auto& [script, language] : domains) {
    std::unique_ptr<QDNM::VariantGenerator> g(
        QDNM::VariantGeneratorFactory::Create(script, language));
    for (const Named& n : kNames) {
      const std::u16string typed = Nfc(n.text);
      Collector first, canonical;
      g->ProduceVariants(U(n.text), first);
      g->ProduceVariants(U(typed), canonical);
      EXPECT_EQ(canonical.all, first.all) << n.latin << " language " << language;
      EXPECT_EQ(g->CountVariants(U(typed)), g->CountVariants(U(n.text))) << n.latin;
    }
  }
  // The worked name keeps its 32 spellings, muhammad among them.
  std::unique_ptr<QDNM::VariantGenerator> arabic(
      QDNM::VariantGeneratorFactory::Create(QD_ISO15924_Arab, QD_LANGUAGE_ARABIC));
  const std::u16string typed = Nfc(kNames[0].text);
  EXPECT_EQ(arabic->CountVariants(U(typed)), 32);
  Collector c;
  arabic->ProduceVariants(U(typed), c);
  EXPECT_NE(std::find(c.all.begin(), c.all.end(), "muhammad"), c.all.end());
}

// The sound search reads a final shadda, and the tanween at the end of a
// word, by their places: both orders find the same words with the same
// scores, and the offsets are the caller's.
TEST(ArabicMarkOrder, TheSoundSearchIgnoresTheOrder) {
  const std::u16string haqqan = u"\u062D\u064E\u0642\u0651\u064B\u0627"; // haqqan
  const std::u16string texts[] = {
      haqqan,
      u"\u0628\u064E\u0646\u0651\u064B", // bannan
      u"\u0633\u064E\u064A\u0651\u0650\u062F \u062D\u064E\u0642\u0651\u064B\u0627",
      kNames[0].text + u" " + kNames[1].text,
      kNames[3].text,
  };
  const std::u16string patterns[] = {
      u"haq", u"haqq", u"ban", u"sayyid haq", u"muhammad", u"muhammad hassan", u"hassan", u"ali"};
  int found = 0;
  for (const std::u16string& first : texts) {
    const std::u16string typed = Nfc(first);
    const int length = static_cast<int>(first.size());
    ASSERT_EQ(typed.size(), first.size());
    for (const std::u16string& p : patterns) {
      const int pl = static_cast<int>(p.size());
      for (int backward : {0, 1}) {
        fuzzy_search_result a{1, -1, -1, -1}, b{1, -1, -1, -1};
        const int ra = fuzzy_Arabic_search(U(first), length, U(p), pl, &a, backward ? length : 0,
                                           backward ? length : 0, backward);
        const int rb = fuzzy_Arabic_search(U(typed), length, U(p), pl, &b, backward ? length : 0,
                                           backward ? length : 0, backward);
        EXPECT_EQ(rb, ra) << Hex(typed) << " / " << std::string(p.begin(), p.end());
        EXPECT_EQ(b.score, a.score) << Hex(typed);
        EXPECT_EQ(b.start, a.start) << Hex(typed);
        EXPECT_EQ(b.end, a.end) << Hex(typed);
        found += ra == 1;
      }
      for (int flags : {0, FUZZY_ARABIC_WHOLE, FUZZY_ARABIC_PREFIX}) {
        fuzzy_search_result a{1, -1, -1, -1}, b{1, -1, -1, -1};
        EXPECT_EQ(fuzzy_Arabic_match(U(typed), length, U(p), pl, &b, flags),
                  fuzzy_Arabic_match(U(first), length, U(p), pl, &a, flags))
            << Hex(typed) << " / " << std::string(p.begin(), p.end());
        EXPECT_EQ(b.score, a.score);
        EXPECT_EQ(b.end, a.end);
      }
    }
  }
  EXPECT_GT(found, 5);
  // haqqan is found as haq in both orders: the tanween and alef are dropped.
  const std::u16string typed = Nfc(haqqan);
  fuzzy_search_result r{1, 0, 0, 0};
  EXPECT_EQ(
      fuzzy_Arabic_search(U(typed), static_cast<int>(typed.size()), U(u"haq"), 3, &r, 0, 0, 0), 1);
  EXPECT_EQ(r.end, static_cast<int>(typed.size()));
}

} // namespace
