// The road of a Chinese name into Latin script: names with separators cut
// into pieces and joined again, the foreign-name path through the models,
// the scheme rules (diacritics, the IC ranking), the native target, and the
// spans of the results. The fixture's models spell the pinyin of 约翰 as
// John (or Johan) and of 史密斯 as Smith; the place-name model spells them
// Jordan and Smyth.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "name_translators/zh_tokens.h"
#include "name_translators/zh_translator.h"
#include "zh_translator_fixtures.h"

namespace {

using qd::kyt::internal::chKYTToken;
using qd::kyt::internal::TranslatorResult;
using qd::kyt::internal::ZHTranslator;
using zhtest::Domain;
using zhtest::U16;
using zhtest::Utf8;

const unsigned kDefaultOptions = 391;

// One result as the tests look at it.
struct Seen {
  std::string name;
  double confidence = 0.0;
  std::string improved;
  double improvement = 0.0;
  std::vector<unsigned> types;
  std::vector<size_t> typeSpans;
  std::vector<size_t> unknown;
  std::vector<unsigned> languages;
};

Seen Look(const TranslatorResult& r) {
  Seen s;
  s.name = Utf8(r.TranslatedName());
  s.confidence = r.GetOverallConfidence();
  s.improved = Utf8(r.ImprovedName());
  s.improvement = r.GetImprovementConfidence();
  const size_t spans = r.GetNumFieldTypeIndices();
  if (spans > 0) {
    s.types.assign(r.GetFieldTypes(), r.GetFieldTypes() + spans / 2);
    s.typeSpans.assign(r.GetFieldTypeIndices(), r.GetFieldTypeIndices() + spans);
  }
  if (r.GetNumIndices() > 0)
    s.unknown.assign(r.GetUnknownIndices(), r.GetUnknownIndices() + r.GetNumIndices());
  if (r.GetNumLangOfOriginIndices() > 0 && r.GetLanguageOfOrigin() != nullptr)
    s.languages.assign(r.GetLanguageOfOrigin(),
                       r.GetLanguageOfOrigin() + r.GetNumLangOfOriginIndices() / 2);
  return s;
}

// Every span of the result lies inside its translated name.
void ExpectSpansInside(const Seen& s) {
  const size_t length = U16(s.name.c_str()).size();
  for (size_t i = 0; i + 1 < s.typeSpans.size(); i += 2) {
    EXPECT_LE(s.typeSpans[i], s.typeSpans[i + 1]) << s.name;
    EXPECT_LE(s.typeSpans[i + 1], length) << s.name;
  }
  for (size_t i = 0; i + 1 < s.unknown.size(); i += 2) {
    EXPECT_LE(s.unknown[i], s.unknown[i + 1]) << s.name;
    EXPECT_LE(s.unknown[i + 1], length) << s.name;
  }
}

class ZhTranslationRoad : public zhtest::ZhRoot {
 protected:
  // A translator from simplified Chinese to the target.
  std::unique_ptr<qd::kyt::Translator> To(int language, int scheme) {
    return Create(Domain(500, 6, 1999), Domain(215, language, scheme));
  }
  static const ZHTranslator& Zh(const qd::kyt::Translator& t) {
    return dynamic_cast<const ZHTranslator&>(t);
  }
  // The language translator's own results, in the order it adds them
  // (before the ranking of the public path).
  static std::vector<Seen> Raw(const qd::kyt::Translator& t, const char* name, unsigned entityType,
                               unsigned origin, unsigned n = 4) {
    std::vector<std::unique_ptr<TranslatorResult>> results;
    Zh(t).TranslateName(U16(name).c_str(), entityType, origin, n, results);
    std::vector<Seen> seen;
    for (const auto& r : results) {
      seen.push_back(Look(*r));
      ExpectSpansInside(seen.back());
    }
    return seen;
  }
  static std::vector<std::string> Names(const std::vector<Seen>& seen) {
    std::vector<std::string> names;
    for (const Seen& s : seen) names.push_back(s.name);
    return names;
  }
};

TEST_F(ZhTranslationRoad, SeparatorsCutTheNameAndThePiecesJoinAgain) {
  auto pinyin = To(6, 300);
  // Pieces alone, to compare the joins with.
  const std::vector<Seen> zhangWei = Raw(*pinyin, "张伟", 0, 6);
  const std::vector<Seen> liNa = Raw(*pinyin, "李娜", 0, 6);
  ASSERT_EQ(Names(zhangWei), (std::vector<std::string>{"Zhang Wei"}));
  ASSERT_EQ(Names(liNa), (std::vector<std::string>{"Li Na", "Li Nuo"}));
  // A single name carries its language of origin; joined results do not.
  EXPECT_EQ(zhangWei[0].languages, (std::vector<unsigned>{6}));

  // A lone separator is a name of its own, read as it stands.
  const std::vector<Seen> lone = Raw(*pinyin, ";", 0, 6);
  ASSERT_EQ(Names(lone), (std::vector<std::string>{";"}));
  EXPECT_EQ(lone[0].languages, (std::vector<unsigned>{6}));

  // With option bit 0x2 the pieces are set apart by spaces.
  const std::vector<Seen> two = Raw(*pinyin, "张伟;李娜", 0, 6);
  ASSERT_EQ(Names(two), (std::vector<std::string>{"Zhang Wei ; Li Na", "Zhang Wei ; Li Nuo"}));
  for (size_t k = 0; k < two.size(); ++k) {
    EXPECT_DOUBLE_EQ(two[k].confidence, zhangWei[0].confidence * liNa[k].confidence);
    EXPECT_DOUBLE_EQ(two[k].improvement, zhangWei[0].improvement * liNa[k].improvement);
    EXPECT_EQ(two[k].improved, "张 伟 ; 李 娜");
    // One field type 0 over the part joined before the last piece.
    EXPECT_EQ(two[k].types, (std::vector<unsigned>{0}));
    EXPECT_EQ(two[k].typeSpans, (std::vector<size_t>{0, std::string("Zhang Wei ;").size()}));
    EXPECT_TRUE(two[k].unknown.empty());
    EXPECT_TRUE(two[k].languages.empty());
  }

  // A leading separator starts the list with itself, confidence 1.
  const std::vector<Seen> leading = Raw(*pinyin, "|张伟", 0, 6);
  ASSERT_EQ(Names(leading), (std::vector<std::string>{"| Zhang Wei"}));
  EXPECT_DOUBLE_EQ(leading[0].confidence, zhangWei[0].confidence);
  EXPECT_EQ(leading[0].typeSpans, (std::vector<size_t>{0, 1}));
  const std::vector<Seen> onlySeparators = Raw(*pinyin, "【】", 0, 6);
  ASSERT_EQ(Names(onlySeparators), (std::vector<std::string>{"【 】"}));
  EXPECT_DOUBLE_EQ(onlySeparators[0].confidence, 1.0);

  // Without bit 0x2 the pieces run together; each piece is cut at white
  // space only, so a name written without spaces is one word.
  pinyin->SetOptions(kDefaultOptions & ~0x2u);
  EXPECT_EQ(Names(Raw(*pinyin, "张伟;李娜", 0, 6)), (std::vector<std::string>{"Zhangwei;Lina"}));
}

TEST_F(ZhTranslationRoad, JoinsKeepTheFirstNPlusOneResultsOfTheListSoFar) {
  // Scheme 3 reads 欧阳娜娜 three ways (compound surname, two surnames,
  // one-character surname); with N = 1 each way gives one reading.
  auto ic = To(6, 3);
  const std::vector<Seen> alone = Raw(*ic, "欧阳娜娜", 0, 6, 1);
  ASSERT_EQ(alone.size(), 3u);
  // The separator keeps two of them; the next piece extends those two.
  const std::vector<Seen> joined = Raw(*ic, "欧阳娜娜;张伟;李娜", 0, 6, 1);
  ASSERT_EQ(joined.size(), 2u);
  for (size_t k = 0; k < joined.size(); ++k) {
    EXPECT_EQ(joined[k].name, alone[k].name + " ; Zhang Wei ; Li Na");
  }
  // Many pieces, each join replacing the list before it (the sanitizer
  // build checks that every replaced result is freed).
  const std::vector<Seen> many = Raw(*ic, "欧阳娜娜|李娜|欧阳娜娜【张伟】;", 0, 6, 3);
  ASSERT_FALSE(many.empty());
  EXPECT_LE(many.size(), 4u);
  EXPECT_EQ(many[0].name.rfind("Ouyang Nana | Li Na | Ouyang Nana 【 Zhang Wei 】 ;", 0), 0u)
      << many[0].name;
}

TEST_F(ZhTranslationRoad, ForeignNamesIntoEnglishGoThroughTheModels) {
  auto english = To(11, 300);
  auto chinese = To(6, 300);
  struct Row {
    qd::kyt::Translator* translator;
    unsigned options;
    unsigned entityType;
    unsigned origin;
    unsigned n;
    std::vector<std::string> names;
  };
  const Row rows[] = {
      // Origin unknown with a middle dot: foreign, read by the general model.
      {english.get(), kDefaultOptions, 0, 0, 4, {"John Smith", "Johan Smith"}},
      {english.get(), kDefaultOptions, 0x10000, 0, 4, {"John Smith", "Johan Smith"}},
      // Place names by the location model.
      {english.get(), kDefaultOptions, 0x30000, 0, 4, {"Jordan Smyth"}},
      // One spelling per token for the caller's largest capacity.
      {english.get(), kDefaultOptions, 0, 0, 16384, {"John Smith"}},
      // Option bit 0x800 closes the path; Chinese origin never takes it;
      // nor does a Chinese target.
      {english.get(), kDefaultOptions | 0x800, 0, 0, 4, {"Yuehan Shimisi"}},
      {english.get(), kDefaultOptions, 0, 6, 4, {"Yuehan Shimisi"}},
      {chinese.get(), kDefaultOptions, 0, 0, 4, {"Yuehan Shimisi"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message()
                 << row.options << " " << row.entityType << " " << row.origin << " " << row.n);
    row.translator->SetOptions(row.options);
    const std::vector<Seen> seen =
        Raw(*row.translator, "约翰·史密斯", row.entityType, row.origin, row.n);
    EXPECT_EQ(Names(seen), row.names);
    for (const Seen& s : seen) {
      EXPECT_EQ(s.improved, "约翰 史密斯");
      EXPECT_EQ(s.languages, (std::vector<unsigned>{row.origin == 6 ? 6u : 11u}));
    }
  }
  english->SetOptions(kDefaultOptions);
  // A decoded spelling is no dictionary word: both words are unknown.
  const std::vector<Seen> spelled = Raw(*english, "约翰·史密斯", 0, 0, 1);
  ASSERT_EQ(spelled.size(), 1u);
  EXPECT_EQ(spelled[0].unknown, (std::vector<size_t>{0, 4, 5, 10}));
  EXPECT_EQ(spelled[0].typeSpans, (std::vector<size_t>{0, 4, 5, 10}));

  // The model spells nothing for 安 (an): the word is empty and the spans
  // stay inside the shorter name.
  const std::vector<Seen> empty = Raw(*english, "安·约翰", 0, 0, 1);
  ASSERT_EQ(Names(empty), (std::vector<std::string>{"John"}));
  EXPECT_EQ(empty[0].typeSpans, (std::vector<size_t>{0, 0, 0, 4}));
  EXPECT_EQ(empty[0].unknown, (std::vector<size_t>{0, 4}));
}

TEST_F(ZhTranslationRoad, SchemesShapeTheReadings) {
  struct Row {
    int scheme;
    const char* name;
    std::string first;
  };
  const Row rows[] = {
      {300, "吕强", "Lü Qiang"},        {1, "吕强", "Lü Qiang"},
      {101, "吕强", "Lu Qiang"},        {3, "吕强", "Lu Qiang"},
      {301, "吕强", "Lü3 Qiang2"},      {302, "吕强", "Lü Ch'iang"},
      {300, "毛泽东", "Mao Zedong"},    {302, "毛泽东", "Mao Tsetung"},
      {301, "毛泽东", "Mao2 Ze2dong1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.scheme) + " " + row.name);
    auto translator = To(11, row.scheme);
    const std::vector<Seen> seen = Raw(*translator, row.name, 0, 6);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].name, row.first);
  }

  // IC: the surname-surname-given reading is hyphenated and gets half the
  // confidence of the last result, so it ranks last on the public path.
  auto ic = To(11, 3);
  const std::vector<Seen> raw = Raw(*ic, "张王丽", 0x10000, 6);
  ASSERT_EQ(Names(raw), (std::vector<std::string>{"Zhang-Wang Li", "Zhang Wangli", "Zhang Yuli"}));
  EXPECT_DOUBLE_EQ(raw[0].confidence, 0.5 * raw.back().confidence);
  EXPECT_EQ(zhtest::TranslatedNames(*ic, U16("张王丽"), 0x10000, 6),
            (std::vector<std::string>{"Zhang Wangli", "Zhang Yuli", "Zhang-Wang Li"}));
  // Not for organisations, which the analyzer cuts.
  for (const Seen& s : Raw(*ic, "张王丽", 0x20000, 6)) {
    EXPECT_EQ(s.name.find('-'), std::string::npos) << s.name;
  }
}

TEST_F(ZhTranslationRoad, NativeTargetKeepsTheInputsCharactersUnlessAskedToSimplify) {
  auto native = Native();
  struct Row {
    unsigned options;
    const char* name;
    unsigned origin;
    std::string result;
  };
  const Row rows[] = {
      {kDefaultOptions, "張偉", 6, "张 伟"},
      {kDefaultOptions & ~0x4u, "張偉", 6, "張 偉"},
      {kDefaultOptions & ~0x4u, "張偉", 0, "張 偉"},
      {kDefaultOptions, "張偉;李娜", 6, "张 伟 ; 李 娜"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    native->SetOptions(row.options);
    const std::vector<Seen> seen = Raw(*native, row.name, 0, row.origin);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].name, row.result);
    EXPECT_EQ(seen[0].improved, row.result);
  }
}

