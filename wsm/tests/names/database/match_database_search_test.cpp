// The entity database over the real match manager: the hits of a search
// are exactly the stored names that the match manager scores above 0 and
// at least the threshold (query first), in entity and name order; and
// several threads searching one database get the hits of one thread.
#include "names/database/database_test_support.h"

#include "qd_nm_environment.h"
#include "qd_nm_match_manager.h"
#include "qd_nm_parser_manager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace QDNM;
using namespace qdtest_database;

// Holds a database filled from the Latin fixture. The member initializer creates the database, and
// with it the environment, before the constructor body loads the entities. The tests declare this
// first, so the environment is open before they create their own managers and closes only after
// those are gone.
struct LatinDatabase {
  LatinDatabase() {
    const std::string document = Fixture("latin_people.xml");
    std::unique_ptr<NameMatchDatabaseLoader> loader(CreateUTF8XMLNameMatchDatabaseLoader(
        document.data(), static_cast<unsigned>(document.size())));
    db->Load(*loader);
  }
  // The matchers need an open environment; the database holds it.
  std::unique_ptr<NameMatchDatabase> db{NameMatchDatabase::Create(QD_TEST_DATA_DIR)};
};

const char* const kQueries[] = {"John Smith",  "Mohamed Ali", "Jane Doe", "Ahmad Hassan",
                                "Ivan Petrov", "Smith",       "Zzyzx Qq", "Sergey Ivanov"};

// Seventeen significant digits tell any two different doubles apart, so equal strings mean the
// same names in the same order with exactly equal scores.
std::string Hits(const Matches& matches) {
  std::string out;
  for (size_t i = 0; i < matches.size(); ++i) {
    char score[32];
    std::snprintf(score, sizeof score, "%.17g", matches[i].m_score);
    out += U8(matches[i].m_name->UniqueID()) + ":" + score + " ";
  }
  return out;
}

TEST(DatabaseSearch, HitsAreTheManagersScoresAboveTheThreshold) {
  LatinDatabase latin;
  std::unique_ptr<ParserManager> parsers(ParserManager::Create());
  std::unique_ptr<MatchManager> manager(MatchManager::Create());
  Matches everything;
  latin.db->GetEverythingInDBAsMatches(everything);
  // This counts the names in the fixture, not its entities.
  ASSERT_EQ(everything.size(), 24u);
  size_t total = 0;
  for (const char* text : kQueries) {
    for (double threshold : {0.0, 0.5, 0.9}) {
      SCOPED_TRACE(std::string(text) + " " + std::to_string(threshold));
      const qd_ustring query = U16(text);
      std::unique_ptr<Name> name(
          parsers->Parse(query.c_str(), 0x10000, QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH));
      Matches expected;
      for (size_t i = 0; i < everything.size(); ++i) {
        // The query goes first and the stored name second, as in the database's own search;
        // nothing here relies on the score being the same the other way round.
        const double score = manager->Match(*name, *everything[i].m_name);
        // The test for above 0 matters at threshold 0.0, where a score of 0 would otherwise pass
        // the second condition.
        if (score > 0 && score >= threshold) {
          expected.push_back({everything[i].m_entity, everything[i].m_name, score});
        }
      }
      Matches byName, byText;
      EXPECT_EQ(latin.db->Match(*name, threshold, byName), expected.size());
      EXPECT_EQ(latin.db->Match(query.c_str(), 0x10000, QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH,
                                threshold, byText),
                expected.size());
      EXPECT_EQ(Hits(byName), Hits(expected));
      EXPECT_EQ(Hits(byText), Hits(expected));
      total += expected.size();
    }
  }
  EXPECT_GT(total, 0u); // the queries do find something
}

TEST(DatabaseSearch, ThreadsGetTheHitsOfOneThread) {
  LatinDatabase latin;
  std::vector<std::string> serial;
  for (const char* text : kQueries) {
    Matches matches;
    latin.db->Match(U16(text).c_str(), 0x10000, QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH, 0.3,
                    matches);
    serial.push_back(Hits(matches));
  }
  const int kThreads = 8;
  // The outer vector gets its full size before a thread starts, and each thread appends only to
  // its own element, so the results need no lock.
  std::vector<std::vector<std::string>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value, because the loop goes on changing its own t while the threads run.
    threads.emplace_back([&, t] {
      for (int round = 0; round < 5; ++round) {
        for (size_t q = 0; q < std::size(kQueries); ++q) {
          // Each thread starts at another query.
          const char* text = kQueries[(q + static_cast<size_t>(t)) % std::size(kQueries)];
          Matches matches;
          latin.db->Match(U16(text).c_str(), 0x10000, QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH, 0.3,
                          matches);
          seen[t].push_back(Hits(matches));
        }
      }
    });
  }
  // Results are read and checked only after the joins, in the main thread.
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), 5 * std::size(kQueries));
    for (size_t i = 0; i < seen[t].size(); ++i) {
      // Undoes the shifted start. For thread 3, result 14 is step 14 % 8 = 6 of its second round,
      // and (6 + 3) % 8 = 1 is the query "Mohamed Ali".
      const size_t q = (i % std::size(kQueries) + static_cast<size_t>(t)) % std::size(kQueries);
      EXPECT_EQ(seen[t][i], serial[q]) << "thread " << t << " query " << kQueries[q];
    }
  }
}

} // namespace
