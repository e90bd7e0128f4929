// The match manager: which name of a pair is the reference and whose
// matcher scores it, the per-manager cache and criteria, the factory's
// domain table and its messages, and many threads sharing one manager.
#include "names/matchers/afghani_latin_name_matcher.h"
#include "names/matchers/arabic_name_matcher.h"
#include "names/matchers/chinese_name_matcher.h"
#include "names/matchers/korean_name_matcher.h"
#include "names/matchers/latin_name_matcher.h"
#include "names/matchers/linear_combination.h"
#include "names/matchers/match_manager_impl.h"
#include "names/model/name_component.h"
#include "names/model/name_impl.h"

#include "qd_nm_environment.h"
#include "qd_nm_exceptions.h"
#include "qd_nm_parser_manager.h"
#include "support/utf8_of_utf16.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

using QDNM::MatchManagerImpl;
using QDNM::Name;
using QDNM::NameMatcherImpl;

// Collects UTF-16 units up to the zero unit, so the text has to be zero-terminated. A null pointer
// would be read at once.
std::string Utf8(const unsigned short* text) {
  std::u16string s;
  for (; *text; ++text) s += static_cast<char16_t>(*text);
  return qdtest::Utf8(s);
}

// Builds a name without a parser, so script, language and components are exactly what the caller
// gives, even combinations a parser might not yield. An empty word list gives a name without
// components, which the reference cases below need.
std::unique_ptr<Name> MakeName(int script, int language, const std::vector<std::u16string>& words) {
  std::unique_ptr<QDNM::NameImpl> name(new QDNM::NameImpl());
  name->SetScript(static_cast<QD_ISO15924_Code_enum>(script));
  name->SetLanguage(static_cast<QD_LanguageID_enum>(language));
  // The components travel as raw pointers and are handed over with SetComponents; nothing here
  // deletes them afterwards.
  std::vector<QDNM::NameComponent*> components;
  for (const std::u16string& word : words) {
    auto* component = new QDNM::NameComponentImpl();
    component->SetString(qd_ustring(word.begin(), word.end()));
    components.push_back(component);
  }
  name->SetComponents(components);
  return std::unique_ptr<Name>(name.release());
}

// What the recording matchers saw: the domain of the matcher, then the
// query's and the reference's texts.
struct Call {
  int script, language;
  // The texts are kept as UTF-8 copies, so an entry stays readable once the names behind it are
  // gone, and a mismatch prints legibly.
  std::string query, reference;
};

// One log is shared by reference among a test's factories and all the matchers they make, so it
// has to outlive them; the tests declare it before the managers. The mutex covers the writes made
// during matching and creation, while the tests read the log directly when no worker thread is
// running.
struct Log {
  std::mutex mutex;
  std::vector<Call> calls;
  // Counts creations for each (script, language) pair. A count of 1 means that the manager reused
  // its cached matcher.
  std::map<std::pair<int, int>, int> created;
};

// Scores 0.2 and 0.6 (a mean of 0.4), or the first strategy weight of its
// criteria for both, and keeps the criteria set on it.
class RecordingMatcher : public NameMatcherImpl {
 public:
  RecordingMatcher(Log& log, int script, int language)
      : log_(log), script_(script), language_(language) {}
  using NameMatcherImpl::Match;
  // The two scores differ on purpose: the manager's result of 0.4 is (0.2 + 0.6) / 2, which
  // neither score alone would give. Once criteria are set both are the same weight, so a strategy
  // weight of 0.6 comes out as 0.6.
  void Match(const Name& query, const Name& reference, double& q, double& r) override {
    {
      // Several threads may score through the same matcher, so the shared list is locked; the
      // block ends before the scores are written to keep the lock short.
      std::lock_guard<std::mutex> lock(log_.mutex);
      log_.calls.push_back({script_, language_, Utf8(query.Text()), Utf8(reference.Text())});
    }
    q = set_ ? criteria_.strategyWeight1 : 0.2;
    r = set_ ? criteria_.strategyWeight1 : 0.6;
  }
  // Until criteria are set, the base class answers with its defaults. The score then still comes
  // from the fixed 0.2 and 0.6 and not from the default weight of 0.5, so a test can tell the two
  // states apart.
  void GetMatchCriteria(QDNM::MatchCriteria& out) override {
    if (set_) {
      out = criteria_;
    } else {
      NameMatcherImpl::GetMatchCriteria(out);
    }
  }
  // Keeps a copy and raises the flag that switches both Match and GetMatchCriteria over to it.
  // Nothing lowers the flag again.
  void SetMatchCriteria(const QDNM::MatchCriteria& in) override {
    criteria_ = in;
    set_ = true;
  }

