// Links the Korean analyzer library beside the word segmentation library
// (both carry the analyzer framework's bases) and runs a Chinese and a
// Korean analyzer through the common base in one process.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "linking_dictionaries.h"
#include "qd_chinese_morphological_analyzer.h"
#include "qd_hvq_coordinator.h"
#include "qd_hvq_option_set.h"
#include "qd_korean_morphological_analyzer.h"
#include "qd_wux_coordinator.h"
#include "qd_wux_option_set.h"
#include "zh_lexicon_builder.h"

namespace {

// Returns 0 or 1 instead of stopping, so that the results can be added up as a failure count or
// used directly as an exit status.
int Check(bool ok, const char* what) {
  if (!ok) std::fprintf(stderr, "failed: %s\n", what);
  return ok ? 0 : 1;
}

// The word tokens of a text, through the base class only.
std::vector<std::vector<unsigned short>> Words(QD_MorphologicalAnalyzer& analyzer,
                                               const std::string& utf8) {
  std::vector<unsigned short> text = linking::Utf16(utf8);
  analyzer.SetBuffer(QD_Char16Buf(text.data(), static_cast<unsigned>(text.size())));
  analyzer.NoMoreData();
  std::vector<std::vector<unsigned short>> words;
  // The bound ends the loop even if the analyzer never reports an end; the short texts used here
  // need far fewer than 100 calls.
  for (int guard = 0; guard < 100; ++guard) {
    unsigned short buffer[64];
    QD_XMA_Result r;
    r.token.buffer = buffer;
    // The length goes in as the capacity in units and is read afterwards as the length of the
    // token, so it has to be set again before each call.
    r.token.length = 64;
    const int rc = analyzer.NextToken(r);
    // Both 1 and -2 keep the loop going, and either result is taken if it is a known word. Any
    // other code ends the text.
    if (rc != 1 && rc != -2) break;
    if (r.IsKnownWord()) words.emplace_back(buffer, buffer + r.token.length);
  }
  return words;
}

int Run(const std::string& dir) {
  qdtest::ZhSense noun;
  noun.partOfSpeech = 0x1;
  // The two words are separate entries, so 北京大学 has to come out as two tokens.
  const std::vector<qdtest::ZhWord> lexicon = {{u"北京", {noun}}, {u"大学", {noun}}};
  const std::string lexiconPath = dir + "zh_lexicon.bin";
  // The file must exist before the coordinator is built from its path.
  linking::Write(lexiconPath, qdtest::BuildZhLexicon(lexicon, u""));
  QD_WUX_OptionSet zhOptions;
  zhOptions.SetDictionaryPath(lexiconPath.c_str());
  QD_WUX_Coordinator zhCoordinator(zhOptions);
  if (!zhCoordinator.IsValid()) {
    std::fprintf(stderr, "%s\n", reinterpret_cast<const char*>(zhCoordinator.GetLastErrorString()));
    return 1;
  }
  QD_HVQ_OptionSet koOptions;
  koOptions.SetDictionaryPath(dir.c_str());
  koOptions.SetUtilitiesDataPath(QD_CHARSET_TABLE_DIR);
  QD_HVQ_Coordinator koCoordinator(koOptions);
  if (Check(koCoordinator.IsValid(), "Korean coordinator") != 0) return 1;

  // Declared after the coordinators and therefore destroyed before them, so no analyzer outlives
  // the coordinator it was built from.
  std::vector<std::unique_ptr<QD_MorphologicalAnalyzer>> analyzers;
  analyzers.push_back(std::make_unique<QD_ChineseMorphologicalAnalyzer>(zhCoordinator));
  analyzers.push_back(std::make_unique<QD_KoreanMorphologicalAnalyzer>(koCoordinator));
  int failures = Check(analyzers[0]->IsValid() && analyzers[1]->IsValid(), "analyzers");
  const auto zh = Words(*analyzers[0], "北京大学");
  const auto ko = Words(*analyzers[1], "학교에 먹었다");
  // The size is tested first, so that the index is not applied to a list that came out too short.
  failures += Check(zh.size() == 2 && zh[0] == linking::Utf16("北京"), "Chinese words");
  failures += Check(ko.size() == 2 && ko[1] == linking::Utf16("먹었다"), "Korean words");
  return failures == 0 ? 0 : 1;
}

} // namespace

int main() {
  const std::string dir = linking::MakeKoreanDictionaries();
  if (dir.empty()) return Check(false, "dictionary directory");
  const int rc = Run(dir);
  // Run has returned by now and its coordinators and analyzers are gone, so the files are removed
  // after their last use, whether the checks passed or not.
  linking::Remove(dir);
  if (rc == 0) std::printf("Chinese and Korean analyzed in one process\n");
  return rc;
}
