// Brute-force answers for trie dictionary lookups over a word list, and
// random words over a mixed-script alphabet.
#ifndef QD_TESTS_TRIE_TRIE_ORACLE_H
#define QD_TESTS_TRIE_TRIE_ORACLE_H

#include "qd_dictionary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace trietest {

// Latin, accented Latin, Cyrillic, Greek, kana and CJK letters, with some
// spread so that every level encoding is exercised.
// alphabet_size limits the letters to the first ones (0: all).
inline std::vector<std::u16string> RandomWords(unsigned seed, size_t n, size_t max_length,
                                               size_t alphabet_size = 0) {
  static const char16_t alphabet[] =
      u"abcdefghijklmnopqrstuvwxyz\u00e9\u00fc\u0410\u0436"
      u"\u044f\u03b1\u03c9\u3042\u30ab\u4e00\u4e8c\u9f8d";
  size_t letters = sizeof alphabet / sizeof alphabet[0] - 1;
  if (alphabet_size && alphabet_size < letters) letters = alphabet_size;
  std::mt19937 rng(seed);
  std::vector<std::u16string> words;
  for (size_t i = 0; i < n; ++i) {
    std::u16string w;
    const size_t len = 1 + rng() % max_length;
    // Mostly the first few letters, so that words share prefixes.
    for (size_t k = 0; k < len; ++k) w += alphabet[rng() % 3 ? rng() % 6 : rng() % letters];
    words.push_back(w);
  }
  return words;
}

// Words with their data words; a repeated word keeps its first data word.
class Oracle {
 public:
  void Add(const std::u16string& word, uint32_t data) { words_.emplace(word, data); }

  // {length, data} of every word that starts text, shortest first, skipping
  // the units in filter (which count inside a match).
  std::vector<std::pair<unsigned, uint32_t>> Prefixes(const std::u16string& text,
                                                      const std::u16string& filter = u"") const {
    std::vector<std::pair<unsigned, uint32_t>> out;
    std::u16string kept;
    for (size_t i = 0; i < text.size(); ++i) {
      if (filter.find(text[i]) != std::u16string::npos) continue;
      kept += text[i];
      auto it = words_.find(kept);
      if (it != words_.end()) out.push_back({static_cast<unsigned>(i + 1), it->second});
    }
    return out;
  }
  bool Exact(const std::u16string& text, const std::u16string& filter, uint32_t& data) const {
    std::u16string kept;
    for (char16_t c : text)
      if (filter.find(c) == std::u16string::npos) kept += c;
    auto it = words_.find(kept);
    if (it == words_.end()) return false;
    data = it->second;
    return true;
  }
  const std::map<std::u16string, uint32_t>& words() const { return words_; }

 private:
  std::map<std::u16string, uint32_t> words_;
};

inline uint32_t DataWord(const QD_Dictionary::WordInfo& info) {
  uint32_t w;
  std::memcpy(&w, info.value, 4);
  return w;
}

inline const unsigned short* Units(const std::u16string& s) {
  return reinterpret_cast<const unsigned short*>(s.data());
}

// Checks the three finds of dictionary against the oracle for text.
inline void ExpectLikeOracle(const QD_Dictionary& dictionary, const Oracle& oracle,
                             const std::u16string& text, const QD_LookupOptions* options,
                             const std::u16string& filter) {
  SCOPED_TRACE(testing::Message() << "text of " << text.size() << " units");
  const auto prefixes = oracle.Prefixes(text, filter);
  QD_Dictionary::WordInfo info[64];
  unsigned count = 64;
  const unsigned n = static_cast<unsigned>(text.size());
  // All matches, also with a capacity smaller than the number of matches.
  bool found = dictionary.FindAllMatches(Units(text), n, nullptr, info, count, options);
  ASSERT_EQ(found, !prefixes.empty());
  ASSERT_EQ(count, prefixes.size());
  for (unsigned i = 0; i < count; ++i) {
    EXPECT_EQ(info[i].length, prefixes[i].first);
    EXPECT_EQ(DataWord(info[i]), prefixes[i].second);
  }
  if (prefixes.size() > 1) {
    count = 1;
    EXPECT_TRUE(dictionary.FindAllMatches(Units(text), n, nullptr, info, count, options));
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(info[0].length, prefixes[0].first);
  }
  count = 0;
  found = dictionary.FindLongest(Units(text), n, nullptr, info, count, options);
  ASSERT_EQ(found, !prefixes.empty());
  if (found) {
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(info[0].length, prefixes.back().first);
    EXPECT_EQ(DataWord(info[0]), prefixes.back().second);
  }
  uint32_t data = 0;
  const bool exact = oracle.Exact(text, filter, data);
  count = 0;
  ASSERT_EQ(dictionary.FindExact(Units(text), n, nullptr, info, count, options), exact);
  if (exact) {
    EXPECT_EQ(info[0].length, n);
    EXPECT_EQ(DataWord(info[0]), data);
  }
}

} // namespace trietest

#endif
