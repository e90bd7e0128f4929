// Levels 2 and 3 over the jieba lexicon and opencc-filled mapping
// dictionaries on real text, against opencc converting the same text; the
// token stream against the whole-buffer call on random text; ConvertToken on
// the analyzer's own tokens.
#include "debian_reference_text.h"
#include "qd_chinese_morphological_analyzer.h"
#include "qd_chinese_script_converter.h"
#include "qd_language_support.h"
#include "qd_wux_coordinator.h"
#include "qd_wux_option_set.h"
#include "zh_converter/zh_converter_fixtures.h"
#include "zh_manpage_text.h"
#include "zh_mapping_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

namespace {

using qdkyttest::ConverterRig;
using qdkyttest::U;

// Splits at each newline and also keeps what follows the last one, so the result has one line more
// than the text has newlines: "a\nb" gives two lines, "a\n" gives "a" and an empty line, and an
// empty text gives one empty line. Compare and the opencc call both rely on this count.
std::vector<std::u16string> Lines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(u'\n', start);
    lines.push_back(text.substr(start, end == std::u16string::npos ? end : end - start));
    if (end == std::u16string::npos) return lines;
    start = end + 1;
  }
}

// total counts the units of the reference. A line whose lengths differ adds to total but not to
// differences, so same plus the counts in the map can come to less than total.
struct Agreement {
  size_t same = 0, total = 0;
  std::map<std::pair<char16_t, char16_t>, size_t> differences; // (ours, opencc)
};

// Position by position within lines of equal length; every unit of a line
// whose lengths differ counts as a disagreement.
void Compare(const std::u16string& ours, const std::u16string& reference, Agreement& a) {
  const std::vector<std::u16string> o = Lines(ours), r = Lines(reference);
  // A failed ASSERT leaves only this function, not the calling test, though the failure is still
  // recorded. The check must come first because the loop indexes both vectors by the same i.
  ASSERT_EQ(o.size(), r.size());
  for (size_t i = 0; i < o.size(); ++i) {
    // Added before the length check, so that a line that lost or gained a unit lowers the ratio:
    // 10 reference units against 11 of ours add 10 to total and nothing to same.
    a.total += r[i].size();
    if (o[i].size() != r[i].size()) continue;
    for (size_t k = 0; k < o[i].size(); ++k) {
      if (o[i][k] == r[i][k])
        ++a.same;
      else
        ++a.differences[{o[i][k], r[i][k]}];
    }
  }
}

void Report(const char* name, const Agreement& a) {
  std::vector<std::pair<size_t, std::pair<char16_t, char16_t>>> top;
  for (const auto& d : a.differences) top.push_back({d.second, d.first});
  // Sorting through reverse iterators leaves the largest pair first. The count is the first member
  // of each pair, so it decides the order and the characters only break ties.
  std::sort(top.rbegin(), top.rend());
  std::string listed;
  for (size_t i = 0; i < top.size() && i < 15; ++i)
    listed += qdtest::Utf8Of(std::u16string(1, top[i].second.first)) + "/" +
              qdtest::Utf8Of(std::u16string(1, top[i].second.second)) + " " +
              std::to_string(top[i].first) + ", ";
  std::printf("%s: %zu of %zu units agree (%.4f); commonest differences (ours/opencc): %s\n", name,
              a.same, a.total, a.total ? double(a.same) / double(a.total) : 0.0, listed.c_str());
}

// Gives the converter two output units for each input unit plus one, so even an empty text has a
// buffer of one unit. On return output.length is the number of units written, and the string is
// cut to it. A bad return code is recorded, but the caller still gets the partial text.
std::u16string ConvertAll(QD_ChineseScriptConverter& converter, const std::u16string& text) {
  std::u16string input = text;
  std::u16string out(text.size() * 2 + 1, u'\0');
  QD_Char16Buf in(U(input), static_cast<unsigned>(input.size()));
  QD_Char16Buf output(U(out), static_cast<unsigned>(out.size()));
  const int rc = converter.ConvertBuffer(in, output);
  EXPECT_EQ(rc, 1) << "after " << output.length << " units";
  out.resize(output.length);
  return out;
}

// Ends every line with a newline, the last included, so Join(Lines(text)) is text with one newline
// more.
std::u16string Join(const std::vector<std::u16string>& lines) {
  std::u16string text;
  for (const std::u16string& line : lines) text += line + u"\n";
  return text;
}

struct RealTextCase {
  const char* name;
  QD_Q7Q_Level level;
  QD_Q7Q_Script source, destination;
  const char* opencc;
};

