// The reader of pattern XML and the language-code lists of its attributes.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "qd_error_string.h"
#include "qd_regular_file.h"
#include "qd_log.h"
#include "qd_vxp_netypes.h"
#include "qd_vxp_regexps.h"
#include "qd_xwchar.h"

namespace {

// Reads pattern XML and hands its expressions and definitions to a QD_Regexps target. StartElement
// stores the attributes of an element, CharacterData gathers its text, and the matching End method
// passes both on and resets the state for the next element. A path element makes EndPath run a
// second parser on the named file with the same target. Problems inside elements set an error
// flag, which InitializeFromBuffer turns into a failing result after the parse, so an including
// file fails along with the one it includes.
constexpr size_t kMaxCodeBeforeComma = 5;

// The first attribute of that name wins. The result points into the attribute pair, so what is
// needed after StartElement has to be copied.
const char* FindAttribute(const QD_XML_Parser::Attributes& attributes, const char* name) {
  for (const QD_XML_NameValuePair* pair : attributes) {
    if (pair != nullptr && std::strcmp(pair->Name(), name) == 0) return pair->Value();
  }
  return nullptr;
}

// Keeps an absent attribute (null) apart from one that is present but empty; the End methods
// branch on that for lang.
std::unique_ptr<std::string> CopyOf(const char* value) {
  return value != nullptr ? std::make_unique<std::string>(value) : nullptr;
}

// UTF-8 text as UTF-16, up to its first NUL.
qd_ustring ToUnits(const std::string& text) {
  // UTF-16 never needs more units than the UTF-8 text has bytes, so this size plus one for the
  // terminator is enough.
  std::vector<unsigned short> buffer(text.size() + 1);
  qd_xutf8toutf16n(buffer.data(), buffer.size(), text.data(), text.size());
  return qd_ustring(buffer.data(), qd_xwcslen(buffer.data()));
}

void LookUp(const std::string& code, std::vector<QD_LanguageID_enum>& out) {
  const QD_LanguageID_enum id = QD_LanguageIDFromISO639(code.c_str());
  // An unknown code must not reach the list: 0 is the value the End methods pass for an element
  // without a lang attribute, so a mistyped code would otherwise act like no restriction.
  if (id == 0) {
    QD_Log::LogMsg(QD_Log::kWarningChannel,
                   "Pattern Match Entity Extractor: Language code %s invalid. Ignored.\n",
                   code.c_str());
    return;
  }
  out.push_back(id);
}

// The file's identity for the include-cycle check: its resolved path.
std::string Identity(const char* path) {
  char resolved[PATH_MAX];
  // Different spellings of one path, such as "p.xml" and "./p.xml", resolve to the same string. A
  // path that cannot be resolved is compared as written.
  return realpath(path, resolved) != nullptr ? std::string(resolved) : std::string(path);
}

} // namespace

// The caller owns the returned vector, which is empty for null text and never null itself. For
// "en, fr" the loop finds the comma at 2, looks up "en", steps over the comma and the space, and
// leaves "fr" for the lookup after the loop. Spaces are skipped only after a comma, not before
// one.
std::vector<QD_LanguageID_enum>* convertLangCodeListToLangIDVector(const char* text) {
  auto out = std::make_unique<std::vector<QD_LanguageID_enum>>();
  if (text == nullptr) return out.release();
  const char* start = text;
  for (const char* comma; (comma = std::strchr(start, ',')) != nullptr;) {
    const size_t length = static_cast<size_t>(comma - start);
    if (length > kMaxCodeBeforeComma) {
      // Left open by the format: the code is skipped rather than cut short.
      QD_Log::LogMsg(QD_Log::kWarningChannel,
                     "Pattern Match Entity Extractor: Language code %.*s too long.\n",
                     static_cast<int>(length), start);
    } else {
      LookUp(std::string(start, length), *out);
    }
    start = comma + 1;
    while (*start == ' ') ++start;
  }
  // The last code, or the only one, has no comma behind it and goes to the lookup without the
  // length check.
  LookUp(start, *out);
  return out.release();
}

x_REGEXP_OptionsParser::x_REGEXP_OptionsParser(QD_Regexps* target) : target_(target) {}
x_REGEXP_OptionsParser::~x_REGEXP_OptionsParser() = default;

// InitializeFromBuffer reads the flag back, so a problem found inside an element fails the whole
// read even when the XML itself is well formed.
void x_REGEXP_OptionsParser::Fail() { SetErrorFlag(); }

