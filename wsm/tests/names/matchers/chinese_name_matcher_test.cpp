// The Chinese matcher over a temporary matcher root that holds its four
// files (support/zh_matcher_root.h). Start-up failures, the reading lookup,
// shutdown (also under running comparisons) and the faker zh_CN names
// against their Traditional forms (OpenCC's s2t).
#include "names/matchers/chinese_name_matcher.h"
#include "names/matchers/match_manager_impl.h"

#include "names/model/name_impl.h"
#include "names/parsers/chinese_name_parser.h"
#include "names/parsers/parser_test_support.h"
#include "faker_names.h"
#include "support/zh_fixtures.h"
#include "support/zh_matcher_root.h"
#include "zh_reading_builder.h"

#include "qd_chinese_morphological_analyzer.h"
#include "qd_nm_environment.h"
#include "qd_nm_exceptions.h"
#include "qd_nm_parser_manager.h"
#include "qd_wux_coordinator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

using QDNM::ChineseNameMatcher;
using QDNM::HanziData;
using qdtest_parsers::U;
using qdtest_parsers::Utf8;

using ChineseRoot = qdwsmtest::ZhMatcherRoot;

// An open environment on the root, and the shared data shut down and the
// test's makers removed at the end.
class Opened {
 public:
  // Only the path of the root is read here. Each test declares its root before its Opened, so the
  // root is destroyed after the environment that was opened on it.
  explicit Opened(const ChineseRoot& root)
      : handle_(QDNM::Environment::Get(false, root.path().c_str())) {}
  // The body runs before handle_ is destroyed, so the shared data goes down while the environment
  // is still held. It also runs when an ASSERT leaves the test early, so the next test does not
  // inherit started data or makers.
  ~Opened() {
    ChineseNameMatcher::Shutdown();
    ChineseNameMatcher::SetMakers({});
  }

 private:
  std::unique_ptr<QDNM::Environment> handle_;
};

// The script is set after parsing and replaces whatever the parser chose, so the same text can be
// tried as Hani, Hans or Hant. A result that is not a NameImpl is returned unchanged.
std::unique_ptr<QDNM::Name> Han(const std::u16string& text,
                                QD_ISO15924_Code_enum script = QD_ISO15924_Hani) {
  QDNM::ChineseNameParser parser;
  std::unique_ptr<QDNM::Name> name(parser.Parse(U(text), 0));
  if (auto* impl = dynamic_cast<QDNM::NameImpl*>(name.get())) impl->SetScript(script);
  return name;
}

// Turns the outcome into text, so a test can compare the whole message with EXPECT_EQ. Only
// NameMatchingException is caught; another exception type passes through to the test. "started"
// also comes back when the data was running already.
std::string StartupFailure() {
  try {
    ChineseNameMatcher::Startup();
  } catch (const QDNM::NameMatchingException& e) {
    return e.what();
  }
  return "started";
}

// True only when engine, coordinator and analyzer are all absent, so a start-up that stopped
// halfway and kept one of them is noticed.
bool NothingStarted() {
  const ChineseNameMatcher::State s = ChineseNameMatcher::CurrentState();
  return !s.engine && !s.coordinator && !s.analyzer;
}

// Is constructed like the real analyzer and then reports itself invalid. This reaches the check
// made after construction, which a maker that throws would not reach.
class InvalidAnalyzer : public QD_ChineseMorphologicalAnalyzer {
 public:
  using QD_ChineseMorphologicalAnalyzer::QD_ChineseMorphologicalAnalyzer;
  bool IsValid() const override { return false; }
};

