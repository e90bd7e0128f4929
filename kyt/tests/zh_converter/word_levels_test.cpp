// Levels 2 and 3 over a small lexicon and mapping dictionaries: which step
// converts each kind of token, the aligned copy of a variant, and tokens at
// the edge of the 256-unit token area.
#include "qd_chinese_script_converter.h"
#include "rook7_writer.h"
#include "zh_converter/script_converter_impl.h"
#include "zh_converter/zh_converter_fixtures.h"
#include "zh_manpage_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qdkyttest::ConverterPaths;
using qdkyttest::ConverterRig;
using qdkyttest::U;

const ConverterPaths& SmallPaths() {
  static const ConverterPaths paths = [] {
    ConverterPaths p;
    p.segmentation = qdkyttest::LexiconFile(
        "small_seg.bin", {u"软件", u"头发", u"中国", u"空白", u"东西", u"軟體", u"頭髮"});
    std::string overstated = qdtest::Rook7Value16(2) + qdtest::Rook7Value16(0xFFF0);
    qdtest::Rook7Writer::Options options;
    options.value_kind = qdtest::Rook7Writer::ValueKind::kIndirect;
    options.value_size = 2;
    qdtest::Rook7Writer writer(options);
    writer.AddEntryPoint("main", {{u"软件", qdtest::ZhMappingValue(u"軟件", u"軟體")},
                                  {u"头发", qdtest::ZhMappingValue(u"頭髮", u"")},
                                  {u"空白", qdtest::ZhMappingValue(u"", u"")},
                                  {u"东西", overstated},
                                  {u"软\u0001件", qdtest::ZhMappingValue(u"軟件", u"")},
                                  {u"头 发", qdtest::ZhMappingValue(u"頭髮", u"")},
                                  {u"一二三", qdtest::ZhMappingValue(u"壹", u"")},
                                  {u"一二\n三", qdtest::ZhMappingValue(u"壹", u"")},
                                  {u"壹", qdtest::ZhMappingValue(u"一二三", u"")}});
    p.simplified = qdkyttest::ScratchFile("small_sc.bin", writer.Build());
    p.traditional = qdkyttest::MappingFile("small_tc.bin",
                                           {{u"軟體", u"软件", u""}, {u"頭髮", u"头发", u"头发"}});
    return p;
  }();
  return paths;
}

struct Expected {
  std::u16string source;
  std::u16string text;
  uint32_t level;
};

void ExpectStream(QD_ChineseScriptConverter& converter, const std::u16string& input,
                  const std::vector<Expected>& expected) {
  const std::vector<qdkyttest::StreamToken> tokens = qdkyttest::Stream(converter, input);
  ASSERT_EQ(tokens.size(), expected.size());
  uint32_t at = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tokens[i].rc, 1);
    EXPECT_EQ(tokens[i].source, expected[i].source);
    EXPECT_EQ(tokens[i].text, expected[i].text);
    EXPECT_EQ(tokens[i].level, expected[i].level);
    EXPECT_EQ(tokens[i].start, at);
    at = tokens[i].end;
  }
  EXPECT_EQ(at, input.size());
}

TEST(ZhWordLevels, EachKindOfTokenTakesItsStep) {
  ConverterRig orthographic(QD_Q7Q_LEVEL_ORTHOGRAPHIC, QD_Q7Q_SCRIPT_SC, QD_Q7Q_SCRIPT_TC_TW,
                            SmallPaths());
  ConverterRig lexemic(QD_Q7Q_LEVEL_LEXEMIC, QD_Q7Q_SCRIPT_SC, QD_Q7Q_SCRIPT_TC_TW, SmallPaths());
  ASSERT_TRUE(orthographic.coordinator->IsValid())
      << orthographic.coordinator->GetLastErrorString();
  ASSERT_TRUE(orthographic.converter->IsValid());
  ASSERT_TRUE(lexemic.converter->IsValid());
  const std::u16string input = u"软件，头发中国空白东西";
  ExpectStream(*orthographic.converter, input,
               {{u"软件", u"軟件", 2},
                {u"，", u"，", 4}, // punctuation is copied
                {u"头发", u"頭髮", 2},
                {u"中国", u"中國", 1},   // a known word the dictionary lacks: the table
                {u"空白", u"空白", 1},   // an empty orthographic variant: the table
                {u"东西", u"東西", 1}}); // a value beyond its counts: not found
  ExpectStream(*lexemic.converter, input,
               {{u"软件", u"軟體", 3},
                {u"，", u"，", 4},
                {u"头发", u"頭髮", 2}, // no lexemic variant: the orthographic one
                {u"中国", u"中國", 1},
                {u"空白", u"空白", 1}, // neither variant: the table, never nothing
                {u"东西", u"東西", 1}});
  const qdkyttest::Converted whole = qdkyttest::ConvertWhole(*lexemic.converter, input);
  EXPECT_EQ(whole.rc, 1);
  EXPECT_EQ(whole.text, u"軟體，頭髮中國空白東西");

  ConverterRig back(QD_Q7Q_LEVEL_LEXEMIC, QD_Q7Q_SCRIPT_TC_TW, QD_Q7Q_SCRIPT_SC, SmallPaths());
  EXPECT_EQ(qdkyttest::ConvertWhole(*back.converter, u"軟體頭髮").text, u"软件头发");
}