 private:
  Log& log_;
  int script_, language_;
  QDNM::MatchCriteria criteria_;
  bool set_ = false;
};

// Serves every domain except Cyrillic Russian, counting what it makes.
class RecordingFactory : public QDNM::NameMatcherFactory {
 public:
  explicit RecordingFactory(Log& log) : log_(log) {}
  // Returns a new matcher that the caller has to own. The refusal comes before the count, so a
  // refused domain leaves no entry in the log.
  NameMatcherImpl* Create(QD_ISO15924_Code_enum script, QD_LanguageID_enum language) override {
    // Both parts must fit: Cyrillic with another language, such as the (220, 0) names in the
    // reference cases, is still served.
    if (script == QD_ISO15924_Cyrl && language == QD_LANGUAGE_RUSSIAN) {
      throw QDNM::MatcherFactoryException("no Russian here");
    }
    {
      std::lock_guard<std::mutex> lock(log_.mutex);
      ++log_.created[{script, language}];
    }
    return new RecordingMatcher(log_, script, language);
  }

 private:
  Log& log_;
};

// The manager owns its factory, but both only refer to the log. Two managers made from one log
// therefore add up their creations in the same counters.
std::unique_ptr<MatchManagerImpl> RecordingManager(Log& log) {
  return std::make_unique<MatchManagerImpl>(std::make_unique<RecordingFactory>(log));
}

// An open matcher environment for the length of a test.
struct OpenEnvironment {
  // The root does not exist on purpose: the environment counts as open, yet matchers that read
  // data files find none. The handle lives as long as this object, so a test has to keep it as a
  // named local or member.
  std::unique_ptr<QDNM::Environment> handle{QDNM::Environment::Get(false, "/nonexistent/root")};
};

// Each row gives two names and says which must become the reference. Two rows pull opposite ways:
// "alexander smith" wins with 9 letters against 4 despite fewer components, and "al b c" wins with
// three components against two despite 2 letters against 9. In both, the winner stands first. The
// U+FF41 row needs unsigned units: as a signed 16-bit value it would be -191, below the 97 of "a".
TEST(MatchManager, ChoosesTheReference) {
  struct Side {
    int script, language;
    std::vector<std::u16string> words;
  };
  struct Case {
    const char* what;
    Side first, second;
    bool secondIsReference;
  } cases[] = {
      {"Latin, Arabic: the Arabic name by rule 2", {215, 11, {u"ali"}}, {160, 2, {u"علي"}}, true},
      {"Arabic, Latin: the Arabic name by rule 1", {160, 2, {u"علي"}}, {215, 11, {u"ali"}}, false},
      {"Hangul, Latin", {286, 0, {u"김"}}, {215, 26, {u"kim"}}, false},
      {"Han, Latin", {500, 6, {u"王"}}, {215, 6, {u"wang"}}, false},
      {"Latin, Hangul", {215, 26, {u"kim"}}, {286, 0, {u"김"}}, true},
      {"Latin, Cyrillic: the second", {215, 11, {u"ivan"}}, {220, 0, {u"иван"}}, true},
      {"Cyrillic, Latin: scripts differ, the second",
       {220, 0, {u"иван"}},
       {215, 11, {u"ivan"}},
       true},
      {"a longer first component beats more components",
       {215, 11, {u"alexander", u"smith"}},
       {215, 11, {u"alex", u"j", u"smith"}},
       false},
      {"more components win",
       {215, 11, {u"al", u"b", u"c"}},
       {215, 11, {u"alexander", u"x"}},
       false},
      {"ali against alu: alu", {215, 11, {u"ali"}}, {215, 11, {u"alu"}}, true},
      {"alu against ali: alu", {215, 11, {u"alu"}}, {215, 11, {u"ali"}}, false},
      {"identical: the second", {215, 11, {u"ali"}}, {215, 11, {u"ali"}}, true},
      {"units compare unsigned", {215, 11, {u"\uFF41"}}, {215, 11, {u"a"}}, false},
      {"a first name without components", {215, 11, {}}, {215, 11, {u"ali"}}, true},
      {"a second name without components", {215, 11, {u"ali"}}, {215, 11, {}}, false},
      {"neither has components", {215, 11, {}}, {215, 11, {}}, true},
  };
  Log log;
  auto manager = RecordingManager(log);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto first = MakeName(c.first.script, c.first.language, c.first.words);
    auto second = MakeName(c.second.script, c.second.language, c.second.words);
    // The log runs on over all rows, so it is emptied here to make the single call expected below
    // belong to this pair.
    log.calls.clear();
    // The score is 0.4 whichever name is the reference, so it only shows that a matcher ran. The
    // roles are checked through the log.
    EXPECT_DOUBLE_EQ(manager->Match(*first, *second), 0.4);
    // This has to stop the test on failure, since the lines below index the first entry.
    ASSERT_EQ(log.calls.size(), 1u);
    const Name& reference = c.secondIsReference ? *second : *first;
    const Name& query = c.secondIsReference ? *first : *second;
    // The matcher that ran must have been created for the reference's domain, not the query's.
    EXPECT_EQ(log.calls[0].script, reference.Script());
    EXPECT_EQ(log.calls[0].language, reference.Language());
    EXPECT_EQ(log.calls[0].reference, Utf8(reference.Text()));
    EXPECT_EQ(log.calls[0].query, Utf8(query.Text()));
  }
}

