// What the entity database writes, its XML loader reads back: random
// entities of every parser domain, with texts drawn from letters of the
// domain's script, markup characters and the values XML cannot carry, go
// into a database; every entity it takes comes back from its cache with
// the same ids, type, associated data, names and transliterations, its dump
// is well formed, and every entity it refuses was refused with a clear
// error and left to the caller.
#include "names/database/database_test_support.h"

#include "qd_ne_types.h"
#include "qd_nm_exceptions.h"
#include "qd_nm_parser_manager.h"
#include "qd_xml.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace QDNM;
using namespace qdtest_database;

// Accepts any well-formed document.
class WellFormed : public QD_XML_Parser {
 public:
  // The handlers do nothing, because the test needs only the parser's verdict on the whole
  // document.
  void StartElement(const char*, const Attributes&) override {}
  void EndElement(const char*) override {}
  void CharacterData(const char*, unsigned int) override {}
};

bool IsWellFormed(const std::string& utf8, std::string& message) {
  WellFormed parser;
  int line = 0, column = 0;
  const bool ok = parser.ParseBufferWithErrorInfo(utf8.data(), static_cast<unsigned>(utf8.size()),
                                                  line, column, message, 1) == 1;
  // The position is appended on success too, so message is not empty after a good parse. Callers
  // must go by the returned bool and use the message only for printing.
  message += " at " + std::to_string(line) + ":" + std::to_string(column);
  return ok;
}

struct Domain {
  QD_ISO15924_Code_enum script;
  QD_LanguageID_enum language;
  std::u16string letters;
};

// The random test picks a row with Below(8). That number must follow the size of this table: a row
// added without it is not drawn, and a row removed without it is read past the end.
const Domain kDomains[] = {
    {QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH, u"abcJSmithé"},
    {QD_ISO15924_Latn, QD_LANGUAGE_UNKNOWN, u"xyzÖß"},
    {QD_ISO15924_Arab, QD_LANGUAGE_ARABIC, u"\u0645\u062D\u062F\u0639\u0644\u064A\u0627"},
    {QD_ISO15924_Arab, QD_LANGUAGE_UNKNOWN, u"\u0628\u0646\u0633"},
    {QD_ISO15924_Latn, QD_LANGUAGE_ARABIC, u"alMhmd"},
    {QD_ISO15924_Hang, QD_LANGUAGE_KOREAN, u"\uAE40\uBBFC\uC218\uC774"},
    {QD_ISO15924_Hani, QD_LANGUAGE_CHINESE, u"\u738B\u674E\u5F20\u660E"},
    {QD_ISO15924_Latn, QD_LANGUAGE_CHINESE, u"WangLi"},
};

// Units that break a naive writer: markup, a CDATA end, a carriage return,
// Arabic marks, white space, and what XML cannot carry at all.
const std::u16string kHostile = u"<&>']\r\t \u064B\u00A0";
// Two of these drawn in a row can form a valid pair: 0xD800 followed by 0xDC00 is U+10000. So the
// random test does not predict which entities are refused, but sorts them by what AddEntity does.
const unsigned short kUnwritable[] = {0x0001, 0x001F, 0xFFFE, 0xFFFF, 0xD800, 0xDC00};

// Each draw advances one shared state, so adding, removing or moving a call changes the data drawn
// after it, and with it the counts of accepted and refused entities.
class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  // Gives 0 to n - 1, both included. n must not be 0, as n - 1 would wrap to the largest unsigned
  // value.
  unsigned Below(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(random_); }

  // Mostly letters, sometimes hostile units, rarely an unwritable one.
  qd_ustring Text(const std::u16string& letters, unsigned maxLength) {
    qd_ustring out;
    // Length 0 is possible, so empty ids, empty data and names without text come up as well.
    const unsigned length = Below(maxLength + 1);
    for (unsigned i = 0; i < length; ++i) {
      // Of the 40 picks, 0 gives an unwritable unit, 1 to 7 a hostile one, 8 the emoji and 9 to 39
      // a letter. The emoji takes two units, so a text of length 12 can reach 24 units.
      const unsigned pick = Below(40);
      if (pick == 0)
        out += kUnwritable[Below(6)];
      else if (pick < 8)
        out += kHostile[Below(static_cast<unsigned>(kHostile.size()))];
      else if (pick == 8)
        out += qd_ustring(u16(u"\U0001F600"));
      else
        out += letters[Below(static_cast<unsigned>(letters.size()))];
    }
    return out;
  }

 private:
  static qd_ustring u16(const std::u16string& s) { return qd_ustring(s.begin(), s.end()); }
  std::mt19937 random_;
};

