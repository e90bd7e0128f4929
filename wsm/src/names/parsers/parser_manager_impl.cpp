/*
 * Keeps one parser for each pair of script and language, and parses a text in up to two passes.
 * The first pass uses the caller's pair. The name it returns carries the script and language its
 * parser settled on, and when these lead to a different parser object, the text is parsed again
 * there and the first result is dropped.
 */
#include "names/parsers/parser_manager_impl.h"

#include "names/model/name_impl.h"
#include "qd_ustring.h"

namespace QDNM {

ParserManager* ParserManager::Create() { return new ParserManagerImpl(); }

ParserManagerImpl::ParserManagerImpl() : factory_(new NameParserFactory()) {}

ParserManagerImpl::~ParserManagerImpl() = default;

NameParser* ParserManagerImpl::getNameParser(QD_ISO15924_Code_enum script,
                                             QD_LanguageID_enum language) {
  // The lock covers both the lookup and the insertion, so two threads cannot create a parser for
  // the same key; parsing itself runs outside it.
  QD_UTIL::WithMutex lock(mutex_);
  const QD_Text_Domain key(script, language, QD_XLIT_SCHEME_UNKNOWN);
  auto found = parsers_.find(key);
  if (found != parsers_.end()) return found->second.get();
  // If the factory throws, nothing has been stored and a later request tries again. The map owns
  // the parser, and callers only borrow it.
  std::unique_ptr<NameParser> parser(factory_->Create(script, language));
  NameParser* result = parser.get();
  parsers_.emplace(key, std::move(parser));
  return result;
}

Name* ParserManagerImpl::Parse(const unsigned short* text, unsigned entityType,
                               QD_ISO15924_Code_enum script, QD_LanguageID_enum language) {
  unsigned length = 0;
  if (text != nullptr) {
    while (text[length] != 0) ++length;
  }
  return Parse(text, length, entityType, script, language);
}

Name* ParserManagerImpl::Parse(const unsigned short* text, unsigned length, unsigned entityType,
                               QD_ISO15924_Code_enum script, QD_LanguageID_enum language) {
  if (text == nullptr) return nullptr;
  const qd_ustring copy(text, length);
  if (copy.empty()) {
    auto empty = std::make_unique<NameImpl>();
    empty->SetLanguage(language);
    return empty.release();
  }
  NameParser* first = getNameParser(script, language);
  std::unique_ptr<Name> name(first->Parse(copy.c_str(), entityType));
  if (!name) return nullptr;
  NameParser* second = getNameParser(name->Script(), name->Language());
  if (second == first) return name.release();
  name.reset();
  return second->Parse(copy.c_str(), entityType);
}

} // namespace QDNM