TEST(MatchManager, FailedCreationCachesNothing) {
  Log log;
  auto manager = RecordingManager(log);
  auto latin = MakeName(215, 11, {u"ivan"});
  auto cyrillic = MakeName(220, 41, {u"иван"});
  // The second round matters: a manager that had stored an empty or half-made entry on the first
  // failure would not throw the same exception again.
  for (int i = 0; i < 2; ++i) {
    EXPECT_THROW(manager->Match(*latin, *cyrillic), QDNM::MatcherFactoryException);
  }
  // The manager stays usable.
  EXPECT_DOUBLE_EQ(manager->Match(*latin, *latin), 0.4);
  // Only the Latin domain was created. The two refused attempts left no entry, because the factory
  // throws before it counts.
  EXPECT_EQ(log.created.size(), 1u);
}

TEST(MatchManager, CriteriaBelongToOneManager) {
  Log log;
  auto a = RecordingManager(log);
  auto b = RecordingManager(log);
  QDNM::MatchCriteria set;
  // The weights go in as percentages and read back scaled: 33 comes out as 3.3, and the strategy
  // weight 60 as 0.6.
  set.SetComponentWeights(10, 33, 32, 25);
  set.SetStrategyWeights(60, 40);
  // No name has been matched yet, so setting criteria must itself make and cache the domain's
  // matcher; the later match has to find that same one.
  a->SetMatchCriteria(set, QD_ISO15924_Arab, QD_LANGUAGE_ARABIC);

  QDNM::MatchCriteria read;
  a->GetMatchCriteria(read, QD_ISO15924_Arab, QD_LANGUAGE_ARABIC);
  EXPECT_DOUBLE_EQ(read.componentWeight2, 3.3);
  EXPECT_DOUBLE_EQ(read.strategyWeight1, 0.6);
  // The second manager must still show the defaults, which proves that the criteria are not shared
  // between managers of one domain.
  b->GetMatchCriteria(read, QD_ISO15924_Arab, QD_LANGUAGE_ARABIC);
  EXPECT_DOUBLE_EQ(read.componentWeight2, 1);
  EXPECT_DOUBLE_EQ(read.strategyWeight1, 0.5);
  b->GetDefaultMatchCriteria(read, 3, QD_ISO15924_Arab, QD_LANGUAGE_ARABIC);
  EXPECT_DOUBLE_EQ(read.strategyWeight2, 0.5);

  // The criteria reach the cached matcher that scores the domain.
  auto arabic = MakeName(160, 2, {u"علي"});
  // The Latin name is the query here, so the score comes from the Arabic domain, the one whose
  // criteria were set.
  auto latin = MakeName(215, 11, {u"ali"});
  // With criteria set, both scores are 0.6 and so is their mean; the untouched manager keeps the
  // mean of 0.2 and 0.6.
  EXPECT_DOUBLE_EQ(a->Match(*latin, *arabic), 0.6);
  EXPECT_DOUBLE_EQ(b->Match(*latin, *arabic), 0.4);
  // Each manager made its own matcher, once.
  EXPECT_EQ((log.created[{160, 2}]), 2);
}