TEST(ChineseNameMatcher, StartupFailuresLeaveNothingBehind) {
  // The shared data belongs to the process, so this also requires that tests run earlier have shut
  // it down.
  ASSERT_TRUE(NothingStarted());
  // No open environment.
  EXPECT_THROW(ChineseNameMatcher::Startup(), QDNM::EnvironmentInitializationException);
  EXPECT_TRUE(NothingStarted());

  {
    ChineseRoot empty;
    // The root is built in full and then loses this one file, so the failure can be tied to it.
    std::filesystem::remove(empty.file("vxpnc/data/wsm/ref/Hani_zh_LE.bin"));
    Opened opened(empty);
    EXPECT_EQ(StartupFailure(), "Error creating Rook7 from '" + empty.path() +
                                    "/vxpnc/data/wsm/ref/Hani_zh_LE.bin' (the phonological "
                                    "features of pairs of Chinese readings, needed by the "
                                    "Chinese name matcher)");
    EXPECT_TRUE(NothingStarted());
  }
  {
    ChineseRoot noLexicon({}, false);
    Opened opened(noLexicon);
    EXPECT_EQ(StartupFailure(), "WUX coordinator invalid: cannot open '" + noLexicon.path() +
                                    "/vxp/wux/dicts/zh_lex_LE.bin' (the Chinese lexicon of the "
                                    "analyzer that reads Han characters, needed by the Chinese "
                                    "name matcher)");
    EXPECT_TRUE(NothingStarted());
  }

  // From here the files stay complete and one environment serves the remaining start-ups. Only the
  // makers change, so a failure comes from them.
  ChineseRoot root;
  Opened opened(root);
  // The first maker builds the coordinator, the second the analyzer. With a null maker the usual
  // object is built: the second and third cases leave the coordinator to it and get as far as the
  // analyzer.
  struct Case {
    ChineseNameMatcher::Makers makers;
    const char* message;
  } cases[] = {
      {{[](const QD_WUX_OptionSet&) -> QD_WUX_Coordinator* { throw std::runtime_error("no"); },
        nullptr},
       "Problem initializing WUX coordinator."},
      {{nullptr,
        [](QD_WUX_Coordinator&) -> QD_ChineseMorphologicalAnalyzer* { throw std::bad_alloc(); }},
       "WUX Analyzer initialization error"},
      {{nullptr,
        [](QD_WUX_Coordinator& c) -> QD_ChineseMorphologicalAnalyzer* {
          return new InvalidAnalyzer(c);
        }},
       "WUX Analyzer invalid"},
  };
  for (const Case& c : cases) {
    ChineseNameMatcher::SetMakers(c.makers);
    // The whole message must match. In the first case the maker throws "no", and that text must
    // not show up in what the caller sees.
    EXPECT_EQ(StartupFailure(), c.message);
    // In the last two cases a coordinator exists by the time the analyzer fails, so this checks
    // that it is dropped as well.
    EXPECT_TRUE(NothingStarted()) << c.message;
  }
  // A later start-up tries again.
  ChineseNameMatcher::SetMakers({});
  EXPECT_EQ(StartupFailure(), "started");
  EXPECT_TRUE(ChineseNameMatcher::IsStarted());
  // Started twice is started once.
  EXPECT_EQ(StartupFailure(), "started");
}

TEST(ChineseNameMatcher, ReadingsOfEachCharacter) {
  ChineseRoot root;
  Opened opened(root);
  std::vector<HanziData> data;
  // Before a start-up the lookup reports false. It neither throws nor starts the data by itself.
  EXPECT_FALSE(ChineseNameMatcher::getHanziData(U(u"王").c_str(), data, 1));
  ChineseNameMatcher::Startup();

  // A character with three readings in the reading dictionary.
  char16_t three = 0;
  // The character is searched for in the dictionary data, so the test does not depend on one fixed
  // character keeping three readings. If there is none, three stays 0 and the assertion below
  // stops the test.
  for (const auto& entry : qdtest::UnihanJiebaReadings().characters) {
    if (entry.second.size() == 3) {
      three = entry.first;
      break;
    }
  }
  ASSERT_NE(three, 0);
  // Five units with the 0 at index 3: the lookup must return three entries, for indexes 0 to 2,
  // and never reach 李.
  const std::u16string text{three, u';', u'王', 0, u'李'};
  // Cut at the 0 unit although the count goes beyond it.
  ASSERT_TRUE(ChineseNameMatcher::getHanziData(reinterpret_cast<const unsigned short*>(text.data()),
                                               data, 5));
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(data[0].hanzi, three);
  EXPECT_EQ(data[0].readings.size(), 3u) << Utf8(std::u16string(1, three));
  // The three readings come from one list, so none of them may keep a bracket or separator of that
  // list.
  for (const std::string& r : data[0].readings) {
    EXPECT_TRUE(r.find_first_of("【】;") == std::string::npos) << r;
  }
  // A ";" of the text is not a list: it is kept whole.
  EXPECT_EQ(data[1].readings, std::vector<std::string>{";"});
  // Every reading of 王 that the dictionary holds, the first one first.
  EXPECT_EQ(data[2].readings.size(), qdtest::UnihanJiebaReadings().characters.at(u'王').size());
  ASSERT_FALSE(data[2].readings.empty());
  EXPECT_EQ(data[2].readings[0], "wang2");
}

