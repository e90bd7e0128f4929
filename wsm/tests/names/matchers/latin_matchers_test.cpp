#include "names/matchers/afghani_latin_name_matcher.h"
#include "names/matchers/latin_name_matcher.h"

#include "names/model/korean_name_component.h"
#include "names/model/latin_name.h"
#include "names/parsers/afghani_latin_name_parser.h"
#include "names/parsers/korean_name_parser.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

namespace {

std::unique_ptr<QDNM::Name> Latin(const std::u16string& text) {
  std::unique_ptr<QDNM::NameParserImpl> parser(
      QDNM::AfghaniLatinNameParser::Create(QD_LANGUAGE_ENGLISH));
  return std::unique_ptr<QDNM::Name>(parser->Parse(qd_ustring(text.begin(), text.end()), 0));
}

struct Scores {
  double q, r;
};

Scores Score(QDNM::NameMatcherImpl& m, const std::u16string& query, const std::u16string& ref) {
  auto q = Latin(query);
  auto r = Latin(ref);
  Scores s{-1, -1};
  m.Match(*q, *r, s.q, s.r);
  return s;
}

TEST(LatinNameMatcher, Scores) {
  QDNM::LatinNameMatcher m;
  struct Case {
    std::u16string query, reference;
    double q, r;
  } cases[] = {
      // Equal after folding; the texts differ, so 0.95.
      {u"Muller", u"müller", 0.95, 0.95},
      {u"John Smith", u"John Smith", 1, 1},
      // A name's text is its components joined by single spaces, so other
      // spacing alone leaves the texts equal; other case does not.
      {u"John  Smith", u"John Smith", 1, 1},
      {u"john smith", u"John Smith", 0.95, 0.95},
      {u"John Smith", u"John Paul Smith", 1, 2.0 / 3},
      {u"Smith John", u"John Smith", 0.5, 0.5},
      {u"Ann", u"Bob", 0, 0},
  };
  for (const Case& c : cases) {
    const Scores s = Score(m, c.query, c.reference);
    EXPECT_DOUBLE_EQ(s.q, c.q) << std::string(c.query.begin(), c.query.end());
    EXPECT_DOUBLE_EQ(s.r, c.r);
  }
  // A query that is not Latin scores 0 and 0.
  std::unique_ptr<QDNM::NameParserImpl> korean(new QDNM::KoreanNameParser());
  std::unique_ptr<QDNM::Name> k(korean->Parse(qd_ustring(1, 0xAC00), 0));
  auto latin = Latin(u"Ga");
  double q = -1, r = -1;
  m.Match(*k, *latin, q, r);
  EXPECT_EQ(q, 0);
  EXPECT_EQ(r, 0);
}

// The Korean parser keeps Latin letters as one component holding the whole
// text; its words are compared one by one as the Latin parser's are.
TEST(LatinNameMatcher, KoreanNamesInLatinLettersWordByWord) {
  QDNM::LatinNameMatcher m;
  QDNM::KoreanNameParser parser;
  auto korean = [&](const std::u16string& text) {
    return std::unique_ptr<QDNM::Name>(parser.Parse(qd_ustring(text.begin(), text.end()), 0));
  };
  const struct {
    std::u16string query, reference;
    double q, r;
  } cases[] = {
      {u"Kim Minjun", u"Kim Minjun", 1, 1},     {u"kim minjun", u"Kim Minjun", 0.95, 0.95},
      {u"Gim Minjun", u"Kim Minjun", 0.5, 0.5}, {u"Kim Min-jun", u"Kim Minjun", 1.0 / 3, 0.5},
      {u"Minjun", u"Kim Minjun", 1, 0.5},       {u"Park Jisoo", u"Kim Minjun", 0, 0},
  };
  for (const auto& c : cases) {
    const auto q = korean(c.query), r = korean(c.reference);
    ASSERT_EQ(q->Script(), QD_ISO15924_Latn);
    double qs = -1, rs = -1;
    m.Match(*q, *r, qs, rs);
    EXPECT_DOUBLE_EQ(qs, c.q) << std::string(c.query.begin(), c.query.end());
    EXPECT_DOUBLE_EQ(rs, c.r) << std::string(c.query.begin(), c.query.end());
  }
}

TEST(AfghaniLatinNameMatcher, Scores) {
  std::unique_ptr<QDNM::AfghaniLatinNameMatcher> m(QDNM::AfghaniLatinNameMatcher::Create());
  struct Case {
    std::u16string query, reference;
    double q, r;
  } cases[] = {
      {u"mohamad", u"muhamad", 0.95, 0.95},
      {u"khan", u"kan", std::sqrt(3.0 / 4), std::sqrt(3.0 / 4)},
      {u"mohammad", u"mohamad", std::sqrt(7.0 / 8), std::sqrt(7.0 / 8)},
      {u"Mohammad Khan", u"Mohammad Khan", 1, 1},
      {u"abdul", u"abdol", 0.95, 0.95},
      {u"xyz", u"qqq", 0, 0},
      // One query word for two reference words: aligned with both at once.
      {u"abdurrahman", u"abdul rahman", std::sqrt(11.0 / 12), std::sqrt(11.0 / 12)},
      // Spelling variants of other languages.
      {u"alexander", u"aleksandr", 0.95, 0.95},
      {u"mueller", u"muller", std::sqrt(6.0 / 7), std::sqrt(6.0 / 7)},
      {u"youssef", u"yusuf", std::sqrt(5.0 / 7), std::sqrt(5.0 / 7)},
      {u"gamal", u"jamal", 0.95, 0.95},
      // The -er for -r holds at the end of a word only.
      {u"bera", u"bra", 0, 0},
  };
  for (const Case& c : cases) {
    const Scores s = Score(*m, c.query, c.reference);
    EXPECT_NEAR(s.q, c.q, 1e-12) << std::string(c.query.begin(), c.query.end());
    EXPECT_NEAR(s.r, c.r, 1e-12) << std::string(c.query.begin(), c.query.end());
  }
  // A first query word matching nothing: the second starts again from the
  // first reference word, so "karim" is found though "zzz" tried them all.
  const Scores restart = Score(*m, u"zzz karim", u"karim ali");
  EXPECT_NEAR(restart.q, 0.5, 1e-12);
  EXPECT_NEAR(restart.r, 1.0, 1e-12);
  // A query word keeps the score of the reference word it aligns best with
  // (abdul, below 0.5), not of the last one tried; the words after that
  // one are left for the next query word.
  const Scores partial = Score(*m, u"abdurrahman", u"abdul zzz");
  ASSERT_GT(partial.q, 0.3);
  ASSERT_LT(partial.q, 0.5);
  const Scores best = Score(*m, u"abdurrahman ali", u"abdul zzz ali");
  EXPECT_NEAR(best.q, (partial.q + 1) / 2, 1e-12);
  EXPECT_NEAR(best.r, (partial.r + 1) / 3, 1e-12);
  // A name that is not a LatinName scores 0 and 0.
  std::unique_ptr<QDNM::NameParserImpl> korean(new QDNM::KoreanNameParser());
  std::unique_ptr<QDNM::Name> k(korean->Parse(qd_ustring(1, 0xAC00), 0));
  auto latin = Latin(u"Ga");
  double q = -1, r = -1;
  m->Match(*latin, *k, q, r);
  EXPECT_EQ(q, 0);
  EXPECT_EQ(r, 0);
}

// Long words stay within the step and depth bounds: no deep recursion, so
// a small thread stack suffices, and each attempt ends quickly.
void* LongWords(void* out) {
  const std::string a(20000, 'a');
  std::string b = a;
  b[19999] = 'b';
  double q = -1, r = -1;
  const auto start = std::chrono::steady_clock::now();
  QDNM::afghani_latin_Match(a.data(), 20000, b.data(), 20000, true, true, q, r);
  QDNM::afghani_latin_Match(a.data(), 20000, a.data(), 20000, true, true, q, r);
  const std::string m1(20000, 'm'), m2(19999, 'm');
  QDNM::afghani_latin_Match(m1.data(), 20000, m2.data(), 19999, true, true, q, r);
  *static_cast<double*>(out) =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return nullptr;
}

TEST(AfghaniLatinNameMatcher, LongWordsOnSmallStack) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 256 * 1024);
  pthread_t thread;
  double seconds = -1;
  ASSERT_EQ(pthread_create(&thread, &attr, LongWords, &seconds), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  EXPECT_GE(seconds, 0);
  EXPECT_LT(seconds, 5.0);
}

