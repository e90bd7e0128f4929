/*
 * Presents several dictionaries as one and records in setIndex which member a match came from. An
 * exact search stops at the first member that matches, a longest search asks them all, and a
 * search for all matches joins their results in member order. The set owns the members and deletes
 * them.
 */
#include "qd_dictionary_set.h"

QD_DictionarySet::QD_DictionarySet(QD_Dictionary** dictionaries, unsigned count)
    : dictionaries_(dictionaries), count_(count) {}

QD_DictionarySet::~QD_DictionarySet() {
  for (unsigned i = 0; i < count_; ++i) delete dictionaries_[i];
}

bool QD_DictionarySet::FindExact(const unsigned short* text, unsigned length, void* userData,
                                 WordInfo* info, unsigned& count,
                                 const QD_LookupOptions* options) const {
  for (unsigned i = 0; i < count_; ++i) {
    unsigned local = 1;
    // On success info already holds the member's record, so only setIndex is added. If no member
    // matches, count is unchanged.
    if (dictionaries_[i]->FindExact(text, length, userData, info, local, options)) {
      info->setIndex = static_cast<uint16_t>(i);
      count = 1;
      return true;
    }
  }
  return false;
}

bool QD_DictionarySet::FindLongest(const unsigned short* text, unsigned length, void* userData,
                                   WordInfo* info, unsigned& count,
                                   const QD_LookupOptions* options) const {
  // Length 0 stands for no match yet, and this record is what the caller receives when nothing is
  // found.
  WordInfo best{};
  best.entryIndex = 0xFFFFFFFF;
  best.userWord = ~uint64_t{0};
  best.setIndex = 0xFFFF;
  for (unsigned i = 0; i < count_; ++i) {
    unsigned local = 1;
    // The strict comparison lets the earlier member win a tie. info serves as scratch space for
    // each member, so the winner is kept in best.
    if (dictionaries_[i]->FindLongest(text, length, userData, info, local, options) &&
        info->length > best.length) {
      best = *info;
      best.setIndex = static_cast<uint16_t>(i);
    }
  }
  *info = best;
  count = 1;
  return best.length != 0;
}

bool QD_DictionarySet::FindAllMatches(const unsigned short* text, unsigned length, void* userData,
                                      WordInfo* info, unsigned& count,
                                      const QD_LookupOptions* options) const {
  // count comes in as the room in info and goes out as the number of records. With room for 5 and
  // 2 matches from the first member, the second is offered 3, starting at info + 2.
  const unsigned capacity = count;
  unsigned n = 0;
  for (unsigned i = 0; i < count_ && n < capacity; ++i) {
    unsigned k = capacity - n;
    if (dictionaries_[i]->FindAllMatches(text, length, userData, info + n, k, options)) {
      if (k > capacity - n) k = capacity - n; // a member never gets more room than it had
      for (unsigned j = 0; j < k; ++j) info[n + j].setIndex = static_cast<uint16_t>(i);
      n += k;
    }
  }
  count = n;
  return n != 0;
}

const unsigned short* QD_DictionarySet::GetDictionaryMetadata(size_t index,
                                                              const unsigned short* name) const {
  if (index >= count_) return nullptr;
  return dictionaries_[index]->GetMetadata(name);
}
