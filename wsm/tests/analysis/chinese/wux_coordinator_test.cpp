// The Chinese option set read from options files, and the coordinator that
// builds the dictionary set, the stop words and the reading environment.
#include "analysis/chinese/algorithmic_pdict.h"
#include "qd_chinese_dictionary.h"
#include "qd_wux_coordinator.h"
#include "qd_wux_option_set.h"
#include "zh_reading_builder.h"
#include "temp_dir.h"
#include "zh_lexicon_builder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Serves option sets and coordinators alike through their common base. The cast adapts the
// character type, and an object without an error is expected to give an empty text.
std::string Error(const QD_Validator& v) {
  return reinterpret_cast<const char*>(v.GetLastErrorString());
}

// Goes through a real file, so the parser is tested along with the setters. A failure is recorded
// with EXPECT because a function that returns a value cannot use ASSERT; the set is then returned
// as it stands.
QD_WUX_OptionSet FromFile(const qdtest::TempDir& dir, const std::string& text) {
  QD_WUX_OptionSet set;
  EXPECT_EQ(set.ReadAndSetOptions(dir.write("options.txt", text).c_str()), 1) << Error(set);
  return set;
}

TEST(WuxOptionSet, EveryKeyAndAlias) {
  using O = QD_WUX_InstanceOptions;
  // Pairs the text of an options file, which may span several lines, with a predicate on the
  // resulting set.
  struct Case {
    std::string line;
    std::function<bool(const QD_WUX_OptionSet&)> holds;
  };
  // Builds a predicate from a pointer to member, so that one lambda serves every boolean option.
  // Field and value are captured by copy, because the predicate is called after this lambda has
  // returned.
  auto flag = [](bool O::*field, bool value) {
    return [field, value](const QD_WUX_OptionSet& s) {
      return s.GetInstanceOptions().*field == value;
    };
  };
  // Compares the whole list, so order and number of the dictionaries count as well as their paths.
  auto dictionaries = [](std::vector<std::string> paths) {
    return [paths](const QD_WUX_OptionSet& s) {
      std::vector<std::string> have;
      for (const auto& d : s.GetDictionaries()) have.push_back(d.path);
      return have == paths;
    };
  };
  // The null check comes first: a missing path makes the predicate false, where building a
  // std::string from null would be undefined.
  auto stopwords = [](const char* path) {
    return [path](const QD_WUX_OptionSet& s) {
      return s.GetStopwordsPath() && std::string(s.GetStopwordsPath()) == path;
    };
  };
  // Repeated dictionary keys append, while a repeated stop-word key replaces the earlier path. %e
  // becomes LE in dictionary and reading paths, at each occurrence (a%e%eb gives aLELEb), but
  // stays as written in the stop-word path.
  const Case cases[] = {
      {"Dictionary /d/zh_lex_%e.bin", dictionaries({"/d/zh_lex_LE.bin"})},
      {"DictionaryPath a%e%eb", dictionaries({"aLELEb"})},
      {"Dictionary one\nDictionaryPath two\nDictionary three",
       dictionaries({"one", "two", "three"})},
      {"StopwordsPath /s/stop_%e.txt", stopwords("/s/stop_%e.txt")},
      {"StopwordPath s1", stopwords("s1")},
      {"StopWords s2", stopwords("s2")},
      {"Stopwords s3\nStopwords s4", stopwords("s4")},
      {"ReadingDictionaryPath /r/zh_reading_%e.bin",
       [](const QD_WUX_OptionSet& s) {
         return std::string(s.GetReadingDictionaryPath()) == "/r/zh_reading_LE.bin";
       }},
      {"LockDictionary true\nDictionary a",
       [](const QD_WUX_OptionSet& s) {
         // With no dictionary read yet the lock has nothing to act on, and it is not kept for the
         // one that follows.
         return s.GetDictionaries().size() == 1 && !s.GetDictionaries()[0].lock;
       }},
      {"Dictionary a\nLockDictionary true\nDictionary b",
       [](const QD_WUX_OptionSet& s) {
         // The lock applies to the dictionary read just before it; later ones start unlocked.
         return s.GetDictionaries()[0].lock && !s.GetDictionaries()[1].lock;
       }},
      {"IgnoreStopwords true", flag(&O::IgnoreStopwords, true)},
      {"DeepCompoundDecomposition TRUE", flag(&O::DeepCompoundDecomposition, true)},
      {"NormalizeResultToken true", flag(&O::NormalizeResultToken, true)},
      {"WhitespaceIsNumberSeparator false", flag(&O::WhitespaceIsNumberSeparator, false)},
      {"WhitespaceIsNumberSep no", flag(&O::WhitespaceIsNumberSeparator, false)},
      {"BreakAtIntraWordPunctuation true", flag(&O::BreakAtIntraWordPunctuation, true)},
      {"BreakAtAlphaNumIntraWordPunct true", flag(&O::BreakAtIntraWordPunctuation, true)},
      {"FavorUserDictionary true", flag(&O::FavorUserDictionary, true)},
      {"ConsistentLatinSegmentation false", flag(&O::ConsistentLatinSegmentation, false)},
      {"SpecialCaseSingleHanzi true", flag(&O::SpecialCaseSingleHanzi, true)},
      {"ForeignWhitespaceTokenization true", flag(&O::ForeignWhitespaceTokenization, true)},
      {"LimitParseLength 0x40",
       [](const QD_WUX_OptionSet& s) { return s.GetInstanceOptions().LimitParseLength == 64; }},
      {"LimitParseLength 300",
       [](const QD_WUX_OptionSet& s) { return s.GetInstanceOptions().LimitParseLength == 300; }},
      // Names compare exactly; unknown names change nothing.
      {"dictionary a\nIgnorestopwords true\nUnknownKey 1\n# Dictionary b",
       [](const QD_WUX_OptionSet& s) {
         return s.GetDictionaries().empty() && !s.GetInstanceOptions().IgnoreStopwords &&
                !s.GetStopwordsPath() && !s.GetReadingDictionaryPath();
       }},
  };
  qdtest::TempDir dir;
  for (const Case& c : cases) {
    // A new set for each row, so that no option carries over from the row before.
    const QD_WUX_OptionSet set = FromFile(dir, c.line + "\n");
    EXPECT_TRUE(c.holds(set)) << c.line;
  }
  // The defaults.
  const QD_WUX_OptionSet set;
  const O& o = set.GetInstanceOptions();
  EXPECT_EQ(o.LimitParseLength, 0u);
  EXPECT_TRUE(o.WhitespaceIsNumberSeparator);
  EXPECT_TRUE(o.ConsistentLatinSegmentation);
  // Joined with || inside one EXPECT_FALSE, so a single option that is on by mistake fails the
  // check.
  EXPECT_FALSE(o.IgnoreStopwords || o.DeepCompoundDecomposition || o.NormalizeResultToken ||
               o.BreakAtIntraWordPunctuation || o.SpecialCaseSingleHanzi || o.FavorUserDictionary ||
               o.ForeignWhitespaceTokenization);
  // Without a dictionary path the set is not valid, whatever its other options say.
  EXPECT_FALSE(set.IsValid());
}

