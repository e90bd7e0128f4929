/*
 * Turns the XML events of an environment definition into fields of the QD_VXP_EnvironmentImp it is
 * given. StartElement picks the string that text should go to and pushes it on a stack,
 * CharacterData appends to the top entry, and EndElement pops it and acts on what was collected. A
 * language processor is gathered in name_, path_, options_path_ and platform_, and becomes a
 * declaration when its element closes. The entity-types file is read as soon as its element
 * closes, in the middle of the parse.
 */
#include "framework/environment_parser.h"

#include "framework/environment_imp.h"
#include "qd_log.h"
#include "qd_vxp_netypes.h"

#include <algorithm>
#include <cstring>

namespace qd::vxpcore::internal {

namespace {

bool IsProcessorElement(const char* name) {
  return std::strcmp(name, "languageprocessor") == 0 || std::strcmp(name, "inputprocessor") == 0 ||
         std::strcmp(name, "outputprocessor") == 0;
}

} // namespace

// Every path through here pushes one entry, since EndElement pops one whatever the element is; a
// branch without a push would send later text to the wrong string.
void EnvironmentParser::StartElement(const char* name, const Attributes& attributes) {
  std::string* target = nullptr;
  if (std::strcmp(name, "loadpath") == 0) {
    target = &env_.load_path_;
  } else if (IsProcessorElement(name)) {
    if (const QD_XML_NameValuePair* attribute = FindNVP("name", attributes)) {
      name_ = attribute->Value();
    }
  } else if (std::strcmp(name, "path") == 0) {
    target = &path_;
  } else if (std::strcmp(name, "optionspath") == 0) {
    target = &options_path_;
  } else if (std::strcmp(name, "platform") == 0) {
    target = &platform_;
  } else if (std::strcmp(name, "netypepath") == 0) {
    // Each element names one file of its own.
    env_.netype_path_.clear();
    target = &env_.netype_path_;
  } else {
    // Text of other elements belongs to the enclosing one.
    QD_VXP_Config_XML_Parser::StartElement(name, attributes);
    // In <path>lib<x>abc</x></path> the text abc is still appended to path_. At the outermost
    // level there is nothing to inherit, so null is pushed and the text is dropped.
    targets_.push_back(targets_.empty() ? nullptr : targets_.back());
    return;
  }
  targets_.push_back(target);
}

void EnvironmentParser::CharacterData(const char* text, unsigned int length) {
  if (!targets_.empty() && targets_.back() != nullptr) targets_.back()->append(text, length);
}

void EnvironmentParser::EndElement(const char* name) {
  if (!targets_.empty()) targets_.pop_back();
  if (std::strcmp(name, "loadpath") == 0) {
    std::string& path = env_.load_path_;
    // "/opt/lp" becomes "/opt/lp/". An empty path stays empty, as a lone slash would point at the
    // root directory.
    if (!path.empty() && path.back() != '/') path += '/';
  } else if (std::strcmp(name, "languageprocessor") == 0) {
    Declare();
    ClearProcessor();
  } else if (IsProcessorElement(name)) {
    // Input and output processors declare nothing; their library must not
    // pass to the next language processor.
    ClearProcessor();
  } else if (std::strcmp(name, "optionspath") == 0) {
    std::replace(options_path_.begin(), options_path_.end(), '\\', '/');
  } else if (std::strcmp(name, "netypepath") == 0) {
    // A file that can't be read is logged by initFile, and reading of the definition goes on.
    QD_CNET::GetInstance()->initFile(env_.netype_path_.c_str());
  }
}

// An empty platform or "*" fits everywhere; other values must equal QD_VXP_PLATFORM_TAG exactly,
// including case. A refused processor is logged and left out, and the caller clears the fields in
// either case.
void EnvironmentParser::Declare() {
  if (!platform_.empty() && platform_ != "*" && platform_ != QD_VXP_PLATFORM_TAG) {
    QD_Log::LogMsg(QD_Log::kInfoChannel, "Processor %s not available on %s.\n", name_.c_str(),
                   QD_VXP_PLATFORM_TAG);
    return;
  }
  if (path_.empty()) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "No pathname specified for language processor %s.\n",
                   name_.c_str());
    return;
  }
  std::replace(path_.begin(), path_.end(), '\\', '/');
  QD_Log::LogMsg(QD_Log::kInfoChannel, "CurrentProcessorPath '%s'\n", path_.c_str());
  QD_Log::LogMsg(QD_Log::kInfoChannel, "CurrentProcessorOpts '%s'\n", options_path_.c_str());
  env_.declarations_.push_back({name_, path_, options_path_});
}

void EnvironmentParser::ClearProcessor() {
  name_.clear();
  path_.clear();
  options_path_.clear();
  platform_.clear();
}

} // namespace qd::vxpcore::internal
