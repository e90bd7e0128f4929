// The English texts of the name model's values, shared with the XML forms.
#include "qd_nm_ui_strings.h"

#include "qd_ne_types.h"

namespace QDNM {

namespace {

// The position is the attribute's value, so 5 gives "primary"; entries may be added at the end but
// not inserted or reordered. Value 0 has no text.
constexpr const char* kNameAttributes[] = {
    nullptr,      "arabic_ism_nasab", "arabic_laqab", "arabic_kunya",
    "arabic_urf", "primary",          "alias",        "maiden"};

// Value 0 has a text here, unlike in the attribute tables, so a component whose type was not set
// (NameComponentImpl starts at 0) reads as "unknown".
constexpr const char* kComponentTypes[] = {"unknown", "surname",   "first_given",
                                           "given",   "honorific", "arabic_modifier"};

// Indexed by value from 0 to 14 in the same way; 11, for instance, gives "hyphen_after".
constexpr const char* kComponentAttributes[] = {nullptr,
                                                "arabic_al",
                                                "arabic_allah",
                                                "arabic_nisba",
                                                "arabic_nisba_geo",
                                                "arabic_nisba_madhab",
                                                "arabic_servant",
                                                "abbreviation",
                                                "arabic_kunya_tag",
                                                "arabic_nisba_tag",
                                                "arabic_alddin",
                                                "hyphen_after",
                                                "persian_nejad",
                                                "persian_zadeh",
                                                "persian_tabar"};

// N is deduced from the array, so the bound follows a table that grows. Null stands for a value
// past the end as well as for a slot without text, and callers have to allow for it.
template <size_t N>
const char* Lookup(const char* const (&table)[N], unsigned value) {
  return value < N ? table[value] : nullptr;
}

} // namespace

// Passes on the registry's answer unchanged; the decimal fallback exists only in XMLEntityType.
const char* UIStrings::entity_type(unsigned type) { return QD_NE_Type_To_String(type); }

const char* UIStrings::name_attribute(NameAttribute attribute) {
  return Lookup(kNameAttributes, attribute);
}

const char* UIStrings::name_component_type(NameComponentType type) {
  return Lookup(kComponentTypes, type);
}

const char* UIStrings::name_component_attribute(NameComponentAttribute attribute) {
  return Lookup(kComponentAttributes, attribute);
}

} // namespace QDNM
