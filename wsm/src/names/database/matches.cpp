// The match list: a vector of hits behind the exported class. Both
// duplicate removals compact the vector in one pass from the front, keeping
// the unique ids seen in an ordered set; entities are told apart by that id
// text, not by address, and entities without an id are never removed.
#include "qd_nm_matches.h"

#include "qd_nm_util.h"
#include "qd_ustring.h"

#include <algorithm>
#include <set>
#include <vector>

namespace QDNM {

class MatchesImpl {
 public:
  std::vector<NameMatch> entries;
};

namespace {

enum class NameChoice { kKeepFirst, kUsePrimary };

// The first primary name of the entity, or null.
const Name* PrimaryName(const Entity& entity) {
  unsigned count = 0;
  const Name* const* names = entity.Names(count);
  for (unsigned i = 0; i < count; ++i) {
    if (names[i] != nullptr && names[i]->IsPrimary()) return names[i];
  }
  return nullptr;
}

void RemoveDuplicates(std::vector<NameMatch>& entries, NameChoice choice, unsigned line) {
  std::set<qd_ustring> seen;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    NameMatch match = entries[i];
    if (match.m_entity == nullptr) {
      // Leave the list as far as the walk got: the kept entries, then this
      // one and the rest untouched.
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept),
                    entries.begin() + static_cast<std::ptrdiff_t>(i));
      ThrowAssert("nm.m_entity != NULL", "nm_matches", line);
    }
    const unsigned short* id = match.m_entity->UniqueID();
    if (id != nullptr && *id != 0) {
      if (!seen.insert(qd_ustring(id)).second) continue;
      if (choice == NameChoice::kUsePrimary &&
          (match.m_name == nullptr || !match.m_name->IsPrimary())) {
        if (const Name* primary = PrimaryName(*match.m_entity)) match.m_name = primary;
      }
    }
    entries[kept++] = match;
  }
  entries.resize(kept);
}

// A stable bottom-up merge sort by qBetter: an entry moves before an
// earlier one only when it is strictly better, so any scores (NaN included)
// give a well-defined order. Its buffer comes from the ordinary allocator,
// unlike std::stable_sort's temporary buffer.
void MergeSort(std::vector<NameMatch>& entries) {
  const std::size_t n = entries.size();
  if (n < 2) return;
  std::vector<NameMatch> buffer(n);
  for (std::size_t width = 1; width < n; width *= 2) {
    for (std::size_t left = 0; left < n; left += 2 * width) {
      const std::size_t middle = std::min(left + width, n);
      const std::size_t right = std::min(left + 2 * width, n);
      std::size_t a = left, b = middle, out = left;
      while (a < middle && b < right) {
        buffer[out++] = qBetter(entries[b], entries[a]) ? entries[b++] : entries[a++];
      }
      while (a < middle) buffer[out++] = entries[a++];
      while (b < right) buffer[out++] = entries[b++];
    }
    entries.swap(buffer);
  }
}

} // namespace

bool qBetter(const NameMatch& a, const NameMatch& b) { return a.m_score > b.m_score; }

Matches::Matches() : impl_(std::make_unique<MatchesImpl>()) {}

Matches::~Matches() = default;

std::size_t Matches::size() const { return impl_->entries.size(); }

bool Matches::empty() const { return impl_->entries.empty(); }

const NameMatch& Matches::operator[](std::size_t index) const { return impl_->entries[index]; }

void Matches::reserve(std::size_t count) { impl_->entries.reserve(count); }

void Matches::clear() { impl_->entries.clear(); }

void Matches::push_back(const NameMatch& match) { impl_->entries.push_back(match); }

void Matches::sort() { MergeSort(impl_->entries); }

void Matches::removeDuplicateEntities() { removeDuplicateEntitiesKeepFirstName(); }

void Matches::removeDuplicateEntitiesKeepFirstName() {
  RemoveDuplicates(impl_->entries, NameChoice::kKeepFirst, 101);
}

void Matches::removeDuplicateEntitiesUsePrimaryName() {
  RemoveDuplicates(impl_->entries, NameChoice::kUsePrimary, 129);
}

} // namespace QDNM