TEST(ZhConverterRealText, AgreesWithOpencc) {
  const qdkyttest::JiebaConverterData& data = qdkyttest::JiebaData();
  std::vector<std::u16string> pages = qdtest::ZhManPageTexts();
  // Has to be checked before the Debian reference is added below: after that pages could not be
  // empty, and a missing package would go unnoticed.
  ASSERT_FALSE(pages.empty()) << "install the Debian package 'manpages-zh'";
  pages.push_back(qdtest::DebianReferenceText("zh-cn"));
  const std::u16string simplified = Join(pages);
  const std::u16string traditional = qdtest::DebianReferenceText("zh-tw");
  const RealTextCase cases[] = {
      {"simplified text, level 2, against s2t", QD_Q7Q_LEVEL_ORTHOGRAPHIC, QD_Q7Q_SCRIPT_SC,
       QD_Q7Q_SCRIPT_TC_TW, "s2t"},
      {"simplified text, level 3, against s2twp", QD_Q7Q_LEVEL_LEXEMIC, QD_Q7Q_SCRIPT_SC,
       QD_Q7Q_SCRIPT_TC_TW, "s2twp"},
      {"traditional text, level 2, against t2s", QD_Q7Q_LEVEL_ORTHOGRAPHIC, QD_Q7Q_SCRIPT_TC_TW,
       QD_Q7Q_SCRIPT_SC, "t2s"},
  };
  for (const RealTextCase& c : cases) {
    SCOPED_TRACE(c.name);
    const bool fromSimplified = c.source == QD_Q7Q_SCRIPT_SC;
    const std::u16string& text = fromSimplified ? simplified : traditional;
    // The dictionaries are chosen by the same condition as the text, so the segmentation lexicon
    // fits the script being read.
    ConverterRig rig(c.level, c.source, c.destination,
                     fromSimplified ? data.simplifiedInput : data.traditionalInput);
    ASSERT_TRUE(rig.converter->IsValid()) << rig.coordinator->GetLastErrorString();
    const std::u16string ours = ConvertAll(*rig.converter, text);
    const std::u16string reference = Join(qdtest::Opencc(c.opencc, Lines(text)));
    Agreement a;
    // Join put a newline after the last reference line too. For the text "a\nb" the reference
    // holds two newlines and our output one; the added newline makes the line counts equal, as
    // Compare demands.
    Compare(ours + u"\n", reference, a);
    Report(c.name, a);
    // At most one reference unit in a hundred may disagree, with lines of differing length counted
    // in full. Multiplying instead of dividing also avoids a division by a total of zero.
    EXPECT_GE(double(a.same), 0.99 * double(a.total));
  }
}

// Random text of the characters that make conversion interesting: words of
// the lexicon, single characters that change, Latin, digits, separators,
// controls, punctuation, surrogate pairs and lone surrogates.
std::u16string RandomText(std::mt19937& rng, size_t pieces) {
  // The two lone surrogates are separate pieces, so one drawn right after the other forms a valid
  // pair across the piece boundary, while in other orders they stay unpaired.
  static const std::u16string kPieces[] = {
      u"软件", u"头发", u"中国",       u"东西",   u"计算机", u"这个",   u"发展",
      u"干净", u"乾隆", u"万",         u"两",     u"后",     u"里",     u"面",
      u"abc",  u"12",   u"３４",       u" ",      u"\t",     u"\n",     u"\u0001",
      u"，",   u"。",   u"\U00020000", u"\xD800", u"\xDC00", u"\u3000", u"x\u00A0y"};
  std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
  std::u16string text;
  for (size_t i = 0; i < pieces; ++i) text += kPieces[pick(rng)];
  return text;
}

