// The entity database's own rules, with a match manager of the tests' own
// whose scores are set per stored name: which scores are hits, the order
// and count of hits, accumulation in one list, the search by text and its
// failures, loading from several loaders, the criteria calls without a
// domain, and ownership of the entities.
#include "names/database/database_test_support.h"
#include "names/database/match_database_impl.h"
#include "names/model/environment.h"
#include "names/model/name_component.h"
#include "names/model/name_impl.h"

#include "qd_nm_exceptions.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace QDNM;
using namespace qdtest_database;

// Scores a pair by the stored (second) name's text; a stored text of
// "THROW" throws. Records every pair and every criteria call.
class ScriptedMatchManager : public MatchManager {
 public:
  // A stored text that is not in the map scores 0, which the database does not count as a hit.
  explicit ScriptedMatchManager(std::map<std::string, double> scores = {})
      : scores_(std::move(scores)) {}

  double Match(const Name& first, const Name& second) override {
    const std::string stored = U8(second.Text());
    // The pair is recorded before the throw, so a call that fails is in the list as well.
    calls.push_back(U8(first.Text()) + "|" + stored);
    if (stored == "THROW") throw NameMatchingException("scorer failed");
    auto found = scores_.find(stored);
    return found != scores_.end() ? found->second : 0.0;
  }
  double matchToken(const unsigned short*, unsigned, const unsigned short*, unsigned) override {
    return 0;
  }
  void GetMatchCriteria(MatchCriteria& criteria, QD_ISO15924_Code_enum script,
                        QD_LanguageID_enum language) override {
    // The getters write different weights, 0.25 here and 0.75 for the defaults, so a test can tell
    // from the criteria it gets back which one was called.
    criteria.strategyWeight1 = 0.25;
    Record("get", 0, script, language);
  }
  void GetDefaultMatchCriteria(MatchCriteria& criteria, unsigned type, QD_ISO15924_Code_enum script,
                               QD_LanguageID_enum language) override {
    criteria.strategyWeight1 = 0.75;
    Record("default", type, script, language);
  }
  void SetMatchCriteria(const MatchCriteria&, QD_ISO15924_Code_enum script,
                        QD_LanguageID_enum language) override {
    Record("set", 0, script, language);
  }

  // Scored pairs are kept as "first|second" and criteria calls as "what type script language", in
  // one list in the order they came. "get" and "set" carry type 0 because those calls take no
  // type.
  std::vector<std::string> calls;

 private:
  void Record(const char* what, unsigned type, int script, int language) {
    calls.push_back(std::string(what) + " " + std::to_string(type) + " " + std::to_string(script) +
                    " " + std::to_string(language));
  }
  std::map<std::string, double> scores_;
};

// Counts the names it frees, to show who deletes what.
int g_freed = 0;
// The counter is shared by stored names and parsed queries alike, so a test sets it to 0 just
// before the part it measures.
class CountedName : public NameImpl {
 public:
  ~CountedName() override { ++g_freed; }
};

// A name whose text is the given words, one component each.
Name* MakeName(const std::string& text, bool primary = false) {
  // The name stays in the smart pointer while it is built and goes to the caller at the end, who
  // must delete it or give it to an entity.
  auto name = std::make_unique<CountedName>();
  std::vector<NameComponent*> components;
  size_t start = 0;
  // For "Ali Hasan" the first round takes units 0 to 2 and moves start to 4. The second finds no
  // space, takes the rest up to 9 and moves start to 10, which ends the loop. An empty text runs
  // one round and gives a name without components.
  while (start <= text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    // Leading, trailing and doubled spaces leave empty pieces, which make no component.
    if (end > start) {
      auto* component = new NameComponentImpl();
      component->SetString(U16(text.substr(start, end - start)));
      components.push_back(component);
    }
    start = end + 1;
  }
  name->SetComponents(components);
  name->SetIsPrimary(primary);
  // The id repeats the text as given, while the name's own text comes from its components.
  name->SetUniqueID(U16(text).c_str());
  return name.release();
}

// The entity has type 0x10000 and no associated data. The caller owns it until AddEntity takes it.
// An empty list of names is allowed.
Entity* MakeEntity(const std::string& id, const std::vector<std::string>& names) {
  std::vector<const Name*> list;
  for (const std::string& n : names) list.push_back(MakeName(n));
  const qd_ustring uid = U16(id);
  return EntityFactory::Create(0x10000, uid.c_str(), nullptr, list.data(),
                               static_cast<unsigned>(list.size()), nullptr);
}

