// The long a of unvocalised text in the FBIS and BGN schemes: an alef
// after a letter is written as the scheme writes a long a (FBIS a, BGN ā),
// where it used to be dropped, so that names kept no vowel at all.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arabic_schemes_util.h"
#include "faker_names.h"
#include "hunspell_words.h"
#include "letter_engine_util.h"
#include "qd_kyt_arabic_schemes.h"

namespace {

using arabic_test::Transliterated;
using arabic_test::Utf16;

struct LongAlefCase {
  const char* word;
  const char* fbis_before; // what the schemes wrote while the alef was dropped
  const char* fbis;
  const char* bgn_before;
  const char* bgn;
};

TEST(ArabicLongAlef, UnvocalisedNames) {
  const LongAlefCase cases[] = {
      {"أزهار", "zhr", "zhar", "'zhr", "'zhār"},
      {"زياد", "zyd", "zyad", "zyd", "zyād"},
      // After a shadda; FBIS drops an ʿayn at the word's edge by design.
      {"علّام", "llm", "llam", "`llm", "`llām"},
      // A word-final alef after a consonant.
      {"أبا", "b", "ba", "'b", "'bā"},
      {"سماء", "sm", "sma", "sm'", "smā'"},
      {"بالكلب", "blklb", "balklb", "blklb", "bālklb"},
      {"عبد الرحمن", "bd al-rhmn", "bd al-rhmn", "`bd Ar rḩmn", "`bd Ar rḩmn"},
      // The silent alef after the plural waw of a verb stays unwritten.
      {"كتبوا", "ktbw", "ktbw", "ktbw", "ktbw"},
      // Vocalised text kept its long vowels already.
      {"كِتَاب", "kitab", "kitab", "kitāb", "kitāb"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Transliterated(ARTRANS_SCHEME_FBIS, Utf16(c.word)), c.fbis) << c.word;
    EXPECT_EQ(Transliterated(ARTRANS_SCHEME_BGN, Utf16(c.word)), c.bgn) << c.word;
  }
}

size_t Count(const std::u16string& text, char16_t unit) {
  size_t n = 0;
  for (char16_t u : text) n += u == unit;
  return n;
}

// Over the Arabic word list and the faker names: every alef after a letter, other than the
// silent one after a final waw, one with a mark of its own and the first
// letter of a noun after the article, gets a vowel of its own in both schemes.
TEST(ArabicLongAlef, EveryMedialAlefOfTheWordListIsWritten) {
  std::vector<std::string> words;
  ASSERT_NO_THROW(words = qdtest::ReadHunspellWords("ar", "hunspell-ar"));
  // And the words of the faker names, where nearly every alef was lost.
  for (const std::u16string& name : qdtest::FakerNames({"ar_SA", "ar_AA", "ar_PS"})) {
    for (size_t start = 0; start < name.size();) {
      const size_t end = std::min(name.find(u' ', start), name.size());
      if (end > start) words.push_back(arabic_test::Utf8(name.substr(start, end - start)));
      start = end + 1;
    }
  }
  size_t checked = 0;
  for (const std::string& utf8 : words) {
    const std::u16string word = Utf16(utf8);
    size_t alefs = 0;
    for (size_t i = 1; i < word.size(); ++i) {
      const char16_t before = word[i - 1];
      if (word[i] != u'\u0627' || before < u'\u0621' || before > u'\u064A' || before == u'\u0640')
        continue;
      if (i == 2 && word[0] == u'\u0627' && word[1] == u'\u0644') continue; // al- + alef
      if (before == u'\u0648' && i + 1 == word.size()) continue;            // katabu
      if (i + 1 < word.size() && word[i + 1] >= u'\u064B' && word[i + 1] <= u'\u0652')
        continue; // an alef with its own mark, as the tanwin of -an
      ++alefs;
    }
    if (alefs == 0) continue;
    ++checked;
    const std::u16string fbis = Utf16(Transliterated(ARTRANS_SCHEME_FBIS, word));
    const std::u16string bgn = Utf16(Transliterated(ARTRANS_SCHEME_BGN, word));
    // The article writes one a of its own.
    const size_t article = word.rfind(u"\u0627\u0644", 0) == 0 ? 1 : 0;
    EXPECT_GE(Count(fbis, u'a'), alefs + article) << utf8 << " FBIS " << arabic_test::Utf8(fbis);
    EXPECT_GE(Count(bgn, u'\u0101'), alefs) << utf8 << " BGN " << arabic_test::Utf8(bgn);
  }
  EXPECT_GT(checked, 10000u);
}

} // namespace
