// The matcher library's exceptions, its assertion, diacritic stripping,
// splitting and the float comparison by units in the last place.
#include "qd_latin_diacritics.h"
#include "qd_nm_exceptions.h"
#include "qd_nm_util.h"

#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Copies unit by unit, so combining marks and letters outside ASCII reach the functions under test
// exactly as the literals spell them.
qd_ustring U(std::u16string_view text) { return qd_ustring(text.begin(), text.end()); }

TEST(NameMatchingException, MessagesAndNullReplacements) {
  QDNM::NameMatchingException plain("bad name");
  EXPECT_STREQ(plain.what(), "bad name");
  // A null message is replaced by a fixed text, so what() can be read as a string without a check.
  QDNM::NameMatchingException null(nullptr);
  EXPECT_STREQ(null.what(), "Null message passed to NameMatchingException");
  QDNM::NameMatchingException copy(null);
  EXPECT_STREQ(copy.what(), "Null message passed to NameMatchingException");
  copy = plain;
  EXPECT_STREQ(copy.what(), "bad name");
  // The copy owns its text.
  EXPECT_NE(copy.what(), plain.what());
}

TEST(NameMatchingException, FamilyIsCaughtByTheRoot) {
  try {
    throw QDNM::MatcherFactoryException("no matcher");
  } catch (const QDNM::NameMatchingException& e) {
    EXPECT_STREQ(e.what(), "no matcher");
  }
}

TEST(ThrowAssert, ThrowsInternalExceptionWithTheLocation) {
  try {
    QDNM::ThrowAssert("e!=NULL", "nm_match_server", 510);
    // Reached only if ThrowAssert comes back, which its callers rely on never happening.
    FAIL() << "ThrowAssert returned";
  } catch (const QDNM::InternalException& e) {
    EXPECT_STREQ(e.what(),
                 "WSM internal error (report to Quendalcorp): assertion failure in file "
                 "nm_match_server line 510: e!=NULL");
  }
}

TEST(LowercaseChars, OnlyAsciiCapitals) {
  // The characters @ and [ stand directly before A and after Z in ASCII, so they catch a range
  // that is off by one. U+00C9 is a capital too but lies outside ASCII and must stay; the digits
  // after it are separate characters.
  qd_ustring text = U(u"AZaz\u00C909@[");
  QDNM::LowercaseChars(text);
  EXPECT_EQ(text, U(u"azaz\u00C909@["));
}

TEST(StripAnyDiacritics, Cases) {
  // A unit gives one unit or none: e followed by U+0301 shrinks to e, while U+0132 becomes the
  // single letter W. A unit that is in the table without a letter turns into a question mark.
  const struct {
    std::u16string_view in, out;
  } cases[] = {
      {u"M\u00FCller", u"Muller"},
      {u"e\u0301", u"e"},
      {u"plain ascii", u"plain ascii"},
      {u"\u00D7", u"?"},
      {u"", u""},
      {u"\u0132sbrand", u"Wsbrand"},
      {u"\u2018Ali\u02BC", u"`Ali`"},
      {u"\u00FF\u00FE", u"\u00FF\u00FE"}, // outside every range
      {u"\u0416\u0301", u"\u0416"},       // marks go, other letters stay
      {u"\u1EA0\u1EF9\u1E9B", u"Ayf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QDNM::StripAnyDiacritics(U(c.in)), U(c.out));
  }
}

// Every plain letter of the table is the ASCII letter that begins ICU's
// canonical decomposition of its code point; the entries that have no such
// decomposition, and the decomposable units left as '?', are listed.
TEST(LatinDiacriticTable, AgreesWithCanonicalDecomposition) {
  const std::map<unsigned, char> undecomposable = {
      {0x00C6, 'A'}, {0x00D0, 'D'}, {0x00D8, 'O'}, {0x00DF, 's'}, {0x00E6, 'a'}, {0x00F8, 'o'},
      {0x0110, 'D'}, {0x0111, 'd'}, {0x0126, 'H'}, {0x0127, 'h'}, {0x0131, 'i'}, {0x0132, 'W'},
      {0x0133, 'i'}, {0x0138, 'K'}, {0x013F, 'L'}, {0x0140, 'l'}, {0x0141, 'L'}, {0x0142, 'l'},
      {0x0149, 'n'}, {0x014A, 'N'}, {0x014B, 'n'}, {0x0152, 'O'}, {0x0153, 'o'}, {0x0166, 'T'},
      {0x0167, 't'}, {0x01FC, 'A'}, {0x01FD, 'a'}, {0x01FE, 'O'}, {0x01FF, 'o'}, {0x02BC, '`'},
      {0x1E9A, 'a'}, {0x1E9B, 'f'}, {0x2018, '`'}};
  // These do begin with an ASCII letter when decomposed, yet the table holds a question mark for
  // them. The list is in ascending order because it is compared with a vector filled in the order
  // the units are visited.
  const std::vector<unsigned> leftAsQuestionMark = {0x01DE, 0x01DF, 0x01E0, 0x01E1, 0x01E6, 0x01E7,
                                                    0x01E8, 0x01E9, 0x01EA, 0x01EB, 0x01EC, 0x01ED,
                                                    0x01F0, 0x01F4, 0x01F5, 0x01F8, 0x01F9};
  // ICU functions return at once when the status passed in already holds an error, so it has to
  // start as U_ZERO_ERROR.
  UErrorCode status = U_ZERO_ERROR;
  // The instance belongs to ICU and must not be deleted.
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  ASSERT_TRUE(U_SUCCESS(status)) << "ICU (libicu-dev) has no NFD data";

  std::vector<unsigned> units;
  // The range ends at U+00FD because the two units after it are not in the table, as the checks at
  // the end of the test confirm.
  for (unsigned u = 0x00C0; u <= 0x00FD; ++u) units.push_back(u);
  for (unsigned u = 0x0100; u <= 0x01FF; ++u) units.push_back(u);
  for (unsigned u = 0x1E00; u <= 0x1EFF; ++u) units.push_back(u);
  units.push_back(0x2018);
  units.push_back(0x02BC);

  std::vector<unsigned> questionMarks;
  size_t undecomposableSeen = 0;
  for (unsigned u : units) {
    const char table =
        static_cast<char>(QDNM::LatinDiacriticReplacement(static_cast<unsigned short>(u)));
    icu::UnicodeString decomposed =
        nfd->normalize(icu::UnicodeString(static_cast<UChar32>(u)), status);
    ASSERT_TRUE(U_SUCCESS(status));
    const char16_t first = decomposed.charAt(0);
    // A length above 1 rules out units that decompose to themselves. The test against 0x80 comes
    // before isalpha, whose argument must fit an unsigned char. U+01FC decomposes to U+00C6 and an
    // accent, fails that test and so belongs to the listed entries.
    const bool asciiLetterFirst =
        decomposed.length() > 1 && first < 0x80 && std::isalpha(static_cast<int>(first));
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << u);
    if (asciiLetterFirst) {
      if (table == '?') {
        questionMarks.push_back(u);
      } else {
        EXPECT_EQ(table, static_cast<char>(first));
      }
    } else if (table != '?') {
      auto listed = undecomposable.find(u);
      ASSERT_NE(listed, undecomposable.end()) << "a letter without a canonical decomposition";
      EXPECT_EQ(table, listed->second);
      ++undecomposableSeen;
    }
  }
  EXPECT_EQ(questionMarks, leftAsQuestionMark);
  // Each letter met was found in the map, so equal counts mean that the map has no entry which the
  // table does not use.
  EXPECT_EQ(undecomposableSeen, undecomposable.size());
  // Zero means that the unit is not in the table at all, unlike the question mark, which is an
  // entry without a letter.
  EXPECT_EQ(QDNM::LatinDiacriticReplacement(0x00FE), 0);
  EXPECT_EQ(QDNM::LatinDiacriticReplacement(0x00FF), 0);
  EXPECT_EQ(QDNM::LatinDiacriticReplacement(0x0041), 0);
}

