// Opening a whole dictionary directory in one call: every missing file is
// reported with its code and message, and nothing opened before it stays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arabic_morph_fixtures.h"
#include "qd_log.h"

namespace {

using namespace arabic_morph_test;

// Collects what the error channel logs while the object lives, then puts the earlier channel state
// back. Its own address is registered as the sink's context, so it must not be copied or moved
// while in use.
struct LogCapture {
  // The state is saved before the channel is replaced, or the destructor would restore the capture
  // itself.
  LogCapture() : saved(QD_Log::SaveChannelState()) {
    QD_Log::NewChannel(QD_Log::kErrorChannel, this, &LogCapture::Sink);
    QD_Log::UnmuteChannel(QD_Log::kErrorChannel);
  }
  ~LogCapture() { QD_Log::RestoreChannelState(saved); }
  static void Sink(void* context, int channel, const char* text) {
    // Puts the channel number in front, which is why the expected lines start with "1:".
    static_cast<LogCapture*>(context)->lines.push_back(std::to_string(channel) + ":" + text);
  }
  void* saved;
  std::vector<std::string> lines;
};

// No pairs are allowed, since these tests open dictionaries and look up a stem but never analyse a
// word.
qdtest::ArabicLexicon Lexicon() {
  qdtest::ArabicLexicon lex;
  lex.Add(qdtest::ArabicKind::kPrefix, u"", {{1}});
  lex.Add(qdtest::ArabicKind::kStem, u"\u0628\u0627\u0628", {{2, {{3, 0x0618}}, u"b"}});
  lex.Add(qdtest::ArabicKind::kSuffix, u"", {{3}});
  return lex;
}

TEST(ArabicGetDictionaries, EachMissingFileIsReported) {
  const struct {
    const char* skip;
    int code;
    // The texts differ in where the full stop, code and line break stand, and they are compared
    // whole, so these differences must be kept.
    const char* message; // with %s for the path, the code appended
  } cases[] = {
      {"dictPrefixes-LE.bin", -100, "ARAB: Prefix Dictionary '%s' unloadable (-100)."},
      {"dictStems-LE.bin", -100, "ARAB: Stem Dictionary '%s' unloadable. (-100)"},
      {"dictSuffixes-LE.bin", -100, "ARAB: Suffix Dictionary '%s' unloadable. (-100)\n"},
      {"compat_table-LE.bin", -102, "ARAB: Compatibility Table '%s' unloadable. (-102)\n"},
      {"dictVocalizations-LE.bin", -1, "ARAB: Vocalizations Table '%s' unloadable. (-1)\n"},
  };
  qdtest::ArabicDictionaryWriter writer(Lexicon());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skip);
    qdtest::TempDir dir;
    writer.WriteDirectory(dir.path(), {c.skip});
    std::string base = c.skip;
    // "dictStems-LE.bin" has 16 characters and loses 7, leaving "dictStems", the base name that
    // build_dict_path takes.
    base = base.substr(0, base.size() - 7); // "-LE.bin"
    const std::string path = build_dict_path(dir.path(), base);
    char expected[512];
    std::snprintf(expected, sizeof expected, c.message, path.c_str());

    LogCapture log;
    // Marker addresses that are never dereferenced. They show that a failure leaves both output
    // arguments untouched; starting from null could not tell that from a reset to null.
    auto* bundle = reinterpret_cast<arab_dictionary::DictBundle*>(0x1);
    auto* table = reinterpret_cast<arab_dictionary::CompatTable*>(0x2);
    EXPECT_EQ(arab::MorphAnalyzer::GetDictionaries(dir.path(), bundle, table), c.code);
    EXPECT_EQ(bundle, reinterpret_cast<arab_dictionary::DictBundle*>(0x1));
    EXPECT_EQ(table, reinterpret_cast<arab_dictionary::CompatTable*>(0x2));
    // The dictionary engine logs its own reason first for the main files.
    ASSERT_FALSE(log.lines.empty());
    // Only the last line is compared, because other lines may come before it.
    EXPECT_EQ(log.lines.back(), std::string("1:") + expected);
  }
}

TEST(ArabicGetDictionaries, StampsThatDoNotMatch) {
  qdtest::ArabicWriterOptions options;
  options.custom_extinfo_stamps = true;
  // Row 0 belongs to the vocalizations, as the expected message shows. The last stamp, 7, is the
  // one that disagrees.
  options.extinfo_stamps[0] = {20240101, 20240102, 7};
  qdtest::ArabicDictionaryWriter writer(Lexicon(), options);
  qdtest::TempDir dir;
  writer.WriteDirectory(dir.path());
  LogCapture log;
  arab_dictionary::DictBundle* bundle = nullptr;
  arab_dictionary::CompatTable* table = nullptr;
  EXPECT_EQ(arab::MorphAnalyzer::GetDictionaries(dir.path(), bundle, table), -157);
  EXPECT_EQ(bundle, nullptr);
  EXPECT_EQ(table, nullptr);
  // Every file loads here and only the adding fails, so there is a single line.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0], "1:ARAB: Vocalizations Table '" +
                              build_dict_path(dir.path(), "dictVocalizations") +
                              "' can't be added to dict bundle. (-157)\n");
}

TEST(ArabicGetDictionaries, ACompleteDirectoryIsHandedOver) {
  qdtest::ArabicDictionaryWriter writer(Lexicon());
  qdtest::TempDir dir;
  writer.WriteDirectory(dir.path());
  LogCapture log;
  arab_dictionary::DictBundle* bundle = nullptr;
  arab_dictionary::CompatTable* table = nullptr;
  ASSERT_EQ(arab::MorphAnalyzer::GetDictionaries(dir.path(), bundle, table), 1);
  EXPECT_TRUE(log.lines.empty());
  ASSERT_NE(bundle, nullptr);
  ASSERT_NE(table, nullptr);
  // 100 is the size the writer gives when the lexicon sets none.
  EXPECT_EQ(table->GetSize(), 100u);
  ASSERT_NE(bundle->GetExtDict(arab_dictionary::DictBundle::VOCALIZATIONS), nullptr);
  // This call loads the vocalizations but not the glosses.
  EXPECT_EQ(bundle->GetExtDict(arab_dictionary::DictBundle::GLOSSES), nullptr);
  arab_dictionary::DictionaryEntry e;
  EXPECT_TRUE(bundle->stems->Lookup(P(u"\u0628\u0627\u0628"), 3, e));
  // The caller frees everything (the sanitizer build reports any leak).
  bundle->DeleteAllDictionaries();
  delete bundle;
  delete table;
}

} // namespace
