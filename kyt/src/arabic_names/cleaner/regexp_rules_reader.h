// Reads the cleaning rules into rule groups. The rules are read in one pass
// of the XML reader; an error found inside a handler (a rule that does not
// compile, a misplaced element) is kept and raised once the reader returns,
// so that no exception crosses the XML library.
#ifndef KYT_ARABIC_NAMES_CLEANER_REGEXP_RULES_READER_H
#define KYT_ARABIC_NAMES_CLEANER_REGEXP_RULES_READER_H

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "arabic_names/cleaner/cleaner_exception.h"
#include "arabic_names/cleaner/regexp_mechanism.h"
#include "qd_ustring.h"
#include "qd_xml.h"

namespace QD_VORLIX {

class xRegexp_Configuration_Parser : public QD_XML_Parser {
 public:
  xRegexp_Configuration_Parser() = default;
  ~xRegexp_Configuration_Parser() override = default;

  void StartElement(const char* name, const Attributes& attributes) override;
  void EndElement(const char* name) override;
  void CharacterData(const char* text, unsigned int length) override;

  // The groups in document order; throws Exception on malformed rules.
  std::deque<std::unique_ptr<xRegexp_Group>> Parse(const std::string& rules);

 private:
  enum State { kOutside = 1, kInMatch = 2, kInResult = 3 };

  int Line();
  void Fail(const char* what);

  std::deque<std::unique_ptr<xRegexp_Group>> groups_;
  std::unique_ptr<xRegexp_Group> current_;
  qd_ustring match_;
  qd_ustring result_;
  int cap_ = -1;
  State state_ = kOutside;
  // The first error met inside a handler; after it every event is ignored.
  std::optional<Exception> error_;
};

} // namespace QD_VORLIX

#endif