int x_REGEXP_OptionsParser::InitializeFromFile(const char* path, const char* name) {
  if (path == nullptr || *path == '\0') return QD_RESULT_INVALID_ARGUMENT;
  // Passed to the target with each expression as its origin, so an included file can go by the
  // name its path element gives it.
  document_ = name != nullptr ? name : path;
  QD_Log::LogMsg(QD_Log::kInfoChannel, "Pattern Match Entity Extractor: Reading options from %s\n",
                 path);
  std::string text;
  if (!QD_ReadRegularFile(path, text)) {
    QD_Log::LogMsg(QD_Log::kErrorChannel,
                   "Pattern Match Entity Extractor: Unable to read option file: '%s'\n", path);
    return QD_RESULT_SYSTEM_ERROR;
  }
  const std::string identity = Identity(path);
  // Both sets must hold this file before the parse starts, because EndPath consults them while the
  // parse is running. A file whose parse then fails still counts as read.
  open_files_.insert(identity);
  read_files_->insert(identity);
  const int result = InitializeFromBuffer(text.data(), text.size());
  if (result != 1) {
    QD_Log::LogMsg(QD_Log::kErrorChannel,
                   "Pattern Match Entity Extractor: Error parsing configuration file %s\n", path);
  }
  return result;
}

int x_REGEXP_OptionsParser::InitializeFromBuffer(const char* text, size_t length) {
  if (text == nullptr || length == 0 || *text == '\0') return QD_RESULT_INVALID_ARGUMENT;
  // ParseBuffer takes an unsigned length, so a larger size would not survive the cast below.
  if (length > UINT_MAX) return QD_RESULT_INVALID_ARGUMENT;
  int result = ParseBuffer(text, static_cast<unsigned>(length), true);
  // A parse that failed by itself keeps its own code; the flag only overrides success.
  if (result == 1 && GetErrorFlag()) result = QD_RESULT_INVALID_FILE_FORMAT;
  // Runs after a failed parse too, and shows the whole target, including what other files have put
  // there.
  if (debug_ && target_ != nullptr) target_->Dump(stderr);
  return result;
}

void x_REGEXP_OptionsParser::StartElement(const char* name, const Attributes& attributes) {
  if (std::strcmp(name, "regexps") == 0) {
    if (const char* debug = FindAttribute(attributes, "debug")) {
      if (std::strcmp(debug, "yes") == 0 || std::strcmp(debug, "true") == 0) debug_ = true;
    }
  } else if (std::strcmp(name, "regexp") == 0) {
    // Raised before use, so log messages and the target see the same number for an expression. A
    // parser made for an included file keeps a count of its own.
    ++counter_;
    lang_ = CopyOf(FindAttribute(attributes, "lang"));
    exclude_lang_ = CopyOf(FindAttribute(attributes, "exclude-lang"));
    group_ = CopyOf(FindAttribute(attributes, "group"));
    if (const char* type = FindAttribute(attributes, "type")) {
      type_ = QD_CNET::GetInstance()->addComptype(type);
    } else {
      QD_Log::LogMsg(QD_Log::kErrorChannel,
                     "Pattern Match Entity Extractor: Missing type attribute on expression %d.\n",
                     static_cast<int>(counter_));
      Fail();
      // The expression still goes to the target with type 0 at its end tag, but the flag set above
      // makes the read fail.
      type_ = 0;
    }
    if (const char* partial = FindAttribute(attributes, "allow-partial-matches")) {
      if (std::strcmp(partial, "yes") == 0 || std::strcmp(partial, "true") == 0) {
        allow_partial_ = true;
      } else if (std::strcmp(partial, "no") == 0 || std::strcmp(partial, "false") == 0) {
        allow_partial_ = false;
      } else {
        // Unlike a missing type, a bad value here does not fail the read; it is logged and taken
        // as "no".
        QD_Log::LogMsg(
            QD_Log::kErrorChannel,
            "Pattern Match Entity Extractor: Bad value for allow-partial-matches: '%s'\n", partial);
        allow_partial_ = false;
      }
    }
    text_.clear();
    state_ = kInRegexp;
  } else if (std::strcmp(name, "define") == 0) {
    lang_ = CopyOf(FindAttribute(attributes, "lang"));
    const char* define_name = FindAttribute(attributes, "name");
    define_name_ = define_name != nullptr ? define_name : "";
    if (define_name == nullptr) {
      QD_Log::LogMsg(QD_Log::kErrorChannel,
                     "Pattern Match Entity Extractor: 'name' is required for a 'define'.\n");
      Fail();
    }
    text_.clear();
    state_ = kInDefine;
  } else if (std::strcmp(name, "regexppath") == 0) {
    const char* path_name = FindAttribute(attributes, "name");
    path_name_ = path_name != nullptr ? path_name : "";
    text_.clear();
    state_ = kInPath;
  } else {
    QD_VXP_Config_XML_Parser::StartElement(name, attributes);
  }
}

void x_REGEXP_OptionsParser::CharacterData(const char* text, unsigned int length) {
  // Appends, so text that arrives in several pieces is joined. Text outside the three known
  // elements is ignored.
  if (state_ != kOutside) text_.append(text, length);
}

