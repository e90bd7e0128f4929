// The Korean engine's sentence driver over arbitrary byte strings of up to
// 200 bytes (read as EUC-KR or as engine text) under options taken off the
// input, with the generated main dictionary and a small high-frequency
// word table loaded: no crash, no write outside the records, every text
// field NUL-terminated inside its capacity, every selection naming the
// word's candidates, and the output inside its room. The long-word test of
// automatic spacing runs on the same text, and the single-word entry on
// its start.
//
// Input: 4 option bytes, then the text.
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/analysis_output.h"
#include "engine/engine_options.h"
#include "engine/high_freq_words.h"
#include "engine/main_dictionary.h"
#include "engine/sentence_analysis.h"
#include "engine/sentence_record.h"
#include "engine/word_analysis.h"
#include "fuzz_input.h"

namespace {

using namespace qd::hwr::engine;

constexpr size_t kMaxText = 200;

// 가다, 는 and 학교에 (EUC-KR) with a few codes each, sorted by their bytes.
constexpr char kHighFreqWords[] =
    "\xB0\xA1\xB4\xD9\tV2z0000N2n0000\n"
    "\xB4\xC2\tN2n0000j2a0000\n"
    "\xC7\xD0\xB1\xB3\xBF\xA1\tN4n0000c2n0000u6a0000\n";

EngineOptions& Options() {
  static EngineOptions options;
  static const bool ready = [] {
    EngineOptionsDefaults(&options);
    SetEngineString(&options.DicDirPath, QD_HWR_TEST_DIC_DIR "/");
    LoadMainDictionary(&options);
    char pattern[] = "/tmp/qdfuzz-hwrsentence-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) std::abort();
    const std::string path = std::string(made) + "/hfwords.dic";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    std::fputs(kHighFreqWords, file);
    std::fclose(file);
    if (ReadHighFreqDicFile(path.c_str()) != 0) std::abort();
    return true;
  }();
  (void)ready;
  return options;
}

bool Terminated(const char* field, size_t capacity) {
  return std::memchr(field, 0, capacity) != nullptr;
}

void CheckWord(const WordRecord& word) {
  QD_FUZZ_CHECK(Terminated(word.text, sizeof word.text));
  QD_FUZZ_CHECK(word.candidateCount >= 0 && word.candidateCount <= MaxWordCandidates);
  QD_FUZZ_CHECK(word.selectedCount <= MaxWordCandidates);
  for (int k = 0; k < word.selectedCount; ++k) {
    QD_FUZZ_CHECK(word.order[k] < word.candidateCount);
  }
  for (int c = 0; c < word.candidateCount; ++c) {
    const WordCandidate& candidate = word.candidates[c];
    QD_FUZZ_CHECK(Terminated(candidate.stem, sizeof candidate.stem));
    QD_FUZZ_CHECK(Terminated(candidate.josa, sizeof candidate.josa));
    QD_FUZZ_CHECK(Terminated(candidate.eomi, sizeof candidate.eomi));
    QD_FUZZ_CHECK(Terminated(candidate.auxiliary, sizeof candidate.auxiliary));
    QD_FUZZ_CHECK(candidate.category <= 100);
  }
  const int status = word.WordStatus;
  QD_FUZZ_CHECK(status == 'S' || status == 'F' || status == 'W' || status == 'H');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EngineOptions& options = Options();
  qdfuzz::FuzzInput input(data, size);
  const uint8_t a = input.Byte();
  const uint8_t b = input.Byte();
  const uint8_t c = input.Byte();
  const uint8_t d = input.Byte();
  options.HangulCodeInput = a & 1;
  options.HangulCodeOutput = (a >> 1) & 1;
  options.MorphAmbigResolution = (a >> 2) & 1;
  options.NumeralConversion = (a >> 3) & 1;
  options.ApplyHighFreqDic = (a >> 4) & 1;
  options.ExpandNPXMandVJX = (a >> 5) & 1;
  options.DivideHangulAscii = (a >> 6) & 1;
  const bool withOutput = (a >> 7) == 0;
  options.analysisMode = b % 3;
  options.JosaEomiVariant = (b / 3) % 4;
  options.OutputLevel = c % 5;
  options.SuffixAnalysisLevel = (c / 5) % 3;
  options.MorphOutputStyleForm = d & 1;
  options.MorphOutputStylePlus = (d >> 1) & 1;

  const size_t length = input.Remaining() < kMaxText ? input.Remaining() : kMaxText;
  std::string text(reinterpret_cast<const char*>(input.Position()), length);
  std::string again = text;

  SentenceRecord sentence{};
  AnalysisOutput output{};
  const int words =
      AnalyzeSentence(text.data(), &sentence, withOutput ? &output : nullptr, &options);
  QD_FUZZ_CHECK(words == sentence.wordCount);
  QD_FUZZ_CHECK(words >= 0 && words <= MaxSentenceWords);
  QD_FUZZ_CHECK(text.size() == length && std::strlen(text.c_str()) <= length);
  QD_FUZZ_CHECK(Terminated(sentence.text, sizeof sentence.text));
  QD_FUZZ_CHECK(Terminated(options.statusText, sizeof options.statusText));
  for (int w = 0; w < words; ++w) {
    CheckWord(sentence.words[w]);
  }
  if (withOutput) {
    QD_FUZZ_CHECK(output.wordCount == words);
    for (int w = 0; w < words; ++w) {
      const WordOutput& word = output.words[w];
      QD_FUZZ_CHECK(word.analysisCount >= 0 && word.analysisCount <= kMaxAnalyses);
      for (int r = 0; r < word.analysisCount; ++r) {
        const MorphAnalysis& analysis = word.analyses[r];
        QD_FUZZ_CHECK(analysis.morphemeCount <= kMaxMorphemes);
        QD_FUZZ_CHECK(std::strlen(analysis.tags) == analysis.morphemeCount);
        for (int m = 0; m < analysis.morphemeCount; ++m) {
          QD_FUZZ_CHECK(analysis.morphemes[m] != nullptr);
          QD_FUZZ_CHECK(std::strlen(analysis.morphemes[m]) < 1024);
        }
      }
    }
  }
  HasLongAnalysedWord(again.c_str());

  // The single-word entry on the text's start (a longer text only empties
  // the selection).
  WordRecord word{};
  const std::string single = again.substr(0, input.Byte() % (kWordTextBytes + 2));
  AnalyzeSingleWord(single.c_str(), &word, &options);
  if (std::strlen(single.c_str()) <= static_cast<size_t>(kWordTextBytes)) {
    CheckWord(word);
  } else {
    QD_FUZZ_CHECK(word.selectedCount == 0);
  }
  return 0;
}