// Wraps a database whose scorer is scripted. A parser manager that is passed in becomes the
// database's property, so a test must not delete it; without one the real manager is created.
struct Database {
  explicit Database(std::map<std::string, double> scores = {}, ParserManager* parsers = nullptr) {
    auto manager = std::make_unique<ScriptedMatchManager>(std::move(scores));
    // The plain pointer is taken before the move below empties manager. It stays valid as long as
    // db lives, which lets tests read the recorded calls.
    matcher = manager.get();
    db = std::make_unique<NameMatchDatabaseImpl>(
        std::unique_ptr<ParserManager>(parsers != nullptr ? parsers : ParserManager::Create()),
        std::move(manager), nullptr);
  }
  ScriptedMatchManager* matcher;
  std::unique_ptr<NameMatchDatabaseImpl> db;
};

// "id:text:score" per hit.
std::string Hits(const Matches& matches, size_t from = 0) {
  // Each hit from this index on must have an entity, as its id is read without a check. That is
  // what from is for: it skips entries put in the list without one.
  std::string out;
  for (size_t i = from; i < matches.size(); ++i) {
    if (!out.empty()) out += " ";
    char score[16];
    std::snprintf(score, sizeof score, "%g", matches[i].m_score);
    out += U8(matches[i].m_entity->UniqueID()) + ":" + U8(matches[i].m_name->Text()) + ":" + score;
  }
  return out;
}

TEST(NameMatchDatabase, EmptyDatabaseFindsNothing) {
  Database d({{"anything", 1.0}});
  std::unique_ptr<Name> query(MakeName("anything"));
  Matches matches;
  // A threshold of -1 keeps nothing out by itself, so the empty result comes from there being no
  // names to score.
  EXPECT_EQ(d.db->Match(*query, -1.0, matches), 0u);
  EXPECT_TRUE(matches.empty());
  EXPECT_EQ(d.db->GetNumEntities(), 0u);
  EXPECT_EQ(d.db->GetEverythingInDBAsMatches(matches), 0u);
  EXPECT_TRUE(d.matcher->calls.empty());
}

// One set of seven stored names is searched with rising thresholds, so each case differs only in
// which scores pass. "high" is stored in two entities and must be found in both.
TEST(NameMatchDatabase, ThresholdsOrderAndCounts) {
  Database d({{"zero", 0.0},
              {"low", 0.3},
              {"half", 0.5},
              {"high", 0.7},
              {"one", 1.0},
              {"negative", -0.5}});
  d.db->AddEntity(MakeEntity("E1", {"high", "zero", "half"}));
  d.db->AddEntity(MakeEntity("E2", {"one", "negative"}));
  d.db->AddEntity(MakeEntity("E3", {"low", "high"}));
  std::unique_ptr<Name> query(MakeName("q"));
  struct Case {
    double threshold;
    const char* hits;
  };
  const Case cases[] = {
      // 0 and below 0 are never hits, whatever the threshold.
      {-1.0, "E1:high:0.7 E1:half:0.5 E2:one:1 E3:low:0.3 E3:high:0.7"},
      {0.0, "E1:high:0.7 E1:half:0.5 E2:one:1 E3:low:0.3 E3:high:0.7"},
      // A score equal to the threshold is a hit.
      {0.5, "E1:high:0.7 E1:half:0.5 E2:one:1 E3:high:0.7"},
      {0.7, "E1:high:0.7 E2:one:1 E3:high:0.7"},
      {0.71, "E2:one:1"},
      {1.0, "E2:one:1"},
      {1.01, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.threshold);
    Matches matches;
    // The matcher is shared by the cases, so the calls of the case before have to go.
    d.matcher->calls.clear();
    const unsigned count = d.db->Match(*query, c.threshold, matches);
    EXPECT_EQ(Hits(matches), c.hits);
    // The count equals the size only because the list starts empty in each case.
    EXPECT_EQ(count, matches.size());
    // Every stored name is scored once, the query first, in entity order.
    EXPECT_EQ(d.matcher->calls, (std::vector<std::string>{"q|high", "q|zero", "q|half", "q|one",
                                                          "q|negative", "q|low", "q|high"}));
  }
}

