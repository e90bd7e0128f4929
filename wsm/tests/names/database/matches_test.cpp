// Match lists: the stable sort by score, and both duplicate removals, whose
// entity identity is the unique id text (not the object).
#include "names/database/database_test_support.h"
#include "names/model/name_impl.h"

#include "qd_nm_exceptions.h"
#include "qd_nm_matches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace QDNM;
using namespace qdtest_database;

// Entities of the tests, each with its names, kept by label.
class Cast {
 public:
  // names: one letter per name, 'p' primary, 'a' alias.
  const Entity* Add(const std::string& label, const std::string& id, const std::string& names) {
    // For label X and names "ap" this builds an alias with the unique id X0 and a primary name
    // with the id X1.
    std::vector<const Name*> list;
    for (size_t i = 0; i < names.size(); ++i) {
      auto* name = new NameImpl();
      name->SetIsPrimary(names[i] == 'p');
      name->SetUniqueID(U16(label + std::to_string(i)));
      list.push_back(name);
    }
    // The id may repeat or be empty. Tests use that to create two entities with one identity, or
    // entities with none.
    const qd_ustring uid = U16(id);
    entities_.emplace_back(EntityFactory::Create(0, uid.c_str(), nullptr, list.data(),
                                                 static_cast<unsigned>(list.size()), nullptr));
    // Labels are keyed by the object's address and not by its id, so Render can tell apart two
    // entities that share an id.
    labels_[entities_.back().get()] = label;
    return entities_.back().get();
  }
  // The index is not checked; it must be below the number of letters given to Add.
  const Name* NameOf(const Entity* entity, unsigned index) const {
    unsigned count = 0;
    return entity->Names(count)[index];
  }
  // "B0:0.9" per entry: entity label, name index, score.
  std::string Render(const Matches& matches) const {
    std::string out;
    for (size_t i = 0; i < matches.size(); ++i) {
      const NameMatch& m = matches[i];
      if (!out.empty()) out += " ";
      // Without an entity there are no names to search, so neither a name index nor a score is
      // printed.
      if (m.m_entity == nullptr) {
        out += "null";
        continue;
      }
      out += labels_.at(m.m_entity);
      unsigned count = 0;
      const Name* const* names = m.m_entity->Names(count);
      // The index is found by comparing pointers, so a name that does not belong to the entity
      // adds no digit.
      for (unsigned n = 0; n < count; ++n) {
        if (names[n] == m.m_name) out += std::to_string(n);
      }
      // The longest %g result, such as -1.79769e+308, has 13 characters, so with the colon and the
      // terminator it fits in 16.
      char score[16];
      std::snprintf(score, sizeof score, ":%g", m.m_score);
      out += score;
    }
    return out;
  }

 private:
  std::vector<OwnedEntity> entities_;
  std::map<const Entity*, std::string> labels_;
};

TEST(Matches, SortIsStableByScore) {
  Cast cast;
  const Entity* a = cast.Add("A", "a", "p");
  const Entity* b = cast.Add("B", "b", "p");
  const Entity* c = cast.Add("C", "c", "p");
  struct Case {
    std::vector<std::pair<const Entity*, double>> entries;
    const char* sorted;
  };
  // Tied entries keep the order they were added in: A stays before C at 0.5, and C, B, A at equal
  // scores stay reversed, which a tie-break by label would not give.
  const Case cases[] = {
      {{}, ""},
      {{{a, 0.3}}, "A0:0.3"},
      {{{a, 0.5}, {b, 0.9}, {c, 0.5}}, "B0:0.9 A0:0.5 C0:0.5"},
      {{{c, 0.1}, {b, 0.1}, {a, 0.1}}, "C0:0.1 B0:0.1 A0:0.1"},
      {{{a, 0.2}, {b, 0.4}, {c, 0.6}}, "C0:0.6 B0:0.4 A0:0.2"},
  };
  for (const Case& test : cases) {
    Matches matches;
    for (const auto& e : test.entries)
      matches.push_back({e.first, cast.NameOf(e.first, 0), e.second});
    matches.sort();
    EXPECT_EQ(cast.Render(matches), test.sorted);
  }

  // The comparison is strict: equal scores answer false both ways, as a sort comparator requires.
  const NameMatch low{a, nullptr, 0.5}, same{b, nullptr, 0.5}, high{c, nullptr, 0.9};
  EXPECT_FALSE(qBetter(low, same));
  EXPECT_FALSE(qBetter(same, low));
  EXPECT_TRUE(qBetter(high, low));
  EXPECT_FALSE(qBetter(low, high));
}

