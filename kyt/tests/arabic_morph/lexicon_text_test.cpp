// The text form of a test lexicon, read by the dictionary writer and
// analysed: what later components' fixtures are written in.
#include <gtest/gtest.h>

#include <stdexcept>

#include "arabic_morph_fixtures.h"

namespace {

using namespace arabic_morph_test;

// Fields are separated by tabs: kind, spelling, category, segments as length:code, vocalised form,
// gloss, lemma and root. A hyphen stands for an empty field, and fields at the end may be left
// out.
TEST(ArabicLexiconText, ReadWrittenAndAnalysed) {
  const std::string text =
      "# the conjunction, the article and a name\n"
      "prefix\t-\t1\t-\n"
      "prefix\t\xD9\x88\xD8\xA7\xD9\x84\t2\t1:0x0603,2:0x060C\t\xD9\x88\xD9\x8E\xD8\xA7\xD9\x84\t"
      "and the\n"
      "stem\t\xD8\xB3\xD9\x85\xD9\x8A\xD8\xB1\t20\t4:"
      "0x0619\t\xD8\xB3\xD9\x8E\xD9\x85\xD9\x90\xD9\x8A"
      "\xD8\xB1\tSamir\t-\t\xD8\xB3\xD9\x85\xD8\xB1\n"
      "suffix\t-\t30\t-\n"
      "size\t120\n"
      "allow\t1\t20\t1\n"
      "allow\t2\t20\t1\n"
      "allow\t1\t30\t4\n"
      "allow\t2\t30\t4\n"
      "allow\t20\t30\t2\n";
  OpenedDirectory o(qdtest::ParseArabicLexicon(text));
  ASSERT_TRUE(o.AllOpen());
  // The size line replaces the default size of the table.
  EXPECT_EQ(o.table.GetSize(), 120u);
  std::vector<arab::analysis_result> r;
  o.analyzer->AnalyzeToken(Q(u"\u0648\u0627\u0644\u0633\u0645\u064A\u0631"), r);
  ASSERT_EQ(r.size(), 1u);
  // The prefix 1:0x0603,2:0x060C gives two segments, one letter for the conjunction and two for
  // the article.
  EXPECT_EQ(r[0].prefix.segment_count, 2);
  EXPECT_EQ(r[0].prefix.segments[1].pos, 0x060C);
  EXPECT_EQ(r[0].stem.segments[0].length, 4);
  qd_ustring form, root, lemma;
  EXPECT_EQ(o.analyzer->ReturnTotalVocalization(r[0], form), 1);
  EXPECT_EQ(U(form), u"\u0648\u064E\u0627\u0644\u0633\u064E\u0645\u0650\u064A\u0631");
  o.analyzer->ReturnRoot(r[0], root);
  o.analyzer->ReturnLemma(r[0], lemma);
  EXPECT_EQ(U(root), u"\u0633\u0645\u0631");
  // The stem's lemma field is a hyphen, so nothing is returned.
  EXPECT_TRUE(lemma.empty());
  uint16_t gloss[32];
  // The buffer is not initialised, so the test must stop here if the gloss was not written to it.
  ASSERT_EQ(o.extra[1].CookieRedeemer(r[0].stem.gloss_cookie, gloss, 32), 1);
  EXPECT_EQ(std::u16string(gloss, gloss + 5), u"Samir");
}

TEST(ArabicLexiconText, BadLinesNameTheirNumber) {
  for (const char* text : {"stem\tx\n", "verb\tx\t1\t-\n", "stem\tx\tone\t-\n", "stem\tx\t1\t3\n",
                           "size\n", "allow\t1\t2\n"}) {
    try {
      qdtest::ParseArabicLexicon(std::string("# first\n") + text);
      ADD_FAILURE() << text;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()).rfind("line 2: ", 0), 0u) << e.what();
    }
  }
}

} // namespace