TEST(NameMatchDatabase, SearchesAccumulateInOneList) {
  Database d({{"a", 0.9}, {"b", 0.6}, {"c", 0.4}});
  d.db->AddEntity(MakeEntity("E1", {"c", "a"}));
  d.db->AddEntity(MakeEntity("E2", {"b"}));
  std::unique_ptr<Name> query(MakeName("q"));
  Matches matches;
  EXPECT_EQ(d.db->Match(*query, 0.5, matches), 2u);
  // The result is the number of hits of this search alone, 3, although the list now holds 5.
  EXPECT_EQ(d.db->Match(*query, 0.1, matches), 3u);
  // Not cleared, not sorted: entity order, then name order, per search.
  EXPECT_EQ(Hits(matches), "E1:a:0.9 E2:b:0.6 E1:c:0.4 E1:a:0.9 E2:b:0.6");
  // The two steps bring five hits down to one per entity. E1 had 0.9 twice and 0.4 and keeps 0.9;
  // E2 had 0.6 twice and keeps one.
  matches.sort();
  matches.removeDuplicateEntities();
  EXPECT_EQ(Hits(matches), "E1:a:0.9 E2:b:0.6");
}

TEST(NameMatchDatabase, EverythingAsMatches) {
  Database d;
  d.db->AddEntity(MakeEntity("E1", {"x", "y"}));
  d.db->AddEntity(MakeEntity("E2", {}));
  d.db->AddEntity(MakeEntity("E3", {"z"}));
  Matches matches;
  std::unique_ptr<Name> other(MakeName("other"));
  // Two entries without an entity stand in for the results of earlier calls and show that the list
  // is extended, not replaced.
  matches.push_back({nullptr, other.get(), 0.1});
  matches.push_back({nullptr, other.get(), 0.2});
  // The result here is the size of the whole list, 2 old entries and 3 new ones, whereas Match
  // returns only the hits it added. E2 has no names and so adds nothing.
  EXPECT_EQ(d.db->GetEverythingInDBAsMatches(matches), 5u);
  // The listing starts at index 2 because the first two entries have no entity for Hits to read.
  EXPECT_EQ(Hits(matches, 2), "E1:x:1 E1:y:1 E3:z:1");
  EXPECT_TRUE(d.matcher->calls.empty()); // nothing was scored
}

// A parser manager of the test's own: gives a counted name for any text but
// "NONE", for which it gives none; records what it was asked.
class RecordingParserManager : public ParserManager {
 public:
  Name* Parse(const unsigned short* text, unsigned type, QD_ISO15924_Code_enum script,
              QD_LanguageID_enum language) override {
    const std::string utf8 = U8(text);
    asked.push_back("[" + utf8 + "] " + std::to_string(type) + " " + std::to_string(script) + " " +
                    std::to_string(language));
    return utf8 == "NONE" ? nullptr : MakeName(utf8);
  }
  Name* Parse(const unsigned short* text, unsigned length, unsigned type,
              QD_ISO15924_Code_enum script, QD_LanguageID_enum language) override {
    // The text is copied first to get a terminated string, so both forms are recorded in the same
    // way.
    return Parse(qd_ustring(text, length).c_str(), type, script, language);
  }
  std::vector<std::string> asked;
};