const unsigned kTypes[] = {0, 0x10000, 0x30000, 0x80001, 0x9000E, 0xF0000, 0x10001, 0x990000};
// These schemes must come back as themselves. A scheme without a name is read back as the unknown
// one, and the descriptions would then differ.
const QD_Xlit_Scheme_enum kSchemes[] = {QD_XLIT_SCHEME_NATIVE, QD_XLIT_SCHEME_UNKNOWN,
                                        QD_XLIT_SCHEME_BGN};
const QD_ISO15924_Code_enum kTransliterationScripts[] = {QD_ISO15924_Latn, QD_ISO15924_Cyrl,
                                                         QD_ISO15924_Zyyy};

TEST(DatabaseCache, RandomEntitiesComeBackFromTheCache) {
  std::unique_ptr<ParserManager> parsers(ParserManager::Create());
  std::unique_ptr<NameMatchDatabase> db(NameMatchDatabase::Create());
  Generator generate(71);
  // Renderings of the accepted entities in the order they were added; the loaded entities are
  // compared with them by position.
  std::vector<std::string> added;
  unsigned refused = 0;
  for (unsigned e = 0; e < 600; ++e) {
    const unsigned type = kTypes[generate.Below(8)];
    std::vector<const Name*> names;
    const unsigned count = 1 + generate.Below(3);
    for (unsigned n = 0; n < count; ++n) {
      // The domain is drawn for each name, not for each entity, so one entity can hold names of
      // several scripts and languages.
      const Domain& d = kDomains[generate.Below(8)];
      const qd_ustring text = generate.Text(d.letters, 12);
      Name* name = parsers->Parse(text.c_str(), type, d.script, d.language);
      ASSERT_NE(name, nullptr);
      name->SetUniqueID(generate.Text(u"N0123", 5).c_str());
      name->SetIsPrimary(generate.Below(2) == 1);
      if (generate.Below(2) == 1) {
        // C++ leaves the order in which these arguments are evaluated open, so the same seed can
        // give other values with another compiler.
        name->AddTransliteration(NameTransliterationFactory::Create(
            kTransliterationScripts[generate.Below(3)], kSchemes[generate.Below(3)],
            generate.Text(u"abcДжон", 6).c_str()));
      }
      names.push_back(name);
    }
    // From here the holder owns the names as well: its deleter calls DeleteAllNames before it
    // deletes the entity.
    OwnedEntity entity(EntityFactory::Create(type, generate.Text(u"E0123", 6).c_str(),
                                             generate.Text(u"data 1950", 10).c_str(), names.data(),
                                             static_cast<unsigned>(names.size()), nullptr));
    // The rendering has to come before AddEntity: after a successful add the holder is empty and
    // there is no entity left to read through it.
    const std::string description = Describe(*entity);
    // The release is reached only if AddEntity returns. When it throws, the holder keeps the
    // entity and frees it at the end of the round.
    const std::string message = MessageOf<NameMatchingDatabaseException>([&] {
      db->AddEntity(entity.get());
      static_cast<void>(entity.release());
    });
    if (message.empty()) {
      added.push_back(description);
    } else {
      ++refused; // the entity is still ours and deleted with `entity`
      EXPECT_NE(message.find(' '), std::string::npos) << message;
    }
  }
  // Both kinds occur, so that the property says something.
  EXPECT_GT(added.size(), 100u);
  EXPECT_GT(refused, 20u);
  ASSERT_EQ(db->GetNumEntities(), added.size());
  std::size_t transliterated = 0;
  // The comparison adds 1 or 0, so this counts the entities with at least one transliteration, not
  // the transliterations.
  for (const std::string& d : added) transliterated += d.find("translit") != std::string::npos;
  EXPECT_GT(transliterated, 50u);

  const Text cache(db->CacheXML());
  const Text dump(db->DumpDatabase());
  std::string message;
  EXPECT_TRUE(IsWellFormed(cache.Utf8(), message)) << message;
  EXPECT_TRUE(IsWellFormed(dump.Utf8(), message)) << message;

  std::unique_ptr<NameMatchDatabaseLoader> loader;
  // The length passed here is in UTF-16 units, as the cache text is an array of unsigned short.
  ASSERT_NO_THROW(loader.reset(CreateUTF8XMLNameMatchDatabaseLoader(
      cache.units.get(), qd_us_char_traits::length(cache.units.get()))));
  std::unique_ptr<NameMatchDatabase> second(NameMatchDatabase::Create());
  ASSERT_NO_THROW(second->Load(*loader));
  ASSERT_EQ(second->GetNumEntities(), added.size());
  Matches all;
  second->GetEverythingInDBAsMatches(all);
  std::vector<std::string> back;
  for (size_t i = 0; i < all.size(); ++i) {
    // The list has one match per name, with the names of an entity side by side, so a change of
    // the entity pointer starts a new entity. Two names of one entity and one of the next give
    // three matches but two renderings. An entity without names would not show up at all, which is
    // why each one above gets at least one name.
    if (i == 0 || all[i].m_entity != all[i - 1].m_entity)
      back.push_back(Describe(*all[i].m_entity));
  }
  ASSERT_EQ(back.size(), added.size());
  for (size_t i = 0; i < added.size(); ++i) EXPECT_EQ(back[i], added[i]) << "entity " << i;
}

