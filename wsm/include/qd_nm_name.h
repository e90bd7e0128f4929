// The name model that every name parser fills and every matcher reads:
// components (one per word or syllable), names (the components of one name
// with its script, language, attributes and transliterations) and entities
// (gazetteer records grouping the names of one person or thing).
//
// Ownership: a name owns its components, transliterations, attributes and
// application data. An entity owns its application data but not its names:
// whoever deletes an entity calls DeleteAllNames() first.
#ifndef QD_NM_NAME_H
#define QD_NM_NAME_H

#include "qd_iso15924.h"
#include "qd_language_names.h"
#include "qd_wsm_export.h"
#include "qd_xlit_scheme.h"

#include <cstddef>

namespace QDNM {

// 0 unknown, 1 surname, 2 first_given, 3 given, 4 honorific,
// 5 arabic_modifier.
typedef unsigned NameComponentType;
// 0 none; 1 arabic_al ... 14 persian_tabar (qd_nm_ui_strings.h).
typedef unsigned NameComponentAttribute;
// 0 none; 1 arabic_ism_nasab ... 7 maiden.
typedef unsigned NameAttribute;

class QD_WSM_EXPORT NameComponent {
 public:
  virtual ~NameComponent() = default;
  virtual const unsigned short* String() const = 0;
  virtual const unsigned short* String(unsigned& length) const = 0;
  // The text that romanisation generators and matchers take.
  virtual const unsigned short* CanonString() const = 0;
  // The normalised text when one was set, else String().
  virtual const unsigned short* NormalizedString() const = 0;
  virtual NameComponentType Type() const = 0;
  // May be null with count 0.
  virtual const NameComponentAttribute* Attributes(unsigned& count) const = 0;
  virtual bool HasAttribute(NameComponentAttribute attribute) const = 0;
  // Copies the zero-terminated text; null throws std::logic_error.
  virtual void SetString(const unsigned short* text) = 0;
  virtual void SetType(NameComponentType type) = 0;
  virtual void AddAttribute(NameComponentAttribute attribute) = 0;
  // A new component of the same kind, owned by the caller.
  virtual NameComponent* Copy() const = 0;
};

class QD_WSM_EXPORT NameTransliteration {
 public:
  virtual QD_ISO15924_Code_enum Script() const = 0;
  virtual QD_Xlit_Scheme_enum Scheme() const = 0;
  virtual const unsigned short* Data() const = 0;
  virtual ~NameTransliteration() = default;
};

// Bases of the caller's own data attached to a name or an entity; the
// holder deletes it.
class QD_WSM_EXPORT NameAppData {
 public:
  virtual ~NameAppData() = default;
};

class QD_WSM_EXPORT EntityAppData {
 public:
  virtual ~EntityAppData() = default;
};

class QD_WSM_EXPORT Name {
 public:
  virtual const NameComponent* const* Components(unsigned& count) const = 0;
  virtual const NameAttribute* Attributes(unsigned& count) const = 0;
  virtual QD_ISO15924_Code_enum Script() const = 0;
  virtual QD_LanguageID_enum Language() const = 0;
  virtual const unsigned short* UniqueID() const = 0;
  // Copies the zero-terminated text; null throws std::logic_error.
  virtual void SetUniqueID(const unsigned short* id) = 0;
  virtual bool HasAttribute(NameAttribute attribute) const = 0;
  virtual bool IsPrimary() const = 0;
  virtual void SetIsPrimary(bool primary) = 0;
  virtual const NameTransliteration* const* Transliterations(unsigned& count) const = 0;
  // Takes over the array's transliterations (the array itself stays the
  // caller's); those held before are dropped without being deleted.
  virtual void SetTransliterations(const NameTransliteration** array, unsigned& count) = 0;
  // Takes over t; it replaces (and deletes) a held one of the same script
  // and scheme, or is appended.
  virtual void AddTransliteration(NameTransliteration* t) = 0;
  // The components' strings joined by single spaces.
  virtual const unsigned short* Text() const = 0;
  virtual const unsigned short* Text(unsigned& length) const = 0;
  // Takes over data; the data held before is dropped without being deleted.
  virtual void SetAppData(NameAppData* data) = 0;
  virtual const NameAppData* AppData() const = 0;
  virtual NameAppData* AppData() = 0;
  virtual ~Name() = default;
  // 1 for a plain name, 2 for a Latin name with its canonical form.
  virtual int GetImplType() const = 0;

  // A name made by the library goes back to the library's allocator, also
  // when a caller built with another one deletes it.
  static void* operator new(std::size_t size);
  static void* operator new[](std::size_t size);
  static void operator delete(void* memory);
  static void operator delete[](void* memory);
};

class QD_WSM_EXPORT Entity {
 public:
  virtual unsigned Type() const = 0;
  virtual const unsigned short* UniqueID() const = 0;
  virtual const unsigned short* AssociatedData() const = 0;
  virtual const Name* const* Names(unsigned& count) const = 0;
  virtual EntityAppData* AppData() = 0;
  virtual const EntityAppData* AppData() const = 0;
  // Takes over a non-null name (null is an internal assertion).
  virtual void AddName(Name* name) = 0;
  // Deletes every name.
  virtual void DeleteAllNames() = 0;
  // Deletes the application data, not the names.
  virtual ~Entity() = default;
};

class QD_WSM_EXPORT NameTransliterationFactory {
 public:
  // A new transliteration holding a copy of the text; null throws
  // std::logic_error.
  static NameTransliteration* Create(QD_ISO15924_Code_enum script, QD_Xlit_Scheme_enum scheme,
                                     const unsigned short* text);
};

class QD_WSM_EXPORT EntityFactory {
 public:
  // A new entity that takes over the names and the data; null texts count
  // as empty.
  static Entity* Create(unsigned type, const unsigned short* uniqueId,
                        const unsigned short* associatedData, const Name** names,
                        unsigned nameCount, EntityAppData* data);
};

} // namespace QDNM

#endif
