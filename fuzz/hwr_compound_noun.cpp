// DecomposeCompoundNoun over arbitrary EUC-KR words of up to 54 bytes, with
// a user dictionary whose entries (keys taken from the word's engine text,
// values with arbitrary category, pattern byte and digits) come from the
// input, beside the generated main dictionary. Every split written must be
// made of the word's own bytes, in order, and stay inside the output.
//
// Input: byte 0 the number of entries (mod 4); per entry a start and a
// length in the word's engine text and three value bytes (category,
// second byte, two pattern bytes); the rest is the word.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/code_conversion.h"
#include "engine/compound_noun.h"
#include "engine/engine_options.h"
#include "engine/main_dictionary.h"
#include "engine/user_dictionary.h"
#include "fuzz_input.h"
#include "hwr_fuzz_engine.h"
#include "korean_user_dictionary_writer.h"

namespace {

using namespace qd::hwr::engine;

std::string RoundTrip(const std::string& word) {
  std::vector<char> engine(word.size() + 2);
  EucKrToCombination(word.c_str(), engine.data());
  std::string back = engine.data();
  CombinationToEucKrInPlace(back.data());
  return back.c_str();
}

// The strings of one split, joined (and with the delimiter removed).
void CheckSplit(const char* out, int strings, int first, char delimiter, const std::string& word) {
  const std::string whole = RoundTrip(word);
  std::string joined[2];
  const char* at = out;
  for (int i = 0; i < strings; ++i) {
    const size_t length = std::strlen(at);
    QD_FUZZ_CHECK(at + length < out + kCompoundOutputSize);
    QD_FUZZ_CHECK(length > 0);
    for (size_t k = 0; k < length; ++k) {
      if (delimiter == 0 || at[k] != delimiter) joined[i < first ? 0 : 1] += at[k];
    }
    at += length + 1;
  }
  if (first > 0) QD_FUZZ_CHECK(joined[0] == whole);
  if (strings > first) QD_FUZZ_CHECK(joined[1] == whole);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qdfuzz::FuzzInput in(data, size);
  const int entries = in.Byte() % 4;
  struct Entry {
    uint8_t start, length, value[4];
  };
  std::vector<Entry> specs;
  for (int i = 0; i < entries; ++i) {
    Entry e{};
    e.start = in.Byte();
    e.length = in.Byte();
    e.value[0] = in.Byte() % 8 == 0 ? in.Byte() : 100;
    e.value[1] = in.Byte();
    e.value[2] = qdfuzz::HwrPatternByte(in.Byte());
    e.value[3] = qdfuzz::HwrPatternByte(in.Byte());
    specs.push_back(e);
  }
  std::string word;
  while (!in.Empty() && word.size() < 54) {
    const uint8_t b = in.Byte();
    if (b == 0) break;
    word += static_cast<char>(b);
  }

  std::vector<char> engine(word.size() + 2);
  EucKrToCombination(word.c_str(), engine.data());
  const std::string text = engine.data();
  qdtest::KoreanUserDictionaryWriter writer;
  std::set<std::string> keys;
  for (const Entry& e : specs) {
    if (text.empty()) break;
    const size_t start = e.start % text.size();
    const std::string key = text.substr(start, 1 + e.length % (text.size() - start));
    if (!keys.insert(key).second) continue;
    writer.Add(key, e.value[0], {e.value[1], e.value[2], e.value[3]});
  }
  EngineOptions& options = qdfuzz::HwrFuzzOptions();
  {
    const std::string image = writer.Build();
    std::FILE* file = std::fopen(options.UserDicName, "wb");
    if (file == nullptr) std::abort();
    std::fwrite(image.data(), 1, image.size(), file);
    std::fclose(file);
  }
  QD_FUZZ_CHECK(OpenUserDictionary(&options) == 0);

  std::vector<char> out(kCompoundOutputSize);
  for (char delimiter : {'\0', '/'}) {
    // The check removes the delimiter from the strings: a word that holds
    // it is tried without one.
    if (delimiter != 0 && word.find(delimiter) != std::string::npos) continue;
    int second = 0;
    int flag = 0;
    const int strings = DecomposeCompoundNoun(word.c_str(), out.data(), &second, delimiter, &flag);
    QD_FUZZ_CHECK(strings >= 0);
    QD_FUZZ_CHECK(second == 100 || (second > 0 && second < strings));
    CheckSplit(out.data(), strings, second == 100 ? strings : second, delimiter, word);
    const int alone = DecomposeCompoundNoun(word.c_str(), out.data(), nullptr, delimiter, nullptr);
    CheckSplit(out.data(), alone, alone, delimiter, word);
  }
  CloseUserDictionary();
  return 0;
}
