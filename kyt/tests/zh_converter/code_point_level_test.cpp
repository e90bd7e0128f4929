// Level 1: every unit of the Basic Multilingual Plane against Unihan's
// variants read independently here, the single characters against opencc,
// the whole-buffer call's results and the level-1 token stream; and the
// answers of converters that cannot convert.
#include "qd_chinese_script_converter.h"
#include "reference_program.h"
#include "unihan_file.h"
#include "zh_converter/zh_converter_fixtures.h"
#include "zh_manpage_text.h"
#include "zh_mapping_builder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

namespace {

using qdkyttest::ConverterRig;
using qdkyttest::ConvertWhole;
using qdkyttest::U;

constexpr char16_t kFirst = 0x4E00, kLast = 0x9FFF;

// Unihan's counterpart of each character of the range: the first variant
// other than the character itself that fits in one unit.
std::map<char16_t, char16_t> UnihanCounterparts(const std::string& field) {
  std::map<char16_t, char16_t> map;
  qdtest::ForEachUnihanRecord(
      "Unihan_Variants.txt",
      [&](const qdtest::UnihanRecord& r) {
        if (r.field != field || r.codePoint < kFirst || r.codePoint > kLast) return;
        std::istringstream values(r.value);
        std::string v;
        while (values >> v) {
          const unsigned long target = std::stoul(v.substr(2), nullptr, 16);
          if (target == r.codePoint) continue;
          if (target <= 0xFFFF) map[static_cast<char16_t>(r.codePoint)] = char16_t(target);
          break;
        }
      },
      QD_UNICODE_DATA_DIR);
  return map;
}

std::u16string EveryUnit() {
  std::u16string all;
  for (unsigned u = 0; u <= 0xFFFF; ++u) all.push_back(static_cast<char16_t>(u));
  return all;
}

struct Direction {
  const char* name;
  QD_Q7Q_Script source, destination;
  const char* field;
  const char* opencc;
  std::vector<std::pair<char16_t, char16_t>> tellingRows;
};

const Direction kDirections[] = {
    {"simplified to traditional",
     QD_Q7Q_SCRIPT_SC,
     QD_Q7Q_SCRIPT_TC_TW,
     "kTraditionalVariant",
     "s2t",
     // U+5F53 takes U+7576, which texts mean, not Unihan's first U+5679.
     {{0x4E07, 0x842C}, {0x4E1C, 0x6771}, {0x4E24, 0x5169}, {0x5F53, 0x7576}}},
    {"traditional to simplified",
     QD_Q7Q_SCRIPT_TC_TW,
     QD_Q7Q_SCRIPT_SC,
     "kSimplifiedVariant",
     "t2s",
     {{0x4E7E, 0x5E72}, {0x4F86, 0x6765}, {0x4E26, 0x5E76}, {0x4F75, 0x5E76}}},
};

TEST(ZhCodePointLevel, EveryUnitOfThePlaneFollowsUnihan) {
  const std::u16string all = EveryUnit();
  for (const Direction& d : kDirections) {
    SCOPED_TRACE(d.name);
    std::map<char16_t, char16_t> expected = UnihanCounterparts(d.field);
    ASSERT_FALSE(expected.empty());
    for (const auto& row : d.tellingRows) expected[row.first] = row.second;
    ConverterRig rig(QD_Q7Q_LEVEL_CODEPOINT, d.source, d.destination);
    ASSERT_TRUE(rig.converter->IsValid());
    const qdkyttest::Converted c = ConvertWhole(*rig.converter, all);
    ASSERT_EQ(c.rc, 1);
    ASSERT_EQ(c.text.size(), all.size());
    unsigned changed = 0, intoExtensionA = 0, wrong = 0;
    for (unsigned u = 0; u <= 0xFFFF; ++u) {
      const auto it = expected.find(static_cast<char16_t>(u));
      const char16_t want = it == expected.end() ? char16_t(u) : it->second;
      if (c.text[u] != want && ++wrong <= 10)
        ADD_FAILURE() << std::hex << "U+" << u << " became U+" << unsigned(c.text[u])
                      << ", Unihan says U+" << unsigned(want);
      if (c.text[u] != u) {
        ++changed;
        if (c.text[u] >= 0x3400 && c.text[u] <= 0x4DBF) ++intoExtensionA;
      }
    }
    for (const auto& row : d.tellingRows) EXPECT_EQ(c.text[row.first], row.second);
    std::printf("%s: %u entries changed, %u into Extension A\n", d.name, changed, intoExtensionA);
    EXPECT_EQ(wrong, 0u);
  }

  // A supplementary-plane character and Extension A pass unchanged.
  ConverterRig rig(QD_Q7Q_LEVEL_CODEPOINT, QD_Q7Q_SCRIPT_TC_TW, QD_Q7Q_SCRIPT_SC);
  const std::u16string text = u"\U00020000\u4F86\u3400A\U0002A6D6";
  EXPECT_EQ(ConvertWhole(*rig.converter, text).text, u"\U00020000\u6765\u3400A\U0002A6D6");
}

// opencc converts each character alone by its own character table; where it
// and Unihan disagree the character has several counterparts.
TEST(ZhCodePointLevel, SingleCharactersAgainstOpencc) {
  ASSERT_TRUE(qdtest::ProgramInstalled("opencc", "opencc"));
  std::vector<std::u16string> characters;
  for (unsigned u = kFirst; u <= kLast; ++u) characters.push_back(std::u16string(1, char16_t(u)));
  for (const Direction& d : kDirections) {
    SCOPED_TRACE(d.name);
    const std::vector<std::u16string> reference = qdtest::Opencc(d.opencc, characters);
    ConverterRig rig(QD_Q7Q_LEVEL_CODEPOINT, d.source, d.destination);
    std::u16string all;
    for (const std::u16string& c : characters) all += c;
    const std::u16string ours = ConvertWhole(*rig.converter, all).text;
    ASSERT_EQ(ours.size(), all.size());
    unsigned differ = 0;
    std::string listed;
    for (size_t i = 0; i < characters.size(); ++i) {
      if (reference[i] == std::u16string(1, ours[i])) continue;
      if (++differ <= 40)
        listed += qdtest::Utf8Of(characters[i]) + "→" + qdtest::Utf8Of(std::u16string(1, ours[i])) +
                  "/" + qdtest::Utf8Of(reference[i]) + " ";
    }
    std::printf("%s: %u of %zu characters differ from opencc -c %s (ours/opencc): %s...\n", d.name,
                differ, characters.size(), d.opencc, listed.c_str());
    // The characters with several counterparts are a small share of the
    // changed ones; a table gone wrong shows as thousands.
    EXPECT_LT(differ, 1000u);
  }
}

TEST(ZhCodePointLevel, WholeBufferResults) {
  const std::u16string text = u"东西两万个\U00020000乾";
  for (QD_Q7Q_Level level :
       {QD_Q7Q_LEVEL_CODEPOINT, QD_Q7Q_LEVEL_ORTHOGRAPHIC, QD_Q7Q_LEVEL_LEXEMIC}) {
    SCOPED_TRACE(level);
    // Equal scripts: a copy of the input, with the input's length, at every
    // level (no resources at levels 2 and 3 are needed for that... except a
    // coordinator that loaded them).
    qdkyttest::ConverterPaths paths;
    if (level != QD_Q7Q_LEVEL_CODEPOINT) {
      paths.segmentation = qdkyttest::LexiconFile("seg_copy.bin", {u"东西"});
      paths.simplified = paths.traditional = qdkyttest::MappingFile("map_copy.bin", {});
    }
    for (QD_Q7Q_Script script : {QD_Q7Q_SCRIPT_SC, QD_Q7Q_SCRIPT_TC_TW}) {
      ConverterRig rig(level, script, script, paths);
      ASSERT_TRUE(rig.coordinator->IsValid());
      const qdkyttest::Converted c = ConvertWhole(*rig.converter, text, 0);
      EXPECT_EQ(c.rc, 1);
      EXPECT_EQ(c.text, text);
    }
  }

  ConverterRig rig(QD_Q7Q_LEVEL_CODEPOINT, QD_Q7Q_SCRIPT_SC, QD_Q7Q_SCRIPT_TC_TW);
  QD_ChineseScriptConverter& converter = *rig.converter;
  {
    const qdkyttest::Converted c = ConvertWhole(converter, text, 1);
    EXPECT_EQ(c.rc, 1);
    EXPECT_EQ(c.text, u"東西兩萬個\U00020000乾");
  }
  {
    // Room for the input only: the last unit is dropped for the zero.
    std::u16string input = u"东西两";
    std::u16string out(4, u'x');
    QD_Char16Buf in(U(input), 3), output(U(out), 3);
    EXPECT_EQ(converter.ConvertBuffer(in, output), -2);
    EXPECT_EQ(output.length, 2u);
    EXPECT_EQ(out, std::u16string(u"東西\0x", 4));
  }
  {
    std::u16string input = u"东西";
    std::u16string out(8, u'x');
    QD_Char16Buf in(U(input), 2);
    QD_Char16Buf small(U(out), 1), same(U(input), 2), nullOut(nullptr, 8), inside(U(input) + 1, 4);
    QD_Char16Buf nullIn(nullptr, 2);
    QD_Char16Buf big(U(out), 8);
    EXPECT_EQ(converter.ConvertBuffer(in, small), -51);   // capacity below the input
    EXPECT_EQ(converter.ConvertBuffer(in, same), -51);    // output is the input
    EXPECT_EQ(converter.ConvertBuffer(in, inside), -51);  // output overlaps the input
    EXPECT_EQ(converter.ConvertBuffer(in, nullOut), -51); // no output
    EXPECT_EQ(converter.ConvertBuffer(nullIn, big), -51); // no input
    EXPECT_EQ(out, std::u16string(8, u'x'));
    EXPECT_EQ(input, u"东西");
  }
  for (uint32_t bad : {0u, 4u, 99u}) {
    QD_Q7Q_InstanceOptions options;
    options.conversionLevel = static_cast<QD_Q7Q_Level>(bad);
    converter.SetOptions(options);
    EXPECT_EQ(ConvertWhole(converter, text).rc, -3) << bad;
  }
}

TEST(ZhCodePointLevel, TokenStreamGivesOneCharacterPerToken) {
  ConverterRig rig(QD_Q7Q_LEVEL_CODEPOINT, QD_Q7Q_SCRIPT_TC_TW, QD_Q7Q_SCRIPT_SC);
  // A high surrogate at the very end has no partner and is a token alone.
  const std::u16string text = std::u16string(u"來\U00020001A") + char16_t(0xD840);
  const std::vector<qdkyttest::StreamToken> tokens = qdkyttest::Stream(*rig.converter, text);
  ASSERT_EQ(tokens.size(), 4u);
  const struct {
    uint32_t start, end;
    std::u16string text;
  } expected[] = {{0, 1, u"来"}, {1, 3, u"\U00020001"}, {3, 4, u"A"}, {4, 5, u"\xD840"}};
  for (size_t i = 0; i < tokens.size(); ++i) {
    EXPECT_EQ(tokens[i].rc, 1);
    EXPECT_EQ(tokens[i].start, expected[i].start);
    EXPECT_EQ(tokens[i].end, expected[i].end);
    EXPECT_EQ(tokens[i].text, expected[i].text);
    EXPECT_EQ(tokens[i].source,
              text.substr(expected[i].start, expected[i].end - expected[i].start));
    EXPECT_EQ(tokens[i].level, QD_Q7Q_USED_CODEPOINT);
  }
  // A token area of two units holds one unit and the zero: the pair is cut.
  const std::vector<qdkyttest::StreamToken> cut =
      qdkyttest::Stream(*rig.converter, u"\U00020001", 2);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].rc, -2);
  EXPECT_EQ(cut[0].text, u"\xD840");
  EXPECT_EQ(cut[0].end, 2u);
}

