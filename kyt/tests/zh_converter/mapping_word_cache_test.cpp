// The converter's table of mapping lookups against the dictionary it stands
// in for, lookup by lookup: words of the dictionaries and words that are
// not there, over a small alphabet so that words share prefixes, slots are
// fought over and the two dictionaries hold many of the same words.
#include "zh_converter/mapping_dictionary.h"
#include "zh_converter/mapping_word_cache.h"
#include "zh_converter/zh_converter_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using qd::kyt::internal::x_MappingWordCache;

std::u16string RandomWord(std::mt19937& rng, unsigned longest) {
  static const char16_t kAlphabet[] = u"软件头发中国东西";
  std::uniform_int_distribution<unsigned> length(1, longest), unit(0, 7);
  std::u16string word(length(rng), u' ');
  for (char16_t& u : word) u = kAlphabet[unit(rng)];
  return word;
}

bool SameRecord(const QD_Dictionary::WordInfo& a, const QD_Dictionary::WordInfo& b) {
  return a.length == b.length && a.entryIndex == b.entryIndex && a.value == b.value &&
         a.format == b.format && a.userWord == b.userWord && a.flag1 == b.flag1 &&
         a.flag2 == b.flag2 && a.setIndex == b.setIndex;
}

std::unique_ptr<QD_MappingDictionary> OpenMapping(const std::string& name,
                                                  const std::set<std::u16string>& keys) {
  std::vector<qdtest::ZhMapping> entries;
  for (const std::u16string& key : keys)
    entries.push_back({key, key + u"x", key.size() % 3 ? key : u""});
  int rc = 0;
  std::unique_ptr<QD_MappingDictionary> dictionary(
      QD_MappingDictionary::Create(qdkyttest::MappingFile(name, entries).c_str(), rc));
  EXPECT_EQ(rc, 1);
  return dictionary;
}

TEST(ZhMappingWordCache, AnswersAsTheDictionaryDoes) {
  std::mt19937 rng(89);
  std::set<std::u16string> keysA, keysB;
  while (keysA.size() < 3000) keysA.insert(RandomWord(rng, 8));
  while (keysB.size() < 3000) keysB.insert(RandomWord(rng, 8));
  const auto a = OpenMapping("cache_a.bin", keysA);
  const auto b = OpenMapping("cache_b.bin", keysB);
  ASSERT_TRUE(a && b);

  // Lookups repeat a pool of words, as running text repeats its words.
  std::vector<std::u16string> pool(keysA.begin(), keysA.end());
  for (int i = 0; i < 3000; ++i) pool.push_back(RandomWord(rng, 9));
  pool.push_back(u"");
  std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
  std::bernoulli_distribution second(0.3);

  x_MappingWordCache cache;
  unsigned found = 0, missed = 0;
  for (int i = 0; i < 200000; ++i) {
    const std::u16string& word = pool[pick(rng)];
    const QD_MappingDictionary& dictionary = second(rng) ? *b : *a;
    const unsigned short* text = word.empty() && i % 2 ? nullptr : qdkyttest::U(word);
    QD_Dictionary::WordInfo expected{}, got{};
    std::memset(&expected, 0x5A, sizeof expected);
    std::memset(&got, 0x5A, sizeof got);
    const bool want = x_MappingWordCache::LookUp(dictionary, text, word.size(), expected);
    const bool have = cache.FindExact(dictionary, text, word.size(), got);
    ASSERT_EQ(have, want) << "lookup " << i << " of a word of " << word.size() << " units";
    // Every field: either the record the dictionary wrote or, for a word
    // it does not hold, the caller's untouched.
    ASSERT_TRUE(SameRecord(got, expected)) << "lookup " << i;
    (want ? found : missed) += 1;
    if (want) {
      QD_MappingDictionary::VariantView view;
      ASSERT_TRUE(QD_MappingDictionary::GetVariant(got, 0, view));
      ASSERT_EQ(view.count, word.size() + 1);
      ASSERT_EQ(view.At(view.count - 1), u'x');
    }
  }
  // Both kinds of answer came up often, from the table and from the
  // dictionary.
  EXPECT_GT(found, 50000u);
  EXPECT_GT(missed, 50000u);
}

} // namespace
