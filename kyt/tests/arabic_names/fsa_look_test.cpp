// The grammar dictionary: decoding its values, direct and grammar hits,
// entries by number, the set-up errors and damaged values.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arabic_model_writers.h"
#include "arabic_names/fsa_look.h"
#include "arabic_names_text.h"
#include "temp_dir.h"

namespace {

using arabicnamestest::S;
using arabicnamestest::U;

// A comparable copy of one lookup result. Weights are compared exactly, which suits the weights
// used here, such as 1.0, 0.5 and 0.25.
struct Hit {
  std::u16string text;
  double weight;
  bool operator==(const Hit& o) const { return text == o.text && weight == o.weight; }
};

// Lets the test framework print a mismatch. The text itself is UTF-16, which a narrow stream does
// not print as characters, so its length stands in.
std::ostream& operator<<(std::ostream& out, const Hit& h) {
  return out << h.text.size() << " units, weight " << h.weight;
}

// Open writes an image to a temporary file and loads it, and Hits turns a lookup into comparable
// values. Every Open uses the same file name, so the tests finish with one dictionary before they
// open the next.
class GrammarDictionary : public testing::Test {
 protected:
  std::unique_ptr<Q3_FSALook> Open(const std::string& image) {
    const std::string path = dir_.write("vole-LE.bin", image);
    // The preset text shows in the failure message if Create returns null without writing a
    // reason.
    char error[256] = "untouched";
    std::unique_ptr<Q3_FSALook> lookup(Q3_FSALook::Create(path.c_str(), error, sizeof error, ""));
    EXPECT_NE(lookup, nullptr) << error;
    return lookup;
  }
  static std::vector<Hit> Hits(const Q3_FSALook& lookup, std::u16string_view key) {
    std::vector<FSALook_Result> results;
    const int n = lookup.Lookup(U(key), results);
    // The returned number must match the size of the list, which starts empty here.
    EXPECT_EQ(n, static_cast<int>(results.size()));
    std::vector<Hit> out;
    for (const FSALook_Result& r : results) out.push_back({S(r.text), r.weight});
    return out;
  }
  qdtest::TempDir dir_;
};

TEST_F(GrammarDictionary, ValuesDecodeIntoTheirTexts) {
  // 50 = two texts; 49 = one unit "a"; 50 = two units "bc".
  auto lookup = Open(qdtest::RawGrammarDictionary({{u"k", {50, 49, u'a', 50, u'b', u'c', 0}}}));
  std::vector<qd_ustring> texts{U(u"kept")};
  // The result is the size of the whole list, not the number of texts added: one kept text plus
  // two decoded ones makes 3. LookupCore appends and does not clear.
  EXPECT_EQ(lookup->LookupCore(U(u"k"), texts), 3);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(S(texts[1]), u"a");
  EXPECT_EQ(S(texts[2]), u"bc");
  // A missing key returns 0 even though the list passed in already holds three texts.
  EXPECT_EQ(lookup->LookupCore(U(u"missing"), texts), 0);
  EXPECT_EQ(lookup->R7WordCount(), 1);
}

TEST_F(GrammarDictionary, DirectAndGrammarHits) {
  const std::vector<qdtest::GrammarEntry> entries = {
      {u"ali", {u"\u0639\u0644\u064A", u"\u0622\u0644\u064A"}},
      {u"yusuf", {u"\u064A\u0648\u0633\u0641"}},
      {u"yusif", {u"\u064A\u0648\u0633\u0641", u"\u064A\u0648\u0633\u064A\u0641"}},
  };
  {
    SCOPED_TRACE("no grammar: the entry's texts in order, weight 1");
    auto lookup = Open(qdtest::GrammarDictionary(entries));
    EXPECT_EQ(Hits(*lookup, u"ali"),
              (std::vector<Hit>{{u"\u0639\u0644\u064A", 1.0}, {u"\u0622\u0644\u064A", 1.0}}));
    EXPECT_TRUE(Hits(*lookup, u"yousuf").empty());
    // The stale element proves that the dump empties its output even when there is no grammar to
    // produce variants.
    std::vector<FSALook_Result> dump{{U(u"stale"), 1.0}};
    lookup->ExtDumpDigVariants(U(u"ali"), dump);
    EXPECT_TRUE(dump.empty());
  }
  {
    SCOPED_TRACE("a grammar under which the key also reads as itself");
    // The direct hits come first at weight 1, then the same texts again at 0.5 through the
    // grammar. Nothing is merged across the two groups, hence four hits.
    auto lookup = Open(qdtest::GrammarDictionary(entries, u"a->a.5"));
    EXPECT_EQ(Hits(*lookup, u"ali"), (std::vector<Hit>{{u"\u0639\u0644\u064A", 1.0},
                                                       {u"\u0622\u0644\u064A", 1.0},
                                                       {u"\u0639\u0644\u064A", 0.5},
                                                       {u"\u0622\u0644\u064A", 0.5}}));
  }
  {
    SCOPED_TRACE("a key without an entry: each text once, with its best reading's weight");
    // Read as yusuf the key weighs 1.0, read as yusif 0.25. Both entries hold the first text, so
    // it is kept once at 1.0, while the second text belongs to yusif alone and keeps 0.25.
    auto lookup = Open(qdtest::GrammarDictionary(entries, u"ou=>u&u->u|o.5&i->u.25|i.75"));
    // "yousuf" reads as yusuf (1.0, 0.5 by o->u ...) and yusif (0.25).
    EXPECT_EQ(Hits(*lookup, u"yousuf"),
              (std::vector<Hit>{{u"\u064A\u0648\u0633\u0641", 1.0},
                                {u"\u064A\u0648\u0633\u064A\u0641", 0.25}}));
    std::vector<FSALook_Result> dump;
    // The variants are spellings, not dictionary hits: neither bu nor bi has an entry, yet both
    // are listed with their weights.
    lookup->ExtDumpDigVariants(U(u"bu"), dump);
    ASSERT_EQ(dump.size(), 2u);
    EXPECT_EQ(S(dump[0].text), u"bu");
    EXPECT_DOUBLE_EQ(dump[0].weight, 1.0);
    EXPECT_EQ(S(dump[1].text), u"bi");
    EXPECT_DOUBLE_EQ(dump[1].weight, 0.25);
  }
  {
    SCOPED_TRACE("the one-argument form starts afresh");
    auto lookup = Open(qdtest::GrammarDictionary(entries));
    // The entry ali has two texts, so a call that added to the earlier results would leave three
    // instead of one.
    lookup->Lookup(U(u"ali"));
    EXPECT_EQ(lookup->Lookup(U(u"yusuf")), 1);
    EXPECT_EQ(lookup->results.size(), 1u);
  }
}

TEST_F(GrammarDictionary, EntriesByNumber) {
  auto lookup = Open(qdtest::GrammarDictionary({{u"a", {u"x"}}, {u"b", {u"y", u"zz"}}}, u"b->c"));
  // The grammar's entry number and the lookup that yields an entry number are reached through the
  // implementation class.
  auto* imp = dynamic_cast<R7LImp*>(lookup.get());
  ASSERT_NE(imp, nullptr);
  ASSERT_GE(imp->grammarIndex, 0);
  const unsigned short* value = nullptr;
  int b = -1;
  ASSERT_TRUE(imp->LookupR7(U(u"b"), value, b));

  qd_ustring whole = U(u"kept");
  lookup->R7GetWholeRHSN(b, whole);
  // This is the raw value, counts and lengths included, each stored with 48 added. It replaces the
  // previous content.
  EXPECT_EQ(S(whole), (std::u16string{50, 49, u'y', 50, u'z', u'z'}));
  std::vector<qd_ustring> texts{U(u"stale")};
  lookup->R7GetRHSCompN(b, texts);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(S(texts[1]), u"zz");

  // The grammar's own entry, and numbers outside the dictionary, give
  // nothing and change nothing.
  for (int entry : {imp->grammarIndex, -1, 3, 1 << 30}) {
    whole = U(u"kept");
    lookup->R7GetWholeRHSN(entry, whole);
    EXPECT_EQ(S(whole), u"kept") << entry;
    texts = {U(u"stale")};
    lookup->R7GetRHSCompN(entry, texts);
    // The two calls treat a bad number differently: the raw form leaves its argument as it was,
    // the decoded form empties the list.
    EXPECT_TRUE(texts.empty()) << entry;
  }
}

TEST_F(GrammarDictionary, SetUpErrorsAreWrittenIntoTheBuffer) {
  const std::string missing = dir_.path() + "/absent-LE.bin";
  char error[200];
  EXPECT_EQ(Q3_FSALook::Create(missing.c_str(), error, sizeof error, nullptr), nullptr);
  EXPECT_EQ(std::string(error),
            "The Rook7 dictionary file does not exist or is not accessible: " + missing);

  const std::string junk = dir_.write("junk-LE.bin", std::string(64, 'x'));
  EXPECT_EQ(Q3_FSALook::Create(junk.c_str(), error, sizeof error, nullptr), nullptr);
  const std::string text(error);
  // Only the text around the numeric code is checked, so the code itself may vary.
  EXPECT_EQ(text.rfind("Cannot open Rook7 dictionary " + junk + ": QD_code(", 0), 0u) << text;
  EXPECT_EQ(text.back(), ')');

  // A small buffer takes what fits before its terminating zero.
  char small[8];
  // The filler makes a missing terminating zero visible. Eight bytes hold seven characters of the
  // message and the zero.
  std::memset(small, '#', sizeof small);
  EXPECT_EQ(Q3_FSALook::Create(missing.c_str(), small, sizeof small, nullptr), nullptr);
  EXPECT_EQ(std::string(small), "The Roo");
}

TEST_F(GrammarDictionary, DamagedValuesStopAtTheEndOfTheImage) {
  // Counts and lengths far beyond what the value and the image hold: the
  // texts that fit are kept, nothing is read past the image.
  const std::u16string huge = {static_cast<char16_t>(48 + 5), 49, u'a', 0xFFFF};
  auto lookup = Open(qdtest::RawGrammarDictionary({{u"z", huge}}));
  std::vector<qd_ustring> texts;
  lookup->LookupCore(U(u"z"), texts);
  ASSERT_GE(texts.size(), 1u);
  EXPECT_EQ(S(texts[0]), u"a");
  // A length below its offset of 48 ends the list.
  auto below = Open(qdtest::RawGrammarDictionary({{u"z", {50, 49, u'a', 10, u'b'}}}));
  // Without this the text from the first dictionary would be counted too, because LookupCore
  // appends.
  texts.clear();
  below->LookupCore(U(u"z"), texts);
  EXPECT_EQ(texts.size(), 1u);
}

} // namespace
