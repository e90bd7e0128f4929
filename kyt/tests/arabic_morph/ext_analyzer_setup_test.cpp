// Setting up the extended analyzer: its directory, the opening of every
// file with the codes and messages of each failure, the files it is not
// asked for, its open error and the constants of its filters.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "arabic_morph/arab_pos.h"
#include "arabic_morph/ext_morph_analyzer.h"
#include "arabic_morph/ext_tarn_constants.h"
#include "arabic_morph_fixtures.h"

namespace {

using namespace arabic_morph_test;
using ext_tarn::ExtMorphAnalyzer;
using ext_tarn::ExtMorphAnalyzerOpenError;
using qdtest::ArabicKind;

// The only spelling Lexicon gives a stem. Its three letters are what the stem's single segment of
// length 3 covers.
const std::u16string kKtb = u"\u0643\u062A\u0628";

// The smallest lexicon that still yields an analysis: an empty prefix, one stem and an empty
// suffix. The stem carries a vocalised form, a gloss, a lemma and a root, so each extra dictionary
// has something to hold.
qdtest::ArabicLexicon Lexicon() {
  qdtest::ArabicLexicon lex;
  lex.Add(ArabicKind::kPrefix, u"", {{1}});
  lex.Add(ArabicKind::kStem, kKtb,
          {{20, {{3, 0x0618}}, u"\u0643\u064F\u062A\u064F\u0628", u"books", u"kitAb", u"ktb"}});
  lex.Add(ArabicKind::kSuffix, u"", {{30}});
  // A reading needs all three pairs allowed: prefix with stem (third argument 1), prefix with
  // suffix (4) and stem with suffix (2). Here 1, 20 and 30 are the categories given above.
  lex.Allow(1, 20, 1);
  lex.Allow(1, 30, 4);
  lex.Allow(20, 30, 2);
  return lex;
}

// A written directory, less the files named.
struct Directory {
  // Both members are built before the body runs, so the directory exists and the writer holds the
  // lexicon when the files are written.
  explicit Directory(const std::vector<std::string>& skip = {},
                     qdtest::ArabicWriterOptions options = {})
      : writer(Lexicon(), options) {
    writer.WriteDirectory(dir.path(), skip);
  }
  // Joins with a slash, as the analyzer does for a path without a separator at its end, so the
  // result can be compared with the path in an error message.
  std::string Path(const std::string& name) const { return dir.path() + "/" + name; }
  qdtest::TempDir dir;
  qdtest::ArabicDictionaryWriter writer;
};

// The error OpenDictionaries throws; none when it opens.
std::optional<ExtMorphAnalyzerOpenError> OpenError(ExtMorphAnalyzer& a) {
  // A return other than 1 without a throw is recorded as a test failure here, yet the caller still
  // gets an empty optional.
  try {
    EXPECT_EQ(a.OpenDictionaries(), 1);
  } catch (const ExtMorphAnalyzerOpenError& e) {
    // Returns a copy, since the thrown object ends with the handler; the copy has to own its
    // message.
    return e;
  }
  return std::nullopt;
}

TEST(ExtAnalyzerSetup, DictionaryPathname) {
  const struct {
    const char* given;
    const char* kept;
  } cases[] = {{"", ""},        {nullptr, ""},    {"dir\\", "dir\\"},
               {"dir", "dir/"}, {"dir/", "dir/"}, {"/", "/"}};
  for (const auto& c : cases) {
    ExtMorphAnalyzer a;
    // An earlier path is set first, so the empty and null cases show that the call clears the old
    // value and does not merely leave a fresh one empty.
    a.SetDictionaryPathname("earlier");
    a.SetDictionaryPathname(c.given);
    // A slash is added only where the path ends in no separator: "dir" becomes "dir/", while
    // "dir\" and "/" stay as given.
    EXPECT_EQ(a.m_DictionaryPath, c.kept) << (c.given ? c.given : "null");
  }
  // No directory: the files are looked for by their bare names.
  ExtMorphAnalyzer a;
  a.SetDictionaryPathname("");
  const auto error = OpenError(a);
  ASSERT_TRUE(error);
  // The prefix file is the first one reported. This relies on the working directory of the test
  // holding no file of that name.
  EXPECT_EQ(error->code, -102);
  EXPECT_STREQ(error->message, "A required file could not be found or opened: dictPrefixes-LE.bin");
}

TEST(ExtAnalyzerSetup, OpensADirectory) {
  Directory d;
  const struct {
    bool glosses, vocalizations, lemmas, roots;
  } wants[] = {{true, true, true, true}, {true, true, false, false}, {false, false, true, false}};
  // The flags go to the constructor in the order glosses, vocalizations, lemmas, roots. Each must
  // reach the base analyzer, and it alone decides whether the matching extra dictionary is in the
  // bundle.
  for (const auto& w : wants) {
    ExtMorphAnalyzer a(w.glosses, w.vocalizations, w.lemmas, w.roots);
    a.SetDictionaryPathname(d.dir.path().c_str());
    ASSERT_FALSE(OpenError(a));
    ASSERT_NE(a.m_BaseAnalyzer, nullptr);
    ASSERT_NE(a.m_Bundle, nullptr);
    const tarn::MorphAnalyzer& base = *a.m_BaseAnalyzer;
    EXPECT_EQ(base.flags, 0x3);
    EXPECT_EQ(base.want_glosses, w.glosses);
    EXPECT_EQ(base.want_vocalizations, w.vocalizations);
    EXPECT_EQ(base.want_lemmas, w.lemmas);
    EXPECT_EQ(base.want_roots, w.roots);
    using arab_dictionary::DictBundle;
    EXPECT_EQ(a.m_Bundle->GetExtDict(DictBundle::GLOSSES) != nullptr, w.glosses);
    EXPECT_EQ(a.m_Bundle->GetExtDict(DictBundle::VOCALIZATIONS) != nullptr, w.vocalizations);
    EXPECT_EQ(a.m_Bundle->GetExtDict(DictBundle::LEMMAS) != nullptr, w.lemmas);
    EXPECT_EQ(a.m_Bundle->GetExtDict(DictBundle::ROOTS) != nullptr, w.roots);
    std::vector<arab::analysis_result> results;
    base.AnalyzeToken(Q(kKtb), results);
    // Stops the test before results[0] is read if the word had no reading.
    ASSERT_EQ(results.size(), 1u);
    qd_ustring lemma;
    base.ReturnLemma(results[0], lemma);
    // The stem has a lemma in every round, but without the lemma dictionary the returned string is
    // empty, as in the second row.
    EXPECT_EQ(U(lemma), w.lemmas ? u"kitAb" : u"");
  }
  // The constructors' wants.
  EXPECT_TRUE(ExtMorphAnalyzer().m_WantRoots);
  // Only the first two wants are given; lemmas and roots default to true.
  ExtMorphAnalyzer two(false, true);
  EXPECT_FALSE(two.m_WantGlosses);
  EXPECT_TRUE(two.m_WantVocalizations && two.m_WantLemmas && two.m_WantRoots);
  two.SetWants(true, false);
  EXPECT_TRUE(two.m_WantGlosses);
  EXPECT_FALSE(two.m_WantVocalizations);
}

TEST(ExtAnalyzerSetup, EveryMissingFile) {
  const struct {
    const char* file;
    // Whether the prefix dictionary is still loaded after the failure. It is false only where the
    // prefix file itself is missing: a later failure does not unload it, though no bundle or base
    // analyzer is made.
    bool prefixes_loaded;
  } cases[] = {
      {"dictPrefixes-LE.bin", false},     {"dictStems-LE.bin", true},
      {"dictSuffixes-LE.bin", true},      {"dictGlosses-LE.bin", true},
      {"dictVocalizations-LE.bin", true}, {"dictLemmas-LE.bin", true},
      {"dictRoots-LE.bin", true},         {"compat_table-LE.bin", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Directory d({c.file});
    ExtMorphAnalyzer a;
    a.SetDictionaryPathname(d.dir.path().c_str());
    const auto error = OpenError(a);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, -102);
    EXPECT_EQ(std::string(error->message),
              "A required file could not be found or opened: " + d.Path(c.file));
    EXPECT_EQ(a.m_PrefixDict.context() != nullptr, c.prefixes_loaded);
    EXPECT_EQ(a.m_Bundle, nullptr);
    EXPECT_EQ(a.m_BaseAnalyzer, nullptr);
  }
  // Files not asked for are neither looked for nor opened.
  Directory d({"dictGlosses-LE.bin", "dictLemmas-LE.bin"});
  // The two wants turned off, glosses and lemmas, are those whose files were left out, so opening
  // must succeed.
  ExtMorphAnalyzer a(false, true, false, true);
  a.SetDictionaryPathname(d.dir.path().c_str());
  EXPECT_FALSE(OpenError(a));
  EXPECT_NE(a.m_BaseAnalyzer, nullptr);
}

TEST(ExtAnalyzerSetup, FailuresOfTheReaders) {
  qdtest::ArabicWriterOptions disagreeing;
  // Without this switch the stamps below would not be the ones asked for. Only the second row
  // differs, in its middle value, and the expected message shows that this row belongs to the
  // glosses.
  disagreeing.custom_extinfo_stamps = true;
  disagreeing.extinfo_stamps = {{{20240101, 20240102, 20240103},
                                 {20240101, 20249999, 20240103},
                                 {20240101, 20240102, 20240103},
                                 {20240101, 20240102, 20240103}}};
  qdtest::ArabicWriterOptions old_version;
  // The version applies to the main dictionaries, and the prefixes are loaded first, so they are
  // the ones named in the error.
  old_version.data_version = 1;
  const std::string in_use =
      ": This new database is not operable (incorrect release or version) with the ones already "
      "in use.";
  const struct {
    const char* what;
    qdtest::ArabicWriterOptions options;
    const char* file; // replaced by `bytes` when set
    std::string bytes;
    int code;
    // The character @ stands for the directory, which is known only once the temporary directory
    // exists.
    std::string message; // after "Extended TARN: unable to "
  } cases[] = {
      {"gloss stamps disagree", disagreeing, nullptr, "", -157,
       "Set Glosses with file @dictGlosses-LE.bin" + in_use},
      {"main dictionaries of another data version", old_version, nullptr, "", -160,
       "Load Prefixes with file @dictPrefixes-LE.bin: The dictionary data in this file is not in "
       "the version required by this version of the Arabic analyzer."},
      {"vocalisations that are not one",
       {},
       "dictVocalizations-LE.bin",
       std::string(400, 'x'),
       -52,
       "Load Vocalizations with file @dictVocalizations-LE.bin: This file is not in the correct "
       "and expected format."},
      {"a table of no square size",
       {},
       "compat_table-LE.bin",
       std::string(101, '\1'),
       -52,
       "SetCompatTable with file @compat_table-LE.bin: This file is not in the correct and "
       "expected format."},
      {"roots that cannot be mapped",
       {},
       "dictRoots-LE.bin",
       "",
       -1,
       "Load Roots with file @dictRoots-LE.bin: code -1."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Directory d({}, c.options);
    // Overwrites a well-formed file after the directory is complete. The table of 101 bytes cannot
    // be square, since 10 x 10 is 100 and 11 x 11 is 121. The empty roots file does exist, so the
    // result is -1 from the reader and not the -102 of a missing file.
    if (c.file) d.dir.write(c.file, c.bytes);
    ExtMorphAnalyzer a;
    a.SetDictionaryPathname(d.dir.path().c_str());
    const auto error = OpenError(a);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, c.code);
    std::string expected = "Extended TARN: unable to " + c.message;
    // Replaces the first @ only, so each message must hold exactly one.
    expected.replace(expected.find('@'), 1, d.dir.path() + "/");
    EXPECT_EQ(std::string(error->message), expected);
    EXPECT_EQ(a.m_Bundle, nullptr);
    EXPECT_EQ(a.m_BaseAnalyzer, nullptr);
  }
}

TEST(ExtAnalyzerSetup, CheckResultTexts) {
  ExtMorphAnalyzer a;
  // 1 is the only code tried here that passes; 0 counts as a failure below, like the negative
  // codes.
  EXPECT_NO_THROW(a.CheckResult("Step", "p", 1));
  const struct {
    // The lowest int is written as a subtraction because 2147483648 does not fit an int. It checks
    // that the longest code is printed whole.
    int code;
    const char* ending;
  } cases[] = {{-1, ": code -1."}, {0, ": code 0."}, {-2147483647 - 1, ": code -2147483648."}};
  for (const auto& c : cases) {
    try {
      a.CheckResult("Step", "p", c.code);
      // Reached only if nothing was thrown; without it a missing exception would go unnoticed.
      ADD_FAILURE() << "no throw for " << c.code;
    } catch (const ExtMorphAnalyzerOpenError& e) {
      EXPECT_EQ(e.code, c.code);
      EXPECT_EQ(std::string(e.message),
                std::string("Extended TARN: unable to Step with file p") + c.ending);
    }
  }
}

TEST(ExtAnalyzerSetup, UnopenedAnalyzerAndOpenErrorCopies) {
  { ExtMorphAnalyzer never_opened(true, true, true, true); }
  // Declared outside the block so that it outlives both the original error and the string its text
  // came from.
  std::optional<ExtMorphAnalyzerOpenError> copy;
  {
    const std::string text = "message " + std::string(100, 'm');
    ExtMorphAnalyzerOpenError original(-7, text.c_str());
    copy.emplace(original);
    ExtMorphAnalyzerOpenError assigned(0, "other");
    assigned = original;
    const ExtMorphAnalyzerOpenError& self = assigned;
    // Assigning an error to itself must keep the text; releasing the old message before copying
    // the new one would lose it.
    assigned = self;
    EXPECT_STREQ(assigned.message, text.c_str());
  }
  // The original and its text are gone; the copy owns its own.
  EXPECT_EQ(copy->code, -7);
  EXPECT_EQ(std::string(copy->message), "message " + std::string(100, 'm'));
  // A null message is kept as an empty string, so readers of the member need no null check.
  const ExtMorphAnalyzerOpenError empty(-1, nullptr);
  EXPECT_STREQ(empty.message, "");
}

TEST(ExtAnalyzerSetup, FilterConstants) {
  std::vector<uint16_t> flagged;
  // Entry i of the table stands for the code 0x0600 + i, so the flagged codes come out in
  // ascending order.
  for (size_t i = 0; i < ext_tarn::PPNV().size(); ++i)
    if (ext_tarn::PPNV()[i]) flagged.push_back(static_cast<uint16_t>(0x0600 + i));
  std::vector<uint16_t> expected(std::begin(ar_pos::PersonalPronounSuffixes),
                                 std::end(ar_pos::PersonalPronounSuffixes));
  // The source list may be in another order, so it is sorted to match. A code listed twice would
  // make the comparison fail.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(flagged, expected);
  EXPECT_EQ(flagged.size(), 43u);
  // By their names: the possessive and object pronoun suffixes.
  for (uint16_t code : flagged) {
    const std::string name = ar_pos::pos_names[code - 0x0600];
    // The first test accepts the name only if it starts with the prefix; the second finds its text
    // at any position.
    EXPECT_TRUE(name.rfind("POSS_PRON_", 0) == 0 || name.find("SUFF_DO:") != std::string::npos)
        << name;
  }
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(ext_tarn::Ayo)),
            u"\u064E\u064A\u0652");
  // The length leaves out the terminating zero, on which the string built above depends to find
  // its end.
  EXPECT_EQ(ext_tarn::lenAyo, 3u);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(ext_tarn::Atayo)),
            u"\u064E\u062A\u064E\u064A\u0652");
  EXPECT_EQ(ext_tarn::lenAtayo, 5u);
}

} // namespace
