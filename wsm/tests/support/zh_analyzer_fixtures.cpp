/*
 * Sets up a Chinese analyzer from a test's options and turns its output into plain tokens that own
 * their text. The rig fills the option set first, builds the coordinator from it and the analyzer
 * from the coordinator. Analyze then feeds the pieces in order, draining the queue after each, and
 * drains once more after NoMoreData.
 */
#include "zh_analyzer_fixtures.h"

#include <gtest/gtest.h>

namespace qdwsmtest {

ZhAnalyzerRig::ZhAnalyzerRig(const ZhAnalyzerSetup& setup) {
  for (const std::string& path : setup.dictionaries) set.SetDictionaryPath(path.c_str());
  if (!setup.stopwords.empty()) set.SetStopwordsPath(setup.stopwords.c_str());
  if (!setup.readings.empty()) set.SetReadingDictionaryPath(setup.readings.c_str());
  set.GetInstanceOptions() = setup.options;
  coordinator = std::make_unique<QD_WUX_Coordinator>(set);
  // This check is not fatal: with an invalid coordinator the test is marked failed, but the
  // analyzer is still constructed.
  EXPECT_TRUE(coordinator->IsValid()) << coordinator->GetLastErrorString();
  analyzer = std::make_unique<QD_ChineseMorphologicalAnalyzer>(*coordinator);
}

void Drain(QD_ChineseMorphologicalAnalyzer& analyzer, std::vector<ZhToken>& out,
           unsigned capacity) {
  std::vector<unsigned short> text(capacity + 1);
  std::vector<unsigned short> form(64);
  uint8_t pattern[16];
  for (;;) {
    // The result is set up anew in each pass because its length fields work both ways: capacity
    // going in, units written coming out.
    QD_XMA_Result r;
    r.token.buffer = text.data();
    r.token.length = capacity;
    r.dictionaryForm.buffer = form.data();
    r.dictionaryForm.length = static_cast<unsigned>(form.size());
    r.compoundPattern = pattern;
    r.compoundPatternCount = sizeof pattern;
    const int rc = analyzer.NextToken(r);
    // Other return codes do not end the loop; they are kept in the token's rc for the test to
    // judge.
    if (rc == 2 || rc == 3) return;
    ZhToken t;
    t.rc = rc;
    t.type = r.type;
    t.start = r.start;
    t.end = r.end;
    t.text.assign(reinterpret_cast<const char16_t*>(text.data()), r.token.length);
    if (r.hasDictionaryForm)
      t.form.assign(reinterpret_cast<const char16_t*>(form.data()), r.dictionaryForm.length);
    t.primaryPOS = r.primaryPOS;
    t.maybeCompound = r.maybeCompound;
    t.pattern.assign(pattern, pattern + r.compoundPatternCount);
    out.push_back(std::move(t));
  }
}

std::vector<ZhToken> Analyze(QD_ChineseMorphologicalAnalyzer& analyzer,
                             const std::vector<std::u16string>& pieces, unsigned capacity) {
  std::vector<ZhToken> out;
  for (const std::u16string& piece : pieces) {
    // The view points into the caller's string without copying it.
    QD_Char16Buf view(
        const_cast<unsigned short*>(reinterpret_cast<const unsigned short*>(piece.data())),
        static_cast<unsigned>(piece.size()));
    analyzer.SetBuffer(view);
    Drain(analyzer, out, capacity);
  }
  analyzer.NoMoreData();
  Drain(analyzer, out, capacity);
  return out;
}

} // namespace qdwsmtest