TEST(MatchManager, SixteenThreadsCreateEachMatcherOnce) {
  Log log;
  auto manager = RecordingManager(log);
  // The names are built once, before the threads start, and only read afterwards. Each pair leads
  // to a different reference domain, six in all, because the creation count below is compared with
  // the number of pairs. A new pair must bring a new domain too.
  const std::vector<std::pair<std::unique_ptr<Name>, std::unique_ptr<Name>>> pairs = [] {
    std::vector<std::pair<std::unique_ptr<Name>, std::unique_ptr<Name>>> p;
    p.emplace_back(MakeName(215, 11, {u"john"}), MakeName(215, 11, {u"jon"}));
    p.emplace_back(MakeName(215, 11, {u"ali"}), MakeName(160, 2, {u"علي"}));
    p.emplace_back(MakeName(215, 11, {u"ali"}), MakeName(160, 37, {u"علی"}));
    p.emplace_back(MakeName(286, 0, {u"김"}), MakeName(215, 26, {u"kim"}));
    p.emplace_back(MakeName(500, 6, {u"王"}), MakeName(500, 6, {u"汪"}));
    p.emplace_back(MakeName(502, 0, {u"王"}), MakeName(502, 0, {u"汪"}));
    return p;
  }();
  // The threads only count wrong scores; the one check on them follows after the join.
  std::atomic<int> bad{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 16; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        // The offset by thread number mixes the order. Threads 0, 6 and 12 all start with the
        // first pair and race to create the same matcher, while threads 0 to 5 ask for six
        // different domains at once.
        const auto& pair = pairs[(t + i) % pairs.size()];
        if (manager->Match(*pair.first, *pair.second) != 0.4) ++bad;
      }
    });
  }
  // All threads must have ended before the log is read, since the checks below take no lock.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(bad.load(), 0);
  EXPECT_EQ(log.created.size(), pairs.size());
  // Two threads that both missed the cache and both called the factory would show here as a count
  // of 2.
  for (const auto& entry : log.created) EXPECT_EQ(entry.second, 1);
}

// Turns the outcome into text, so that a domain served by mistake fails the comparison with a
// readable value. Only the factory's own exception is caught; any other one leaves the function
// and fails the test.
std::string FactoryFailure(int script, int language) {
  QDNM::NameMatcherFactoryImpl factory;
  try {
    std::unique_ptr<NameMatcherImpl> matcher(factory.Create(
        static_cast<QD_ISO15924_Code_enum>(script), static_cast<QD_LanguageID_enum>(language)));
  } catch (const QDNM::MatcherFactoryException& e) {
    return e.what();
  }
  return "made a matcher";
}

TEST(NameMatcherFactory, UnsupportedDomains) {
  // Without an open environment the factory could fail for that reason instead, and the domain
  // messages would not be reached.
  OpenEnvironment environment;
  struct Case {
    int script, language;
    const char* message;
  } cases[] = {
      {220, 41, "Unsupported domain (script, lang) for matcher: ('Cyrl', 'Russian')."},
      {215, 24, "Unsupported domain (script, lang) for matcher: ('Latn', 'Japanese')."},
      {998, 0, "Unsupported domain (script, lang) for matcher: ('Zyyy', 'Unknown')."},
      {286, 11, "Unsupported domain (script, lang) for matcher: ('Hang', 'English')."},
      {160, 6, "Unsupported domain (script, lang) for matcher: ('Arab', 'Chinese')."},
      {7, 9999, "Unsupported domain (script, lang) for matcher: ('Undefined', 'NULL')."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FactoryFailure(c.script, c.language), c.message) << c.script << " " << c.language;
  }
}

// What a Latin-script domain is made of: the members' types and weights.
std::string Shape(NameMatcherImpl& matcher) {
  // The cast gives null for a matcher that is not a combination; such a matcher is named by its
  // type alone, with no weight.
  auto* combination = dynamic_cast<QDNM::LinearCombinationOfNameMatchers*>(&matcher);
  if (!combination) {
    if (dynamic_cast<QDNM::KoreanNameMatcher*>(&matcher)) return "korean";
    return dynamic_cast<QDNM::LatinNameMatcher*>(&matcher) ? "latin" : "other";
  }
  std::string shape;
  for (const auto& member : combination->members()) {
    NameMatcherImpl* m = member->matcher.get();
    shape += dynamic_cast<QDNM::AfghaniLatinNameMatcher*>(m) ? "afghani"
             : dynamic_cast<QDNM::LatinNameMatcher*>(m)      ? "latin"
                                                             : "other";
    // std::to_string writes six decimals, so a weight of one half reads "0.500000". The members
    // are listed in their stored order, which makes that order part of the expected text.
    shape += " " + std::to_string(member->weight) + ";";
  }
  return shape;
}

