// A reader that writes every event it receives into one transcript line, for
// comparing what documents turn into:
//   <name a="1" b="2">   start tag with its attributes in order
//   </name>              end tag
//   {text}               character data, consecutive pieces joined
//   <!DOCTYPE n s p 1>   doctype start (name, system id, public id, "-" for
//                        null, has-internal-subset flag)
#ifndef QD_TESTS_XML_XML_RECORDER_H
#define QD_TESTS_XML_XML_RECORDER_H

#include "qd_xml.h"

#include <string>
#include <vector>

namespace xmltest {

class Recorder : public QD_XML_Parser {
 public:
  Recorder() = default;
  explicit Recorder(char separator) : QD_XML_Parser(separator) {}

  void StartElement(const char* name, const Attributes& attributes) override {
    Flush();
    transcript_ += std::string("<") + name;
    for (const QD_XML_NameValuePair* a : attributes)
      transcript_ += std::string(" ") + a->Name() + "=\"" + a->Value() + "\"";
    transcript_ += ">";
    QD_XML_SourceID position;
    GetSourceID(&position);
    positions_.push_back(position);
  }
  void EndElement(const char* name) override {
    Flush();
    transcript_ += std::string("</") + name + ">";
  }
  void CharacterData(const char* text, unsigned int length) override { text_.append(text, length); }
  void StartDoctypeDecl(const char* name, const char* systemId, const char* publicId,
                        int internal) override {
    Flush();
    transcript_ += std::string("<!DOCTYPE ") + Or(name) + " " + Or(systemId) + " " + Or(publicId) +
                   " " + std::to_string(internal) + ">";
  }

  // The transcript so far, pending text included.
  std::string Transcript() {
    Flush();
    return transcript_;
  }
  // Where each start tag was reported, in order.
  const std::vector<QD_XML_SourceID>& Positions() const { return positions_; }

 private:
  static std::string Or(const char* s) { return s ? s : "-"; }
  void Flush() {
    if (!text_.empty()) transcript_ += "{" + text_ + "}";
    text_.clear();
  }

  std::string transcript_;
  std::string text_;
  std::vector<QD_XML_SourceID> positions_;
};

} // namespace xmltest

#endif
