// SplitMixedWord over arbitrary bytes of up to 80, with a user dictionary
// whose entries (keys taken from the word, as engine text, values with
// arbitrary category, pattern byte and digits) come from the input, beside
// the generated main dictionary. Every piece must be a part of the word,
// in order, and stay inside the output.
//
// Input: byte 0 the number of entries (mod 4); per entry a start and a
// length in the word's engine text and four value bytes; then the
// delimiter choice; the rest is the word.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/code_conversion.h"
#include "engine/engine_options.h"
#include "engine/main_dictionary.h"
#include "engine/mixed_word_split.h"
#include "engine/segment_profile.h"
#include "engine/user_dictionary.h"
#include "fuzz_input.h"
#include "hwr_fuzz_engine.h"
#include "korean_user_dictionary_writer.h"

namespace {

using namespace qd::hwr::engine;

// A piece is the word's bytes from some place on, or (a long Hangul run
// split as a compound noun) those bytes converted to engine text and back,
// which gives Hanja their readings; the reading of the first may differ by
// the initial sound rule, which the conversion applies only at the start of
// the run it converts.
size_t FindPiece(const std::string& word, const std::string& piece, size_t from) {
  if (piece.empty()) return std::string::npos;
  for (size_t p = from; p + piece.size() <= word.size(); ++p) {
    if (word.compare(p, piece.size(), piece) == 0) return p;
    std::string part = word.substr(p, piece.size());
    std::vector<char> engine(part.size() + 2);
    EucKrToCombination(part.c_str(), engine.data());
    CombinationToEucKrInPlace(engine.data());
    const std::string back = engine.data();
    if (back.size() == piece.size() && piece.size() >= 2 &&
        static_cast<unsigned char>(piece[0]) >= 0x80 &&
        back.compare(2, std::string::npos, piece, 2) == 0)
      return p;
  }
  return std::string::npos;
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
  char delimiter = in.Byte() % 2 == 0 ? '\0' : '/';
  std::string word;
  while (!in.Empty() && word.size() < 90) {
    const uint8_t b = in.Byte();
    if (b == 0) break;
    word += static_cast<char>(b);
  }
  // The joined pieces are taken apart at the delimiter below: a word that
  // holds it is split without one.
  if (word.find('/') != std::string::npos) delimiter = '\0';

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

  std::vector<char> out(kMixedSplitOutputSize);
  int patternFlag = 0;
  int separatorFlag = 0;
  const int strings =
      SplitMixedWord(word.c_str(), out.data(), delimiter, &patternFlag, &separatorFlag);
  QD_FUZZ_CHECK(strings >= 0);
  if (word.size() > kLongestMixedWord) QD_FUZZ_CHECK(strings == 0);
  // The word's own pattern gives its pieces as strings of their own.
  if (delimiter != 0 && patternFlag == 0) QD_FUZZ_CHECK(strings <= 1);
  const char* at = out.data();
  size_t position = 0;
  for (int i = 0; i < strings; ++i) {
    const size_t length = std::strlen(at);
    QD_FUZZ_CHECK(at + length < out.data() + out.size());
    std::string piece(at, length);
    if (delimiter != 0) {
      // One string: its pieces, in order.
      size_t from = 0;
      while (from <= piece.size()) {
        const size_t cut = piece.find(delimiter, from);
        const std::string part = piece.substr(from, cut == std::string::npos ? cut : cut - from);
        const size_t found = FindPiece(word, part, position);
        QD_FUZZ_CHECK(!part.empty() && found != std::string::npos);
        position = found + part.size();
        if (cut == std::string::npos) break;
        from = cut + 1;
      }
    } else {
      const size_t found = FindPiece(word, piece, position);
      QD_FUZZ_CHECK(length > 0 && found != std::string::npos);
      position = found + length;
    }
    at += length + 1;
  }

  SegmentProfile profiles[kMostSegmentProfiles];
  const int count = ProfileNounSegments(word.c_str(), profiles);
  QD_FUZZ_CHECK(count >= 0 && count <= static_cast<int>(kMostSegmentProfiles));
  for (int j = 0; j < count; ++j) {
    size_t sum = 0;
    for (uint8_t length : profiles[j].length) sum += length;
    QD_FUZZ_CHECK(sum <= word.size() + 1);
  }
  CloseUserDictionary();
  return 0;
}