// A combination is expected even where it has a single member: (215, 6) must give "afghani
// 1.000000;", while (215, 26) must give a bare Latin matcher and so the plain text "latin".
TEST(NameMatcherFactory, LatinAndHangulDomains) {
  OpenEnvironment environment;
  const std::string pair = "afghani 0.500000;latin 0.500000;";
  struct Case {
    int script, language;
    std::string shape;
  } cases[] = {
      {215, 0, pair},      {215, 2, pair},
      {215, 36, pair},     {215, 37, pair},
      {215, 56, pair},     {215, 60, pair},
      {215, 61, pair},     {215, 11, pair},
      {998, 11, pair},     {215, 6, "afghani 1.000000;"},
      {215, 26, "latin"},  {286, 0, "korean"},
      {286, 26, "korean"},
  };
  QDNM::NameMatcherFactoryImpl factory;
  for (const Case& c : cases) {
    std::unique_ptr<NameMatcherImpl> matcher(factory.Create(
        static_cast<QD_ISO15924_Code_enum>(c.script), static_cast<QD_LanguageID_enum>(c.language)));
    EXPECT_EQ(Shape(*matcher), c.shape) << c.script << " " << c.language;
  }
}

// Every script the registry names and every language against the domain
// list of qd_nm_match_manager.h: each listed domain gets its matcher, every
// other one is refused as unsupported. The Han domains' matcher reads the
// Chinese data below the root, which this test has not: for them either a
// matcher or a failure other than the unsupported domain counts.
TEST(NameMatcherFactory, ServesExactlyTheListedDomains) {
  OpenEnvironment environment;
  std::vector<int> scripts;
  // ISO 15924 numbers have at most three digits, so this range covers every code, and the
  // registry's null answer filters out the unused ones.
  for (int s = 0; s < 1000; ++s) {
    if (QD_ISO15924_NumberToAlpha(static_cast<QD_ISO15924_Code_enum>(s)) != nullptr) {
      scripts.push_back(s);
    }
  }
  // Guards against a registry that names next to nothing, with which the loops below would pass
  // almost without checking anything.
  ASSERT_GT(scripts.size(), 100u);
  const std::vector<int> arabicScript = {2, 36, 37, 56, 60, 61}; // ar ps fa ur prs pes
  const std::string pair = "afghani 0.500000;latin 0.500000;";
  // Holds the 33 domains that must be served. Every pair absent from it must be refused, so a
  // newly supported domain has to be added here as well.
  std::map<std::pair<int, int>, std::string> listed;
  // Enters each given language with each given script. A pair listed twice would silently take the
  // later kind.
  auto list = [&](const std::vector<int>& languages, const std::vector<int>& inScripts,
                  const std::string& kind) {
    for (int l : languages) {
      for (int s : inScripts) listed[{s, l}] = kind;
    }
  };
  list({0}, {160}, "arabic");
  list({0}, {215}, pair);
  list({0}, {286}, "korean");
  list({0, 6}, {500, 501, 502}, "han");
  list(arabicScript, {160, 998}, "arabic");
  list(arabicScript, {215}, pair);
  list({6}, {998}, "han");
  list({6}, {215}, "afghani 1.000000;");
  list({11}, {215, 998}, pair);
  list({26}, {215}, "latin");
  list({26}, {286}, "korean");

  QDNM::NameMatcherFactoryImpl factory;
  const std::string unsupported = "Unsupported domain";
  for (int s : scripts) {
    for (int l = 0; l <= QD_LANGUAGE_MAX_ID; ++l) {
      // Stays empty when the domain is refused as unsupported, which is the value expected for an
      // unlisted pair.
      std::string kind;
      try {
        std::unique_ptr<NameMatcherImpl> matcher(factory.Create(
            static_cast<QD_ISO15924_Code_enum>(s), static_cast<QD_LanguageID_enum>(l)));
        kind = dynamic_cast<QDNM::ArabicNameMatcher*>(matcher.get())    ? "arabic"
               : dynamic_cast<QDNM::ChineseNameMatcher*>(matcher.get()) ? "han"
                                                                        : Shape(*matcher);
      } catch (const QDNM::MatcherFactoryException& e) {
        // Any other factory failure counts as the Han matcher lacking its data. If a domain of
        // another kind failed this way, "han" would not equal its listed kind and the check would
        // still catch it.
        if (std::string(e.what()).compare(0, unsupported.size(), unsupported) != 0) kind = "han";
      }
      const auto found = listed.find({s, l});
      EXPECT_EQ(kind, found == listed.end() ? "" : found->second)
          << QD_ISO15924_NumberToAlpha(static_cast<QD_ISO15924_Code_enum>(s)) << " "
          << QD_LanguageNameFromLanguageID(l);
    }
  }
}

