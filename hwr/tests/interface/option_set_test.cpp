// The Korean option set: the paths it stores, when it is valid, and the
// options file.
#include "qd_hvq_option_set.h"

#include <gtest/gtest.h>

#include <string>

#include "temp_dir.h"

namespace {

// Copies the last error text into a std::string so that the expectations compare characters rather
// than addresses. After a successful call the tests expect an empty text, so the validator must
// hand out a terminated string and not null.
std::string Error(const QD_Validator& v) {
  return reinterpret_cast<const char*>(v.GetLastErrorString());
}

TEST(HvqOptionSet, ADictionaryPathAlwaysEndsInASlash) {
  struct Case {
    const char* path;
    int result;
    const char* stored; // null: not set
    const char* error;
  };
  // A slash is added only when the path does not already end in one: "dic" becomes "dic/", while
  // "dic/" and "/" stay as they are. A backslash does not count as that ending, so a path closing
  // with one still gets the slash. Empty and null are refused alike.
  const Case cases[] = {
      {"dic", 1, "dic/", ""},
      {"dic/", 1, "dic/", ""},
      {"dic\\", 1, "dic\\/", ""},
      {"/", 1, "/", ""},
      {"", -1, nullptr, "You must specify a dictionary pathname"},
      {nullptr, -1, nullptr, "You must specify a dictionary pathname"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path ? c.path : "(null)");
    // A new set for each row, so that a path stored by an earlier row cannot show up where a
    // refused one must leave null.
    QD_HVQ_OptionSet set;
    EXPECT_EQ(set.SetDictionaryPath(c.path), c.result);
    EXPECT_EQ(Error(set), c.error);
    if (c.stored == nullptr) {
      EXPECT_EQ(set.GetDictionaryPath(), nullptr);
    } else {
      EXPECT_STREQ(set.GetDictionaryPath(), c.stored);
    }
  }
}

TEST(HvqOptionSet, ValidOnlyWithBothTheDictionaryAndTheUtilitiesPath) {
  QD_HVQ_OptionSet set;
  EXPECT_FALSE(set.IsValid());
  EXPECT_EQ(set.SetDictionaryPath("dic"), 1);
  EXPECT_FALSE(set.IsValid());
  // The refused path returns -1 and leaves the set invalid, although the dictionary path is
  // already in place.
  EXPECT_EQ(set.SetUtilitiesDataPath(""), -1);
  EXPECT_EQ(Error(set), "You must specify a utilities data path");
  EXPECT_FALSE(set.IsValid());
  EXPECT_EQ(set.SetUtilitiesDataPath("tables"), 1);
  EXPECT_EQ(Error(set), ""); // each setter clears the error first
  EXPECT_STREQ(set.GetUtilitiesDataPath(), "tables");
  EXPECT_TRUE(set.IsValid());

  // The opposite half: a utilities path without a dictionary path is not enough either.
  QD_HVQ_OptionSet onlyUtilities;
  onlyUtilities.SetUtilitiesDataPath("tables");
  EXPECT_FALSE(onlyUtilities.IsValid());
}

TEST(HvqOptionSet, AnEmptyUserOrConfigurationPathClearsTheStoredOne) {
  QD_HVQ_OptionSet set;
  // Both paths are stored and read back first, so the null results further down prove clearing and
  // not merely a value that was never set.
  EXPECT_EQ(set.SetUserDictionaryPath("user.bin"), 1);
  EXPECT_EQ(set.SetConfigurationPath("engine.ini"), 1);
  EXPECT_STREQ(set.GetUserDictionaryPath(), "user.bin");
  EXPECT_STREQ(set.GetConfigurationPath(), "engine.ini");
  // Here empty and null succeed with 1, whereas the dictionary and utilities setters answer them
  // with -1. One path is cleared with each form.
  EXPECT_EQ(set.SetUserDictionaryPath(""), 1);
  EXPECT_EQ(set.SetConfigurationPath(nullptr), 1);
  EXPECT_EQ(set.GetUserDictionaryPath(), nullptr);
  EXPECT_EQ(set.GetConfigurationPath(), nullptr);
}

TEST(HvqOptionSet, AnOptionsFileSetsPathsAndSwitches) {
  qdtest::TempDir dir;
  const std::string file = dir.write("hvq.opts",
                                     "# Korean analyzer\n"
                                     "DictionaryPath /data/%e/dic\n"
                                     "UtilitiesDataPath /data/%e/tables\n"
                                     "UserDictionaryPath /data/user-%e.bin\n"
                                     "ConfigurationPath /data/jov-%e.ini\n"
                                     "IgnoreStopwords false\n"
                                     "ConsistentLatinSegmentation FALSE\n"
                                     "ForeignWhitespaceTokenization true\n"
                                     "ReadingDictionaryPath /data/ignored\n"
                                     "ignorestopwords true\n");
  QD_HVQ_OptionSet set;
  // The call succeeds although the file holds a name this set does not take up,
  // ReadingDictionaryPath, so such a line is no error.
  EXPECT_EQ(set.ReadAndSetOptions(file.c_str()), 1);
  EXPECT_EQ(Error(set), "");
  // Only the user dictionary and the configuration are expanded.
  EXPECT_STREQ(set.GetDictionaryPath(), "/data/%e/dic/");
  EXPECT_STREQ(set.GetUtilitiesDataPath(), "/data/%e/tables");
  // The %e in "user-%e.bin" is replaced by LE, giving "user-LE.bin".
  EXPECT_STREQ(set.GetUserDictionaryPath(), "/data/user-LE.bin");
  EXPECT_STREQ(set.GetConfigurationPath(), "/data/jov-LE.ini");
  // The file turns all three switches away from their defaults, so a line that was not applied
  // would show up here. FALSE in capitals is accepted as a value, but the name is matched by case:
  // the closing "ignorestopwords true" leaves IgnoreStopwords false.
  QD_HVQ_InstanceOptions expected;
  expected.IgnoreStopwords = false;
  expected.ConsistentLatinSegmentation = false;
  expected.ForeignWhitespaceTokenization = true;
  EXPECT_TRUE(set.GetInstanceOptions() == expected);
  EXPECT_FALSE(set.GetInstanceOptions() != expected);
  EXPECT_TRUE(set.GetInstanceOptions() != QD_HVQ_InstanceOptions());
}

TEST(HvqOptionSet, AnOptionsFileThatCannotBeReadIsAFailure) {
  qdtest::TempDir dir;
  QD_HVQ_OptionSet set;
  // Stored before the failing reads, so that the last expectation can show that they leave it
  // alone.
  set.SetDictionaryPath("dic");
  EXPECT_EQ(set.ReadAndSetOptions(""), -1);
  EXPECT_EQ(Error(set), "Invalid option file pathname.");
  EXPECT_EQ(set.ReadAndSetOptions(nullptr), -1);
  EXPECT_EQ(Error(set), "Invalid option file pathname.");
  // A pathname that is given but names no file has its own message, distinct from the one for an
  // empty or null pathname.
  EXPECT_EQ(set.ReadAndSetOptions(dir.file("none.opts").c_str()), -1);
  EXPECT_EQ(Error(set), "Unable to open options file");
  EXPECT_STREQ(set.GetDictionaryPath(), "dic/"); // settings made before stay
}

TEST(HvqInstanceOptions, DefaultsAndComparisonFieldByField) {
  const QD_HVQ_InstanceOptions defaults;
  EXPECT_TRUE(defaults.IgnoreStopwords);
  EXPECT_TRUE(defaults.ConsistentLatinSegmentation);
  EXPECT_FALSE(defaults.ForeignWhitespaceTokenization);
  for (int field = 0; field < 3; ++field) {
    // Starts from the defaults in each round, so exactly one field differs: round 0 compares
    // false, true, false with true, true, false. An operator that forgot a field would fail in
    // that field's round.
    QD_HVQ_InstanceOptions other;
    // A further switch needs an entry here and a higher loop bound, or its comparison goes
    // untested.
    bool* fields[] = {&other.IgnoreStopwords, &other.ConsistentLatinSegmentation,
                      &other.ForeignWhitespaceTokenization};
    *fields[field] = !*fields[field];
    EXPECT_FALSE(other == defaults) << field;
    EXPECT_TRUE(other != defaults) << field;
  }
}

} // namespace