TEST(ZhCodePointLevel, ConvertersThatCannotConvertWriteNothing) {
  QD_ChineseScriptConverter none;
  ConverterRig invalid(QD_Q7Q_LEVEL_ORTHOGRAPHIC, QD_Q7Q_SCRIPT_SC, QD_Q7Q_SCRIPT_TC_TW);
  ASSERT_FALSE(invalid.coordinator->IsValid());
  ConverterRig unserved(QD_Q7Q_LEVEL_CODEPOINT, QD_Q7Q_SCRIPT_SC, static_cast<QD_Q7Q_Script>(4));
  ConverterRig raised(QD_Q7Q_LEVEL_CODEPOINT, QD_Q7Q_SCRIPT_SC, QD_Q7Q_SCRIPT_TC_TW);
  QD_Q7Q_InstanceOptions lexemic;
  raised.converter->SetOptions(lexemic); // level 3 on a coordinator that loaded nothing
  for (QD_ChineseScriptConverter* c :
       {&none, invalid.converter.get(), unserved.converter.get(), raised.converter.get()}) {
    EXPECT_FALSE(c->IsValid());
    std::u16string input = u"东西";
    std::u16string out(4, u'x');
    QD_Char16Buf in(U(input), 2), output(U(out), 4);
    EXPECT_EQ(c->ConvertBuffer(in, output), -1);
    EXPECT_EQ(out, u"xxxx");
    c->SetBuffer(in);
    QD_Q7Q_Result r;
    qdkyttest::View(r.token, U(out), 4);
    EXPECT_EQ(c->NextToken(r), -1);
    c->NoMoreData();
    QD_XMA_Result token;
    qdkyttest::View(token.token, in.buffer, in.length);
    token.type = QD_XMA_RESULT_KNOWN_WORD;
    EXPECT_EQ(c->ConvertToken(token, r), -1);
    EXPECT_EQ(out, u"xxxx");
  }
  EXPECT_EQ(none.GetSourceScript(), QD_Q7Q_SCRIPT_SC);
}

} // namespace
