// The common name component: the text as written, an optional normalised
// text, a type and a list of attributes (duplicates kept, in order added).
#ifndef QD_WSM_NAMES_MODEL_NAME_COMPONENT_H
#define QD_WSM_NAMES_MODEL_NAME_COMPONENT_H

#include "qd_nm_name.h"
#include "qd_ustring.h"

#include <vector>

namespace QDNM {

class NameComponentImpl : public NameComponent {
 public:
  NameComponentImpl() = default;
  ~NameComponentImpl() override = default;

  const unsigned short* String() const override { return string_.c_str(); }
  const unsigned short* String(unsigned& length) const override;
  const unsigned short* CanonString() const override { return String(); }
  const unsigned short* NormalizedString() const override;
  NameComponentType Type() const override { return type_; }
  const NameComponentAttribute* Attributes(unsigned& count) const override;
  bool HasAttribute(NameComponentAttribute attribute) const override;
  void SetString(const unsigned short* text) override;
  void SetType(NameComponentType type) override { type_ = type; }
  void AddAttribute(NameComponentAttribute attribute) override;
  NameComponentImpl* Copy() const override;
  // Copies type, strings and a fresh attribute list into out.
  virtual void CopyMembers(NameComponentImpl* out) const;

  void SetString(const qd_ustring& text) { string_ = text; }
  void SetNormalizedString(const qd_ustring& text);
  void SetAttributes(const std::vector<NameComponentAttribute>& attributes);
  const qd_ustring& stlString() const { return string_; }
  const qd_ustring& stlNormalizedString() const;

 private:
  qd_ustring string_;
  qd_ustring normalized_;
  bool hasNormalized_ = false;
  NameComponentType type_ = 0;
  std::vector<NameComponentAttribute> attributes_;
};

} // namespace QDNM

#endif
