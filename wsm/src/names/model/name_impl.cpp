/*
 * Owns the objects a name is made of and derives its full text from the components. Components
 * arrive as one list, which replaces the old one and triggers the text rebuild; transliterations
 * come as a list or one at a time. Component and transliteration pointers are checked before the
 * name is changed, so a failed check leaves the name and the caller's ownership as they were.
 */
#include "names/model/name_impl.h"

#include "qd_nm_util.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace QDNM {

void* Name::operator new(std::size_t size) { return ::operator new(size); }
void* Name::operator new[](std::size_t size) { return ::operator new[](size); }
void Name::operator delete(void* memory) { ::operator delete(memory); }
void Name::operator delete[](void* memory) { ::operator delete[](memory); }

NameImpl::~NameImpl() {
  // Each held object must come from new and belong to this name alone; a component shared by two
  // names would be deleted twice.
  for (NameComponent* component : components_) delete component;
  for (NameTransliteration* t : transliterations_) delete t;
  delete appData_;
}

const NameComponent* const* NameImpl::Components(unsigned& count) const {
  count = static_cast<unsigned>(components_.size());
  return components_.empty() ? nullptr : components_.data();
}

const NameAttribute* NameImpl::Attributes(unsigned& count) const {
  count = static_cast<unsigned>(attributes_.size());
  return attributes_.empty() ? nullptr : attributes_.data();
}

void NameImpl::SetUniqueID(const unsigned short* id) {
  if (id == nullptr) throw std::logic_error("Name::SetUniqueID: null id");
  uniqueId_ = id;
}

bool NameImpl::HasAttribute(NameAttribute attribute) const {
  return std::find(attributes_.begin(), attributes_.end(), attribute) != attributes_.end();
}

const NameTransliteration* const* NameImpl::Transliterations(unsigned& count) const {
  count = static_cast<unsigned>(transliterations_.size());
  return transliterations_.empty() ? nullptr : transliterations_.data();
}

void NameImpl::SetTransliterations(const NameTransliteration** array, unsigned& count) {
  if (array == nullptr && count != 0) ThrowAssert("array != NULL", "nm_name", 120);
  std::vector<NameTransliteration*> taken;
  taken.reserve(count);
  // Entries are collected in a local list first, so a null at index 2 throws while
  // transliterations_ still has its old content.
  for (unsigned i = 0; i < count; ++i) {
    if (array[i] == nullptr) ThrowAssert("array[i] != NULL", "nm_name", 124);
    taken.push_back(const_cast<NameTransliteration*>(array[i]));
  }
  transliterations_ = std::move(taken);
}

void NameImpl::AddTransliteration(NameTransliteration* t) {
  if (t == nullptr) ThrowAssert("t != NULL", "nm_name", 133);
  for (NameTransliteration*& held : transliterations_) {
    // Script and scheme together are the key: a match is replaced at its old position, and a new
    // pair goes to the end of the list.
    if (held->Script() == t->Script() && held->Scheme() == t->Scheme()) {
      delete held;
      held = t;
      return;
    }
  }
  transliterations_.push_back(t);
}

const unsigned short* NameImpl::Text(unsigned& length) const {
  length = static_cast<unsigned>(text_.size());
  return text_.c_str();
}

void NameImpl::SetComponents(const std::vector<NameComponent*>& components) {
  for (const NameComponent* component : components) {
    if (component == nullptr) ThrowAssert("component != NULL", "nm_name", 150);
  }
  components_ = components;
  rebuildText();
}

// A later change to a component's own string does not reach text_ until this runs again.
void NameImpl::rebuildText() {
  text_.clear();
  for (size_t i = 0; i < components_.size(); ++i) {
    // The space depends on position alone, so an empty component between two others leaves two
    // spaces in a row.
    if (i > 0) text_ += static_cast<unsigned short>(0x20);
    text_ += components_[i]->String();
  }
}

NameTransliteration* NameTransliterationFactory::Create(QD_ISO15924_Code_enum script,
                                                        QD_Xlit_Scheme_enum scheme,
                                                        const unsigned short* text) {
  if (text == nullptr) throw std::logic_error("NameTransliterationFactory::Create: null text");
  return new NameTransliterationImpl(script, scheme, qd_ustring(text));
}

} // namespace QDNM
