// Properties of the token operations over real Arabic words (hunspell-ar)
// and random text of the Arabic block: every token leaves the pipeline
// with an analysis, the variants keep their bounds, and the normalised
// forms hold none of the units the normalisations remove. The texts are
// handed over in buffers of their exact size, so that a read past a token
// shows under AddressSanitizer.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "arabic_morph/tarn_morph_analyzer.h"
#include "arabic_morph_fixtures.h"
#include "hunspell_words.h"

namespace {

using namespace arabic_morph_test;
using qdtest::ArabicKind;

qdtest::ArabicLexicon Lexicon() {
  qdtest::ArabicLexicon lex;
  lex.table_size = 300;
  lex.Add(ArabicKind::kPrefix, u"", {{1}});
  lex.Add(ArabicKind::kPrefix, u"\u0627\u0644", {{2, {{2, 0x060C}}, u"\u0627\u0644"}});
  lex.Add(ArabicKind::kStem, u"\u0643\u062A\u0628",
          {{20, {{3, 0x0618}}, u"\u0643\u064F\u062A\u064F\u0628", u"books", u"kitAb", u"ktb"}});
  lex.Add(ArabicKind::kSuffix, u"", {{30}, {31, {{0, 0x0635}}}});
  lex.Add(ArabicKind::kSuffix, u"\u0629", {{31, {{1, 0x0679}}, u"\u064E\u0629"}});
  for (uint16_t p : {1, 2}) {
    lex.Allow(p, 20, 1);
    lex.Allow(p, 279, 1);
    lex.Allow(p, 30, 4);
    lex.Allow(p, 31, 4);
  }
  for (uint16_t s : {20, 279}) {
    lex.Allow(s, 30, 2);
    lex.Allow(s, 31, 2);
  }
  return lex;
}

bool RemovedByNormalisation(uint16_t u) {
  return u == 0x0640 || (u >= 0x064B && u <= 0x0652) || u == 0x0670 || u == ' ' || u == 0x00A0 ||
         u == 0x00AD || (u >= 0x200C && u <= 0x200F) || u == 0xFEFF || u == 0x06A9 || u == 0x06AA ||
         u == 0x06BE || u == 0x06C1 || u == 0x06CC || u == 0x06D5 || u == 0x060F || u == 0x0672 ||
         u == 0x0673 || u == 0x0675 || u == 0x0676 || u == 0x0677;
}

class TokenProperties : public ::testing::Test {
 protected:
  TokenProperties() : dir_(Lexicon()) {
    tarn::MorphAnalyzer::DoOneTimeInitialization();
    analyzer_ = std::make_unique<tarn::MorphAnalyzer>(&dir_.bundle, &dir_.table, 0x3, true, true,
                                                      true, true);
  }

  void Check(const std::u16string& token) {
    SCOPED_TRACE(std::string(token.begin(), token.end()));
    const tarn::MorphAnalyzer& a = *analyzer_;
    // Exactly as long as the token: nothing after it to read.
    const std::unique_ptr<uint16_t[]> exact(new uint16_t[token.size() + 1]);
    std::copy(token.begin(), token.end(), exact.get());
    exact[token.size()] = 0;
    const int n = static_cast<int>(token.size());

    qd_ustring base, concrete;
    a.arab::MorphAnalyzer::NormalizeToken(exact.get(), n, base, false);
    a.NormalizeToken(exact.get(), n, concrete, false, true);
    ASSERT_LE(base.size(), token.size());
    ASSERT_LE(concrete.size(), base.size());
    for (uint16_t u : concrete) ASSERT_FALSE(RemovedByNormalisation(u)) << std::hex << u;

    qd_ustring number;
    a.normalize_numeric_value(exact.get(), n, number);
    for (uint16_t u : number)
      ASSERT_FALSE((u >= 0x0660 && u <= 0x0669) || (u >= 0x06F0 && u <= 0x06F9) || u == ',' ||
                   u == ' ' || u == 0x060C || u == 0x066C || u == 0x066B || u == 0x200C ||
                   u == 0x200D)
          << std::hex << u;

    for (unsigned max : {1u, 3u, 20u}) {
      std::vector<qd_ustring> variants;
      a.GenerateTokenVariants(exact.get(), static_cast<unsigned>(n), max, variants, false);
      ASSERT_GE(variants.size(), 1u);
      ASSERT_LE(variants.size(), max);
      qd_ustring first;
      a.NormalizeToken(exact.get(), n, first, false, false);
      ASSERT_EQ(variants[0], first);
      for (const qd_ustring& v : variants) {
        ASSERT_LE(v.size(), first.size() + 1);
        ASSERT_EQ(v.empty(), first.empty());
      }
    }
    std::vector<qd_ustring> only;
    a.GenerateTokenVariants(exact.get(), static_cast<unsigned>(n), 20, only, true);
    ASSERT_EQ(only.size(), 1u);

    std::vector<arab::analysis_result> results;
    std::vector<qd_ustring> variants;
    a.VaryAndAnalyzeToken(Q(token), results, true, variants, false);
    ASSERT_GE(results.size(), 1u);
    for (const auto& r : results) {
      ASSERT_LE(r.prefix.segment_count, 4);
      ASSERT_LE(r.stem.segment_count, 4);
      ASSERT_LE(r.suffix.segment_count, 4);
    }
  }

  OpenedDirectory dir_;
  std::unique_ptr<tarn::MorphAnalyzer> analyzer_;
};

TEST_F(TokenProperties, HunspellArabicWords) {
  const std::vector<std::string> words = qdtest::ReadHunspellWords("ar", "hunspell-ar");
  ASSERT_GT(words.size(), 1000u);
  for (const std::string& word : words) {
    Check(Utf16(word));
    if (HasFatalFailure()) return;
  }
}

TEST_F(TokenProperties, RandomArabicBlockText) {
  std::mt19937 random(76);
  // Mostly the Arabic block; now and then the joiners, spaces, digits and
  // punctuation that the normalisations and the routing treat apart.
  const char16_t extras[] = {u'\u200C', u'\u200D', u' ',      u'0', u'9',      u',',     u'.',
                             u'!',      u'\u00A0', u'\uFEFF', u'a', u'\uFF11', u'\u2010'};
  for (int run = 0; run < 3000; ++run) {
    std::u16string token(random() % 24, u'\0');
    for (char16_t& u : token)
      u = random() % 8 ? static_cast<char16_t>(0x0600 + random() % 0x100)
                       : extras[random() % (sizeof extras / sizeof extras[0])];
    Check(token);
    if (HasFatalFailure()) return;
  }
}

} // namespace