TEST(ZhWordLevels, AlignedCopyKeepsSeparatorsAndControls) {
  ConverterRig rig(QD_Q7Q_LEVEL_ORTHOGRAPHIC, QD_Q7Q_SCRIPT_SC, QD_Q7Q_SCRIPT_TC_TW, SmallPaths());
  struct Case {
    std::u16string word;
    unsigned capacity;
    std::u16string text;
    int rc;
    uint32_t level;
  } cases[] = {
      {u"软\u0001件", 16, u"軟\u0001件", 1, 2}, // a control keeps its place
      {u"头 发", 16, u"頭 髮", 1, 2},           // so does white space
      {u"一二三", 16, u"壹", 1, 2},             // a shorter variant: leftover source dropped
      {u"一二\n三", 16, u"壹\n", 1, 2},         // but not a line break among it
      {u"壹", 16, u"一二三", 1, 2},             // a longer one: the rest appended
      {u"壹", 3, u"一二", -2, 2},               // the last slot is the zero's
      {u"软件", 1, u"", -2, 2},
      {u"软件", 0, u"", -2, 2},
      {u"中国", 16, u"中國", 1, 1},
      {u"中国", 2, u"中", -2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word.begin(), c.word.end()) + " " + std::to_string(c.capacity));
    std::u16string word = c.word;
    QD_XMA_Result token;
    qdkyttest::View(token.token, U(word), static_cast<unsigned>(word.size()));
    token.type = QD_XMA_RESULT_KNOWN_WORD;
    std::vector<unsigned short> area(c.capacity + 1, 0xEEEE);
    QD_Q7Q_Result r;
    qdkyttest::View(r.token, area.data(), c.capacity);
    EXPECT_EQ(rig.converter->ConvertToken(token, r), c.rc);
    EXPECT_EQ(std::u16string(area.begin(), area.begin() + r.token.length), c.text);
    EXPECT_EQ(r.conversionLevel, c.level);
    if (c.capacity > 0) {
      EXPECT_EQ(area[r.token.length], 0); // terminated
    }
    EXPECT_EQ(area[c.capacity], 0xEEEE); // nothing beyond the capacity
  }
  // Foreign, white-space and unnamed types are copied; a type of no bit or
  // of several bits too.
  for (uint32_t type : {16u, 32u, 64u, 128u, 256u, 512u, 0u, 6u}) {
    std::u16string word = u"软件";
    QD_XMA_Result token;
    qdkyttest::View(token.token, U(word), 2);
    token.type = type;
    unsigned short area[8];
    QD_Q7Q_Result r;
    qdkyttest::View(r.token, area, 8);
    EXPECT_EQ(rig.converter->ConvertToken(token, r), 1);
    EXPECT_EQ(std::u16string(area, area + r.token.length), u"软件") << type;
    EXPECT_EQ(r.conversionLevel, 4u) << type;
  }
}

// The aligned copy reads which units keep their place from a table; it
// must say what the character properties say for every unit of the plane.
TEST(ZhWordLevels, PlaceKeeperTableFollowsTheCharacterProperties) {
  unsigned keepers = 0;
  for (uint32_t u = 0; u < 0x10000; ++u) {
    const auto unit = static_cast<unsigned short>(u);
    ASSERT_EQ(qd::kyt::internal::x_KeepsItsPlaceFast(unit),
              qd::kyt::internal::x_KeepsItsPlace(unit))
        << std::hex << u;
    keepers += qd::kyt::internal::x_KeepsItsPlace(unit);
  }
  // Controls and separators: C0, DEL, C1, and the Zs, Zl and Zp characters.
  EXPECT_GT(keepers, 65u);
  EXPECT_TRUE(qd::kyt::internal::x_KeepsItsPlaceFast(0x3000));
  EXPECT_FALSE(qd::kyt::internal::x_KeepsItsPlaceFast(0x4E00));
}

