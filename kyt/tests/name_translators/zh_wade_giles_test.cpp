// Wade-Giles from pinyin syllables and readings, checked against a typed
// chart of the published system, and the IC joining of double surnames.
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "name_translators/zh_translator.h"
#include "name_translators/zh_wade_giles.h"
#include "wade_giles_chart.h"
#include "zh_translator_fixtures.h"

namespace {

using qd::kyt::internal::chKYTToken;
using qd::kyt::internal::chReadingResult;
using qd::kyt::internal::skipPinyin;
using qd::kyt::internal::TranslatorResult;
using qd::kyt::internal::ZHTranslator;
using zhtest::U16;
using zhtest::Utf8;

// Tests the conversion from pinyin to Wade-Giles in growing units: single syllables, finals with
// their initials, a whole chart, then token readings inside variants, where equal outcomes are
// merged. The last tests cover a separate step that takes ownership of a finished result and
// either hyphenates its two surnames or hands the same object back. The helpers build the inputs
// with recognisable field values, so that the tests can tell what a conversion changed from what
// it kept.
struct SyllableRow {
  const char* pinyin;
  const char* giles;
};

// Rows that look alike guard against mix-ups: "you" becomes "yu", so "yu" has to carry the umlaut
// to stay distinct. "ah" shows that a syllable without a form gives an empty string and is not
// passed through.
TEST(ZhWadeGiles, SyllablesGetTheirWadeGilesForms) {
  const SyllableRow rows[] = {{"zhang", "chang"},
                              {"chen", "ch'en"},
                              {"shi", "shih"},
                              {"ci", "tz'u"},
                              {"er", "erh"},
                              {"e", "o"},
                              {"yu", "y\u00FC"},
                              {"zhong", "chung"},
                              {"guo", "kuo"},
                              {"qu", "ch'\u00FC"},
                              {"xue", "hs\u00FCeh"},
                              {"you", "yu"},
                              {"yan", "yen"},
                              {"si", "ssu"},
                              {"zhi", "chih"},
                              {"chuo", "ch'o"},
                              {"gui", "kuei"},
                              {"ke", "k'o"},
                              {"ah", ""},
                              {"", ""},
                              {"yi", "i"},
                              {"ri", "jih"},
                              {"zi", "tzu"},
                              {"jiong", "chiung"}};
  for (const SyllableRow& row : rows)
    EXPECT_EQ(Utf8(ZHTranslator::PinyinToGiles(U16(row.pinyin))), row.giles) << row.pinyin;
}

// Most finals appear under more than one initial to show the dependence: "uo" stays after "sh" but
// shrinks to "o" after "d". The result is not always the tail of the full syllable: "z" with "i"
// gives "i" here, while the syllable "zi" becomes "tzu".
TEST(ZhWadeGiles, FinalsFollowTheirInitials) {
  const struct {
    const char* initial;
    const char* final;
    const char* giles;
  } rows[] = {{"j", "uan", "\u00FCan"}, {"y", "ue", "\u00FCeh"}, {"l", "ue", "ue"},
              {"s", "i", "su"},         {"z", "i", "i"},         {"y", "e", "eh"},
              {"sh", "uo", "uo"},       {"d", "uo", "o"},        {"h", "ui", "ui"},
              {"y", "ou", "u"},         {"d", "ou", "ou"},       {"y", "an", "en"},
              {"d", "an", "an"}};
  for (const auto& row : rows)
    EXPECT_EQ(Utf8(ZHTranslator::GlFinalConvert(U16(row.initial), U16(row.final))), row.giles)
        << row.initial << "+" << row.final;
}

// Every syllable of the chart; the converter's rules agree with it on all
// of them, so any entry that differs is a fault in one of the two.
TEST(ZhWadeGiles, EverySyllableOfTheChartGetsTheChartsForm) {
  size_t syllables = 0;
  std::vector<std::string> differences;
  for (const char* row : zhtest::kWadeGilesChart) {
    std::stringstream entries(row);
    std::string entry;
    while (std::getline(entries, entry, '|')) {
      // An entry is the pinyin, a space and the expected form; one without a space ends the test
      // instead of being skipped.
      const size_t space = entry.find(' ');
      ASSERT_NE(space, std::string::npos) << entry;
      const std::string pinyin = entry.substr(0, space);
      const std::string expected = entry.substr(space + 1);
      ++syllables;
      const std::string got = Utf8(ZHTranslator::PinyinToGiles(U16(pinyin.c_str())));
      // Differences are collected rather than asserted one at a time, so a single run lists them
      // all.
      if (got != expected) differences.push_back(pinyin + ": " + got + " (chart " + expected + ")");
    }
  }
  // Without this floor an empty or truncated chart would pass, since no entry would differ.
  EXPECT_GE(syllables, 400u);
  std::string listed;
  for (const std::string& difference : differences) listed += difference + "\n";
  EXPECT_TRUE(differences.empty()) << listed;
}

// The flag chooses what is skipped: true runs over letters, false runs over everything else. In
// "xi1an1" the letters are at 0-1 and 3-4, so true from 0 stops at 2 and false from 2 stops at 3.
// A start beyond the limit returns the limit (4 with limit 2 gives 2), a limit beyond the text
// does no harm, and the umlaut u counts as a letter.
TEST(ZhWadeGiles, SkipPinyinFindsRunsAndStopsAtTheLimit) {
  const qd_ustring text = U16("xi1an1");
  EXPECT_EQ(skipPinyin(false, 0, text, text.size()), 0u);
  EXPECT_EQ(skipPinyin(true, 0, text, text.size()), 2u);
  EXPECT_EQ(skipPinyin(false, 2, text, text.size()), 3u);
  EXPECT_EQ(skipPinyin(true, 5, text, text.size()), 5u);
  EXPECT_EQ(skipPinyin(false, 5, text, text.size()), text.size());
  EXPECT_EQ(skipPinyin(false, 2, text, 3), 3u);
  EXPECT_EQ(skipPinyin(true, 4, text, 2), 2u);
  EXPECT_EQ(skipPinyin(true, 0, text, 100), 2u);
  EXPECT_EQ(skipPinyin(false, 0, U16("\u00FC"), 1), 0u);
}

chReadingResult Variant(std::vector<const char*> texts, double score) {
  chReadingResult variant;
  variant.score = score;
  for (const char* text : texts) {
    chKYTToken token;
    token.text = U16(text);
    token.known = true;
    token.fieldType = qd::kyt::internal::kZhFieldSurname;
    // Not empty on purpose: the conversion test expects the reading to be cleared, which an empty
    // one could not show.
    token.reading = U16("x");
    variant.tokens.push_back(token);
  }
  return variant;
}

std::vector<std::string> Texts(const chReadingResult& variant) {
  std::vector<std::string> texts;
  for (const chKYTToken& token : variant.tokens) texts.push_back(Utf8(token.text));
  return texts;
}

TEST(ZhWadeGiles, TokenReadingsAreConvertedSyllableBySyllable) {
  // Tone digits vanish, and an apostrophe is put before a syllable that starts with a vowel: "hsi"
  // and "an" give "hsi'an", but "hsiao" and "ming" join directly. A space survives, a bar does
  // not, and an apostrophe already in the reading is not doubled.
  const SyllableRow rows[] = {{"xi1an1", "hsi'an"},
                              {"xiao3ming2", "hsiaoming"},
                              {"ze2dong1", "tsetung"},
                              {"mao2 ze2dong1", "mao tsetung"},
                              {"zhong|guo", "chungkuo"},
                              {"", ""},
                              {"123", ""},
                              {"tian1'an1", "t'ien'an"}};
  for (const SyllableRow& row : rows) {
    std::vector<chReadingResult> variants{Variant({row.pinyin}, 0.5)};
    ZHTranslator::GetGiles(variants);
    ASSERT_EQ(variants.size(), 1u);
    // The token stays even when its text converts to nothing, as for "123".
    ASSERT_EQ(variants[0].tokens.size(), 1u);
    EXPECT_EQ(Utf8(variants[0].tokens[0].text), row.giles) << row.pinyin;
    EXPECT_TRUE(variants[0].tokens[0].known);
    EXPECT_TRUE(variants[0].tokens[0].reading.empty());
    EXPECT_DOUBLE_EQ(variants[0].score, 0.5);
  }
}

// Without tones the first, second and fifth variants all become "chang wei", so five shrink to
// three. The repeats need not be adjacent, and the first keeps its own 0.4 with nothing added. The
// third differs in token count, the fourth by the apostrophe of "ch'ang".
TEST(ZhWadeGiles, VariantsThatConvertAlikeCollapseIntoTheFirst) {
  std::vector<chReadingResult> variants{
      Variant({"zhang1", "wei3"}, 0.4), Variant({"zhang3", "wei2"}, 0.3), Variant({"zhang1"}, 0.2),
      Variant({"chang2", "wei3"}, 0.1), Variant({"zhang4", "wei4"}, 0.05)};
  ZHTranslator::GetGiles(variants);
  ASSERT_EQ(variants.size(), 3u);
  EXPECT_EQ(Texts(variants[0]), (std::vector<std::string>{"chang", "wei"}));
  EXPECT_DOUBLE_EQ(variants[0].score, 0.4);
  EXPECT_EQ(Texts(variants[1]), (std::vector<std::string>{"chang"}));
  EXPECT_EQ(Texts(variants[2]), (std::vector<std::string>{"ch'ang", "wei"}));
}

std::unique_ptr<TranslatorResult> PersonResult(const char* name, std::vector<unsigned> types,
                                               unsigned language) {
  std::unique_ptr<TranslatorResult> result(
      new TranslatorResult(U16(name), 0.75, U16("improved"), 0.25));
  result->setLanguageOfOrigin(language);
  const size_t unknown[] = {0, 4};
  result->setUnknownIndices(unknown, 2);
  // One span per type: the name's words in order (the last end repeated
  // when there are more types than words).
  std::vector<size_t> offsets;
  const std::string text(name);
  size_t at = 0;
  for (size_t i = 0; i < types.size(); ++i) {
    // After the last word, at is one past the end of the text; the clamp turns further spans into
    // empty ones at the end. For "Chen Lin Meiling" the spans are 0-4, 5-8 and 9-16. These are
    // byte positions, which match the converted name only while the names are ASCII.
    const size_t start = std::min(at, text.size());
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    offsets.push_back(start);
    offsets.push_back(end);
    at = end + 1;
  }
  // The count passed is that of the offsets, two for each type, not that of the types.
  result->SetFieldTypes(types.data(), offsets.data(), offsets.size());
  return result;
}

TEST(ZhWadeGiles, ICJoinsTwoSurnamesOfAPersonWithAHyphen) {
  for (unsigned entity : {0u, 0x10000u}) {
    for (unsigned language : {6u, 0u}) {
      std::unique_ptr<TranslatorResult> adjusted = ZHTranslator::applyICstandardForResult(
          PersonResult("Chen Lin Meiling", {2, 2, 1}, language), entity);
      ASSERT_TRUE(adjusted);
      // The hyphen replaces the space one for one, so the name keeps its 16 characters and the
      // offsets checked below remain valid unchanged.
      EXPECT_EQ(Utf8(adjusted->TranslatedName()), "Chen-Lin Meiling");
      EXPECT_DOUBLE_EQ(adjusted->GetOverallConfidence(), 0.75);
      EXPECT_EQ(Utf8(adjusted->ImprovedName()), "improved");
      EXPECT_DOUBLE_EQ(adjusted->GetImprovementConfidence(), 0.25);
      ASSERT_EQ(adjusted->GetNumIndices(), 2u);
      EXPECT_EQ(adjusted->GetUnknownIndices()[1], 4u);
      ASSERT_EQ(adjusted->GetNumLangOfOriginIndices(), 2u);
      EXPECT_EQ(adjusted->GetLanguageOfOrigin()[0], language);
      EXPECT_EQ(adjusted->GetLanguageOfOriginIndices()[1], 16u);
      ASSERT_EQ(adjusted->GetNumFieldTypeIndices(), 6u);
      EXPECT_EQ(adjusted->GetFieldTypes()[1], 2u);
      EXPECT_EQ(adjusted->GetFieldTypeIndices()[5], 16u);
    }
  }
}

// Each row breaks the joining rule in one way: second type not 2, language 11, entity 0x20000, two
// words, four words, or three words with only two types.
TEST(ZhWadeGiles, ICLeavesOtherResultsAsTheyAre) {
  const struct {
    const char* name;
    std::vector<unsigned> types;
    unsigned language;
    unsigned entity;
  } rows[] = {{"Chen Lin Meiling", {2, 1, 1}, 6, 0},       {"Chen Lin Meiling", {2, 2, 1}, 11, 0},
              {"Chen Lin Meiling", {2, 2, 1}, 6, 0x20000}, {"Chen Lin", {2, 2}, 6, 0},
              {"Chen Lin Mei Ling", {2, 2, 1, 1}, 6, 0},   {"Chen Lin Meiling", {2, 2}, 6, 0}};
  for (const auto& row : rows) {
    std::unique_ptr<TranslatorResult> result = PersonResult(row.name, row.types, row.language);
    // Taken before the move, which leaves result null; comparing addresses proves that the very
    // same object comes back, not an equal copy.
    const TranslatorResult* original = result.get();
    std::unique_ptr<TranslatorResult> kept =
        ZHTranslator::applyICstandardForResult(std::move(result), row.entity);
    EXPECT_EQ(kept.get(), original) << row.name;
    EXPECT_EQ(Utf8(kept->TranslatedName()), row.name);
  }
  // A null result is accepted and comes back as null.
  EXPECT_FALSE(ZHTranslator::applyICstandardForResult(nullptr, 0));
}

} // namespace