// Each value that the cache could not give back is refused when the entity
// is added, naming the value; the database stays as it was.
TEST(DatabaseCache, UnwritableValuesAreRefusedWhenAdded) {
  std::unique_ptr<ParserManager> parsers(ParserManager::Create());
  auto latin = [&](const std::u16string& text) {
    return parsers->Parse(U16(text).c_str(), 0, QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH);
  };
  auto arabic = [&](const std::u16string& text) {
    return parsers->Parse(U16(text).c_str(), 0, QD_ISO15924_Arab, QD_LANGUAGE_ARABIC);
  };
  // The id and data go to the entity, name builds its only name, and message is a part of the
  // error text that must appear. The name is built by a function so that it is created only in the
  // round that hands it to an entity.
  const struct Case {
    const char* what;
    std::u16string id, data;
    std::function<Name*()> name;
    std::string message;
  } cases[] = {
      {"an id with U+0001", u"bad\u0001id", u"", [&] { return latin(u"John"); }, "entity id"},
      {"associated data with U+FFFE", u"E", u"x\uFFFE", [&] { return latin(u"John"); },
       "associated data"},
      {"an unpaired high surrogate", u"E\xD800", u"", [&] { return latin(u"John"); }, "U+D800"},
      {"an unpaired low surrogate", u"E", u"\xDC00x", [&] { return latin(u"John"); }, "U+DC00"},
      {"a name id with U+FFFF", u"E", u"",
       [&] {
         Name* n = latin(u"John");
         n->SetUniqueID(U16(u"n\uFFFF").c_str());
         return n;
       },
       "name 0 id"},
      {"a name of spaces only", u"E", u"", [&] { return latin(u"   "); }, "no character"},
      {"a name of Arabic marks only", u"E", u"", [&] { return arabic(u"\u064B\u064C"); },
       "no character"},
      {"a transliteration with a control", u"E", u"",
       [&] {
         Name* n = latin(u"John");
         n->AddTransliteration(NameTransliterationFactory::Create(
             QD_ISO15924_Latn, QD_XLIT_SCHEME_NATIVE, U16(u"J\u0003").c_str()));
         return n;
       },
       "transliteration"},
  };
  std::unique_ptr<NameMatchDatabase> db(NameMatchDatabase::Create());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Name* names[] = {c.name()};
    OwnedEntity entity(
        EntityFactory::Create(0x10000, U16(c.id).c_str(), U16(c.data).c_str(), names, 1, nullptr));
    // An entity that is accepted gives an empty message, in which the expected part is not found,
    // so the case fails.
    const std::string message = MessageOf<NameMatchingDatabaseException>([&] {
      db->AddEntity(entity.get());
      static_cast<void>(entity.release()); // taken: the database deletes it
    });
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    // The cases share one database, so an entity stored by mistake fails this check in the later
    // cases too.
    EXPECT_EQ(db->GetNumEntities(), 0u);
  }
}

