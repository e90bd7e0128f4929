// Helpers of the extended analyzer's tests: Arabic written in Buckwalter's
// transliteration and decoded by Encode::Arabic::Buckwalter
// (libencode-arabic-perl), a lexicon in the writer's text form whose
// spellings and vocalisations are Buckwalter, and an extended analyzer
// opened over the directory written from it.
#ifndef KYT_TESTS_ARABIC_MORPH_EXT_ANALYSIS_FIXTURES_H
#define KYT_TESTS_ARABIC_MORPH_EXT_ANALYSIS_FIXTURES_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arabic_morph/ext_morph_analyzer.h"
#include "arabic_morph_fixtures.h"
#include "reference_program.h"

namespace arabic_morph_test {

// One UTF-16 text per Buckwalter word; "-" stays "-" (the lexicon's
// "none").
inline std::vector<std::u16string> Buckwalter(const std::vector<std::string>& words) {
  std::string input;
  for (const std::string& w : words) input += w + "\n";
  std::string output;
  EXPECT_TRUE(qdtest::RunReference(
      {"perl", "-MEncode", "-MEncode::Arabic::Buckwalter", "-ne",
       "chomp; print $_ eq q(-) ? q(-) : encode(q(UTF-8), decode(q(buckwalter), $_)), qq(\\n)"},
      "libencode-arabic-perl", input, &output));
  std::vector<std::u16string> out;
  for (const std::string& line : qdtest::OutputLines(output)) out.push_back(Utf16(line));
  EXPECT_EQ(out.size(), words.size());
  out.resize(words.size());
  return out;
}

inline std::u16string Bw(const std::string& word) { return Buckwalter({word}).front(); }

// Decodes fields 1 (spelling) and 4 (vocalisation) of the item lines of a
// lexicon text; glosses, lemmas and roots stay as written.
inline std::string DecodeLexicon(const std::string& text) {
  std::string output;
  EXPECT_TRUE(qdtest::RunReference({"perl", "-MEncode", "-MEncode::Arabic::Buckwalter", "-e",
                                    "while (<STDIN>) { chomp; my @f = split(/\\t/, $_, -1);"
                                    " if ($f[0] =~ /^(prefix|stem|suffix)$/) { for my $i (1, 4) {"
                                    " $f[$i] = encode('UTF-8', decode('buckwalter', $f[$i]))"
                                    " if defined $f[$i] && $f[$i] ne '-'; } }"
                                    " print join(qq(\\t), @f), qq(\\n); }"},
                                   "libencode-arabic-perl", text, &output));
  return output;
}

// An extended analyzer opened over a directory written from a lexicon.
struct ExtDirectory {
  explicit ExtDirectory(const qdtest::ArabicLexicon& lexicon, bool glosses = true,
                        bool vocalizations = true)
      : writer(lexicon), analyzer(glosses, vocalizations) {
    writer.WriteDirectory(dir.path());
    analyzer.SetDictionaryPathname(dir.path().c_str());
    try {
      analyzer.OpenDictionaries();
    } catch (const ext_tarn::ExtMorphAnalyzerOpenError& e) {
      ADD_FAILURE() << e.message;
    }
  }
  // The analyses of the split search, unpruned.
  std::vector<arab::analysis_result> Split(const std::u16string& token) const {
    std::vector<arab::analysis_result> r;
    if (analyzer.m_BaseAnalyzer) analyzer.m_BaseAnalyzer->AnalyzeToken(Q(token), r);
    return r;
  }
  // A cookie of a reading with its table bits.
  uint32_t Cookie(qdtest::ArabicKind kind, const std::u16string& spelling, size_t reading,
                  qdtest::ArabicExtra extra) const {
    return writer.Cookies(kind, spelling, reading)[static_cast<int>(extra)] |
           (static_cast<uint32_t>(kind) << 30);
  }

