// A word's class decides its route: Hangul words go through the splits,
// the dictionaries and the guesses; a word with a one-byte part before a
// Hangul end is read as that part followed by what its Hangul tail reads
// as; a word ending in a one-byte character is one noun-like candidate. A
// text of more than 50 bytes ending in a full stop is taken for a sentence
// that lost its spaces and gets one truncated candidate.
#include "engine/word_analysis.h"

#include <cstring>

#include "engine/candidate_appends.h"
#include "engine/candidate_selection.h"
#include "engine/code_conversion.h"
#include "engine/combination_code.h"
#include "engine/hangul_word_run.h"
#include "engine/non_hangul_word.h"
#include "engine/word_splitting.h"

namespace qd::hwr::engine {

namespace {

constexpr std::size_t kLongSentenceBytes = 50;

bool IsConvertedSymbol(const char* text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const auto trail = static_cast<unsigned char>(text[1]);
  return lead >= 0x01 && lead <= 0x0C && trail >= 0xA1 && trail <= 0xFE;
}

void OnlyLongSentenceCandidate(const char* text, WordRecord* word, EngineOptions* options) {
  WordCandidate& candidate = word->candidates[0];
  TruncateLongText(text, candidate.stem);
  candidate.pattern = kPatternNoun;
  candidate.tag = 'N';
  candidate.subtag = '$';
  candidate.category = 0;
  word->candidateCount = 1;
  word->WordStatus = kWordFallback;
  ReportWordStatus(options, kStatusWordCut, *word);
}

} // namespace

void ClearWordAnalyses(WordRecord* word) {
  word->WordStatus = 0;
  word->candidateCount = 0;
  word->selectedCount = 0;
  for (WordCandidate& candidate : word->candidates) {
    candidate = WordCandidate{};
  }
}

int ClassifyWord(const char* text) {
  const std::size_t length = std::strlen(text);
  if (length > kLongSentenceBytes && text[length - 1] == '.') {
    return kLongSentenceClass;
  }
  bool singleByte = false;
  bool endsSingle = false;
  for (std::size_t i = 0; i < length;) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t unit = 1;
    if (byte == kEscapeByte) {
      unit = 3;
    } else if (byte >= 0x80 || (i + 1 < length && IsConvertedSymbol(text + i))) {
      unit = 2;
    }
    endsSingle = unit == 1;
    singleByte = singleByte || endsSingle;
    i += unit;
  }
  if (endsSingle) {
    return kNonHangulWordClass;
  }
  return singleByte ? kMixedWordClass : kHangulWordClass;
}

int AnalyzeWord(const char* text, WordRecord* word, EngineOptions* options) {
  ClearWordAnalyses(word);
  const std::size_t length = std::strlen(text);
  switch (ClassifyWord(text)) {
  case kHangulWordClass: AnalyzeHangulRoute(text, word, options); break;
  case kMixedWordClass: AnalyseMixedWord(text, length, word, options); break;
  case kNonHangulWordClass: AnalyseNonHangulWord(text, length, word, options); break;
  default: OnlyLongSentenceCandidate(text, word, options); break;
  }
  return word->WordStatus;
}

void AnalyzeSingleWord(const char* text, WordRecord* word, EngineOptions* options) {
  const std::size_t length = std::strlen(text);
  if (length > static_cast<std::size_t>(kWordTextBytes)) {
    word->selectedCount = 0;
    return;
  }
  // The conversion may write one byte more than the text (a lead byte at
  // the very end becomes "??").
  char copy[kWordTextBytes + 2];
  if (options->HangulCodeInput == 1) {
    EucKrToCombination(text, copy);
  } else {
    std::memcpy(copy, text, length + 1);
  }
  std::memcpy(word->text, text, length + 1);
  word->WordStatus = AnalyzeWord(copy, word, options);
  SelectCandidates(word, options);
}

} // namespace qd::hwr::engine