TEST(WuxOptionSet, CallsAndFailures) {
  QD_WUX_OptionSet set;
  set.SetLockDictionary(true); // no dictionary yet: nothing
  EXPECT_EQ(set.SetDictionaryPath("a"), 1);
  // A null dictionary path is refused and adds nothing, so the set stays valid through the path
  // "a".
  EXPECT_EQ(set.SetDictionaryPath(nullptr), -51);
  EXPECT_TRUE(set.IsValid());
  // Confirms that the lock call made before the first dictionary left no trace.
  EXPECT_FALSE(set.GetDictionaries()[0].lock);
  EXPECT_EQ(set.SetStopwordsPath("s"), 1);
  // Here null is accepted and clears the path, unlike a null dictionary path.
  EXPECT_EQ(set.SetStopwordsPath(nullptr), 1);
  EXPECT_EQ(set.GetStopwordsPath(), nullptr);
  EXPECT_EQ(set.SetReadingDictionaryPath("r"), 1);
  EXPECT_STREQ(set.GetReadingDictionaryPath(), "r");

  EXPECT_EQ(set.ReadAndSetOptions(nullptr), -1);
  EXPECT_EQ(Error(set), "Invalid pathname");
  EXPECT_EQ(set.ReadAndSetOptions(""), -1);
  EXPECT_EQ(Error(set), "Invalid pathname");
  // A file that cannot be opened fails; what was set stays.
  qdtest::TempDir dir;
  EXPECT_EQ(set.ReadAndSetOptions(dir.file("missing.txt").c_str()), -1);
  EXPECT_EQ(Error(set), "Unable to open options file");
  EXPECT_EQ(set.GetDictionaries().size(), 1u);
  EXPECT_STREQ(set.GetReadingDictionaryPath(), "r");
  // A later success clears the error text.
  EXPECT_EQ(set.ReadAndSetOptions(dir.write("o.txt", "Dictionary b\n").c_str()), 1);
  EXPECT_EQ(Error(set), "");
  // Reading a file adds to what the set already holds: "b" joins the "a" set by call.
  EXPECT_EQ(set.GetDictionaries().size(), 2u);
}

