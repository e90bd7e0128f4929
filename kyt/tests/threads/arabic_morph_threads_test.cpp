// Extended Arabic analyzers opened on several threads while other threads
// analyse and prune with one opened before: every opening fills the
// process-wide pseudo-stems and case-marking bits that the readers use, so
// they must be filled once and then only read. Run under ThreadSanitizer
// by the CI.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "arabic_dictionary_writer.h"
#include "arabic_morph/ext_morph_analyzer.h"
#include "temp_dir.h"

namespace {

using arab::analysis_result;
using qdtest::ArabicKind;

qd_ustring Q(const std::u16string& s) { return qd_ustring(s.begin(), s.end()); }

qdtest::ArabicLexicon Lexicon() {
  qdtest::ArabicLexicon lex;
  lex.table_size = 300;
  lex.Add(ArabicKind::kPrefix, u"", {{1}});
  lex.Add(ArabicKind::kPrefix, u"\u0628", {{2, {{1, 0x061E}}, u"\u0628\u0650"}});
  lex.Add(ArabicKind::kStem, u"\u0643\u062A\u0628",
          {{20, {{3, 0x0618}}, u"\u0643\u064F\u062A\u064F\u0628", u"books", u"kitAb", u"ktb"}});
  // Uncased, and with invisible and visible case endings.
  lex.Add(ArabicKind::kSuffix, u"", {{30}, {31, {{0, 0x0635}}}, {31, {{0, 0x0634}}}});
  lex.Add(ArabicKind::kSuffix, u"\u064B", {{31, {{1, 0x0636}}}});
  for (uint16_t p : {1, 2}) {
    lex.Allow(p, 20, 1);
    lex.Allow(p, 279, 1);
    lex.Allow(p, 30, 4);
    lex.Allow(p, 31, 4);
  }
  for (uint16_t s : {20, 279}) {
    lex.Allow(s, 30, 2);
    lex.Allow(s, 31, 2);
  }
  return lex;
}

// Everything a reader does with one token: route and analyse it, then
// analyse it by the split search alone and prune that.
std::vector<analysis_result> Work(const tarn::MorphAnalyzer& a, const std::u16string& token) {
  std::vector<analysis_result> results;
  std::vector<qd_ustring> variants;
  a.VaryAndAnalyzeToken(Q(token), results, true, variants, false);
  std::vector<analysis_result> searched;
  a.AnalyzeToken(Q(token), searched);
  tarn::MorphAnalyzer::EliminateCasedInFavorOfUncased(searched, 0);
  tarn::MorphAnalyzer::PruneFemininePluralCaseVariants(searched, 0);
  results.insert(results.end(), searched.begin(), searched.end());
  return results;
}

bool Same(const std::vector<analysis_result>& x, const std::vector<analysis_result>& y) {
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (x[i].text != y[i].text || x[i].stem.category != y[i].stem.category ||
        x[i].suffix.category != y[i].suffix.category ||
        x[i].suffix.segment_count != y[i].suffix.segment_count)
      return false;
  return true;
}

TEST(ArabicMorphThreads, OpeningWhileOthersAnalyseAndPrune) {
  qdtest::TempDir dir;
  qdtest::ArabicDictionaryWriter(Lexicon()).WriteDirectory(dir.path());
  ext_tarn::ExtMorphAnalyzer shared;
  shared.SetDictionaryPathname(dir.path().c_str());
  ASSERT_EQ(shared.OpenDictionaries(), 1);

  const std::vector<std::u16string> tokens = {u"\u0643\u062A\u0628",
                                              u"\u0628\u0643\u062A\u0628",
                                              u"\u0643\u062A\u0628\u064B",
                                              u"\u0633\u0639\u064A\u062F",
                                              u"\u0628\u0633\u0639\u064A\u062F",
                                              u"2024",
                                              u"abc."};
  std::vector<std::vector<analysis_result>> serial;
  for (const auto& t : tokens) serial.push_back(Work(*shared.m_BaseAnalyzer, t));
  // Routed (the opened analyzer leaves pruning to its caller), then pruned.
  ASSERT_EQ(serial[0].size(), 4u);
  ASSERT_EQ(serial[3][0].stem.category, 279); // an unknown word

  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int round = 0; round < 5; ++round) {
        ext_tarn::ExtMorphAnalyzer own(true, true, false, false);
        own.SetDictionaryPathname(dir.path().c_str());
        try {
          own.OpenDictionaries();
        } catch (const ext_tarn::ExtMorphAnalyzerOpenError&) {
          ++failures;
          continue;
        }
        if (!Same(Work(*own.m_BaseAnalyzer, tokens[3]), serial[3])) ++failures;
      }
    });
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 200; ++round) {
        const size_t i = static_cast<size_t>(round + t) % tokens.size();
        if (!Same(Work(*shared.m_BaseAnalyzer, tokens[i]), serial[i])) ++failures;
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(failures.load(), 0);
}

} // namespace
