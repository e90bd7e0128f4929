// Reads the word list of the Levenshtein mechanism: the text of every "w"
// element, in file order.
#ifndef KYT_ARABIC_NAMES_CLEANER_WORD_LIST_READER_H
#define KYT_ARABIC_NAMES_CLEANER_WORD_LIST_READER_H

#include <string>

#include "arabic_names/cleaner/levenshtein_mechanism.h"
#include "qd_xml.h"

namespace QD_VORLIX {

class xWordListParser : public QD_XML_Parser {
 public:
  // Reads the file at `path` into `target`; throws Exception when the file
  // cannot be mapped or is not well-formed.
  xWordListParser(const std::string& path, xLDWordList* target);
  ~xWordListParser() override = default;

  void StartElement(const char* name, const Attributes& attributes) override;
  void EndElement(const char* name) override;
  void CharacterData(const char* text, unsigned int length) override;

 private:
  bool inside_ = false;
  std::string collected_;
  xLDWordList* target_;
};

} // namespace QD_VORLIX

#endif