// Input files shared by the coordinator tests: a binary lexicon with one word, a plain-text user
// dictionary, the checked-in stop words and a reading dictionary for one character. The tests
// create this object first, so that the files and their directory outlast the coordinators using
// them.
struct Files {
  Files() {
    const std::vector<qdtest::ZhWord> words = {{u"中国", {{0x1000, 0, 1, {}}}}};
    lexicon = dir.write("zh_lex_LE.bin", qdtest::BuildZhLexicon(words, u""));
    user = dir.write("user.txt", "北京大学\n");
    // Joined by the preprocessor's rule for adjacent literals, so the macro has to expand to a
    // string literal.
    stopwords = QD_TEST_DATA_DIR "/zh_stopwords.txt";
    qdtest::ZhReadings r;
    r.characters[u'中'] = {u"zhōng"};
    reading = dir.write("zh_reading_LE.bin", qdtest::BuildZhReadingDictionary(r));
  }
  qdtest::TempDir dir;
  std::string lexicon, user, stopwords, reading;
};

TEST(WuxCoordinator, BuildsTheDictionarySetInFileOrder) {
  Files f;
  // The first path is written with %e and has to expand to the zh_lex_LE.bin that the fixture
  // made. The lock line stands between the two dictionaries and so concerns the lexicon.
  const QD_WUX_OptionSet set = FromFile(
      f.dir, "Dictionary " + f.dir.path() + "/zh_lex_%e.bin\nLockDictionary true\nDictionary " +
                 f.user + "\nStopwordsPath " + f.stopwords + "\nIgnoreStopwords true\n");
  QD_WUX_Coordinator coordinator(set);
  ASSERT_TRUE(coordinator.IsValid()) << Error(coordinator);
  EXPECT_EQ(Error(coordinator), "");
  EXPECT_TRUE(coordinator.GetInstanceOptions().IgnoreStopwords);
  // Two dictionaries in the file give a count of 3, because the coordinator puts the
  // pseudo-dictionary at index 0, ahead of them.
  ASSERT_EQ(coordinator.GetDictionaryCount(), 3u);
  EXPECT_NE(
      dynamic_cast<const qd::wsm::internal::x_AlgorithmicPDict*>(coordinator.GetDictionary(0)),
      nullptr);
  // The casts show which class was chosen for each file: the binary image became a
  // QD_ZhR7Dictionary, the text file a QD_ZhKeywordDictionary.
  EXPECT_NE(dynamic_cast<const QD_ZhR7Dictionary*>(coordinator.GetDictionary(1)), nullptr);
  EXPECT_NE(dynamic_cast<const QD_ZhKeywordDictionary*>(coordinator.GetDictionary(2)), nullptr);
  // An index equal to the count gives null.
  EXPECT_EQ(coordinator.GetDictionary(3), nullptr);
  ASSERT_NE(coordinator.GetStopwords(), nullptr);
  // The checked-in list: every word, not the comment lines.
  QD_Dictionary::WordInfo hit;
  unsigned count = 1;
  for (const std::u16string word : {u"的", u"了", u"和", u"这", u"那"}) {
    // The count is capacity on entry and number of hits on return, so it is set again before every
    // lookup.
    count = 1;
    EXPECT_TRUE(coordinator.GetStopwords()->FindExact(
        reinterpret_cast<const unsigned short*>(word.data()), 1, nullptr, &hit, count, nullptr));
  }
  for (const std::u16string word : {u"%", u"中", u"u"}) {
    count = 1;
    EXPECT_FALSE(coordinator.GetStopwords()->FindExact(
        reinterpret_cast<const unsigned short*>(word.data()), 1, nullptr, &hit, count, nullptr));
  }
  // The set answers with each member's index, the user data reaching the
  // pseudo-dictionary.
  const std::u16string text = u"中国";
  QD_Dictionary::WordInfo hits[8];
  count = 8;
  // A local copy gives the lookups a writable address to take as user data.
  QD_WUX_InstanceOptions options = coordinator.GetInstanceOptions();
  ASSERT_TRUE(coordinator.GetDictionarySet()->FindAllMatches(
      reinterpret_cast<const unsigned short*>(text.data()), 2, &options, hits, count, nullptr));
  // One hit from three members: the pseudo-dictionary has none for ideographs, and the user
  // dictionary holds just 北京大学. The index 1 therefore names the lexicon.
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(QD_ChineseWordInfo::DictionaryIndex(hits[0]), 1);
  const std::u16string number = u"2008";
  // The lookup before left 1 here; the full capacity is restored.
  count = 8;
  ASSERT_TRUE(coordinator.GetDictionarySet()->FindAllMatches(
      reinterpret_cast<const unsigned short*>(number.data()), 4, &options, hits, count, nullptr));
  // The digits are in neither dictionary file, so the hit comes from the pseudo-dictionary at
  // index 0.
  EXPECT_EQ(QD_ChineseWordInfo::DictionaryIndex(hits[0]), 0);
  EXPECT_EQ(hits[0].length, 4u);
}

