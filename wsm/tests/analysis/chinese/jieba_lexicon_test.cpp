// The Rook7 Chinese lexicon over all of jieba's words: exact lookups give
// every word's record back, and all-matches lookups at every position of
// random texts equal a brute-force prefix search of the word set.
#include "qd_chinese_dictionary.h"
#include "support/zh_fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <unordered_map>

namespace {

using WordInfo = QD_Dictionary::WordInfo;

std::unique_ptr<QD_Dictionary> OpenJieba() {
  int rc = 0;
  std::unique_ptr<QD_Dictionary> d(
      QD_ChineseDictionary::Create(qdwsmtest::JiebaLexiconPath().c_str(), false, rc));
  EXPECT_EQ(rc, 1);
  EXPECT_NE(dynamic_cast<QD_ZhR7Dictionary*>(d.get()), nullptr);
  return d;
}

const unsigned short* U(const std::u16string& s) {
  return reinterpret_cast<const unsigned short*>(s.data());
}

bool Skipped(char16_t u) {
  return u == 0x09 || u == 0x0A || u == 0x0D || u == 0x20 || u == 0x85 || u == 0xA0 ||
         u == 0x2028 || u == 0x3000;
}

TEST(JiebaLexicon, EveryWordAnswersFindExactWithItsRecord) {
  const auto dictionary = OpenJieba();
  const auto* zh = dynamic_cast<QD_ZhR7Dictionary*>(dictionary.get());
  ASSERT_NE(zh, nullptr);
  EXPECT_FALSE(zh->IsUserDictionary()); // it carries the system copyright
  size_t failures = 0;
  for (const auto& word : qdwsmtest::JiebaLexiconWords()) {
    WordInfo info{};
    unsigned count = 1;
    const std::vector<uint32_t> expected = qdtest::ZhValueRecord(word.senses);
    const bool found = dictionary->FindExact(U(word.text), static_cast<unsigned>(word.text.size()),
                                             nullptr, &info, count, nullptr);
    const bool same =
        found && count == 1 && info.length == word.text.size() && info.format == 2 &&
        !QD_ChineseWordInfo::IsUserDictionary(info) &&
        std::equal(expected.begin(), expected.end(), QD_ChineseWordInfo::Record(info));
    if (!same && ++failures <= 10) ADD_FAILURE() << "word " << failures << " of the list differs";
  }
  EXPECT_EQ(failures, 0u);
  EXPECT_GT(qdwsmtest::JiebaLexiconWords().size(), 340000u);
}

// Random texts of jieba words, spaces and punctuation; at every position
// the lookup's hits equal those of a brute-force search: every word of the
// set that the text spells from there, separators skipped inside, the hit
// ending after the word's last unit.
TEST(JiebaLexicon, FindAllMatchesEqualsBruteForcePrefixSearch) {
  const auto dictionary = OpenJieba();
  const auto& words = qdwsmtest::JiebaLexiconWords();
  std::unordered_map<std::u16string, const qdtest::ZhWord*> set;
  size_t longest = 0;
  for (const auto& w : words) {
    set.emplace(w.text, &w);
    longest = std::max(longest, w.text.size());
  }
  std::mt19937 random(44);
  const std::u16string fillers[] = {u" ", u"，", u"。", u"\u3000", u"!", u"\t", u"  "};
  size_t positions = 0, hits = 0;
  for (int sentence = 0; sentence < 300; ++sentence) {
    std::u16string text;
    const int n = 3 + random() % 10;
    for (int i = 0; i < n; ++i) {
      if (random() % 3 == 0) text += fillers[random() % std::size(fillers)];
      text += words[random() % words.size()].text;
    }
    for (size_t p = 0; p < text.size(); ++p) {
      // Brute force: (length, word) of every hit.
      std::set<std::pair<uint32_t, const qdtest::ZhWord*>> expected;
      std::u16string key;
      for (size_t e = p; e < text.size() && key.size() < longest; ++e) {
        if (Skipped(text[e])) continue;
        key.push_back(text[e]);
        if (const auto it = set.find(key); it != set.end())
          expected.insert({static_cast<uint32_t>(e + 1 - p), it->second});
      }
      WordInfo info[64];
      unsigned count = 64;
      const bool found = dictionary->FindAllMatches(
          U(text) + p, static_cast<unsigned>(text.size() - p), nullptr, info, count, nullptr);
      std::set<std::pair<uint32_t, const qdtest::ZhWord*>> actual;
      if (found) {
        for (unsigned i = 0; i < count; ++i) {
          // The hit's word is the text without its skipped units.
          std::u16string k;
          for (uint32_t j = 0; j < info[i].length; ++j)
            if (!Skipped(text[p + j])) k.push_back(text[p + j]);
          const auto it = set.find(k);
          ASSERT_NE(it, set.end());
          const std::vector<uint32_t> record = qdtest::ZhValueRecord(it->second->senses);
          EXPECT_TRUE(
              std::equal(record.begin(), record.end(), QD_ChineseWordInfo::Record(info[i])));
          EXPECT_EQ(info[i].format, 2u);
          actual.insert({info[i].length, it->second});
        }
      }
      EXPECT_EQ(actual, expected) << "sentence " << sentence << " position " << p;
      ++positions;
      hits += expected.size();
    }
  }
  EXPECT_GT(hits, positions); // most positions start several words
}

} // namespace
