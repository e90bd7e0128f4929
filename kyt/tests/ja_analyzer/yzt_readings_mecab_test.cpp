// Readings of real text (Debian's Japanese manual pages) against mecab's:
// with a lexicon and a reading dictionary both built from IPADIC, every
// token whose boundaries agree with a word of mecab's is read, and our
// hiragana compared with mecab's reading field turned into hiragana. The
// per-kanji fallback of the text's commonest kanji is compared with
// kakasi's reading of each kanji alone. The agreements and the commonest
// disagreements are printed.
#include "ipadic_csv.h"
#include "ja_analyzer_fixture.h"
#include "ja_ipadic_lexicon.h"
#include "ja_lexicon_writer.h"
#include "ja_manpage_text.h"
#include "ja_analyzer/japanese_reading.h"
#include "ja_reading_writer.h"
#include "process_runner.h"
#include "qd_japanese_language_support.h"
#include "qd_japanese_morphological_analyzer.h"
#include "qd_yzt_coordinator.h"
#include "temp_dir.h"
#include "zh_manpage_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using JLS = QD_JapaneseLanguageSupport;

// Converts unit by unit, so the result is as long as s. It puts mecab's katakana reading into the
// form our readings are compared in.
std::u16string Hiragana(const std::u16string& s) {
  std::u16string out;
  for (const char16_t c : s) out.push_back(JLS::KatakanaToHiragana(c));
  return out;
}

bool HasKanji(const std::u16string& s) {
  return std::any_of(s.begin(), s.end(),
                     [](char16_t c) { return JLS::IsCJKIdeographicCharacter(c); });
}

std::vector<std::u16string> Lines(const std::vector<std::u16string>& pages) {
  std::vector<std::u16string> out;
  for (const std::u16string& page : pages) {
    std::size_t from = 0;
    // The bound is <= so that text after the last newline, even if empty, is looked at too; find
    // and substr both accept a start equal to the size. With no newline left, from becomes size +
    // 1 and the loop ends.
    while (from <= page.size()) {
      std::size_t to = page.find(u'\n', from);
      if (to == std::u16string::npos) to = page.size();
      std::u16string line = page.substr(from, to - from);
      if (HasKanji(line)) out.push_back(std::move(line));
      from = to + 1;
    }
  }
  return out;
}

