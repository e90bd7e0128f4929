/*
 * Stands between a caller's zero-terminated text and a script parser, which is therefore never
 * entered with null or empty text. The name the parser returns passes straight on to the caller,
 * who owns it.
 */
#include "names/parsers/name_parser_impl.h"

#include "qd_nm_exceptions.h"
#include "qd_nm_util.h"

#include <stdexcept>

namespace QDNM {

NameParserAdapter::NameParserAdapter(NameParserImpl* npi) : impl_(npi) {
  if (npi == nullptr) ThrowAssert("npi!=NULL", "nm_parse_adapter", 50);
}

NameParserAdapter::~NameParserAdapter() = default;

Name* NameParserAdapter::Parse(const unsigned short* text, unsigned entityType) {
  if (text == nullptr) throw std::logic_error("NameParserAdapter::Parse: null text");
  qd_ustring copy(text);
  if (copy.empty()) throw NameMatchingException("String may not be empty.\n");
  return impl_->Parse(copy, entityType);
}

} // namespace QDNM
