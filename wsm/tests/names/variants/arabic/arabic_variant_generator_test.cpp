// The Arabic romanisation variants: the worked names in enumeration order,
// the node rules (each shown on a small Arabic text), the generator's
// ending rules and flags, the Latin match, a property over generated
// vocalised names, and look-ahead at the end of the text.
#include "names/variants/arabic/arabic_variant_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using QDNM::ANVNode;
using QDNM::ArabicVariantGeneratorBase;
using QDNM::ArabicVariantGeneratorImplementation;
using QDNM::ArabicVariantProducer;

// Collects the variants, one string per Output.
class CollectingProducer : public ArabicVariantProducer {
 public:
  // Appends, since one variant may arrive in several pieces; Output marks its end. The length is
  // passed on, so the piece need not end in a NUL.
  void Produce(const char* text, int length) override { current_.append(text, length); }
  void Output() override {
    // An empty variant is stored too. Tests that count variants or expect "" depend on it.
    variants_.push_back(current_);
    current_.clear();
  }
  const std::vector<std::string>& variants() const { return variants_; }

 private:
  std::string current_;
  std::vector<std::string> variants_;
};

// The enumeration protocol; stops after `limit` variants.
std::vector<std::string> Enumerate(ArabicVariantGeneratorBase& g, size_t limit = 1000000) {
  // The generator already stands on its first variant after Generate, so the loop reports before
  // it steps and returns at least one string. The limit is tested before Next is called: when it
  // is reached, the generator stays on the variant last reported. When Next returns false instead,
  // the generator has wrapped round to its first variant.
  CollectingProducer producer;
  do {
    g.Report(producer);
    producer.Output();
  } while (producer.variants().size() < limit && g.Next());
  return producer.variants();
}

std::vector<std::string> Variants(std::u16string_view text, unsigned flags = 0) {
  ArabicVariantGeneratorImplementation g;
  // A string_view need not end in a NUL, but Generate gets no length and reads up to one. The copy
  // supplies it and lives until the enumeration is done.
  std::u16string copy(text);
  g.Generate(reinterpret_cast<const unsigned short*>(copy.c_str()), flags);
  return Enumerate(g);
}

bool Has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

size_t CountOf(const std::vector<std::string>& v, const std::string& s) {
  return static_cast<size_t>(std::count(v.begin(), v.end(), s));
}

// Arabic letters and marks by name, for readable texts.
constexpr char16_t HAMZA = 0x0621, ALEF = 0x0627, BEH = 0x0628, MARBUTA = 0x0629, TEH = 0x062A,
                   JEEM = 0x062C, HAH = 0x062D, DAL = 0x062F, REH = 0x0631, SEEN = 0x0633,
                   SHEEN = 0x0634, TAH = 0x0637, AIN = 0x0639, FEH = 0x0641, QAF = 0x0642,
                   KAF = 0x0643, LAM = 0x0644, MEEM = 0x0645, NOON = 0x0646, HEH = 0x0647,
                   WAW = 0x0648, YEH = 0x064A, YEH_HAMZA = 0x0626, ALEF_HAMZA = 0x0623,
                   FATHA = 0x064E, DAMMA = 0x064F, KASRA = 0x0650, SHADDA = 0x0651, SUKUN = 0x0652,
                   HEH_GOAL = 0x06C1;

// Lets the named letters be mixed with raw code units such as 0x0649, and the string it returns is
// NUL-terminated as Generate needs.
std::u16string T(std::initializer_list<char16_t> units) { return std::u16string(units); }

// The shadda stands before the vowel of the doubled MEEM, the order in which the texts of these
// tests are written.
const std::u16string kMuhammad = T({MEEM, DAMMA, HAH, FATHA, MEEM, SHADDA, FATHA, DAL});

// The count is exact, first and last pin the two ends of the enumeration, and among and absent are
// looked up anywhere in it. Neither first nor last may be longer than count, because both are used
// to index the variants.
struct Worked {
  const char* name;
  std::u16string text;
  size_t count;
  std::vector<std::string> first; // the first variants, in order
  std::vector<std::string> last;  // the last variants, in order
  std::vector<std::string> among;
  std::vector<std::string> absent;
};