TEST(NameMatcherFactory, NeedsAnOpenEnvironment) {
  std::unique_ptr<MatchManagerImpl> manager(new MatchManagerImpl());
  std::unique_ptr<QDNM::ParserManager> parsers(QDNM::ParserManager::Create());
  const std::u16string text = u"mohamad";
  // Parsing happens before any environment is open, so the exceptions below come from matching.
  std::unique_ptr<Name> name(parsers->Parse(reinterpret_cast<const unsigned short*>(text.c_str()),
                                            0, QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH));
  EXPECT_THROW(manager->Match(*name, *name), QDNM::EnvironmentInitializationException);
  // Repeated to show that the failure is raised anew each time and not replaced by a cached
  // leftover.
  EXPECT_THROW(manager->Match(*name, *name), QDNM::EnvironmentInitializationException);
  // Nothing was cached: with the environment open the matcher is made.
  OpenEnvironment environment;
  // Identical texts score 1 in both the Afghani-Latin and the Latin matcher, so their
  // half-and-half mix is 1 too.
  EXPECT_DOUBLE_EQ(manager->Match(*name, *name), 1);
}

// Real matchers of the Latin domains through the public road: the weights
// of the domain's members show in the score.
TEST(MatchManager, ScoresLatinDomains) {
  OpenEnvironment environment;
  std::unique_ptr<QDNM::MatchManager> manager(QDNM::MatchManager::Create());
  std::unique_ptr<QDNM::ParserManager> parsers(QDNM::ParserManager::Create());
  // The script is fixed to Latin, so within these cases the language alone picks the domain and
  // with it the mix of matchers.
  auto parse = [&](const std::u16string& text, QD_LanguageID_enum language) {
    return std::unique_ptr<Name>(parsers->Parse(
        reinterpret_cast<const unsigned short*>(text.c_str()), 0, QD_ISO15924_Latn, language));
  };
  struct Case {
    QD_LanguageID_enum language;
    std::u16string a, b;
    double score;
  } cases[] = {
      // Afghani-Latin 0.95 and Latin 0 mixed half and half.
      {QD_LANGUAGE_ENGLISH, u"mohamad", u"muhamad", 0.475},
      {QD_LANGUAGE_PERSIAN, u"mohamad", u"muhamad", 0.475},
      // Afghani-Latin alone.
      {QD_LANGUAGE_CHINESE, u"mohamad", u"muhamad", 0.95},
      // Latin alone.
      {QD_LANGUAGE_KOREAN, u"mohamad", u"muhamad", 0},
      {QD_LANGUAGE_KOREAN, u"Kim Min", u"kim min", 0.95},
      {QD_LANGUAGE_ENGLISH, u"John Smith", u"John Smith", 1},
  };
  for (const Case& c : cases) {
    auto a = parse(c.a, c.language);
    auto b = parse(c.b, c.language);
    EXPECT_NEAR(manager->Match(*a, *b), c.score, 1e-12)
        << std::string(c.a.begin(), c.a.end()) << " / " << c.language;
  }
}

} // namespace

namespace {

// A Latin query against a Hangul reference, in both orders, is scored by
// the Korean matcher.
TEST(MatchManager, ScoresHangulAgainstLatin) {
  OpenEnvironment environment;
  std::unique_ptr<QDNM::MatchManager> manager(QDNM::MatchManager::Create());
  std::unique_ptr<QDNM::ParserManager> parsers(QDNM::ParserManager::Create());
  auto parse = [&](const std::u16string& text, QD_ISO15924_Code_enum script) {
    return std::unique_ptr<Name>(parsers->Parse(
        reinterpret_cast<const unsigned short*>(text.c_str()), 0, script, QD_LANGUAGE_KOREAN));
  };
  auto hangul = parse(u"김민수", QD_ISO15924_Hang);
  auto latin = parse(u"kim min su", QD_ISO15924_Latn);
  // Both syllables of this name occur in the longer one: all of the query is matched, 2 of 2, but
  // only 2 of the reference's 3, which gives about 0.833.
  auto shorter = parse(u"김수", QD_ISO15924_Hang);
  EXPECT_DOUBLE_EQ(manager->Match(*latin, *hangul), 1);
  EXPECT_DOUBLE_EQ(manager->Match(*hangul, *latin), 1);
  // Same script, more components: 김민수 is the reference; (2/3 + 1) / 2.
  EXPECT_DOUBLE_EQ(manager->Match(*shorter, *hangul), (1 + 2.0 / 3) / 2);
  EXPECT_DOUBLE_EQ(manager->Match(*hangul, *shorter), (1 + 2.0 / 3) / 2);
}

} // namespace

