// Three-syllable person names: the surname table, the given-name list, and
// a measurement over the ko_KR names of python3-fake-factory.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/person_names.h"
#include "faker_names.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testtext::K;

TEST(PersonNames, WeightOfWords) {
  struct Case {
    const char* utf8;
    std::int32_t weight;
  };
  const Case cases[] = {
      {"김민아", 9926}, // a listed pair
      {"김예지", 9926}, // a whole given name
      {"김민수", 0},    // 수 is no listed last syllable
      {"이순이", 6797}, {"박소라", 3895}, {"정서여", 2231},
      {"간경아", 2},    {"궁민아", 0}, // frequency 1
      {"섞민아", 0},                   // a negative entry
      {"학민아", 0},                   // frequency 0
      {"김민아가", 0},  {"김민", 0},      {"김", 0},
      {"", 0},          {"김아민", 0}, // the pair in the wrong order
  };
  for (const Case& c : cases) {
    const std::string text = K(c.utf8);
    EXPECT_EQ(PersonNameWeight(text.c_str()), c.weight) << c.utf8;
  }
  EXPECT_EQ(PersonNameWeight(nullptr), 0);
  // Cut texts: a lone lead byte, or a third syllable without its trail.
  EXPECT_EQ(PersonNameWeight("\xB1"), 0);
  const std::string cut = K("김민") + "\xBE";
  EXPECT_EQ(PersonNameWeight(cut.c_str()), 0);
  EXPECT_FALSE(IsNameLikeGivenPair(cut.c_str()));
  EXPECT_FALSE(IsNameLikeGivenPair(nullptr));
  const std::string ascii = "ab" + K("민아");
  EXPECT_FALSE(IsNameLikeGivenPair(ascii.c_str()));
  EXPECT_EQ(PersonNameWeight(ascii.c_str()), 0);
}

TEST(PersonNames, TableEntries) {
  const std::int32_t* table = SurnameFrequencyTable();
  int positive = 0;
  int negative = 0;
  std::int64_t sum = 0;
  for (int i = 0; i < kSurnameTableSize; ++i) {
    positive += table[i] > 0;
    negative += table[i] < 0;
    sum += table[i];
  }
  // The list holds 128 entries that are not 0: 123 positive, 5 negative.
  EXPECT_EQ(positive, 123);
  EXPECT_EQ(negative, 5);
  // The sum of the list as written out: 45,924 over the positive entries,
  // -33 over the negative ones.
  EXPECT_EQ(sum, 45924 - 33);
  struct Entry {
    const char* utf8;
    std::int32_t count;
  };
  const Entry entries[] = {{"김", 9926}, {"이", 6797}, {"상", 2},  {"화", 1},  {"궁", 1},
                           {"섞", -1},   {"삯", -3},   {"젠", -3}, {"홱", -8}, {"낫", -18},
                           {"학", 0},    {"가", 9},    {"힝", 0},  {"각", 0}};
  for (const Entry& e : entries) {
    const std::string text = K(e.utf8);
    EXPECT_EQ(
        SurnameFrequency(static_cast<unsigned char>(text[0]), static_cast<unsigned char>(text[1])),
        e.count)
        << e.utf8;
  }
  // Outside the Hangul block.
  EXPECT_EQ(SurnameFrequency(0xAF, 0xA1), 0);
  EXPECT_EQ(SurnameFrequency(0xC9, 0xA1), 0);
  EXPECT_EQ(SurnameFrequency(0xB1, 0xA0), 0);
  EXPECT_EQ(SurnameFrequency(0xB1, 0xFF), 0);
  EXPECT_EQ(SurnameFrequency('a', 'b'), 0);
}

std::string Utf8(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

TEST(PersonNames, ShareOfFakerNames) {
  const qdtest::FakerNameLists lists = qdtest::FakerPersonNameLists("ko_KR");
  ASSERT_FALSE(lists.lastNames.empty());
  ASSERT_FALSE(lists.firstNames.empty());
  std::string joined;
  for (const std::u16string& last : lists.lastNames) {
    for (const std::u16string& first : lists.firstNames) {
      if (last.size() + first.size() == 3) {
        joined += Utf8(last + first) + "\n";
      }
    }
  }
  // One conversion for all names keeps the run short.
  std::istringstream names(K(joined));
  std::string name;
  int total = 0;
  int recognised = 0;
  while (std::getline(names, name)) {
    ++total;
    recognised += PersonNameWeight(name.c_str()) > 1;
  }
  ASSERT_GT(total, 0);
  std::cout << "three-syllable ko_KR names recognised: " << recognised << " of " << total << " ("
            << 100.0 * recognised / total << "%)\n";
}

} // namespace
} // namespace qd::hwr::engine
