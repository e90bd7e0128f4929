// The analyses written from selected candidates: one row per pattern in
// both output codes, split stems, the room of the records, and the copies
// per part of speech.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analysis_output.h"
#include "engine/engine_options.h"
#include "selection_fixture.h"

namespace qd::hwr::engine {
namespace {

using selectiontest::Spec;
using testtext::E;
using testtext::K;

// "text/tag" for every morpheme, blank-separated, texts as bytes.
std::string Morphemes(const MorphAnalysis& a) {
  std::string out;
  for (int m = 0; m < a.morphemeCount; ++m) {
    // The texts and tags are parallel arrays, with one tag character per morpheme. An empty text
    // still shows as "/t", so an empty copula stays visible in the comparison.
    out += (m ? " " : "") + std::string(a.morphemes[m]) + "/" + a.tags[m];
  }
  return out;
}

// The same for a description in UTF-8 ("학생/N 이/c 다/e"), each text
// encoded as the output code writes it; "@" after a text marks one that is
// EUC-KR in both codes.
std::string Expected(const std::string& utf8, int code) {
  std::istringstream in(utf8);
  std::string item;
  std::string out;
  while (in >> item) {
    // The search runs from the right because the text before the slash may be empty: "/t" gives
    // slash 0, an empty text and the tail "/t".
    const std::size_t slash = item.rfind('/');
    std::string text = item.substr(0, slash);
    // The empty check must come first, since back() on an empty string is undefined and the "/t"
    // item has no text.
    const bool eucKr = !text.empty() && text.back() == '@';
    if (eucKr) {
      text.pop_back();
    }
    out += (out.empty() ? "" : " ") + (eucKr || code == 1 ? K(text) : E(text)) + item.substr(slash);
  }
  return out;
}

// A candidate whose texts are in the output code (the driver converts
// candidate texts to EUC-KR before writing output in it).
WordCandidate InCode(const Spec& spec, int code) {
  WordCandidate c = spec.c;
  if (code == 1) {
    // Each text goes from Johab through UTF-8 to EUC-KR, because K takes UTF-8. A Hangul syllable
    // is two bytes in both codes, so the result fits back into its own field.
    for (char* field : {c.stem, c.josa, c.eomi, c.auxiliary}) {
      std::string text(field);
      std::string utf8;
      EXPECT_TRUE(
          qdtest::RunReference({"iconv", "-f", "JOHAB", "-t", "UTF-8"}, "libc-bin", text, &utf8));
      const std::string euc = K(utf8);
      std::strcpy(field, euc.c_str());
    }
  }
  return c;
}

// The analyses point into the candidate: it must outlive them.
std::vector<MorphAnalysis> Convert(const WordCandidate& c, const EngineOptions& options,
                                   int* written = nullptr) {
  WordOutput out{};
  // Writing starts at row 0, so the returned count is also the end of the rows to copy. The rows
  // are copied because `out` ends with this function.
  const int n = ConvertCandidate(&c, &out, 0, &options);
  if (written != nullptr) {
    *written = n;
  }
  return std::vector<MorphAnalysis>(out.analyses, out.analyses + n);
}

TEST(AnalysisOutput, EdgeCases) {
  // The pool outlives a single conversion and is shared by the tests, so a test that splits stems
  // starts by emptying it.
  ResetSplitPool();
  EngineOptions options{};
  {
    const WordCandidate c = Spec("?", 35, 'q').c;
    const auto a = Convert(c, options);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(Morphemes(a[0]), "?/q");
  }
  {
    const WordCandidate c = Spec("학생", 3, 'N').cop(1).eomi("다").c;
    const auto a = Convert(c, options);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(Morphemes(a[0]), Expected("학생/N 이/c 다/e", 0));
  }
  {
    options.DivideHangulAscii = 1;
    // Two bytes of ASCII and two syllables: the cut falls where the script changes. The ASCII run
    // is tagged A and the Hangul run keeps the noun's N.
    const WordCandidate c = Spec("", 1, 'N').rawStem("TV" + E("방송")).sub('$').c;
    const auto a = Convert(c, options);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(Morphemes(a[0]), "TV/A " + E("방송") + "/N");
    // The same candidate with the option off comes back as one morpheme, which shows that the
    // option decides the cut.
    options.DivideHangulAscii = 0;
    const auto whole = Convert(c, options);
    EXPECT_EQ(Morphemes(whole[0]), "TV" + E("방송") + "/N");
  }
  {
    // The rows below depend on this string: each of its two letters becomes an analysis of its
    // own, B first and then L.
    ASSERT_STREQ(CategoryString(97), "BL");
    const WordCandidate c = Spec("잘", 21, 'Z').cat(97).cost(30).c;
    const auto a = Convert(c, options);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(Morphemes(a[0]), E("잘") + "/B");
    EXPECT_EQ(a[0].cost, 30);
    EXPECT_EQ(Morphemes(a[1]), E("잘") + "/L");
    // The row of the second letter costs 20 more than the candidate: 30 + 20 = 50.
    EXPECT_EQ(a[1].cost, 50);
  }
  {
    options.ExpandNPXMandVJX = 1;
    SentenceRecord sentence{};
    sentence.wordCount = 2;
    sentence.words[0].candidates[0] = Spec("나", 2, 'N').josa("는").cat(9).c;
    sentence.words[1].candidates[0] = Spec("학교", 2, 'N').josa("는").cat(10).c;
    // The order array stays zero from the initialisation of the sentence, so the one selected
    // entry names candidate 0.
    for (WordRecord& w : sentence.words) {
      w.candidateCount = 1;
      w.selectedCount = 1;
    }
    AnalysisOutput out{};
    ConvertToOutput(&sentence, &out, &options);
    ASSERT_EQ(out.words[0].analysisCount, 3);
    // The empty string in front makes this a concatenation; adding the chars alone would add their
    // integer values.
    EXPECT_EQ(std::string() + out.words[0].analyses[0].tags[0] + out.words[0].analyses[1].tags[0] +
                  out.words[0].analyses[2].tags[0],
              "NUP");
    for (int r = 1; r < 3; ++r) {
      EXPECT_EQ(std::string(out.words[0].analyses[r].tags + 1), "j");
      // This compares pointers, not letters: a copied row shares its stem text with the row it
      // came from, and only the first tag differs.
      EXPECT_EQ(out.words[0].analyses[r].morphemes[0], out.words[0].analyses[0].morphemes[0]);
    }
    // Category 10 asks for no copies, so the second word keeps its single row although the option
    // is on.
    EXPECT_EQ(out.words[1].analysisCount, 1);
    EXPECT_STREQ(out.words[1].analyses[0].tags, "Nj");
  }
}

TEST(AnalysisOutput, OneRowPerPattern) {
  struct Row {
    const char* what;
    Spec candidate;
    // An empty string means that the candidate yields no analysis.
    const char* analyses; // "|" between analyses
  };
  const Row rows[] = {
      {"noun", Spec("학생", 1, 'N'), "학생/N"},
      {"noun with suffix", Spec("학생", 1, 'N').suf(1), "학생/N 들/s"},
      {"noun and particle", Spec("학생", 2, 'N').josa("이"), "학생/N 이/j"},
      {"uninflected stem and particle", Spec("잘", 2, 'N').josa("도").sub('B'), "잘/B 도/j"},
      {"name with its 이", Spec("영식", 2, 'N').josa("가").sub('O'), "영식/N 이@/s 가/j"},
      {"copula", Spec("학생", 3, 'N').suf(1).cop(1).pre(4).eomi("다"),
       "학생/N 들/s 이/c 었/f 다/e"},
      {"no copula code: an empty copula", Spec("학생", 3, 'N').eomi("다"), "학생/N /t 다/e"},
      {"other predicative particle", Spec("공부", 3, 'N').cop(2).eomi("다"), "공부/N 하/t 다/e"},
      {"copula and particle", Spec("학생", 4, 'N').cop(1).eomi("ㅁ").josa("을"),
       "학생/N 이/c ㅁ/e 을/j"},
      {"noun, particle, copula", Spec("학교", 6, 'N').josa("에서").cop(1).eomi("다"),
       "학교/N 에서/j 이/c 다/e"},
      {"predicate", Spec("먹", 11, 'V').pre(4).eomi("다"), "먹/V 었/f 다/e"},
      {"predicate and particle", Spec("먹", 12, 'V').eomi("기").josa("는"), "먹/V 기/e 는/j"},
      {"auxiliary", Spec("먹", 14, 'V').cnx(1).aux("있").pre(4).eomi("다"),
       "먹/V 고/e 있/W 었/f 다/e"},
      {"auxiliary and particle", Spec("먹", 15, 'V').aux("보").eomi("기").josa("는"),
       "먹/V 어/e 보/W 기/e 는/j"},
      {"uninflected with its class", Spec("매우", 21, 'Z').sub('D'), "매우/D"},
      {"uninflected by category, suffix on the last", Spec("잘", 21, 'Z').cat(97).suf(1),
       "잘/B|잘/L 들/s"},
      {"uninflected without category", Spec("잘", 21, 'Z'), ""},
      {"derived predicate", Spec("공부", 31, 'V').aux("하").eomi("고").josa("는"),
       "공부/N 하/V 고/e 는/j"},
      {"whole-word particle", Spec("요", 35, 'j'), "요/j"},
      {"whole-word reading of another tag", Spec("요", 35, 'Z'), ""},
      {"a pattern without output", Spec("학생", 5, 'N'), ""},
  };
  for (int code : {0, 1}) {
    EngineOptions options{};
    // The option sets the coding of the texts the converter supplies from codes, such as 들 or 었.
    // The candidate's own texts must already be in that code, which InCode sees to.
    options.HangulCodeOutput = static_cast<std::uint8_t>(code);
    for (const Row& r : rows) {
      std::string got;
      // The candidate needs a name here, because the analyses read in the loop point into its
      // texts.
      const WordCandidate candidate = InCode(r.candidate, code);
      for (const MorphAnalysis& a : Convert(candidate, options)) {
        got += (got.empty() ? "" : "|") + Morphemes(a);
      }
      std::string want;
      std::string analyses = r.analyses;
      for (std::size_t start = 0; !analyses.empty() && start <= analyses.size();) {
        const std::size_t bar = analyses.find('|', start);
        // Without a further bar, npos - start is a very large count, which substr clips at the end
        // of the string, so the last description is taken whole.
        const std::string one = analyses.substr(start, bar - start);
        want += (want.empty() ? "" : "|") + Expected(one, code);
        if (bar == std::string::npos) {
          break;
        }
        start = bar + 1;
      }
      EXPECT_EQ(got, want) << r.what << ", code " << code;
    }
  }
}

TEST(AnalysisOutput, ExpansionPerPartOfSpeech) {
  struct Case {
    int category;
    char tag;
    const char* firstTags; // of the rows, in order
  };
  // One letter means that the row is kept and at most retagged, as category 5 turns N into M. Each
  // further letter is one more row: category 12 turns a single N row into four, N, M, U and P.
  // Categories 0, 10 and 46 leave the row as it was.
  const Case cases[] = {
      {1, 'N', "N"},     {2, 'N', "NU"},  {5, 'N', "M"},   {9, 'N', "NUP"},
      {12, 'N', "NMUP"}, {11, 'N', "PU"}, {10, 'N', "N"},  {0, 'N', "N"},
      {13, 'V', "J"},    {30, 'V', "VJ"}, {57, 'V', "VW"}, {62, 'V', "W"},
      {72, 'V', "JW"},   {46, 'V', "V"},  {54, 'V', "W"},  {17, 'V', "J"},
  };
  for (const Case& c : cases) {
    AnalysisOutput out{};
    out.wordCount = 1;
    WordCandidate cand = Spec("학생", c.tag == 'N' ? 1 : 11, c.tag).cat(c.category).c;
    // No options are passed: the expansion is called directly below, so it does not depend on the
    // switch that ConvertToOutput reads.
    out.words[0].analysisCount = ConvertCandidate(&cand, &out.words[0], 0, nullptr);
    ExpandCombinedTags(&out);
    std::string tags;
    for (int r = 0; r < out.words[0].analysisCount; ++r) {
      tags += out.words[0].analyses[r].tags[0];
    }
    EXPECT_EQ(tags, c.firstTags) << c.category;
  }
  {
    // A word at 7 analyses gets no copies; the rows inserted are not
    // expanded again.
    AnalysisOutput out{};
    out.wordCount = 1;
    WordCandidate cand = Spec("학생", 1, 'N').cat(12).c;
    // The third argument is the row to write to, so the six calls fill rows 0 to 5 with the same
    // noun.
    for (int r = 0; r < 6; ++r) {
      ConvertCandidate(&cand, &out.words[0], r, nullptr);
    }
    out.words[0].analysisCount = 6;
    ExpandCombinedTags(&out);
    EXPECT_EQ(out.words[0].analysisCount, 7);
    std::string tags;
    for (int r = 0; r < 7; ++r) {
      tags += out.words[0].analyses[r].tags[0];
    }
    // Category 12 would add three copies to the first row, but only one place is free. P takes it,
    // directly behind its row, and the five N after it are the old rows 1 to 5, moved down by one.
    EXPECT_EQ(tags, "NPNNNNN");
  }
}

TEST(AnalysisOutput, RecordsKeepTheirRoom) {
  EngineOptions options{};
  options.DivideHangulAscii = 1;
  ResetSplitPool();
  {
    // A stem of 22 runs, with suffix, copula, pre-final, ending and
    // particle: the runs join into what room is left, nothing behind them
    // is lost, and the runs still add up to the stem.
    std::string stem;
    for (int i = 0; i < 11; ++i) {
      stem += "A" + E("가");
    }
    WordCandidate c = Spec("", 4, 'N').rawStem(stem).sub('*').suf(1).cop(1).pre(4).c;
    std::strcpy(c.eomi, E("ㅁ").c_str());
    std::strcpy(c.josa, E("을").c_str());
    const auto a = Convert(c, options);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].morphemeCount, kMaxMorphemes);
    std::string joined;
    // The last five entries are suffix, copula, pre-final, ending and particle. Of the 15 entries
    // that leaves ten for 22 runs, so some entry must hold several runs, and only the joined text
    // can be compared with the stem.
    for (int m = 0; m < kMaxMorphemes - 5; ++m) {
      joined += a[0].morphemes[m];
    }
    EXPECT_EQ(joined, stem);
    EXPECT_STREQ(a[0].tags, "ANANANANANscfej");
    EXPECT_EQ(std::string(a[0].morphemes[kMaxMorphemes - 1]), E("을"));
  }
  {
    // The 11-run cut of the stem on its own: ten runs, the rest in the
    // eleventh; a predicate's last run is tagged 't'.
    std::string stem;
    for (int i = 0; i < 7; ++i) {
      stem += "A" + E("가");
    }
    WordCandidate c = Spec("", 11, 'V').rawStem(stem).sub('*').eomi("다").c;
    const auto a = Convert(c, options);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_STREQ(a[0].tags, "ANANANANANte");
    // Seven pairs make 14 runs. Ten stand alone, and the eleventh entry holds runs 11 to 14.
    EXPECT_EQ(std::string(a[0].morphemes[10]), "A" + E("가") + "A" + E("가"));
  }
  {
    // A word selecting ten readings of two analyses each writes seven.
    WordRecord word{};
    word.candidateCount = 10;
    word.selectedCount = 10;
    for (int i = 0; i < 10; ++i) {
      word.candidates[i] = Spec("잘", 21, 'Z').cat(97).c;
      word.order[i] = static_cast<std::uint8_t>(i);
    }
    WordOutput out{};
    ConvertWordOutput(&word, &out, &options);
    EXPECT_EQ(out.analysisCount, kMaxAnalyses);
    // Three candidates fill rows 0 to 5, so row 6 is the B analysis of the fourth, whose L
    // analysis finds no room.
    EXPECT_EQ(Morphemes(out.analyses[6]), E("잘") + "/B");
  }
  {
    // The pool refuses what does not fit: the stem is then written whole.
    ResetSplitPool();
    std::string stem;
    for (int i = 0; i < 13; ++i) {
      stem += "A" + E("가");
    }
    // The stem is cut to the longest text that leaves a byte for the terminating zero. The 39
    // bytes built above must reach that length, as resize would otherwise pad with zero bytes and
    // the comparison of whole stems would fail.
    stem.resize(kStemCapacity - 1);
    WordCandidate c = Spec("", 1, 'N').rawStem(stem).sub('$').c;
    int splits = 0;
    // The pool is not emptied between rounds, so each split uses up more of it. The number of
    // rounds must be larger than the number of splits that fit, or the refusal is not reached.
    for (int round = 0; round < 40; ++round) {
      const auto a = Convert(c, options);
      ASSERT_EQ(a.size(), 1u);
      if (a[0].morphemeCount > 1) {
        ++splits;
      } else {
        EXPECT_EQ(std::string(a[0].morphemes[0]), stem);
      }
    }
    // A split takes the bytes of the stem plus 11, one terminating zero for each of its eleven
    // runs. The division rounds down because a split that fits only in part is refused.
    EXPECT_EQ(splits, static_cast<int>(kSplitPoolBytes / (stem.size() + 11)));
    // The pool is left empty, so that a test running later can split its stems.
    ResetSplitPool();
  }
}

} // namespace
} // namespace qd::hwr::engine
