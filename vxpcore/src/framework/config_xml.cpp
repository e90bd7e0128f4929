// Installation values in the framework's XML files.
#include "qd_log.h"
#include "qd_vxp_config_xml.h"
#include "qd_vxp_environment.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Supplies installation values, such as the root directory, load path, platform tag and byte
// order, to XML read by the framework. A value can be asked for as an entity reference, which
// arrives in Default, or as an env element, which arrives in StartElement. Both hand the result to
// CharacterData, so a derived parser receives it like ordinary text. Problems with an env element
// are logged and set the error flag, which the code that ran the parse has to check afterwards.
constexpr char kEndian[] = "LE";

// True when the handed text is exactly `reference`.
bool Is(const char* text, unsigned length, const char* reference) {
  // The text comes with a length, so sizes are compared first and memcmp stays inside both
  // strings: "&qd_root" (8) fails against "&qd_root;" (9) without a byte compared.
  return std::strlen(reference) == length && std::memcmp(text, reference, length) == 0;
}

} // namespace

QD_VXP_Config_XML_Parser::~QD_VXP_Config_XML_Parser() = default;

void QD_VXP_Config_XML_Parser::EndElement(const char*) {}

void QD_VXP_Config_XML_Parser::Default(const char* text, unsigned int length) {
  const char* value = nullptr;
  bool variable = true;
  if (Is(text, length, "&qd_oqa_root;")) {
    value = std::getenv("QD_VXP_ROOT");
  } else if (Is(text, length, "&qd_root;")) {
    value = QD_VXP_Environment::RootDirectory();
  } else if (Is(text, length, "&qd_vxp_load_path;")) {
    value = std::getenv("QD_VXP_LOAD_PATH");
  } else if (Is(text, length, "&qd_target_os;")) {
    value = QD_VXP_PLATFORM_TAG;
  } else if (Is(text, length, "&qd_endian;")) {
    value = kEndian;
  } else {
    variable = false;
  }
  // A known reference whose value is unset or empty goes to the base unchanged, like an unknown
  // one, and sets no error here.
  if (variable && value != nullptr && *value != '\0') {
    CharacterData(value, static_cast<unsigned>(std::strlen(value)));
  } else {
    // Lone line feeds and the declaration's '>' are the base's to drop.
    QD_XML_Parser::Default(text, length);
  }
}

void QD_VXP_Config_XML_Parser::StartElement(const char* name, const Attributes& attributes) {
  if (std::strcmp(name, "env") != 0) return;
  const QD_XML_NameValuePair* attribute = FindNVP("name", attributes);
  if (attribute == nullptr) {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "<env /> element lacks name attribute.\n");
    SetErrorFlag();
    return;
  }
  const char* key = attribute->Value();
  const char* root = QD_VXP_Environment::RootDirectory();
  std::string value;
  bool found = true;
  if (std::strcmp(key, "root") == 0) {
    found = root != nullptr;
    if (found) value = root;
  } else if (std::strcmp(key, "load_path") == 0) {
    if (const char* set = std::getenv("QD_VXP_LOAD_PATH")) {
      // A set variable wins even when empty. Otherwise a root of /opt/vxp gives /opt/vxp/bin/ plus
      // the platform tag, a fallback the entity form lacks.
      value = set;
    } else if (root != nullptr) {
      value = std::string(root) + "/bin/" + QD_VXP_PLATFORM_TAG;
    } else {
      found = false;
    }
  } else if (std::strcmp(key, "target_os") == 0) {
    value = QD_VXP_PLATFORM_TAG;
  } else if (std::strcmp(key, "endian") == 0) {
    value = kEndian;
  } else if (std::strncmp(key, "env.", 4) == 0 && key[4] != '\0') {
    // Skips the four characters of "env.", so "env.HOME" reads HOME; a bare "env." ends up as an
    // undefined name.
    const char* set = std::getenv(key + 4);
    if (set == nullptr) {
      QD_Log::LogMsg(QD_Log::kErrorChannel,
                     "<env name=\"%s\"/> undefined environment variable %s.\n", key, key + 4);
      SetErrorFlag();
      return;
    }
    value = set;
  } else {
    QD_Log::LogMsg(QD_Log::kErrorChannel, "<env name=\"%s\"/> undefined name.\n", key);
    SetErrorFlag();
    return;
  }
  if (!found) {
    QD_Log::LogMsg(QD_Log::kErrorChannel,
                   "There is no value available for the VXP Root Directory.\n");
    SetErrorFlag();
    return;
  }
  // An empty value is no error; it just produces no text.
  if (!value.empty()) CharacterData(value.data(), static_cast<unsigned>(value.size()));
}