TEST(Split, PiecesBetweenSeparators) {
  // Empty pieces are left out, whether they come from leading, doubled or trailing separators, so
  // a text of separators alone gives an empty list.
  const struct {
    const char* text;
    std::vector<std::string> pieces;
  } cases[] = {
      {";;ab;;c;", {"ab", "c"}}, {"", {}}, {";;;", {}}, {"abc", {"abc"}}, {"a;b", {"a", "b"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QDNM::split(c.text, ';'), c.pieces) << c.text;
  }
}

// Builds a float from its bit pattern. The bytes are copied because reading the integer through a
// float pointer would break the aliasing rules.
float Bits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

TEST(AlmostEqual2sComplement, Cases) {
  // Near 1 a step is 2^-23, so the first pair is one unit apart. Between 0.5 and 1 a step is
  // 2^-24: 0.505 is about 83,886 units from 0.5 and within 205,000, while 0.52 is about 335,544
  // units away.
  const struct {
    float a, b;
    int maxUlps;
    bool equal;
  } cases[] = {
      {1.0f, 1.0f + std::ldexp(1.0f, -23), 4, true},
      {1.0f, 1.5f, 4, false},
      {0.0f, -0.0f, 1, true},
      {Bits(1), Bits(0x80000001u), 2, true}, // the smallest values either side of zero
      {Bits(1), Bits(0x80000001u), 1, false},
      // Opposite signs far from zero: 2^32 - 2 units apart, which a 32-bit
      // difference would wrap to a small number.
      {Bits(0x7FFFFFFFu), Bits(0xFFFFFFFFu), 4 * 1024 * 1024 - 1, false},
      {3.0e38f, -3.0e38f, 4 * 1024 * 1024 - 1, false},
      {0.5f, 0.505f, 205000, true},
      {0.5f, 0.52f, 205000, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QDNM::AlmostEqual2sComplement(c.a, c.b, c.maxUlps), c.equal)
        << c.a << " " << c.b << " " << c.maxUlps;
    // The distance has to be the same with the arguments exchanged.
    EXPECT_EQ(QDNM::AlmostEqual2sComplement(c.b, c.a, c.maxUlps), c.equal);
  }
}

TEST(AlmostEqual2sComplement, MaxUlpsOutOfRangeFailsTheAssertion) {
  // Both bounds are exclusive: 4 * 1024 * 1024 is rejected here, while one less is accepted in the
  // cases above. The two floats are equal, so the limit must be checked even when there is no
  // difference to measure.
  for (int maxUlps : {0, -1, 4 * 1024 * 1024}) {
    try {
      QDNM::AlmostEqual2sComplement(1.0f, 1.0f, maxUlps);
      // ADD_FAILURE records the failure and lets the loop go on to the remaining values, where
      // FAIL would leave the test.
      ADD_FAILURE() << maxUlps;
    } catch (const QDNM::InternalException& e) {
      // The expected text contains the line number and the wording of the assertion, so moving or
      // rewording it in nm_util means changing this string as well.
      EXPECT_STREQ(e.what(),
                   "WSM internal error (report to Quendalcorp): assertion failure in file nm_util "
                   "line 86: maxUlps > 0 && maxUlps < 4 * 1024 * 1024");
    }
  }
}

} // namespace
