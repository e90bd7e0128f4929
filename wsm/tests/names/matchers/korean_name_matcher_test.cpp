// The Korean matcher: Hangul against Hangul syllable by syllable, Latin
// against the romanisations of each syllable with partial credit per jamo;
// and the faker ko_KR names against ICU's romanisation of themselves and of
// other names.
#include "names/matchers/korean_name_matcher.h"

#include "names/model/name_impl.h"
#include "names/parsers/afghani_latin_name_parser.h"
#include "names/parsers/korean_name_parser.h"
#include "names/parsers/parser_test_support.h"
#include "faker_names.h"

#include "qd_nm_exceptions.h"

#include <unicode/translit.h>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace {

using qdtest_parsers::U;
using qdtest_parsers::Utf8;

std::unique_ptr<QDNM::Name> Hangul(const std::u16string& text) {
  QDNM::KoreanNameParser parser;
  return std::unique_ptr<QDNM::Name>(parser.Parse(U(text), 0));
}

std::unique_ptr<QDNM::Name> Latin(const std::u16string& text) {
  std::unique_ptr<QDNM::NameParserImpl> parser(
      QDNM::AfghaniLatinNameParser::Create(QD_LANGUAGE_KOREAN));
  return std::unique_ptr<QDNM::Name>(parser->Parse(U(text), 0));
}

struct Scores {
  double q, r;
};

Scores Score(const QDNM::Name& query, const QDNM::Name& reference) {
  QDNM::KoreanNameMatcher matcher;
  Scores s{-1, -1};
  matcher.Match(query, reference, s.q, s.r);
  return s;
}

TEST(KoreanNameMatcher, HangulAgainstHangul) {
  struct Case {
    std::u16string query, reference;
    double q, r;
  } cases[] = {
      {u"김민수", u"김민수", 1, 1},
      {u"김민수", u"김수", 2.0 / 3, 1},
      {u"김수", u"김민수", 1, 2.0 / 3},
      // In order only: 수 is found behind 민, and 민 is not looked for
      // before the position that 수 reached.
      {u"수민", u"민수", 0.5, 0.5},
      {u"박지성", u"김민수", 0, 0},
  };
  for (const Case& c : cases) {
    const Scores s = Score(*Hangul(c.query), *Hangul(c.reference));
    EXPECT_DOUBLE_EQ(s.q, c.q) << Utf8(c.query) << " / " << Utf8(c.reference);
    EXPECT_DOUBLE_EQ(s.r, c.r) << Utf8(c.query) << " / " << Utf8(c.reference);
  }
}

TEST(KoreanNameMatcher, LatinAgainstHangul) {
  struct Case {
    std::u16string query, reference;
    double q, r;
  } cases[] = {
      // Each word spells its syllable; the two spaces count as covered.
      {u"kim min su", u"김민수", 1, 1},
      {u"Kim Min Su", u"김민수", 1, 1},
      // Only the initial and the final jamo of 민: 2/3 of its credit.
      {u"mn", u"민", 1, 2.0 / 3},
      // An unmatched word is skipped (its letters uncovered, the space
      // covered) and the next word is tried from the same syllable.
      {u"xyz kim", u"김", 4.0 / 7, 1},
      {u"xyz", u"김", 0, 0},
      // A syllable not spelled whole is spelled jamo by jamo.
      {u"kimminsu", u"김민수", 1, 1},
  };
  for (const Case& c : cases) {
    const Scores s = Score(*Latin(c.query), *Hangul(c.reference));
    EXPECT_DOUBLE_EQ(s.q, c.q) << Utf8(c.query) << " / " << Utf8(c.reference);
    EXPECT_DOUBLE_EQ(s.r, c.r) << Utf8(c.query) << " / " << Utf8(c.reference);
  }
}

TEST(KoreanNameMatcher, NamesItCannotCompare) {
  QDNM::NameImpl empty;
  empty.SetScript(QD_ISO15924_Hang);
  // A reference without components scores 0, not a division by 0.
  Scores s = Score(*Latin(u"kim"), empty);
  EXPECT_EQ(s.q, 0);
  EXPECT_EQ(s.r, 0);
  s = Score(*Hangul(u"김"), empty);
  EXPECT_EQ(s.q, 0);
  EXPECT_EQ(s.r, 0);
  // A query of another script.
  QDNM::NameImpl cyrillic;
  cyrillic.SetScript(QD_ISO15924_Cyrl);
  s = Score(cyrillic, *Hangul(u"김"));
  EXPECT_EQ(s.q, 0);
  EXPECT_EQ(s.r, 0);
  // A Hangul query needs a Hangul reference.
  QDNM::KoreanNameMatcher matcher;
  double q = 0, r = 0;
  try {
    matcher.Match(*Hangul(u"김"), *Latin(u"kim"), q, r);
    ADD_FAILURE() << "no exception";
  } catch (const QDNM::InternalException& e) {
    EXPECT_NE(std::string(e.what()).find("referenceName.Script() == QD_SCRIPT_HANG"),
              std::string::npos)
        << e.what();
  }
}

// ICU's romanisation, syllable by syllable, joined by spaces.
std::u16string IcuSyllables(icu::Transliterator& hangulLatin, const std::u16string& name) {
  std::u16string out;
  for (char16_t syllable : name) {
    icu::UnicodeString s(syllable);
    hangulLatin.transliterate(s);
    if (!out.empty()) out += u' ';
    out += std::u16string(s.getBuffer(), static_cast<size_t>(s.length()));
  }
  return out;
}

TEST(KoreanNameMatcher, FakerNamesPreferTheirOwnRomanisation) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> hangulLatin(
      icu::Transliterator::createInstance("Hangul-Latin", UTRANS_FORWARD, status));
  ASSERT_TRUE(U_SUCCESS(status) && hangulLatin) << u_errorName(status);

  // Surnames of one syllable and given names of two make full names.
  std::vector<std::u16string> surnames, given;
  for (const std::u16string& n : qdtest::FakerNames({"ko_KR"})) {
    if (n.size() == 1) surnames.push_back(n);
    if (n.size() == 2) given.push_back(n);
  }
  ASSERT_GT(surnames.size(), 10u);
  ASSERT_GT(given.size(), 10u);

  std::mt19937 random(20261227);
  auto pick = [&](const std::vector<std::u16string>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
  };
  QDNM::KoreanNameMatcher matcher;
  const int kPairs = 10000;
  int better = 0;
  for (int i = 0; i < kPairs; ++i) {
    const std::u16string own = pick(surnames) + pick(given);
    std::u16string other = pick(surnames) + pick(given);
    while (other == own) other = pick(surnames) + pick(given);
    auto reference = Hangul(own);
    const double ownScore = matcher.Match(*Latin(IcuSyllables(*hangulLatin, own)), *reference);
    const double otherScore = matcher.Match(*Latin(IcuSyllables(*hangulLatin, other)), *reference);
    ASSERT_GE(ownScore, 0);
    ASSERT_LE(ownScore, 1);
    if (ownScore > otherScore) ++better;
  }
  std::printf("own romanisation scores higher in %d of %d pairs\n", better, kPairs);
  EXPECT_GE(better, kPairs * 9 / 10);
}

} // namespace