TEST(ArabicVariants, WorkedNamesInEnumerationOrder) {
  // The absent spellings show which choices depend on each other. An assimilated article follows
  // the spelling of the next letter, so "ach-chams" exists but "ash-chams" does not, and it needs
  // a separator, which "alshams" does without. The final e comes after i but not after ee:
  // "karime", not "kareeme". Without vowel marks Fatma has a single spelling, its marbuta written
  // as +.
  const Worked cases[] = {
      {"Muhammad",
       kMuhammad,
       32,
       {"muhamad", "muhamed", "muhammad", "muhammed"},
       {"mhemmad", "mhemmed"},
       {"mohammed", "mhammed"},
       {}},
      {"al-Shams",
       T({ALEF, LAM, SHEEN, SHADDA, FATHA, MEEM, SUKUN, SEEN}),
       44,
       {"al-shams"},
       {"chems"},
       {"ash-shams", "ash shams", "shams", "ach-chams", "alshams"},
       {"ashshams", "ash-chams"}},
      {"Fatima",
       T({FEH, FATHA, ALEF, TAH, KASRA, MEEM, FATHA, MARBUTA}),
       48,
       {"fatima"},
       {},
       {"fatimah", "fatimat", "fatemeh", "fatimma"},
       {}},
      {"Karim",
       T({KAF, FATHA, REH, KASRA, YEH, MEEM}),
       24,
       {"karim", "karime"},
       {},
       {"kareem", "krim"},
       {"kareeme"}},
      {"Fatma unvocalised", T({FEH, ALEF, TAH, MEEM, MARBUTA}), 1, {"fatm+"}, {}, {}, {}},
  };
  for (const Worked& w : cases) {
    SCOPED_TRACE(w.name);
    const std::vector<std::string> v = Variants(w.text);
    // Ends the test on a wrong count, since the loops below index by position.
    ASSERT_EQ(v.size(), w.count);
    for (size_t i = 0; i < w.first.size(); ++i) EXPECT_EQ(v[i], w.first[i]);
    for (size_t i = 0; i < w.last.size(); ++i) {
      // Counts back from the end: with 32 variants and two expected, the indices are 30 and 31.
      EXPECT_EQ(v[v.size() - w.last.size() + i], w.last[i]);
    }
    for (const std::string& s : w.among) EXPECT_TRUE(Has(v, s)) << s;
    for (const std::string& s : w.absent) EXPECT_FALSE(Has(v, s)) << s;
    // No duplicates in these names.
    std::vector<std::string> sorted = v;
    // std::unique drops equal neighbours only, so the copy is sorted first. The unsorted list is
    // still needed for the order checks.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
  }
}

struct NodeRule {
  const char* rule;
  std::u16string text;
  unsigned flags;
  // An empty list means no check of the full enumeration. Nothing is lost by that, because an
  // enumeration has at least one entry.
  std::vector<std::string> exactly; // when not empty: the variants in order
  std::vector<std::string> among;
  std::vector<std::string> absent;
};

