// The lexicon built from IPADIC entries: its mapping of inflected forms to
// stems and endings, checked on a few hand-written entries, and the
// lattice's joins that put the forms and their dictionary forms back
// together when the segmenter runs over it.
#include "ipadic_segmenter.h"
#include "zh_manpage_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using qdtest::IpadicEntry;
using qdtest::JaAnalysis;

// An entry as IPADIC writes it: surface, cost, then the features.
IpadicEntry Entry(std::u16string surface, int cost, std::vector<std::u16string> features) {
  IpadicEntry e;
  e.surface = std::move(surface);
  e.cost = cost;
  e.features = std::move(features);
  return e;
}

IpadicEntry Verb(std::u16string surface, std::u16string type, std::u16string base, int cost = 0) {
  return Entry(std::move(surface), cost,
               {u"動詞", u"自立", u"*", u"*", std::move(type), u"*", std::move(base)});
}
IpadicEntry Adjective(std::u16string surface, std::u16string base) {
  return Entry(std::move(surface), 0,
               {u"形容詞", u"自立", u"*", u"*", u"形容詞・アウオ段", u"*", std::move(base)});
}
IpadicEntry Other(std::u16string surface, std::u16string pos1, std::u16string pos2 = u"*",
                  std::u16string pos3 = u"*", std::u16string pos4 = u"*",
                  std::u16string type = u"*") {
  return Entry(std::move(surface), 8000,
               {std::move(pos1), std::move(pos2), std::move(pos3), std::move(pos4), std::move(type),
                u"*", u"*"});
}

std::vector<IpadicEntry> SmallIpadic() {
  std::vector<IpadicEntry> v;
  for (const char16_t* f : {u"書く", u"書か", u"書き", u"書い", u"書け", u"書こ"})
    v.push_back(Verb(f, u"五段・カ行イ音便", u"書く", 4000));
  for (const char16_t* f : {u"読む", u"読ま", u"読み", u"読ん"})
    v.push_back(Verb(f, u"五段・マ行", u"読む", 6000));
  for (const char16_t* f : {u"食べる", u"食べ", u"食べれ", u"食べろ"})
    v.push_back(Verb(f, u"一段", u"食べる", 2000));
  for (const char16_t* f : {u"愛する", u"愛し", u"愛さ"})
    v.push_back(Verb(f, u"サ変・−スル", u"愛する"));
  for (const char16_t* f : {u"する", u"し", u"さ"}) v.push_back(Verb(f, u"サ変・スル", u"する"));
  v.push_back(
      Entry(u"す", 0, {u"動詞", u"自立", u"*", u"*", u"サ変・スル", u"文語基本形", u"する"}));
  for (const char16_t* f : {u"来る", u"来", u"くる", u"き"})
    v.push_back(Verb(f, u"カ変・来ル", u"来る"));
  v.push_back(Verb(u"やってくる", u"カ変・クル", u"やってくる"));
  for (const char16_t* f : {u"高い", u"高かっ", u"高く", u"高"}) v.push_back(Adjective(f, u"高い"));
  v.push_back(Other(u"ます", u"助動詞", u"*", u"*", u"*", u"特殊・マス"));
  v.push_back(Other(u"た", u"助動詞", u"*", u"*", u"*", u"特殊・タ"));
  v.push_back(Other(u"だ", u"助動詞", u"*", u"*", u"*", u"特殊・タ"));
  v.push_back(Other(u"です", u"助動詞", u"*", u"*", u"*", u"特殊・デス"));
  v.push_back(Other(u"本", u"名詞", u"一般"));
  v.push_back(Other(u"東京", u"名詞", u"固有名詞", u"地域", u"一般"));
  v.push_back(Other(u"都", u"名詞", u"接尾", u"地域"));
  v.push_back(Other(u"田中", u"名詞", u"固有名詞", u"人名", u"姓"));
  v.push_back(Other(u"さん", u"名詞", u"接尾", u"人名"));
  v.push_back(Other(u"勉強", u"名詞", u"サ変接続"));
  v.push_back(Other(u"静か", u"名詞", u"形容動詞語幹"));
  v.push_back(Other(u"三", u"名詞", u"数"));
  v.push_back(Other(u"冊", u"名詞", u"接尾", u"助数詞"));
  v.push_back(Other(u"を", u"助詞", u"格助詞", u"一般"));
  v.push_back(Other(u"て", u"助詞", u"接続助詞"));
  v.push_back(Other(u"は", u"助詞", u"係助詞"));
  v.push_back(Other(u"とても", u"副詞", u"一般"));
  v.push_back(Other(u"お", u"接頭詞", u"名詞接続"));
  v.push_back(Other(u"。", u"記号", u"句点"));
  v.push_back(Other(u"a b", u"名詞", u"一般"));
  return v;
}

struct Rec {
  uint32_t pos, subpos, conjug, flags;
  bool operator==(const Rec& o) const {
    return pos == o.pos && subpos == o.subpos && conjug == o.conjug && flags == o.flags;
  }
};

std::vector<Rec> Records(const std::vector<JaAnalysis>& v) {
  std::vector<Rec> out;
  for (const JaAnalysis& a : v) out.push_back({a.pos, a.subpos, a.conjug, a.flags});
  return out;
}

