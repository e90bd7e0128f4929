#include "arabic_morph/arab_records.h"

#include <cstdint>
#include <cstring>

namespace arab_dictionary {

namespace {

// The units before a value's terminating 0, and before `end` when there is
// one. With an end, four units are tested at a time while four are there:
// a word of four units holds a 0 exactly when (x - 1 in each lane) & ~x
// has the top bit of some lane set (a borrow out of a 0 lane may flag the
// lanes above it, but no lane is flagged without a 0 at or below it); the
// units of the word that holds one are then looked at one by one. Without
// an end nothing past the 0 may be read, so the units go one by one.
size_t ValueLength(const uint16_t* value, const uint16_t* end) {
  size_t n = 0;
  if (!end) {
    while (value[n] != 0) ++n;
    return n;
  }
  const size_t limit = end > value ? static_cast<size_t>(end - value) : 0;
  constexpr uint64_t kOnes = 0x0001000100010001u, kTops = 0x8000800080008000u;
  while (limit - n >= 4) {
    uint64_t x;
    std::memcpy(&x, value + n, sizeof x);
    if (((x - kOnes) & ~x & kTops) != 0) break;
    n += 4;
  }
  while (n < limit && value[n] != 0) ++n;
  return n;
}

} // namespace

// Only `count` readings are ever read, and parsing writes every field of
// each one it counts: the split search makes entries per token, so the
// readings are not cleared here.
DictionaryEntry::DictionaryEntry() : count(0), unique_index(0) {}

bool DictionaryEntry::InitializeFromStringPtr(const uint16_t* value, bool vocalizations,
                                              bool glosses, bool lemmas, bool roots) {
  return InitializeFromStringPtr(value, nullptr, vocalizations, glosses, lemmas, roots);
}

bool DictionaryEntry::InitializeFromStringPtr(const uint16_t* value, const uint16_t* end,
                                              bool vocalizations, bool glosses, bool lemmas,
                                              bool roots) {
  if (!value) {
    count = 0;
    return true;
  }
  // The value's units: up to its terminating 0 or the end of what the
  // caller has. Dictionary values are data, so every unit is read only
  // when it is there.
  const size_t n = ValueLength(value, end);
  if (n == 0) {
    count = 0;
    return true;
  }

  const int16_t announced = static_cast<int16_t>(value[0] - 48);
  if (announced <= 0) {
    count = announced;
    return true;
  }
  const int16_t wanted = announced > kMaxReadings ? int16_t{kMaxReadings} : announced;
  const bool carried[4] = {vocalizations, glosses, lemmas, roots};

  size_t at = 1;
  int16_t complete = 0;
  for (int16_t i = 0; i < wanted; ++i) {
    category_info& reading = categories[i];
    reading.unique_index = unique_index;
    if (at >= n) break;
    reading.category = static_cast<uint16_t>(value[at++] - 48);
    uint32_t* cookies[4] = {&reading.vocalization_cookie, &reading.gloss_cookie,
                            &reading.lemma_cookie, &reading.root_cookie};
    bool cut = false;
    for (int k = 0; k < 4; ++k) {
      if (!carried[k]) {
        *cookies[k] = 0;
        continue;
      }
      if (at + 2 > n) {
        cut = true;
        break;
      }
      const uint32_t low = static_cast<uint16_t>(value[at] - 48);
      const uint32_t high = static_cast<uint16_t>(value[at + 1] - 48);
      *cookies[k] = (high << 12) | low;
      at += 2;
    }
    if (cut) break;
    uint16_t pairs = 0;
    bool ended = false; // the pair list was closed
    while (pairs < 4 && at < n && value[at] != kEndOfPairs) {
      if (at + 2 > n) break;
      reading.segments[pairs].length = static_cast<uint16_t>(value[at] - 48);
      reading.segments[pairs].pos = value[at + 1];
      at += 2;
      ++pairs;
    }
    reading.segment_count = pairs;
    for (uint16_t k = pairs; k < 4; ++k) reading.segments[k] = {0, 0};
    if (pairs == 4) {
      ++at; // the closing unit, whatever it holds
      ended = true;
    } else if (at < n && value[at] == kEndOfPairs) {
      ++at;
      ended = true;
    }
    if (!ended) break;
    complete = static_cast<int16_t>(i + 1);
  }
  count = complete;
  return true;
}

} // namespace arab_dictionary
