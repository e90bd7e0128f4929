// The cache and dump texts of the entity database: their layout line by
// line for a small database, the empty dump, and the round trip of the
// fixture gazetteers through the cache and the XML loader (every id, type,
// associated data, name text, script, language, primary flag and
// transliteration comes back; name attributes are not read back).
#include "names/database/database_test_support.h"
#include "names/model/name_component.h"
#include "names/model/name_impl.h"

#include "qd_nm_exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace QDNM;
using namespace qdtest_database;

// Loads UTF-8 XML into a fresh database. The loader is built on the caller's buffer with an
// explicit byte count, so the document has to stay alive until Load returns. The loader is
// destroyed on return while the database lives on, so callers only ever see the finished database.
std::unique_ptr<NameMatchDatabase> Loaded(const std::string& document) {
  std::unique_ptr<NameMatchDatabase> db(NameMatchDatabase::Create());
  std::unique_ptr<NameMatchDatabaseLoader> loader(CreateUTF8XMLNameMatchDatabaseLoader(
      document.data(), static_cast<unsigned>(document.size())));
  db->Load(*loader);
  return db;
}

// Same path for 16-bit text, which is the form CacheXML output is fed back in. The text must end
// in a zero unit, because the length is found by counting units up to it.
std::unique_ptr<NameMatchDatabase> LoadedUtf16(const unsigned short* document) {
  std::unique_ptr<NameMatchDatabase> db(NameMatchDatabase::Create());
  std::unique_ptr<NameMatchDatabaseLoader> loader(
      CreateUTF8XMLNameMatchDatabaseLoader(document, qd_us_char_traits::length(document)));
  db->Load(*loader);
  return db;
}

std::vector<std::string> Entities(NameMatchDatabase& db) {
  Matches all;
  db.GetEverythingInDBAsMatches(all);
  // Every entity that has names, once, in order (callers compare the
  // entity counts as well).
  std::vector<std::string> out;
  // Comparing with the previous entry only is enough as long as the names of one entity stand next
  // to each other. A list of E1, E1, E2 gives two descriptions, while E1, E2, E1 would give three.
  const Entity* last = nullptr;
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].m_entity != last) out.push_back(Describe(*all[i].m_entity));
    last = all[i].m_entity;
  }
  return out;
}

// With nothing loaded the two writers already differ. The dump has no header and keeps both
// entities tags on one line, while the cache still writes an empty format and description but
// leaves out the lang, script and type lines.
TEST(DatabaseXML, EmptyDump) {
  std::unique_ptr<NameMatchDatabase> db(NameMatchDatabase::Create());
  EXPECT_EQ(Text(db->DumpDatabase()).Utf8(), "<?xml version=\"1.0\"?>\n<entities></entities>\n");
  EXPECT_EQ(Text(db->CacheXML()).Utf8(),
            "<?xml version=\"1.0\" encoding='UTF-8'?>\n"
            "<!DOCTYPE gazetteer SYSTEM 'gazetteer.dtd'>\n"
            "<gazetteer>\n"
            "  <header>\n"
            "    <format></format>\n"
            "    <description></description>\n"
            "  </header>\n"
            "  <entities>\n"
            "  </entities>\n"
            "</gazetteer>\n");
}

