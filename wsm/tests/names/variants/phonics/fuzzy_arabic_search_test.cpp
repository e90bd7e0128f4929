// The search of romanised names in Arabic text by sound: signatures,
// single-word and multi-word search, pattern words, invalid calls, and the
// bounds of its reads.
#include "qd_fuzzy_arabic_search.h"

#include "names/variants/phonics/phonic_signature.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using QDNM::PhonicSignature;

// The pointer is a view into the string, valid only while s lives and is not changed.
const unsigned short* U(const std::u16string& s) {
  return reinterpret_cast<const unsigned short*>(s.data());
}
int N(const std::u16string& s) { return static_cast<int>(s.size()); }

// Only the first count entries of the classes array belong to the signature, so just those are
// copied for the comparison.
std::vector<int> Sign(const std::u16string& w, const QDNM::PhonicTable& table) {
  PhonicSignature s;
  s.Phonalize(U(w), N(w), table);
  return std::vector<int>(s.classes, s.classes + s.count);
}

// The leading 1 is needed: a 0 there makes the calls return -1. The three -7 values are no
// possible score or offset, so a test can tell whether a call wrote its result.
fuzzy_search_result Fresh() { return {1, -7, -7, -7}; }

TEST(PhonicSignature, SignsLatinArabicAndKatakanaWords) {
  struct Case {
    std::u16string word;
    const QDNM::PhonicTable* table;
    std::vector<int> classes;
  } cases[] = {
      {u"mohamed", &QDNM::EnglishTable, {4, 3}},
      {u"MOHAMED", &QDNM::EnglishTable, {4, 3}},
      {u"\u0645\u062D\u0645\u062F", &QDNM::EArabicTable, {4, 3}},             // mhmd
      {u"fatimah", &QDNM::EnglishTable, {1, 3, 4, 0}},                        // final ah: class 0
      {u"\u0641\u0627\u0637\u0645\u0629", &QDNM::EArabicTable, {1, 3, 4, 0}}, // teh marbuta
      {u"\u0623\u062D\u0645\u062F\u064F", &QDNM::EArabicTable, {4, 3, 0}},    // final damma
      {u"\u062D\u0633\u0646", &QDNM::EArabicTable, {7, 4}}, // hah is a vowel against Latin
      {u"\u062D\u0633\u0646", &QDNM::JArabicTable, {10, 7, 4}},
      {u"\u062D\u0633\u0646\u0652", &QDNM::EArabicTable, {7, 4}}, // trailing sukun dropped
      {u"\u30CF\u30B5\u30F3", &QDNM::EnglishTable, {10, 7, 4}},   // ha-sa-n: no final vowel after n
      {u"\u30A2\u30EA", &QDNM::EnglishTable, {9, 0}},             // a-ri: flagged final kana
      {u"\u30A2\u30EA\u30FC", &QDNM::EnglishTable, {9, 0}},       // prolonged sound mark
  };
  // The message narrows each UTF-16 unit to a char, so only the ASCII words are readable in a
  // failure; the comparison is not affected.
  for (const Case& c : cases)
    EXPECT_EQ(Sign(c.word, *c.table), c.classes) << std::string(c.word.begin(), c.word.end());

  PhonicSignature kana;
  const std::u16string ari = u"\u30A2\u30EA";
  kana.Phonalize(U(ari), N(ari), QDNM::EnglishTable);
  EXPECT_EQ(kana.isKana, 1);
  EXPECT_EQ(kana.first, u'a'); // the kana's vowel letter

  // A word of over 58 classes is signed on its first 58.
  std::u16string longWord;
  // Gives 80 consonants, 22 more than the signature can hold, so the expected 58 comes from the
  // limit and not from the length of the word.
  for (int i = 0; i < 40; ++i) longWord += u"bd";
  EXPECT_EQ(Sign(longWord, QDNM::EnglishTable).size(), 58u);

  PhonicSignature al;
  const std::u16string alRashid = u"AlRashid";
  al.Phonalize(U(alRashid), N(alRashid), QDNM::EnglishTable);
  EXPECT_EQ(al.startsWithAl, 1);
}

