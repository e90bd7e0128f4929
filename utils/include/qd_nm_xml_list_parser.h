// The name-list reader: reads a gazetteer document into entity and name
// records for the matcher's loader and the gazetteer builder.
//
//   <gazetteer>
//     <header>
//       <description>..</description> <format>..</format>
//       <lang>en</lang> <script>Latn</script> <type>PERSON</type>
//     </header>
//     <entity>
//       <id>..</id> <type>PERSON</type> <associated_data>..</associated_data>
//       <names>
//         <name primary="yes" lang="ar" script="Arab">
//           <id>..</id> <lang>..</lang>
//           <data>the name</data>
//           <transliterations>
//             <transliteration script="Latn" scheme="BGN">..</transliteration>
//           </transliterations>
//         </name>
//       </names>
//     </entity>
//   </gazetteer>
//
// Texts are taken as written: nothing is trimmed. Besides XML syntax errors
// (reported by the parse operations) the reader collects errors a DTD cannot
// express: unknown script or scheme codes, and names or transliterations
// with no character of their script. They never stop the parse.
#ifndef QD_NM_XML_LIST_PARSER_H
#define QD_NM_XML_LIST_PARSER_H

#include <string>
#include <vector>

#include "qd_iso15924.h"
#include "qd_language_names.h"
#include "qd_ustring.h"
#include "qd_utils_export.h"
#include "qd_xlit_scheme.h"
#include "qd_xml.h"

// Replaces `out` with the UTF-8 form of `in`. Lenient: an unpaired surrogate
// becomes the three-byte form of its own value, and a high surrogate at the
// very end is dropped.
QD_UTILS_EXPORT void qd_ustrtostr(std::string& out, const qd_ustring& in);

namespace QDNM {

struct QD_UTILS_EXPORT SimpleTransliteration {
  QD_ISO15924_Code_enum script = QD_ISO15924_Zyyy;
  QD_Xlit_Scheme_enum scheme = QD_XLIT_SCHEME_UNKNOWN;
  qd_ustring text;
};

struct QD_UTILS_EXPORT SimpleName {
  qd_ustring text;
  qd_ustring id; // unique id of the name
  QD_ISO15924_Code_enum script = QD_ISO15924_Zyyy;
  QD_LanguageID_enum language = QD_LANGUAGE_UNKNOWN;
  std::vector<SimpleTransliteration> transliterations;
  bool primary = false;

  // Back to the values above: not primary, script Zyyy, language 0, and
  // empty text, id and transliterations.
  void reset();
};

struct QD_UTILS_EXPORT SimpleEntity {
  std::vector<SimpleName> names;
  // Named-entity type code (qd_ne_types.h): the registry's name, or a
  // decimal code for a type the registry does not name; 0 otherwise.
  int type = 0;
  std::string typeName; // the text of the entity's type element (UTF-8)
  qd_ustring associatedData;
  qd_ustring id; // unique id of the entity

  // Back to an empty record: no names, type 0 and empty texts.
  void reset();
};

class QD_UTILS_EXPORT NameListXMLParser : public QD_XML_Parser {
 public:
  NameListXMLParser();

  // The entities read, in document order; valid while the parser lives.
  const std::vector<SimpleEntity>& Entities() const { return entities_; }

  // The header values, which apply to all entities: a name with language 0
  // takes the header language, one with script Zyyy the header script.
  const qd_ustring& HeaderDescription() const { return headerDescription_; }
  QD_LanguageID_enum HeaderLanguage() const { return headerLanguage_; }
  QD_ISO15924_Code_enum HeaderScript() const { return headerScript_; }
  int HeaderType() const { return headerType_; }
  const std::string& HeaderTypeName() const { return headerTypeName_; }
  const std::string& HeaderFormat() const { return headerFormat_; }

  // The content errors, in the order found; each message ends with a line
  // feed. GetNonDTDError gives the empty string for an index out of range.
  unsigned int GetNumNonDTDErrors() const { return static_cast<unsigned int>(errors_.size()); }
  std::string GetNonDTDError(unsigned int index) const;
  // All messages joined, one per line; empty when there is none.
  std::string GetAllNonDTDErrors() const;

  void StartElement(const char* name, const Attributes& attributes) override;
  void EndElement(const char* name) override;
  void CharacterData(const char* text, unsigned int length) override;

 private:
  // A script as a four-letter code or a number; an unknown one records an
  // error and gives Zyyy.
  static QD_ISO15924_Code_enum QD_ISO15924_CodeFromCharsNumOrAlpha(
      const char* text, std::vector<std::string>& errors);
  // A scheme as a short name or a number; an unknown one records an error
  // and gives the unknown scheme.
  static QD_Xlit_Scheme_enum QD_Xlit_Scheme_CodeFromChars(const char* text,
                                                          std::vector<std::string>& errors);

  void CheckName();
  void CheckTransliteration();

  qd_ustring headerDescription_;
  QD_LanguageID_enum headerLanguage_ = QD_LANGUAGE_UNKNOWN;
  QD_ISO15924_Code_enum headerScript_ = QD_ISO15924_Zyyy;
  int headerType_ = 0;
  std::string headerTypeName_;
  std::string headerFormat_;

  int state_ = 0;              // where character data goes; see the state table in the source
  std::vector<int> enclosing_; // the states of the open elements around this one
  qd_ustring idText_;
  std::string typeText_;
  std::vector<SimpleEntity> entities_;
  SimpleEntity entity_; // the entity being read
  SimpleName name_;     // the name being read
  std::string languageText_;
  std::string scriptText_;
  QD_Xlit_Scheme_enum transliterationScheme_ = QD_XLIT_SCHEME_UNKNOWN;
  qd_ustring transliterationText_;
  QD_ISO15924_Code_enum transliterationScript_ = QD_ISO15924_Zyyy;
  qd_ustring dataText_;
  std::vector<std::string> errors_;
};

} // namespace QDNM

#endif
