/*
 * Owns the open dictionaries of the model and turns two states, or a state and a character, into
 * the key of a probability lookup. Both constructors fill the tables through Open and undo a
 * partial start through Close. Objects live on the heap and end through Destroy, since the
 * destructor is private. getTrans and getEmit build their keys with getN and leave the lookup to
 * Probability.
 */
#include "arabic_names/hmm_data.h"

#include <cstring>
#include <string>

#include "qd_kyt_exceptions.h"
#include "qd_rook7_dictionary.h"

namespace qd {
namespace kyt {
namespace internal {

HmmData::HmmData(const char* transitionPath, const char* emissionPath) {
  try {
    Open(transitionPath, 8, transition_map_);
    Open(emissionPath, 8, emission_map_);
  } catch (...) {
    // The destructor does not run for an object whose constructor threw, so the tables opened so
    // far are closed here. Those not reached are still null, and Close skips them.
    Close();
    throw;
  }
}

HmmData::HmmData(const char* transitionPath, const char* emissionPath, const char* dictPath,
                 const char* bestForwardPath) {
  try {
    Open(transitionPath, 8, transition_map_);
    Open(emissionPath, 8, emission_map_);
    Open(dictPath, 8, dict_);
    Open(bestForwardPath, 376, bestForward_);
  } catch (...) {
    Close();
    throw;
  }
}

HmmData::~HmmData() { Close(); }

HmmData* HmmData::Create(const char* transitionPath, const char* emissionPath) {
  return new HmmData(transitionPath, emissionPath);
}

HmmData* HmmData::Create(const char* transitionPath, const char* emissionPath, const char* dictPath,
                         const char* bestForwardPath) {
  return new HmmData(transitionPath, emissionPath, dictPath, bestForwardPath);
}

void HmmData::Destroy() { delete this; }

void HmmData::Open(const char* path, size_t valueSize, QD_Rook7Dictionary*& table) {
  if (!path) path = "";
  QD_Rook7Dictionary* opened = nullptr;
  if (QD_Rook7Dictionary::Create(path, 40, valueSize, opened, "main") != 1 || !opened) {
    const std::string message = std::string("Error creating Rook7 from '") + path + "'";
    throw TranslatorStartupException(message.c_str());
  }
  // Assigned only on success, so a table that failed to open stays null for Close.
  table = opened;
}

void HmmData::Close() {
  for (QD_Rook7Dictionary** table : {&transition_map_, &emission_map_, &dict_, &bestForward_}) {
    if (*table) QD_Rook7Dictionary::Destroy(*table);
    *table = nullptr;
  }
}

const unsigned short* HmmData::getN(int n) const {
  static const unsigned short kTexts[5][3] = {
      {'-', '2', 0}, {'-', '1', 0}, {'0', 0, 0}, {'1', 0, 0}, {'2', 0, 0}};
  static const unsigned short kEmpty[1] = {0};
  // -2 picks row 0 and 2 picks row 4. The arrays are static, so the pointer stays valid after the
  // return.
  return n >= -2 && n <= 2 ? kTexts[n + 2] : kEmpty;
}

double HmmData::Probability(const QD_Rook7Dictionary* table, const qd_ustring& key) const {
  if (!table) return 0.0;
  QD_Dictionary::WordInfo info{};
  unsigned count = 1;
  if (!table->FindExact(key.data(), static_cast<unsigned>(key.size()), nullptr, &info, count,
                        nullptr) ||
      !info.value) {
    return 0.0;
  }
  double value;
  // Copied as bytes, so the stored value need not be aligned for a double. The value size of 8
  // passed to Open for these tables has to match sizeof value.
  std::memcpy(&value, info.value, sizeof value);
  return value;
}

// The parts are joined without a separator: from "ab" with -1 to "c" with 0 the key is "ab-1c0".
double HmmData::getTrans(const HMMState& from, const HMMState& to) const {
  qd_ustring key = from.name;
  key += getN(from.n);
  key += to.name;
  key += getN(to.n);
  return Probability(transition_map_, key);
}

double HmmData::getEmit(const HMMState& state, unsigned short c) const {
  qd_ustring key = state.name;
  key += getN(state.n);
  key.push_back(c);
  return Probability(emission_map_, key);
}

} // namespace internal
} // namespace kyt
} // namespace qd