// Long words within the depth bound keep their scores: 243 letters in all,
// the doubled m tolerated, graded by the length factor alone.
TEST(AfghaniLatinNameMatcher, LongWordsWithinTheBound) {
  std::string base;
  for (int i = 0; i < 10; ++i) base += "bortel";
  const std::string q = base + "mm" + base, r = base + "m" + base;
  double qs = -1, rs = -1;
  QDNM::afghani_latin_Match(q.data(), static_cast<int>(q.size()), r.data(),
                            static_cast<int>(r.size()), true, true, qs, rs);
  EXPECT_NEAR(qs, std::sqrt(121.0 / 122), 1e-12);
  EXPECT_NEAR(rs, std::sqrt(121.0 / 122), 1e-12);
}

TEST(AfghaniLatinNameMatcher, LinearCombinationOfBoth) {
  // The pair of the benchmark: both matchers mixed half and half.
  std::unique_ptr<QDNM::NameMatcherImpl> latin(new QDNM::LatinNameMatcher());
  std::unique_ptr<QDNM::NameMatcherImpl> afghani(QDNM::AfghaniLatinNameMatcher::Create());
  double lq = 0, lr = 0, aq = 0, ar = 0;
  auto q = Latin(u"Mohammad Khan");
  auto r = Latin(u"Mohamad Kan");
  latin->Match(*q, *r, lq, lr);
  afghani->Match(*q, *r, aq, ar);
  EXPECT_EQ(lq, 0);
  EXPECT_GT(aq, 0.85);
}

} // namespace
