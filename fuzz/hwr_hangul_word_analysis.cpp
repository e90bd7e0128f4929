// The Korean engine's Hangul word analysis over arbitrary words of 1 to 27
// syllables, each a valid syllable code taken off the input: no crash, no
// write outside the word record, at most MaxWordCandidates candidates,
// every stem, particle and ending NUL-terminated inside its field and made
// of valid combination codes only.
#include <cstring>
#include <string>

#include "engine/combination_code.h"
#include "engine/engine_options.h"
#include "engine/hangul_word_analysis.h"
#include "engine/sentence_record.h"
#include "fuzz_input.h"

namespace {

constexpr int kMaxSyllables = 27;

// A code whose initial, vowel and final fields are each a Johab value.
bool IsValidCombinationCode(unsigned code) {
  const unsigned initial = (code >> 10) & 0x1F;
  const unsigned vowel = (code >> 5) & 0x1F;
  const unsigned final = code & 0x1F;
  const bool vowelOk = (vowel >= 2 && vowel <= 7) || (vowel >= 10 && vowel <= 15) ||
                       (vowel >= 18 && vowel <= 23) || (vowel >= 26 && vowel <= 29);
  return (code & 0x8000) != 0 && initial >= 1 && initial <= 20 && vowelOk && final >= 1 &&
         final <= 29 && final != 18;
}

// A complete syllable: one of the 19 initials, 21 vowels and 28 finals
// (none included), in their Johab field values.
unsigned char SyllableByte(unsigned index, int part) {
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

// A stem of 40 bytes or more is stored cut, with "..." behind it.
bool FieldOk(const char* field, std::size_t capacity) {
  const void* end = std::memchr(field, 0, capacity);
  if (end == nullptr) {
    return false;
  }
  std::size_t length = static_cast<std::size_t>(static_cast<const char*>(end) - field);
  if (length >= 3 && std::memcmp(field + length - 3, "...", 3) == 0) {
    length -= 3;
  }
  if (length % 2 != 0) {
    return false;
  }
  for (std::size_t at = 0; at < length; at += 2) {
    const unsigned code =
        static_cast<unsigned char>(field[at]) << 8 | static_cast<unsigned char>(field[at + 1]);
    if (!IsValidCombinationCode(code)) {
      return false;
    }
  }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qd::hwr::engine;
  qdfuzz::FuzzInput input(data, size);
  const int syllables = 1 + input.Byte() % kMaxSyllables;
  std::string text;
  for (int i = 0; i < syllables; ++i) {
    // Two bytes per syllable: mostly common syllables, any one reachable.
    const unsigned value = input.Byte() | input.Byte() << 8;
    const unsigned code = 0x8000u | SyllableByte(value, 0) << 10 |
                          SyllableByte(value / 19, 1) << 5 | SyllableByte(value / 399, 2);
    text += static_cast<char>(code >> 8);
    text += static_cast<char>(code & 0xFF);
  }
  WordRecord word{};
  EngineOptions options{};
  std::memcpy(word.text, text.data(), text.size());
  const int result = AnalyseHangulWord(text.c_str(), &word, &options);
  QD_FUZZ_CHECK(result >= 0 && result <= 2);
  QD_FUZZ_CHECK(word.candidateCount >= 0 && word.candidateCount <= MaxWordCandidates);
  QD_FUZZ_CHECK(std::memchr(options.statusText, 0, sizeof options.statusText) != nullptr);
  for (int c = 0; c < word.candidateCount; ++c) {
    const WordCandidate& candidate = word.candidates[c];
    QD_FUZZ_CHECK(FieldOk(candidate.stem, sizeof candidate.stem));
    QD_FUZZ_CHECK(FieldOk(candidate.josa, sizeof candidate.josa));
    QD_FUZZ_CHECK(FieldOk(candidate.eomi, sizeof candidate.eomi));
  }
  return 0;
}
