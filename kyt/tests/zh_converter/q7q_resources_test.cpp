// The converter's option set and options files, its coordinator's loading
// and failure texts, the mapping dictionary's reading of entry values, and
// the Chinese analyzer's version functions.
#include "qd_q7q_coordinator.h"
#include "qd_q7q_option_set.h"
#include "qd_wux_version.h"
#include "rook7_writer.h"
#include "zh_converter/mapping_dictionary.h"
#include "zh_converter/zh_converter_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using qdkyttest::ScratchFile;
using qdkyttest::U;

// Null reads as an empty string here but as "<null>" in the overload below, so which one applies
// decides whether a null result can be told from an empty one.
std::string Text(const unsigned char* s) { return s ? reinterpret_cast<const char*>(s) : ""; }
// Keeps an unset path apart from an empty one and makes null safe to compare as a string.
std::string Text(const char* s) { return s ? s : "<null>"; }

TEST(Q7QOptionSet, DefaultsAndSetters) {
  QD_Q7Q_OptionSet set;
  // A reference into the set, taken once: the checks after the setters read the new values through
  // it without fetching it again.
  const QD_Q7Q_InstanceOptions& o = set.GetInstanceOptions();
  EXPECT_EQ(o.sourceLocale, 2u);
  EXPECT_EQ(o.sourceScript, 1u);
  EXPECT_EQ(o.destinationLocale, 3u);
  EXPECT_EQ(o.destinationScript, 3u);
  EXPECT_EQ(o.conversionLevel, 3u);
  EXPECT_TRUE(set.IsValid());
  EXPECT_EQ(set.GetSegmentationDictionary(), nullptr);

  EXPECT_EQ(set.SetSegmentationDictionary("seg.bin"), 1);
  EXPECT_EQ(set.SetSimplifiedConversionDictionary("sc.bin"), 1);
  EXPECT_EQ(set.SetTraditionalConversionDictionary("tc.bin"), 1);
  EXPECT_EQ(Text(set.GetSegmentationDictionary()), "seg.bin");
  EXPECT_EQ(Text(set.GetSimplifiedConversionDictionary()), "sc.bin");
  EXPECT_EQ(Text(set.GetTraditionalConversionDictionary()), "tc.bin");
  // Null is accepted and clears the path set before; it is not refused as a bad argument.
  EXPECT_EQ(set.SetSimplifiedConversionDictionary(nullptr), 1);
  EXPECT_EQ(set.GetSimplifiedConversionDictionary(), nullptr);

  // Stored without a check: values outside the tables included.
  set.SetScriptOptions(QD_Q7Q_LOCALE_MO, QD_Q7Q_SCRIPT_TC_TW, QD_Q7Q_LOCALE_SG,
                       static_cast<QD_Q7Q_Script>(9));
  set.SetConversionLevel(static_cast<QD_Q7Q_Level>(7));
  // These checks also fix the numbers behind the enumerators, such as 6 for QD_Q7Q_LOCALE_MO and 3
  // for QD_Q7Q_SCRIPT_TC_TW.
  EXPECT_EQ(o.sourceLocale, 6u);
  EXPECT_EQ(o.sourceScript, 3u);
  EXPECT_EQ(o.destinationLocale, 5u);
  EXPECT_EQ(o.destinationScript, 9u);
  EXPECT_EQ(o.conversionLevel, 7u);
}

// The options and the segmentation path are compared for failing files too, because a failed read
// keeps what it had already set.
struct OptionsFileCase {
  const char* name;
  const char* file;
  int rc;
  const char* error;
  QD_Q7Q_InstanceOptions options; // expected afterwards
  const char* segmentation;       // expected, null for none
};

