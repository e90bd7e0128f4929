// The reader base of the framework's XML files. It inserts installation
// values into the text two ways, both through the subclass's CharacterData:
// the references &qd_oqa_root; &qd_root; &qd_vxp_load_path; &qd_target_os;
// and &qd_endian; (they need a document type declaration naming an external
// subset, so that the reader hands them over undeclared), and an empty
// <env name="..."/> element. A name without a value sets the error flag,
// which subclasses turn into -52.
#ifndef QD_VXP_CONFIG_XML_H
#define QD_VXP_CONFIG_XML_H

#include "qd_vxpcore_export.h"
#include "qd_xml.h"

class QD_VXPCORE_EXPORT QD_VXP_Config_XML_Parser : public QD_XML_Parser {
 public:
  QD_VXP_Config_XML_Parser() = default;
  ~QD_VXP_Config_XML_Parser() override;

  // Acts on "env" only; subclasses pass the elements they do not know.
  void StartElement(const char* name, const Attributes& attributes) override;
  void EndElement(const char* name) override;
  void Default(const char* text, unsigned int length) override;

  bool GetErrorFlag() const { return error_; }

 protected:
  void SetErrorFlag() { error_ = true; }

 private:
  bool error_ = false;
};

#endif
