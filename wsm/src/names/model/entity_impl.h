// A gazetteer entity: type, unique id, associated data, the names of one
// person or thing, and the caller's data. It owns the data but not the
// names: DeleteAllNames() frees them.
#ifndef QD_WSM_NAMES_MODEL_ENTITY_IMPL_H
#define QD_WSM_NAMES_MODEL_ENTITY_IMPL_H

#include "qd_nm_name.h"
#include "qd_ustring.h"

#include <vector>

namespace QDNM {

class EntityImpl : public Entity {
 public:
  EntityImpl() = default;
  EntityImpl(const EntityImpl&) = delete;
  EntityImpl& operator=(const EntityImpl&) = delete;
  ~EntityImpl() override;

  unsigned Type() const override { return type_; }
  const unsigned short* UniqueID() const override { return uniqueId_.c_str(); }
  const unsigned short* AssociatedData() const override { return associatedData_.c_str(); }
  const Name* const* Names(unsigned& count) const override;
  EntityAppData* AppData() override { return appData_; }
  const EntityAppData* AppData() const override { return appData_; }
  void AddName(Name* name) override;
  void DeleteAllNames() override;

  void SetType(unsigned type) { type_ = type; }
  void SetUniqueID(const qd_ustring& id) { uniqueId_ = id; }
  void SetUniqueID(const unsigned short* id);
  void SetAssociatedData(const qd_ustring& data) { associatedData_ = data; }
  void SetAssociatedData(const unsigned short* data);
  // Take the names over; those held before are dropped, not deleted.
  void SetNames(const std::vector<Name*>& names);
  void SetNames(const Name** names, unsigned count);
  // Takes the data over; the data held before is dropped, not deleted.
  void SetAppData(EntityAppData* data) { appData_ = data; }

 private:
  unsigned type_ = 0;
  qd_ustring uniqueId_;
  qd_ustring associatedData_;
  std::vector<Name*> names_; // not owned until DeleteAllNames
  EntityAppData* appData_ = nullptr;
};

} // namespace QDNM

#endif
