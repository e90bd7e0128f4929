// The Japanese option set: setters, options files and the record's equality.
#include "qd_yzt_option_set.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The option set is checked by a table of cases, each with a name, the text of an options file or
// null, and a function that inspects the result. The loop gives every case a new set and a new
// directory, reads the file if there is one, requires success with an empty error text, and only
// then runs the check. Dictionary paths are merely recorded, so names such as "main" need no file
// behind them. A second test goes through the fields of the instance options and shows that a
// change in one alone breaks equality.
std::string Error(const QD_YZT_OptionSet& set) {
  return reinterpret_cast<const char*>(set.GetLastErrorString());
}

struct OptionsCase {
  const char* name;
  // The options file's text; null: the case does not read a file.
  const char* file;
  // The directory is passed along so that a check can form paths of its own, as the case of the
  // unreadable file does.
  std::function<void(QD_YZT_OptionSet&, const qdtest::TempDir&)> check;
};

TEST(YztOptionSet, Cases) {
  const OptionsCase cases[] = {
      {"new set is invalid until one dictionary", nullptr,
       [](QD_YZT_OptionSet& s, const qdtest::TempDir&) {
         EXPECT_FALSE(s.IsValid());
         s.SetReadingDictionaryPath("r");
         s.SetNormalizeDictionaryPath("n");
         s.SetStopwordsPath("s");
         // Readings, normalization and stop words together are not enough; only a main dictionary
         // makes the set valid.
         EXPECT_FALSE(s.IsValid());
         EXPECT_EQ(s.SetDictionaryPath("main"), 1);
         // Valid means that a path was given, not that it can be opened: there is no file called
         // main.
         EXPECT_TRUE(s.IsValid());
       }},
      {"whitespace tokenization wins, separators first",
       "IgnoreSeparators true\nWhitespaceTokenization true\n",
       [](QD_YZT_OptionSet& s, const qdtest::TempDir&) {
         EXPECT_TRUE(s.m_InstanceOptions.WhitespaceTokenization);
         EXPECT_FALSE(s.m_InstanceOptions.IgnoreSeparators);
       }},
      {"whitespace tokenization wins, separators last",
       "WhitespaceTokenization true\nIgnoreSeparators true\n",
       [](QD_YZT_OptionSet& s, const qdtest::TempDir&) {
         EXPECT_TRUE(s.m_InstanceOptions.WhitespaceTokenization);
         // Here the file turns separators on after the other switch, and they still end up off.
         // The rule does not depend on the order of the lines.
         EXPECT_FALSE(s.m_InstanceOptions.IgnoreSeparators);
       }},
      {"stop words keep %e, dictionaries expand it",
       "StopwordsPath stop_%e.txt\nDictionary main_%e.dic\nReadingDictionaryPath read_%e.dic\n"
       "NormalizationDictionaryPath norm_%e%e.dic\n",
       [](QD_YZT_OptionSet& s, const qdtest::TempDir&) {
         // The stop word path goes through unexpanded, so %e stays in it as two plain characters.
         EXPECT_STREQ(s.GetStopwordsPath(), "stop_%e.txt");
         ASSERT_EQ(s.GetDictionaries().size(), 1u);
         EXPECT_EQ(s.GetDictionaries()[0].path, "main_LE.dic");
         ASSERT_EQ(s.GetReadingDictionaries().size(), 1u);
         EXPECT_EQ(s.GetReadingDictionaries()[0].path, "read_LE.dic");
         ASSERT_EQ(s.GetNormalizeDictionaries().size(), 1u);
         // Both marks in the name are replaced, not just the first.
         EXPECT_EQ(s.GetNormalizeDictionaries()[0].path, "norm_LELE.dic");
       }},
      {"dictionaries in file order, lock marks the last one",
       "Dictionary first\nLockDictionary true\nDictionaryPath second\n",
       [](QD_YZT_OptionSet& s, const qdtest::TempDir&) {
         ASSERT_EQ(s.GetDictionaries().size(), 2u);
         EXPECT_EQ(s.GetDictionaries()[0].path, "first");
         // The lock falls on the dictionary listed last when its line is read, so it marks first
         // and leaves second, which comes after it, unlocked. Dictionary and DictionaryPath both
         // add to the same list.
         EXPECT_TRUE(s.GetDictionaries()[0].lock);
         EXPECT_EQ(s.GetDictionaries()[1].path, "second");
         EXPECT_FALSE(s.GetDictionaries()[1].lock);
       }},
      {"every key by every name",
       "IgnoreStopWords true\nSeparateNumbersFromCounters true\nDeepCompoundDecomposition true\n"
       "FavorUserDictionary true\nNormalizeResultToken true\nSeparatePlaceNameFromSuffix true\n"
       "LimitParseLength 0x20\nFreeMemoryInterval 7\nSegmentNonJapanese false\n"
       "ConsistentLatinSegmentation false\nForeignWhitespaceTokenization true\n"
       "IgnoreSeparators false\n",
       [](QD_YZT_OptionSet& s, const qdtest::TempDir&) {
         // The switches in the file are all set away from their defaults, so a key that was not
         // recognised would show as a difference. WhitespaceTokenization is left out because it
         // turns IgnoreSeparators off by itself and would hide a failure to read that key.
         QD_YZT_InstanceOptions want;
         want.IgnoreStopwords = want.SeparateNumbersFromCounters = true;
         want.DeepCompoundDecomposition = want.FavorUserDictionary = true;
         want.NormalizeResultToken = want.SeparatePlaceNameFromSuffix = true;
         // The file says 0x20, so numbers may be written in hexadecimal.
         want.LimitParseLength = 32;
         want.FreeMemoryInterval = 7;
         want.SegmentNonJapanese = want.ConsistentLatinSegmentation = false;
         want.ForeignWhitespaceTokenization = true;
         want.IgnoreSeparators = false;
         EXPECT_TRUE(s.m_InstanceOptions == want);
       }},
      {"later lines override switches", "IgnoreStopwords true\nIgnoreStopwords false\n",
       [](QD_YZT_OptionSet& s, const qdtest::TempDir&) {
         EXPECT_FALSE(s.m_InstanceOptions.IgnoreStopwords);
       }},
      {"unknown and misspelt keys change nothing",
       "IgnoreStopword true\nSegmentNonJapanes false\nignorestopwords true\nNoSuchKey 1\n",
       [](QD_YZT_OptionSet& s, const qdtest::TempDir&) {
         // Keys must match exactly, including case: a missing letter or a small initial makes them
         // unknown. Such lines are skipped without an error, since the loop has already required
         // the read to return 1.
         EXPECT_TRUE(s.m_InstanceOptions == QD_YZT_InstanceOptions());
         EXPECT_TRUE(s.GetDictionaries().empty());
         EXPECT_EQ(s.GetStopwordsPath(), nullptr);
       }},
      {"null and empty paths are refused and change nothing", nullptr,
       [](QD_YZT_OptionSet& s, const qdtest::TempDir&) {
         // Something has to be set beforehand, or a refused call that reset the whole set would
         // look the same as one that changed nothing.
         s.SetDictionaryPath("kept");
         s.m_InstanceOptions.FavorUserDictionary = true;
         const QD_YZT_InstanceOptions before = s.m_InstanceOptions;
         // Null and the empty string are both refused before any file is looked for, with a text
         // different from that of a file that can't be opened.
         for (const char* path : {static_cast<const char*>(nullptr), ""}) {
           EXPECT_EQ(s.ReadAndSetOptions(path), -1);
           EXPECT_EQ(Error(s), "Invalid pathname");
           EXPECT_TRUE(s.m_InstanceOptions == before);
           ASSERT_EQ(s.GetDictionaries().size(), 1u);
         }
       }},
      {"an unreadable file is a failure, earlier options stay", nullptr,
       [](QD_YZT_OptionSet& s, const qdtest::TempDir& dir) {
         s.SetDictionaryPath("kept");
         s.m_InstanceOptions.LimitParseLength = 9;
         const QD_YZT_InstanceOptions before = s.m_InstanceOptions;
         EXPECT_EQ(s.ReadAndSetOptions(dir.file("missing.opts").c_str()), -1);
         // The path is well formed but nothing was written there, so this is the open failure and
         // not the invalid pathname.
         EXPECT_EQ(Error(s), "Unable to open options file");
         EXPECT_TRUE(s.m_InstanceOptions == before);
         EXPECT_EQ(s.GetDictionaries().size(), 1u);
         // A setter clears the error again.
         s.SetStopwordsPath("x");
         EXPECT_EQ(Error(s), "");
       }},
      {"lock before any dictionary is ignored", "LockDictionary true\nDictionary d\n",
       [](QD_YZT_OptionSet& s, const qdtest::TempDir&) {
         ASSERT_EQ(s.GetDictionaries().size(), 1u);
         // The lock is not saved up for the next dictionary: d is added after it and stays
         // unlocked.
         EXPECT_FALSE(s.GetDictionaries()[0].lock);
       }},
  };
  for (const OptionsCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A directory and a set for each case keep paths, options and error texts from leaking into
    // the next one.
    qdtest::TempDir dir;
    QD_YZT_OptionSet set;
    // Cases without a file start from an untouched set and make their own calls in the check.
    if (c.file) {
      EXPECT_EQ(set.ReadAndSetOptions(dir.write("ja.opts", c.file).c_str()), 1);
      EXPECT_EQ(Error(set), "");
    }
    c.check(set, dir);
  }
}

