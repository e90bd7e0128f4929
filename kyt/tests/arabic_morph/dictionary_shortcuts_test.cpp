// The two shortcuts of a main dictionary against the general paths they
// stand for, call by call: searches that start past the first unit (from
// the iterators made at opening) must give the records of the engine's
// search from the root, and the entries of a small dictionary parsed at
// opening must give what parsing the value gives. Over the bulk lexicon's
// dictionaries and over damaged copies of a small one (which either fail
// to open or answer both ways alike).
#include <gtest/gtest.h>

#include <random>

#include "arabic_morph_fixtures.h"
#include "bulk_lexicon.h"

namespace {

using namespace arabic_morph_test;
using arab_dictionary::category_info;
using arab_dictionary::Dictionary;
using arab_dictionary::DictionaryEntry;
using qdtest::ArabicKind;

// Texts that start with letters the root has and has not, with units of
// the Arabic block and outside it, cut and continued spellings.
std::vector<std::u16string> Texts(const std::vector<std::u16string>& spellings, size_t n,
                                  uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::u16string> texts = {u"", u"\uFFFF", u"\u200B", u"\u0600", u"\u06FF"};
  const auto unit = [&]() -> char16_t {
    switch (random() % 6) {
    case 0: return static_cast<char16_t>(random() % 0x10000);
    case 1: return static_cast<char16_t>(0x0600 + random() % 256);
    default: return static_cast<char16_t>(0x0621 + random() % 42);
    }
  };
  while (texts.size() < n) {
    std::u16string t;
    if (random() % 3 && !spellings.empty()) {
      t = spellings[random() % spellings.size()];
      t.resize(random() % (t.size() + 1));
      if (random() % 2 && !spellings.empty()) t += spellings[random() % spellings.size()];
    }
    while (random() % 3) t += unit();
    if (random() % 10 == 0) t.insert(t.begin(), unit());
    texts.push_back(t);
  }
  return texts;
}

bool SameReading(const category_info& a, const category_info& b) {
  if (a.category != b.category || a.segment_count != b.segment_count ||
      a.vocalization_cookie != b.vocalization_cookie || a.gloss_cookie != b.gloss_cookie ||
      a.lemma_cookie != b.lemma_cookie || a.root_cookie != b.root_cookie ||
      a.unique_index != b.unique_index)
    return false;
  for (int s = 0; s < 4; ++s)
    if (a.segments[s].length != b.segments[s].length || a.segments[s].pos != b.segments[s].pos)
      return false;
  return true;
}

// What a reader of an entry sees: its count, identifier and readings.
void ExpectSameEntry(const DictionaryEntry& a, const DictionaryEntry& b, const std::string& where) {
  ASSERT_EQ(a.count, b.count) << where;
  ASSERT_EQ(a.unique_index, b.unique_index) << where;
  for (int i = 0; i < a.count; ++i)
    ASSERT_TRUE(SameReading(a.categories[i], b.categories[i])) << where << " reading " << i;
}

// Every search of every text, at several capacities and in single mode,
// through the dictionary's lookups and through the engine from the root.
void ExpectSearchesLikeTheRoot(const Dictionary& d, const std::vector<std::u16string>& texts) {
  for (const std::u16string& t : texts) {
    const auto* units = reinterpret_cast<const uint16_t*>(t.data());
    const auto length = static_cast<unsigned>(t.size());
    const std::string where = "text of " + std::to_string(t.size()) + " units starting " +
                              (t.empty() ? "-" : std::to_string(static_cast<unsigned>(t[0])));
    for (int capacity : {1, 2, 5, 32}) {
      QD_AR_WordInfo fast[32], slow[32];
      const int found = d.GetAllMatchesWordIds(units, length, fast, capacity);
      uint32_t count = static_cast<uint32_t>(capacity);
      int expected = 0;
      if (length > 0) {
        d.SearchFromTheRoot(units, length, slow, &count);
        expected = static_cast<int>(std::min<uint32_t>(count, static_cast<uint32_t>(capacity)));
      }
      ASSERT_EQ(found, expected) << where << " capacity " << capacity;
      for (int i = 0; i < found; ++i) {
        ASSERT_EQ(fast[i].length, slow[i].length) << where << " record " << i;
        ASSERT_EQ(fast[i].value_id, slow[i].value_id) << where << " record " << i;
        ASSERT_EQ(fast[i].value_key, slow[i].value_id) << where << " record " << i;
      }
    }
    DictionaryEntry fast_entry, slow_entry;
    const bool fast_found = d.Lookup(units, length, fast_entry);
    bool slow_found = false;
    if (length > 0) {
      QD_AR_WordInfo record{};
      d.SearchFromTheRoot(units, length, &record, nullptr);
      const uint16_t* value = d.GetValue(record.value_id);
      slow_found = static_cast<uint32_t>(record.length) == length && value;
      if (slow_found) d.ParseValue(value, record.value_id, slow_entry);
    }
    ASSERT_EQ(fast_found, slow_found) << where;
    if (fast_found) ExpectSameEntry(fast_entry, slow_entry, where);
  }
}

// Parse against ParseValue for every entry the texts reach, with its own
// identifier and value and with another's of either; the number of
// entries reached.
size_t ExpectParsesLikeTheValue(const Dictionary& d, const std::vector<std::u16string>& texts) {
  std::vector<uint32_t> ids;
  for (const std::u16string& t : texts) {
    QD_AR_WordInfo records[32];
    const int n = d.GetAllMatchesWordIds(reinterpret_cast<const uint16_t*>(t.data()),
                                         static_cast<unsigned>(t.size()), records, 32);
    for (int i = 0; i < n; ++i) ids.push_back(records[i].value_id);
  }
  for (size_t k = 0; k < ids.size(); ++k) {
    const uint32_t other = ids[(k * 7 + 3) % ids.size()];
    const struct {
      const uint16_t* value;
      uint32_t id;
    } cases[] = {{d.GetValue(ids[k]), ids[k]},
                 {d.GetValue(ids[k]), other},
                 {d.GetValue(other), ids[k]},
                 {d.GetValue(ids[k]), ids[k] + 1},
                 {nullptr, ids[k]}};
    for (const auto& c : cases) {
      DictionaryEntry fast, slow;
      d.Parse(c.value, c.id, fast);
      d.ParseValue(c.value, c.id, slow);
      ExpectSameEntry(fast, slow, "entry " + std::to_string(c.id));
    }
  }
  return ids.size();
}

std::vector<std::u16string> Spellings(const BulkLexicon& bulk, int kind) {
  std::vector<std::u16string> v;
  for (const auto& r : bulk.readings[kind]) v.push_back(r.first);
  return v;
}

TEST(ArabicDictionaryShortcuts, BulkDictionariesAnswerAsTheGeneralPaths) {
  const BulkLexicon bulk = MakeBulkLexicon(77, 3000, 10);
  OpenedDirectory o(bulk.lexicon);
  ASSERT_TRUE(o.AllOpen());
  std::vector<std::u16string> tokens = bulk.tokens;
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    const Dictionary& d = o.main[kind];
    EXPECT_TRUE(d.IndexesFirstUnits());
    // The affixes are few enough to be parsed at opening; the stems not.
    EXPECT_EQ(d.KeepsParsedEntries(), kind != 1);
    const std::vector<std::u16string> texts = Texts(Spellings(bulk, kind), 6000, 100 + kind);
    ExpectSearchesLikeTheRoot(d, texts);
    ExpectSearchesLikeTheRoot(d, tokens);
    EXPECT_GT(ExpectParsesLikeTheValue(d, texts), 1000u);
  }
}

