#include "qd_trie_dictionary.h"

#include "qd_dictionary.h"
#include "trie/x_qd_trie_implementation.h"

#include <new>

namespace {

bool Skipped(const unsigned char* filter, unsigned short unit) {
  return filter && (filter[unit >> 3] & (1u << (unit & 7)));
}

// Walks the text from the root level, one level per unskipped unit, and
// calls visit(position, entry) for every letter found. Stops at the first
// letter that is missing, or when a unit is left but the last letter has
// no next level. Returns true when the walk consumed the whole text.
template <typename Visit>
bool Walk(const x_QD_TrieImplementation& trie, const unsigned short* text, unsigned length,
          const QD_LookupOptions* options, Visit visit) {
  const unsigned char* filter = options ? options->GetInputFilter() : nullptr;
  QD_ZonePtr level = trie.GetIndexStart();
  for (unsigned i = 0; i < length; ++i) {
    if (Skipped(filter, text[i])) continue;
    TrieEntry entry;
    if (!level || !trie.FindCharInLevel(text[i], level, entry)) return false;
    if (!visit(i, entry)) return false;
    level = entry.next;
  }
  return true;
}

} // namespace

QD_TrieDictionary::QD_TrieDictionary(const char* path, WordInfo::Format format, bool lock)
    : impl_(nullptr), format_(format) {
  impl_ = new x_QD_TrieImplementation(path, lock, this);
}

QD_TrieDictionary::~QD_TrieDictionary() { delete impl_; }

QD_TrieDictionary* QD_TrieDictionary::Create(const char* path, int& result) {
  try {
    QD_TrieDictionary* dictionary = new QD_TrieDictionary(path, 0, false);
    result = 1;
    return dictionary;
  } catch (...) {
    // The exceptions of opening carry no more than their kind, and callers
    // only ask whether the file could be used.
    result = -1;
    return nullptr;
  }
}

bool QD_TrieDictionary::Sniff(const char* path) { return x_QD_TrieImplementation::Sniff(path); }

bool QD_TrieDictionary::ValidateVersion(unsigned) const { return true; }

void QD_TrieDictionary::GetCopyright(char* out) const { impl_->GetCopyright(out); }

void QD_TrieDictionary::GetType(char* out) const { impl_->GetType(out); }

void QD_TrieDictionary::StoreLemmaData(const QD_ZonePtr& data, unsigned length,
                                       WordInfo& info) const {
  info.length = length;
  info.format = format_;
  info.value = &data;
}

bool QD_TrieDictionary::FindExact(const unsigned short* text, unsigned length, void*,
                                  WordInfo* info, unsigned& count,
                                  const QD_LookupOptions* options) const {
  if (!text || length == 0 || !info) return false;
  QD_ZonePtr last_data;
  bool found_any = false;
  const bool whole = Walk(*impl_, text, length, options, [&](unsigned, const TrieEntry& e) {
    last_data = e.data;
    found_any = true;
    return true;
  });
  // The walk may end on a letter without continuation while units are left:
  // Walk reports that as not whole.
  if (!whole || !found_any || !last_data) return false;
  StoreLemmaData(last_data, length, info[0]);
  count = 1;
  return true;
}

bool QD_TrieDictionary::FindLongest(const unsigned short* text, unsigned length, void*,
                                    WordInfo* info, unsigned& count,
                                    const QD_LookupOptions* options) const {
  if (!text || length == 0 || !info) return false;
  QD_ZonePtr best;
  unsigned best_length = 0;
  Walk(*impl_, text, length, options, [&](unsigned i, const TrieEntry& e) {
    if (!!e.data) {
      best = e.data;
      best_length = i + 1;
    }
    return true;
  });
  if (best_length == 0) return false;
  StoreLemmaData(best, best_length, info[0]);
  count = 1;
  return true;
}

bool QD_TrieDictionary::FindAllMatches(const unsigned short* text, unsigned length, void*,
                                       WordInfo* info, unsigned& count,
                                       const QD_LookupOptions* options) const {
  if (!text || length == 0 || !info || count == 0) {
    count = 0;
    return false;
  }
  const unsigned capacity = count;
  unsigned filled = 0;
  Walk(*impl_, text, length, options, [&](unsigned i, const TrieEntry& e) {
    if (!!e.data) StoreLemmaData(e.data, i + 1, info[filled++]);
    return filled < capacity;
  });
  count = filled;
  return filled != 0;
}
