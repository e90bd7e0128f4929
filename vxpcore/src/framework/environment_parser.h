// The reader of environment definitions: load path, processor declarations
// and the entity-types file.
#ifndef QD_VXPCORE_FRAMEWORK_ENVIRONMENT_PARSER_H
#define QD_VXPCORE_FRAMEWORK_ENVIRONMENT_PARSER_H

#include "qd_vxp_config_xml.h"

#include <string>
#include <vector>

class QD_VXP_EnvironmentImp;

namespace qd::vxpcore::internal {

class EnvironmentParser : public QD_VXP_Config_XML_Parser {
 public:
  explicit EnvironmentParser(QD_VXP_EnvironmentImp& environment) : env_(environment) {}

  void StartElement(const char* name, const Attributes& attributes) override;
  void EndElement(const char* name) override;
  void CharacterData(const char* text, unsigned int length) override;

 private:
  void Declare();
  void ClearProcessor();

  QD_VXP_EnvironmentImp& env_;
  // Where text goes: one entry per open collecting element (null: dropped).
  std::vector<std::string*> targets_;
  std::string name_, path_, options_path_, platform_;
};

} // namespace qd::vxpcore::internal

#endif
