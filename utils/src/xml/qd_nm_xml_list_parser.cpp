// The name-list reader is a small state machine over the XML events: start
// tags move into a state, end tags store what the state collected and go
// back to the state of the enclosing element (kept on a stack, so that the
// order of the children inside an entity or a name never matters), and the
// state decides which accumulator character data goes to. Elements it does
// not know (gazetteer, names, ...) keep the state of their parent.
#include "qd_nm_xml_list_parser.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "qd_ne_types.h"
#include "qd_xwchar.h"

namespace {

// Where character data goes.
enum State {
  kOutside = 0,          // dropped
  kHeader = 1,           // dropped
  kHeaderLang = 2,       // language text
  kHeaderScript = 3,     // script text
  kHeaderType = 4,       // type text
  kEntity = 5,           // dropped
  kName = 6,             // dropped
  kNameId = 7,           // id text
  kEntityId = 8,         // id text
  kNameLang = 9,         // language text
  kEntityType = 10,      // type text
  kData = 11,            // data text
  kAssociatedData = 12,  // the entity's associated data
  kTransliteration = 13, // transliteration text
  kDescription = 14,     // header description
  kFormat = 15,          // header format
};

bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A decimal number as strtoul reads it (leading white space skipped, what
// follows the digits ignored); false when there is no digit or the value is
// beyond the codes' 32-bit range, where a cast would wrap onto a valid code.
bool ReadDecimal(const char* text, std::int32_t* value) {
  char* end = nullptr;
  const unsigned long number = std::strtoul(text, &end, 10);
  if (end == text || number > INT32_MAX) return false;
  *value = static_cast<std::int32_t>(number);
  return true;
}

// A type as the registry names it, or as the decimal code (up to 32 bits)
// that writers use for a type without a name; anything else is type 0.
int TypeFromText(const std::string& text) {
  int notFound = 0;
  const int type = QD_NE_String_To_Type(text.c_str(), &notFound);
  if (!notFound) return type;
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  const unsigned long long number = std::strtoull(text.c_str(), nullptr, 10);
  if (number > UINT32_MAX) return 0;
  return static_cast<int>(static_cast<std::uint32_t>(number));
}

const char* Alpha(QD_ISO15924_Code_enum script) {
  const char* code = QD_ISO15924_NumberToAlpha(script);
  return code ? code : "";
}

} // namespace

namespace QDNM {

void SimpleName::reset() {
  primary = false;
  script = QD_ISO15924_Zyyy;
  language = QD_LANGUAGE_UNKNOWN;
  text.clear();
  id.clear();
  transliterations.clear();
}

void SimpleEntity::reset() {
  names.clear();
  associatedData.clear();
  // An entity without its own id or type element must not keep the previous
  // entity's.
  id.clear();
  type = 0;
  typeName.clear();
}

NameListXMLParser::NameListXMLParser() : headerTypeName_(QD_NE_Type_To_String(0)) {}

std::string NameListXMLParser::GetNonDTDError(unsigned int index) const {
  return index < errors_.size() ? errors_[index] : std::string();
}

std::string NameListXMLParser::GetAllNonDTDErrors() const {
  std::string all;
  for (const std::string& error : errors_) all += error;
  return all;
}

QD_ISO15924_Code_enum NameListXMLParser::QD_ISO15924_CodeFromCharsNumOrAlpha(
    const char* text, std::vector<std::string>& errors) {
  if (!text) text = "";
  QD_ISO15924_Code_enum script = QD_ISO15924_NO_CODE;
  std::int32_t number = 0;
  if (IsAsciiLetter(text[0])) {
    script = QD_ISO15924_AlphaToNumber(text);
  } else if (ReadDecimal(text, &number) &&
             QD_ISO15924_NumberToAlpha(static_cast<QD_ISO15924_Code_enum>(number))) {
    script = static_cast<QD_ISO15924_Code_enum>(number);
  }
  if (script != QD_ISO15924_NO_CODE) return script;
  errors.push_back(std::string("Unrecognized script type '") + text +
                   "'.  See ISO 15924 list.  Using Zyyy (undetermined).\n");
  return QD_ISO15924_Zyyy;
}

QD_Xlit_Scheme_enum NameListXMLParser::QD_Xlit_Scheme_CodeFromChars(
    const char* text, std::vector<std::string>& errors) {
  if (!text) text = "";
  QD_Xlit_Scheme_enum scheme = QD_XLIT_SCHEME_NONE;
  std::int32_t number = 0;
  if (IsAsciiLetter(text[0])) {
    scheme = QD_Xlit_Scheme_NameToNumber(text);
  } else if (ReadDecimal(text, &number) &&
             QD_Xlit_Scheme_NumberToName(static_cast<QD_Xlit_Scheme_enum>(number))) {
    scheme = static_cast<QD_Xlit_Scheme_enum>(number);
  }
  if (scheme != QD_XLIT_SCHEME_NONE) return scheme;
  errors.push_back(std::string("Unrecognized transliteration scheme '") + text +
                   "'.  Specify one from the xlit scheme list or omit.\n");
  return QD_XLIT_SCHEME_UNKNOWN;
}

// A name must have a character of its script (always true for Zyyy).
void NameListXMLParser::CheckName() {
  QD_ISO15924_Code_enum found = QD_ISO15924_Zzzz;
  if (QD_ISO15924_IsStringInScript(dataText_.c_str(), name_.script, &found)) return;
  std::string id;
  qd_ustrtostr(id, name_.id);
  std::string message = "There are no characters in name id '" + id +
                        "' of the specified script: " + Alpha(name_.script);
  if (found != QD_ISO15924_Zzzz) message += std::string("; they may be in ") + Alpha(found);
  errors_.push_back(message + ".\n");
}

void NameListXMLParser::CheckTransliteration() {
  QD_ISO15924_Code_enum found = QD_ISO15924_Zzzz;
  if (QD_ISO15924_IsStringInScript(transliterationText_.c_str(), transliterationScript_, &found))
    return;
  std::string id;
  qd_ustrtostr(id, name_.id);
  errors_.push_back("There are no characters in a transliteration of name with id '" + id +
                    "' of the specified script: " + Alpha(transliterationScript_) +
                    "; they may be in " + Alpha(found) + ".\n");
}

void NameListXMLParser::StartElement(const char* element, const Attributes& attributes) {
  enclosing_.push_back(state_);
  if (Is(element, "header")) {
    state_ = kHeader;
  } else if (Is(element, "description")) {
    state_ = kDescription; // several descriptions concatenate
  } else if (Is(element, "format")) {
    state_ = kFormat;
  } else if (Is(element, "entity")) {
    state_ = kEntity;
    idText_.clear();
    typeText_.clear();
    entity_.reset();
  } else if (Is(element, "name")) {
    state_ = kName;
    name_.reset();
    // A name without a data element has no text, not the previous name's.
    dataText_.clear();
    if (const QD_XML_NameValuePair* primary = FindNVP("primary", attributes))
      name_.primary = Is(primary->Value(), "yes") || Is(primary->Value(), "true");
    if (const QD_XML_NameValuePair* lang = FindNVP("lang", attributes))
      name_.language = QD_LanguageIDFromISO639(lang->Value());
    if (const QD_XML_NameValuePair* script = FindNVP("script", attributes))
      name_.script = QD_ISO15924_CodeFromCharsNumOrAlpha(script->Value(), errors_);
  } else if (Is(element, "transliterations")) {
    // nothing: the transliteration elements inside do the work
  } else if (Is(element, "data")) {
    state_ = kData;
    dataText_.clear();
  } else if (Is(element, "associated_data")) {
    if (state_ == kEntity) state_ = kAssociatedData;
  } else if (Is(element, "id")) {
    idText_.clear();
    if (state_ == kEntity)
      state_ = kEntityId;
    else if (state_ == kName)
      state_ = kNameId;
  } else if (Is(element, "type")) {
    typeText_.clear();
    state_ = state_ == kHeader ? kHeaderType : kEntityType;
  } else if (Is(element, "lang")) {
    languageText_.clear();
    if (state_ == kHeader)
      state_ = kHeaderLang;
    else if (state_ == kName)
      state_ = kNameLang;
  } else if (Is(element, "script")) {
    scriptText_.clear();
    if (state_ == kHeader) state_ = kHeaderScript;
  } else if (Is(element, "transliteration")) {
    state_ = kTransliteration;
    transliterationScript_ = QD_ISO15924_Zyyy;
    transliterationScheme_ = QD_XLIT_SCHEME_UNKNOWN;
    transliterationText_.clear();
    if (const QD_XML_NameValuePair* script = FindNVP("script", attributes))
      transliterationScript_ = QD_ISO15924_CodeFromCharsNumOrAlpha(script->Value(), errors_);
    if (const QD_XML_NameValuePair* scheme = FindNVP("scheme", attributes))
      transliterationScheme_ = QD_Xlit_Scheme_CodeFromChars(scheme->Value(), errors_);
  }
}

void NameListXMLParser::EndElement(const char* element) {
  if (Is(element, "name")) {
    CheckName();
    name_.text = dataText_;
    entity_.names.push_back(name_);
    name_.reset();
  } else if (Is(element, "entity")) {
    entity_.type = TypeFromText(typeText_);
    entity_.typeName = typeText_;
    entities_.push_back(entity_);
    entity_.names.clear();
    entity_.associatedData.clear();
    idText_.clear();
    typeText_.clear();
  } else if (Is(element, "id")) {
    if (state_ == kEntityId)
      entity_.id = idText_;
    else if (state_ == kNameId)
      name_.id = idText_;
  } else if (Is(element, "lang")) {
    if (state_ == kHeaderLang)
      headerLanguage_ = QD_LanguageIDFromISO639(languageText_.c_str());
    else if (state_ == kNameLang)
      name_.language = QD_LanguageIDFromISO639(languageText_.c_str());
  } else if (Is(element, "script")) {
    if (state_ == kHeaderScript)
      headerScript_ = QD_ISO15924_CodeFromCharsNumOrAlpha(scriptText_.c_str(), errors_);
  } else if (Is(element, "type")) {
    if (state_ == kHeaderType) {
      headerType_ = TypeFromText(typeText_);
      headerTypeName_ = typeText_;
    }
  } else if (Is(element, "transliteration")) {
    CheckTransliteration();
    SimpleTransliteration transliteration;
    transliteration.script = transliterationScript_;
    transliteration.scheme = transliterationScheme_;
    transliteration.text = transliterationText_;
    name_.transliterations.push_back(transliteration);
  }
  // Back to the enclosing element's state. The XML layer pairs every end
  // tag with its start tag, so the stack is never empty here; the check
  // only guards a caller that sends events of its own.
  if (enclosing_.empty()) {
    state_ = kOutside;
  } else {
    state_ = enclosing_.back();
    enclosing_.pop_back();
  }
}

void NameListXMLParser::CharacterData(const char* text, unsigned int length) {
  // The 8-bit destinations take the bytes as they are.
  switch (state_) {
  case kHeaderLang:
  case kNameLang: languageText_.append(text, length); return;
  case kHeaderScript: scriptText_.append(text, length); return;
  case kHeaderType:
  case kEntityType: typeText_.append(text, length); return;
  case kFormat: headerFormat_.append(text, length); return;
  case kNameId:
  case kEntityId:
  case kData:
  case kAssociatedData:
  case kTransliteration:
  case kDescription: break;
  default: return; // dropped
  }

  // The 16-bit ones take the UTF-16 form, up to a first zero unit. UTF-8
  // never needs more units than bytes.
  qd_ustring units(length + 1, static_cast<unsigned short>(0));
  qd_xutf8toutf16n(&units[0], units.size(), text, length);
  units.resize(qd_us_char_traits::length(units.c_str()));
  switch (state_) {
  case kNameId:
  case kEntityId: idText_ += units; break;
  case kData: dataText_ += units; break;
  case kAssociatedData: entity_.associatedData += units; break;
  case kTransliteration: transliterationText_ += units; break;
  case kDescription: headerDescription_ += units; break;
  default: break;
  }
}

} // namespace QDNM
