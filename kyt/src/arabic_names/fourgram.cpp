/*
 * Puts vowel marks on a word by adding up the scores of overlapping four-letter windows.
 * Vocalizing splits the word into letters and mark indices, sums the table's scores per letter,
 * then rebuilds the text, letting marks the word came with win over scored ones. The table is the
 * only state kept between calls, and loading replaces it.
 */
#include "arabic_names/fourgram.h"

#include <cstring>
#include <string>

#include "arabic_names/harakat.h"
#include "qd_kyt_exceptions.h"
#include "qd_rook7_dictionary.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {
constexpr size_t kWindow = 4;
// Loading opens the table with this value size and vocalize copies the same number of bytes from
// each hit, so both must change together.
constexpr size_t kValueBytes = kWindow * Fourgram::numH * sizeof(double);
} // namespace

Fourgram::Fourgram() = default;

Fourgram::~Fourgram() {
  if (table) QD_Rook7Dictionary::Destroy(table);
}

void Fourgram::load(const char* path) {
  if (table) QD_Rook7Dictionary::Destroy(table);
  // Cleared before the new table is opened, so that a throw below leaves no dangling pointer for
  // the destructor to destroy again.
  table = nullptr;
  if (!path) path = "";
  QD_Rook7Dictionary* opened = nullptr;
  if (QD_Rook7Dictionary::Create(path, 40, kValueBytes, opened, "main") != 1 || !opened) {
    const std::string message = std::string("Error creating Rook7 from '") + path + "'";
    throw TranslatorStartupException(message.c_str());
  }
  table = opened;
}

bool Fourgram::isHarakat(unsigned short c) const { return harakat::IsMark(c); }

long Fourgram::harakatToIndex(const qd_ustring& marks) const {
  const long index = harakat::IndexOf(marks);
  return index < 0 ? 0 : index;
}

qd_ustring Fourgram::indexToHarakat(size_t index) const { return harakat::TextOf(index); }

void Fourgram::splitHarakat(const qd_ustring& word, qd_ustring& letters,
                            std::vector<size_t>& indices) const {
  harakat::Split split = harakat::SplitWord(word);
  letters = std::move(split.letters);
  indices = std::move(split.indices);
  for (size_t& index : indices) {
    // Index 0 makes the letter count as unmarked, so vocalize may still fill it from the table.
    if (index == harakat::kUnknown) index = 0;
  }
}

qd_ustring Fourgram::vocalize(const qd_ustring& word) const {
  qd_ustring letters;
  std::vector<size_t> given;
  splitHarakat(word, letters, given);
  const size_t count = letters.size();
  std::vector<std::vector<double>> scores(count, std::vector<double>(numH, 0.0));

  if (table) {
    qd_ustring padded;
    for (char c : std::string("123")) padded.push_back(static_cast<unsigned char>(c));
    padded += letters;
    for (char c : std::string("456")) padded.push_back(static_cast<unsigned char>(c));
    // The padding gives every letter four windows: a one-letter word pads to seven units, and its
    // letter stands in windows 0 to 3.
    for (size_t p = 0; p + kWindow <= padded.size(); ++p) {
      QD_Dictionary::WordInfo info{};
      unsigned found = 1;
      if (!table->FindExact(padded.data() + p, kWindow, nullptr, &info, found, nullptr) ||
          !info.value) {
        continue;
      }
      double values[kWindow * numH];
      std::memcpy(values, info.value, sizeof values);
      for (size_t i = 0; i < kWindow; ++i) {
        const size_t at = p + i;
        if (at < 3 || at >= count + 3) continue; // padding
        for (size_t k = 0; k < numH; ++k) scores[at - 3][k] += values[numH * i + k];
      }
    }
  }

  qd_ustring result;
  for (size_t l = 0; l < count; ++l) {
    result.push_back(letters[l]);
    const size_t mark = l < given.size() ? given[l] : 0;
    if (mark != 0) {
      result += indexToHarakat(mark);
      continue;
    }
    size_t best = 0;
    double bestScore = 0.0;
    for (size_t k = 0; k < numH; ++k) {
      // Only a total above zero wins, so a letter without hits keeps index 0; a tie goes to the
      // lower index.
      if (scores[l][k] > bestScore) {
        best = k;
        bestScore = scores[l][k];
      }
    }
    result += indexToHarakat(best);
  }
  return result;
}

} // namespace internal
} // namespace kyt
} // namespace qd
