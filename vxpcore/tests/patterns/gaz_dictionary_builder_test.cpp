// Gazetteers into the multi-pattern dictionary: the tag and lexemes of a
// source text and of a name-list document, found again in a text; the NONE
// type in both forms; the type-only mode; long names; the failures.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "../framework/log_capture.h"
#include "qd_gaz_dictionary_builder.h"
#include "qd_vxp_netypes.h"
#include "temp_dir.h"

namespace {

// One match. As the expectations show, file carries the entity type id and value the number handed
// to the builder: after a load with 7, Lima is {"Lima", location, 7}.
struct Hit {
  std::u16string text;
  unsigned file;
  unsigned value;
  bool operator==(const Hit& o) const {
    return std::tie(text, file, value) == std::tie(o.text, o.file, o.value);
  }
};

// Prepares the tree, then collects matches until the search returns null. The text is taken by
// value because the search buffer wants a non-const pointer, and it must outlive the loop, since
// the matches point into it.
std::vector<Hit> Find(QD_AC_Dictionary& dictionary, std::u16string text) {
  // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
  EXPECT_EQ(dictionary.PrepTree(), 1);
  AC_State state;
  dictionary.SearchInit(
      QD_Char16Buf(reinterpret_cast<unsigned short*>(&text[0]), static_cast<unsigned>(text.size())),
      state);
  std::vector<Hit> hits;
  unsigned length, id, file, value;
  while (const unsigned short* at = dictionary.SearchPatterns(state, length, id, file, value)) {
    const auto* start = reinterpret_cast<const char16_t*>(at);
    hits.push_back({std::u16string(start, length), file, value});
  }
  return hits;
}

std::u16string Tag(const QD_AC_Dictionary& dictionary, unsigned id) {
  QD_Char16Buf tag;
  // A marker of its own, so that a missing tag differs from an empty one.
  if (dictionary.GetNETag(id, tag) != 1) return u"<none>";
  return std::u16string(reinterpret_cast<const char16_t*>(tag.buffer), tag.length);
}

unsigned TypeId(const char* name) {
  // The type registry is one instance shared by the whole process, and each test may run alone, so
  // it is filled on first need.
  if (!QD_CNET::GetInstance()->isInitialized()) QD_CNET::GetInstance()->initBuiltIn();
  return QD_CNET::GetInstance()->getID(name);
}

TEST(GazetteerBuilder, SourceText) {
  qdtest::TempDir dir;
  const unsigned location = TypeId("LOCATION");
  // The first line that is not a comment names the type and the rest are names. Both line endings
  // occur, and a carriage return must not end up in a name.
  const std::string source =
      dir.write("places.txt", "# places\nLOCATION\r\nParis\r\nOslo\n# not a name\nLima\n");
  QD_GAZ_Dictionary_Builder builder;
  QD_AC_Dictionary dictionary{AC_Options()};
  EXPECT_EQ(builder.InitializeFromSource(&dictionary, source.c_str(), 7, false), 1);
  EXPECT_EQ(Tag(dictionary, location), u"LOCATION");
  // Matches come in the order of the text; the source lists Paris first.
  EXPECT_EQ(
      Find(dictionary, u"Lima, Oslo and Paris"),
      (std::vector<Hit>{{u"Lima", location, 7}, {u"Oslo", location, 7}, {u"Paris", location, 7}}));

  QD_AC_Dictionary only_type{AC_Options()};
  // A type line without names is a success: the tag is set, and the type's own name does not
  // become a pattern.
  const std::string type_line = dir.write("type.txt", "LOCATION\n");
  EXPECT_EQ(builder.InitializeFromSource(&only_type, type_line.c_str(), 1, false), 1);
  EXPECT_EQ(Tag(only_type, location), u"LOCATION");
  EXPECT_TRUE(Find(only_type, u"LOCATION").empty());

  QD_AC_Dictionary none{AC_Options()};
  // NONE is accepted in a source text and its names are found with type id 0.
  const std::string none_source = dir.write("none.txt", "NONE\nthing\n");
  EXPECT_EQ(builder.InitializeFromSource(&none, none_source.c_str(), 2, false), 1);
  EXPECT_EQ(Find(none, u"a thing"), (std::vector<Hit>{{u"thing", 0, 2}}));

  QD_AC_Dictionary untouched{AC_Options()};
  const std::string new_type = dir.write("new.txt", "GAZTEST:SHIP\nVega\n");
  // In type-only mode the type becomes known to the registry, but the dictionary receives neither
  // the tag nor the name.
  EXPECT_EQ(builder.InitializeFromSource(&untouched, new_type.c_str(), 1, true), 1);
  EXPECT_NE(TypeId("GAZTEST:SHIP"), 0u);
  EXPECT_EQ(Tag(untouched, TypeId("GAZTEST:SHIP")), u"<none>");
  EXPECT_TRUE(Find(untouched, u"Vega").empty());

  EXPECT_EQ(builder.InitializeFromDictionary(&dictionary, source.c_str(), false), -100);
}

TEST(GazetteerBuilder, SourceFailures) {
  qdtest::TempDir dir;
  QD_GAZ_Dictionary_Builder builder;
  QD_AC_Dictionary dictionary{AC_Options()};
  LogCapture log;
  const std::string missing = dir.file("missing.txt");
  EXPECT_EQ(builder.InitializeFromSource(&dictionary, missing.c_str(), 1, false), -100);
  ASSERT_EQ(log.On(1).size(), 1u);
  EXPECT_EQ(log.On(1)[0], "Gazetteer Builder: " + missing + ": No such file or directory.\n");

  // Cleared so that the count below covers this load alone.
  log.Clear();
  const std::string escape = dir.write("escape.txt", "LOCATION\nok\n\\uZZ\n");
  EXPECT_EQ(builder.InitializeFromSource(&dictionary, escape.c_str(), 1, false), -100);
  ASSERT_EQ(log.On(1).size(), 1u);
  EXPECT_EQ(log.On(1)[0].rfind("Gazetteer Builder: " + escape + " (line 3): ", 0), 0u)
      << log.On(1)[0];
  EXPECT_EQ(Find(dictionary, u"ok").size(), 1u); // added before the failure

  log.Clear();
  // The bytes ff and fe never occur in UTF-8.
  const std::string utf8 = dir.write("utf8.txt", "LOCATION\n\xff\xfe\n");
  EXPECT_EQ(builder.InitializeFromSource(&dictionary, utf8.c_str(), 1, false), -100);
  EXPECT_EQ(log.On(1).size(), 1u);
}

// The type argument is the whole element, so an empty string gives a header without a type. Names
// go in unescaped and must not contain markup characters.
std::string NameList(const std::string& type, const std::vector<std::string>& names) {
  std::string xml = "<gazetteer><header>" + type + "</header>";
  for (const std::string& name : names) {
    xml += "<entity><names><name><data>" + name + "</data></name></names></entity>";
  }
  return xml + "</gazetteer>";
}

TEST(GazetteerBuilder, NameListDocuments) {
  qdtest::TempDir dir;
  const unsigned product = TypeId("PRODUCT");
  QD_GAZ_Dictionary_Builder builder;
  QD_AC_Dictionary dictionary{AC_Options()};
  const std::string list =
      dir.write("list.xml", NameList("<type>PRODUCT</type>", {"Widget", std::string(600, 'x')}));
  EXPECT_EQ(builder.InitializeFromXMLSource(&dictionary, list.c_str(), 9, false), 1);
  EXPECT_EQ(Tag(dictionary, product), u"PRODUCT");
  const std::vector<Hit> hits = Find(dictionary, u"a Widget " + std::u16string(600, u'x'));
  // An assertion, because the lines below index into the vector. Matches that overlap are each
  // reported: 600 - 512 + 1 = 89.
  ASSERT_EQ(hits.size(), 90u); // the first 512 units, at each of 89 offsets, and the widget
  EXPECT_EQ(hits[0], (Hit{u"Widget", product, 9}));
  EXPECT_EQ(hits[1], (Hit{std::u16string(512, u'x'), product, 9}));

  QD_AC_Dictionary none{AC_Options()};
  const std::string none_list = dir.write("none.xml", NameList("", {"thing"}));
  // Without a type element the document is refused and its name is not added.
  EXPECT_EQ(builder.InitializeFromXMLSource(&none, none_list.c_str(), 1, false), -52);
  EXPECT_TRUE(Find(none, u"thing").empty());
  LogCapture log;
  const std::string broken = dir.write("broken.xml", "<gazetteer><header>");
  EXPECT_EQ(builder.InitializeFromXMLSource(&none, broken.c_str(), 1, false), -52);
  // A file that is absent has a code of its own here, -102, apart from the -52 for bad content;
  // the source text reader gives -100 for both.
  EXPECT_EQ(builder.InitializeFromXMLSource(&none, dir.file("gone.xml").c_str(), 1, false), -102);
}

TEST(GazetteerBuilder, TypeOnlyDocuments) {
  qdtest::TempDir dir;
  QD_GAZ_Dictionary_Builder builder;
  QD_AC_Dictionary dictionary{AC_Options()};
  // The type element straddles the first 1024-byte block.
  const std::string padding(1024 - 30, ' ');
  // The opening tag and padding take 11 + 994 = 1005 bytes and the two tags before the type name
  // 14 more, so the name starts at 1019 and the block ends after "GAZTE". The substr(11) drops the
  // second "<gazetteer>" that NameList writes.
  const std::string across = dir.write(
      "across.xml", "<gazetteer>" + padding + "<header><type>GAZTEST:TRAIN</type></header>" +
                        NameList("", {"Orient"}).substr(11));
  EXPECT_EQ(builder.InitializeFromXMLSource(&dictionary, across.c_str(), 1, true), 1);
  EXPECT_NE(TypeId("GAZTEST:TRAIN"), 0u);
  EXPECT_TRUE(Find(dictionary, u"Orient").empty());

  const std::string none = dir.write("none.xml", NameList("<type>NONE</type>", {"a"}));
  // With no usable type there is nothing to register, so both NONE and a header without a type
  // fail in this mode.
  EXPECT_EQ(builder.InitializeFromXMLSource(&dictionary, none.c_str(), 1, true), -52);
  const std::string untyped = dir.write("untyped.xml", NameList("", {"a"}));
  EXPECT_EQ(builder.InitializeFromXMLSource(&dictionary, untyped.c_str(), 1, true), -52);
}

} // namespace
