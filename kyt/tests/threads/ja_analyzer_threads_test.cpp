// Eight Japanese analyzers on one coordinator, on eight threads, whose first
// requests for readings and normal forms race: one environment of each kind
// is made, and every thread's tokens, readings and normal forms equal a run
// on one thread. Run under ThreadSanitizer by the CI.
#include "ja_analyzer/ja_analyzer_fixture.h"
#include "ja_lexicon_writer.h"
#include "ja_reading_writer.h"
#include "qd_japanese_morphological_analyzer.h"
#include "qd_yzt_coordinator.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Each thread builds its own analyzer over one shared coordinator, asks that coordinator for its
// two environments, then tokenizes the same text and records one line per token. The test writes
// small dictionaries, lets the threads go together and compares only after joining them.
// Environment pointers are compared among the threads, while the lines are checked against a later
// run on a separate coordinator.
constexpr int kThreads = 8;

// The pointers serve for identity only: they are compared, not followed, and stay null when
// Analyse runs with first false.
struct Seen {
  std::vector<std::u16string> lines; // token, reading and normal form per token
  const void* reading = nullptr;
  const void* normalize = nullptr;
};

Seen Analyse(QD_YZT_Coordinator& coordinator, const std::u16string& text, bool first) {
  Seen seen;
  QD_JapaneseMorphologicalAnalyzer analyzer(coordinator);
  if (first) {
    seen.reading = coordinator.GetReadingEnvironment();
    seen.normalize = coordinator.GetNormalizeEnvironment();
  }
  std::u16string copy = text;
  analyzer.SetBuffer(QD_Char16Buf(reinterpret_cast<unsigned short*>(copy.data()),
                                  static_cast<unsigned>(copy.size())));
  qdtest::JaCallerResult caller;
  for (;;) {
    caller.Reset();
    const int code = analyzer.NextToken(caller.result);
    // The whole text was set at once, so code 3 is answered by declaring the end of input and
    // asking again. Codes 1 and -2 both carry a token to record; any other code ends the loop.
    if (code == 3) {
      analyzer.NoMoreData();
      continue;
    }
    if (code != 1 && code != -2) break;
    std::u16string line = caller.Token(code).text + u"|";
    alignas(8) unsigned char block[512];
    auto* array = reinterpret_cast<QD_Reading_Array*>(block);
    array->size = sizeof block;
    array->count = 1;
    // A lookup that does not return 1 leaves its field empty but keeps the separators, so fields
    // cannot shift. A token 東京 with both lookups successful gives 東京|とうきょう|東亰.
    if (analyzer.GetReadingForToken(caller.result, 0, 0, 0xFFFE, '?', array) == 1)
      line.append(reinterpret_cast<const char16_t*>(array->readings[0].text),
                  array->readings[0].length);
    line += u"|";
    unsigned short form[32];
    QD_Normalize_Result normalized{form, 32};
    if (analyzer.GetNormalizedToken(caller.result, &normalized) == 1)
      line.append(reinterpret_cast<const char16_t*>(form), normalized.length);
    seen.lines.push_back(line);
  }
  return seen;
}

TEST(JaAnalyzerThreads, FirstRequestsRaceAndResultsEqualOneThread) {
  qdtest::TempDir dir;
  qdtest::JaLexiconWriter w;
  w.AddWord(u"東京", {{0x400, 0, 0, 0, {}}});
  w.AddWord(u"山", {{0x400, 0, 0, 0, {}}});
  QD_YZT_OptionSet set;
  set.SetDictionaryPath(w.WriteFile(dir, "main_LE.dic").c_str());
  set.SetReadingDictionaryPath(
      dir.write("r.dic", qdtest::BuildJaReadingDictionary(
                             {{u"東京", {u"とうきょう"}}, {u"山", {u"やま", u"さん"}}}))
          .c_str());
  set.SetNormalizeDictionaryPath(
      dir.write("n.dic", qdtest::BuildJaNormalizeDictionary({{u"東京", u"東亰"}})).c_str());
  std::u16string text;
  for (int i = 0; i < 30; ++i) text += u"東京の山、カタカナ・ワード 漢字";

  // Sized before the threads start, so each one writes its own element and the vector never
  // reallocates under them.
  std::vector<Seen> seen(kThreads);
  {
    QD_YZT_Coordinator coordinator(set);
    ASSERT_TRUE(coordinator.IsValid());
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        while (!go.load()) std::this_thread::yield();
        seen[static_cast<size_t>(t)] = Analyse(coordinator, text, true);
      });
    }
    go = true;
    for (std::thread& t : threads) t.join();
  }
  QD_YZT_Coordinator serial(set);
  const Seen one = Analyse(serial, text, false);
  // Thirty repeats of the text must give more than thirty tokens, which keeps empty runs from
  // passing as equal.
  ASSERT_GT(one.lines.size(), 30u);
  for (const Seen& s : seen) {
    ASSERT_NE(s.reading, nullptr);
    ASSERT_NE(s.normalize, nullptr);
    EXPECT_EQ(s.reading, seen[0].reading);
    EXPECT_EQ(s.normalize, seen[0].normalize);
    EXPECT_EQ(s.lines, one.lines);
  }
}

} // namespace
