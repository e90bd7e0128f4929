/*
 * Stores an entity's strings, name pointers and application data, and builds entities from raw
 * arguments. Name pointers are held without being deleted until DeleteAllNames is called, while
 * the application data goes with the entity. A name must therefore outlive its use here and be
 * listed only once before DeleteAllNames.
 */
#include "names/model/entity_impl.h"

#include "qd_nm_util.h"

#include <memory>

namespace QDNM {

EntityImpl::~EntityImpl() { delete appData_; }

const Name* const* EntityImpl::Names(unsigned& count) const {
  count = static_cast<unsigned>(names_.size());
  // An empty list gives a null pointer with count 0.
  return names_.empty() ? nullptr : names_.data();
}

void EntityImpl::AddName(Name* name) {
  if (name == nullptr) ThrowAssert("na!=0", "nm_entity", 97);
  names_.push_back(name);
}

void EntityImpl::DeleteAllNames() {
  for (Name* name : names_) delete name;
  names_.clear();
  names_.shrink_to_fit();
}

void EntityImpl::SetUniqueID(const unsigned short* id) {
  // A null id is stored as an empty string, so UniqueID() does not return null.
  uniqueId_ = id != nullptr ? qd_ustring(id) : qd_ustring();
}

void EntityImpl::SetAssociatedData(const unsigned short* data) {
  associatedData_ = data != nullptr ? qd_ustring(data) : qd_ustring();
}

void EntityImpl::SetNames(const std::vector<Name*>& names) { names_ = names; }

void EntityImpl::SetNames(const Name** names, unsigned count) {
  if (names == nullptr) {
    if (count != 0) ThrowAssert("size == 0", "nm_entity", 122);
    names_.clear();
    return;
  }
  // Filled apart from names_, so a null entry found halfway leaves the old list as it was.
  std::vector<Name*> taken(count);
  for (unsigned i = 0; i < count; ++i) {
    if (names[i] == nullptr) ThrowAssert("na!=0", "nm_entity", 97);
    taken[i] = const_cast<Name*>(names[i]);
  }
  names_ = std::move(taken);
}

Entity* EntityFactory::Create(unsigned type, const unsigned short* uniqueId,
                              const unsigned short* associatedData, const Name** names,
                              unsigned nameCount, EntityAppData* data) {
  auto entity = std::make_unique<EntityImpl>();
  entity->SetType(type);
  entity->SetUniqueID(uniqueId);
  entity->SetAssociatedData(associatedData);
  entity->SetNames(names, nameCount);
  // Attached last: if SetNames throws, the half-built entity is deleted without taking the
  // caller's data with it.
  entity->SetAppData(data);
  return entity.release();
}

} // namespace QDNM