namespace {

// Arabic-script references reach the Arabic matcher: a Latin query in both
// orders, a Persian reference, and criteria set on the manager for the
// domain change that matcher's score.
TEST(MatchManager, ScoresArabicScriptReferences) {
  OpenEnvironment environment;
  std::unique_ptr<QDNM::MatchManager> manager(QDNM::MatchManager::Create());
  std::unique_ptr<QDNM::ParserManager> parsers(QDNM::ParserManager::Create());
  auto parse = [&](const std::u16string& text, QD_ISO15924_Code_enum script,
                   QD_LanguageID_enum language) {
    return std::unique_ptr<Name>(
        parsers->Parse(reinterpret_cast<const unsigned short*>(text.c_str()), 0, script, language));
  };
  // Vowelled, so that the references' spellings include "ali hasan".
  auto arabic = parse(u"عَلِي حَسَن", QD_ISO15924_Arab, QD_LANGUAGE_ARABIC);
  auto latin = parse(u"ali hasan", QD_ISO15924_Latn, QD_LANGUAGE_ARABIC);
  auto unrelated = parse(u"john smith", QD_ISO15924_Latn, QD_LANGUAGE_ARABIC);
  const double close = manager->Match(*latin, *arabic);
  EXPECT_GT(close, 0.5);
  EXPECT_LE(close, 1);
  // The Arabic name is the reference in either order, so the same matcher sees the same roles and
  // the scores must agree.
  EXPECT_DOUBLE_EQ(manager->Match(*arabic, *latin), close);
  EXPECT_LT(manager->Match(*unrelated, *arabic), close);

  auto persian = parse(u"عَلی رِضا", QD_ISO15924_Arab, QD_LANGUAGE_PERSIAN);
  auto persianLatin = parse(u"ali reza", QD_ISO15924_Latn, QD_LANGUAGE_PERSIAN);
  auto persianOther = parse(u"john smith", QD_ISO15924_Latn, QD_LANGUAGE_PERSIAN);
  // Only the ranking is checked, since the absolute scores depend on the spellings the matcher
  // derives from the Persian text.
  EXPECT_GT(manager->Match(*persianLatin, *persian), manager->Match(*persianOther, *persian));

  // All weight on the first-name component (the query's surname "hasan"
  // is dropped from the mean) moves the score.
  auto partial = parse(u"ali bakr", QD_ISO15924_Latn, QD_LANGUAGE_ARABIC);
  // Taken on the same manager before its criteria change, so the weights are the only difference
  // between the two scores.
  const double before = manager->Match(*partial, *arabic);
  QDNM::MatchCriteria criteria;
  // Starts from the current criteria so that only the component weights change and the strategy
  // weights stay as they were.
  manager->GetMatchCriteria(criteria, QD_ISO15924_Arab, QD_LANGUAGE_ARABIC);
  criteria.SetComponentWeights(100, 0, 0, 0);
  // The domain named here has to be that of the reference, not of the Latin query, because the
  // reference's matcher does the scoring.
  manager->SetMatchCriteria(criteria, QD_ISO15924_Arab, QD_LANGUAGE_ARABIC);
  EXPECT_NE(manager->Match(*partial, *arabic), before);
}

} // namespace

namespace {

// A name parsed from an empty text has no components and the script Zyyy,
// so its domain is (Zyyy, the language given). Such names get a score or
// the matcher factory's error for that domain, never an internal assertion.
class EmptyNames : public testing::Test {
 protected:
  struct Side {
    QD_ISO15924_Code_enum script;
    QD_LanguageID_enum language;
    std::u16string text;
  };

  // The score as text, or the factory's message.
  std::string Outcome(const Side& a, const Side& b) {
    // Only the factory's exception becomes text. Any other exception passes to the caller, which
    // is how an internal assertion shows up as a failure. Scores are written with six decimals, so
    // "0.000000" stands for any value that rounds to it.
    try {
      std::unique_ptr<Name> first(Parse(a)), second(Parse(b));
      return std::to_string(manager->Match(*first, *second));
    } catch (const QDNM::MatcherFactoryException& e) {
      return e.what();
    }
  }

  // Declared first and so destroyed last: the environment stays open until the manager and its
  // matchers are gone.
  OpenEnvironment environment;
  std::unique_ptr<QDNM::MatchManager> manager{QDNM::MatchManager::Create()};
  std::unique_ptr<QDNM::ParserManager> parsers{QDNM::ParserManager::Create()};

