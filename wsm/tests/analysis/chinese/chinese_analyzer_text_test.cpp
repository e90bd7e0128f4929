// The Chinese analyzer on real text, the Simplified Chinese manual pages,
// over the jieba-derived lexicon: offsets that tile every document however
// it is cut into buffers, agreement with jieba itself, and pools that stop
// growing once warm.
#include "analysis/chinese/chinese_char_classes.h"
#include "analysis/chinese/zh_analyzer.h"
#include "qd_chinese_language_support.h"
#include "reference_program.h"
#include "support/zh_analyzer_fixtures.h"
#include "support/zh_fixtures.h"
#include "zh_manpage_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <sstream>

namespace {

using qdwsmtest::ZhToken;

// Checks the analyzer on whole manual pages by properties instead of fixed token lists. The pages
// are loaded once and shared, while each test builds its own rig and stops at once if no pages are
// found. The tests compare randomly cut input with the page fed whole, count the word boundaries
// shared with jieba run as a separate Python process, and feed the same megabyte twice to see
// whether any pool grows.
const std::vector<std::u16string>& Pages() {
  static const std::vector<std::u16string> pages = qdtest::ZhManPageTexts();
  return pages;
}

std::unique_ptr<qdwsmtest::ZhAnalyzerRig> JiebaRig() {
  qdwsmtest::ZhAnalyzerSetup setup;
  setup.dictionaries = {qdwsmtest::JiebaLexiconPath()};
  return std::make_unique<qdwsmtest::ZhAnalyzerRig>(setup);
}

// The document cut into pieces of 1 to 4,096 units.
std::vector<std::u16string> RandomPieces(const std::u16string& text, std::mt19937& rng,
                                         std::vector<uint32_t>& cuts) {
  std::vector<std::u16string> pieces;
  std::uniform_int_distribution<size_t> size(1, 4096);
  // Holds the end offset of each piece, so the last entry is the text size and the start 0 is not
  // listed.
  cuts.clear();
  for (size_t at = 0; at < text.size();) {
    const size_t n = std::min(size(rng), text.size() - at);
    pieces.push_back(text.substr(at, n));
    at += n;
    cuts.push_back(static_cast<uint32_t>(at));
  }
  return pieces;
}

bool Separator(char16_t c) { return QD_ChineseLanguageSupport::IsSeparator(c); }

// Units that the analyzer emits directly, never into a run.
bool EndsEveryRun(char16_t c) {
  using namespace qd::wsm::internal;
  // A unit that may be part of a word is excluded even if it also has one of the other three
  // flags. White space without such a flag does not count either, since it can stand inside a run.
  const uint16_t f = ChineseCharClass(c);
  return (f & kClassSegmentable) == 0 && (f & (kClassPunctuation | kClassControl | kClassFormat));
}

TEST(ChineseAnalyzerText, OffsetsTileEveryPageInRandomBuffers) {
  ASSERT_FALSE(Pages().empty()) << "no pages under " << qdtest::kZhManPageDirectory
                                << ": install the Debian package manpages-zh";
  auto rig = JiebaRig();
  // A fixed seed, so that the same library cuts the pages alike in each run.
  std::mt19937 rng(46);
  size_t checked = 0, compared = 0;
  for (const std::u16string& page : Pages()) {
    std::vector<uint32_t> cuts;
    const auto pieces = RandomPieces(page, rng, cuts);
    // No piece is longer than 4,096 units and a run does not cross a buffer, so this capacity fits
    // any token and the code below must be 1.
    const auto tokens = qdwsmtest::Analyze(*rig->analyzer, pieces, 4096);
    uint32_t at = 0;
    for (const ZhToken& t : tokens) {
      ASSERT_EQ(t.start, at);
      ASSERT_GT(t.end, t.start);
      ASSERT_EQ(t.rc, 1);
      const std::u16string slice = page.substr(t.start, t.end - t.start);
      // The expected text is the slice without its separators, so 中, line break, 文 is expected as
      // 中文. White-space tokens, and slices with nothing else in them, keep the slice as it is.
      std::u16string kept;
      for (char16_t c : slice)
        if (!Separator(c)) kept += c;
      if (t.type == QD_XMA_RESULT_INTERSTUFF_WS || kept.empty()) kept = slice;
      ASSERT_TRUE(t.text == kept) << qdtest::Utf8Of(slice);
      at = t.end;
      ++checked;
    }
    ASSERT_EQ(at, page.size());

    // Away from the cuts the tokens are those of the page fed at once: a
    // token counts when no cut falls inside the stretch between the units
    // around it that end every run.
    const auto whole = qdwsmtest::Analyze(*rig->analyzer, {page}, 1 << 16);
    // Offsets, type and text together form the key, so a token that differs in just one of them
    // counts as missing.
    std::set<std::tuple<uint32_t, uint32_t, uint32_t, std::u16string>> pieceTokens;
    for (const ZhToken& t : tokens) pieceTokens.insert({t.start, t.end, t.type, t.text});
    for (const ZhToken& t : whole) {
      uint32_t from = t.start, to = t.end;
      while (from > 0 && !EndsEveryRun(page[from - 1])) --from;
      while (to < page.size() && !EndsEveryRun(page[to])) ++to;
      // Strictly inside: for a stretch from 10 to 20, a cut at 15 drops the token from the
      // comparison, but cuts at 10 or 20 do not, because runs end there anyway.
      const bool cut =
          std::any_of(cuts.begin(), cuts.end(), [&](uint32_t c) { return c > from && c < to; });
      if (cut) continue;
      EXPECT_TRUE(pieceTokens.count({t.start, t.end, t.type, t.text}))
          << t.start << " " << qdtest::Utf8Of(t.text);
      ++compared;
    }
  }
  std::printf("%zu pages, %zu tokens, %zu compared with the page fed at once\n", Pages().size(),
              checked, compared);
  // Keeps the comparison from passing on almost nothing, should the cuts rule out nearly all
  // tokens.
  EXPECT_GT(compared, checked / 10);
}

// jieba's words (HMM off) as UTF-16 lengths, one line per page.
const char* kJieba = R"(
import sys, jieba
jieba.setLogLevel(60)
pages = sys.stdin.buffer.read().decode('utf-8').split('\x1e')
for p in pages:
    print(' '.join(str(len(w.encode('utf-16-le')) // 2) for w in jieba.cut(p, HMM=False)))
)";

TEST(ChineseAnalyzerText, WordBoundariesAgreeWithJieba) {
  ASSERT_FALSE(Pages().empty()) << "install the Debian package manpages-zh";
  std::string input;
  for (size_t i = 0; i < Pages().size(); ++i) {
    // A separator goes between pages and not after the last, so the script's split yields one
    // entry, and one output line, per page.
    if (i) input += '\x1e';
    input += qdtest::Utf8Of(Pages()[i]);
  }
  std::string out;
  ASSERT_TRUE(
      qdtest::RunReference({"/usr/bin/python3", "-c", kJieba}, "python3-jieba", input, &out));
  std::istringstream lines(out);
  auto rig = JiebaRig();
  size_t both = 0, oursOnly = 0, theirsOnly = 0;
  std::map<std::pair<std::u16string, std::u16string>, int> disagreements;
  for (const std::u16string& page : Pages()) {
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    std::istringstream lengths(line);
    std::vector<std::pair<uint32_t, uint32_t>> theirs;
    uint32_t at = 0, n;
    // Adds up the word lengths to get spans in the same UTF-16 offsets that our tokens use.
    while (lengths >> n) {
      theirs.push_back({at, at + n});
      at += n;
    }
    // A sum other than the page size would mean that lines and pages are out of step, and the
    // offsets below could not be compared.
    ASSERT_EQ(at, page.size());
    const auto tokens = qdwsmtest::Analyze(*rig->analyzer, {page}, 1 << 16);
    // Boundaries between two units that are not white space: where a word
    // ends, not how blank runs are cut.
    auto counted = [&](uint32_t b) {
      // The range checks come first because both neighbours of b are read; the start and end of
      // the page are trivial boundaries and do not count.
      return b > 0 && b < page.size() && !Separator(page[b - 1]) && !Separator(page[b]);
    };
    std::set<uint32_t> ours, jieba;
    for (const ZhToken& t : tokens)
      if (counted(t.end)) ours.insert(t.end);
    for (const auto& w : theirs)
      if (counted(w.second)) jieba.insert(w.second);
    // The conditional picks the counter itself, so the increment applies to that variable.
    for (uint32_t b : ours) (jieba.count(b) ? both : oursOnly)++;
    for (uint32_t b : jieba)
      if (!ours.count(b)) ++theirsOnly;
    // The words that differ, ours against theirs over the same stretch.
    std::set<std::pair<uint32_t, uint32_t>> theirSpans(theirs.begin(), theirs.end());
    for (const ZhToken& t : tokens) {
      if (theirSpans.count({t.start, t.end}) || t.type == QD_XMA_RESULT_INTERSTUFF_WS) continue;
      // The large second value makes the search pass any span that starts at t.start, so one step
      // back lands on the span holding that offset. For ours [4,8) against [3,5) and [5,9), it
      // finds [5,9), steps back to [3,5) and then collects both.
      auto it =
          std::upper_bound(theirs.begin(), theirs.end(), std::make_pair(t.start, 0xFFFFFFFFu));
      if (it != theirs.begin()) --it;
      std::u16string j;
      for (; it != theirs.end() && it->first < t.end; ++it) {
        if (!j.empty()) j += u'|';
        j += page.substr(it->first, it->second - it->first);
      }
      disagreements[{page.substr(t.start, t.end - t.start), j}]++;
    }
  }
  // With 90 shared, 10 ours only and 30 theirs only, precision is 0.90, recall 0.75 and F1 about
  // 0.82. If nothing was counted, the result is not a number and fails the check below.
  const double precision = double(both) / double(both + oursOnly);
  const double recall = double(both) / double(both + theirsOnly);
  const double f1 = 2 * precision * recall / (precision + recall);
  std::printf("word boundaries: %zu shared, %zu ours only, %zu jieba's only\n", both, oursOnly,
              theirsOnly);
  std::printf("precision %.4f recall %.4f F1 %.4f\n", precision, recall, f1);
  std::vector<std::pair<int, std::pair<std::u16string, std::u16string>>> common;
  // Puts the count first so that the sort orders by it; sorting through reverse iterators leaves
  // the most frequent differences at the front.
  for (const auto& [k, v] : disagreements) common.push_back({v, k});
  std::sort(common.rbegin(), common.rend());
  for (size_t i = 0; i < common.size() && i < 15; ++i)
    std::printf("  %5d  ours %s  jieba %s\n", common[i].first,
                qdtest::Utf8Of(common[i].second.first).c_str(),
                qdtest::Utf8Of(common[i].second.second).c_str());
  EXPECT_GE(f1, 0.90);
}

// The regions of every pool the analyzer takes tokens and morphemes from.
std::vector<size_t> RegionCounts(QD_ChineseMorphologicalAnalyzer& a) {
  auto* impl = qd::wsm::internal::ZhAnalyzerAccess::Get(a);
  QD_TokenAllocator& t = *impl->Tokens();
  // The test prints the first two entries by index as records and morphemes, so their places must
  // stay.
  return {
      impl->Results()->RegionCount(), impl->Morphemes()->RegionCount(), t.Pool<1>().RegionCount(),
      t.Pool<2>().RegionCount(),      t.Pool<3>().RegionCount(),        t.Pool<4>().RegionCount(),
      t.Pool<5>().RegionCount(),      t.Pool<6>().RegionCount(),        t.Pool<7>().RegionCount(),
      t.Pool<8>().RegionCount(),      t.Pool<9>().RegionCount(),        t.Pool<10>().RegionCount()};
}

TEST(ChineseAnalyzerText, SteadyStateGrowsNoPool) {
  ASSERT_FALSE(Pages().empty()) << "install the Debian package manpages-zh";
  // A megabyte of UTF-8 made of the pages, fed in buffers of 4,096 units,
  // each buffer's tokens taken before the next.
  std::u16string text;
  size_t bytes = 0;
  // The size is measured in UTF-8 bytes while the text grows in UTF-16 units. Pages repeat in turn
  // until 1,048,576 bytes are reached; the assertion above keeps the modulus from being zero.
  for (size_t i = 0; bytes < (1u << 20); i = (i + 1) % Pages().size()) {
    text += Pages()[i];
    bytes += qdtest::Utf8Of(Pages()[i]).size();
  }
  auto rig = JiebaRig();
  // Both passes use the same rig and the same cuts, so the pools carry over and the token counts
  // must agree.
  auto pass = [&] {
    std::vector<std::u16string> pieces;
    for (size_t at = 0; at < text.size(); at += 4096) pieces.push_back(text.substr(at, 4096));
    return qdwsmtest::Analyze(*rig->analyzer, pieces, 4096).size();
  };
  // The first pass fills the pools to their working size; the counts are taken after it, so growth
  // during warm-up is allowed.
  const size_t warm = pass();
  const std::vector<size_t> before = RegionCounts(*rig->analyzer);
  EXPECT_EQ(pass(), warm);
  // Has to come after the second pass, since it is that pass which must add no region.
  EXPECT_EQ(RegionCounts(*rig->analyzer), before);
  std::printf("%zu tokens per pass; regions: records %zu, morphemes %zu\n", warm, before[0],
              before[1]);
}

} // namespace
