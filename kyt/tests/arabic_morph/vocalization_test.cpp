// The written vocalisation of an analysis (proclitics, the article before
// sun and moon letters, wasla, the endings) and the comparison of a partly
// vocalised word with it: the rules' cases as tables, and as a property
// over every analysis of the fixture lexicon.
#include <gtest/gtest.h>

#include <random>

#include "ext_analysis_fixtures.h"

namespace {

using namespace arabic_morph_test;
using arab::analysis_result;
using qdtest::ArabicKind;

constexpr uint16_t kConj = 0x0603, kDet = 0x060C, kPrep = 0x061E;

analysis_result WithPrefix(uint16_t category, std::initializer_list<uint16_t> codes) {
  analysis_result a;
  a.prefix.category = category;
  for (uint16_t code : codes) a.prefix.segments[a.prefix.segment_count++] = {1, code};
  return a;
}

TEST(ArabicVocalisation, NormalisationRules) {
  const struct {
    uint16_t category;
    std::initializer_list<uint16_t> prefix;
    const char *raw, *normal;
  } cases[] = {
      // Proclitic and article: wasla, then sukun before the moon letter.
      {5, {kConj, kDet}, "waAlkitAb", "wa{lokitAb"},
      // The article alone: a written fatha; sukun or shadda after the lam.
      {4, {kDet}, "AlkitAb", "AalokitAb"},
      {4, {kDet}, "Al$ams", "Aal$~ams"},
      {4, {kDet}, "Al$~ams", "Aal$~ams"}, // no second shadda
      {1, {}, "Al$ams", "Aal$ams"},       // no article: neither mark
      {1, {}, "AlkitAb", "AalkitAb"},
      {4, {kDet}, "Al", "Aal"}, // nothing after the lam
      // Initial wasla.
      {1, {}, "{udoxul", ">udoxul"},
      {1, {}, "{ibon", "{bon"},
      {3, {kPrep}, "bi{ibon", "bi{bon"},
      {2, {kConj}, "wa{udoxul", "wa{doxul"},
      // The kasra of a wasla after the article.
      {5, {kConj, kDet}, "waAl{isom", "wa{li{som"},
      {4, {kDet}, "Al{isom", "Aali{som"},
      // An inner wasla after a letter.
      {1, {}, "kitAb{ibon", "kitAbi{bon"},
      // Alef and teh at the end.
      {1, {}, "muEal~imAtu", "muEal~imaAtu"},
      {1, {}, "muEal~imaAtu", "muEal~imaAtu"},
      {1, {}, "muEal~imAt", "muEal~imaAt"},
      {1, {}, "muEal~imAt~", "muEal~imAt~"},
      // Shadda before alef; fatha before alef and fathatan.
      {1, {}, "Hay~Ap", "Hay~aAp"},
      {1, {}, "kitAbaAF", "kitAbAF"},
      // Final -aw before alef.
      {1, {}, "ramawoaA", "ramawoA"},
      // The lam after prefix categories 295, 297 and 298.
      {297, {kPrep, kDet}, "lilqamar", "lil~qamar"},
      {295, {kPrep, kDet}, "lilqamar", "liloqamar"},
      {298, {kPrep, kDet}, "lil$ams", "lil$~ams"},
      {296, {kPrep, kDet}, "lilqamar", "lilqamar"},
      // Too short for any rule.
      {1, {}, "A", "A"},
      {5, {kConj, kDet}, "wa", "wa"},
  };
  std::vector<std::string> words;
  for (const auto& c : cases) {
    words.push_back(c.raw);
    words.push_back(c.normal);
  }
  const std::vector<std::u16string> decoded = Buckwalter(words);
  const ext_tarn::ExtMorphAnalyzer analyzer;
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    SCOPED_TRACE(cases[i].raw);
    qd_ustring v = Q(decoded[2 * i]);
    analyzer.NormalizeVocalization(WithPrefix(cases[i].category, cases[i].prefix), v);
    EXPECT_EQ(U(v), decoded[2 * i + 1]) << cases[i].normal;
  }
}

struct Fixture {
  Fixture() : d(ExtLexicon()) {}
  // The first split-search analysis of the token whose stem is `stem`
  // read as `pos`.
  analysis_result Find(const std::string& token, uint16_t stem_pos = 0, size_t skip = 0) {
    for (const analysis_result& a : d.Split(Bw(token)))
      if ((stem_pos == 0 || a.stem.segments[0].pos == stem_pos) && skip-- == 0) return a;
    ADD_FAILURE() << "no analysis of " << token;
    return {};
  }
  ExtDirectory d;
};

TEST(ArabicVocalisation, FullVocalisationTrimsFemininePlural) {
  Fixture f;
  const struct {
    const char* token;
    size_t reading;
    const char* full;
  } cases[] = {
      {"mElmAt", 0, "muEal~imaAt"},  // the kasra of "Ati" goes
      {"mElmAt", 1, "muEal~imaAto"}, // a sukun stays
      {"wAlktAb", 0, "wa{lokitAb"},   {"Al$ms", 0, "Aal$~ams"},
      {"mElmyn", 0, "muEal~imayoni"}, // the dual's suffix is left alone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.token);
    qd_ustring out = Q(u"kept");
    ASSERT_EQ(f.d.analyzer.FullNormalVocalization(f.Find(c.token, 0, c.reading), out), 1);
    EXPECT_EQ(U(out), Bw(c.full));
  }
  // Without a joined form (an analyzer not opened) the output stays as it
  // was, and only tatweel and a final sukun match the empty form.
  const ext_tarn::ExtMorphAnalyzer unopened;
  const analysis_result a = f.Find("ktAb");
  qd_ustring out = Q(u"kept");
  EXPECT_NE(unopened.FullNormalVocalization(a, out), 1);
  EXPECT_EQ(U(out), u"kept");
  EXPECT_FALSE(unopened.MatchPartialVocalization(a, P(Bw("kitAb") + u'\0')));
  EXPECT_TRUE(unopened.MatchPartialVocalization(a, P(u"\u0640\u0652")));
  EXPECT_FALSE(unopened.MatchPartialVocalization(a, P(u"\u0652\u0640")));
}