TEST(ZhWordLevels, ForeignTokensAtTheEdgeOfTheTokenArea) {
  ConverterRig rig(QD_Q7Q_LEVEL_ORTHOGRAPHIC, QD_Q7Q_SCRIPT_SC, QD_Q7Q_SCRIPT_TC_TW, SmallPaths());
  const std::u16string fits(255, u'a');
  const qdkyttest::Converted whole = qdkyttest::ConvertWhole(*rig.converter, fits);
  EXPECT_EQ(whole.rc, 1);
  EXPECT_EQ(whole.text, fits);
  const std::vector<qdkyttest::StreamToken> one = qdkyttest::Stream(*rig.converter, fits);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].type, QD_XMA_RESULT_FOREIGN_WORD);
  EXPECT_EQ(one[0].level, 4u);

  const std::u16string cut(256, u'a');
  const qdkyttest::Converted longer = qdkyttest::ConvertWhole(*rig.converter, cut);
  EXPECT_EQ(longer.rc, -2);
  EXPECT_EQ(longer.text, u""); // the output holds the tokens before the cut one

  // Levels 2 and 3 stop too when the output fills up: one unit is kept free.
  const std::u16string text = u"软件头发";
  const qdkyttest::Converted full = qdkyttest::ConvertWhole(*rig.converter, text, 0);
  EXPECT_EQ(full.rc, -2);
  EXPECT_EQ(full.text, u"軟件頭");
  // The conversion that stopped early leaves no document open: the next
  // input starts at offset 0 with its own tokens.
  const std::vector<qdkyttest::StreamToken> next = qdkyttest::Stream(*rig.converter, u"中国");
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].start, 0u);
  EXPECT_EQ(next[0].end, 2u);
  EXPECT_EQ(next[0].text, u"中國");
}

TEST(ZhWordLevels, ConvertTokenLeavesTheStreamAlone) {
  for (QD_Q7Q_Level level : {QD_Q7Q_LEVEL_CODEPOINT, QD_Q7Q_LEVEL_ORTHOGRAPHIC}) {
    ConverterRig rig(level, QD_Q7Q_SCRIPT_SC, QD_Q7Q_SCRIPT_TC_TW, SmallPaths());
    std::u16string text = u"软件头发";
    rig.converter->SetBuffer(QD_Char16Buf(U(text), 4));
    std::u16string joined;
    for (;;) {
      unsigned short area[16], other[16];
      QD_Q7Q_Result r;
      qdkyttest::View(r.token, area, 16);
      int rc = rig.converter->NextToken(r);
      if (rc == 3) {
        rig.converter->NoMoreData();
        continue;
      }
      if (rc != 1) break;
      joined.append(area, area + r.token.length);
      std::u16string word = u"东西";
      QD_XMA_Result token;
      qdkyttest::View(token.token, U(word), 2);
      token.type = QD_XMA_RESULT_UNKNOWN_WORD;
      QD_Q7Q_Result converted;
      qdkyttest::View(converted.token, other, 16);
      EXPECT_EQ(rig.converter->ConvertToken(token, converted), 1);
      EXPECT_EQ(std::u16string(other, other + converted.token.length), u"東西");
    }
    // The table takes the commonest counterpart, the dictionary the word's.
    EXPECT_EQ(joined, level == QD_Q7Q_LEVEL_CODEPOINT ? u"軟件頭發" : u"軟件頭髮");
  }
}

} // namespace
// A word of the lexicon that ends inside a Latin or number run: the run is
// still covered to its end, so the stream tiles the input and joins into the
// whole-buffer output (a fuzz run found "abcA" losing its "A" at level 3).
TEST(ZhWordLevels, WordsEndingInsideARunLeaveNoGap) {
  ConverterPaths paths = SmallPaths();
  paths.segmentation = qdkyttest::ScratchFile("run_ends.txt", "中国\n软件\nabc\n12\n");
  const std::u16string inputs[] = {u"abcA", u"软件abcA中国", u"12A", u"中国12a软件"};
  for (QD_Q7Q_Level level : {QD_Q7Q_LEVEL_ORTHOGRAPHIC, QD_Q7Q_LEVEL_LEXEMIC}) {
    ConverterRig rig(level, QD_Q7Q_SCRIPT_SC, QD_Q7Q_SCRIPT_TC_TW, paths);
    ASSERT_TRUE(rig.converter->IsValid());
    for (const std::u16string& input : inputs) {
      SCOPED_TRACE(qdtest::Utf8Of(input));
      std::u16string joined;
      uint32_t at = 0;
      for (const qdkyttest::StreamToken& t : qdkyttest::Stream(*rig.converter, input)) {
        ASSERT_EQ(t.rc, 1);
        ASSERT_EQ(t.start, at);
        ASSERT_GT(t.end, t.start);
        joined += t.text;
        at = t.end;
      }
      EXPECT_EQ(at, input.size());
      const qdkyttest::Converted whole = qdkyttest::ConvertWhole(*rig.converter, input);
      EXPECT_EQ(whole.rc, 1);
      EXPECT_EQ(whole.text, joined);
    }
    EXPECT_EQ(qdkyttest::ConvertWhole(*rig.converter, u"软件abcA中国").text,
              level == QD_Q7Q_LEVEL_LEXEMIC ? u"軟體abcA中國" : u"軟件abcA中國");
  }
}
