// The Japanese coordinator over small fixtures: what makes it invalid and
// the error text each failure leaves, the lazy environments (made once,
// retried with every path after a dictionary failed to open), and the
// dictionary labels that tokens' dictionary ids name.
#include "qd_yzt_coordinator.h"

#include "ja_lexicon_writer.h"
#include "ja_reading_writer.h"
#include "qd_reading_interfaces.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test fills an option set with paths to small files written on the spot, builds a
// coordinator from it and checks what it hands out and which error text it leaves. Lexicons and
// stop words are loaded on construction and decide IsValid, while the reading and normalize
// environments are opened by the first call that asks for them. All of these share one error text,
// which a later failure overwrites and a later success can clear, so a test has to read it
// straight after the step it belongs to.
std::string Error(const QD_Validator& v) {
  return reinterpret_cast<const char*>(v.GetLastErrorString());
}

// A null label writes no metadata at all, which gives the lexicon without a label that the label
// test needs.
std::string Lexicon(const qdtest::TempDir& dir, const char* name, const char16_t* label) {
  qdtest::JaLexiconWriter w;
  w.AddWord(u"東京", {{0x2, 0, 0, 0, {}}});
  if (label) w.AddMetadata(u"!DICT_LABEL", label);
  return w.WriteFile(dir, name);
}

std::string Readings(const qdtest::TempDir& dir, const char* name) {
  return dir.write(name, qdtest::BuildJaReadingDictionary({{u"東京", {u"とうきょう"}}}));
}

TEST(YztCoordinator, FailuresAndTheirErrorTexts) {
  qdtest::TempDir dir;
  const std::string lexicon = Lexicon(dir, "main_LE.dic", nullptr);
  // file() only names a path and creates nothing, so opening it fails.
  const std::string missing = dir.file("missing_LE.dic");
  const std::string stopwords = dir.write("stop.txt", "の\nは\n");
  {
    QD_YZT_OptionSet set;
    // The path string is a temporary that dies with this statement, so the option set has to keep
    // its own copy.
    set.SetReadingDictionaryPath(Readings(dir, "r.dic").c_str());
    QD_YZT_Coordinator c(set);
    EXPECT_FALSE(c.IsValid());
    EXPECT_EQ(Error(c), "Dictionary path(s) not specified.");
    EXPECT_EQ(c.GetDictionary(), nullptr);
    // The reading environment opens even though the coordinator is invalid. This comes after the
    // check of the error text, because a successful open may clear it.
    EXPECT_NE(c.GetReadingEnvironment(), nullptr);
  }
  {
    QD_YZT_OptionSet set;
    set.SetDictionaryPath(lexicon.c_str());
    set.SetDictionaryPath(missing.c_str());
    QD_YZT_Coordinator c(set);
    EXPECT_FALSE(c.IsValid());
    // One missing file is enough to lose the whole dictionary, including the lexicon that could be
    // opened; the text names only the missing one.
    EXPECT_EQ(c.GetDictionary(), nullptr);
    EXPECT_EQ(Error(c), "Unable to create the specified dictionary \n\t" + missing);
  }
  {
    QD_YZT_OptionSet set;
    set.SetDictionaryPath(lexicon.c_str());
    set.SetStopwordsPath(dir.file("no-stop.txt").c_str());
    QD_YZT_Coordinator c(set);
    EXPECT_FALSE(c.IsValid());
    EXPECT_EQ(Error(c), "Unable to load stopwords file.");
    // The lexicon itself is good, but a failed stop word file takes the dictionary away too.
    EXPECT_EQ(c.GetDictionary(), nullptr);
    EXPECT_EQ(c.GetStopwords(), nullptr);
  }
  {
    QD_YZT_OptionSet set;
    set.SetDictionaryPath(lexicon.c_str());
    set.SetStopwordsPath(stopwords.c_str());
    set.m_InstanceOptions.LimitParseLength = 7;
    QD_YZT_Coordinator c(set);
    ASSERT_TRUE(c.IsValid()) << Error(c);
    EXPECT_EQ(Error(c), "");
    EXPECT_EQ(c.GetInstanceOptions().LimitParseLength, 7u);
    ASSERT_NE(c.GetStopwords(), nullptr);
    QD_Dictionary::WordInfo info{};
    // There is room for one hit in info, so count goes in as 1 and is set again before the second
    // lookup.
    unsigned count = 1;
    const unsigned short no[] = {0x306E};
    EXPECT_TRUE(c.GetStopwords()->FindExact(no, 1, nullptr, &info, count, nullptr));
    // Slot 0 is the algorithmic dictionary, slot 1 the lexicon.
    count = 1;
    const unsigned short tokyo[] = {0x6771, 0x4EAC};
    ASSERT_TRUE(c.GetDictionary()->FindExact(tokyo, 2, nullptr, &info, count, nullptr));
    EXPECT_EQ(info.setIndex, 1);
  }
}

TEST(YztCoordinator, EnvironmentsWithoutPathsSetTheErrorOnce) {
  QD_YZT_OptionSet set;
  QD_YZT_Coordinator c(set);
  EXPECT_EQ(c.GetReadingEnvironment(), nullptr);
  EXPECT_EQ(Error(c), "Reading dictionary path not specified.");
  EXPECT_EQ(c.GetNormalizeEnvironment(), nullptr);
  EXPECT_EQ(Error(c), "Normalize dictionary path not specified.");
  // Both attempts are complete: later calls leave the text alone.
  EXPECT_EQ(c.GetReadingEnvironment(), nullptr);
  // A second reading attempt would have put the reading message back over this one.
  EXPECT_EQ(Error(c), "Normalize dictionary path not specified.");
}

