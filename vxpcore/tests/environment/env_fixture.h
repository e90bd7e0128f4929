// Environment definitions for the tests, and a captured environment in a
// child process.
#ifndef QD_VXPCORE_TESTS_ENVIRONMENT_ENV_FIXTURE_H
#define QD_VXPCORE_TESTS_ENVIRONMENT_ENV_FIXTURE_H

#include "qd_vxp_context.h"
#include "qd_vxp_environment.h"

#include <memory>
#include <string>

namespace envtest {

// Inline, so that the test files including this header share one object.
inline const std::string kDoctype = "<!DOCTYPE environment SYSTEM \"environment.dtd\">\n";

// A processor declaration; an empty platform leaves the element out.
inline std::string Processor(const std::string& name, const std::string& path,
                             const std::string& options = "", const std::string& platform = "",
                             const std::string& element = "languageprocessor") {
  // Texts are joined in without escaping, so callers must pass characters that are valid in XML.
  // An empty path or options string leaves its element out too.
  std::string xml = "<" + element + " name=\"" + name + "\">";
  if (!path.empty()) xml += "<path>" + path + "</path>";
  if (!options.empty()) xml += "<optionspath>" + options + "</optionspath>";
  if (!platform.empty()) xml += "<platform>" + platform + "</platform>";
  return xml + "</" + element + ">";
}

// The body may be several Processor results joined together.
inline std::string Environment(const std::string& body) {
  return kDoctype + "<environment>" + body + "</environment>";
}

// Lets EnvPtr own what Create returns.
struct EnvDeleter {
  void operator()(QD_VXP_Environment* e) const { delete e; }
};
using EnvPtr = std::unique_ptr<QD_VXP_Environment, EnvDeleter>;

// Passes the length without the terminator and returns the status unchanged for the test to check.
inline int Initialize(QD_VXP_Environment& env, const std::string& xml) {
  return env.InitializeFromBuffer(xml.data(), static_cast<unsigned>(xml.size()));
}

// The result ends at the first null character, so this relies on the report being terminated
// within the buffer.
inline std::string Report(QD_VXP_Environment& env) {
  char buffer[1024];
  env.GetProcessorReport(buffer, sizeof buffer);
  return buffer;
}

// Returns the status; a context delivered through out belongs to the caller, who must delete it.
inline int MakeContext(QD_VXP_Environment& env, const std::string& body, QD_VXP_Context** out) {
  const std::string xml =
      "<!DOCTYPE context SYSTEM \"context.dtd\">\n<context>" + body + "</context>";
  return env.GetContextFromBuffer(xml.data(), static_cast<unsigned>(xml.size()), out);
}

} // namespace envtest

#endif