TEST(ArabicVariants, NodeRules) {
  // Where the full list is given, its order is part of the rule: later choices change faster, so
  // "mah", "ma" come before "meh", "me". In the KAF rule the single forms k and c come before the
  // doubled kk and cc. The same BEH DAMMA WAW FATHA text appears under three flag words to show
  // that the dialect alone changes the vowel.
  const NodeRule cases[] = {
      {"word-final apostrophe hamza is droppable", T({HAMZA}), 0, {"'", ""}, {}, {}},
      {"K_STRINGS with shadda: k, c, kk, cc, each with what follows",
       T({KAF, SHADDA, DAL}),
       0,
       {"kd", "cd", "kkd", "ccd"},
       {},
       {}},
      {"a vowel after a marbuta only where it is written t",
       T({FEH, FATHA, ALEF, TAH, KASRA, MEEM, FATHA, MARBUTA, DAMMA}),
       0,
       {},
       {"fatimatu", "fatimato", "fatimatou", "fatimat", "fatimah", "fatima"},
       {"fatimahu", "fatimau", "fatimao", "fatimaho"}},
      {"hamza between i and a gains y",
       T({BEH, KASRA, YEH_HAMZA, FATHA, REH}),
       0,
       {},
       {"biyar", "bi'ar", "biar"},
       {"biwar"}},
      {"hamza between two a keeps two choices",
       T({SEEN, FATHA, ALEF_HAMZA, FATHA, LAM}),
       0,
       {},
       {"sa'al", "saal"},
       {"sayal", "sawal"}},
      {"furtive heh at a word end", T({MEEM, FATHA, HEH}), 0, {"mah", "ma", "meh", "me"}, {}, {}},
      {"bogus doubling at a word start has one choice",
       T({BEH, FATHA, u' ', SEEN, FATHA, LAM, SUKUN, MEEM}),
       0,
       {},
       {"ba salm", "b selm"},
       {"ba ssalm", "bassalm"}},
      {"DAMMA WAW and a mark: short u and consonant w",
       T({BEH, DAMMA, WAW, FATHA}),
       0,
       {"buwa", "buwe", "buw"},
       {},
       {}},
      {"Pashto: DAMMA WAW and a mark give PASHTO_UWv_STRINGS",
       T({BEH, DAMMA, WAW, FATHA}),
       0x10000000,
       {},
       {"buwa", "buva", "bova", "bwa", "bva", "bua"},
       {}},
      {"Persian family: short u written o",
       T({BEH, DAMMA, WAW, FATHA}),
       0x01000000,
       {"bowa", "bowe", "bow"},
       {},
       {}},
      {"KASRA at a word end with a family bit: ezafe",
       T({BEH, KASRA}),
       0x01000000,
       {"bi", "be", "b-e", "b"},
       {},
       {}},
      {"bogus doubling of a consonant after a vowel before a final long vowel",
       T({HEH, DAMMA, DAL, FATHA, 0x0649}),
       0,
       {},
       {"huda", "hudda", "hudah", "hoda"},
       {}},
      {"FEH before a final long vowel gets f, ff, ph",
       T({AIN, FATHA, FEH, FATHA, ALEF}),
       0,
       {},
       {"afa", "affa", "apha", "`afa", "'affa"},
       {}},
      {"no bogus doubling after a consonant",
       T({SEEN, FATHA, LAM, SUKUN, MEEM, FATHA, 0x0649}),
       0,
       {},
       {"salma", "selma"},
       {"salmma"}},
      {"no bogus doubling of a NoBogoshadda letter",
       T({REH, FATHA, HAH, FATHA, 0x0649}),
       0,
       {},
       {"raha"},
       {"rahha"}},
      {"a doubled HEH at the end is not optional",
       T({MEEM, FATHA, HEH, SHADDA}),
       0,
       {"mah", "mahh", "meh", "mehh"},
       {},
       {}},
      {"FATHA YEH SUKUN: a diphthong",
       T({HAH, DAMMA, SEEN, FATHA, YEH, SUKUN, NOON}),
       0,
       {},
       {"husayn", "hussein", "husain", "hossein", "hsayn"},
       {"husin"}},
  };
  for (const NodeRule& r : cases) {
    SCOPED_TRACE(r.rule);
    const std::vector<std::string> v = Variants(r.text, r.flags);
    // The rules with long enumerations leave this list empty and name a few spellings that must or
    // must not occur.
    if (!r.exactly.empty()) {
      EXPECT_EQ(v, r.exactly);
    }
    for (const std::string& s : r.among) EXPECT_TRUE(Has(v, s)) << s;
    for (const std::string& s : r.absent) EXPECT_FALSE(Has(v, s)) << s;
  }
}

TEST(ArabicVariants, DivineNameArticleAlwaysWritesLam) {
  // ALLAH with the article marked as assimilating: its twin states write
  // the same text, so each variant appears twice.
  const std::vector<std::string> v = Variants(T({ALEF, LAM, LAM, SHADDA, FATHA, HEH}));
  // The total includes the twins: "allah" and "ollah" count twice each, while "lah", written
  // without the article, comes once.
  EXPECT_EQ(v.size(), 20u);
  EXPECT_EQ(CountOf(v, "allah"), 2u);
  EXPECT_EQ(CountOf(v, "ollah"), 2u);
  EXPECT_EQ(CountOf(v, "lah"), 1u);
  for (const std::string& s : v) {
    // rfind with position 0 can match only at the start, so this is a prefix test.
    const bool article = s.rfind("all", 0) == 0 || s.rfind("oll", 0) == 0;
    EXPECT_TRUE(article || s[0] == 'l') << s;
  }
}