TEST(FuzzyArabicSearch, SingleWordCases) {
  struct Case {
    const char* what;
    std::u16string text, pattern;
    // A miss must leave score, start and end as Fresh set them, hence -7 in the row without a
    // match. Offsets count UTF-16 units with end exclusive: the second word of the text begins
    // behind three letters and a space, so it spans 4 to 8. The row with the article expects start
    // 0, so the span covers the article although the match skips it.
    int found, score, start, end;
  } cases[] = {
      {"mohamed", u"\u0645\u062D\u0645\u062F", u"mohamed", 1, 4, 0, 4},
      {"final ah against teh marbuta", u"\u0641\u0627\u0637\u0645\u0629", u"fatimah", 1, 4, 0, 5},
      {"one extra class after a final short vowel", u"\u0623\u062D\u0645\u062F\u064F", u"ahmad", 1,
       2, 0, 5},
      {"article skipped on retry", u"\u0627\u0644\u0631\u0634\u064A\u062F", u"rashid", 1, 4, 0, 6},
      {"second word of the text", u"\u0642\u0627\u0644 \u0645\u062D\u0645\u062F", u"mohamed", 1, 4,
       4, 8},
      {"no match", u"\u0639\u0644\u064A", u"mohamed", 0, -7, -7, -7},
      {"katakana through the katakana classes", u"\u062D\u0633\u0646", u"\u30CF\u30B5\u30F3", 1, 3,
       0, 3},
  };
  for (const Case& c : cases) {
    fuzzy_search_result r = Fresh();
    // Both offsets are 0 and the direction is forward, so the search runs over the text from its
    // start.
    EXPECT_EQ(fuzzy_Arabic_search(U(c.text), N(c.text), U(c.pattern), N(c.pattern), &r, 0, 0, 0),
              c.found)
        << c.what;
    EXPECT_EQ(r.score, c.score) << c.what;
    EXPECT_EQ(r.start, c.start) << c.what;
    EXPECT_EQ(r.end, c.end) << c.what;
  }
  // The katakana pattern does not match against the Latin classes of hah.
  const std::u16string hasan = u"\u062D\u0633\u0646", kana = u"\u30CF\u30B5\u30F3";
  PhonicSignature q;
  q.Phonalize(U(kana), N(kana), QDNM::EnglishTable);
  // Match is called directly with the Arabic classes meant for Latin patterns. Under them the text
  // signs as 7, 4, while the katakana pattern signs as 10, 7, 4, because hah has a class of its
  // own only in JArabicTable. The same pair is found in the table above, where the search itself
  // chooses the classes.
  const QDNM::FzmMatchEnv latin{U(hasan), N(hasan), &QDNM::EArabicTable};
  EXPECT_EQ(latin.Match(q, 0, 3, 0), 0);
}

TEST(FuzzyArabicSearch, InvalidCallsGiveMinusOne) {
  const std::u16string text = u"\u0645\u062D\u0645\u062F", pattern = u"mohamed";
  fuzzy_search_result r = Fresh();
  // Differs from Fresh in the first field, whose 0 is what the calls with it must reject.
  fuzzy_search_result mode0 = {0, 0, 0, 0};
  EXPECT_EQ(fuzzy_Arabic_search(U(text), 4, U(pattern), 7, &mode0, 0, 0, 0), -1);
  EXPECT_EQ(fuzzy_Arabic_search(U(text), 4, U(pattern), 0, &r, 0, 0, 0), -1);
  // The offsets must be in order: 2 before 1 is refused although both lie within the text.
  EXPECT_EQ(fuzzy_Arabic_search(U(text), 4, U(pattern), 7, &r, 2, 1, 0), -1);
  EXPECT_EQ(fuzzy_Arabic_search(U(text), 4, U(pattern), 7, &r, -1, 0, 0), -1);
  // The text has 4 units, so 4 is the last offset allowed and 5 is one too far.
  EXPECT_EQ(fuzzy_Arabic_search(U(text), 4, U(pattern), 7, &r, 0, 5, 0), -1);
  EXPECT_EQ(fuzzy_Arabic_search(nullptr, 4, U(pattern), 7, &r, 0, 0, 0), -1);
  EXPECT_EQ(fuzzy_Arabic_search(U(text), 0, U(pattern), 7, &r, 0, 0, 0), -1);
  EXPECT_EQ(fuzzy_Arabic_search(U(text), 4, U(pattern), 7, nullptr, 0, 0, 0), -1);
  EXPECT_EQ(fuzzy_Arabic_match(U(text), 4, nullptr, 7, &r, 0), -1);
  EXPECT_EQ(fuzzy_Arabic_match(U(text), 4, U(pattern), 7, &mode0, 0), -1);
  // The same r went through the rejected calls above, so one check shows that none of them wrote a
  // score.
  EXPECT_EQ(r.score, -7); // untouched
  // A pattern of separators only has no words: nothing is found.
  const std::u16string blanks = u"  \u3000";
  // Length and pointers are valid here, so the answer is 0 for not found and not -1.
  EXPECT_EQ(fuzzy_Arabic_search(U(text), 4, U(blanks), 3, &r, 0, 0, 0), 0);
  EXPECT_EQ(fuzzy_Arabic_match(U(text), 4, U(blanks), 3, &r, 0), 0);
}