TEST(IpadicLexicon, FormsBecomeStemsAndEndings) {
  const auto words = qdtest::IpadicJaWords(SmallIpadic());
  struct Case {
    std::u16string text;
    std::vector<Rec> records;
  };
  const Case cases[] = {
      // Five-row stems of class K and M; the frequency class of cost 4000.
      {u"書", {{0x100000, 0, 0x4, 0x4}}},
      {u"読", {{0x100000, 0, 0x8, 0x8}}},
      // Endings shared by classes are one record (a one-row る too).
      {u"く", {{0x20, 0x1000, 0x4 | 0x20000, 0}}},
      {u"ん", {{0x20, 0x1000, 0x8, 0}}},
      {u"る", {{0x20, 0x1000, 0x10000, 0}}},
      // A one-row stem; its bare form is the stem itself.
      {u"食べ", {{0x80000, 0, 0, 0x2}}},
      {u"れ", {{0x20, 0x1000, 0x10000, 0}}},
      // A する stem with its endings, which する's own forms share.
      {u"愛", {{0x400000, 0, 0x40, 0x2}}},
      {u"し", {{0x20, 0x1000, 0x40000, 0}}},
      {u"さ", {{0x20, 0x1000, 0x40000, 0}}},
      // 来る's forms are K2 endings; another カ変 verb is stored whole.
      {u"来る", {{0x20, 0x1000, 0x800, 0}}},
      {u"き", {{0x20, 0x1000, 0x4, 0}, {0x20, 0x1000, 0x800, 0}}},
      {u"やってくる", {{0x40000, 0, 0, 0x2}}},
      // An adjective stem and its endings.
      {u"高", {{0x2, 0, 0, 0x2}}},
      {u"かっ", {{0x20, 0x1000, 0x20000, 0}}},
      // Auxiliaries stay words; the copula is marked.
      {u"ます", {{0x20, 0, 0, 0x20}}},
      {u"です", {{0x20, 0x10, 0, 0x20}}},
      // Nouns, names, places and suffixes.
      {u"本", {{0x400, 0, 0, 0x20}}},
      {u"東京", {{0x2000, 0x80000, 0, 0x20}}},
      {u"都", {{0x2000000, 0x10000000, 0, 0x20}}},
      {u"田中", {{0x2000, 0x100000, 0, 0x20}}},
      {u"さん", {{0x80, 0, 0, 0x20}}},
      {u"勉強", {{0x200000, 0, 0, 0x20}}},
      {u"静か", {{0x4, 0, 0, 0x20}}},
      {u"三", {{0x1000, 0, 0, 0x20}}},
      {u"冊", {{0x8000, 0, 0, 0x20}}},
      {u"を", {{0x20000, 0x800, 0, 0x20}}},
      {u"て", {{0x20000, 0x400, 0, 0x20}}},
      {u"は", {{0x20000, 0x200, 0, 0x20}}},
      {u"とても", {{0x8, 0, 0, 0x20}}},
      {u"お", {{0x10, 0, 0, 0x20}}},
  };
  for (const Case& c : cases) {
    const auto it = words.find(c.text);
    ASSERT_NE(it, words.end()) << qdtest::Utf8Of(c.text);
    EXPECT_EQ(Records(it->second), c.records) << qdtest::Utf8Of(c.text);
  }
  // Whole forms of inflecting words are not entries; symbols and texts
  // with a separator are left out.
  // Literary forms (す) are left out too.
  for (const char16_t* absent :
       {u"書く", u"書き", u"食べる", u"愛する", u"高い", u"。", u"a b", u"す"})
    EXPECT_EQ(words.count(absent), 0u) << qdtest::Utf8Of(absent);
}

TEST(IpadicLexicon, FrequencyClassesFollowTheCost) {
  const std::pair<int, uint32_t> cases[] = {{-500, 0x2}, {2999, 0x2},  {3000, 0x4},  {4999, 0x4},
                                            {5000, 0x8}, {7000, 0x10}, {8999, 0x20}, {9000, 0}};
  for (const auto& [cost, flags] : cases) EXPECT_EQ(qdtest::IpadicFrequencyFlags(cost), flags);
}

// The segmenter over the small lexicon joins the stems and endings back
// into IPADIC's forms, with their dictionary forms.
TEST(IpadicLexicon, JoinsRebuildTheFormsAndTheirDictionaryForms) {
  const qdtest::IpadicDictionaries dictionaries(SmallIpadic());
  qdtest::IpadicSegmenter s(dictionaries.Get());
  struct Case {
    std::u16string text;
    std::vector<std::u16string> tokens, forms;
  };
  const Case cases[] = {
      {u"書きます", {u"書き", u"ます"}, {u"書く", u""}},
      {u"読んだ", {u"読ん", u"だ"}, {u"読む", u""}},
      {u"食べた", {u"食べ", u"た"}, {u"食べる", u""}},
      {u"高かった", {u"高かっ", u"た"}, {u"高い", u""}},
      {u"愛した", {u"愛し", u"た"}, {u"愛する", u""}},
      {u"来た", {u"来", u"た"}, {u"来る", u""}},
      {u"東京都", {u"東京都"}, {u""}},
      {u"田中さん", {u"田中", u"さん"}, {u"", u""}},
  };
  for (const Case& c : cases) {
    std::vector<std::u16string> tokens, forms;
    for (const qdtest::JaToken& t : s.Run(c.text)) {
      tokens.push_back(t.text);
      forms.push_back(t.form);
    }
    EXPECT_EQ(tokens, c.tokens) << qdtest::Utf8Of(c.text);
    EXPECT_EQ(forms, c.forms) << qdtest::Utf8Of(c.text);
  }
}

} // namespace