 private:
  // Returns a raw pointer that the caller must own; Outcome wraps it at once.
  Name* Parse(const Side& side) {
    return parsers->Parse(reinterpret_cast<const unsigned short*>(side.text.c_str()), 0,
                          side.script, side.language);
  }
};

TEST_F(EmptyNames, ScoreOrTheDomainsError) {
  const Side english{QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH, u""};
  const Side smith{QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH, u"john smith"};
  const Side arabic{QD_ISO15924_Arab, QD_LANGUAGE_ARABIC, u""};
  const Side ali{QD_ISO15924_Arab, QD_LANGUAGE_ARABIC, u"علي حسن"};
  const Side korean{QD_ISO15924_Hang, QD_LANGUAGE_KOREAN, u""};
  const Side unknown{QD_ISO15924_Latn, QD_LANGUAGE_UNKNOWN, u""};
  struct Case {
    const char* what;
    Side first, second;
    std::string outcome;
  } cases[] = {
      // (Zyyy, English) is a Latin domain: nothing to compare scores 0.
      {"two empty English names", english, english, "0.000000"},
      {"an empty English reference", smith, english, "0.000000"},
      {"an empty English query", english, smith, "0.000000"},
      {"two empty Arabic names", arabic, arabic, "0.000000"},
      {"an empty Arabic reference", smith, arabic, "0.000000"},
      {"an empty Latin query against Arabic", english, ali, "0.000000"},
      {"two empty Korean names", korean, korean,
       "Unsupported domain (script, lang) for matcher: ('Zyyy', 'Korean')."},
      {"two empty names of unknown language", unknown, unknown,
       "Unsupported domain (script, lang) for matcher: ('Zyyy', 'Unknown')."},
  };
  for (const Case& c : cases) EXPECT_EQ(Outcome(c.first, c.second), c.outcome) << c.what;
}

// Every domain the parsers serve, against every other, with one name or
// both empty.
TEST_F(EmptyNames, NoPairReachesAnInternalAssertion) {
  // Twelve sides, each paired with each in both roles and in three states of emptiness, make 432
  // matches.
  const Side sides[] = {
      {QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH, u"john smith"},
      {QD_ISO15924_Latn, QD_LANGUAGE_UNKNOWN, u"john smith"},
      {QD_ISO15924_Latn, QD_LANGUAGE_ARABIC, u"ali hasan"},
      {QD_ISO15924_Latn, QD_LANGUAGE_CHINESE, u"wang li"},
      {QD_ISO15924_Latn, QD_LANGUAGE_KOREAN, u"kim min"},
      {QD_ISO15924_Arab, QD_LANGUAGE_UNKNOWN, u"علي حسن"},
      {QD_ISO15924_Arab, QD_LANGUAGE_PERSIAN, u"علی رضا"},
      {QD_ISO15924_Hang, QD_LANGUAGE_KOREAN, u"김민수"},
      {QD_ISO15924_Hang, QD_LANGUAGE_UNKNOWN, u"김민수"},
      {QD_ISO15924_Hani, QD_LANGUAGE_CHINESE, u"王力"},
      {QD_ISO15924_Hrkt, QD_LANGUAGE_JAPANESE, u"やまだ"},
      {QD_ISO15924_Zyyy, QD_LANGUAGE_ENGLISH, u"john"},
  };
  for (const Side& a : sides) {
    for (const Side& b : sides) {
      // The two low bits say which text is emptied: 1 the first, 2 the second, 3 both. Zero is
      // left out because it would empty neither.
      for (int empty = 1; empty < 4; ++empty) {
        // Copies, since the texts are cleared below while the originals serve the following
        // rounds.
        Side first = a, second = b;
        if (empty & 1) first.text.clear();
        if (empty & 2) second.text.clear();
        SCOPED_TRACE(testing::Message()
                     << first.script << "/" << first.language << " \"" << qdtest::Utf8(first.text)
                     << "\" against " << second.script << "/" << second.language << " \""
                     << qdtest::Utf8(second.text) << "\"");
        try {
          const std::string outcome = Outcome(first, second);
          // With position 0, rfind looks only at the start of the text, so this asks whether the
          // outcome begins with the given words.
          if (outcome.rfind("Unsupported domain", 0) == 0 ||
              outcome.rfind("Error creating Rook7 from", 0) == 0) {
            continue; // the factory's documented errors (no Han data under this root)
          }
          // A factory message other than the two accepted above is not a number, so std::stod
          // throws on it and the test fails.
          const double score = std::stod(outcome);
          EXPECT_GE(score, 0);
          EXPECT_LE(score, 1);
        } catch (const QDNM::NameMatchingException& e) {
          // Records the failure and goes on, so one run reports every offending pair, each with
          // its trace.
          ADD_FAILURE() << e.what();
        }
      }
    }
  }
}

} // namespace