// One entity of one Latin name, added by hand to a database whose header
// came from a document with markup characters in its format and
// description.
TEST(DatabaseXML, LayoutOfASmallDatabase) {
  // The document carries a header and no entity, so loading it sets only the header values, and
  // the one entity in the expected texts is the one added below.
  const std::string header =
      "<gazetteer><header><format>f&amp;&lt;&gt;</format>"
      "<description>Tom &amp; Jerry &lt;3&gt;</description><lang>en</lang>"
      "<script>Latn</script><type>PERSON</type></header></gazetteer>";
  std::unique_ptr<NameMatchDatabase> db = Loaded(header);
  auto name = std::make_unique<NameImpl>();
  std::vector<NameComponent*> components;
  for (const char16_t* word : {u"John", u"Smith"}) {
    auto* component = new NameComponentImpl();
    component->SetString(U16(word));
    // The first letter picks the component type: John gets 2 and Smith gets 1, which the dump
    // below prints as first_given and surname.
    component->SetType(word[0] == u'J' ? 2 : 1);
    components.push_back(component);
  }
  name->SetComponents(components);
  name->SetScript(QD_ISO15924_Latn);
  name->SetLanguage(QD_LANGUAGE_ENGLISH);
  name->SetIsPrimary(true);
  name->SetUniqueID(U16(u"N1"));
  name->AddTransliteration(NameTransliterationFactory::Create(
      QD_ISO15924_Cyrl, QD_XLIT_SCHEME_NATIVE, U16(u"Джон").c_str()));
  // After release() the unique_ptr no longer owns the name, so nothing in this test deletes it
  // once it has been handed to the entity.
  const Name* names[] = {name.release()};
  db->AddEntity(
      EntityFactory::Create(0x10000, U16(u"E1").c_str(), U16(u"d").c_str(), names, 1, nullptr));

  // The header texts were decoded on loading and have to be escaped again here. The script appears
  // as the number 215 in the header but as the code Latn on the name. The two components are
  // joined by a space into one data text, and the components themselves are not listed.
  EXPECT_EQ(Text(db->CacheXML()).Utf8(),
            "<?xml version=\"1.0\" encoding='UTF-8'?>\n"
            "<!DOCTYPE gazetteer SYSTEM 'gazetteer.dtd'>\n"
            "<gazetteer>\n"
            "  <header>\n"
            "    <format>f&amp;&lt;&gt;</format>\n"
            "    <description>Tom &amp; Jerry &lt;3&gt;</description>\n"
            "    <lang>en</lang>\n"
            "    <script>215</script>\n"
            "    <type>PERSON</type>\n"
            "  </header>\n"
            "  <entities>\n"
            "    <entity>\n"
            "      <id>E1</id>\n"
            "      <associated_data><![CDATA[d]]></associated_data>\n"
            "      <type>PERSON</type>\n"
            "      <names>\n"
            "        <name script='Latn' lang='en' primary='yes'>\n"
            "        <id>N1</id>\n"
            "        <data>John Smith</data>\n"
            "        <transliterations>\n"
            "          <transliteration scheme='native' "
            "script='Cyrl'><![CDATA[Джон]]></transliteration>\n"
            "        </transliterations>\n"
            "        </name>\n"
            "      </names>\n"
            "    </entity>\n"
            "  </entities>\n"
            "</gazetteer>\n");
  // The dump replaces the data text with the separate components and has no header. Its line break
  // comes before an entity and not after it, which is why the last closing tags share a line and
  // why the empty dump has no break between its tags.
  EXPECT_EQ(
      Text(db->DumpDatabase()).Utf8(),
      "<?xml version=\"1.0\"?>\n"
      "<entities>\n"
      "  <entity>\n"
      "    <id>E1</id>\n"
      "    <associated_data><![CDATA[d]]></associated_data>\n"
      "    <type>PERSON</type>\n"
      "    <names>\n"
      "      <name script='Latn' lang='en' primary='yes'>\n"
      "      <id>N1</id>\n"
      "      <transliterations>\n"
      "        <transliteration scheme='native' script='Cyrl'><![CDATA[Джон]]></transliteration>\n"
      "      </transliterations>\n"
      "      <components>\n"
      "        <component>\n"
      "          <type>first_given</type>\n"
      "          <text><![CDATA[John]]></text>\n"
      "        </component>\n"
      "        <component>\n"
      "          <type>surname</type>\n"
      "          <text><![CDATA[Smith]]></text>\n"
      "        </component>\n"
      "      </components>\n"
      "      </name>\n"
      "    </names>\n"
      "  </entity></entities>\n");
}

TEST(DatabaseXML, CacheLoadsBackToTheSameDatabase) {
  for (const char* file : {"latin_people.xml", "arabic_people.xml"}) {
    SCOPED_TRACE(file);
    std::unique_ptr<NameMatchDatabase> first = Loaded(Fixture(file));
    Text cache(first->CacheXML());
    // The Text object holds the buffer whose raw pointer goes to the loader, and it is needed
    // again for the comparison at the end of the loop, so it is kept in a variable.
    std::unique_ptr<NameMatchDatabase> second = LoadedUtf16(cache.units.get());
    // The counts are compared separately because an entity without names yields no match and would
    // be absent from both description lists.
    EXPECT_EQ(second->GetNumEntities(), first->GetNumEntities());
    EXPECT_EQ(Entities(*second), Entities(*first));
    EXPECT_EQ(U8(second->GetDescription()), U8(first->GetDescription()));
    EXPECT_STREQ(second->GetFormat(), first->GetFormat());
    EXPECT_EQ(second->GetAllEntityType(), first->GetAllEntityType());
    EXPECT_EQ(second->GetAllEntityLanguage(), first->GetAllEntityLanguage());
    EXPECT_EQ(second->GetAllEntityScript(), first->GetAllEntityScript());
    // A second generation writes the same text.
    EXPECT_EQ(Text(second->CacheXML()).Utf8(), cache.Utf8());
  }
  // Fixed counts rule out an empty success: two databases that both loaded nothing would pass
  // every comparison above.
  EXPECT_EQ(Loaded(Fixture("latin_people.xml"))->GetNumEntities(), 12u);
  EXPECT_EQ(Loaded(Fixture("arabic_people.xml"))->GetNumEntities(), 12u);
}

