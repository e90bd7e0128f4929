/*
 * Loads a word list by mapping the file and parsing it within the constructor. The callbacks
 * gather the bytes of a "w" element in collected_ and append the converted word to the caller's
 * list at its end tag, so words read before an XML error stay in the target.
 */
#include "arabic_names/cleaner/word_list_reader.h"

#include <cstring>
#include <memory>

#include "arabic_names/cleaner/cleaner_exception.h"
#include "arabic_names/cleaner/cleaner_text.h"
#include "qd_filemap.h"

namespace QD_VORLIX {

xWordListParser::xWordListParser(const std::string& path, xLDWordList* target) : target_(target) {
  std::unique_ptr<QD_FileMap> map(QD_FileMap::GetPlatformFileMap(path.c_str()));
  if (!map) {
    Exception::Throw("Failed to open word list %s.\n", path.c_str());
  }
  int line = 0;
  int column = 0;
  std::string message;
  // The callbacks run during construction, so overrides in a derived class would not be reached
  // from here. The mapping has to live until this call returns.
  const int status = ParseBufferWithErrorInfo(static_cast<const char*>(map->GetBasePtr()),
                                              map->GetSize(), line, column, message, 1);
  if (status != 1) {
    Exception::Throw("XML error parsing wordlist %s configuration at line %d column %d: %s",
                     path.c_str(), line, column, message.c_str());
  }
}

void xWordListParser::StartElement(const char* name, const Attributes&) {
  if (std::strcmp(name, "w") == 0) {
    inside_ = true;
  }
}

void xWordListParser::EndElement(const char* name) {
  if (std::strcmp(name, "w") == 0) {
    // Converting the whole element at once keeps a multi-byte character intact when its bytes come
    // in two calls. An empty element adds an empty word.
    target_->words.push_back(Utf8ToUtf16(collected_.data(), collected_.size()));
    collected_.clear();
    inside_ = false;
  }
}

void xWordListParser::CharacterData(const char* text, unsigned int length) {
  if (inside_) {
    collected_.append(text, length);
  }
}

} // namespace QD_VORLIX