TEST(ArabicVariants, BogusDoublingAtAWordStartHasOneChoice) {
  // One generator serves both cases, as a new Generate replaces the nodes of the text before.
  ArabicVariantGeneratorImplementation g;
  struct Case {
    std::u16string text;
    unsigned choices;
  };
  // The same SEEN is tested after a space and inside a word. At the word start its doubling node
  // offers the single form alone; inside the word it offers single and doubled.
  const Case cases[] = {{T({BEH, FATHA, u' ', SEEN, FATHA, LAM, SUKUN, MEEM}), 1},
                        {T({BEH, FATHA, SEEN, FATHA, LAM}), 2}};
  for (const Case& c : cases) {
    g.Generate(reinterpret_cast<const unsigned short*>(c.text.c_str()), 0);
    // Starts at 0, a number neither case expects, so a missing doubling node fails the test. If
    // there are several such nodes, the last one counts.
    unsigned found = 0;
    for (const auto& node : g.nodes()) {
      if (node->kind() == QDNM::kBogoshadda) found = node->choiceCount();
    }
    EXPECT_EQ(found, c.choices);
  }
}

TEST(ArabicVariants, HamzaGlideIsAThirdChoice) {
  ArabicVariantGeneratorImplementation g;
  const std::u16string iya = T({BEH, KASRA, YEH_HAMZA, FATHA, REH});
  const std::u16string aa = T({SEEN, FATHA, ALEF_HAMZA, FATHA, LAM});
  // The three choices between i and a show in the spellings "bi'ar", "biar" and "biyar". Between
  // two a the y is not offered, which leaves "sa'al" and "saal".
  for (const auto& [text, choices] : {std::pair{iya, 3u}, std::pair{aa, 2u}}) {
    g.Generate(reinterpret_cast<const unsigned short*>(text.c_str()), 0);
    unsigned found = 0;
    for (const auto& node : g.nodes()) {
      if (node->kind() == QDNM::kHamza) found = node->choiceCount();
    }
    EXPECT_EQ(found, choices);
  }
}

TEST(ArabicVariantGenerator, EmptyTextGivesOneEmptyVariant) {
  ArabicVariantGeneratorImplementation g;
  const unsigned short empty[] = {0};
  g.Generate(empty, 0);
  EXPECT_TRUE(g.nodes().empty());
  // With no nodes there is nothing to advance, yet reporting the state still gives one empty
  // variant.
  EXPECT_FALSE(g.Next());
  EXPECT_EQ(Enumerate(g), std::vector<std::string>{""});
  // Zero is both the length of an empty match and the result for no match, so a caller cannot tell
  // the two apart by the return value.
  EXPECT_EQ(g.Match("", false), 0);
  EXPECT_EQ(g.Match("a", true), 0);
  // Characters the engine skips give no nodes either.
  EXPECT_EQ(Variants(u"\u06F1\u06F2"), std::vector<std::string>{""});
}

TEST(ArabicVariantGenerator, OdometerLastNodeFastest) {
  // KAF (k, c) then JEEM (j, g, dj): 2 x 3 variants.
  EXPECT_EQ(Variants(T({KAF, JEEM})),
            (std::vector<std::string>{"kj", "kg", "kdj", "cj", "cg", "cdj"}));
}

