// The Korean engine's word splitter over arbitrary byte strings, with the
// input code chosen by the first byte: no crash, no read past the text,
// every text field NUL-terminated inside its capacity, and the counts
// inside their limits.
#include <cstring>
#include <string>

#include "engine/engine_options.h"
#include "engine/sentence_record.h"
#include "engine/word_splitting.h"
#include "fuzz_input.h"

namespace {

bool Terminated(const char* field, std::size_t capacity) {
  return std::memchr(field, 0, capacity) != nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qd::hwr::engine;
  if (size == 0) {
    return 0;
  }
  EngineOptions options{};
  options.HangulCodeInput = data[0] & 1;
  // The text without its first byte, NUL-terminated as the engine takes
  // it (an inner NUL ends it early).
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  SentenceRecord sentence{};
  const int count = SplitSentence(text.c_str(), &sentence, &options);
  QD_FUZZ_CHECK(count >= 0 && count <= MaxSentenceWords);
  QD_FUZZ_CHECK(count == sentence.wordCount);
  QD_FUZZ_CHECK(Terminated(sentence.text, sizeof sentence.text));
  QD_FUZZ_CHECK(Terminated(options.statusText, sizeof options.statusText));
  for (int i = 0; i < count; ++i) {
    const WordRecord& word = sentence.words[i];
    QD_FUZZ_CHECK(Terminated(word.text, sizeof word.text));
    QD_FUZZ_CHECK(word.text[0] != 0);
    QD_FUZZ_CHECK(word.candidateCount >= 0 && word.candidateCount <= MaxWordCandidates);
    for (int c = 0; c < word.candidateCount; ++c) {
      const WordCandidate& candidate = word.candidates[c];
      QD_FUZZ_CHECK(Terminated(candidate.stem, sizeof candidate.stem));
      QD_FUZZ_CHECK(Terminated(candidate.josa, sizeof candidate.josa));
      QD_FUZZ_CHECK(Terminated(candidate.eomi, sizeof candidate.eomi));
      QD_FUZZ_CHECK(Terminated(candidate.auxiliary, sizeof candidate.auxiliary));
    }
  }
  return 0;
}