// Header texts that markup characters, a carriage return or letters beyond
// ASCII would break; and a language that has no two-letter code.
TEST(DatabaseXML, HeaderTextsSurviveTheRoundTrip) {
  // The description, format and language hold the decoded values expected after the first load and
  // again after the reload. Language 0 stands for a header without a lang element.
  struct Case {
    const char* document;
    const char* description;
    const char* format;
    int language;
  };
  // The first description contains the sequence that would end a CDATA section early. The second
  // has a carriage return, which an XML parser turns into a plain line feed unless it is written
  // as a character reference. The third has no format, so an empty string is expected, and its
  // language prs is expected as 60.
  const Case cases[] = {
      {"<gazetteer><header><format>a&amp;b&lt;c&gt;</format>"
       "<description>Tom &amp; Jerry &lt;3&gt; ]]&gt;</description></header></gazetteer>",
       "Tom & Jerry <3> ]]>", "a&b<c>", 0},
      {"<gazetteer><header><format>Übersicht</format>"
       "<description>line&#13;&#10;next</description></header></gazetteer>",
       "line\r\nnext", "Übersicht", 0},
      {"<gazetteer><header><description>Dari</description><lang>prs</lang>"
       "<script>Arab</script></header><entity><id>D1</id><names>"
       "<name><id>D1-1</id><data>احمد</data></name></names></entity></gazetteer>",
       "Dari", "", 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    std::unique_ptr<NameMatchDatabase> first = Loaded(c.document);
    // These checks on the first load abort the test, so a failure further down points to the cache
    // or the reload and not to the source document.
    ASSERT_EQ(U8(first->GetDescription()), c.description);
    ASSERT_STREQ(first->GetFormat(), c.format);
    ASSERT_EQ(static_cast<int>(first->GetAllEntityLanguage()), c.language);
    Text cache(first->CacheXML());
    std::unique_ptr<NameMatchDatabase> second;
    // The pointer is declared outside the macro because the checks below still need it. If the
    // cache cannot be parsed, the failure message prints its whole text.
    ASSERT_NO_THROW(second = LoadedUtf16(cache.units.get())) << cache.Utf8();
    EXPECT_EQ(U8(second->GetDescription()), c.description);
    EXPECT_STREQ(second->GetFormat(), c.format);
    EXPECT_EQ(static_cast<int>(second->GetAllEntityLanguage()), c.language);
    // Only the Dari case has an entity; for the two header-only documents this compares empty
    // lists.
    EXPECT_EQ(Entities(*second), Entities(*first));
  }
}

// Languages without a two-letter code (Dari, Western Farsi) are written
// with their three-letter code, in the header and on names, so that a name
// in another language than its gazetteer's keeps its own.
TEST(DatabaseXML, LanguagesWithoutATwoLetterCode) {
  // The gazetteer language is ar. The first two names override it with prs and pes, and the third
  // has no attribute and takes over the header's, so the expected values are 60, 61 and 2.
  const std::string document =
      "<gazetteer><header><lang>ar</lang><script>Arab</script></header><entity><id>P1</id>"
      "<names><name lang='prs'><id>P1-1</id><data>احمد</data></name>"
      "<name lang='pes'><id>P1-2</id><data>محمد</data></name>"
      "<name><id>P1-3</id><data>علي</data></name></names></entity></gazetteer>";
  std::unique_ptr<NameMatchDatabase> db = Loaded(document);
  // The first pass checks the database loaded from the document, and the second checks the one
  // rebuilt from its cache, with the same expectations.
  for (int generation = 0; generation < 2; ++generation) {
    SCOPED_TRACE(generation);
    Matches all;
    // The count has to be asserted before the entries are indexed.
    ASSERT_EQ(db->GetEverythingInDBAsMatches(all), 3u);
    EXPECT_EQ(static_cast<int>(all[0].m_name->Language()), 60);
    EXPECT_EQ(static_cast<int>(all[1].m_name->Language()), 61);
    EXPECT_EQ(static_cast<int>(all[2].m_name->Language()), 2);
    Text cache(db->CacheXML());
    EXPECT_NE(cache.Utf8().find("lang='prs'"), std::string::npos);
    // Assigning destroys the previous database, so the entity and name pointers in the match list
    // must not be used after this line. The next pass collects its own list.
    db = LoadedUtf16(cache.units.get());
  }
}

} // namespace
