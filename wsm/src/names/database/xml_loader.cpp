/*
 * Builds entities from a gazetteer document by way of the records that the XML reader leaves
 * behind. Construction must succeed first: it parses the text and raises every reading error
 * there, so the header getters and Next work on finished records. Next walks the records with one
 * forward index and has no way back, so a second pass needs a new loader. The UTF-16 factory
 * converts its text to UTF-8 and then takes the same path as the UTF-8 one.
 */
#include "names/database/xml_loader.h"

#include "qd_nm_exceptions.h"
#include "qd_xwchar.h"

#include <cstdio>
#include <string>
#include <vector>

namespace QDNM {

namespace {

// Names parsed so far for one entity, deleted unless handed over.
using OwnedNames = std::vector<std::unique_ptr<Name>>;

// Script and language fall back to the header independently: a record with its own script but
// QD_LANGUAGE_UNKNOWN keeps that script and takes only the header's language. If the header value
// is unset too, the unset value itself goes to the parser manager.
std::unique_ptr<Name> ParseName(ParserManager& parsers, const SimpleName& record, unsigned type,
                                QD_ISO15924_Code_enum headerScript,
                                QD_LanguageID_enum headerLanguage) {
  const QD_ISO15924_Code_enum script =
      record.script == QD_ISO15924_Zyyy ? headerScript : record.script;
  const QD_LanguageID_enum language =
      record.language == QD_LANGUAGE_UNKNOWN ? headerLanguage : record.language;
  std::unique_ptr<Name> name(parsers.Parse(record.text.c_str(), type, script, language));
  if (!name) throw NameMatchingDatabaseException("Unable to parse name.");
  name->SetIsPrimary(record.primary);
  name->SetUniqueID(record.id.c_str());
  if (!record.transliterations.empty()) {
    std::vector<std::unique_ptr<NameTransliteration>> owned;
    for (const SimpleTransliteration& t : record.transliterations) {
      owned.emplace_back(NameTransliterationFactory::Create(t.script, t.scheme, t.text.c_str()));
    }
    // The call below takes an array of plain pointers, so this one borrows from owned, which must
    // keep its elements until the call has returned. An exception before then still deletes them.
    std::vector<const NameTransliteration*> array;
    for (const auto& t : owned) array.push_back(t.get());
    unsigned count = static_cast<unsigned>(array.size());
    name->SetTransliterations(array.data(), count);
    for (auto& t : owned) t.release(); // the name holds them now
  }
  return name;
}

} // namespace

x_XML_Loader::x_XML_Loader(const char* utf8, unsigned length,
                           std::unique_ptr<ParserManager> parsers)
    : reader_(std::make_unique<NameListXMLParser>()) {
  int line = 0;
  int column = 0;
  std::string error;
  static const char kEmpty[] = "";
  if (reader_->ParseBufferWithErrorInfo(utf8 != nullptr ? utf8 : kEmpty,
                                        utf8 != nullptr ? length : 0, line, column, error,
                                        1) != 1) {
    char message[1024];
    // The text is cut to 1023 characters, so a very long error loses the position at its end.
    std::snprintf(message, sizeof message, "%s at (line: %d, column: %d)", error.c_str(), line,
                  column);
    throw NameMatchingDatabaseException(message);
  }
  if (reader_->GetNumNonDTDErrors() > 0) {
    throw NameMatchingDatabaseException(reader_->GetAllNonDTDErrors().c_str());
  }
  next_ = 0;
  parsers_ = parsers ? std::move(parsers) : std::unique_ptr<ParserManager>(ParserManager::Create());
}

x_XML_Loader::~x_XML_Loader() = default;

const unsigned short* x_XML_Loader::Description() const {
  return reader_->HeaderDescription().c_str();
}

const unsigned short* x_XML_Loader::Description(unsigned& length) const {
  length = static_cast<unsigned>(reader_->HeaderDescription().size());
  return reader_->HeaderDescription().c_str();
}

unsigned x_XML_Loader::AllEntitiesType() const {
  return static_cast<unsigned>(reader_->HeaderType());
}

QD_LanguageID_enum x_XML_Loader::AllEntitiesLanguage() const { return reader_->HeaderLanguage(); }

QD_ISO15924_Code_enum x_XML_Loader::AllEntitiesScript() const { return reader_->HeaderScript(); }

const char* x_XML_Loader::Format() const { return reader_->HeaderFormat().c_str(); }

bool x_XML_Loader::Next(Entity*& entity) {
  const std::vector<SimpleEntity>& records = reader_->Entities();
  if (next_ >= records.size()) return false;
  // The index moves on before any parsing: if record 0 throws, next_ is already 1 and the
  // following call starts at record 1. The caller's entity pointer is assigned only once Create
  // has returned.
  const SimpleEntity& record = records[next_++];
  const unsigned type = static_cast<unsigned>(record.type);

  OwnedNames names;
  for (const SimpleName& name : record.names) {
    names.push_back(
        ParseName(*parsers_, name, type, reader_->HeaderScript(), reader_->HeaderLanguage()));
  }
  std::vector<const Name*> array;
  for (const auto& name : names) array.push_back(name.get());
  // A record without names passes a null array with count 0.
  entity = EntityFactory::Create(type, record.id.c_str(), record.associatedData.c_str(),
                                 array.empty() ? nullptr : array.data(),
                                 static_cast<unsigned>(array.size()), nullptr);
  // Releasing must come after Create: if it throws, the names are still owned here and get
  // deleted.
  for (auto& name : names) name.release(); // the entity holds them now
  return true;
}

NameMatchDatabaseLoader* CreateUTF8XMLNameMatchDatabaseLoader(const char* utf8, unsigned length) {
  return new x_XML_Loader(utf8, length);
}

NameMatchDatabaseLoader* CreateUTF8XMLNameMatchDatabaseLoader(const unsigned short* utf16,
                                                              unsigned length) {
  // A null text counts as empty whatever length says, and the converter is not called for it.
  if (utf16 == nullptr) length = 0;
  // Every unit takes at most 3 bytes (a surrogate pair 4 for 2 units).
  std::string utf8(3 * static_cast<std::size_t>(length) + 4, '\0');
  // For 5 units the buffer has 3 * 5 + 4 = 19 bytes, and the resize below trims it to the count
  // returned here.
  const std::size_t bytes =
      length == 0 ? 0 : qd_xutf16toutf8_lengths(&utf8[0], utf8.size(), utf16, length, nullptr);
  utf8.resize(bytes);
  // The constructor takes its length as unsigned, so the cast below would wrap for a larger size
  // and only part of the document would be parsed.
  if (utf8.size() > 0xFFFFFFFFu) {
    throw NameMatchingDatabaseException("Gazetteer document too large.");
  }
  return new x_XML_Loader(utf8.data(), static_cast<unsigned>(utf8.size()));
}

} // namespace QDNM