// Unlike a path that was never given, a file that fails to open does not settle the matter: the
// next call tries again, on the same coordinator.
TEST(YztCoordinator, AFailedAttemptIsRetriedWithEveryPath) {
  qdtest::TempDir dir;
  const std::string first =
      dir.write("1.dic", qdtest::BuildJaReadingDictionary({{u"東京", {u"とうきょう"}}}));
  const std::string second = dir.file("2.dic");
  const std::string form = dir.file("n.dic");
  QD_YZT_OptionSet set;
  set.SetReadingDictionaryPath(first.c_str());
  set.SetReadingDictionaryPath(second.c_str());
  set.SetNormalizeDictionaryPath(form.c_str());
  QD_YZT_Coordinator c(set);

  // 1.dic can be opened, but 2.dic does not exist yet, and one failure is enough for null.
  EXPECT_EQ(c.GetReadingEnvironment(), nullptr);
  EXPECT_EQ(Error(c), "Unable to open or process the reading dictionary " + second);
  EXPECT_EQ(c.GetNormalizeEnvironment(), nullptr);
  EXPECT_EQ(Error(c), "Unable to open or process the normalize dictionary " + form);

  dir.write("2.dic", qdtest::BuildJaReadingDictionary({{u"大阪", {u"おおさか"}}}));
  dir.write("n.dic", qdtest::BuildJaNormalizeDictionary({{u"東亰", u"東京"}}));
  QD_Reading_Environment* reading = c.GetReadingEnvironment();
  ASSERT_NE(reading, nullptr);
  // The text still held the normalize failure from above; the successful reading attempt clears
  // it.
  EXPECT_EQ(Error(c), "");
  // Once made, the environment is kept and the same pointer comes back.
  EXPECT_EQ(c.GetReadingEnvironment(), reading);
  ASSERT_NE(c.GetNormalizeEnvironment(), nullptr);

  // Both dictionaries are in the environment: the one that opened in the
  // failed attempt too.
  std::unique_ptr<QD_Reading_Context> context(reading->GetContext());
  // One word from each file: 東京 is only in 1.dic and 大阪 only in 2.dic.
  for (const auto& [text, reads] : std::vector<std::pair<std::u16string, std::u16string>>{
           {u"東京", u"とうきょう"}, {u"大阪", u"おおさか"}}) {
    alignas(8) unsigned char block[256];
    auto* array = reinterpret_cast<QD_Reading_Array*>(block);
    // The size given is that of the whole 256-byte block, not of the structure laid over it.
    array->size = sizeof block;
    array->count = 1;
    ASSERT_EQ(context->GetReading(reinterpret_cast<const unsigned short*>(text.data()),
                                  static_cast<unsigned>(text.size()), 0, 0, 0xFFFE, '?', array),
              1);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(array->readings[0].text),
                             array->readings[0].length),
              reads);
  }
}

TEST(YztCoordinator, DictionaryLabels) {
  qdtest::TempDir dir;
  QD_YZT_OptionSet set;
  // The order of these calls fixes the ids used below: 1 for this lexicon, 2 for the text file, 3
  // for the plain lexicon.
  set.SetDictionaryPath(Lexicon(dir, "main_LE.dic", u"main lexicon").c_str());
  set.SetDictionaryPath(dir.write("user.txt", "東京都\n").c_str());
  set.SetDictionaryPath(Lexicon(dir, "plain_LE.dic", nullptr).c_str());
  QD_YZT_Coordinator c(set);
  ASSERT_TRUE(c.IsValid()) << Error(c);
  struct Case {
    short id;
    unsigned size;
    std::u16string label;
  };
  // The size counts the terminator. The label has 12 units, so 13 just holds it, 5 leaves four
  // units and 1 leaves only the terminator.
  const std::vector<Case> cases = {
      {-1, 16, u""},
      {0, 16, u""}, // the algorithmic dictionary
      {1, 16, u"main lexicon"},
      {1, 13, u"main lexicon"},
      {1, 5, u"main"},
      {1, 1, u""},
      {2, 16, u""}, // the text user dictionary
      {3, 16, u""}, // a lexicon without a label
      {4, 16, u""}, // no such dictionary
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    SCOPED_TRACE(k.size);
    // One unit more than the largest size, so even a call with 16 leaves a filled unit behind it
    // to check.
    std::vector<unsigned short> buffer(17, 0xAAAA);
    c.GetDictionaryLabel(buffer.data(), k.size, k.id);
    // The string is read up to its terminator, so an empty label passes only if the first unit was
    // overwritten with zero.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(buffer.data())), k.label);
    for (unsigned i = k.size; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0xAAAA) << i;
  }
  unsigned short untouched = 0xAAAA;
  // With size 0 there is no room even for a terminator, so nothing may be written, although id 1
  // has a label.
  c.GetDictionaryLabel(&untouched, 0, 1);
  EXPECT_EQ(untouched, 0xAAAA);
}

} // namespace
