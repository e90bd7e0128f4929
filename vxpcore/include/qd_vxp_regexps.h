// Per-language sets of regular expressions read from pattern XML, with
// shared ${name} definitions expanded into them when they are added and
// compiled on demand (advanced syntax). Matching is left to the callers,
// which take a language's compiled expressions with QD_Regexps::Get.
#ifndef QD_VXP_REGEXPS_H
#define QD_VXP_REGEXPS_H

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "qd_interpolator.h"
#include "qd_language_names.h"
#include "qd_regex.h"
#include "qd_ustring.h"
#include "qd_vxp_config_xml.h"
#include "qd_vxpcore_export.h"

// One expression: the expanded pattern, its compiled record once compiling
// was attempted, and what a match needs to become an entity.
struct QD_VXPCORE_EXPORT QD_Regexp {
  QD_Regexp() = default;
  ~QD_Regexp(); // releases the record
  QD_Regexp(const QD_Regexp&) = delete;
  QD_Regexp& operator=(const QD_Regexp&) = delete;

  qd_ustring pattern;
  regex_t* re = nullptr; // malloc'ed when compiling is attempted
  uint32_t type = 0;
  bool allow_partial = false;
  bool compiled = false; // qd_regcomp succeeded on `re`
  uint32_t number = 0;   // position of its element in its document, from 1
  uint32_t source = 0;   // source identifier of the document name
  std::vector<QD_LanguageID_enum> excluded;
  std::string group;
};

class QD_VXPCORE_EXPORT QD_Regexps {
 public:
  struct QD_VXPCORE_EXPORT PerLangRegexes {
    QD_LanguageID_enum language = static_cast<QD_LanguageID_enum>(0);
    std::vector<std::unique_ptr<QD_Regexp>> second; // stays empty
    std::vector<std::unique_ptr<QD_Regexp>> regexes;
    bool compiled = false;
    bool failed = false; // never compiled again once set
    QD_Interpolator defines;

    void Dump(FILE* file) const;
  };

  QD_Regexps() = default;
  ~QD_Regexps();
  QD_Regexps(const QD_Regexps&) = delete;
  QD_Regexps& operator=(const QD_Regexps&) = delete;

  bool AddDefine(QD_LanguageID_enum language, const qd_ustring& name, const qd_ustring& value);
  bool Add(QD_LanguageID_enum language, const qd_ustring& pattern, uint32_t type,
           bool allow_partial, uint32_t number, const std::string& document,
           const std::vector<QD_LanguageID_enum>& excluded, const std::string& group);
  bool Compile(QD_LanguageID_enum language);
  // The entry of exactly `language` (language 0 is not consulted), or null.
  const PerLangRegexes* Get(QD_LanguageID_enum language) const;
  void Dump(FILE* file) const;

 private:
  PerLangRegexes& Entry(QD_LanguageID_enum language);
  std::map<QD_LanguageID_enum, std::unique_ptr<PerLangRegexes>> languages_;
};

// A comma-separated list of ISO 639 codes as language identifiers; unknown
// codes are skipped with a warning. The caller deletes the list.
QD_VXPCORE_EXPORT std::vector<QD_LanguageID_enum>* convertLangCodeListToLangIDVector(
    const char* text);

// The reader of pattern XML into a set; several readers may fill one set.
class QD_VXPCORE_EXPORT x_REGEXP_OptionsParser : public QD_VXP_Config_XML_Parser {
 public:
  explicit x_REGEXP_OptionsParser(QD_Regexps* target);
  ~x_REGEXP_OptionsParser() override;

  // `name` (the path when null) becomes the document name. 1, -51 for no
  // path, -100 when unreadable, -52 for a bad document. A file that this
  // reader (or a reader it started for an include) has already read is not
  // read again when it is included once more: its expressions and
  // definitions are in the set already, and files that each include the
  // next one twice would otherwise cost two reads per level.
  int InitializeFromFile(const char* path, const char* name);
  // 1, -51 for no text, -52 for a bad document.
  int InitializeFromBuffer(const char* text, size_t length);

  void StartElement(const char* name, const Attributes& attributes) override;
  void EndElement(const char* name) override;
  void CharacterData(const char* text, unsigned int length) override;

 private:
  enum State : uint32_t { kOutside = 0, kInRegexp = 1, kInDefine = 2, kInPath = 3 };
  void Fail();
  void EndRegexp();
  void EndDefine();
  void EndPath();

  uint32_t counter_ = 0;
  std::unique_ptr<std::string> lang_;
  std::unique_ptr<std::string> exclude_lang_;
  uint32_t type_ = 0;
  std::string document_;
  std::string path_name_;
  bool allow_partial_ = false;
  std::string define_name_;
  uint32_t state_ = kOutside;
  bool debug_ = false;
  std::string text_;
  std::unique_ptr<std::string> group_;
  QD_Regexps* target_;
  // The files being read by this reader and the readers that included it,
  // so that an include cycle is refused instead of recursing for ever.
  std::set<std::string> open_files_;
  // Every file read so far by this reader and the readers of its includes.
  std::shared_ptr<std::set<std::string>> read_files_ = std::make_shared<std::set<std::string>>();
};

#endif
