// The Korean engine's candidate selection and analysis output over a
// sentence of one or two words whose candidates are made of arbitrary
// fields: any pattern, tag, subtag, category and code bytes, texts of
// Hangul syllables, ASCII and stray bytes, any word status and output
// options. No crash and no read or write outside the records; the
// selection names only candidates the word has (each once, except the
// doubled 및 readings of a guessed word), at most MaxWordCandidates of
// them, every selected cost at least 1; every word has at most 7 analyses
// of at most 15 morphemes, one tag letter each.
//
// Input: byte 0 the options, then per word a status byte, a candidate
// count and per candidate its field bytes and texts (see ReadCandidate).
#include <cstring>
#include <string>

#include "engine/analysis_output.h"
#include "engine/candidate_selection.h"
#include "engine/engine_options.h"
#include "engine/sentence_record.h"
#include "fuzz_input.h"
#include "hwr_fuzz_engine.h"

namespace {

using namespace qd::hwr::engine;

// A text of up to `capacity` - 1 bytes: each input byte below 0xC0 gives
// a Hangul syllable, the rest ASCII letters or the byte itself.
void ReadText(qdfuzz::FuzzInput& input, char* field, std::size_t capacity) {
  const std::size_t length = input.Byte() % capacity;
  std::string text;
  while (text.size() < length) {
    const uint8_t b = input.Byte();
    if (b < 0xC0 && text.size() + 2 <= length) {
      const unsigned code = 0x8000u | (2 + b % 19) << 10 | (3 + b % 27) << 5 | (1 + b % 28);
      text += static_cast<char>(code >> 8);
      text += static_cast<char>(code & 0xFF);
    } else {
      text += static_cast<char>(b >= 0xF0 ? b : 'A' + b % 26);
    }
  }
  std::memcpy(field, text.data(), text.size());
  field[text.size()] = '\0';
}

void ReadCandidate(qdfuzz::FuzzInput& input, WordCandidate* c) {
  static const uint8_t kPatterns[] = {1, 2, 3, 4, 6, 11, 12, 14, 15, 21, 31, 35, 5, 0};
  static const char kTags[] = "NVZBDLqQejWX";
  static const char kSubtags[] = "?*$BODLC";
  *c = WordCandidate{};
  c->pattern = kPatterns[input.Byte() % sizeof kPatterns];
  c->tag = kTags[input.Byte() % (sizeof kTags - 1)];
  c->subtag = kSubtags[input.Byte() % (sizeof kSubtags - 1)];
  c->category = input.Byte();
  c->suffixCode = input.Byte() % 48;
  c->copulaCode = input.Byte() % 16;
  c->prefinal = input.Byte() % 70;
  c->irregular = input.Byte() % 4;
  c->eomiForm = input.Byte() % 17;
  c->connective = input.Byte() % 13;
  c->josaVariant = input.Byte() % 9;
  c->selectHint = input.Byte() % 9;
  c->userDictionaryMark = input.Byte() % 8 == 0;
  ReadText(input, c->stem, sizeof c->stem);
  ReadText(input, c->josa, sizeof c->josa);
  ReadText(input, c->eomi, sizeof c->eomi);
  ReadText(input, c->auxiliary, sizeof c->auxiliary);
}

void CheckSelection(const WordRecord& word) {
  QD_FUZZ_CHECK(word.selectedCount <= MaxWordCandidates);
  int times[MaxWordCandidates] = {};
  for (int k = 0; k < word.selectedCount; ++k) {
    const int index = word.order[k];
    QD_FUZZ_CHECK(index < word.candidateCount);
    ++times[index];
    QD_FUZZ_CHECK(word.candidates[index].cost >= 1);
  }
  for (int i = 0; i < MaxWordCandidates; ++i) {
    QD_FUZZ_CHECK(times[i] <= 1 || (word.WordStatus == kWordGuessed && times[i] == 2 &&
                                    word.candidates[i].suffixCode == 27));
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EngineOptions options = qdfuzz::HwrFuzzOptions();
  qdfuzz::FuzzInput input(data, size);
  const uint8_t flags = input.Byte();
  options.OutputLevel = flags & 1 ? 4 : 0;
  options.DivideHangulAscii = flags >> 1 & 1;
  options.ExpandNPXMandVJX = flags >> 2 & 1;
  options.HangulCodeOutput = flags >> 3 & 1;

  static const int kStatuses[] = {kWordAnalysed, kWordGuessed, kWordFallback, 0};
  SentenceRecord sentence{};
  sentence.wordCount = 1 + (flags >> 4) % MaxSentenceWords;
  for (int w = 0; w < sentence.wordCount; ++w) {
    WordRecord& word = sentence.words[w];
    word.WordStatus = kStatuses[input.Byte() % 4];
    ReadText(input, word.text, sizeof word.text);
    word.candidateCount = input.Byte() % (MaxWordCandidates + 1);
    for (int c = 0; c < word.candidateCount; ++c) {
      ReadCandidate(input, &word.candidates[c]);
    }
    SelectCandidates(&word, &options);
    CheckSelection(word);
  }

  ResetSplitPool();
  AnalysisOutput output{};
  ConvertToOutput(&sentence, &output, &options);
  for (int w = 0; w < sentence.wordCount; ++w) {
    const WordOutput& out = output.words[w];
    QD_FUZZ_CHECK(out.analysisCount >= 0 && out.analysisCount <= kMaxAnalyses);
    for (int r = 0; r < out.analysisCount; ++r) {
      const MorphAnalysis& a = out.analyses[r];
      QD_FUZZ_CHECK(a.morphemeCount >= 1 && a.morphemeCount <= kMaxMorphemes);
      QD_FUZZ_CHECK(std::strlen(a.tags) == a.morphemeCount);
      std::size_t bytes = 0;
      for (int m = 0; m < a.morphemeCount; ++m) {
        QD_FUZZ_CHECK(a.morphemes[m] != nullptr);
        bytes += std::strlen(a.morphemes[m]);
      }
      (void)bytes;
    }
  }
  return 0;
}
