// The reader of entity-types XML: <ne_types><ne_type><name>T</name>
// <weight name="KIND" value="N"/><subtypes><name>S</name></subtypes>
// </ne_type></ne_types>. An element error is logged and stops all further
// filling from the document.
#ifndef QD_VXPCORE_FRAMEWORK_NETYPES_PARSER_H
#define QD_VXPCORE_FRAMEWORK_NETYPES_PARSER_H

#include "qd_vxp_config_xml.h"

#include <string>

class QD_CNET;

namespace qd::vxpcore::internal {

class NETypesParser : public QD_VXP_Config_XML_Parser {
 public:
  explicit NETypesParser(QD_CNET& network) : network_(network) {}

  void StartElement(const char* name, const Attributes& attributes) override;
  void EndElement(const char* name) override;
  void CharacterData(const char* text, unsigned int length) override;

  // An element error, or an env problem, was met.
  bool Failed() const { return error_ || GetErrorFlag(); }

 private:
  enum State {
    kOutside = 0,
    kInTypes = 1,
    kInType = 2,
    kInTypeName = 3,
    kInSubtypes = 5,
    kInSubtypeName = 6
  };
  void Fail(const char* format, const char* text, int number);
  void ReadWeight(const Attributes& attributes);

  QD_CNET& network_;
  int state_ = kOutside;
  bool error_ = false;
  // The current ne_type has had its name read: weights and subtypes apply.
  bool have_type_ = false;
  unsigned current_ = 0;
  std::string type_name_;
  std::string subtype_name_;
};

} // namespace qd::vxpcore::internal

#endif