// Against an independent order: std::sort by (score descending, position).
TEST(Matches, SortAgreesWithOrderByScoreThenPosition) {
  Cast cast;
  const Entity* entity = cast.Add("A", "a", "p");
  // The fixed seed makes each run use the same lists.
  std::mt19937 random(52);
  for (int round = 0; round < 50; ++round) {
    const size_t n = random() % 200;
    std::vector<std::pair<double, size_t>> reference;
    Matches matches;
    for (size_t i = 0; i < n; ++i) {
      // Only seven scores are possible, so a list of eight or more entries is certain to contain a
      // tie.
      const double score = static_cast<double>(random() % 7) / 6; // many ties
      reference.emplace_back(score, i);
      // The position travels in the name pointer's place.
      matches.push_back({entity, reinterpret_cast<const Name*>(i + 1), score});
    }
    // With the position as second key no two elements are equal, so even an unstable sort has
    // exactly one possible result.
    std::sort(reference.begin(), reference.end(), [](const auto& x, const auto& y) {
      return x.first != y.first ? x.first > y.first : x.second < y.second;
    });
    matches.sort();
    ASSERT_EQ(matches.size(), n);
    for (size_t i = 0; i < n; ++i) {
      EXPECT_EQ(reinterpret_cast<size_t>(matches[i].m_name), reference[i].second + 1);
    }
  }
}

