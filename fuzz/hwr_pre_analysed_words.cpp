// The Korean engine's jov-rma.dic loader over arbitrary files: no crash,
// every stored candidate's text fields NUL-terminated inside their
// capacity, the keys found again, and the limits kept.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/engine_options.h"
#include "engine/pre_analysed_words.h"
#include "engine/sentence_record.h"
#include "fuzz_input.h"

namespace {

// Stores each input as a dictionary file in a temporary directory made once per process, loads it
// through the directory set in the options, then replays the file's own lines as lookups. The
// lookups take no options: they work on the words the load left behind, so the load must come
// first and the release last.
std::string Directory() {
  static const std::string dir = [] {
    char pattern[] = "/tmp/qdfuzz-jovrma-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) std::abort();
    return std::string(made) + "/";
  }();
  return dir;
}

bool Terminated(const char* field, std::size_t capacity) {
  return std::memchr(field, 0, capacity) != nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qd::hwr::engine;
  std::FILE* file = std::fopen((Directory() + "jov-rma.dic").c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  // Closing flushes the buffered bytes, so the loader below sees the whole input.
  std::fclose(file);

  EngineOptions options{};
  EngineOptionsDefaults(&options);
  SetEngineString(&options.DicDirPath, Directory().c_str());
  QD_FUZZ_CHECK(LoadPreAnalysedWords(&options) == 0);
  QD_FUZZ_CHECK(Terminated(options.statusText, sizeof options.statusText));
  QD_FUZZ_CHECK(PreAnalysedWordCount() <= kMaxPreAnalysedWords);

  // Every line's first token, looked up and added to a word.
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // With none of these characters in the line, the whole line is the key. "ab+c" gives "ab", and
    // a line starting with "(" gives an empty key, which is looked up too.
    const std::string key = line.substr(0, line.find_first_of("\t\r (+,<>"));
    WordRecord word{};
    // The key's length picks a starting count from 0 to MaxWordCandidates, so candidates are added
    // to empty, partly filled and full words.
    word.candidateCount = static_cast<int>(key.size() % (MaxWordCandidates + 1));
    if (AddPreAnalysedCandidate(key.c_str(), &word) == 1) {
      QD_FUZZ_CHECK(word.candidateCount >= 1 && word.candidateCount <= MaxWordCandidates);
      // The added candidate is the last one; the check above keeps this index from going below
      // zero.
      const WordCandidate& c = word.candidates[word.candidateCount - 1];
      QD_FUZZ_CHECK(Terminated(c.stem, sizeof c.stem));
      QD_FUZZ_CHECK(Terminated(c.josa, sizeof c.josa));
      QD_FUZZ_CHECK(Terminated(c.eomi, sizeof c.eomi));
      QD_FUZZ_CHECK(Terminated(c.auxiliary, sizeof c.auxiliary));
      QD_FUZZ_CHECK(c.selectHint == 1 && word.WordStatus == 'S');
    }
    start = end + 1;
  }
  ReleasePreAnalysedWords();
  FreeEngineStrings(&options);
  return 0;
}