// A type the registry does not name is written as its number and read
// back as that number, in an entity and in the header; a transliteration
// scheme without a name comes back as the unknown scheme.
TEST(DatabaseCache, UnnamedTypesComeBackAsTheirNumbers) {
  std::unique_ptr<ParserManager> parsers(ParserManager::Create());
  std::unique_ptr<NameMatchDatabase> db(NameMatchDatabase::Create());
  // The order matters: the loader yields the entities as they were added, and the checks below go
  // by index.
  for (unsigned type : {0x10001u, 0x990000u, 0xFFFFFFFFu, 0x10000u}) {
    Name* name = parsers->Parse(U16(u"John").c_str(), type, QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH);
    // Neither 777 nor -1 has a name, so all four transliterations are expected back with the
    // unknown scheme.
    name->AddTransliteration(NameTransliterationFactory::Create(
        QD_ISO15924_Latn, static_cast<QD_Xlit_Scheme_enum>(type == 0x10000u ? 777 : -1),
        U16(u"J").c_str()));
    const Name* names[] = {name};
    db->AddEntity(EntityFactory::Create(type, U16(u"E").c_str(), nullptr, names, 1, nullptr));
  }
  const Text cache(db->CacheXML());
  EXPECT_NE(cache.Utf8().find("<type>65537</type>"), std::string::npos) << cache.Utf8();
  EXPECT_NE(cache.Utf8().find("scheme='unknown'"), std::string::npos) << cache.Utf8();
  std::unique_ptr<NameMatchDatabaseLoader> loader(CreateUTF8XMLNameMatchDatabaseLoader(
      cache.units.get(), qd_us_char_traits::length(cache.units.get())));
  std::vector<std::string> entities = DrainLoader(*loader);
  ASSERT_EQ(entities.size(), 4u);
  // The prefix before the number is 17 characters long. Five digits and the space after them make
  // 23, and the space shows that the number ends there.
  EXPECT_EQ(entities[0].substr(0, 23), "entity id=E type=65537 ");
  EXPECT_EQ(entities[1].substr(0, 25), "entity id=E type=10027008");
  EXPECT_EQ(entities[2].substr(0, 27), "entity id=E type=4294967295");
  EXPECT_EQ(entities[3].substr(0, 23), "entity id=E type=65536 ");
  for (const std::string& e : entities)
    EXPECT_NE(e.find("scheme=" + std::to_string(QD_XLIT_SCHEME_UNKNOWN) + " J"), std::string::npos)
        << e;

  const std::string header = "<gazetteer><header><type>589824</type></header></gazetteer>";
  std::unique_ptr<NameMatchDatabaseLoader> typed(
      CreateUTF8XMLNameMatchDatabaseLoader(header.data(), static_cast<unsigned>(header.size())));
  // The header's type can be asked for without a call of Next. 589824 is 0x90000.
  EXPECT_EQ(typed->AllEntitiesType(), 589824u);
}

} // namespace