// The analyzer opens its reading dictionary at the first lookup: without
// it, lookups and scores fail with a message that names the file.
TEST(ChineseNameMatcher, AMissingReadingDictionaryIsNamed) {
  ChineseRoot root;
  const std::string readings = root.file("vxp/wux/dicts/zh_reading_LE.bin");
  // Removed before the environment is opened, so nothing can have read it earlier.
  std::filesystem::remove(readings);
  Opened opened(root);
  const std::string message = "Error getting reading: cannot open '" + readings +
                              "' (the pinyin readings of Han characters, needed by the Chinese "
                              "name matcher)";
  std::unique_ptr<QDNM::MatchManager> manager(QDNM::MatchManager::Create());
  auto wang = Han(u"王明");
  std::vector<HanziData> data;
  // The second round shows that the failure repeats with the same message, and that the first one
  // leaves no half-opened dictionary that would change the result.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      manager->Match(*wang, *wang);
      ADD_FAILURE() << "scored";
    } catch (const QDNM::MatcherFactoryException& e) {
      EXPECT_EQ(e.what(), message);
    }
    try {
      // This relies on the Match above having started the shared data. Without that the lookup
      // would return false, as in ReadingsOfEachCharacter, and not throw.
      ChineseNameMatcher::getHanziData(U(u"王").c_str(), data, 1);
      ADD_FAILURE() << "looked up";
    } catch (const QDNM::MatcherFactoryException& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
}

TEST(ChineseNameMatcher, ScoresAndShutdown) {
  ChineseRoot root({"wang2", "wang1", "huang2", "li3", "ming2"});
  Opened opened(root);
  std::unique_ptr<QDNM::MatchManager> manager(QDNM::MatchManager::Create());
  auto wang = Han(u"王明");
  auto huang = Han(u"黄明");
  EXPECT_DOUBLE_EQ(manager->Match(*wang, *wang), 1);
  // 明 is equal in both names while 王 and 黄 differ in sound, so the score must lie strictly between
  // the two ends.
  const double close = manager->Match(*wang, *huang);
  EXPECT_GT(close, 0);
  EXPECT_LT(close, 1);
  // Traditional and Simplified scripts reach the same matcher kind.
  EXPECT_DOUBLE_EQ(manager->Match(*Han(u"王明", QD_ISO15924_Hant), *Han(u"王明", QD_ISO15924_Hant)),
                   1);
  const std::u16string a = u"王", b = u"王";
  // Kept as a lambda because the same call is repeated after the shutdown, where it must give 0
  // and not 1. The two texts are separate strings, so equality is by content.
  auto token = [&] {
    return manager->matchToken(reinterpret_cast<const unsigned short*>(a.data()), 1,
                               reinterpret_cast<const unsigned short*>(b.data()), 1);
  };
  EXPECT_DOUBLE_EQ(token(), 1);

  // A query that is not Han scores nothing.
  ChineseNameMatcher matcher;
  QDNM::NameImpl latin;
  latin.SetScript(QD_ISO15924_Latn);
  // -1 lies outside the range of scores, so a 0 written by the matcher can be told from a value it
  // never touched. The check after the shutdown uses the same trick with the opposite expectation.
  double q = -1, r = -1;
  matcher.Match(latin, *wang, q, r);
  EXPECT_EQ(q, 0);
  EXPECT_EQ(r, 0);

  // Shutting down the managers' data takes the Chinese data with it. The existing manager stays
  // usable and scores 0 without throwing.
  QDNM::MatchManager::Shutdown();
  EXPECT_FALSE(ChineseNameMatcher::IsStarted());
  EXPECT_EQ(token(), 0);
  EXPECT_EQ(manager->Match(*wang, *wang), 0);
  q = r = -1;
  matcher.Match(*wang, *wang, q, r);
  EXPECT_EQ(q, -1); // left as they were
  EXPECT_EQ(r, -1);

  // A new Chinese matcher starts the data again, for the cached one too.
  std::unique_ptr<QDNM::MatchManager> other(QDNM::MatchManager::Create());
  // This must come before the next line: the old manager alone scored 0 after the shutdown, and
  // works again only because the new matcher has restarted the data they share.
  EXPECT_DOUBLE_EQ(other->Match(*wang, *wang), 1);
  EXPECT_DOUBLE_EQ(manager->Match(*wang, *wang), 1);
}