TEST_F(ZhTranslationRoad, CreateResultMeasuresSpansOnTheJoinedTokens) {
  struct Token {
    const char* text;
    bool known;
    unsigned fieldType;
  };
  struct Row {
    int scheme;
    std::vector<Token> tokens;
    std::string name;
    std::vector<size_t> typeSpans;
    std::vector<size_t> unknown;
  };
  const Row rows[] = {
      {300, {{"zhang", true, 2}, {"wei", false, 1}}, "Zhang Wei", {0, 5, 6, 9}, {6, 9}},
      {300, {{"ou yang", true, 2}, {"nana", false, 1}}, "Ou Yang Nana", {0, 7, 8, 12}, {8, 12}},
      {300, {{"xi'an", false, 0}}, "Xi'an", {0, 5}, {0, 5}},
      {300, {{"lü", false, 2}, {"qiang", true, 1}}, "Lü Qiang", {0, 2, 3, 8}, {0, 2}},
      // Diacritics go in scheme 101, each letter for its letter.
      {101, {{"lǚ", false, 2}, {"qiáng", true, 1}}, "Lu Qiang", {0, 2, 3, 8}, {0, 2}},
      // Capitalisation composes a combining mark with its letter: the
      // spans after it move back.
      {101, {{"e\xcc\x84r", false, 1}, {"ma", false, 1}}, "Er Ma", {0, 2, 3, 5}, {0, 2, 3, 5}},
      // The end of an unknown token leaves out its own outer spaces.
      {300, {{"li ", false, 1}, {"na", true, 1}}, "Li Na", {0, 2, 3, 5}, {0, 2}},
      // Empty tokens and inner runs of spaces vanish in the capitalised
      // name; the spans follow the words they stood on.
      {300,
       {{"john", false, 0}, {"", false, 0}, {"smith", false, 0}},
       "John Smith",
       {0, 4, 4, 4, 5, 10},
       {0, 4, 5, 10}},
      {300, {{"", false, 0}, {"", false, 0}}, "", {0, 0, 0, 0}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto translator = To(11, row.scheme);
    std::vector<chKYTToken> tokens;
    for (const Token& t : row.tokens) {
      chKYTToken token;
      token.text = U16(t.text);
      token.known = t.known;
      token.fieldType = t.fieldType;
      tokens.push_back(token);
    }
    std::vector<chKYTToken> native(1);
    native[0].text = U16("吕强");
    const Seen s = Look(*Zh(*translator).createResult(tokens, 0.25, native, 1.0, 6));
    EXPECT_EQ(s.name, row.name);
    EXPECT_DOUBLE_EQ(s.confidence, 0.25);
    EXPECT_EQ(s.improved, "吕强");
    EXPECT_DOUBLE_EQ(s.improvement, 1.0);
    EXPECT_EQ(s.typeSpans, row.typeSpans);
    EXPECT_EQ(s.unknown, row.unknown);
    std::vector<unsigned> types;
    for (const Token& t : row.tokens) types.push_back(t.fieldType);
    EXPECT_EQ(s.types, types);
    EXPECT_EQ(s.languages, (std::vector<unsigned>{6}));
    ExpectSpansInside(s);
  }
}

} // namespace