TEST(Q7QOptionSet, ReadsOptionsFiles) {
  const QD_Q7Q_InstanceOptions defaults;
  // Copies the defaults and applies one change function, so each row names only the fields its
  // file is expected to alter.
  auto with = [&](auto change) {
    QD_Q7Q_InstanceOptions o = defaults;
    change(o);
    return o;
  };
  // Reading stops at the first bad value and does not roll back. In "bad script after a good path"
  // the dictionary path set before the bad line stays, while the SourceLocale line after it has no
  // effect. Values are matched with their case, so "Lexemic" and "TC-TW" are refused.
  const OptionsFileCase cases[] = {
      {"every key",
       "WordDictionary /d/seg_%e.bin\nSimplifiedMappingDictionary /d/SCTTCmpt_%e.bin\n"
       "TraditionalMappingDictionary /d/TCTSCmpt_%e%e.bin\nConversionLevel codepoint\n"
       "SourceLocale tw\nSourceScript tc-tw\nDestinationLocale sg\nDestinationScript sc\n",
       1, "", with([](QD_Q7Q_InstanceOptions& o) {
         o.conversionLevel = QD_Q7Q_LEVEL_CODEPOINT;
         o.sourceLocale = QD_Q7Q_LOCALE_TW;
         o.sourceScript = QD_Q7Q_SCRIPT_TC_TW;
         o.destinationLocale = QD_Q7Q_LOCALE_SG;
         o.destinationScript = QD_Q7Q_SCRIPT_SC;
       }),
       "/d/seg_LE.bin"},
      {"later lines win, unknown names are ignored",
       "ConversionLevel codepoint\nColour blue\n# ConversionLevel lexemic\n"
       "ConversionLevel orthographic\nSourceLocale hk\nSourceLocale mo\n",
       1, "", with([](QD_Q7Q_InstanceOptions& o) {
         // Each key keeps its last value: codepoint then orthographic leaves orthographic, and hk
         // then mo leaves mo.
         o.conversionLevel = QD_Q7Q_LEVEL_ORTHOGRAPHIC;
         o.sourceLocale = QD_Q7Q_LOCALE_MO;
       }),
       nullptr},
      {"a capital L", "ConversionLevel Lexemic\n", -1,
       "Conversion level must be one of 'codepoint', 'orthographic', or 'lexemic'", defaults,
       nullptr},
      {"bad locale", "DestinationLocale us\n", -1,
       "Locale must be one of 'cn', 'tw', 'hk', 'sg', or 'mo'", defaults, nullptr},
      {"bad script after a good path",
       "WordDictionary /w/%e.bin\nSourceScript tc\nSourceLocale tw\n", -1,
       "Script must be one of 'sc' or 'tc-tw'", defaults, "/w/LE.bin"},
      {"bad destination script", "ConversionLevel codepoint\nDestinationScript TC-TW\n", -1,
       "Script must be one of 'sc' or 'tc-tw'",
       with([](QD_Q7Q_InstanceOptions& o) { o.conversionLevel = QD_Q7Q_LEVEL_CODEPOINT; }),
       nullptr},
  };
  for (const OptionsFileCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new set for each case, because options and paths from an earlier file would otherwise
    // remain and blur what this file set.
    QD_Q7Q_OptionSet set;
    const std::string path = ScratchFile("options.txt", c.file);
    EXPECT_EQ(set.ReadAndSetOptions(path.c_str()), c.rc);
    EXPECT_EQ(Text(set.GetLastErrorString()), c.error);
    const QD_Q7Q_InstanceOptions& o = set.GetInstanceOptions();
    EXPECT_EQ(o.sourceLocale, c.options.sourceLocale);
    EXPECT_EQ(o.sourceScript, c.options.sourceScript);
    EXPECT_EQ(o.destinationLocale, c.options.destinationLocale);
    EXPECT_EQ(o.destinationScript, c.options.destinationScript);
    EXPECT_EQ(o.conversionLevel, c.options.conversionLevel);
    EXPECT_EQ(Text(set.GetSegmentationDictionary()), Text(c.segmentation));
  }

  QD_Q7Q_OptionSet set;
  // A return of 1 does not prove that a file was read: a path that cannot be opened also gives 1,
  // and only an empty or null path gives -1.
  EXPECT_EQ(set.ReadAndSetOptions("/d/SCTTCmpt_%e.bin"), 1); // unreadable: nothing set
  EXPECT_EQ(set.ReadAndSetOptions(""), -1);
  EXPECT_EQ(Text(set.GetLastErrorString()), "Invalid option file pathname.");
  EXPECT_EQ(set.ReadAndSetOptions(nullptr), -1);
  EXPECT_EQ(Text(set.GetLastErrorString()), "Invalid option file pathname.");
  // The %e is replaced wherever it stands in a value: in the middle, "a%eb" becomes "aLEb", and
  // alone it becomes "LE".
  const std::string mapped = ScratchFile(
      "paths.txt", "SimplifiedMappingDictionary a%eb\nTraditionalMappingDictionary %e\n");
  EXPECT_EQ(set.ReadAndSetOptions(mapped.c_str()), 1);
  // The text left by the two failed calls above is gone after a successful read, so it describes
  // the latest call only.
  EXPECT_EQ(Text(set.GetLastErrorString()), "");
  EXPECT_EQ(Text(set.GetSimplifiedConversionDictionary()), "aLEb");
  EXPECT_EQ(Text(set.GetTraditionalConversionDictionary()), "LE");
}