TEST(WuxCoordinator, FailuresAndTheirTexts) {
  Files f;
  {
    // No dictionary: invalid, the reading path still kept.
    QD_WUX_OptionSet set;
    set.SetReadingDictionaryPath(f.reading.c_str());
    QD_WUX_Coordinator c(set);
    EXPECT_FALSE(c.IsValid());
    EXPECT_EQ(Error(c), "Dictionary path(s) not specified.");
    EXPECT_STREQ(c.GetReadingDictionaryPath(), f.reading.c_str());
    EXPECT_EQ(c.GetDictionarySet(), nullptr);
    // An invalid coordinator can still supply the reading environment, as that depends on the
    // reading path alone.
    EXPECT_NE(c.GetReadingEnvironment(), nullptr);
  }
  {
    // A stop-word file that cannot be loaded, all else good.
    QD_WUX_OptionSet set;
    set.SetDictionaryPath(f.lexicon.c_str());
    set.SetStopwordsPath(f.dir.file("missing-stop.txt").c_str());
    set.SetReadingDictionaryPath(f.reading.c_str());
    QD_WUX_Coordinator c(set);
    EXPECT_FALSE(c.IsValid());
    EXPECT_EQ(Error(c), "Unable to load stopwords file.");
    EXPECT_EQ(c.GetStopwords(), nullptr);
    // A stop-word failure leaves nothing usable: the valid lexicon is not offered and the reading
    // path is gone too, whereas the missing dictionary path above left the reading path in place.
    EXPECT_EQ(c.GetDictionaryCount(), 0u);
    EXPECT_EQ(c.GetReadingDictionaryPath(), nullptr);
  }
  {
    // The second of three dictionaries is missing.
    QD_WUX_OptionSet set;
    set.SetDictionaryPath(f.lexicon.c_str());
    const std::string missing = f.dir.file("nothing.bin");
    set.SetDictionaryPath(missing.c_str());
    set.SetDictionaryPath(f.user.c_str());
    QD_WUX_Coordinator c(set);
    EXPECT_FALSE(c.IsValid());
    // The text names the path that failed, with the line break and tab before it.
    EXPECT_EQ(Error(c), "Unable to create the specified dictionary \n\t" + missing);
    // No partial set is offered, although the first dictionary could be opened.
    EXPECT_EQ(c.GetDictionarySet(), nullptr);
  }
  {
    // Reading environments that cannot be made.
    QD_WUX_OptionSet set;
    set.SetDictionaryPath(f.lexicon.c_str());
    QD_WUX_Coordinator none(set);
    EXPECT_EQ(none.GetReadingEnvironment(), nullptr);
    // The error is set by the request for the environment; the coordinator itself was built from a
    // complete dictionary list.
    EXPECT_EQ(Error(none), "Reading dictionary path not specified.");

    const std::string later = f.dir.file("later.bin");
    set.SetReadingDictionaryPath(later.c_str());
    QD_WUX_Coordinator failed(set);
    // Still valid although the reading file does not exist yet, because it is opened on the first
    // request and not during construction.
    EXPECT_TRUE(failed.IsValid());
    EXPECT_EQ(failed.GetReadingEnvironment(), nullptr);
    EXPECT_EQ(Error(failed), "Unable to open or process the reading dictionary.");
    // The failed attempt also drops the path.
    EXPECT_EQ(failed.GetReadingDictionaryPath(), nullptr);
    // The file appears now, but no second attempt is made.
    ASSERT_EQ(std::rename(f.reading.c_str(), later.c_str()), 0);
    // The rename has moved the fixture's reading file, so f.reading no longer names an existing
    // file from here on.
    EXPECT_EQ(failed.GetReadingEnvironment(), nullptr);
    EXPECT_EQ(Error(failed), "Unable to open or process the reading dictionary.");
    // A new coordinator on the same options opens it.
    QD_WUX_Coordinator good(set);
    EXPECT_NE(good.GetReadingEnvironment(), nullptr);
    EXPECT_EQ(Error(good), "");
  }
}