TEST(ArabicVariantGenerator, FrenchEndings) {
  struct Case {
    const char* rule;
    std::u16string text;
    std::vector<std::string> exactly;
    std::vector<std::string> among;
    std::vector<std::string> absent;
  };
  // The ending needs at least three nodes and depends on the spelling chosen before it. DAL KASRA
  // BEH gives "dibe" after i but no "debe" after e. A final q takes ue, while its other spellings
  // k, g and gh take nothing, which makes 2 x 5 = 10 variants for DAL FATHA QAF. A doubled final l
  // comes with an e, so "nabille" exists and "nabill" does not.
  const Case cases[] = {
      {"two nodes get no ending", T({KASRA, BEH}), {"ib", "eb"}, {}, {}},
      {"three nodes: a final e after i", T({DAL, KASRA, BEH}), {"dib", "dibe", "deb"}, {}, {}},
      {"a final q gets ue",
       T({DAL, FATHA, QAF}),
       {"daq", "daque", "dak", "dag", "dagh", "deq", "deque", "dek", "deg", "degh"},
       {},
       {}},
      {"a final l after i is replaced",
       T({NOON, FATHA, BEH, KASRA, YEH, LAM}),
       {},
       {"nabil", "nabile", "nabille", "nabeel", "nabiyl"},
       {"nabeele", "nabill", "nabile e"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    const std::vector<std::string> v = Variants(c.text);
    if (!c.exactly.empty()) {
      EXPECT_EQ(v, c.exactly);
    }
    for (const std::string& s : c.among) EXPECT_TRUE(Has(v, s)) << s;
    for (const std::string& s : c.absent) EXPECT_FALSE(Has(v, s)) << s;
  }
  // The l node is replaced: the node count is that of the letters.
  ArabicVariantGeneratorImplementation g;
  const std::u16string nabil = T({NOON, FATHA, BEH, KASRA, YEH, LAM});
  g.Generate(reinterpret_cast<const unsigned short*>(nabil.c_str()), 0);
  // Six code units give five nodes, because KASRA and YEH together write one long vowel. The
  // ASSERT also protects the calls to back() below.
  ASSERT_EQ(g.nodes().size(), 5u);
  EXPECT_EQ(g.nodes().back()->kind(), QDNM::kFrenchLLE);
  // The choices are l, le and lle, as in "nabil", "nabile" and "nabille".
  EXPECT_EQ(g.nodes().back()->choiceCount(), 3u);
}

TEST(ArabicVariantGenerator, GenerateTwiceKeepsOnlyTheSecondText) {
  ArabicVariantGeneratorImplementation g;
  const std::u16string kj = T({KAF, JEEM});
  g.Generate(reinterpret_cast<const unsigned short*>(kMuhammad.c_str()), 0);
  g.Generate(reinterpret_cast<const unsigned short*>(kj.c_str()), 0);
  // KAF and JEEM give one node each and 2 x 3 = 6 variants. Nodes left over from the first text
  // would raise both numbers.
  EXPECT_EQ(g.nodes().size(), 2u);
  EXPECT_EQ(Enumerate(g).size(), 6u);
}

TEST(ArabicVariantGenerator, FlagsWordSetsDialect) {
  struct Case {
    unsigned flags;
    int dialect;
  };
  // The two high bits cannot be handled independently: set together they select a dialect of their
  // own, 129, and not 85 or 86.
  const Case cases[] = {{0, 7}, {0x10000000, 85}, {0x01000000, 86}, {0x11000000, 129}};
  for (const Case& c : cases) {
    ArabicVariantGeneratorImplementation g;
    g.Generate(reinterpret_cast<const unsigned short*>(kMuhammad.c_str()), c.flags);
    EXPECT_EQ(g.state().dialect, c.dialect) << std::hex << c.flags;
  }
  // Only the Persian family rewrites short vowels; Urdu's Pashto bit makes
  // DAMMA WAW and a mark a Pashto diphthong instead, with no e or o change.
  const std::u16string buwa = T({BEH, DAMMA, WAW, FATHA});
  const std::vector<std::string> urdu = Variants(buwa, 0x11000000);
  // The lists must agree in order as well as in content.
  EXPECT_EQ(urdu, Variants(buwa, 0x10000000));
  EXPECT_TRUE(Has(urdu, "buwa"));
}

TEST(ArabicVariantGenerator, FamilyBitWidensTheLetterSet) {
  // Without a family bit HEH GOAL splits the word and writes nothing.
  const std::u16string text = T({BEH, FATHA, HEH_GOAL, DAL});
  // The letter writes nothing here, so the vowel is followed directly by d; under the family bit
  // the same letter writes h.
  EXPECT_EQ(Variants(text), (std::vector<std::string>{"bad", "bed"}));
  EXPECT_EQ(Variants(text, 0x01000000), (std::vector<std::string>{"bahd", "behd"}));
}

TEST(ArabicVariantGenerator, CodeFormWritesClassCodes) {
  const std::vector<std::string> v = Variants(kMuhammad, 0x00100000);
  // Guards the access to v[0] below.
  ASSERT_FALSE(v.empty());
  // In this form the short vowels come out as capitals, U for the DAMMA and A for the FATHA, so
  // one code replaces the separate a and e spellings. The doubled MEEM still has a single and a
  // double form.
  EXPECT_EQ(v[0], "mUhAmAd");
  EXPECT_TRUE(Has(v, "mUhAmmAd"));
}

TEST(ArabicVariantMatch, WholeAndPartial) {
  ArabicVariantGeneratorImplementation g;
  g.Generate(reinterpret_cast<const unsigned short*>(kMuhammad.c_str()), 0);
  struct Case {
    const char* latin;
    bool partial;
    int expected;
  };
  // The result is the number of Latin bytes matched, or 0 for no match. A whole match must use up
  // the input. A partial one may stop early, but not before a letter or a hyphen: a space, a digit
  // or a byte above 127 will do. An apostrophe at the stop is counted, so "mohammad's" gives 8 + 1
  // = 9. Capitals do not match, as "Mohammed" shows.
  const Case cases[] = {
      {"mohammed", false, 8},
      {"mohammed", true, 8},
      {"mohammed ali", true, 8},
      {"mohammed ali", false, 0},
      {"mohammedali", false, 0},
      {"mohammedali", true, 0},
      {"mohammed-ali", true, 0},
      {"mohammed1", true, 8},
      {"mhemmed", false, 7},
      {"Mohammed", false, 0},
      {"mohammad's", true, 9},
      {"mohammad'", true, 9},
      {"", false, 0},
      {"mohammed\xC3\xA9", true, 8},
      {"mohammed\xE9", true, 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(g.Match(c.latin, c.partial), c.expected) << c.latin << " " << c.partial;
  }
}

TEST(ArabicVariantMatch, ApostropheAfterOneByteNodeIsCounted) {
  ArabicVariantGeneratorImplementation g;
  const std::u16string beh = T({BEH});
  g.Generate(reinterpret_cast<const unsigned short*>(beh.c_str()), 0);
  EXPECT_EQ(g.Match("b'", true), 2);
  // The apostrophe belongs to the word boundary and not to a node, so a whole match has a byte
  // left over and fails.
  EXPECT_EQ(g.Match("b'", false), 0);
  // Once the apostrophe is taken, the letter after it no longer matters; without it, the a in the
  // next case prevents the match.
  EXPECT_EQ(g.Match("b'a", true), 2);
  EXPECT_EQ(g.Match("ba", true), 0);
  // Bytes above 127 are never letters at the word boundary.
  EXPECT_EQ(g.Match("b\xC3\xA9", true), 1);
}

TEST(ArabicVariantMatch, SpaceNodeIsOptional) {
  ArabicVariantGeneratorImplementation g;
  const std::u16string text = kMuhammad + u" " + T({AIN, FATHA, LAM, KASRA, YEH});
  g.Generate(reinterpret_cast<const unsigned short*>(text.c_str()), 0);
  // 8 + 1 + 3 bytes with the space, and 11 when the space node matches nothing. The name's first
  // word alone fails because the nodes of the second are still unmatched.
  EXPECT_EQ(g.Match("muhammad ali", false), 12);
  EXPECT_EQ(g.Match("muhammadali", false), 11);
  EXPECT_EQ(g.Match("muhammad", false), 0);
  // With spaceMayEnd the first word alone is enough when it ends before the
  // space node.
  EXPECT_EQ(g.MatchMultiword("muhammad", false, true, false), 8);
  // Being allowed to end at a space does not allow ending inside a word: the d before the space
  // node is still unmatched.
  EXPECT_EQ(g.MatchMultiword("muhamma", false, true, false), 0);
  EXPECT_EQ(g.MatchMultiword("muhammad", false, false, false), 0);
  // anyWordStart finds the second word alone.
  EXPECT_EQ(g.MatchMultiword("ali", false, false, true), 3);
  EXPECT_EQ(g.MatchMultiword("ali", false, false, false), 0);
  // The matcher's own call clears spaceMayEnd again.
  EXPECT_EQ(g.Match("muhammad", false), 0);
}

// Vocalised names of one to three words without the article: every
// enumerated variant is accepted whole by Match, which returns its length.
TEST(ArabicVariantMatch, EveryEnumeratedVariantMatchesWhole) {
  const char16_t consonants[] = {BEH, TEH,    JEEM,   HAH,    DAL,    REH,    SEEN, SHEEN,
                                 TAH, AIN,    FEH,    QAF,    KAF,    LAM,    MEEM, NOON,
                                 HEH, 0x062E, 0x0630, 0x0632, 0x0635, 0x063A, HAMZA};
  const char16_t vowels[] = {FATHA, DAMMA, KASRA, SUKUN};
  // A fixed seed, and plain remainders instead of a library distribution, give the same texts on
  // every run and with every standard library.
  std::mt19937 rng(41);
  // Takes the array by reference so that std::size sees its real length and not a pointer.
  auto pick = [&rng](auto& array) { return array[rng() % std::size(array)]; };
  int checked = 0;
  for (int round = 0; round < 300; ++round) {
    std::u16string text;
    const int words = 1 + static_cast<int>(rng() % 3);
    for (int w = 0; w < words; ++w) {
      if (w > 0) text += u' ';
      const int syllables = 1 + static_cast<int>(rng() % 3);
      for (int s = 0; s < syllables; ++s) {
        text += pick(consonants);
        // The shadda has to go in before the vowel is added, which is the order the engine reads.
        if (rng() % 5 == 0) text += SHADDA;
        const char16_t v = pick(vowels);
        text += v;
        // Long vowels and a final marbuta now and then.
        if (v == FATHA && rng() % 4 == 0) text += ALEF;
        // A long vowel letter follows its own short vowel only: ALEF after FATHA, WAW after DAMMA,
        // YEH after KASRA. The second random number is drawn only when the vowel fits, so
        // reordering these tests would change the texts that follow.
        if (v == DAMMA && rng() % 4 == 0) text += WAW;
        if (v == KASRA && rng() % 4 == 0) text += YEH;
      }
      // The marbuta comes with the FATHA before it, as in a vocalised word ending.
      if (rng() % 4 == 0) text += T({FATHA, MARBUTA});
    }
    ArabicVariantGeneratorImplementation enumerator;
    enumerator.Generate(reinterpret_cast<const unsigned short*>(text.c_str()), 0);
    // Choices multiply with each node, so the limit keeps a three-word name affordable. Longer
    // enumerations are checked on their first 400 variants.
    const std::vector<std::string> variants = Enumerate(enumerator, 400);
    // A separate generator, built from the same text, so matching starts from a fresh state and
    // not from wherever the enumeration stopped.
    ArabicVariantGeneratorImplementation matcher;
    matcher.Generate(reinterpret_cast<const unsigned short*>(text.c_str()), 0);
    for (const std::string& v : variants) {
      // For an empty variant the expected length would be 0, the same as the result for no match,
      // so the check would prove nothing.
      if (v.empty()) continue;
      ASSERT_EQ(matcher.Match(v.c_str(), false), static_cast<int>(v.size()))
          << "round " << round << " variant '" << v << "'";
      ++checked;
    }
  }
  // Makes sure the loop did real work: had the variants been empty or missing, the test would
  // otherwise pass without a single comparison.
  EXPECT_GT(checked, 10000);
}

// Texts that end in every character of the block (and the marks), in
// buffers of exactly their size: the look-ahead stops at the NUL (the
// sanitizer build checks the reads).
TEST(ArabicVariantGenerator, LookAheadStopsAtTheEnd) {
  // The prefixes leave the engine at different points when the last characters arrive: at the
  // start of a text, after a letter, within an article, after a long vowel, after a space. With 5
  // flag words, 256 characters and 7 followers, the 11 prefixes make 98560 texts.
  const std::u16string prefixes[] = {u"",
                                     T({BEH}),
                                     T({BEH, FATHA}),
                                     T({ALEF}),
                                     T({ALEF, LAM}),
                                     T({ALEF, FATHA, LAM}),
                                     T({0x0671, LAM, KASRA}),
                                     T({AIN, FATHA, BEH, DAL}),
                                     T({BEH, KASRA, YEH}),
                                     T({FATHA, WAW, SUKUN}),
                                     T({BEH, u' '})};
  const unsigned flagsList[] = {0, 0x01000000, 0x10000000, 0x11000000, 0x00100000};
  for (unsigned flags : flagsList) {
    for (const std::u16string& prefix : prefixes) {
      for (char16_t c = 0x0600; c <= 0x06FF; ++c) {
        // Zero stands for no follower, so the text then ends in the tested character itself.
        for (char16_t d : {char16_t(0), FATHA, SHADDA, KASRA, YEH, ALEF, MARBUTA}) {
          std::u16string text = prefix + c;
          if (d != 0) text += d;
          std::vector<unsigned short> exact(text.begin(), text.end());
          exact.push_back(0);
          ArabicVariantGeneratorImplementation g;
          g.Generate(exact.data(), flags);
          // The limit holds down the cost of each text; the reads of interest already happen while
          // building and reporting the first variants.
          std::vector<std::string> v = Enumerate(g, 64);
          ASSERT_FALSE(v.empty());
          // The result is ignored on purpose, since matching runs here for its reads and not for
          // its answer.
          g.Match(v.back().c_str(), true);
        }
      }
    }
  }
}

// The generator's enumeration equals the nodes' own advance (the first
// node's operator++, which recurses down the list), on names with articles,
// particles and French endings.
TEST(ArabicVariantGenerator, NextEqualsTheNodesOwnAdvance) {
  const std::u16string texts[] = {
      T({ALEF, LAM, SHEEN, SHADDA, FATHA, MEEM, SUKUN, SEEN}),
      T({AIN, FATHA, BEH, SUKUN, DAL, u' ', ALEF, LAM, LAM, SHADDA, FATHA, HEH}),
      T({AIN, FATHA, BEH, DAL, u' ', ALEF, LAM, REH, SHADDA, FATHA, HAH, MEEM, FATHA, NOON}),
      T({ALEF, FATHA, BEH, DAMMA, WAW, u' ', ALEF, LAM, KAF, FATHA, REH, KASRA, YEH, MEEM}),
      T({NOON, DAMMA, WAW, REH, u' ', ALEF, LAM, DAL, KASRA, YEH, NOON}),
      T({ALEF, LAM, QAF, FATHA, ALEF, DAL, KASRA, REH, u' ', ALEF, LAM, TEH, FATHA, QAF}),
  };
  for (const std::u16string& text : texts) {
    ArabicVariantGeneratorImplementation g;
    g.Generate(reinterpret_cast<const unsigned short*>(text.c_str()), 0);
    // Must run to the end, not to the limit of Enumerate, because the loop below goes on with the
    // same generator and needs it back on the first variant. New texts have to stay under a
    // million variants.
    const std::vector<std::string> viaNext = Enumerate(g);
    // front() below needs at least one node.
    ASSERT_FALSE(g.nodes().empty());
    CollectingProducer producer;
    do {
      g.Report(producer);
      producer.Output();
    } while (++*g.nodes().front());
    EXPECT_EQ(producer.variants(), viaNext);
    // Rules out agreement between two lists that both ended after a few steps.
    EXPECT_GT(viaNext.size(), 10u);
  }
}

// A very long name: building, stepping and matching keep the stack flat.
TEST(ArabicVariantGenerator, LongNameDoesNotRecurseDeeply) {
  std::u16string text;
  // Each round adds a letter, a vowel and a space. A walk that called itself once per node would
  // need over a hundred thousand nested calls on this text.
  for (int i = 0; i < 50000; ++i) text += T({BEH, FATHA, u' '});
  text += T({ALEF, LAM, SHEEN, SHADDA, FATHA, MEEM, SUKUN, SEEN});
  ArabicVariantGeneratorImplementation g;
  g.Generate(reinterpret_cast<const unsigned short*>(text.c_str()), 0);
  EXPECT_GT(g.nodes().size(), 100000u);
  // The number of variants grows with the power of the word count, so only the first 50 are taken.
  // They show that stepping works at this depth.
  EXPECT_EQ(Enumerate(g, 50).size(), 50u);
  std::string latin;
  for (int i = 0; i < 50000; ++i) latin += "ba ";
  // The repeated part is 50000 x 3 = 150000 bytes, to which "ash-shams" adds 9 and, on the next
  // line, "shams" adds 5. The generator has already been stepped by the enumeration above, and
  // both spellings must still be found.
  EXPECT_EQ(g.Match((latin + "ash-shams").c_str(), false), static_cast<int>(latin.size()) + 9);
  EXPECT_EQ(g.Match((latin + "shams").c_str(), false), static_cast<int>(latin.size()) + 5);
}

} // namespace