TEST(NameMatchDatabase, SearchByText) {
  // The database takes this object over; the plain pointer is kept to read what was asked and is
  // valid while d lives.
  auto* parsers = new RecordingParserManager();
  Database d({{"a", 0.8}}, parsers);
  // The order is chosen for the failure: the first "a" is a hit, "THROW" ends the search, and the
  // "a" after it and the one in E2 are not reached.
  d.db->AddEntity(MakeEntity("E1", {"a", "THROW", "a"}));
  d.db->AddEntity(MakeEntity("E2", {"a"}));
  const qd_ustring query = U16("Ali Hasan");
  const qd_ustring none = U16("NONE");
  const qd_ustring empty;
  Matches matches;

  // The parsed name is freed after the search, and when the search fails;
  // the hits before the failure stay in the list.
  g_freed = 0;
  EXPECT_EQ(MessageOf<NameMatchingException>([&] {
              d.db->Match(query.c_str(), 7, QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH, 0.5, matches);
            }),
            "scorer failed");
  // One name was freed, the parsed query; the stored names are still held by the database.
  EXPECT_EQ(g_freed, 1);
  EXPECT_EQ(Hits(matches), "E1:a:0.8");
  // The numbers are the type 7, the script Latn as 215 and the language English as 11.
  EXPECT_EQ(parsers->asked, (std::vector<std::string>{"[Ali Hasan] 7 215 11"}));

  EXPECT_EQ(MessageOf<NameMatchingDatabaseException>([&] {
              d.db->Match(static_cast<const unsigned short*>(nullptr), 0, QD_ISO15924_Latn,
                          QD_LANGUAGE_ENGLISH, 0.5, matches);
            }),
            "Illegal argument to NameMatchDatabase::Match, input cannot be NILL.");
  // A parser manager that returns no name leads to an error of the database itself, not to an
  // empty result.
  EXPECT_EQ(MessageOf<NameMatchingDatabaseException>([&] {
              d.db->Match(none.c_str(), 0, QD_ISO15924_Arab, QD_LANGUAGE_ARABIC, 0.5, matches);
            }),
            "Unable to parse name.");
  // The empty text reaches the parser manager like any other.
  g_freed = 0;
  EXPECT_EQ(MessageOf<NameMatchingException>([&] {
              d.db->Match(empty.c_str(), 3, QD_ISO15924_Arab, QD_LANGUAGE_ARABIC, 0.5, matches);
            }),
            "scorer failed");
  EXPECT_EQ(g_freed, 1);
  // Three texts were asked for: "Ali Hasan", "NONE" and the empty one. The null text was refused
  // before it got to the parser manager.
  EXPECT_EQ(parsers->asked.size(), 3u);
  EXPECT_EQ(parsers->asked.back(), "[] 3 160 2");
  // The second hit comes from the search with the empty text. The null text and the text that
  // could not be parsed added nothing.
  EXPECT_EQ(Hits(matches), "E1:a:0.8 E1:a:0.8");
}

TEST(NameMatchDatabase, NullEntity) {
  Database d;
  EXPECT_EQ(MessageOf<InternalException>([&] { d.db->AddEntity(nullptr); }),
            "WSM internal error (report to Quendalcorp): assertion failure in file nm_match_server "
            "line 510: e!=NULL");
  EXPECT_EQ(d.db->GetNumEntities(), 0u);
}

TEST(NameMatchDatabase, DeletingTheDatabaseDeletesEveryEntityAndName) {
  g_freed = 0;
  {
    Database d;
    d.db->AddEntity(MakeEntity("E1", {"x", "y"}));
    d.db->AddEntity(MakeEntity("E2", {}));
    d.db->AddEntity(MakeEntity("E3", {"z", "w", "v"}));
    EXPECT_EQ(d.db->GetNumEntities(), 3u);
    // Adding hands over the names themselves, so none is freed while the database lives.
    EXPECT_EQ(g_freed, 0);
  }
  // The closing brace destroys the database, which frees 2 + 0 + 3 names.
  EXPECT_EQ(g_freed, 5);
}

// A loader of the test's own with set header values and entities.
class FixedLoader : public NameMatchDatabaseLoader {
 public:
  // Language and script come as plain numbers so that the tables of cases can list them; the
  // getters cast them. Since a std::string cannot hold a null format, hasFormat_ remembers whether
  // there was one.
  FixedLoader(std::string description, const char* format, unsigned type, int language, int script,
              std::vector<std::string> ids = {})
      : description_(U16(description)),
        hasFormat_(format != nullptr),
        format_(format != nullptr ? format : ""),
        type_(type),
        language_(language),
        script_(script),
        ids_(std::move(ids)) {}
  const unsigned short* Description() const override { return description_.c_str(); }
  const unsigned short* Description(unsigned& length) const override {
    // A value other than 0 makes the loader contradict itself, with a length but no text, to set
    // off the database's check. The form without a length still returns the text.
    length = nullDescriptionLength_ != 0 ? nullDescriptionLength_
                                         : static_cast<unsigned>(description_.size());
    return nullDescriptionLength_ != 0 ? nullptr : description_.data();
  }
  unsigned AllEntitiesType() const override { return type_; }
  QD_LanguageID_enum AllEntitiesLanguage() const override {
    return static_cast<QD_LanguageID_enum>(language_);
  }
  QD_ISO15924_Code_enum AllEntitiesScript() const override {
    return static_cast<QD_ISO15924_Code_enum>(script_);
  }
  const char* Format() const override { return hasFormat_ ? format_.c_str() : nullptr; }
  // Each id gives a new entity with the single name "n", which belongs to the caller. At the end
  // the entity argument is left as it was.
  bool Next(Entity*& entity) override {
    if (next_ >= ids_.size()) return false;
    entity = MakeEntity(ids_[next_++], {"n"});
    return true;
  }
  unsigned nullDescriptionLength_ = 0;

