// The BGN normaliser: the place and person names of its romanisation rules,
// English words, the capacities of its plain functions and the per-thread
// UTF-8 result.
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "arabic/bgn_to_msa.h"
#include "letter_engine_util.h"
#include "qd_kyt_arabic_rev_transliterate.h"

namespace {

using arabic_test::Units;
using arabic_test::Utf16;
using arabic_test::Utf8;

// The flag starts as true, so a false result proves that the converter wrote it and did not merely
// leave it alone. The returned count must equal the size of the result string.
std::string Msa(const std::string& bgn, bool* english = nullptr) {
  const std::u16string source = Utf16(bgn);
  qd_ustring result;
  bool flag = true;
  const int n = qd::kyt::internal::BGNToMSAUnicode(Units(source), result, &flag);
  EXPECT_EQ(n, static_cast<int>(result.size()));
  if (english != nullptr) *english = flag;
  return Utf8(std::u16string(result.begin(), result.end()));
}

// The article is joined to its noun: "Al Başrah" becomes one word with a sukun on the lam. Before
// a sun letter the assimilated consonant turns back into lam and the noun takes a shadda, so "Ash
// Shām" is alef, fatha, lam, sheen, shadda and the rest.
TEST(BGNToMSA, NamesOfTheRomanisation) {
  const struct {
    const char* bgn;
    const char16_t* arabic;
  } cases[] = {
      {"Muḩammad", u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F"},
      {"Al Başrah", u"\u0627\u064E\u0644\u0652\u0628\u064E\u0635\u0652\u0631\u064E\u0629"},
      {"Madīnat al Başrah",
       u"\u0645\u064E\u062F\u0650\u064A\u0646\u064E\u0629 "
       u"\u0627\u064E\u0644\u0652\u0628\u064E\u0635\u0652\u0631\u064E\u0629"},
      {"Ash Shām", u"\u0627\u064E\u0644\u0634\u0651\u064E\u0627\u0645"},
      {"Az̧ Z̧ahrān", u"\u0627\u064E\u0644\u0638\u0651\u064E\u0647\u0652\u0631\u064E\u0627\u0646"},
      {"Al Amīr", u"\u0627\u064E\u0644\u0623\u064E\u0645\u0650\u064A\u0631"},
      {"Salām", u"\u0633\u064E\u0644\u0627\u064E\u0645"},
      {"‘Abdullah",
       u"\u0639\u064E\u0628\u0652\u062F \u0627\u064E\u0644\u0644\u0651\u064E\u0670\u0647"},
      {"Allāh", u"\u0627\u064E\u0644\u0644\u0651\u064E\u0670\u0647"},
      {"Abu", u"\u0623\u064E\u0628\u064F\u0648"},
      {"Ali", u"\u0639\u064E\u0644\u0650"},
      {"Ţāha", u"\u0637\u064E\u0647\u064E"},
      {"Ţūr-e Sīnā", u"\u0637\u064F\u0648\u0631\u0650 \u0633\u0650\u064A\u0646\u064E\u0627"},
      {"Pā-i Kūh", u"\u067E\u064E\u0627\u0626\u0650\u064A \u0643\u064F\u0648\u0647"},
  };
  for (const auto& c : cases) {
    bool english = true;
    EXPECT_EQ(Msa(c.bgn, &english), Utf8(c.arabic)) << c.bgn;
    EXPECT_FALSE(english) << c.bgn;
  }
}

TEST(BGNToMSA, EnglishWordsStayLatin) {
  bool english = false;
  EXPECT_EQ(Msa("The Nile River", &english), "the nile river");
  EXPECT_TRUE(english);
  // English output is in lower case here, and the two spaces shrink to one.
  EXPECT_EQ(Msa("North  Road", &english), "north road");
  EXPECT_TRUE(english);
  // Words written with ch and an initial g are found too.
  EXPECT_EQ(Msa("Great Chief", &english), "Great Cief");
  EXPECT_TRUE(english);
  EXPECT_EQ(Msa("", &english), "");
  EXPECT_FALSE(english);
  // A lone space comes back unchanged, yet it does not count as English, just like the empty
  // string.
  EXPECT_EQ(Msa(" ", &english), " ");
  EXPECT_FALSE(english);
}

TEST(BGNToMSA, CapacitiesOfThePlainFunctions) {
  const std::u16string name = Utf16("Muḩammad");
  uint16_t out[16];
  std::fill(std::begin(out), std::end(out), 0xAAAA);
  bool english = true;
  // Capacity 1 has room for the terminator alone: the count is 0, the first unit is cleared and
  // the second keeps its filler.
  EXPECT_EQ(BGNToMSA(Units(name), out, 1, &english), 0);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 0xAAAA);
  // With no capacity even a terminator would be an overrun, so all three functions must return 0
  // and leave the buffers as they were.
  for (int capacity : {0, -5}) {
    out[0] = 0xAAAA;
    EXPECT_EQ(BGNToMSA(Units(name), out, capacity, nullptr), 0);
    EXPECT_EQ(out[0], 0xAAAA);
    char bytes[2] = {'x', 'x'};
    EXPECT_EQ(UTF8ToUCS2("abc", out, capacity), 0);
    EXPECT_EQ(UCS2ToUTF8(Units(name), bytes, capacity), 0);
    EXPECT_EQ(out[0], 0xAAAA);
    EXPECT_EQ(bytes[0], 'x');
  }
  // The capacity includes the terminator: 4 gives three units of text and a zero at index 3.
  EXPECT_EQ(BGNToMSA(Units(name), out, 4, nullptr), 3);
  EXPECT_EQ(out[3], 0);
  // The encoders cut at whole characters.
  EXPECT_EQ(UTF8ToUCS2("a\xF0\x9F\x98\x80", out, 3), 1); // no half of a surrogate pair
  char bytes[8];
  const std::u16string arabic = u"\u0645\u062D";
  // Each of the two letters takes two bytes. Capacity 4 leaves three for text, so one letter fits;
  // capacity 5 leaves four, enough for both.
  EXPECT_EQ(UCS2ToUTF8(Units(arabic), bytes, 4), 2);
  EXPECT_STREQ(bytes, "\xD9\x85");
  EXPECT_EQ(UCS2ToUTF8(Units(arabic), bytes, 5), 4);
}

TEST(BGNToMSA, Utf8ResultIsCutAtAWholeCharacterAndKeptPerThread) {
  // 60 words of several two-byte letters each: far over 249 bytes.
  std::string long_name;
  for (int i = 0; i < 60; ++i) long_name += "Muḩammad ";
  const char* cut = BGNToMSAU8(long_name.c_str(), nullptr);
  const size_t n = std::strlen(cut);
  EXPECT_LE(n, 249u);
  // The lower bound shows that the cut drops no more than it must from the long name.
  EXPECT_GE(n, 240u);
  // Valid UTF-8 throughout: it converts back without loss.
  EXPECT_EQ(Utf8(Utf16(cut)), std::string(cut));
  EXPECT_EQ(Utf8(Utf16(std::string(cut))).size(), n);

  const std::string names[] = {"Al Başrah", "Ash Shām", "Salām", "Muḩammad"};
  std::string expected[4];
  // Each result is copied into a string at once, because the next call on this thread may reuse
  // the storage behind the pointer.
  for (int i = 0; i < 4; ++i) expected[i] = BGNToMSAU8(names[i].c_str(), nullptr);
  std::vector<std::thread> threads;
  // Each thread writes only its own element of a plain array, and the values are read after the
  // joins, so no lock is needed.
  bool same[4] = {true, true, true, true};
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int k = 0; k < 300; ++k) {
        const char* r = BGNToMSAU8(names[t].c_str(), nullptr);
        // Yielding between the call and the comparison gives the other threads, which convert
        // different names, a chance to overwrite a buffer that was shared by mistake.
        std::this_thread::yield();
        if (expected[t] != r) same[t] = false;
      }
    });
  for (auto& th : threads) th.join();
  for (bool s : same) EXPECT_TRUE(s);
}

} // namespace
