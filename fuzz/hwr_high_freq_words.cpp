// The Korean engine's hfwords.dic loader over arbitrary files, each loaded
// into an emptied table: no crash, the limits kept, and every line's word
// that is found gives candidates that fit the word record (at most 10,
// all selected, costs 10, 20, ... in order, stems that are the word's
// start, texts NUL-terminated inside their capacity).
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/high_freq_words.h"
#include "engine/sentence_record.h"
#include "fuzz_input.h"

namespace {

using namespace qd::hwr::engine;

const std::string& Path() {
  static const std::string path = [] {
    char pattern[] = "/tmp/qdfuzz-hfwords-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) std::abort();
    return std::string(made) + "/hfwords.dic";
  }();
  return path;
}

bool Terminated(const char* field, size_t capacity) {
  return std::memchr(field, 0, capacity) != nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(Path().c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  ResetHighFreqDic();
  QD_FUZZ_CHECK(ReadHighFreqDicFile(Path().c_str()) == 0);
  QD_FUZZ_CHECK(HighFreqWordCount() >= 0 && HighFreqWordCount() <= MaxHighFreqWords);

  const std::string text(reinterpret_cast<const char*>(data), size);
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    word = word.substr(0, word.find_first_of(" \t\r\v\f"));
    word = word.substr(0, strnlen(word.c_str(), word.size()));
    start = end + 1;
    if (word.size() > static_cast<size_t>(kWordTextBytes)) continue;
    WordRecord record{};
    if (!ApplyHighFreqWord(word.c_str(), &record)) continue;
    QD_FUZZ_CHECK(LookupHighFreqWord(word.c_str()) != nullptr);
    QD_FUZZ_CHECK(record.WordStatus == 'H');
    QD_FUZZ_CHECK(record.candidateCount >= 1 && record.candidateCount <= MaxWordCandidates);
    QD_FUZZ_CHECK(record.selectedCount == record.candidateCount);
    for (int c = 0; c < record.candidateCount; ++c) {
      const WordCandidate& candidate = record.candidates[c];
      QD_FUZZ_CHECK(record.order[c] == c);
      QD_FUZZ_CHECK(candidate.cost == 10 * (c + 1));
      QD_FUZZ_CHECK(Terminated(candidate.stem, sizeof candidate.stem));
      QD_FUZZ_CHECK(Terminated(candidate.josa, sizeof candidate.josa));
      QD_FUZZ_CHECK(Terminated(candidate.eomi, sizeof candidate.eomi));
      const size_t stem = std::strlen(candidate.stem);
      QD_FUZZ_CHECK(stem <= word.size() && word.compare(0, stem, candidate.stem) == 0);
    }
  }
  return 0;
}
