// The Japanese analyzer's token services: compound parts from stored part
// lengths, middle dots and sub-segmentation, the caller's room for parts and
// for part texts, and readings and normalised forms through the coordinator.
#include "ja_analyzer_fixture.h"
#include "ja_lexicon_writer.h"
#include "ja_reading_writer.h"
#include "qd_japanese_morphological_analyzer.h"
#include "qd_yzt_coordinator.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Splits tokens into compound parts and fetches their readings and normalised forms, using a small
// lexicon and user dictionary written to a temporary directory. Make builds the coordinator and
// then the analyzer on top of it, so it has to run before the analyzer is used. Tokens come from
// two sources: TokenOf sends a text through the analyzer and leaves the result in caller_, while
// Token fills one by hand with a chosen pattern. Parts turns the components into strings up to
// their terminating zero, for the count that DecomposeCompound wrote back.
std::vector<std::u16string> Parts(const QD_CompoundComponent* c, unsigned n) {
  std::vector<std::u16string> out;
  for (unsigned i = 0; i < n; ++i) out.emplace_back(reinterpret_cast<const char16_t*>(c[i].text));
  return out;
}

class JaTokenServices : public ::testing::Test {
 protected:
  void SetUp() override {
    qdtest::JaLexiconWriter w;
    w.AddWord(u"東京", {{0x400, 0, 0, 0, {}}});
    w.AddWord(u"山", {{0x400, 0, 0, 0, {}}});
    lexicon_ = w.WriteFile(dir_, "main_LE.dic");
    // The digits after the tab are part lengths: 31 cuts 東京山北 into 3 + 1 units. 東京山 is itself a
    // compound of 2 + 1, which gives deep decomposition something to split again, while 北, 東西 and
    // 南北 are not entries of either dictionary.
    user_ = dir_.write("user.txt", "東京山北\t31\n東京山\t21\n東西南北\t22\n");
  }

  void Make(QD_YZT_InstanceOptions options = {}, bool environments = false) {
    QD_YZT_OptionSet set;
    set.SetDictionaryPath(lexicon_.c_str());
    set.SetDictionaryPath(user_.c_str());
    // Without environments both paths stay unset, which is the state the "not specified" errors
    // are tested in.
    if (environments) {
      set.SetReadingDictionaryPath(
          dir_.write("r.dic", qdtest::BuildJaReadingDictionary({{u"東京", {u"とうきょう"}}}))
              .c_str());
      set.SetNormalizeDictionaryPath(
          dir_.write("n.dic", qdtest::BuildJaNormalizeDictionary({{u"東京", u"東亰"}})).c_str());
    }
    set.m_InstanceOptions = options;
    // A test may call Make again for other options; tokens then have to be taken anew from the new
    // analyzer.
    coordinator_ = std::make_unique<QD_YZT_Coordinator>(set);
    ASSERT_TRUE(coordinator_->IsValid());
    analyzer_ = std::make_unique<QD_JapaneseMorphologicalAnalyzer>(*coordinator_);
  }

  // The one token NextToken gives for text, in caller_.
  void TokenOf(const std::u16string& text) {
    // The analyzer is given a pointer to these units, so they are held in the fixture and not in a
    // local that would end with this helper.
    text_ = text;
    analyzer_->SetBuffer(QD_Char16Buf(reinterpret_cast<unsigned short*>(text_.data()),
                                      static_cast<unsigned>(text_.size())));
    // Marks the end of the input, so that the text counts as complete when NextToken is called.
    analyzer_->NoMoreData();
    caller_.Reset();
    ASSERT_EQ(analyzer_->NextToken(caller_.result), 1);
    ASSERT_EQ(caller_.Token(1).text, text);
  }

