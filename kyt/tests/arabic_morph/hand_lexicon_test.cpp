// A hand-written lexicon of proclitics, the article, suffixes, personal
// names and a few nouns, kept in Buckwalter's transliteration and decoded
// by Encode::Arabic::Buckwalter (libencode-arabic-perl) into the text form
// of the test lexicon: real words analysed, their joined vocalised forms
// compared with the decoded expectations.
#include <gtest/gtest.h>

#include "arabic_morph_fixtures.h"
#include "reference_program.h"

namespace {

using namespace arabic_morph_test;

// kind, spelling, category, segments, vocalised form (Buckwalter);
// "token", token, its vocalised form.
const char kLexicon[] =
    "prefix\t-\t1\t-\t-\n"
    "prefix\tw\t2\t1:0x0603\twa\n"
    "prefix\tf\t2\t1:0x0603\tfa\n"
    "prefix\tb\t3\t1:0x061E\tbi\n"
    "prefix\tk\t3\t1:0x061E\tka\n"
    "prefix\tl\t3\t1:0x061E\tli\n"
    "prefix\tAl\t4\t2:0x060C\tAl\n"
    "prefix\twAl\t5\t1:0x0603,2:0x060C\twaAl\n"
    "prefix\tfAl\t5\t1:0x0603,2:0x060C\tfaAl\n"
    "prefix\tbAl\t6\t1:0x061E,2:0x060C\tbiAl\n"
    "prefix\tll\t6\t1:0x061E,1:0x060C\tlil\n"
    "stem\tmHmd\t20\t4:0x0619\tmuHam~ad\n"
    "stem\tAHmd\t20\t4:0x0619\t>aHmad\n"
    "stem\txAld\t20\t4:0x0619\txAlid\n"
    "stem\tfATmp\t21\t5:0x0619\tfaATimap\n"
    "stem\tktAb\t22\t4:0x0618\tkitAb\n"
    "stem\tmktb\t22\t4:0x0618\tmaktab\n"
    "stem\tmdrs\t23\t4:0x0618\tmudar~is\n"
    "stem\tmElm\t23\t4:0x0618\tmuEal~im\n"
    "suffix\t-\t30\t-\t-\n"
    "suffix\tp\t31\t1:0x0679\tap\n"
    "suffix\th\t32\t1:0x069D\thu\n"
    "suffix\thA\t32\t2:0x069C\thA\n"
    "suffix\thm\t32\t2:0x069B\thum\n"
    "suffix\tAt\t33\t2:0x0678\tAt\n"
    "suffix\twn\t34\t2:0x0684\tuwna\n"
    "suffix\tyn\t34\t2:0x0682\tiyna\n"
    "token\twmHmd\twamuHam~ad\n"
    "token\tAHmd\t>aHmad\n"
    "token\tfxAld\tfaxAlid\n"
    "token\tfATmp\tfaATimap\n"
    "token\tbAlktAb\tbiAlkitAb\n"
    "token\tktAbh\tkitAbhu\n"
    "token\tmktbhm\tmaktabhum\n"
    "token\tmdrsp\tmudar~isap\n"
    "token\tAlmElmwn\tAlmuEal~imuwna\n"
    "token\tmElmAt\tmuEal~imaAt\n"
    "token\tllmdrsyn\tlilmudar~isiyna\n"
    "token\tkmElm\tkamuEal~im\n";

// Decodes the Buckwalter fields: spelling and vocalised form of an item,
// both fields of a token.
const char kDecode[] =
    "while (<STDIN>) { chomp; my @f = split(/\\t/, $_, -1);"
    " my @at = $f[0] eq 'token' ? (1, 2) : (1, 4);"
    " for my $i (@at) { $f[$i] = encode('UTF-8', decode('buckwalter', $f[$i]))"
    " if $f[$i] ne '-'; }"
    " print join(qq(\\t), @f), qq(\\n); }";

TEST(ArabicHandLexicon, NamesAndWordsAgainstBuckwalter) {
  std::string decoded;
  ASSERT_TRUE(
      qdtest::RunReference({"perl", "-MEncode", "-MEncode::Arabic::Buckwalter", "-e", kDecode},
                           "libencode-arabic-perl", kLexicon, &decoded));
  std::string lexicon_text;
  std::vector<std::pair<std::u16string, std::u16string>> tokens;
  for (const std::string& line : qdtest::OutputLines(decoded)) {
    if (line.rfind("token\t", 0) != 0) {
      lexicon_text += line + "\n";
      continue;
    }
    const size_t tab = line.find('\t', 6);
    tokens.emplace_back(Utf16(line.substr(6, tab - 6)), Utf16(line.substr(tab + 1)));
  }
  ASSERT_EQ(tokens.size(), 12u);
  qdtest::ArabicLexicon lex = qdtest::ParseArabicLexicon(lexicon_text);
  // Names take the proclitics but not the article; nouns take both; the
  // pronoun suffixes do not follow the article; names take no suffix,
  // nouns of category 22 only pronouns, those of 23 every suffix.
  for (uint16_t p = 1; p <= 6; ++p) {
    if (p <= 3) {
      lex.Allow(p, 20, 1);
      lex.Allow(p, 21, 1);
    }
    lex.Allow(p, 22, 1);
    lex.Allow(p, 23, 1);
    for (uint16_t x = 30; x <= 34; ++x)
      if (x != 32 || p <= 3) lex.Allow(p, x, 4);
  }
  for (uint16_t s : {20, 21, 22, 23}) lex.Allow(s, 30, 2);
  lex.Allow(22, 32, 2);
  for (uint16_t x = 31; x <= 34; ++x) lex.Allow(23, x, 2);

  OpenedDirectory o(lex);
  ASSERT_TRUE(o.AllOpen());
  for (const auto& [token, vocalized] : tokens) {
    std::vector<arab::analysis_result> r;
    o.analyzer->AnalyzeToken(Q(token), r);
    ASSERT_EQ(r.size(), 1u) << token.size();
    qd_ustring form;
    EXPECT_EQ(o.analyzer->ReturnTotalVocalization(r[0], form), 1);
    EXPECT_EQ(U(form), vocalized);
  }
  // The article with a pronoun suffix, and a name with one, read nothing.
  for (const char16_t* none :
       {u"\u0627\u0644\u0643\u062A\u0627\u0628\u0647", u"\u0645\u062D\u0645\u062F\u0647"}) {
    std::vector<arab::analysis_result> r;
    o.analyzer->AnalyzeToken(Q(none), r);
    EXPECT_TRUE(r.empty());
  }
}

} // namespace