TEST(Matches, DuplicateRemovals) {
  Cast cast;
  const Entity* x = cast.Add("X", "id-x", "ap");   // alias first, then primary
  const Entity* twin = cast.Add("T", "id-x", "p"); // another entity, same id
  const Entity* e = cast.Add("E", "", "aa");       // no id
  const Entity* n = cast.Add("N", "id-n", "aa");   // no primary name
  struct Entry {
    const Entity* entity;
    unsigned name;
    double score;
  };
  // keepFirst is the result expected from removals 0 and 1 below, usePrimary the one from removal
  // 2.
  struct Case {
    const char* what;
    bool sortFirst;
    std::vector<Entry> entries;
    const char* keepFirst;
    const char* usePrimary;
  };
  // In the last case N1 goes because N0 came first, and T0 goes because its id equals X's. E1
  // stays, since an empty id matches nothing. The primary variant then turns X0 into X1 but keeps
  // the score 0.3.
  const Case cases[] = {
      {"three entries of one entity",
       false,
       {{x, 1, 0.9}, {x, 0, 0.8}, {x, 1, 0.7}},
       "X1:0.9",
       "X1:0.9"},
      {"sorted, the best stays",
       true,
       {{x, 1, 0.7}, {n, 0, 0.8}, {x, 0, 0.9}, {n, 1, 0.6}},
       "X0:0.9 N0:0.8",
       "X1:0.9 N0:0.8"},
      {"two entities sharing an id", false, {{x, 1, 0.5}, {twin, 0, 0.7}}, "X1:0.5", "X1:0.5"},
      {"empty ids always survive",
       false,
       {{e, 0, 0.5}, {e, 1, 0.4}, {e, 0, 0.3}},
       "E0:0.5 E1:0.4 E0:0.3",
       "E0:0.5 E1:0.4 E0:0.3"},
      {"an alias becomes the primary name with its score",
       false,
       {{x, 0, 0.6}},
       "X0:0.6",
       "X1:0.6"},
      {"no primary name: unchanged", false, {{n, 1, 0.6}, {n, 0, 0.9}}, "N1:0.6", "N1:0.6"},
      {"order of the kept entries",
       false,
       {{n, 0, 0.1}, {e, 0, 0.2}, {x, 0, 0.3}, {n, 1, 0.4}, {twin, 0, 0.5}, {e, 1, 0.6}},
       "N0:0.1 E0:0.2 X0:0.3 E1:0.6",
       "N0:0.1 E0:0.2 X1:0.3 E1:0.6"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // Each removal changes the list in place, so the entries are built anew for each one.
    for (int removal = 0; removal < 3; ++removal) {
      Matches matches;
      for (const Entry& entry : test.entries) {
        matches.push_back({entry.entity, cast.NameOf(entry.entity, entry.name), entry.score});
      }
      // The removals keep the first entry in list order, whatever its score: X1 at 0.5 outlasts T0
      // at 0.7 in the unsorted case. Keeping the best entry therefore requires sorting first.
      if (test.sortFirst) matches.sort();
      if (removal == 0) matches.removeDuplicateEntities();
      if (removal == 1) matches.removeDuplicateEntitiesKeepFirstName();
      if (removal == 2) matches.removeDuplicateEntitiesUsePrimaryName();
      EXPECT_EQ(cast.Render(matches), removal == 2 ? test.usePrimary : test.keepFirst);
    }
  }
}

// The second X entry is dropped before the null entity raises the exception, so five entries
// become four and the null one moves up to second place. The two Y entries share an id, yet both
// remain because they come after it.
TEST(Matches, NullEntityStopsTheRemoval) {
  Cast cast;
  const Entity* x = cast.Add("X", "id-x", "ap");
  const Entity* y = cast.Add("Y", "id-y", "p");
  for (int primary = 0; primary < 2; ++primary) {
    Matches matches;
    matches.push_back({x, cast.NameOf(x, 0), 0.9});
    matches.push_back({x, cast.NameOf(x, 1), 0.8});
    matches.push_back({nullptr, nullptr, 0.7});
    matches.push_back({y, cast.NameOf(y, 0), 0.6});
    matches.push_back({y, cast.NameOf(y, 0), 0.5});
    const std::string message = MessageOf<InternalException>([&] {
      if (primary) {
        matches.removeDuplicateEntitiesUsePrimaryName();
      } else {
        matches.removeDuplicateEntitiesKeepFirstName();
      }
    });
    // The comparison is exact and includes a line number that differs between the two removals.
    EXPECT_EQ(message,
              std::string("WSM internal error (report to Quendalcorp): assertion failure in file "
                          "nm_matches line ") +
                  (primary ? "129" : "101") + ": nm.m_entity != NULL");
    // The entries before the null one are processed, the rest untouched.
    EXPECT_EQ(cast.Render(matches),
              primary ? "X1:0.9 null Y0:0.6 Y0:0.5" : "X0:0.9 null Y0:0.6 Y0:0.5");
  }
}

TEST(Matches, ReserveClearAndSize) {
  Cast cast;
  const Entity* x = cast.Add("X", "id-x", "p");
  Matches matches;
  EXPECT_TRUE(matches.empty());
  matches.push_back({x, cast.NameOf(x, 0), 0.25});
  matches.reserve(1000);
  EXPECT_EQ(cast.Render(matches), "X0:0.25");
  try {
    // No vector can hold this many elements, so reserve throws before changing anything, and the
    // entry is still there afterwards. The expected text is the one libstdc++ uses.
    matches.reserve(std::numeric_limits<size_t>::max());
    ADD_FAILURE() << "no length error";
  } catch (const std::length_error& e) {
    EXPECT_STREQ(e.what(), "vector::reserve");
  }
  EXPECT_EQ(cast.Render(matches), "X0:0.25");
  matches.clear();
  EXPECT_EQ(matches.size(), 0u);
  EXPECT_TRUE(matches.empty());
}

} // namespace
