/*
 * Stores the parts of one name component and hands them out as pointers into its own strings and
 * attribute list, so a caller must not keep such a pointer across a later change of the component.
 * The normalised text is separate and optional; until one is set, readers get the text as written.
 * Copying goes through one member-wise routine.
 */
#include "names/model/name_component.h"

#include "qd_nm_util.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace QDNM {

const unsigned short* NameComponentImpl::String(unsigned& length) const {
  length = static_cast<unsigned>(string_.size());
  return string_.c_str();
}

const unsigned short* NameComponentImpl::NormalizedString() const {
  return stlNormalizedString().c_str();
}

const qd_ustring& NameComponentImpl::stlNormalizedString() const {
  // The flag decides, not emptiness: a normalised text that was set to empty is returned as empty
  // and does not fall back to the written text.
  return hasNormalized_ ? normalized_ : string_;
}

const NameComponentAttribute* NameComponentImpl::Attributes(unsigned& count) const {
  count = static_cast<unsigned>(attributes_.size());
  return attributes_.empty() ? nullptr : attributes_.data();
}

bool NameComponentImpl::HasAttribute(NameComponentAttribute attribute) const {
  return std::find(attributes_.begin(), attributes_.end(), attribute) != attributes_.end();
}

void NameComponentImpl::SetString(const unsigned short* text) {
  if (text == nullptr) throw std::logic_error("NameComponent::SetString: null text");
  string_ = text;
}

void NameComponentImpl::AddAttribute(NameComponentAttribute attribute) {
  attributes_.push_back(attribute);
}

void NameComponentImpl::SetNormalizedString(const qd_ustring& text) {
  normalized_ = text;
  hasNormalized_ = true;
}

void NameComponentImpl::SetAttributes(const std::vector<NameComponentAttribute>& attributes) {
  attributes_ = attributes;
}

NameComponentImpl* NameComponentImpl::Copy() const {
  auto copy = std::make_unique<NameComponentImpl>();
  // The new object stays in a unique_ptr until it is filled, so it is freed if copying a member
  // throws.
  CopyMembers(copy.get());
  return copy.release();
}

void NameComponentImpl::CopyMembers(NameComponentImpl* out) const {
  if (out == nullptr) ThrowAssert("out != NULL", "nm_name_component", 60);
  out->type_ = type_;
  out->string_ = string_;
  out->normalized_ = normalized_;
  out->hasNormalized_ = hasNormalized_;
  out->attributes_ = attributes_;
}

} // namespace QDNM