// At this level null from the three getters is normal and no sign of failure; IsValid is what
// tells whether the coordinator can be used.
TEST(Q7QCoordinator, LevelOneNeedsNothing) {
  QD_Q7Q_OptionSet set;
  set.SetConversionLevel(QD_Q7Q_LEVEL_CODEPOINT);
  set.SetSegmentationDictionary("/no/such/lexicon"); // never opened at level 1
  QD_Q7Q_Coordinator coordinator(set);
  EXPECT_TRUE(coordinator.IsValid());
  EXPECT_EQ(Text(coordinator.GetLastErrorString()), "");
  EXPECT_EQ(coordinator.GetAnalyzerCoordinator(), nullptr);
  EXPECT_EQ(coordinator.GetSimplifiedDictionary(), nullptr);
  EXPECT_EQ(coordinator.GetTraditionalDictionary(), nullptr);
}

// The rows fix the order of the checks. First all three paths must be given, in the order
// segmentation, simplified, traditional; the rows with "s" and "m" fail on a path that is not
// given, not on opening those names. Only then are the files loaded, in the same order, and
// loading stops at the first failure.
TEST(Q7QCoordinator, ReportsEachMissingResourceExactly) {
  const std::string lexicon = qdkyttest::LexiconFile("seg.bin", {u"中国", u"人民"});
  const std::string mapping = qdkyttest::MappingFile("map.bin", {{u"中国", u"中國", u""}});
  const std::string missing = "/no/such/dir/file_LE.bin";
  // An existing file with unusable content, as opposed to a missing one; both lead to the same
  // kind of message, with the path on its own line after a tab.
  const std::string garbage = ScratchFile("garbage.bin", std::string(64, 'x'));
  // seg, sc and tc only point into the strings above, which therefore have to outlive the table.
  struct Case {
    const char* seg;
    const char* sc;
    const char* tc;
    std::string error;
    bool analyzer, simplified, traditional;
  } cases[] = {
      {nullptr, nullptr, nullptr, "Segmentation dictionary is not specified", false, false, false},
      {nullptr, "m", "m", "Segmentation dictionary is not specified", false, false, false},
      {"s", nullptr, nullptr, "Simplified Chinese conversion dictionary is not specified", false,
       false, false},
      {"s", "m", nullptr, "Traditional Chinese conversion dictionary is not specified", false,
       false, false},
      {missing.c_str(), mapping.c_str(), mapping.c_str(),
       "Cannot create valid WUX coordinator with the dictionary\n\t" + missing, false, false,
       false},
      {lexicon.c_str(), missing.c_str(), mapping.c_str(),
       "Unable to load Simplified Chinese conversion dictionary\n\t" + missing, true, false, false},
      {lexicon.c_str(), mapping.c_str(), garbage.c_str(),
       "Unable to load Traditional Chinese conversion dictionary\n\t" + garbage, true, true, false},
      {lexicon.c_str(), mapping.c_str(), mapping.c_str(), "", true, true, true},
  };
  // Both levels need the same three resources and report the same texts, so every row runs at each
  // of them.
  for (QD_Q7Q_Level level : {QD_Q7Q_LEVEL_ORTHOGRAPHIC, QD_Q7Q_LEVEL_LEXEMIC}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.error);
      QD_Q7Q_OptionSet set;
      set.SetConversionLevel(level);
      set.SetSegmentationDictionary(c.seg);
      set.SetSimplifiedConversionDictionary(c.sc);
      set.SetTraditionalConversionDictionary(c.tc);
      QD_Q7Q_Coordinator coordinator(set);
      // Validity and error text go together: the coordinator is valid exactly when the text is
      // empty.
      EXPECT_EQ(coordinator.IsValid(), c.error.empty());
      EXPECT_EQ(Text(coordinator.GetLastErrorString()), c.error);
      // What was loaded before the failure stays reachable although the coordinator is invalid:
      // with a bad traditional file the analyzer coordinator and the simplified dictionary are
      // still there.
      EXPECT_EQ(coordinator.GetAnalyzerCoordinator() != nullptr, c.analyzer);
      EXPECT_EQ(coordinator.GetSimplifiedDictionary() != nullptr, c.simplified);
      EXPECT_EQ(coordinator.GetTraditionalDictionary() != nullptr, c.traditional);
    }
  }
}

