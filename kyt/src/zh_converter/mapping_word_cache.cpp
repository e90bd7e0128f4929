/*
 * Hashes a dictionary's address and a short word to one slot, answers from it when the whole key
 * matches, and otherwise asks the dictionary and overwrites the slot. A lookup may thus write to
 * the table, and nothing here locks it, so threads must not share one cache unguarded.
 */
#include "zh_converter/mapping_word_cache.h"

#include <algorithm>

namespace qd::kyt::internal {

x_MappingWordCache::x_MappingWordCache() : slots_(std::make_unique<Slot[]>(1u << kSlotBits)) {}

bool x_MappingWordCache::LookUp(const QD_Dictionary& dictionary, const unsigned short* text,
                                unsigned length, QD_Dictionary::WordInfo& info) {
  QD_Dictionary::WordInfo found{};
  unsigned count = 1;
  if (!dictionary.FindExact(text, length, nullptr, &found, count, nullptr) || count == 0)
    return false;
  info = found;
  return true;
}

unsigned x_MappingWordCache::SlotOf(const QD_Dictionary* dictionary, const unsigned short* text,
                                    unsigned length) {
  // Multiplicative hashing of the units; the dictionary's address mixes in
  // so that the two dictionaries of a converter do not share slots.
  uint64_t h = reinterpret_cast<uintptr_t>(dictionary) >> 4;
  for (unsigned i = 0; i < length; ++i) h = (h ^ text[i]) * 0x9E3779B97F4A7C15ull;
  // The top 11 bits select one of the 2048 slots.
  return static_cast<unsigned>(h >> (64 - kSlotBits));
}

bool x_MappingWordCache::FindExact(const QD_Dictionary& dictionary, const unsigned short* text,
                                   unsigned length, QD_Dictionary::WordInfo& info) {
  // The length limit also keeps the copy below inside the slot's word, which holds 6 units.
  if (!text || length == 0 || length > kLongestWord) return LookUp(dictionary, text, length, info);
  Slot& slot = slots_[SlotOf(&dictionary, text, length)];
  if (slot.dictionary != &dictionary || slot.length != length ||
      !std::equal(text, text + length, slot.word)) {
    // A miss leaves the previous word's record in slot.info, so that record counts only while
    // found is true.
    slot.found = LookUp(dictionary, text, length, slot.info);
    slot.dictionary = &dictionary;
    slot.length = static_cast<uint8_t>(length);
    std::copy(text, text + length, slot.word);
  }
  if (slot.found) info = slot.info;
  return slot.found;
}

} // namespace qd::kyt::internal
