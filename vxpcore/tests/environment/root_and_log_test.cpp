// The root directory, the log levels and the version queries.
#include "../framework/log_capture.h"
#include "own_process.h"
#include "qd_log.h"
#include "qd_vxp_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

// The root and the log levels are process-wide, so their tests fork; the version queries change
// nothing and run in the parent. The root is fixed by the first call: the same path again is
// silent, another one is logged as an error and ignored. RootDirectory returns the path with
// "/vxp" added, so it differs from the text that was set.
TEST(RootDirectory, IsNullUntilSetThenKeepsTheFirst) {
  IN_OWN_PROCESS({
    EXPECT_EQ(QD_VXP_Environment::RootDirectory(), nullptr);
    LogCapture log;
    QD_VXP_Environment::SetQDRootDirectory("/opt/first");
    QD_VXP_Environment::SetQDRootDirectory("/opt/first");
    EXPECT_TRUE(log.Messages().empty()) << "the same root twice is silent";
    QD_VXP_Environment::SetQDRootDirectory("/opt/second");
    EXPECT_STREQ(QD_VXP_Environment::RootDirectory(), "/opt/first/vxp");
    EXPECT_EQ(log.On(QD_Log::kErrorChannel),
              std::vector<std::string>{"Root directory cannot be changed, original: "
                                       "'/opt/first', proposed: '/opt/second'\n"});
  });
}

// The channels heard after the case's setting, out of all 32.
std::set<int> HeardChannels() {
  std::set<int> heard;
  for (int c = 0; c < QD_Log::kChannelCount; ++c) {
    if (QD_Log::IsChannelActive(c)) heard.insert(c);
  }
  return heard;
}

// The test asks only which channels are active, so the text of a message can be dropped.
void Discard(void*, int, const char*) {}

struct LevelCase {
  const char* name;
  // Empty is not the same as unset: an empty value still hides the other variable and leaves the
  // default, channel 1.
  const char* qd_variable;  // null: unset
  const char* oqa_variable; // null: unset
  const char* level;        // given to SetLogLevel before the environment; null: not called
  std::set<int> heard;
};

// The words stand for channel numbers: warning 0, error 1, info 2, memory 3, performance 4. Their
// case does not matter, numbers are taken directly, and empty pieces and numbers above 31, such as
// 40, are dropped. A level given by call wins over the variables, so "none" holds although the
// variable says "all".
TEST(LogLevel, ChannelsFromTheLevelOrTheEnvironmentVariables) {
  const LevelCase cases[] = {
      {"nothing set", nullptr, nullptr, nullptr, {1}},
      {"QD variable", "info,performance", nullptr, nullptr, {2, 4}},
      {"other variable", nullptr, "memory", nullptr, {3}},
      {"words and numbers", nullptr, nullptr, "Warning,7,40", {0, 7}},
      {"empty pieces", nullptr, nullptr, ",,ERROR,", {1}},
      {"empty QD variable", "", "all", nullptr, {1}},
      {"all", nullptr, nullptr, "all", {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                        11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                        22, 23, 24, 25, 26, 27, 28, 29, 30, 31}},
      {"none outlasts the environment", "all", nullptr, "none", {}},
      {"off", nullptr, nullptr, "OFF", {}},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    IN_OWN_PROCESS({
      unsetenv("QD_VXP_LOG_LEVEL");
      unsetenv("OQA_LOG_LEVEL");
      if (c.qd_variable) setenv("QD_VXP_LOG_LEVEL", c.qd_variable, 1);
      if (c.oqa_variable) setenv("OQA_LOG_LEVEL", c.oqa_variable, 1);
      // Every channel gets a sink, muted, so that "heard" means unmuted.
      for (int ch = 0; ch < QD_Log::kChannelCount; ++ch) QD_Log::NewChannel(ch, nullptr, Discard);
      if (c.level) QD_VXP_Environment::SetLogLevel(c.level);
      delete QD_VXP_Environment::Create();
      EXPECT_EQ(HeardChannels(), c.heard);
    });
  }
}

// The number and the text agree: the upper bytes 0x07, 0x12 and 0x64 are 7, 18 and 100.
TEST(LibraryVersion, Values) {
  EXPECT_EQ(QD_VXP_Library::VersionNumber(), 0x07126403u);
  EXPECT_STREQ(QD_VXP_Library::VersionString(), "Version 7.18.100, Feb 10 2022 00:02:59");
  // Of these values only 2 is compatible; even the library's own version number is refused, so the
  // two must not be mixed up.
  for (unsigned long v : {0ul, 1ul, 2ul, 3ul, 0x07126403ul}) {
    EXPECT_EQ(QD_VXP_Library::VersionIsCompatible(v), v == 2) << v;
  }
}

} // namespace