TEST(ChineseNameMatcher, ShutdownWhileMatching) {
  ChineseRoot root({"wang2", "huang2", "ming2"});
  Opened opened(root);
  std::unique_ptr<QDNM::MatchManager> manager(QDNM::MatchManager::Create());
  auto wang = Han(u"王明");
  auto huang = Han(u"黄明");
  // Matches once before the threads exist, so they begin with a matcher that is already made and
  // with running data.
  manager->Match(*wang, *huang);
  std::atomic<bool> stop{false};
  std::atomic<int> bad{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      while (!stop) {
        const double s = manager->Match(*wang, *huang);
        // Written as a negation so that NaN counts as bad too, since both comparisons are false
        // for it.
        if (!(s >= 0 && s <= 1)) ++bad;
      }
    });
  }
  // A comparison may fall between the two calls and score 0, so the threads check only the range
  // and not a fixed score.
  for (int i = 0; i < 50; ++i) {
    QDNM::MatchManager::Shutdown();
    ChineseNameMatcher::Startup();
  }
  // Must be set before the joins, because the threads loop until they see it.
  stop = true;
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(bad.load(), 0);
}

TEST(ChineseNameMatcher, FakerNamesPreferTheirOwnTraditionalForm) {
  std::vector<std::u16string> surnames, given;
  for (const std::u16string& n : qdtest::FakerNames({"zh_CN"})) {
    (n.size() == 1 ? surnames : given).push_back(n);
  }
  ASSERT_GT(surnames.size(), 10u);
  ASSERT_GT(given.size(), 10u);
  // The fixed seed gives the same random sequence in each run, so a failure can be repeated.
  std::mt19937 random(115);
  auto pick = [&](const std::vector<std::u16string>& from) {
    // Both bounds of the distribution are inclusive, hence size() - 1. An empty list would wrap
    // around to a huge bound, which the two assertions above rule out.
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
  };
  const int kPairs = 10000;
  std::vector<std::pair<std::u16string, std::u16string>> pairs;
  std::vector<std::u16string> simplified;
  for (int i = 0; i < kPairs; ++i) {
    std::u16string own = pick(surnames) + pick(given);
    std::u16string other = pick(surnames) + pick(given);
    while (other == own) other = pick(surnames) + pick(given);
    // Pair i puts its own name at index 2i and the other at 2i + 1. The conversion is matched back
    // by index, so its result must have the same length and order.
    simplified.push_back(own);
    simplified.push_back(other);
    pairs.emplace_back(own, other);
  }
  // Traditional forms by OpenCC, computed in one run.
  const std::vector<std::u16string> traditional = qdtest::TraditionalForms(simplified);
  ASSERT_EQ(traditional.size(), simplified.size());
  std::map<std::u16string, std::u16string> s2t;
  std::set<char16_t> characters;
  for (size_t i = 0; i < simplified.size(); ++i) {
    s2t[simplified[i]] = traditional[i];
    // Both forms are collected, because the Traditional query and the Simplified reference each
    // need their readings in the table.
    for (char16_t c : simplified[i] + traditional[i]) characters.insert(c);
  }

  // The analyzer's own spellings of every reading make the table.
  ChineseRoot root;
  Opened opened(root);
  ChineseNameMatcher::Startup();
  std::set<std::string> readings;
  const std::u16string all(characters.begin(), characters.end());
  std::vector<HanziData> data;
  ASSERT_TRUE(ChineseNameMatcher::getHanziData(reinterpret_cast<const unsigned short*>(all.data()),
                                               data, static_cast<unsigned>(all.size())));
  for (const HanziData& d : data) readings.insert(d.readings.begin(), d.readings.end());
  // The table is read at start-up, so the data is stopped before the file is rewritten. The first
  // Match below starts it again with the new table.
  ChineseNameMatcher::Shutdown();
  root.WritePhonological(readings);

  std::unique_ptr<QDNM::MatchManager> manager(QDNM::MatchManager::Create());
  int better = 0;
  for (const auto& pair : pairs) {
    auto reference = Han(pair.first, QD_ISO15924_Hans);
    const double own = manager->Match(*Han(s2t[pair.first], QD_ISO15924_Hant), *reference);
    const double other = manager->Match(*Han(s2t[pair.second], QD_ISO15924_Hant), *reference);
    ASSERT_GE(own, 0);
    ASSERT_LE(own, 1);
    // A tie does not count as better, so a matcher that gave equal scores throughout would fail.
    if (own > other) ++better;
  }
  std::printf("own Traditional form scores higher in %d of %d pairs (%zu readings)\n", better,
              kPairs, readings.size());
  // Multiplied before dividing: 10000 * 9 / 10 is 9000, while 9 / 10 alone would be 0 in integers.
  EXPECT_GE(better, kPairs * 9 / 10);
}

} // namespace