// The stream and the whole-buffer call run on the same converter, round after round, so state that
// one call left behind for the next would show up as a difference.
TEST(ZhConverterRealText, TokenStreamTilesTheInputAndMatchesTheWholeBuffer) {
  const qdkyttest::JiebaConverterData& data = qdkyttest::JiebaData();
  std::mt19937 rng(89);
  for (QD_Q7Q_Level level :
       {QD_Q7Q_LEVEL_CODEPOINT, QD_Q7Q_LEVEL_ORTHOGRAPHIC, QD_Q7Q_LEVEL_LEXEMIC}) {
    SCOPED_TRACE(level);
    ConverterRig rig(level, QD_Q7Q_SCRIPT_SC, QD_Q7Q_SCRIPT_TC_TW, data.simplifiedInput);
    ASSERT_TRUE(rig.converter->IsValid());
    for (int round = 0; round < 200; ++round) {
      // Lengths run from 1 to 60 pieces and start over: round 59 gives 60 pieces, round 60 gives 1
      // again.
      const std::u16string text = RandomText(rng, 1 + round % 60);
      const std::vector<qdkyttest::StreamToken> tokens = qdkyttest::Stream(*rig.converter, text);
      std::u16string sources, converted;
      uint32_t at = 0;
      for (const qdkyttest::StreamToken& t : tokens) {
        ASSERT_EQ(t.rc, 1) << qdtest::Utf8Of(t.source) << "/" << qdtest::Utf8Of(t.text) << " type "
                           << t.type << " level " << t.level << " " << t.start << "-" << t.end;
        // Each token starts where the one before ended, and the next check makes it at least one
        // unit long; together they rule out gaps, overlaps and empty tokens.
        ASSERT_EQ(t.start, at);
        ASSERT_GT(t.end, t.start);
        // The token's source text, where the analyzer kept it whole.
        if (t.source.size() == t.end - t.start)
          sources += t.source;
        else
          sources += text.substr(t.start, t.end - t.start);
        // substr shortens a count that runs past the end, so this catches a token reaching beyond
        // the text: in a text of 5 units, a token 3-7 would yield 2 units, not 4.
        EXPECT_EQ(text.substr(t.start, t.end - t.start).size(), t.end - t.start);
        converted += t.text;
        at = t.end;
      }
      // Catches a stream that stops early, which the checks inside the loop cannot see.
      EXPECT_EQ(at, text.size());
      EXPECT_EQ(sources, text);
      EXPECT_EQ(converted, ConvertAll(*rig.converter, text));
    }
  }
}

TEST(ZhConverterRealText, ConvertTokenOnTheAnalyzersOwnTokens) {
  const qdkyttest::JiebaConverterData& data = qdkyttest::JiebaData();
  // The analyzer gets a coordinator of its own over the same segmentation file the rig uses, so
  // both should cut the text into the same tokens, and tokens can be compared by index.
  QD_WUX_OptionSet options;
  options.SetDictionaryPath(data.simplifiedInput.segmentation.c_str());
  QD_WUX_Coordinator wux(options);
  ASSERT_TRUE(wux.IsValid());
  QD_ChineseMorphologicalAnalyzer analyzer(wux);
  std::mt19937 rng(1089);
  for (QD_Q7Q_Level level : {QD_Q7Q_LEVEL_ORTHOGRAPHIC, QD_Q7Q_LEVEL_LEXEMIC}) {
    ConverterRig rig(level, QD_Q7Q_SCRIPT_SC, QD_Q7Q_SCRIPT_TC_TW, data.simplifiedInput);
    for (int round = 0; round < 50; ++round) {
      std::u16string text = RandomText(rng, 40);
      std::vector<qdkyttest::StreamToken> expected = qdkyttest::Stream(*rig.converter, text);
      analyzer.SetBuffer(QD_Char16Buf(U(text), static_cast<unsigned>(text.size())));
      std::vector<std::u16string> got;
      // These arrays are reused for every token, so the converted text is copied into got before
      // the next call.
      unsigned short area[256], out[256];
      uint8_t pattern[255];
      bool ended = false;
      while (!ended) {
        QD_XMA_Result token;
        qdkyttest::View(token.token, area, 256);
        token.compoundPattern = pattern;
        token.compoundPatternCount = sizeof pattern;
        const int rc = analyzer.NextToken(token);
        // The whole text was set at once, so a return of 3 is answered with NoMoreData and another
        // call, after which the analyzer can finish what it still holds.
        if (rc == 3) {
          analyzer.NoMoreData();
          continue;
        }
        // Any other code ends the loop, an error as much as the normal end; tokens lost that way
        // show in the size check below.
        if (rc != 1) {
          ended = true;
          continue;
        }
        QD_Q7Q_Result r;
        qdkyttest::View(r.token, out, 256);
        ASSERT_EQ(rig.converter->ConvertToken(token, r), 1);
        got.emplace_back(out, out + r.token.length);
      }
      // Must be an ASSERT, since the loop below indexes expected by positions in got.
      ASSERT_EQ(got.size(), expected.size());
      // The analyzer's text leaves out the separators inside a token, which
      // the stream (converting the token's span of the input) keeps.
      for (size_t i = 0; i < got.size(); ++i) {
        // Separators are dropped from both sides, so a token made only of separators compares as
        // empty against empty.
        std::u16string want;
        for (char16_t u : expected[i].text)
          if (!QD_LanguageSupport::IsSeparator(u)) want += u;
        std::u16string have;
        for (char16_t u : got[i])
          if (!QD_LanguageSupport::IsSeparator(u)) have += u;
        EXPECT_EQ(have, want);
      }
    }
  }
}

} // namespace
