// The Latin-to-Han popular-spelling translator: the token step over given
// pinyin candidates and dictionary values, and the whole path through the
// public factory over a small model of pinyin syllables.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "popular_spelling/latin_han_folk_translator.h"
#include "popular_spelling/popular_spelling_singletons.h"
#include "popular_spelling_fixtures.h"
#include "qd_kyt_exceptions.h"

namespace {

using pstest::U16;
using pstest::Utf8;
using qd::kyt::internal::HMMDecodeResult;
using qd::kyt::internal::tokenResult;

const QD_Text_Domain kHan = pstest::Domain(500, 6, 1999);

// Builds a decoder result by hand, so the token step can be tested without a model or any
// decoding. Only the garbage model's case passes the last argument.
HMMDecodeResult Candidate(const std::string& text, double score, bool garbage = false) {
  HMMDecodeResult c;
  c.text = U16(text);
  c.score = score;
  c.garbage = garbage;
  return c;
}

// One expected token result, with the two strings in UTF-8. The language is 6 for an entry marked
// chinese, 11 for one marked foreign and 0 for the echoed token.
struct Rendering {
  std::string text;
  std::string pinyin;
  unsigned language;
  double score;
  bool unknown;
};

// Each expected score is the candidate's score times the entry's number. In the first case 李 from
// "lee" is 0.5 * 0.9 = 0.45 as Chinese, but "li" already gave that pair, so it is dropped even
// though 0.5 * 0.1 = 0.05 as foreign stays.
TEST(LatinHanFolkToken, DictionaryEntriesBecomeRenderings) {
  const pstest::MemoryDictionary dictionary({
      {"li", "李|0.5|chinese;;李|0.25|chinese;丽|0.25|chinese"},
      {"lee", "李|0.9|chinese;|李|0.1|foreign"},
      {"ming", "明|0.5|chinese;明|0.5|foreign;鸣|0.2|chinese;铭|0.1|chinese"},
      {"wang", "王|0.5|chinese"},
      // Entries without three fields or without a number are skipped;
      // empty pieces are no fields.
      {"bad", "甲|x|chinese;乙|0.5;丙||0.5|chinese;丁|0.5|chinese"},
  });
  // The third case shows both cuts. Of the four entries of "ming" the maximum 3 leaves out 铭; the
  // rest score 0.25, 0.25 and 0.1, and 王 scores 0.5. Sorted by falling score and cut to 3 again,
  // the list loses 鸣, while the two equal 明 keep their dictionary order.
  struct Case {
    const char* what;
    std::vector<HMMDecodeResult> candidates;
    unsigned maximum;
    std::vector<Rendering> expected;
  } cases[] = {
      {"equal characters of equal origin once, the first with its score",
       {Candidate("li", 1.0), Candidate("lee", 0.5)},
       5,
       {{"李", "li", 6, 0.5, false}, {"丽", "li", 6, 0.25, false}, {"李", "lee", 11, 0.05, false}}},
      {"Chinese and foreign renderings of the same characters stay two",
       {Candidate("ming", 1.0)},
       2,
       {{"明", "ming", 6, 0.5, false}, {"明", "ming", 11, 0.5, false}}},
      {"at most the maximum entries of each value, then of the whole",
       {Candidate("ming", 0.5), Candidate("wang", 1.0)},
       3,
       {{"王", "wang", 6, 0.5, false},
        {"明", "ming", 6, 0.25, false},
        {"明", "ming", 11, 0.25, false}}},
      {"an empty candidate ends the list",
       {Candidate("wang", 1.0), Candidate("", 0.5), Candidate("li", 0.5)},
       5,
       {{"王", "wang", 6, 0.5, false}}},
      {"the garbage model's candidate is marked unknown",
       {Candidate("wang", 0.5, true)},
       5,
       {{"王", "wang", 6, 0.25, true}}},
      {"malformed entries are skipped",
       {Candidate("bad", 1.0)},
       5,
       {{"丙", "bad", 6, 0.5, false}, {"丁", "bad", 6, 0.5, false}}},
      {"nothing found: the token capitalised, unknown",
       {Candidate("xyz", 1.0)},
       5,
       {{"Qiao", "", 0, 0.0, true}}},
      {"a maximum of 0 leaves only the echo",
       {Candidate("wang", 1.0)},
       0,
       {{"Qiao", "", 0, 0.0, true}}},
  };
  for (const Case& c : cases) {
    std::vector<tokenResult> got;
    // The token "qiao" matches none of the candidates on purpose: it can show up in the output
    // only through the echo, as "Qiao" with no pinyin and score 0.
    qd::kyt::internal::ChineseTokenResults(c.candidates, dictionary.get(), c.maximum, U16("qiao"),
                                           got);
    // This must stop the test on a mismatch, because the loop below indexes the expected list by
    // the size of the actual one.
    ASSERT_EQ(got.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(Utf8(got[i].text), c.expected[i].text) << c.what << " " << i;
      EXPECT_EQ(Utf8(got[i].pinyin), c.expected[i].pinyin) << c.what << " " << i;
      EXPECT_EQ(got[i].language, c.expected[i].language) << c.what << " " << i;
      EXPECT_DOUBLE_EQ(got[i].score, c.expected[i].score) << c.what << " " << i;
      EXPECT_EQ(got[i].unknown, c.expected[i].unknown) << c.what << " " << i;
    }
  }
}

// A model of a few pinyin syllables, each spelled as it is written, and
// their renderings; 马克 is the foreign name Mark.
class LatinHanFolk : public pstest::WithRoot {
 protected:
  // The base has to run as well: it creates the factory that Create calls through.
  void SetUp() override {
    pstest::WithRoot::SetUp();
    pstest::WriteFolkModel(
        root(), "latn_zho",
        pstest::SpellingModel(
            {{"wang", "wang"}, {"xiu", "xiu"}, {"ying", "ying"}, {"ma", "ma"}, {"ke", "ke"}},
            {{"wang"}, {"xiu", "ying"}, {"ma", "ke"}}));
    // The keys are whole tokens with their syllables run together, so "xiuying" is found only if
    // the decoded syllables xiu and ying are joined without a separator. The two entries of "wang"
    // are what gives a name containing it two results.
    pstest::WriteTextDictionary(root(), pstest::kPinyinFile,
                                {{"wang", "王|0.6|chinese;汪|0.3|chinese"},
                                 {"xiuying", "秀英|0.9|chinese"},
                                 {"make", "马克|0.8|foreign"}});
  }
};

// In "Wang Make" the dot takes a position of its own: 王 is 0 to 1, the dot sits at 1 and 马克 is 2
// to 4, hence the spans {0, 1, 2, 4}.
TEST_F(LatinHanFolk, NamesThroughThePublicFactory) {
  struct Case {
    const char* name;
    unsigned capacity;
    std::vector<std::string> names;
    // The improved name is the capitalised pinyin of the translated tokens only, so Qqq is missing
    // from it, and it is empty when nothing was translated.
    std::string improved; // of the first
    std::vector<unsigned> languages;
    // Start and end offsets into the translated name, the end exclusive, one pair for each entry
    // of languages.
    std::vector<size_t> languageSpans;
    // Pairs of the same form for the tokens that were echoed.
    std::vector<size_t> unknownSpans;
  } cases[] = {
      {"Xiuying", 5, {"秀英"}, "Xiuying", {6}, {0, 2}, {}},
      {"Wang Xiuying", 5, {"王秀英", "汪秀英"}, "Wang Xiuying", {6, 6}, {0, 1, 1, 3}, {}},
      {"wang xiuying", 1, {"王秀英"}, "Wang Xiuying", {6, 6}, {0, 1, 1, 3}, {}},
      // A foreign rendering is set off by a middle dot; the pinyin is
      // spaced all the same.
      {"Wang Make", 5, {"王·马克", "汪·马克"}, "Wang Make", {6, 11}, {0, 1, 2, 4}, {}},
      {"Make Wang", 1, {"马克·王"}, "Make Wang", {11, 6}, {0, 2, 3, 4}, {}},
      // The untranslated middle token keeps its span and shifts the third.
      {"Wang Qqq Xiuying", 1, {"王Qqq秀英"}, "Wang Xiuying", {6, 6}, {0, 1, 4, 6}, {1, 4}},
      {"Qqq", 5, {"Qqq"}, "", {}, {}, {0, 3}},
  };
  // The source language may be either of the two; the results must not depend on it.
  for (int language : {6, 11}) {
    auto translator = Create(pstest::Domain(215, language, 1997), kHan);
    ASSERT_NE(translator, nullptr);
    for (const Case& c : cases) {
      const std::vector<pstest::Result> results =
          pstest::Translate(*translator, c.name, c.capacity);
      std::vector<std::string> names;
      for (const pstest::Result& r : results) names.push_back(r.name);
      EXPECT_EQ(names, c.names) << c.name;
      // An empty list has already failed the comparison of names; skipping here keeps results[0]
      // from being read.
      if (results.empty()) continue;
      EXPECT_EQ(results[0].improved, c.improved) << c.name;
      EXPECT_EQ(results[0].languages, c.languages) << c.name;
      EXPECT_EQ(results[0].languageSpans, c.languageSpans) << c.name;
      EXPECT_EQ(results[0].unknownSpans, c.unknownSpans) << c.name;
    }
  }
}

// The model from SetUp stays in place, so loading fails at the dictionary and not before.
TEST_F(LatinHanFolk, AMissingDictionaryCreatesNoTranslator) {
  std::filesystem::remove(root() + pstest::kPinyinFile);
  try {
    Create(pstest::Domain(215, 6, 1997), kHan);
    ADD_FAILURE() << "created without its dictionary";
  } catch (const qd::kyt::QD_KYT_FileNotFoundException& e) {
    EXPECT_EQ(std::string(e.message), root() + pstest::kPinyinFile);
  }
  // The singleton is shared by the whole process, so a failed creation must not leave it marked as
  // loaded with half its data.
  EXPECT_FALSE(qd::kyt::internal::LatnZhoSingleton::GetTheSingleton()->isLoaded());
}

} // namespace