namespace {

TEST(ChineseNameMatcher, HanDomains) {
  ChineseRoot root;
  Opened opened(root);
  QDNM::NameMatcherFactoryImpl factory;
  const std::pair<int, int> domains[] = {{500, 0}, {501, 0}, {502, 0}, {500, 6},
                                         {501, 6}, {502, 6}, {998, 6}};
  for (const auto& d : domains) {
    std::unique_ptr<QDNM::NameMatcherImpl> matcher(factory.Create(
        static_cast<QD_ISO15924_Code_enum>(d.first), static_cast<QD_LanguageID_enum>(d.second)));
    // A null result fails here as well as a matcher of another kind.
    EXPECT_NE(dynamic_cast<ChineseNameMatcher*>(matcher.get()), nullptr)
        << d.first << " " << d.second;
  }
  // No Startup or Match was called in this test, so creating the matchers is what started the
  // data.
  EXPECT_TRUE(ChineseNameMatcher::IsStarted());
}

// The real factory, counting what it makes.
class CountingFactory : public QDNM::NameMatcherFactory {
 public:
  // Holds a reference to the test's map, which must outlive the manager that owns this factory.
  // The map has no lock of its own.
  explicit CountingFactory(std::map<std::pair<int, int>, int>& made) : made_(made) {}
  QDNM::NameMatcherImpl* Create(QD_ISO15924_Code_enum script,
                                QD_LanguageID_enum language) override {
    QDNM::NameMatcherImpl* m = real_.Create(script, language);
    ++made_[{script, language}]; // under the manager's lock
    return m;
  }

 private:
  QDNM::NameMatcherFactoryImpl real_;
  std::map<std::pair<int, int>, int>& made_;
};

TEST(MatchManager, SixteenThreadsOverEveryBuiltDomain) {
  ChineseRoot root({"wang2", "huang2", "ming2"});
  Opened opened(root);
  std::map<std::pair<int, int>, int> made;
  QDNM::MatchManagerImpl manager(std::make_unique<CountingFactory>(made));
  std::unique_ptr<QDNM::ParserManager> parsers(QDNM::ParserManager::Create());
  auto parse = [&](const std::u16string& text, int script, int language) {
    return std::unique_ptr<QDNM::Name>(parsers->Parse(
        reinterpret_cast<const unsigned short*>(text.c_str()), 0,
        static_cast<QD_ISO15924_Code_enum>(script), static_cast<QD_LanguageID_enum>(language)));
  };
  std::vector<std::pair<std::unique_ptr<QDNM::Name>, std::unique_ptr<QDNM::Name>>> pairs;
  // The names are parsed on this thread before the others start, so the threads share finished
  // names and compete only in matching.
  pairs.emplace_back(parse(u"John Smith", 215, 11), parse(u"Jon Smith", 215, 11));
  pairs.emplace_back(parse(u"mohamad", 215, 2), parse(u"muhamad", 215, 2));
  pairs.emplace_back(parse(u"wang", 215, 6), parse(u"wong", 215, 6));
  pairs.emplace_back(parse(u"kim min su", 215, 26), parse(u"김민수", 286, 26));
  pairs.emplace_back(parse(u"김민수", 286, 0), parse(u"김수", 286, 0));
  pairs.emplace_back(parse(u"王明", 500, 6), parse(u"黄明", 500, 6));
  pairs.emplace_back(parse(u"王明", 502, 0), parse(u"王明", 502, 0));
  std::atomic<int> bad{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 16; ++t) {
    // t is captured by value because the loop variable changes while the threads run; the rest is
    // shared by reference.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) {
        // Spreads the starts over the seven pairs: threads 0, 7 and 14 all begin with pair 0, so
        // several threads ask for the same new matcher at about the same time.
        const auto& pair = pairs[(t + i) % pairs.size()];
        const double s = manager.Match(*pair.first, *pair.second);
        if (!(s >= 0 && s <= 1)) ++bad;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(bad.load(), 0);
  // One matcher per reference domain (the parsers decide some languages).
  std::set<std::pair<int, int>> domains;
  for (const auto& pair : pairs) {
    // The manager picks its matcher by the reference name, so the expected domains are worked out
    // with the same choice of side.
    const QDNM::Name& reference =
        QDNM::MatchManagerImpl::SecondIsReference(*pair.first, *pair.second) ? *pair.second
                                                                             : *pair.first;
    domains.insert({reference.Script(), reference.Language()});
  }
  // Keeps the next check meaningful: if the parsers gave nearly all names one domain, equal counts
  // would prove little.
  EXPECT_GE(domains.size(), 5u);
  EXPECT_EQ(made.size(), domains.size());
  // A count of 2 would mean that two threads both built the matcher of one domain.
  for (const auto& entry : made) EXPECT_EQ(entry.second, 1) << entry.first.first;
}

} // namespace
