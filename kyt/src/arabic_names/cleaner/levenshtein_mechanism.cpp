/*
 * Loads a word list and replaces a word by its nearest entry. The mechanism owns the list, and
 * each queue it makes borrows it for a single operation that compares the word with every entry.
 */
#include "arabic_names/cleaner/levenshtein_mechanism.h"

#include "arabic_names/cleaner/levenshtein_distance.h"
#include "arabic_names/cleaner/word_list_reader.h"

namespace QD_VORLIX {

std::unique_ptr<Levenshtein_Distance_Search_Mechanism>
Levenshtein_Distance_Search_Mechanism::Create(const std::string& path, int priority,
                                              int maxDistance) {
  auto list = std::make_unique<xLDWordList>();
  xWordListParser parser(path, list.get());
  return std::make_unique<xLDMechanism>(std::move(list), priority, maxDistance);
}

std::unique_ptr<Queue> xLDMechanism::CreateQueue() const {
  return std::make_unique<xLDQueue>(this, list_.get(), priority_, maxDistance_);
}

qd_ustring xLDQueue::Apply(const qd_ustring& word, bool& changed) {
  changed = false;
  const qd_ustring* best = nullptr;
  int bestDistance = 0;
  for (const qd_ustring& candidate : list_->words) {
    const int distance = lev_distance(word, candidate);
    // The strict comparison keeps the earliest of equals: with a maximum of 2 and distances 3, 1,
    // 1, the second entry wins. A negative maximum matches nothing.
    if (distance <= maxDistance_ && (best == nullptr || distance < bestDistance)) {
      best = &candidate;
      bestDistance = distance;
    }
  }
  if (best == nullptr) {
    return word;
  }
  changed = true;
  return *best;
}

} // namespace QD_VORLIX
