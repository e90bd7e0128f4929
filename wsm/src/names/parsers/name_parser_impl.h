// The hidden parser interface that every script parser implements, and the
// adapter that hands the factory's callers a NameParser around it.
#ifndef QD_WSM_NAMES_PARSERS_NAME_PARSER_IMPL_H
#define QD_WSM_NAMES_PARSERS_NAME_PARSER_IMPL_H

#include "qd_nm_parser_manager.h"
#include "qd_ustring.h"

#include <memory>

namespace QDNM {

class NameParserImpl {
 public:
  virtual ~NameParserImpl() = default;
  // text is never empty; returns a new name owned by the caller.
  virtual Name* Parse(const qd_ustring& text, unsigned entityType) = 0;
};

class NameParserAdapter : public NameParser {
 public:
  // Takes npi over; null is an internal assertion.
  explicit NameParserAdapter(NameParserImpl* npi);
  ~NameParserAdapter() override;
  // Copies the text up to its first 0 unit; an empty copy throws
  // NameMatchingException "String may not be empty.\n", a null text
  // std::logic_error.
  Name* Parse(const unsigned short* text, unsigned entityType) override;

 private:
  std::unique_ptr<NameParserImpl> impl_;
};

} // namespace QDNM

#endif
