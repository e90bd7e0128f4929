// The pattern set: definitions and expressions per language, expansion on
// adding, compiling on demand, and the dump.
#include "qd_vxp_regexps.h"

#include <cstdlib>

#include "qd_log.h"
#include "qd_vxp_netypes.h"

namespace {

// Keeps one entry per language, holding its definitions and its patterns. AddDefine and Add fill
// the entry, Compile turns its stored patterns into automata, and Get and Dump read it. Add
// expands a pattern against the definitions present at that moment, so a definition must be set
// before the patterns that use it. Compile settles an entry once, as compiled or failed, so
// patterns belong in place before the first call.
constexpr int kAdvancedSyntax = REG_ARE; // flags 3
static_assert(REG_ARE == 3, "the pattern sets compile with the advanced syntax, flags 3");

constexpr unsigned kRegexSourceKind = 3;

} // namespace

QD_Regexp::~QD_Regexp() {
  if (re != nullptr) {
    // qd_regfree runs only after a successful qd_regcomp; a block whose compilation failed just
    // has its own storage released.
    if (compiled) qd_regfree(re);
    std::free(re);
  }
}

QD_Regexps::~QD_Regexps() = default;

QD_Regexps::PerLangRegexes& QD_Regexps::Entry(QD_LanguageID_enum language) {
  // Indexing the map creates a null slot for a new language, filled just below. The entry lives on
  // the heap, so the returned reference stays good when other languages are added.
  std::unique_ptr<PerLangRegexes>& entry = languages_[language];
  if (!entry) {
    entry = std::make_unique<PerLangRegexes>();
    entry->language = language;
  }
  return *entry;
}

bool QD_Regexps::AddDefine(QD_LanguageID_enum language, const qd_ustring& name,
                           const qd_ustring& value) {
  qd_xstring error;
  Entry(language).defines.Set(name, value, error);
  if (!error.empty()) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "Pattern Match Entity Extractor: '%s'\n", error.c_str());
    return false;
  }
  return true;
}

bool QD_Regexps::Add(QD_LanguageID_enum language, const qd_ustring& pattern, uint32_t type,
                     bool allow_partial, uint32_t number, const std::string& document,
                     const std::vector<QD_LanguageID_enum>& excluded, const std::string& group) {
  PerLangRegexes& entry = Entry(language);
  // A language's own definitions hide those given without a language.
  QD_Interpolator::Scopes scopes{&entry.defines};
  // Language 0 holds the common definitions. When adding for language 0 itself they are already
  // the first scope, so they are not pushed twice.
  if (language != 0) {
    // A find, not Entry(), so that looking for common definitions does not create an empty entry
    // that Dump would then list.
    const auto common = languages_.find(static_cast<QD_LanguageID_enum>(0));
    if (common != languages_.end()) scopes.push_back(&common->second->defines);
  }
  qd_ustring expanded;
  qd_xstring error;
  QD_Interpolator::Evaluate(scopes, pattern, expanded, error, true);
  if (!error.empty()) {
    QD_Log::LogMsg(QD_Log::kErrorChannel,
                   "Pattern Match Entity Extractor: file: %s; id: %d, '%s'\n", document.c_str(),
                   static_cast<int>(number), error.c_str());
    return false;
  }
  // Built only after the expansion succeeded, so a rejected pattern leaves nothing in the list.
  auto regexp = std::make_unique<QD_Regexp>();
  regexp->pattern = expanded;
  regexp->type = type;
  regexp->allow_partial = allow_partial;
  regexp->number = number;
  regexp->source = QD_CNET::GetInstance()->addSubsource(kRegexSourceKind, document);
  regexp->excluded = excluded;
  regexp->group = group;
  entry.regexes.push_back(std::move(regexp));
  return true;
}

// Compiles only the language's own patterns; those of language 0 are not merged in. If the second
// of three patterns is bad, the first stays compiled, the third is not tried, and later calls
// return false without logging again.
bool QD_Regexps::Compile(QD_LanguageID_enum language) {
  const auto found = languages_.find(language);
  if (found == languages_.end()) return false;
  PerLangRegexes& entry = *found->second;
  if (entry.compiled) return true;
  if (entry.failed) return false;
  const char* language_name = QD_LanguageNameFromLanguageID(language);
  QD_Log::LogMsg(QD_Log::kInfoChannel,
                 "Pattern Match Entity Extractor: Compiling regexes for language '%s'.\n",
                 language_name != nullptr ? language_name : "");
  for (const auto& regexp : entry.regexes) {
    if (regexp->compiled) continue;
    if (regexp->re == nullptr) {
      regexp->re = static_cast<regex_t*>(std::calloc(1, sizeof(regex_t)));
      if (regexp->re == nullptr) {
        QD_Log::LogMsg(QD_Log::kErrorChannel,
                       "Pattern Match Entity Extractor: Not enough memory to compile regexp.\n");
        entry.failed = true;
        return false;
      }
    }
    static const unsigned short empty = 0;
    // An empty pattern goes in as length 0 with a pointer to a real zero unit, whatever data()
    // gives for an empty string.
    const unsigned short* units = regexp->pattern.empty() ? &empty : regexp->pattern.data();
    const int code = qd_regcomp(regexp->re, units, regexp->pattern.size(), kAdvancedSyntax);
    if (code != 0) {
      char buffer[100];
      qd_regerror(code, regexp->re, buffer, sizeof buffer);
      QD_Log::LogMsg(QD_Log::kErrorChannel,
                     "Pattern Match Entity Extractor: Invalid regular expression: '%s':\n", buffer);
      QD_Log::LogMsg(QD_Log::kErrorChannel, "Pattern Match Entity Extractor: '%s'.\n",
                     qd_ustrtostr(regexp->pattern).c_str());
      entry.failed = true;
      return false;
    }
    regexp->compiled = true;
  }
  // Reached once no pattern has failed, which includes an entry holding definitions but no
  // patterns.
  entry.compiled = true;
  return true;
}

// Does not trigger compilation, so the caller may receive an entry that is uncompiled or failed.
// The set keeps ownership.
const QD_Regexps::PerLangRegexes* QD_Regexps::Get(QD_LanguageID_enum language) const {
  const auto found = languages_.find(language);
  return found == languages_.end() ? nullptr : found->second.get();
}

void QD_Regexps::PerLangRegexes::Dump(FILE* file) const {
  const char* code = QD_ISO639_3FromLanguageID(language);
  std::fprintf(file, "lang: %s, compiled: %s, error: %s\n", code != nullptr ? code : "",
               compiled ? "true" : "false", failed ? "true" : "false");
  std::fprintf(file, "  defined variables:\n");
  defines.Dump(file, "    ");
  std::fprintf(file, "  regexes:\n");
  const QD_CNET* network = QD_CNET::GetInstance();
  for (const auto& regexp : regexes) {
    const char* type_name = network->getName(regexp->type);
    // The converted pattern is a temporary that lasts until the end of this statement, which keeps
    // its c_str() valid for the call.
    std::fprintf(file, "    %d: %s: %s: %s: %s\n", static_cast<int>(regexp->number),
                 type_name != nullptr ? type_name : "",
                 regexp->allow_partial ? "partials allowed" : "partials ignored",
                 regexp->group.empty() ? "(no group)" : regexp->group.c_str(),
                 qd_ustrtostr(regexp->pattern).c_str());
  }
  std::fprintf(file, "\n");
}

void QD_Regexps::Dump(FILE* file) const {
  for (const auto& [language, entry] : languages_) entry->Dump(file);
}
