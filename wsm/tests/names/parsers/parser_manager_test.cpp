/*
 * Checks how a parser manager picks a parser from a script and language pair, and that the factory
 * serves exactly the listed pairs. Table rows go through Parse, which returns an owned Name whose
 * script, language, implementation type and components are compared. Message turns a thrown
 * exception into text, so refusals can be compared as strings. Each manager test creates its own
 * manager, and the thread test shares one among all its workers.
 */
#include "qd_nm_exceptions.h"
#include "qd_nm_parser_manager.h"

#include "names/model/latin_name.h"
#include "parser_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace qdtest_parsers;

namespace {

const unsigned kPerson = 0x10000;

// Script and language are plain ints so that a test can pass numbers without a named enumerator,
// such as language 999. The length is passed explicitly, so zero units inside the text reach the
// manager. The caller owns the result.
std::unique_ptr<QDNM::Name> Parse(QDNM::ParserManager& m, const std::u16string& text, int script,
                                  int language) {
  return std::unique_ptr<QDNM::Name>(m.Parse(reinterpret_cast<const unsigned short*>(text.c_str()),
                                             static_cast<unsigned>(text.size()), kPerson,
                                             static_cast<QD_ISO15924_Code_enum>(script),
                                             static_cast<QD_LanguageID_enum>(language)));
}

// The prefix records which handler ran, so an expected string pins the exception type as well as
// its text. A parse that succeeds gives an empty string, and an exception of another type escapes
// to the test.
std::string Message(QDNM::ParserManager& m, const std::u16string& text, int script, int language) {
  try {
    Parse(m, text, script, language);
  } catch (const QDNM::ParserFactoryException& e) {
    return std::string("factory: ") + e.what();
  } catch (const QDNM::NameMatchingException& e) {
    return e.what();
  }
  return "";
}

TEST(ParserManager, Domains) {
  std::unique_ptr<QDNM::ParserManager> m(QDNM::ParserManager::Create());
  struct Case {
    std::u16string text;
    int script, language;
    // The implementation type separates rows that the script cannot: "Kim" with 26 and "John
    // Smith" with 11 both end as script 215, but with types 1 and 2.
    int gotScript, gotLanguage, implType;
    std::vector<std::u16string> components;
  } cases[] = {
      // An empty text: language kept, script 998, no parser asked.
      {u"", 160, 26, 998, 26, 1, {}},
      {u"", 998, 26, 998, 26, 1, {}},
      {u"", 998, 0, 998, 0, 1, {}},
      // (160, 0) is parsed again by the (160, 2) parser.
      {u"محمد علي", 160, 0, 160, 2, 1, {u"محمد", u"علي"}},
      {u"محمد علي", 160, 2, 160, 2, 1, {u"محمد", u"علي"}},
      // No Arabic letters: the Latin parser of the same language.
      {u"Mohammed Ali", 160, 2, 215, 2, 2, {u"Mohammed", u"Ali"}},
      {u"Mohammed Ali", 998, 37, 215, 37, 2, {u"Mohammed", u"Ali"}},
      // Korean serves language 26 whatever the script.
      {u"김철수", 215, 26, 286, 26, 1, {u"김", u"철", u"수"}},
      {u"Kim", 215, 26, 215, 26, 1, {u"Kim"}},
      {u"山田", 412, 0, 998, 24, 1, {}},
      {u"やまだ", 215, 24, 998, 24, 1, {u"ヤマダ"}},
      {u"毛 泽东", 501, 0, 500, 6, 1, {u"毛泽东"}},
      {u"John Smith", 215, 11, 215, 11, 2, {u"John", u"Smith"}},
      {u"John Smith", 215, 0, 215, 0, 2, {u"John", u"Smith"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.text) + " " + std::to_string(c.script) + "/" + std::to_string(c.language));
    auto name = Parse(*m, c.text, c.script, c.language);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->Script(), c.gotScript);
    EXPECT_EQ(name->Language(), c.gotLanguage);
    EXPECT_EQ(name->GetImplType(), c.implType);
    EXPECT_EQ(Strings(*name), c.components);
  }
}

