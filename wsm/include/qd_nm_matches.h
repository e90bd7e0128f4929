// The hits of an entity-database search: each names an entity of the
// database, the entity's name that matched and the score. The list points
// into the database and never owns what it points to, so it must not be
// read after the database is deleted.
#ifndef QD_NM_MATCHES_H
#define QD_NM_MATCHES_H

#include "qd_nm_name.h"
#include "qd_wsm_export.h"

#include <cstddef>
#include <memory>

namespace QDNM {

struct QD_WSM_EXPORT NameMatch {
  const Entity* m_entity = nullptr;
  const Name* m_name = nullptr;
  double m_score = 0;
};

// True when a scores strictly higher than b: the order of Matches::sort.
QD_WSM_EXPORT bool qBetter(const NameMatch& a, const NameMatch& b);

class MatchesImpl;

class QD_WSM_EXPORT Matches {
 public:
  Matches();
  ~Matches();
  Matches(const Matches&) = delete;
  Matches& operator=(const Matches&) = delete;

  std::size_t size() const;
  bool empty() const;
  // No bounds check: index must be below size().
  const NameMatch& operator[](std::size_t index) const;
  // Room for count entries; beyond the largest possible array it throws
  // std::length_error and the list is unchanged.
  void reserve(std::size_t count);
  void clear();
  void push_back(const NameMatch& match);

  // Highest score first; entries of equal score keep their order.
  void sort();
  // Keeps the first entry of each entity, entities told apart by their
  // unique id; entries whose entity has an empty id all stay. A null entity
  // throws InternalException, the entries before it already processed.
  void removeDuplicateEntities();
  void removeDuplicateEntitiesKeepFirstName();
  // The same, and a kept entry whose name is not primary takes the entity's
  // first primary name (when it has one) with the entry's score.
  void removeDuplicateEntitiesUsePrimaryName();

 private:
  std::unique_ptr<MatchesImpl> impl_;
};

} // namespace QDNM

#endif