  qdtest::TempDir dir;
  qdtest::ArabicDictionaryWriter writer;
  ext_tarn::ExtMorphAnalyzer analyzer;
};

// The names and words of the extended analyzer's tests. Categories:
// prefixes 1 (none), 2 (conjunction), 3 (preposition), 4 (article),
// 5 (conjunction and article), 6 (preposition and article); stems 20
// (nouns), 21 (proper nouns), 22 (verbs), 23 (adjectives), 275 (an
// unrecognised word); suffixes 30 (none), 31 to 36 (the noun endings), 37
// (pronouns), 38 (moods), 323 (a suffix without a gloss of its own).
inline const char kExtLexicon[] =
    "size\t400\n"
    "prefix\t-\t1\t-\t-\n"
    "prefix\tw\t2\t1:0x0603\twa\tand\n"
    "prefix\tf\t2\t1:0x0603\tfa\tso\n"
    "prefix\tb\t3\t1:0x061E\tbi\tby\n"
    "prefix\tAl\t4\t2:0x060C\tAl\tthe\n"
    "prefix\twAl\t5\t1:0x0603,2:0x060C\twaAl\tand + the\n"
    "prefix\tbAl\t6\t1:0x061E,2:0x060C\tbiAl\tby + the\n"
    "stem\tktAb\t20\t4:0x0618\tkitAb\tbook\tkitAb_1\tktb\n"
    "stem\t$ms\t20\t3:0x0618\t$ams\tsun\t$ams_1\t$ms\n"
    "stem\tqmr\t20\t3:0x0618\tqamar\tmoon\n"
    "stem\tmElm\t20\t4:0x0618\tmuEal~im\tteacher\n"
    "stem\tAbn\t20\t3:0x0618\t{ibon\tson\n"
    "stem\tmHmd\t21\t4:0x0619\tmuHam~ad\tMuhammad\n"
    "stem\tHmd\t21\t3:0x0619\tHamad\tHamad\n"
    "stem\tElY\t21\t3:0x0619\tEalaY\tAla\n"
    "stem\tEly\t21\t3:0x0619\tEaliy~\tAli\n"
    "stem\tfATm\t21\t4:0x0619\tfaATim\tFatima\n"
    "stem\tAHmd\t21\t4:0x0619\t>aHomad\tAhmad\n"
    "stem\tAbrAhym\t21\t6:0x0619\t<iborAhiym\tIbrahim\n"
    "stem\th*A\t20\t3:0x0618\th`*aA\tthis\n"
    "stem\ty\t21\t1:0x0619\tiy~\tYi\n"
    "stem\tktb\t22\t3:0x062C\tkatab\twrite\n"
    "stem\tktb\t20\t3:0x0618\tkutub\tbooks\n"
    "stem\tkbyr\t23\t4:0x0601\tkabiyr\tbig\n"
    "stem\tAdxl\t22\t4:0x0615\t{udoxul\tenter\n"
    "stem\tzyd\t275\t3:0x0619\t-\n"
    "stem\tzyd\t21\t3:0x0619\tzayod\tZaid\n"
    "stem\tbrd\t275\t3:0x0619\t-\n"
    "suffix\t-\t30\t-\t-\n"
    "suffix\tp\t31\t1:0x0676\tap\t[fem.sg.]\n"
    "suffix\tAt\t32\t2:0x0678\tAti\n"
    "suffix\tAt\t32\t2:0x0678\tAto\n"
    "suffix\tyn\t33\t2:0x067A\tayoni\tacc. two\n"
    "suffix\tyn\t33\t2:0x067C\tayoni\tgen. two\n"
    "suffix\tyn\t34\t2:0x0680\tiyna\tacc. pl.\n"
    "suffix\tyn\t34\t2:0x0682\tiyni\tgen. masc. pl. acc.\n"
    "suffix\tA\t35\t1:0x0636\tAF\t[acc.indef.]\n"
    "suffix\tu\t36\t1:0x0635\tu\t[def.nom.]\n"
    "suffix\th\t37\t1:0x0691\thu\this\n"
    "suffix\tw\t38\t1:0x065F\tuwA\tsub. they\n"
    "suffix\tw\t38\t1:0x065E\tuwA\n"
    "suffix\tw\t38\t1:0x065D\tuwna\n"
    "suffix\ty\t39\t1:0x067B\tayo\n"
    "suffix\tty\t39\t2:0x0673\tatayo\n"
    "suffix\thA\t323\t2:0x069C\thA\ther\n";

// The lexicon above, every prefix category allowed with every stem and
// suffix category and every stem category with every suffix category.
inline qdtest::ArabicLexicon ExtLexicon() {
  std::string text = DecodeLexicon(kExtLexicon);
  for (int p = 1; p <= 6; ++p) {
    for (int s : {20, 21, 22, 23, 275})
      text += "allow\t" + std::to_string(p) + "\t" + std::to_string(s) + "\t1\n";
    for (int x : {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 323})
      text += "allow\t" + std::to_string(p) + "\t" + std::to_string(x) + "\t4\n";
  }
  for (int s : {20, 21, 22, 23, 275})
    for (int x : {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 323})
      text += "allow\t" + std::to_string(s) + "\t" + std::to_string(x) + "\t2\n";
  return qdtest::ParseArabicLexicon(text);
}

} // namespace arabic_morph_test

#endif