TEST(WuxVersion, NumberTextAndCompatibility) {
  EXPECT_EQ(WUX_VersionNumber(), 0x07126403u);
  // The same number in decimal. Its upper three bytes, 0x07, 0x12 and 0x64, are the 7, 18 and 100
  // of the version text below.
  EXPECT_EQ(WUX_VersionNumber(), 118645763u);
  EXPECT_STREQ(WUX_VersionString(), "Version 7.18.100, Feb 10 2022 00:05:28");
  // The argument is not a number of the kind WUX_VersionNumber returns: that very value is
  // refused, as are 5 and 7, the neighbours of the one value accepted below.
  for (unsigned v : {0u, 5u, 7u, 0x07126403u}) EXPECT_FALSE(WUX_VersionIsCompatible(v)) << v;
  EXPECT_TRUE(WUX_VersionIsCompatible(6));
}

// The first unit of the array is the count and the text follows it without relying on a
// terminator. Null becomes "<null>", so a variant that could not be read differs from one that is
// present but empty.
std::u16string Counted(const std::unique_ptr<unsigned short[]>& array) {
  if (!array) return u"<null>";
  return std::u16string(array.get() + 1, array.get() + 1 + array[0]);
}

TEST(MappingDictionary, ReadsBothVariantsWithinTheEntry) {
  // A damaged value: its counts, 3 and 0xFFFF, claim 65,538 units, but only two follow. Reading by
  // the counts alone would run far beyond the data.
  std::string overstated = qdtest::Rook7Value16(3) + qdtest::Rook7Value16(0xFFFF);
  for (char16_t u : std::u16string(u"乾隆")) overstated += qdtest::Rook7Value16(u);
  qdtest::Rook7Writer::Options options;
  // Values are stored as runs of 16-bit units, the form Create accepts; the file with 4-byte
  // values at the end of this test is refused.
  options.value_kind = qdtest::Rook7Writer::ValueKind::kIndirect;
  options.value_size = 2;
  qdtest::Rook7Writer writer(options);
  writer.AddEntryPoint("main", {{u"万", qdtest::ZhMappingValue(u"萬", u"")},
                                {u"空", qdtest::ZhMappingValue(u"", u"")},
                                {u"软件", qdtest::ZhMappingValue(u"軟件", u"軟體")},
                                {u"二", ""},
                                {u"三", overstated}});
  const std::string path = ScratchFile("mapping_cases.bin", writer.Build());
  int result = 0;
  // The caller owns what Create returns. Success gives a pointer and 1, failure gives null and -1.
  std::unique_ptr<QD_MappingDictionary> dictionary(
      QD_MappingDictionary::Create(path.c_str(), result));
  ASSERT_EQ(result, 1);
  ASSERT_NE(dictionary, nullptr);
  EXPECT_EQ(dictionary->GetMetadataCount(), 0u);

  // An empty string here means an array with count 0, not a missing one; the entry 软件 has two
  // different texts, so swapped variants would be noticed.
  struct Case {
    std::u16string key;
    std::u16string orthographic, lexemic; // "<null>": the value does not hold them
  } cases[] = {
      {u"万", u"萬", u""},           {u"空", u"", u""},
      {u"软件", u"軟件", u"軟體"},   {u"二", u"<null>", u"<null>"}, // no value at all
      {u"三", u"<null>", u"<null>"},                                // counts beyond the image
  };
  for (const Case& c : cases) {
    QD_Dictionary::WordInfo info{};
    unsigned count = 1;
    // The lookup succeeds for all five keys, even those with no value or a damaged one. The value
    // is judged only when a variant is asked for, so a successful lookup does not promise a
    // non-null variant.
    ASSERT_TRUE(dictionary->FindExact(U(c.key), static_cast<unsigned>(c.key.size()), nullptr, &info,
                                      count, nullptr));
    const auto locale = static_cast<QD_Q7Q_Locale>(1);
    EXPECT_EQ(Counted(QD_MappingDictionary::GetOrthographic(info, locale)), c.orthographic);
    EXPECT_EQ(Counted(QD_MappingDictionary::GetLexemic(info, QD_Q7Q_LOCALE_HK)), c.lexemic);
  }
  // Both counts 0: two counted arrays holding just their count.
  QD_Dictionary::WordInfo info{};
  unsigned count = 1;
  ASSERT_TRUE(dictionary->FindExact(U(u"空"), 1, nullptr, &info, count, nullptr));
  auto o = QD_MappingDictionary::GetOrthographic(info, QD_Q7Q_LOCALE_CN);
  auto l = QD_MappingDictionary::GetLexemic(info, QD_Q7Q_LOCALE_CN);
  // Both pointers must be checked before the counts are read through them.
  ASSERT_TRUE(o && l);
  EXPECT_EQ(o[0], 0);
  EXPECT_EQ(l[0], 0);
  // A record no mapping dictionary filled is not read.
  QD_Dictionary::WordInfo foreign{};
  // A well-formed value with counts 1 and 0 and one unit after them. The rest of the record is
  // zero, so the null result shows that a value pointer alone is not enough for GetOrthographic to
  // read it.
  const unsigned short value[] = {1, 0, 0x842C};
  foreign.value = value;
  EXPECT_EQ(QD_MappingDictionary::GetOrthographic(foreign, QD_Q7Q_LOCALE_CN), nullptr);

  // result still holds 1 from the first Create, so the -1 checked next was written by this call.
  // The null return leaves nothing to free.
  EXPECT_EQ(QD_MappingDictionary::Create("/no/such/file", result), nullptr);
  EXPECT_EQ(result, -1);
  qdtest::Rook7Writer fixedWriter; // values of 4 bytes, not of 16-bit units
  fixedWriter.AddEntryPoint("main", {{u"万", qdtest::Rook7Value32(0x842C)}});
  const std::string fixed = ScratchFile("fixed4.bin", fixedWriter.Build());
  EXPECT_EQ(QD_MappingDictionary::Create(fixed.c_str(), result), nullptr);
  EXPECT_EQ(result, -1);
}

TEST(MappingDictionary, ExceptionFormatsThePath) {
  DictionaryException e("Mapping Dictionary: error reading dictionary '%s'", "/d/x_LE.bin");
  EXPECT_STREQ(e.what(), "Mapping Dictionary: error reading dictionary '/d/x_LE.bin'");
  const std::string longPath(3000, 'p');
  DictionaryException cut("Mapping Dictionary: error reading dictionary '%s'", longPath.c_str());
  // The message is cut without an error at 1023 characters. The text before the path takes 46 of
  // them, so 977 of the 3000 path characters remain and the closing quote is lost.
  EXPECT_EQ(std::strlen(cut.what()), 1023u);
}

} // namespace