 private:
  qd_ustring description_;
  bool hasFormat_;
  std::string format_;
  unsigned type_;
  int language_;
  int script_;
  std::vector<std::string> ids_;
  size_t next_ = 0;
};

TEST(NameMatchDatabase, LoadersExtendTheDescriptionAndReplaceTheFormat) {
  Database d;
  EXPECT_EQ(U8(d.db->GetDescription()), "");
  EXPECT_STREQ(d.db->GetFormat(), "");
  EXPECT_EQ(d.db->GetAllEntityType(), 0u);
  EXPECT_EQ(d.db->GetAllEntityLanguage(), QD_LANGUAGE_UNKNOWN);
  EXPECT_EQ(d.db->GetAllEntityScript(), QD_ISO15924_Zyyy);

  // Type 0, language 0 and script 998 are the values an unloaded database reports, so this loader
  // leaves the global values unset and the next one can still fill them.
  FixedLoader first("first part; ", "fmt-1", 0, 0, 998, {"E1", "E2"});
  d.db->Load(first);
  FixedLoader second("second part", nullptr, 0x10000, 11, 215, {"E3"});
  d.db->Load(second);
  EXPECT_EQ(U8(d.db->GetDescription()), "first part; second part");
  EXPECT_STREQ(d.db->GetFormat(), "fmt-1"); // a null format changes nothing
  EXPECT_EQ(d.db->GetAllEntityType(), 0x10000u);
  EXPECT_EQ(d.db->GetAllEntityLanguage(), QD_LANGUAGE_ENGLISH);
  EXPECT_EQ(d.db->GetAllEntityScript(), QD_ISO15924_Latn);
  EXPECT_EQ(d.db->GetNumEntities(), 3u);

  // An XML loader's format is never null: a document without one empties it.
  const std::string document =
      "<gazetteer><header><description>; third</description><lang>en</lang>"
      "<script>Latn</script><type>PERSON</type></header></gazetteer>";
  std::unique_ptr<NameMatchDatabaseLoader> xml(CreateUTF8XMLNameMatchDatabaseLoader(
      document.data(), static_cast<unsigned>(document.size())));
  // The load succeeds only because the document's PERSON, en and Latn agree with the 0x10000, 11
  // and 215 already held.
  d.db->Load(*xml);
  EXPECT_STREQ(d.db->GetFormat(), "");
  EXPECT_EQ(U8(d.db->GetDescription()), "first part; second part; third");

  // The global values agree with those held, so the missing description is the only thing that can
  // fail.
  FixedLoader broken("", "x", 0x10000, 11, 215);
  broken.nullDescriptionLength_ = 4;
  EXPECT_EQ(MessageOf<InternalException>([&] { d.db->Load(broken); }),
            "WSM internal error (report to Quendalcorp): assertion failure in file nm_match_server "
            "line 213: description!=NULL");
}

TEST(NameMatchDatabase, GlobalValuesMustAgree) {
  struct Case {
    unsigned type;
    int language;
    int script;
    const char* assertion;
  };
  const std::string prefix =
      "WSM internal error (report to Quendalcorp): assertion failure in file nm_match_server line ";
  // Each failing row changes one value of the first loader's 0x10000, 11 and 215, so the assertion
  // shows which of the three comparisons stopped the load. The last row changes none.
  const Case cases[] = {
      {0x20000, 11, 215, "222: m_all_entity_type == loader.AllEntitiesType()"},
      {0, 11, 215, "222: m_all_entity_type == loader.AllEntitiesType()"},
      {0x10000, 2, 215, "227: m_all_entity_language == loader.AllEntitiesLanguage()"},
      // An unset value counts as a value once one is held.
      {0x10000, 0, 215, "227: m_all_entity_language == loader.AllEntitiesLanguage()"},
      {0x10000, 11, 160, "233: m_all_entity_script == loader.AllEntitiesScript()"},
      {0x10000, 11, 998, "233: m_all_entity_script == loader.AllEntitiesScript()"},
      {0x10000, 11, 215, ""}, // the same values load
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.assertion);
    // Each case gets a fresh database, so neither the entities nor the global values of one case
    // reach the next.
    Database d;
    FixedLoader first("", "f", 0x10000, 11, 215, {"E1", "E2"});
    d.db->Load(first);
    FixedLoader second("more", nullptr, c.type, c.language, c.script, {"E3"});
    const std::string message = MessageOf<InternalException>([&] { d.db->Load(second); });
    // An empty assertion text marks the case that must load, and then the message must be empty
    // too.
    EXPECT_EQ(message, *c.assertion ? prefix + c.assertion : "");
    // The entities added before stay; the failed loader added none.
    EXPECT_EQ(d.db->GetNumEntities(), *c.assertion ? 2u : 3u);
  }
}

