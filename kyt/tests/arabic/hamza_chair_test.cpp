// The hamza seat rules, case by case: each word is given with the place of
// its hamza, and the seat the rules choose for it there.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arabic/hamza_chair.h"
#include "letter_engine_util.h"

namespace {

using qd::kyt::internal::HamzaChair;

struct SeatCase {
  const char* what;
  std::u16string word; // the hamza is the unit written U+0621 at `at`
  size_t at;
  char16_t seat;
  bool fused;
};

TEST(HamzaChair, SeatTable) {
  const SeatCase cases[] = {
      // Word-final after a short vowel or a consonant.
      {"final after fatha (bada')", u"\u0628\u064E\u062F\u064E\u0621", 4, u'\u0623', false},
      {"final after damma (tabattu')", u"\u062A\u064E\u0628\u064F\u0621", 4, u'\u0624', false},
      {"final after kasra (shati')", u"\u0634\u064E\u0627\u0637\u0650\u0621", 5, u'\u0626', false},
      {"final after sukun (bur')", u"\u0628\u064F\u0631\u0652\u0621", 4, u'\u0621', false},
      {"final with own vowel after fatha", u"\u0628\u064E\u062F\u064E\u0621\u064E", 4, u'\u0623',
       false},
      // After a long vowel, with its own vowel.
      {"after long a (sama'un)", u"\u0633\u064E\u0645\u064E\u0627\u0621\u064C", 5, u'\u0621',
       false},
      {"after long u (suu'un)", u"\u0633\u064F\u0648\u0621\u064C", 3, u'\u0621', false},
      {"after long i (bari'un)", u"\u0628\u064E\u0631\u0650\u064A\u0621\u064C", 5, u'\u0621',
       false},
      {"after long a and sukun", u"\u0633\u064E\u0627\u0652\u0621\u064C", 4, u'\u0621', false},
      // Fusion with fatha and alef.
      {"word start, fatha, alef", u"\u0621\u064E\u0627\u0645\u064E\u0646\u064E", 0, u'\u0622',
       true},
      {"after sukun, fatha, alef", u"\u0645\u064E\u0631\u0652\u0621\u064E\u0627\u0629", 4,
       u'\u0622', true},
      // Medial hamza: the stronger vowel.
      {"kasra after fatha (sa'ima)", u"\u0633\u064E\u0621\u0650\u0645\u064E", 2, u'\u0626', false},
      {"damma after fatha (ra'ufa)", u"\u0631\u064E\u0621\u064F\u0641\u064E", 2, u'\u0624', false},
      {"fatha after fatha (sa'ala)", u"\u0633\u064E\u0621\u064E\u0644\u064E", 2, u'\u0623', false},
      {"fatha after damma (su'ila)", u"\u0633\u064F\u0621\u064E\u0644\u064E", 2, u'\u0624', false},
      {"fatha after kasra (mi'atun)", u"\u0645\u0650\u0621\u064E\u0629\u064C", 2, u'\u0626', false},
      {"sukun after fatha (ra'sun)", u"\u0631\u064E\u0621\u0652\u0633\u064C", 2, u'\u0623', false},
      {"sukun after damma (mu'minun)", u"\u0645\u064F\u0621\u0652\u0645\u0650\u0646\u064C", 2,
       u'\u0624', false},
      {"sukun after kasra (bi'run)", u"\u0628\u0650\u0621\u0652\u0631\u064C", 2, u'\u0626', false},
      {"kasra then yeh", u"\u0633\u064E\u0621\u0650\u064A\u0631", 2, u'\u0626', false},
      // A letter directly after the hamza: the rules do not decide.
      {"hamza then a consonant", u"\u0633\u064E\u0621\u0644\u064E", 2, u'\u0621', false},
      {"yeh-hamza then a consonant", u"\u0633\u064E\u0626\u0644\u064E", 2, u'\u0626', false},
      // A shadda after the hamza is passed over.
      {"shadda then fatha (ra''asa)", u"\u0631\u064E\u0621\u0651\u064E\u0633\u064E", 2, u'\u0623',
       false},
  };
  for (const auto& c : cases) {
    const auto* w = reinterpret_cast<const uint16_t*>(c.word.data());
    bool fused = !c.fused;
    EXPECT_EQ(HamzaChair(w, w + c.at, w + c.word.size(), &fused), c.seat) << c.what;
    EXPECT_EQ(fused, c.fused) << c.what;
  }
}

TEST(HamzaChair, NeverReadsPastTheEnd) {
  // Each word sits at the end of an exactly sized heap block (the sanitizer
  // build would report a read beyond it), and the end given to the rules is
  // cut at every place after the hamza: what lies beyond must not matter.
  const std::u16string word = u"\u0633\u064E\u0621\u064E\u0627\u0644\u064E";
  for (size_t end = 3; end <= word.size(); ++end) {
    std::vector<uint16_t> block(word.begin(), word.begin() + static_cast<long>(end));
    bool fused = true;
    const uint16_t seat = HamzaChair(block.data(), block.data() + 2, block.data() + end, &fused);
    if (end == 3) {
      EXPECT_EQ(seat, 0x0623) << "a hamza ending the text after fatha";
    }
    if (end >= 5) {
      EXPECT_EQ(seat, 0x0622);
      EXPECT_TRUE(fused);
    }
  }
  // A hamza at or past the end, or before the word, is not read at all.
  const uint16_t one[1] = {0x0621};
  bool fused = true;
  EXPECT_EQ(HamzaChair(one, one + 1, one + 1, &fused), 0);
  EXPECT_FALSE(fused);
  EXPECT_EQ(HamzaChair(one + 1, one, one + 1, &fused), 0);
  EXPECT_EQ(HamzaChair(one, one, one + 1, nullptr), 0x0621);
}

} // namespace