TEST(ParserManager, Failures) {
  std::unique_ptr<QDNM::ParserManager> m(QDNM::ParserManager::Create());
  // The same pair succeeds in Domains with an empty text, because no parser is asked for there;
  // one unit of text is enough to need one.
  EXPECT_EQ(Message(*m, u"x", 998, 0),
            "factory: Unsupported domain (script, lang) for parser: (998['Zyyy'], 0['Unknown'])");
  EXPECT_EQ(Message(*m, u"x", 286, 11),
            "factory: Unsupported domain (script, lang) for parser: (286['Hang'], 11['English'])");
  EXPECT_EQ(Message(*m, u"x", 215, 999),
            "factory: Unsupported domain (script, lang) for parser: "
            "(215['Latn'], 999['NULL'])");
  // Embedded 0 units: only the text before the first one is parsed.
  const std::u16string embedded(u"Ali\0Baba", 8);
  auto name = Parse(*m, embedded, 215, 11);
  ASSERT_TRUE(name);
  EXPECT_EQ(Strings(*name), std::vector<std::u16string>{u"Ali"});
  // Here the length is 5 but nothing precedes the zero unit, so the parse throws. A text of length
  // 0 gives a Name without components instead.
  EXPECT_EQ(Message(*m, std::u16string(u"\0Baba", 5), 215, 11), "String may not be empty.\n");
  // Null text gives null, in both forms.
  EXPECT_EQ(m->Parse(nullptr, 0, QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH), nullptr);
  // In this form the length comes before the entity type: 3 is the length and 0 the entity type.
  EXPECT_EQ(m->Parse(nullptr, 3, 0, QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH), nullptr);
  // The zero-terminated form measures the text.
  const std::u16string text = u"Jean-Paul";
  std::unique_ptr<QDNM::Name> z(m->Parse(reinterpret_cast<const unsigned short*>(text.c_str()), 0,
                                         QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH));
  EXPECT_EQ(Strings(*z), (std::vector<std::u16string>{u"Jean", u"Paul"}));
}

// Sixteen threads parse every domain through one manager at once (the
// ThreadSanitizer build watches the cache).
TEST(ParserManager, Threads) {
  std::unique_ptr<QDNM::ParserManager> m(QDNM::ParserManager::Create());
  std::atomic<int> bad{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 16; ++t) {
    // The loop variable t is copied because it changes while the thread runs; the manager and
    // counter are shared by reference and outlive the threads, which are joined below.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 40; ++i) {
        // Threads start at different domains: thread 3 runs 3, 4, 0, 1, 2 and repeats. Forty
        // rounds give each thread eight parses of each domain.
        const int k = (t + i) % 5;
        std::unique_ptr<QDNM::Name> name;
        if (k == 0) name = Parse(*m, u"عبد الله محمد", 160, 0);
        if (k == 1) name = Parse(*m, u"John Smith", 215, 11);
        if (k == 2) name = Parse(*m, u"김철수", 286, 0);
        if (k == 3) name = Parse(*m, u"ヤマダ", 412, 0);
        if (k == 4) name = Parse(*m, u"毛泽东", 500, 6);
        unsigned count = 0;
        name->Components(count);
        if (count == 0) ++bad;
      }
    });
  }
  // Joining must come before the counter is read, and before the thread objects are destroyed,
  // since destroying a joinable std::thread terminates the program.
  for (auto& th : threads) th.join();
  EXPECT_EQ(bad.load(), 0);
}

// Every script the registry names and every language against the domain
// list of qd_nm_match_manager.h: each listed domain gets a parser, and no
// other domain does.
TEST(NameParserFactory, ServesExactlyTheListedDomains) {
  std::vector<int> scripts;
  for (int s = 0; s < 1000; ++s) {
    if (QD_ISO15924_NumberToAlpha(static_cast<QD_ISO15924_Code_enum>(s)) != nullptr) {
      scripts.push_back(s);
    }
  }
  // Guards against a nearly empty registry, with which the loops below would pass while checking
  // little.
  ASSERT_GT(scripts.size(), 100u);
  const std::vector<int> arabicScript = {2, 36, 37, 56, 60, 61}; // ar ps fa ur prs pes
  std::set<std::pair<int, int>> listed;
  // Adds every combination of the two lists, stored script first although languages are the first
  // argument.
  auto list = [&](const std::vector<int>& languages, const std::vector<int>& inScripts) {
    for (int l : languages) {
      for (int s : inScripts) listed.insert({s, l});
    }
  };
  list({24, 26}, scripts); // Japanese and Korean: any script
  list({0}, {160, 215, 286, 412, 500, 501, 502});
  list(arabicScript, {160, 998, 215});
  list({6}, {215, 500, 501, 502, 998});
  list({11}, {215, 998});

  QDNM::NameParserFactory factory;
  for (int s : scripts) {
    for (int l = 0; l <= QD_LANGUAGE_MAX_ID; ++l) {
      bool served = true;
      try {
        std::unique_ptr<QDNM::NameParser> parser(factory.Create(
            static_cast<QD_ISO15924_Code_enum>(s), static_cast<QD_LanguageID_enum>(l)));
      } catch (const QDNM::ParserFactoryException&) {
        served = false;
      }
      // Compares both ways: a listed pair that is refused fails, and so does an unlisted pair that
      // is served.
      EXPECT_EQ(served, listed.count({s, l}) == 1)
          << QD_ISO15924_NumberToAlpha(static_cast<QD_ISO15924_Code_enum>(s)) << " "
          << QD_LanguageNameFromLanguageID(l);
    }
  }
}
} // namespace