// The XML loader's failures during Load: the entities before the record
// that failed stay in the database.
TEST(NameMatchDatabase, LoadStopsAtARecordThatFails) {
  Database d;
  const std::string document = Fixture("cyrillic_people.xml");
  std::unique_ptr<NameMatchDatabaseLoader> loader(CreateUTF8XMLNameMatchDatabaseLoader(
      document.data(), static_cast<unsigned>(document.size())));
  // The exception comes from the loader while Load is taking entities from it, and Load lets it
  // through to the caller.
  EXPECT_EQ(MessageOf<ParserFactoryException>([&] { d.db->Load(*loader); }),
            "Unsupported domain (script, lang) for parser: (220['Cyrl'], 41['Russian'])");
  EXPECT_EQ(d.db->GetNumEntities(), 4u);
  // The global language is taken from the header before the entities, so it stays set although the
  // load failed.
  EXPECT_EQ(d.db->GetAllEntityLanguage(), QD_LANGUAGE_RUSSIAN);
}

TEST(NameMatchDatabase, CriteriaWithoutADomainNeedTheGlobalOnes) {
  const std::string tail =
      " your Gazetteer must define both script and language global attributes.  Otherwise, you "
      "can use the API methods that specify them.";
  const std::string get = "To use GetMatchCriteria(MatchCriteria& criteria)" + tail;
  const std::string defaults = "To use GetDefaultMatchCriteria(MatchCriteria& criteria)" + tail;
  const std::string set =
      "To use SetMatchCriteria(MatchCriteria& criteria) your Gazetteer must define at least one of "
      "the global script and language attributes.  Otherwise, you can use the API methods that "
      "specify them.";
  struct Case {
    int language;
    int script;
  };
  // Never loaded; a language without a script; a script without a language.
  for (const Case& c : {Case{0, 998}, Case{11, 998}, Case{0, 215}}) {
    Database d;
    // The loader has no ids, so it brings only header values. In the first case these are the
    // unset ones, 0 and 998.
    FixedLoader header("", nullptr, 0x10000, c.language, c.script);
    d.db->Load(header);
    MatchCriteria criteria;
    EXPECT_EQ(MessageOf<NameMatchingDatabaseException>([&] { d.db->GetMatchCriteria(criteria); }),
              get);
    EXPECT_EQ(MessageOf<NameMatchingDatabaseException>([&] { d.db->SetMatchCriteria(criteria); }),
              set);
    EXPECT_EQ(
        MessageOf<NameMatchingDatabaseException>([&] { d.db->GetDefaultMatchCriteria(criteria); }),
        defaults);
    // Giving a type does not help, because the script and language would still have to come from
    // the database.
    EXPECT_EQ(MessageOf<NameMatchingDatabaseException>(
                  [&] { d.db->GetDefaultMatchCriteria(criteria, 0x20000); }),
              defaults);
    // The refusals come before the matcher is asked. The criteria calls are recorded, so a call
    // that got through would show here.
    EXPECT_TRUE(d.matcher->calls.empty());
    // The forms with a domain need nothing of the database.
    d.db->GetMatchCriteria(criteria, QD_ISO15924_Arab, QD_LANGUAGE_ARABIC);
    // The script Arab is 160 and the language Arabic is 2, passed on as given and not taken from
    // the header.
    EXPECT_EQ(d.matcher->calls, (std::vector<std::string>{"get 0 160 2"}));
  }

  Database d;
  FixedLoader header("", nullptr, 0x10000, 2, 160);
  d.db->Load(header);
  MatchCriteria criteria;
  d.db->GetMatchCriteria(criteria);
  // The weight set by the scripted matcher has come back through the caller's own criteria object.
  EXPECT_EQ(criteria.strategyWeight1, 0.25);
  d.db->SetMatchCriteria(criteria);
  d.db->GetDefaultMatchCriteria(criteria);
  EXPECT_EQ(criteria.strategyWeight1, 0.75);
  d.db->GetDefaultMatchCriteria(criteria, 0x20000);
  // The default call without a type used the database's global one, 0x10000 or 65536; the other
  // used the type given, 0x20000 or 131072.
  EXPECT_EQ(d.matcher->calls,
            (std::vector<std::string>{"get 0 160 2", "set 0 160 2", "default 65536 160 2",
                                      "default 131072 160 2"}));
}