TEST(JaReadingsMecab, ReadingsOfAgreeingWordsMatchMecabs) {
  ASSERT_TRUE(qdtest::ProgramOnPath("mecab")) << qdtest::MissingProgramMessage("mecab", "mecab");
  qdtest::TempDir dir;
  const std::vector<qdtest::IpadicEntry> ipadic = qdtest::ReadIpadic();
  qdtest::JaLexiconWriter w;
  qdtest::AddIpadicWords(w, ipadic);
  QD_YZT_OptionSet set;
  set.SetDictionaryPath(w.WriteFile(dir, "ipadic_LE.dic").c_str());
  set.SetReadingDictionaryPath(
      dir.write("readings.dic", qdtest::BuildJaReadingDictionary(qdtest::IpadicJaReadings(ipadic)))
          .c_str());
  QD_YZT_Coordinator coordinator(set);
  ASSERT_TRUE(coordinator.IsValid());
  QD_JapaneseMorphologicalAnalyzer analyzer(coordinator);

  const std::vector<std::u16string> lines = Lines(qdtest::JaManPageTexts(60));
  ASSERT_GT(lines.size(), 1000u);
  // Mecab closes the output of each input line with an EOS row, which is how the loop below pairs
  // rows with lines.
  std::string input;
  for (const std::u16string& line : lines) input += qdtest::Utf8Of(line) + "\n";
  qdtest::ProcessOptions options;
  options.package = "mecab";
  const qdtest::ProcessResult r = qdtest::RunProcess({"mecab"}, input, options);
  ASSERT_TRUE(r.ok()) << r.failure;
  const std::vector<std::string> out = qdtest::OutputLines(r.output);

  std::size_t at_line = 0, compared = 0, agree = 0, aligned = 0;
  std::map<std::pair<std::u16string, std::u16string>, int> disagreements;
  std::map<std::u16string, int> words;
  for (const std::u16string& line : lines) {
    // Mecab's words of the line: span -> reading.
    std::map<std::pair<uint32_t, uint32_t>, std::u16string> theirs;
    bool ok = true;
    std::size_t at = 0;
    // Reads on to EOS even after a mismatch, since rows left over would be taken for those of the
    // next line. A word EOS in the text does not end the loop: its row goes on with a tab and
    // features.
    for (; at_line < out.size() && out[at_line] != "EOS"; ++at_line) {
      const std::string& l = out[at_line];
      const std::size_t tab = l.find('\t');
      // Without a tab the whole row is the surface. Mecab prints no row for blanks between words,
      // so separators are stepped over before the surface is compared with the line.
      const std::u16string surface = qdtest::Utf16Of(l.substr(0, tab));
      while (at < line.size() && JLS::IsSeparator(line[at])) ++at;
      if (!ok || line.compare(at, surface.size(), surface) != 0) {
        ok = false;
        continue;
      }
      // In mecab's IPADIC format field 7, counted from 0, is the katakana reading: 東京 at the start
      // of a line has トウキョウ there, stored as とうきょう under the span {0, 2}. Unknown words have fewer
      // fields, so they get no entry and are not compared.
      std::vector<std::string> features;
      std::stringstream f(tab == std::string::npos ? "" : l.substr(tab + 1));
      for (std::string x; std::getline(f, x, ',');) features.push_back(x);
      if (features.size() > 7 && features[7] != "*")
        theirs[{static_cast<uint32_t>(at), static_cast<uint32_t>(at + surface.size())}] =
            Hiragana(qdtest::Utf16Of(features[7]));
      at += surface.size();
    }
    // Steps over the EOS row. This comes before the continue, or a skipped line would leave the
    // next one with no rows.
    ++at_line;
    if (!ok) continue;
    ++aligned;

    std::u16string copy = line;
    analyzer.SetBuffer(QD_Char16Buf(reinterpret_cast<unsigned short*>(copy.data()),
                                    static_cast<unsigned>(copy.size())));
    qdtest::JaCallerResult caller;
    for (;;) {
      caller.Reset();
      const int code = analyzer.NextToken(caller.result);
      // Code 3 asks for more text: NoMoreData declares the line complete and the call is repeated.
      // Code 1 is a token, and other codes end the line.
      if (code == 3) {
        analyzer.NoMoreData();
        continue;
      }
      if (code != 1) break;
      // Only an identical start and end count as the same word. Where mecab has 東京 and 学校 and we
      // have 東京学校, nothing is compared, so differences of segmentation stay out of the agreement.
      const auto found = theirs.find({caller.result.start, caller.result.end});
      const std::u16string text = caller.Token(code).text;
      if (found == theirs.end() || !HasKanji(text)) continue;
      // The array is laid over a raw aligned block: size gives the bytes of the whole block, and
      // count is set to 1 before the call and read back after it.
      alignas(8) unsigned char block[1024];
      auto* array = reinterpret_cast<QD_Reading_Array*>(block);
      array->size = sizeof block;
      array->count = 1;
      // Stays empty when the call gives -101 or no reading. The token is still counted in
      // compared, so a missing reading counts against the agreement.
      std::u16string ours;
      if (analyzer.GetReadingForToken(caller.result, 0, 0, 0xFFFE, u'?', array) != -101 &&
          array->count > 0)
        ours.assign(reinterpret_cast<const char16_t*>(array->readings[0].text),
                    array->readings[0].length);
      ++compared;
      if (ours == found->second) {
        ++agree;
      } else {
        ++disagreements[{text + u" " + ours, found->second}];
      }
    }
  }
  // All rows must be used up, which shows that the pairing of EOS rows with text lines did not
  // drift.
  ASSERT_EQ(at_line, out.size());
  ASSERT_GT(aligned, lines.size() * 9 / 10);
  ASSERT_GT(compared, 10000u);
  const double agreement = static_cast<double>(agree) / static_cast<double>(compared);
  std::printf("kanji tokens agreeing with mecab's words %zu, same reading %zu: %.4f\n", compared,
              agree, agreement);
  std::vector<std::pair<int, std::pair<std::u16string, std::u16string>>> top;
  for (const auto& [pair, n] : disagreements) top.push_back({n, pair});
  std::sort(top.begin(), top.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::printf("commonest disagreements (token ours | mecab):\n");
  for (std::size_t i = 0; i < top.size() && i < 30; ++i)
    std::printf("%6d  %s  |  %s\n", top[i].first, qdtest::Utf8Of(top[i].second.first).c_str(),
                qdtest::Utf8Of(top[i].second.second).c_str());
  EXPECT_GE(agreement, 0.95);
}

TEST(JaReadingsMecab, PerKanjiReadingsAgainstKakasi) {
  ASSERT_TRUE(qdtest::ProgramOnPath("kakasi")) << qdtest::MissingProgramMessage("kakasi", "kakasi");
  qdtest::TempDir dir;
  const std::vector<qdtest::IpadicEntry> ipadic = qdtest::ReadIpadic();
  x_Japanese_Reading_Environment environment;
  ASSERT_EQ(
      environment.OpenDictionary(dir.write("readings.dic", qdtest::BuildJaReadingDictionary(
                                                               qdtest::IpadicJaReadings(ipadic)))
                                     .c_str()),
      1);
  std::map<char16_t, int> counts;
  for (const std::u16string& line : Lines(qdtest::JaManPageTexts(60)))
    for (const char16_t c : line)
      if (JLS::IsCJKIdeographicCharacter(c)) ++counts[c];
  std::vector<std::pair<int, char16_t>> kanji;
  for (const auto& [c, n] : counts) kanji.push_back({n, c});
  // Reverse iterators sort in descending order: the highest count first and, among equal counts,
  // the higher code unit, so the cut at 1000 is the same on each run.
  std::sort(kanji.rbegin(), kanji.rend());
  if (kanji.size() > 1000) kanji.resize(1000);
  ASSERT_GT(kanji.size(), 500u);

  std::string input;
  // One kanji per line, so that row i of kakasi's output belongs to kanji[i]; the size check below
  // guards this pairing.
  for (const auto& k : kanji) input += qdtest::Utf8Of(std::u16string(1, k.second)) + "\n";
  qdtest::ProcessOptions options;
  options.package = "kakasi";
  const qdtest::ProcessResult r =
      qdtest::RunProcess({"kakasi", "-JH", "-i", "utf8", "-o", "utf8"}, input, options);
  ASSERT_TRUE(r.ok()) << r.failure;
  const std::vector<std::string> theirs = qdtest::OutputLines(r.output);
  ASSERT_EQ(theirs.size(), kanji.size());

  // The test owns the context. Being declared after the environment, it is destroyed before it.
  std::unique_ptr<QD_Reading_Context> context(environment.GetContext());
  // agree counts distinct kanji, weighted their occurrences: a kanji seen 50 times with equal
  // readings adds 1 to the first and 50 to the second.
  std::size_t agree = 0, weighted = 0, total = 0;
  std::vector<std::string> differ;
  for (std::size_t i = 0; i < kanji.size(); ++i) {
    const unsigned short unit = kanji[i].second;
    alignas(8) unsigned char block[256];
    auto* array = reinterpret_cast<QD_Reading_Array*>(block);
    array->size = sizeof block;
    array->count = 1;
    ASSERT_EQ(context->GetReading(&unit, 1, 0, 8, 0xFFFE, u'?', array), 1);
    const std::u16string ours(reinterpret_cast<const char16_t*>(array->readings[0].text),
                              array->readings[0].length);
    total += static_cast<std::size_t>(kanji[i].first);
    if (qdtest::Utf8Of(ours) == theirs[i]) {
      ++agree;
      weighted += static_cast<std::size_t>(kanji[i].first);
    } else if (differ.size() < 30) {
      // The kanji are visited from the commonest down, so the first 30 differences met are the
      // commonest ones.
      differ.push_back(qdtest::Utf8Of(std::u16string(1, kanji[i].second)) + " " +
                       qdtest::Utf8Of(ours) + " | " + theirs[i]);
    }
  }
  const double share = static_cast<double>(agree) / static_cast<double>(kanji.size());
  std::printf(
      "per-kanji readings of the %zu commonest kanji equal to kakasi's: %zu (%.4f; %.4f "
      "of the occurrences)\n",
      kanji.size(), agree, share, static_cast<double>(weighted) / static_cast<double>(total));
  std::printf("commonest differences (kanji ours | kakasi):\n");
  for (const std::string& d : differ) std::printf("  %s\n", d.c_str());
  // A kanji alone often has several readings and two dictionaries may choose differently, so the
  // bar is far below the 0.95 for words in context. The share weighted by occurrences is only
  // printed.
  EXPECT_GE(share, 0.5);
}

} // namespace