void x_REGEXP_OptionsParser::EndElement(const char* name) {
  if (std::strcmp(name, "regexp") == 0) {
    EndRegexp();
  } else if (std::strcmp(name, "define") == 0) {
    EndDefine();
  } else if (std::strcmp(name, "regexppath") == 0) {
    EndPath();
  } else {
    QD_VXP_Config_XML_Parser::EndElement(name);
  }
}

// Adds the gathered expression once per language: lang="en,fr" gives two Add calls with the same
// number, and no lang attribute gives one call with language 0. A lang list without a single valid
// code adds nothing. With a null target the element is read and then discarded.
void x_REGEXP_OptionsParser::EndRegexp() {
  const qd_ustring pattern = ToUnits(text_);
  const std::unique_ptr<std::vector<QD_LanguageID_enum>> excluded(
      convertLangCodeListToLangIDVector(exclude_lang_ ? exclude_lang_->c_str() : nullptr));
  const std::string group = group_ ? *group_ : std::string();
  if (target_ != nullptr) {
    if (lang_) {
      const std::unique_ptr<std::vector<QD_LanguageID_enum>> languages(
          convertLangCodeListToLangIDVector(lang_->c_str()));
      for (const QD_LanguageID_enum language : *languages) {
        if (!target_->Add(language, pattern, type_, allow_partial_, counter_, document_, *excluded,
                          group)) {
          // Stops at the first refusal; languages already added stay in the target.
          Fail();
          break;
        }
      }
    } else if (!target_->Add(static_cast<QD_LanguageID_enum>(0), pattern, type_, allow_partial_,
                             counter_, document_, *excluded, group)) {
      Fail();
    }
  }
  type_ = 0;
  // Needed because StartElement sets this only when the attribute is present; without the reset,
  // the next expression would inherit the choice made for this one.
  allow_partial_ = false;
  group_.reset();
  lang_.reset();
  exclude_lang_.reset();
  text_.clear();
  state_ = kOutside;
}

// Works like EndRegexp, with one AddDefine call per listed language or a single one with language
// 0.
void x_REGEXP_OptionsParser::EndDefine() {
  const qd_ustring value = ToUnits(text_);
  const qd_ustring name = ToUnits(define_name_);
  if (target_ != nullptr) {
    if (lang_) {
      const std::unique_ptr<std::vector<QD_LanguageID_enum>> languages(
          convertLangCodeListToLangIDVector(lang_->c_str()));
      for (const QD_LanguageID_enum language : *languages) {
        if (!target_->AddDefine(language, name, value)) {
          Fail();
          break;
        }
      }
    } else if (!target_->AddDefine(static_cast<QD_LanguageID_enum>(0), name, value)) {
      Fail();
    }
  }
  text_.clear();
  define_name_.clear();
  lang_.reset();
  state_ = kOutside;
}

void x_REGEXP_OptionsParser::EndPath() {
  // The text is used as it stands: surrounding white space is not trimmed, and the path is not
  // joined to the directory of the including file.
  const std::string path = text_;
  const std::string name = path_name_.empty() ? path : path_name_;
  path_name_.clear();
  text_.clear();
  state_ = kOutside;
  // A file already being read (this one, or one that includes it) would be
  // read again and again until the stack runs out.
  if (!path.empty() && open_files_.count(Identity(path.c_str())) != 0) {
    QD_Log::LogMsg(QD_Log::kErrorChannel,
                   "Pattern Match Entity Extractor: '%s' includes itself; not read again.\n",
                   path.c_str());
    // A cycle fails the read, whereas a file that was merely read before is skipped with an
    // information message.
    Fail();
    return;
  }
  // This test has to come after the cycle test. A file still open is in both sets, so with the
  // order swapped a cycle would pass as an ordinary repeat.
  if (!path.empty() && read_files_->count(Identity(path.c_str())) != 0) {
    QD_Log::LogMsg(QD_Log::kInfoChannel,
                   "Pattern Match Entity Extractor: '%s' was read already; not read again.\n",
                   path.c_str());
    return;
  }
  // A parser of its own keeps the included file's element state and document name apart from this
  // one's, while both fill the same target.
  x_REGEXP_OptionsParser inner(target_);
  // A copy, so files opened below do not appear open here, whereas read_files_ is shared by
  // pointer. If A includes B and then C, and B includes C too, C is read under B and skipped when
  // A reaches it, without being taken for a cycle.
  inner.open_files_ = open_files_;
  inner.read_files_ = read_files_;
  // An empty path passes both tests above and ends here, as InitializeFromFile rejects it as an
  // invalid argument.
  if (inner.InitializeFromFile(path.c_str(), name.c_str()) != 1) Fail();
}
