/*
 * Checks how QD_MimeType splits a text at '/' and ';', which wildcards it accepts, and how types
 * match, compare and copy. Parse returns 1 or -51, and the getters then show what it stored. An
 * object keeps state from one Parse to the next, so the table tests take new objects for each
 * case, while the test of failed parses calls Parse repeatedly on one.
 */
#include "qd_mime_type.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MimeType, ParsesPartsCharsetAndWildcards) {
  // Nothing is trimmed or put in lower case, and the charset is all the text after ';', its name
  // included. A '*' first part needs a '*' second part; otherwise Parse fails but has already
  // stored the parts.
  const struct {
    const char* text;
    int result;
    const char* part1;
    const char* part2;
    const char* charset;
    bool wild1, wild2;
    const char* error;
  } cases[] = {
      {"text/plain", 1, "text", "plain", "", false, false, ""},
      {"text/html;charset=utf-8", 1, "text", "html", "charset=utf-8", false, false, ""},
      {"text/html; charset=utf-8", 1, "text", "html", " charset=utf-8", false, false, ""},
      {"*/*", 1, "*", "*", "", true, true, ""},
      {"text/*", 1, "text", "*", "", false, true, ""},
      {"text", 1, "text", "", "", false, false, ""},
      {"", 1, "", "", "", false, false, ""},
      {" Text/Plain ", 1, " Text", "Plain ", "", false, false, ""},
      {"*", -51, "*", "", "", true, false, "*/something is not a valid MIME type."},
      {"*/html", -51, "*", "html", "", true, false, "*/something is not a valid MIME type."},
      {"a/b/c", -51, "", "", "", false, false, "More than one / is not permitted."},
      {"a;b;c", -51, "", "", "", false, false, "More than one ; is not permitted."},
  };
  for (const auto& c : cases) {
    QD_MimeType m;
    EXPECT_EQ(m.Parse(c.text), c.result) << c.text;
    EXPECT_EQ(m.Part1(), c.part1) << c.text;
    EXPECT_EQ(m.Part2(), c.part2) << c.text;
    EXPECT_EQ(m.Charset(), c.charset) << c.text;
    EXPECT_EQ(m.Part1Wild(), c.wild1) << c.text;
    EXPECT_EQ(m.Part2Wild(), c.wild2) << c.text;
    EXPECT_EQ(m.Part2Empty(), std::string(c.part2).empty()) << c.text;
    EXPECT_EQ(m.LastError(), c.error) << c.text;
  }
}

TEST(MimeType, FailedParsesKeepWhatTheyHadNotReached) {
  QD_MimeType m;
  ASSERT_EQ(m.Parse("text/html;charset=latin1"), 1);
  // Two ';': nothing changes.
  EXPECT_EQ(m.Parse("a;b;c"), -51);
  EXPECT_EQ(m.Part1(), "text");
  EXPECT_EQ(m.Charset(), "charset=latin1");
  // Without ';' the charset stays.
  EXPECT_EQ(m.Parse("image/png"), 1);
  EXPECT_EQ(m.Charset(), "charset=latin1");
  // A successful parse clears the error left by the failed one before it.
  EXPECT_EQ(m.LastError(), "");
  // Two '/': the charset has already changed, the parts have not.
  EXPECT_EQ(m.Parse("a/b/c;x=y"), -51);
  EXPECT_EQ(m.Charset(), "x=y");
  EXPECT_EQ(m.Part1(), "image");
}

TEST(MimeType, MatchesPatterns) {
  // A wildcard second part also matches an empty one, but an empty second part in the pattern is
  // no wildcard: "text" does not match "text/plain". Letter case counts, the charset does not.
  const struct {
    const char* pattern;
    const char* candidate;
    bool match;
  } cases[] = {
      {"text/*", "text/plain", true},
      {"text/*", "text/html", true},
      {"text/*", "image/png", false},
      {"*/*", "image/png", true},
      {"*/*", "text", true},
      {"text", "text", true},
      {"text", "text/plain", false},
      {"text/plain", "text", false},
      {"Text/Plain", "text/plain", false},
      {"text/plain", "text/plain;charset=utf-8", true},
      {"text/*", "text", true},
  };
  for (const auto& c : cases) {
    QD_MimeType pattern, candidate;
    pattern.Parse(c.pattern);
    candidate.Parse(c.candidate);
    EXPECT_EQ(pattern.Match(candidate), c.match) << c.pattern << " vs " << c.candidate;
  }
}

TEST(MimeType, EqualityAndCopy) {
  QD_MimeType a, b;
  a.Parse("text/html;charset=utf-8");
  b.Parse("text/html;charset=UTF-8");
  // Unlike Match, equality looks at the charset, letter case included.
  EXPECT_FALSE(a == b);
  b.Parse("text/html;charset=utf-8");
  EXPECT_TRUE(a == b);

  QD_MimeType bad;
  bad.Parse("*/html");
  QD_MimeType copy(bad);
  EXPECT_TRUE(copy == bad);
  EXPECT_TRUE(copy.Part1Wild());
  // A copy takes the parts and wildcard flags but not the error text, and equality ignores that
  // difference.
  EXPECT_EQ(copy.LastError(), "");
  QD_MimeType assigned;
  // Leaves an error in the target, which the assignment below has to clear.
  assigned.Parse("a;b;c");
  assigned = bad;
  EXPECT_EQ(assigned.Part2(), "html");
  EXPECT_EQ(assigned.LastError(), "");
}

} // namespace
