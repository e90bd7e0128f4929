// Installation values in the framework's XML: entity references and env
// elements, through a reader that collects all character data.
#include "../framework/log_capture.h"
#include "own_process.h"
#include "qd_vxp_config_xml.h"
#include "qd_vxp_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Public text_ is read by the test after the parse, when the document's character data has been
// gathered in order.
class Collector : public QD_VXP_Config_XML_Parser {
 public:
  // Appending matters because a document's text can come from several sources: in the endian row
  // the brackets are literal text and LE is the entity's value, yet the row expects the single
  // string [LE].
  void CharacterData(const char* text, unsigned int length) override { text_.append(text, length); }
  std::string text_;
};

// The external subset makes the reader hand undeclared references over.
const std::string kDoctype = "<!DOCTYPE d SYSTEM \"d.dtd\">\n";

// One document body with the settings in force while it is read.
struct ConfigCase {
  const char* name;
  const char* body;      // inside <d>...</d>
  const char* root;      // null: no root set
  // An empty string counts as set: the env load_path element then yields nothing, while with null
  // it falls back to the bin directory under the root, /r/vxp/bin/amd64-glibc231-gcc93.
  const char* load_path; // QD_VXP_LOAD_PATH; null: unset
  const char* expected;  // collected text
  // Compared with the reader's error flag, since ParseBuffer must return 1 in the failing rows as
  // well.
  bool error;
  // Null demands a silent error channel, because the list of expected messages then stays empty;
  // otherwise this must be the only message there.
  const char* message; // error channel, or null
};

TEST(ConfigXml, EntitiesAndEnvElements) {
  // The texts LE and amd64-glibc231-gcc93 tie the rows that expect them to one target platform.
  const ConfigCase cases[] = {
      {"endian", "[&qd_endian;]", nullptr, nullptr, "[LE]", false, nullptr},
      {"target", "&qd_target_os;", nullptr, nullptr, "amd64-glibc231-gcc93", false, nullptr},
      {"unset load path", "&qd_vxp_load_path;", nullptr, nullptr, "&qd_vxp_load_path;", false,
       nullptr},
      {"set load path", "&qd_vxp_load_path;", nullptr, "/lp", "/lp", false, nullptr},
      {"root entity", "&qd_root;", "/r", nullptr, "/r/vxp", false, nullptr},
      {"oqa root", "&qd_oqa_root;", nullptr, nullptr, "/from/env", false, nullptr},
      {"other reference", "&qd_rootx;", nullptr, nullptr, "&qd_rootx;", false, nullptr},
      {"env load_path default", "<env name=\"load_path\"/>", "/r", nullptr,
       "/r/vxp/bin/amd64-glibc231-gcc93", false, nullptr},
      {"env load_path empty variable", "[<env name=\"load_path\"/>]", "/r", "", "[]", false,
       nullptr},
      {"env load_path without root", "<env name=\"load_path\"/>", nullptr, nullptr, "", true,
       "There is no value available for the VXP Root Directory.\n"},
      {"env root", "<env name=\"root\"/>", "/r", nullptr, "/r/vxp", false, nullptr},
      {"env endian and target", "<env name=\"endian\"/>:<env name=\"target_os\"/>", nullptr,
       nullptr, "LE:amd64-glibc231-gcc93", false, nullptr},
      {"env variable", "<env name=\"env.CFG_TEST_VALUE\"/>", nullptr, nullptr, "value 1", false,
       nullptr},
      {"env unset variable", "<env name=\"env.CFG_TEST_UNSET\"/>", nullptr, nullptr, "", true,
       "<env name=\"env.CFG_TEST_UNSET\"/> undefined environment variable CFG_TEST_UNSET.\n"},
      {"env. alone", "<env name=\"env.\"/>", nullptr, nullptr, "", true,
       "<env name=\"env.\"/> undefined name.\n"},
      {"other attribute", "<env value=\"root\"/>", "/r", nullptr, "", true,
       "<env /> element lacks name attribute.\n"},
      {"name after another attribute", "<env x=\"1\" name=\"endian\"/>", nullptr, nullptr, "LE",
       false, nullptr},
  };
  for (const ConfigCase& c : cases) {
    SCOPED_TRACE(c.name);
    // These settings are process-wide, so each row needs a process of its own. Variables are set
    // or removed explicitly so that inherited values cannot decide a row. QD_VXP_ROOT is set for
    // each row, yet the load_path row without a root still fails: the variable supplies the oqa
    // root entity, not the root directory.
    IN_OWN_PROCESS({
      if (c.root) QD_VXP_Environment::SetQDRootDirectory(c.root);
      unsetenv("QD_VXP_LOAD_PATH");
      if (c.load_path) setenv("QD_VXP_LOAD_PATH", c.load_path, 1);
      setenv("QD_VXP_ROOT", "/from/env", 1);
      setenv("CFG_TEST_VALUE", "value 1", 1);
      unsetenv("CFG_TEST_UNSET");
      LogCapture log;
      Collector reader;
      const std::string doc = kDoctype + "<d>" + c.body + "</d>";
      EXPECT_EQ(reader.ParseBuffer(doc.data(), static_cast<unsigned>(doc.size()), 1), 1);
      EXPECT_EQ(reader.text_, c.expected);
      EXPECT_EQ(reader.GetErrorFlag(), c.error);
      std::vector<std::string> expected_messages;
      if (c.message) expected_messages.push_back(c.message);
      EXPECT_EQ(log.On(QD_Log::kErrorChannel), expected_messages);
    });
  }
}

} // namespace