TEST(ArabicDictionaryShortcuts, DamagedDictionariesAnswerAsTheGeneralPaths) {
  qdtest::ArabicLexicon lex;
  lex.Add(ArabicKind::kPrefix, u"", {{10, {}}});
  const std::u16string stems[] = {u"\u0643\u062A\u0628",       u"\u0643\u062A\u0627\u0628",
                                  u"\u0645\u0643\u062A\u0628", u"\u0643",
                                  u"\u0628\u064A\u062A",       u"\u0628"};
  for (size_t i = 0; i < std::size(stems); ++i)
    lex.Add(ArabicKind::kStem, stems[i],
            {{static_cast<uint16_t>(20 + i), {{1, 0x0618}}},
             {static_cast<uint16_t>(40 + i), {{1, 0x062C}}, u"\u064E"}});
  lex.Add(ArabicKind::kSuffix, u"", {{30, {}}});
  qdtest::TempDir dir;
  qdtest::ArabicDictionaryWriter writer(lex);
  const std::string image = writer.MainDictionary(ArabicKind::kStem);
  std::vector<std::u16string> spellings(std::begin(stems), std::end(stems));
  const std::vector<std::u16string> texts = Texts(spellings, 300, 5);
  std::mt19937 random(77);
  int opened = 0, parsed = 0;
  for (int round = 0; round < 400; ++round) {
    std::string bytes = image;
    for (int flips = 1 + random() % 3; flips > 0; --flips)
      bytes[random() % bytes.size()] ^= static_cast<char>(1 + random() % 255);
    const std::string path = dir.write("d.bin", bytes);
    Dictionary d;
    if (d.Initialize(path.c_str(), 2) != 1) continue;
    ++opened;
    parsed += d.KeepsParsedEntries();
    SCOPED_TRACE(round);
    ExpectSearchesLikeTheRoot(d, texts);
    ExpectParsesLikeTheValue(d, spellings);
  }
  EXPECT_GT(opened, 100);
  EXPECT_GT(parsed, 100);
}

} // namespace