// A prefix is split off only when enough follows it: abuali gives two words, but abuu, with a
// single letter behind the prefix, and abu alone stay one.
TEST(FuzzyArabicSearch, PatternWordsSplitPatronymicPrefixes) {
  struct Case {
    std::u16string pattern;
    int words;
  } cases[] = {
      {u"abu ali", 2},
      {u"abuali", 2},
      {u"abdulrahman", 2},
      {u"ABDULRAHMAN", 2},
      {u"abuu", 1},
      {u"abu", 1},
      {u"mohamed", 1},
      {u"binladen", 2},
      {u"  ali\t hasan ", 2},
      {u"", 0},
      {u"\u3000", 0},
      {u"\u30A2\u30D6\u30FB\u30A2\u30EA", 2},                         // abu-ali with a middle dot
      {u"\u30A2\u30EB\u30FB\u30CF\u30B5\u30F3", 1},                   // katakana article skipped
      {u"\u30A2\u30D6\u30C9\u30A5\u30EB\u30E9\u30D5\u30DE\u30F3", 2}, // abd-ul-rahman
  };
  for (const Case& c : cases)
    EXPECT_EQ(QDNM::CountPatternWords(U(c.pattern), N(c.pattern)), c.words)
        << std::string(c.pattern.begin(), c.pattern.end());
}

TEST(FuzzyArabicSearch, MultiWordFlags) {
  const std::u16string abuAli = u"\u0627\u0628\u0648 \u0639\u0644\u064A"; // abu ali
  const std::u16string saidAbuAli = u"\u0642\u0627\u0644 " + abuAli;      // qal abu ali
  const std::u16string abuAliHasan = abuAli + u" \u062D\u0633\u0646";
  const std::u16string abuOnly = u"\u0627\u0628\u0648";
  // The first occurrence takes units 0 to 7; a space, three letters and a space follow, so the
  // second takes 12 to 19. The checks after the table rely on these offsets.
  const std::u16string twice = abuAli + u" \u0642\u0627\u0644 " + abuAli;
  const std::u16string pattern = u"abu ali";
  struct Case {
    const char* what;
    const std::u16string* text;
    // The flags are bits that combine: 5 is 4 and 1 together, and the last word of the pattern may
    // then be missing at the end of the text, which 4 alone does not allow.
    int flags, found, score, start, end;
  } cases[] = {
      {"both words", &abuAli, 0, 1, 3, 0, 7},
      {"behind another word", &saidAbuAli, 0, 1, 3, 4, 11},
      {"flag 1: the first word must match", &saidAbuAli, 1, 0, -7, -7, -7},
      {"flag 1: no text behind", &abuAliHasan, 1, 0, -7, -7, -7},
      {"text left without flag 1", &abuAliHasan, 0, 1, 3, 0, 7},
      {"flag 2: the first words are enough", &abuOnly, 2, 1, 3, 0, 3},
      {"partial at the end needs flags 4 and 1", &abuOnly, 5, 1, 3, 0, 3},
      {"partial at the end without them", &abuOnly, 4, 0, -7, -7, -7},
      {"forward finds the first", &twice, 0, 1, 3, 0, 7},
  };
  for (const Case& c : cases) {
    fuzzy_search_result r = Fresh();
    EXPECT_EQ(fuzzy_Arabic_match(U(*c.text), N(*c.text), U(pattern), N(pattern), &r, c.flags),
              c.found)
        << c.what;
    EXPECT_EQ(r.score, c.score) << c.what;
    EXPECT_EQ(r.start, c.start) << c.what;
    EXPECT_EQ(r.end, c.end) << c.what;
  }
  // Backward from the end finds the last occurrence; forward from behind the
  // first finds the second.
  fuzzy_search_result r = Fresh();
  // Both offsets stand at the end of the text, 19, and the final 1 asks for the backward
  // direction.
  ASSERT_EQ(
      fuzzy_Arabic_search(U(twice), N(twice), U(pattern), N(pattern), &r, N(twice), N(twice), 1),
      1);
  EXPECT_EQ(r.start, 12);
  EXPECT_EQ(r.end, 19);
  EXPECT_EQ(r.score, 3);
  // The reset matters because the next search expects start 12 as well; a value left from the
  // backward search would pass unnoticed.
  r = Fresh();
  // The second offset, 7, is the end of the first occurrence, so the forward search passes over it
  // and finds the one at 12.
  ASSERT_EQ(fuzzy_Arabic_search(U(twice), N(twice), U(pattern), N(pattern), &r, 0, 7, 0), 1);
  EXPECT_EQ(r.start, 12);
  // A katakana multi-word pattern goes through the katakana classes.
  const std::u16string hasan = u"\u0627\u0628\u0648 \u062D\u0633\u0646";
  const std::u16string kana = u"\u30A2\u30D6\u30FC\u30FB\u30CF\u30B5\u30F3"; // abu-hasan
  r = Fresh();
  EXPECT_EQ(fuzzy_Arabic_match(U(hasan), N(hasan), U(kana), N(kana), &r, 0), 1);
  EXPECT_EQ(r.end, 7);
}