TEST(YztInstanceOptions, EveryFieldTakesPartInEquality) {
  const QD_YZT_InstanceOptions base;
  EXPECT_TRUE(base == QD_YZT_InstanceOptions());
  // Each entry changes one field to a value other than its default; a default value would leave
  // the records equal and fail the test. A field added to the record needs an entry here, or
  // nothing notices when the comparison leaves it out.
  std::function<void(QD_YZT_InstanceOptions&)> changes[] = {
      [](auto& o) { o.IgnoreStopwords = true; },
      [](auto& o) { o.SeparateNumbersFromCounters = true; },
      [](auto& o) { o.DeepCompoundDecomposition = true; },
      [](auto& o) { o.FavorUserDictionary = true; },
      [](auto& o) { o.NormalizeResultToken = true; },
      [](auto& o) { o.SeparatePlaceNameFromSuffix = true; },
      [](auto& o) { o.LimitParseLength = 1; },
      [](auto& o) { o.FreeMemoryInterval = 1; },
      [](auto& o) { o.IgnoreSeparators = false; },
      [](auto& o) { o.SegmentNonJapanese = false; },
      [](auto& o) { o.ConsistentLatinSegmentation = false; },
      [](auto& o) { o.WhitespaceTokenization = true; },
      [](auto& o) { o.ForeignWhitespaceTokenization = true; },
  };
  int i = 0;
  for (auto& change : changes) {
    // The lambdas have no names, so a failure is traced by its index in the list, counted from 0.
    SCOPED_TRACE(i++);
    QD_YZT_InstanceOptions other;
    change(other);
    EXPECT_FALSE(base == other);
    // Both operators are checked, so that they can't drift apart.
    EXPECT_TRUE(base != other);
  }
}

} // namespace
