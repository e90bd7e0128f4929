// The second split gets one correction the search does not make: a piece
// that begins with the genitive 의 near the end of the noun (의 with one or
// two syllables after it, which form a noun while 의 and they do not) gives
// 의 to the piece before it, so that 국민의 + 힘 comes out rather than
// 국민 + 의힘.
#include "engine/compound_noun.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/code_conversion.h"
#include "engine/main_dictionary.h"
#include "engine/noun_split_search.h"
#include "engine/split_alternative.h"

namespace qd::hwr::engine {

namespace {

// 의 in engine text.
constexpr unsigned char kGenitive[2] = {0xB7, 0x81};
constexpr std::size_t kLongestDecomposedNoun = 55;

bool StartsWithGenitive(const char* text) {
  return static_cast<unsigned char>(text[0]) == kGenitive[0] &&
         static_cast<unsigned char>(text[1]) == kGenitive[1];
}

} // namespace

void ApplyGenitiveRule(const char* text, std::vector<int>& pieces) {
  const std::size_t n = std::strlen(text);
  for (std::size_t j = 0; j + 1 < pieces.size(); ++j) {
    std::size_t at = 0; // where piece j + 1 begins
    for (std::size_t i = 0; i <= j; ++i) {
      at += static_cast<std::size_t>(pieces[i]) * 2;
    }
    if (at + 2 > n) {
      break;
    }
    const char* next = text + at;
    const std::size_t after = (n - at) / 2 - 1; // syllables after 의
    if (!StartsWithGenitive(next) || after == 0 || after > 2 ||
        MainDictionaryLookupNoun(next, n - at) != 0 ||
        MainDictionaryLookupNoun(next + 2, n - at - 2) == 0) {
      continue;
    }
    ++pieces[j];
    --pieces[j + 1];
    if (pieces[j + 1] == 0) {
      pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j) + 1);
    }
    if (j + 2 < pieces.size() && pieces[j + 1] == 1) {
      pieces[j + 1] += pieces[j + 2];
      pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j) + 2);
    }
  }
}

namespace {

// Writes the pieces; returns the strings written.
int WritePieces(const char* text, const std::vector<int>& pieces, char delimiter, char*& out) {
  const char* from = text;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const auto bytes = static_cast<std::size_t>(pieces[i]) * 2;
    std::memcpy(out, from, bytes);
    out += bytes;
    from += bytes;
    *out++ = i + 1 < pieces.size() ? delimiter : '\0';
  }
  if (delimiter != 0) {
    return 1;
  }
  return static_cast<int>(pieces.size());
}

std::vector<int> PiecesOf(const SplitAlternative& alternative) {
  return std::vector<int>(alternative.length, alternative.length + alternative.count);
}

} // namespace

int SplitCompoundNoun(const char* text, char* output, int* secondSplit, char delimiter,
                      int* patternFlag) {
  if (secondSplit != nullptr) {
    *secondSplit = 100;
  }
  SplitAlternative alternatives[kSplitAlternativeSlots];
  const int found = FindNounSplits(text, alternatives, patternFlag);
  char* out = output;
  int strings = 0;
  if (alternatives[0].count >= 2) {
    strings = WritePieces(text, PiecesOf(alternatives[0]), delimiter, out);
  }
  if (secondSplit == nullptr) {
    return strings;
  }
  const SplitAlternative& second = alternatives[1];
  if (found < 2 || second.count < 2 || (strings > 0 && second.score > 20)) {
    return strings;
  }
  std::vector<int> pieces = PiecesOf(second);
  ApplyGenitiveRule(text, pieces);
  const int more = WritePieces(text, pieces, delimiter, out);
  *secondSplit = strings > 0 ? strings : 100;
  return strings + more;
}

int DecomposeCompoundNoun(const char* noun, char* output, int* secondSplit, char delimiter,
                          int* patternFlag) {
  if (secondSplit != nullptr) {
    *secondSplit = 100;
  }
  if (patternFlag != nullptr) {
    *patternFlag = 0;
  }
  const std::size_t length = std::strlen(noun);
  if (length > kLongestDecomposedNoun || static_cast<unsigned char>(delimiter) >= 0x80) {
    return 0;
  }
  char text[kLongestDecomposedNoun + 2];
  EucKrToCombination(noun, text);
  const int strings = SplitCompoundNoun(text, output, secondSplit, delimiter, patternFlag);
  char* at = output;
  for (int i = 0; i < strings; ++i) {
    CombinationToEucKrInPlace(at);
    at += std::strlen(at) + 1;
  }
  return strings;
}

} // namespace qd::hwr::engine
