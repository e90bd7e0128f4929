/*
 * Reads a list of entity types from XML and adds their names, subtypes and weights to the network
 * it was given. It is a state machine: start and end tags move state_ between the nested elements,
 * and a tag that doesn't fit the current state is an error. After such an error the remaining tags
 * are ignored, but what was already added stays. current_ holds the identifier of the type being
 * read, and have_type_ says whether its name has been accepted, which subtypes and weights depend
 * on.
 */
#include "framework/netypes_parser.h"

#include "qd_log.h"
#include "qd_vxp_netypes.h"

#include <cstdlib>
#include <cstring>

namespace qd::vxpcore::internal {

// The format must match the arguments: with text it needs a %s, and with null text a %d for the
// number. Setting error_ is what makes the later tag handlers return at once.
void NETypesParser::Fail(const char* format, const char* text, int number) {
  if (text != nullptr) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, format, text);
  } else {
    QD_Log::LogMsg(QD_Log::kErrorChannel, format, number);
  }
  error_ = true;
}

void NETypesParser::StartElement(const char* name, const Attributes& attributes) {
  if (Failed()) return;
  if (std::strcmp(name, "ne_types") == 0) {
    if (state_ != kOutside) {
      return Fail("NETypes: Invalid XML, first element is '%s', not 'ne_types'\n", name, 0);
    }
    state_ = kInTypes;
  } else if (std::strcmp(name, "ne_type") == 0) {
    if (state_ != kInTypes) {
      return Fail("NETypes: Invalid XML, 'ne_type' appeared in unexpected place (%d).\n", nullptr,
                  state_);
    }
    state_ = kInType;
    // Without this reset, a weight placed before the name of this type would be written to the
    // previous one.
    have_type_ = false;
  } else if (std::strcmp(name, "name") == 0) {
    if (state_ == kInType) {
      state_ = kInTypeName;
    } else if (state_ == kInSubtypes) {
      state_ = kInSubtypeName;
    } else {
      Fail("NETypes: Invalid XML, 'name' appeared in unexpected place (%d).\n", nullptr, state_);
    }
  } else if (std::strcmp(name, "subtypes") == 0) {
    // Subtypes before the type's name would land on the wrong type.
    if (state_ != kInType || !have_type_) {
      return Fail("NETypes: Invalid XML, 'subtypes' appeared in unexpected place (%d).\n", nullptr,
                  state_);
    }
    state_ = kInSubtypes;
  } else if (std::strcmp(name, "weight") == 0) {
    if (state_ != kInType) {
      return Fail("NETypes: Invalid XML, 'weight' appeared in unexpected place (%d).\n", nullptr,
                  state_);
    }
    ReadWeight(attributes);
  } else {
    // Other elements leave state_ alone, so text inside one that is nested in a name still becomes
    // part of that name.
    QD_VXP_Config_XML_Parser::StartElement(name, attributes);
  }
}

// The order of attributes matters: "name" must come first and "value" second. Problems here are
// logged without setting error_, so one bad weight is skipped and reading goes on.
void NETypesParser::ReadWeight(const Attributes& attributes) {
  const char* first = attributes.empty() ? "" : attributes[0]->Name();
  if (std::strcmp(first, "name") != 0) {
    QD_Log::LogMsg(QD_Log::kErrorChannel,
                   "NETypes: Invalid XML Option, unknown tag '%s' expected 'name'\n", first);
    return;
  }
  const char* second = attributes.size() < 2 ? "" : attributes[1]->Name();
  if (std::strcmp(second, "value") != 0) {
    QD_Log::LogMsg(QD_Log::kErrorChannel,
                   "NETypes: Invalid XML Option, unknown tag '%s' expected 'value'\n", second);
    return;
  }
  if (!have_type_) {
    QD_Log::LogMsg(QD_Log::kErrorChannel,
                   "NETypes: Invalid XML, 'weight' before the type's 'name' is ignored.\n");
    return;
  }
  // The name may be a code or a full name, and an unknown one gives kind 0. strtol reads up to the
  // first character that doesn't fit, so "12x" sets 12 and text without a number sets 0.
  const int kind = QD_VXP_GET_SOURCE_LP_ID(attributes[0]->Value());
  const long weight = std::strtol(attributes[1]->Value(), nullptr, 10);
  network_.setWeight(current_, static_cast<unsigned>(kind), static_cast<uint32_t>(weight));
}

// Appends, so a name that arrives in several pieces is put together; it is used and cleared at the
// closing tag. Text in other states, such as the blanks between elements, is dropped.
void NETypesParser::CharacterData(const char* text, unsigned int length) {
  if (state_ == kInTypeName) type_name_.append(text, length);
  if (state_ == kInSubtypeName) subtype_name_.append(text, length);
}

void NETypesParser::EndElement(const char* name) {
  if (Failed()) return;
  if (std::strcmp(name, "name") == 0) {
    if (state_ == kInTypeName) {
      // A name that is already known returns its existing identifier, so a repeated type extends
      // the first one and its weights replace the earlier values.
      current_ = network_.addType(type_name_);
      // A refused addition (no identifiers left) must not land on "NONE".
      have_type_ = current_ != 0 || type_name_ == "NONE";
      type_name_.clear();
      state_ = kInType;
    } else if (state_ == kInSubtypeName) {
      // current_ is valid here, because the subtypes state can't be entered before the type's name
      // was accepted.
      network_.addSubtype(current_, subtype_name_);
      subtype_name_.clear();
      state_ = kInSubtypes;
    } else {
      Fail("NETypes: Unexpected state on </name> (%d)\n", nullptr, state_);
    }
  } else if (std::strcmp(name, "subtypes") == 0) {
    if (state_ != kInSubtypes)
      return Fail("NETypes: Unexpected state on </subtypes> (%d)\n", nullptr, state_);
    state_ = kInType;
  } else if (std::strcmp(name, "ne_type") == 0) {
    if (state_ != kInType)
      return Fail("NETypes: Unexpected state on </ne_type> (%d)\n", nullptr, state_);
    state_ = kInTypes;
  } else if (std::strcmp(name, "ne_types") == 0) {
    if (state_ != kInTypes)
      return Fail("NETypes: Unexpected state on </ne_types> (%d)\n", nullptr, state_);
    state_ = kOutside;
  } else {
    QD_VXP_Config_XML_Parser::EndElement(name);
  }
}

} // namespace qd::vxpcore::internal