// Every prefix of a few texts and patterns in exact-size buffers, every
// offset pair, both directions and all flag combinations: results stay
// within the text (the sanitizer build checks the reads).
TEST(FuzzyArabicSearch, ReadsOnlyWithinTheLengths) {
  // The first text ends in a run of combining marks and the second has a lone Latin letter between
  // Arabic words, so some prefixes stop inside such sequences.
  const std::u16string texts[] = {
      u"\u0627\u0644\u0631\u0634\u064A\u062F \u0623\u062D\u0645\u062F\u064B\u0651\u0652",
      u"\u0627\u0628\u0648 \u0639\u0644\u064A\u0627 x \u0625\u0645"};
  const std::u16string patterns[] = {u"abu ali", u"\u30A2\u30D6\u30C9\u30A5\u30EB",
                                     u"rashid ahmad"};
  for (const auto& t : texts)
    for (const auto& p : patterns)
      for (int tn = 1; tn <= N(t); ++tn)
        for (int pn = 1; pn <= N(p); ++pn) {
          // Each length pair gets heap buffers of exactly that size. The strings themselves would
          // hide an overrun, since more letters or the terminator follow the prefix.
          auto tb = std::make_unique<unsigned short[]>(static_cast<std::size_t>(tn));
          auto pb = std::make_unique<unsigned short[]>(static_cast<std::size_t>(pn));
          std::copy(U(t), U(t) + tn, tb.get());
          std::copy(U(p), U(p) + pn, pb.get());
          // Runs through 0 to 7, which is each combination of the bits 1, 2 and 4.
          for (int flags = 0; flags < 8; ++flags) {
            fuzzy_search_result r = Fresh();
            // Misses are accepted, as many cut-off prefixes cannot match; only a hit has a score
            // to check.
            if (fuzzy_Arabic_match(tb.get(), tn, pb.get(), pn, &r, flags) == 1) {
              EXPECT_GE(r.score, 1);
              EXPECT_LE(r.score, 4);
            }
          }
          // The second offset starts at the first because a reversed pair is rejected. A text of 4
          // units gives 5+4+3+2+1 = 15 pairs, so 30 searches with both directions.
          for (int b = 0; b <= tn; ++b)
            for (int a = b; a <= tn; ++a)
              for (int back = 0; back < 2; ++back) {
                fuzzy_search_result r = Fresh();
                if (fuzzy_Arabic_search(tb.get(), tn, pb.get(), pn, &r, b, a, back) == 1) {
                  EXPECT_GE(r.start, 0);
                  EXPECT_LE(r.start, r.end);
                  EXPECT_LE(r.end, tn);
                }
              }
        }
}

} // namespace
