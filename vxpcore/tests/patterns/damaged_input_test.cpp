// The pattern and gazetteer readers on damaged documents: every prefix of a
// good document, and the document with each byte replaced by one of a few
// troublesome units, loads to one of the readers' result codes. Meant for
// the sanitizer build, which checks that none of them reads out of bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../framework/log_capture.h"
#include "qd_gaz_dictionary_builder.h"
#include "qd_vxp_netypes.h"
#include "qd_vxp_regexps.h"
#include "temp_dir.h"

namespace {

// Every prefix, and every single-byte replacement by a troublesome byte.
std::vector<std::string> Damaged(const std::string& good) {
  std::vector<std::string> out;
  for (size_t n = 0; n <= good.size(); ++n) out.push_back(good.substr(0, n));
  for (size_t i = 0; i < good.size(); ++i) {
    for (const char c : {'<', '>', '$', '{', '}', '\\', '(', '\0', '\xff', '\n'}) {
      std::string bad = good;
      bad[i] = c;
      out.push_back(bad);
    }
  }
  return out;
}

TEST(DamagedInput, PatternDocuments) {
  if (!QD_CNET::GetInstance()->isInitialized()) QD_CNET::GetInstance()->initBuiltIn();
  const std::string good =
      "<regexps><define name='D' lang='en'>[0-9]</define>"
      "<regexp type='PERSON' lang='en,fr' group='g' allow-partial-matches='yes'>${D}+(a|b)</regexp>"
      "<regexp type='LOCATION'>x\\${D}</regexp></regexps>";
  LogCapture quiet;
  for (const std::string& document : Damaged(good)) {
    QD_Regexps set;
    x_REGEXP_OptionsParser reader(&set);
    const int rc = reader.InitializeFromBuffer(document.data(), document.size());
    EXPECT_TRUE(rc == 1 || rc == -51 || rc == -52) << rc << " " << document;
    for (const int language : {0, 11, 14}) set.Compile(static_cast<QD_LanguageID_enum>(language));
  }
}

TEST(DamagedInput, GazetteerFiles) {
  if (!QD_CNET::GetInstance()->isInitialized()) QD_CNET::GetInstance()->initBuiltIn();
  qdtest::TempDir dir;
  const std::string source = "# list\nLOCATION\nOslo\n\\u00e9t\\U0001F600\nLima\r\n";
  const std::string xml =
      "<gazetteer><header><type>LOCATION</type></header><entity><names><name>"
      "<data>Oslo</data></name></names></entity></gazetteer>";
  LogCapture quiet;
  QD_GAZ_Dictionary_Builder builder;
  for (const std::string& good : {source, xml}) {
    for (const std::string& bytes : Damaged(good)) {
      const std::string path = dir.write("g", bytes);
      for (const bool typeOnly : {false, true}) {
        QD_AC_Dictionary a{AC_Options()};
        const int s = builder.InitializeFromSource(&a, path.c_str(), 1, typeOnly);
        EXPECT_TRUE(s == 1 || s == -100) << s;
        QD_AC_Dictionary b{AC_Options()};
        const int x = builder.InitializeFromXMLSource(&b, path.c_str(), 1, typeOnly);
        EXPECT_TRUE(x == 1 || x == -52) << x;
        EXPECT_EQ(a.PrepTree(), 1);
        EXPECT_EQ(b.PrepTree(), 1);
      }
    }
  }
}

} // namespace