// The forms without a domain go through the database's own virtual
// operations, so an override sees them.
TEST(NameMatchDatabase, CriteriaReachTheOverridableForms) {
  // The using lines are needed because an override of one form hides the inherited forms of the
  // same name. The overrides do not call the base, so the matcher is left out and only the routing
  // is tested.
  class Spy : public NameMatchDatabaseImpl {
   public:
    Spy()
        : NameMatchDatabaseImpl(std::unique_ptr<ParserManager>(ParserManager::Create()),
                                std::make_unique<ScriptedMatchManager>(), nullptr) {}
    using NameMatchDatabaseImpl::GetDefaultMatchCriteria;
    using NameMatchDatabaseImpl::GetMatchCriteria;
    using NameMatchDatabaseImpl::SetMatchCriteria;
    void GetMatchCriteria(MatchCriteria&, QD_ISO15924_Code_enum s, QD_LanguageID_enum l) override {
      seen.push_back("get " + std::to_string(s) + " " + std::to_string(l));
    }
    void SetMatchCriteria(const MatchCriteria&, QD_ISO15924_Code_enum s,
                          QD_LanguageID_enum l) override {
      seen.push_back("set " + std::to_string(s) + " " + std::to_string(l));
    }
    void GetDefaultMatchCriteria(MatchCriteria&, unsigned t, QD_ISO15924_Code_enum s,
                                 QD_LanguageID_enum l) override {
      seen.push_back("default " + std::to_string(t) + " " + std::to_string(s) + " " +
                     std::to_string(l));
    }
    std::vector<std::string> seen;
  } spy;
  // Type 5 is held as the global type, so it can be told from the 9 that the last call gives.
  FixedLoader header("", nullptr, 5, 11, 215);
  spy.Load(header);
  MatchCriteria criteria;
  // The calls go through the interface, as a user of the library makes them, and get to Spy only
  // by virtual dispatch.
  NameMatchDatabase& db = spy;
  db.GetMatchCriteria(criteria);
  db.SetMatchCriteria(criteria);
  db.GetDefaultMatchCriteria(criteria);
  db.GetDefaultMatchCriteria(criteria, 9);
  EXPECT_EQ(spy.seen, (std::vector<std::string>{"get 215 11", "set 215 11", "default 5 215 11",
                                                "default 9 215 11"}));
}

TEST(NameMatchDatabase, CreateWithARootHoldsAnEnvironmentReference) {
  // The environment is shared by the whole process and something else may already hold it, so the
  // checks compare with this count and not with 0.
  const unsigned before = xEnvironment::Instance().ReferenceCount();
  // The error can be provoked only when no environment is active, so the check is left out
  // otherwise.
  if (before == 0) {
    EXPECT_EQ(MessageOf<EnvironmentInitializationException>([] {
                std::unique_ptr<NameMatchDatabase> db(NameMatchDatabase::Create(nullptr));
              }),
              "Call to Environment::Get() with no root directory and no active environment.");
  }
  {
    std::unique_ptr<NameMatchDatabase> db(NameMatchDatabase::Create(QD_TEST_DATA_DIR));
    EXPECT_EQ(xEnvironment::Instance().ReferenceCount(), before + 1);
    // The form without a root adds no reference, so the count is still one above the start.
    std::unique_ptr<NameMatchDatabase> plain(NameMatchDatabase::Create());
    EXPECT_EQ(xEnvironment::Instance().ReferenceCount(), before + 1);
  }
  // Both databases are gone by now, and the one made with a root has given its reference back.
  EXPECT_EQ(xEnvironment::Instance().ReferenceCount(), before);
}

} // namespace