  // A token as the caller holds it, with the given compound pattern.
  QD_XMA_Result Token(std::u16string& text, std::vector<uint8_t>& pattern, bool compound = true) {
    // The result borrows both buffers, so text and pattern must outlive it. The pattern holds
    // lengths alone, with their number in compoundPatternCount; an empty one becomes a null
    // pointer, which leads to sub-segmentation.
    QD_XMA_Result r;
    r.token.buffer = reinterpret_cast<unsigned short*>(text.data());
    r.token.length = static_cast<unsigned>(text.size());
    r.start = 0;
    r.end = r.token.length;
    r.maybeCompound = compound;
    r.compoundPattern = pattern.empty() ? nullptr : pattern.data();
    r.compoundPatternCount = static_cast<uint8_t>(pattern.size());
    return r;
  }

  // Declared first and so destroyed last: the directory with the dictionary files outlives the
  // coordinator and analyzer built from them.
  qdtest::TempDir dir_;
  std::string lexicon_, user_;
  std::unique_ptr<QD_YZT_Coordinator> coordinator_;
  std::unique_ptr<QD_JapaneseMorphologicalAnalyzer> analyzer_;
  std::u16string text_;
  qdtest::JaCallerResult caller_;
};

TEST_F(JaTokenServices, PartsFromPatternsDotsAndSubSegmentation) {
  Make();
  struct Case {
    const char* what;
    std::u16string text;
    std::vector<uint8_t> pattern;
    bool compound;
    int result;
    std::vector<std::u16string> parts;
  };
  // A compound that cannot be split still returns 1, with a count of 0. Lengths {2, 2} add up to 4
  // and overrun the 3 units of 東京山, so no part is given. For ミル・クレープ the lengths 2 + 5 would fit
  // its 7 units, yet the dot decides and gives parts of 2, 1 and 4 units, the dot being a part
  // itself.
  const std::vector<Case> cases = {
      {"not a compound", u"東京山", {1, 2}, false, 1, {}},
      {"stored lengths", u"東京山", {2, 1}, true, 1, {u"東京", u"山"}},
      {"middle dot wins over stored lengths",
       u"ミル・クレープ",
       {2, 5},
       true,
       1,
       {u"ミル", u"・", u"クレープ"}},
      {"lengths past the text do not split", u"東京山", {2, 2}, true, 1, {}},
      {"sub-segmentation into known words", u"東京山", {}, true, 1, {u"東京", u"山"}},
      {"an unknown part does not split", u"東京漢", {}, true, 1, {}},
      {"a lone kana part does not split", u"東京ぬ", {}, true, 1, {}},
  };
  // Each case is copied because Token needs writable buffers that live as long as the result.
  for (Case c : cases) {
    SCOPED_TRACE(c.what);
    QD_XMA_Result token = Token(c.text, c.pattern, c.compound);
    QD_CompoundComponent parts[8];
    // On entry count is the room in parts; on return it is the number of parts written.
    unsigned count = 8;
    EXPECT_EQ(analyzer_->DecomposeCompound(token, parts, count), c.result);
    EXPECT_EQ(Parts(parts, count), c.parts);
  }
}

TEST_F(JaTokenServices, UserPatternsAndDeepDecomposition) {
  Make();
  TokenOf(u"東西南北");
  EXPECT_TRUE(caller_.result.maybeCompound);
  QD_CompoundComponent parts[8];
  unsigned count = 8;
  EXPECT_EQ(analyzer_->DecomposeCompound(caller_.result, parts, count), 1);
  EXPECT_EQ(Parts(parts, count), (std::vector<std::u16string>{u"東西", u"南北"}));

  // A part is checked again only when the dictionary calls it a compound,
  // and then split by segmenting it again: 東京山 (a user word of pattern
  // 21) into the lexicon's 東京 and 山; 北 is no compound.
  for (const bool deep : {false, true}) {
    SCOPED_TRACE(deep);
    QD_YZT_InstanceOptions options;
    options.DeepCompoundDecomposition = deep;
    Make(options);
    TokenOf(u"東京山北");
    // The previous call replaced count with its number of parts, so the room has to be set again.
    count = 8;
    EXPECT_EQ(analyzer_->DecomposeCompound(caller_.result, parts, count), 1);
    EXPECT_EQ(Parts(parts, count), deep ? (std::vector<std::u16string>{u"東京", u"山", u"北"})
                                        : (std::vector<std::u16string>{u"東京山", u"北"}));
  }
}

