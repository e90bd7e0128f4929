// The Korean engine's whole Hangul route over arbitrary words of 1 to 27
// syllables, each a valid syllable code taken off the input, with the
// generated main dictionary loaded: the splits, the verification of every
// candidate and the word's status. The same syllables also go through the
// mixed-word route behind an arbitrary ASCII prefix. No crash, no write
// outside the word record, at most MaxWordCandidates candidates, every
// text field NUL-terminated inside its capacity, every category an index
// of the category table and every status one the route gives.
//
// Input: byte 0 the syllable count; two bytes per syllable; then a prefix
// length (mod 8) and the prefix bytes (folded into printable ASCII).
#include <cstring>
#include <string>

#include "engine/combination_code.h"
#include "engine/engine_options.h"
#include "engine/hangul_word_run.h"
#include "engine/non_hangul_word.h"
#include "engine/sentence_record.h"
#include "fuzz_input.h"
#include "hwr_fuzz_engine.h"

namespace {

using namespace qd::hwr::engine;

constexpr int kMaxSyllables = 27;

// A complete syllable: one of the 19 initials, 21 vowels and 28 finals
// (none included), in their Johab field values.
unsigned char SyllableField(unsigned index, int part) {
  static const unsigned char kVowels[21] = {3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15,
                                            18, 19, 20, 21, 22, 23, 26, 27, 28, 29};
  static const unsigned char kFinals[28] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                            15, 16, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
  switch (part) {
  case 0: return static_cast<unsigned char>(2 + index % 19);
  case 1: return kVowels[index % 21];
  default: return kFinals[index % 28];
  }
}

bool Terminated(const char* field, size_t capacity) {
  return std::memchr(field, 0, capacity) != nullptr;
}

void CheckRecord(const WordRecord& word, const EngineOptions& options) {
  QD_FUZZ_CHECK(word.candidateCount >= 0 && word.candidateCount <= MaxWordCandidates);
  QD_FUZZ_CHECK(Terminated(options.statusText, sizeof options.statusText));
  for (int c = 0; c < word.candidateCount; ++c) {
    const WordCandidate& candidate = word.candidates[c];
    QD_FUZZ_CHECK(Terminated(candidate.stem, sizeof candidate.stem));
    QD_FUZZ_CHECK(Terminated(candidate.josa, sizeof candidate.josa));
    QD_FUZZ_CHECK(Terminated(candidate.eomi, sizeof candidate.eomi));
    QD_FUZZ_CHECK(Terminated(candidate.auxiliary, sizeof candidate.auxiliary));
    QD_FUZZ_CHECK(candidate.category <= 100);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EngineOptions& options = qdfuzz::HwrFuzzOptions();
  qdfuzz::FuzzInput input(data, size);
  const int syllables = 1 + input.Byte() % kMaxSyllables;
  std::string hangul;
  for (int i = 0; i < syllables; ++i) {
    const unsigned value = input.Byte() | input.Byte() << 8;
    const unsigned code = 0x8000u | SyllableField(value, 0) << 10 |
                          SyllableField(value / 19, 1) << 5 | SyllableField(value / 399, 2);
    hangul += static_cast<char>(code >> 8);
    hangul += static_cast<char>(code & 0xFF);
  }

  WordRecord word{};
  std::memcpy(word.text, hangul.data(), hangul.size());
  const int status = AnalyseHangulWordRun(word.text, &word, &options);
  QD_FUZZ_CHECK(status == 'S' || status == 'F' || status == 'W');
  QD_FUZZ_CHECK(status == word.WordStatus);
  CheckRecord(word, options);

  // The mixed-word route: an ASCII prefix, then as much of the Hangul as
  // the word record holds.
  const int prefixLength = 1 + input.Byte() % 8;
  std::string mixed;
  for (int i = 0; i < prefixLength; ++i) {
    mixed += static_cast<char>(0x20 + input.Byte() % 0x5F);
  }
  mixed += hangul.substr(0, (kWordTextBytes - mixed.size()) & ~static_cast<size_t>(1));
  WordRecord record{};
  std::memcpy(record.text, mixed.data(), mixed.size());
  AnalyseMixedWord(record.text, mixed.size(), &record, &options);
  QD_FUZZ_CHECK(record.WordStatus == 'F');
  CheckRecord(record, options);
  return 0;
}