TEST(WuxCoordinator, SixteenThreadsCreateOneReadingEnvironment) {
  Files f;
  QD_WUX_OptionSet set;
  set.SetDictionaryPath(f.lexicon.c_str());
  set.SetReadingDictionaryPath(f.reading.c_str());
  // A new coordinator in each round, since the race to create the environment happens once per
  // object.
  for (int round = 0; round < 4; ++round) {
    QD_WUX_Coordinator coordinator(set);
    // Sized in advance: each thread writes its own element and the vector does not grow, so the
    // writes need no lock.
    std::vector<QD_Chinese_Reading_Environment*> seen(16, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < 16; ++i)
      threads.emplace_back(
          [&coordinator, &seen, i] { seen[i] = coordinator.GetReadingEnvironment(); });
    // All threads have to finish before seen is read; joining also makes their writes visible to
    // this thread.
    for (auto& t : threads) t.join();
    // Fatal, because the pointer is used below. It is a raw pointer that the test does not delete.
    ASSERT_NE(seen[0], nullptr);
    for (auto* e : seen) EXPECT_EQ(e, seen[0]);
    // A call after the race must return the same object and not build another.
    EXPECT_EQ(coordinator.GetReadingEnvironment(), seen[0]);
    // The environment reads.
    std::unique_ptr<QD_Reading_Context> context(seen[0]->GetContext());
    // Aligned because the bytes are viewed as a QD_Reading_Array. The 64 bytes have to cover the
    // minimum for one entry and the 6 units (12 bytes) of zhong1.
    alignas(8) unsigned char block[64];
    auto* array = reinterpret_cast<QD_Reading_Array*>(block);
    // Size and count must be set before the call, which reads them to learn how much room there is
    // and how many readings are wanted.
    array->size = sizeof block;
    array->count = 1;
    const unsigned short zhong[] = {0x4E2D};
    ASSERT_EQ(context->GetReading(zhong, 1, 2, 0, 0xFFFE, u'?', array), 1);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(array->readings[0].text),
                             array->readings[0].length),
              u"zhong1");
  }
}

} // namespace