TEST_F(JaTokenServices, RoomForPartsAndPartTexts) {
  Make();
  {
    std::u16string text = u"東京山";
    std::vector<uint8_t> pattern{2, 1};
    QD_XMA_Result token = Token(text, pattern);
    QD_CompoundComponent parts[2];
    // There is room for one part of two: the call returns -1 but still delivers the first part and
    // a count of 1. No room at all, or a null array, gives -51 instead.
    unsigned count = 1;
    EXPECT_EQ(analyzer_->DecomposeCompound(token, parts, count), -1);
    EXPECT_EQ(Parts(parts, count), (std::vector<std::u16string>{u"東京"}));
    count = 0;
    EXPECT_EQ(analyzer_->DecomposeCompound(token, parts, count), -51);
    // The room is valid again here, so the null array alone causes the error.
    count = 2;
    EXPECT_EQ(analyzer_->DecomposeCompound(token, nullptr, count), -51);
  }
  // A part text keeps at most 127 units. The flag is set once that limit is reached, so a part of
  // exactly 127 units is marked although all its units are kept; 126 is the longest unmarked one.
  for (const auto& [first, kept, truncated] : std::vector<std::tuple<uint8_t, std::size_t, bool>>{
           {130, 127, true}, {127, 127, true}, {126, 126, false}}) {
    SCOPED_TRACE(first);
    std::u16string text = std::u16string(first, u'東') + u"山";
    std::vector<uint8_t> pattern{first, 1};
    QD_XMA_Result token = Token(text, pattern);
    QD_CompoundComponent parts[2];
    unsigned count = 2;
    ASSERT_EQ(analyzer_->DecomposeCompound(token, parts, count), 1);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(Parts(parts, 1)[0], std::u16string(kept, u'東'));
    EXPECT_EQ(parts[0].truncated, truncated);
    EXPECT_FALSE(parts[1].truncated);
  }
}

TEST_F(JaTokenServices, ReadingsAndNormalForms) {
  Make();
  TokenOf(u"東京");
  // The block serves as an array header followed by its data: size gives the bytes available and
  // count the readings there is room for.
  alignas(8) unsigned char block[256];
  auto* array = reinterpret_cast<QD_Reading_Array*>(block);
  array->size = sizeof block;
  array->count = 1;
  EXPECT_EQ(analyzer_->GetReadingForToken(caller_.result, 0, 0, 0xFFFE, '?', array), -1);
  EXPECT_STREQ(reinterpret_cast<const char*>(coordinator_->GetLastErrorString()),
               "Reading dictionary path not specified.");
  unsigned short form[8];
  QD_Normalize_Result normalized{form, 8};
  // This message is read from the analyzer, whereas the reading error above is read from the
  // coordinator.
  EXPECT_EQ(analyzer_->GetNormalizedToken(caller_.result, &normalized), -1);
  EXPECT_STREQ(reinterpret_cast<const char*>(analyzer_->GetLastErrorString()),
               "Normalize dictionary path not specified.");

  Make({}, true);
  TokenOf(u"東京");
  ASSERT_EQ(analyzer_->GetReadingForToken(caller_.result, 0, 0, 0xFFFE, '?', array), 1);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(array->readings[0].text),
                           array->readings[0].length),
            u"とうきょう");
  ASSERT_EQ(analyzer_->GetNormalizedToken(caller_.result, &normalized), 1);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(form), normalized.length), u"東亰");
  TokenOf(u"山");
  // The length is the room on entry and the form's length on return. The call above left it at 2
  // for 東亰, so it is set back to 8.
  normalized.length = 8;
  // 山 has no entry in the normalisation dictionary, which gives 2, distinct from 1 for a form
  // found and -1 for an error.
  EXPECT_EQ(analyzer_->GetNormalizedToken(caller_.result, &normalized), 2);
}

} // namespace