TEST(ArabicVocalisation, PartialVocalisationCases) {
  Fixture f;
  const struct {
    const char* token; // the analysis
    const char* input;
    bool match;
  } cases[] =
      {
          {"mHmd", "mHmd", true},      // no marks: every analysis
          {"mHmd", "muHam~ad", true},  // all of them
          {"mHmd", "mHam~d", true},    // some, agreeing
          {"mHmd", "muHim~ad", false}, // kasra for fatha
          {"mHmd", "muHum~ad", false},
          {"mHmd", "muHamad~", false}, // shadda in the wrong place
          {"Ely", "EaliY", true},      // alef maksura for yeh
          {"fATmp", "faATimah", true}, // heh for teh marbuta
          {"AbrAhym", ">iborAhiym", false},
          {"AbrAhym", "AiborAhiym", true},
          {"AHmd", "<aHomad", false},
          {"AHmd", "{aHomad", true},
          {"Hmd", "Hamado", true}, // a final sukun the analysis lacks
          {"Hmd", "Hamodo", false},
          {"Hmd", "Ha_m_ad", true}, // tatweel anywhere
          {"h*A", "ha*aA", true},   // fatha for superscript alef
          {"h*A", "hi*aA", false},
          {"ktAb", "kitAbN", false}, // a mark past the end of the analysis
          {"ktAb", "kitAbK", false},
      };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.token) + " " + c.input);
    const std::u16string input = Bw(c.input);
    EXPECT_EQ(f.d.analyzer.MatchPartialVocalization(f.Find(c.token), P(input + u'\0')), c.match);
  }
}

// Every input made from an analysis's own vocalisation by the changes a
// writer may make matches it; changing one written vowel or hamza does not.
TEST(ArabicVocalisation, PartialVocalisationProperty) {
  Fixture f;
  const char* const tokens[] = {"wAlktAb", "Al$ms", "bqmr",   "mElmAt", "Abn",     "bAbn",
                                "mHmd",    "Ely",   "fATmp",  "AHmd",   "AbrAhym", "h*A",
                                "ktb",     "kbyrA", "mElmyn", "Adxl",   "ktAbh",   "fHmdu"};
  std::vector<std::string> words(std::begin(tokens), std::end(tokens));
  const std::vector<std::u16string> decoded = Buckwalter(words);
  std::mt19937 random(77);
  size_t analyses = 0;
  for (size_t t = 0; t < decoded.size(); ++t) {
    for (const analysis_result& a : f.d.Split(decoded[t])) {
      qd_ustring full;
      ASSERT_EQ(f.d.analyzer.FullNormalVocalization(a, full), 1);
      const std::u16string v = U(full);
      ++analyses;
      for (int round = 0; round < 40; ++round) {
        std::u16string p;
        for (size_t i = 0; i < v.size(); ++i) {
          const char16_t u = v[i];
          const bool mark = u >= 0x064B && u <= 0x0652;
          if (mark && random() % 2) continue; // dropped
          if (random() % 8 == 0) p += u'\u0640';
          char16_t w = u;
          if (u == u'\u064A' && random() % 2) w = random() % 2 ? u'\u0649' : u'\u06CC';
          if (u == u'\u0629' && random() % 2) w = u'\u0647';
          if (u == u'\u0670' && random() % 2) w = u'\u064E';
          p += w;
          const bool letter = u >= 0x0621 && u <= 0x064A;
          const bool marked_next = i + 1 < v.size() && v[i + 1] >= 0x064B && v[i + 1] <= 0x0652;
          if (letter && !marked_next && random() % 4 == 0) p += u'\u0652';
        }
        SCOPED_TRACE(std::string(tokens[t]));
        EXPECT_TRUE(f.d.analyzer.MatchPartialVocalization(a, P(p + u'\0')))
            << "input units " << p.size() << " of " << v.size();
      }
      // One written vowel or hamza alef changed into another.
      for (size_t i = 0; i < v.size(); ++i) {
        std::vector<char16_t> others;
        if (v[i] >= 0x064B && v[i] <= 0x0650) {
          for (char16_t o = 0x064B; o <= 0x0650; ++o)
            if (o != v[i]) others.push_back(o);
        } else if (v[i] == u'\u0623') {
          others.push_back(u'\u0625');
        } else if (v[i] == u'\u0625') {
          others.push_back(u'\u0623');
        }
        for (char16_t o : others) {
          std::u16string p = v;
          p[i] = o;
          EXPECT_FALSE(f.d.analyzer.MatchPartialVocalization(a, P(p + u'\0')))
              << tokens[t] << " at " << i;
        }
      }
    }
  }
  EXPECT_GT(analyses, 20u);
}

} // namespace
