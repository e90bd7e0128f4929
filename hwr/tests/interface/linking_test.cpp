// The Korean analyzer library links no library of the suite but the
// utilities: it carries the analyzer framework's bases in itself.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "reference_program.h"

namespace {

TEST(HwrLinking, TheLibraryNeedsNoSuiteLibraryButTheUtilities) {
  std::string out;
  ASSERT_TRUE(qdtest::RunReference({"readelf", "-d", QD_HWR_SHARED_LIBRARY}, "binutils", "", &out));
  std::vector<std::string> needed;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const auto open = line.find("Shared library: [");
    if (line.find("(NEEDED)") != std::string::npos && open != std::string::npos) {
      const auto start = open + 17;
      needed.push_back(line.substr(start, line.find(']', start) - start));
    }
  }
  ASSERT_FALSE(needed.empty()) << out;
  bool utilities = false;
  for (const std::string& name : needed) {
    SCOPED_TRACE(name);
    utilities = utilities || name.rfind("libqdutils.so", 0) == 0;
    // No other library of the suite: libqd*, or the Korean library itself.
    EXPECT_TRUE(name.rfind("libqd", 0) != 0 || name.rfind("libqdutils.so", 0) == 0);
    EXPECT_EQ(name.find("qdhwr"), std::string::npos);
  }
  EXPECT_TRUE(utilities);
}

} // namespace
