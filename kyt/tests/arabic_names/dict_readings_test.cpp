// The dictionary readings of Arabic tokens and names over a person lexicon
// whose glosses carry the source tags, foreign-name and title marks, with
// the fixed readings of the name of God and the family word and the retry
// without the article; and, over the faker's names mixed with hunspell-ar's
// words, Latin text, digits and the controls the names lose, how a name is
// cut into runs.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ar_models_fixture.h"
#include "arabic_names/cleaner/cleaner_text.h"
#include "faker_names.h"
#include "hunspell_words.h"

namespace {

using armodelstest::U;
using qd::kyt::internal::DictResult;
using qd::kyt::internal::TokenAndDictResult;

// The entity type passed to the models to get the person dictionaries;
// PersonTypesReadThePersonDictionaries shows which other values do the same.
constexpr unsigned kPerson = 0x10000;

std::string S8(const qd_ustring& text) { return QD_VORLIX::Utf16ToUtf8(text); }

// The readings as "pos gloss source class" lines, the form in UTF-8 first.
std::string Describe(const std::vector<DictResult>& results) {
  // One line per reading in list order, so comparing two descriptions also compares the ranking.
  std::string out;
  for (const DictResult& r : results) {
    out += S8(r.vocalized) + " | " + S8(r.pos) + " | " + S8(r.gloss) + " | " + S8(r.source) +
           " | " + std::to_string(r.sourceClass) + "\n";
  }
  return out;
}

// Words of the tagged lexicon.
const std::u16string kMuhammad = u"\u0645\u062D\u0645\u062F";
const std::u16string kAli = u"\u0639\u0644\u064A";
const std::u16string kAliVocalized = u"\u0639\u064E\u0644\u0650\u064A\u0651"; // hoistable
const std::u16string kHasan = u"\u062D\u0633\u0646";
const std::u16string kOmar = u"\u0639\u0645\u0631";
const std::u16string kZaid = u"\u0632\u064A\u062F";
const std::u16string kKhalid = u"\u062E\u0627\u0644\u062F";
const std::u16string kNour = u"\u0646\u0648\u0631";
const std::u16string kJohn = u"\u062C\u0648\u0646";
const std::u16string kSami = u"\u0633\u0627\u0645\u064A";
const std::u16string kSheikh = u"\u0634\u064A\u062E";
const std::u16string kPierre = u"\u0628\u064A\u064A\u0631";
const std::u16string kShams = u"\u0634\u0645\u0633";
const std::u16string kShamsVocalized = u"\u0634\u064E\u0645\u0652\u0633";
const std::u16string kBadr = u"\u0628\u062F\u0631";
const std::u16string kBadrVocalized = u"\u0628\u064E\u062F\u0652\u0631";
const std::u16string kThalj = u"\u062B\u0644\u062C";
// Two letters, so that with the article it makes four units, one short of the five of the article
// with kShams, which is retried.
const std::u16string kBad = u"\u0628\u062F";
const std::u16string kJeem = u"\u062C";
const std::u16string kBeh = u"\u0628";
const std::u16string kTeh = u"\u062A";
// Alef and lam without marks, put before a word to write it with the article.
const std::u16string kAlPrefix = u"\u0627\u0644";

// Over the default root, whose person lexicon is the tagged one of the
// models-root builder.
class DictReadings : public armodelstest::ArModelsTest {
 protected:
  // The readings of the token's first analysis, as made, not yet ranked.
  std::vector<DictResult> FirstAnalysis(const std::u16string& token) {
    // Stops before the steps that ComputeDictResultsForToken adds, so the tests can see the
    // readings in the order made: for kSheikh the name comes first here, while the full call ranks
    // the title first.
    std::vector<arab::analysis_result> analyses;
    models_->AnalyzeSortAndFilter(U(token), analyses, kPerson);
    std::vector<DictResult> results;
    // A token without analyses gives no readings; without this return analyses[0] would read past
    // the end of an empty vector.
    if (analyses.empty()) return results;
    models_->DictResultsFromAnalysis(results, analyses[0], false, kPerson);
    return results;
  }
  // The full path for one token: the fixed readings, the retry without the article and the ranking
  // are all included.
  std::vector<DictResult> Token(const std::u16string& token) {
    std::vector<DictResult> results;
    models_->ComputeDictResultsForToken(U(token), results, kPerson);
    return results;
  }
};

TEST_F(DictReadings, GlossTagsGiveSourcesClassesAndLabels) {
  struct Case {
    std::u16string token;
    // "pos | gloss | source | class" per reading, in the order made.
    std::vector<std::string> readings;
  } cases[] = {
      {kMuhammad, {"Name | Muhammad | GAZ#x | 5"}},
      {kAli, {"Name | Ali | SQ#y | 4"}},
      {kHasan, {"Name | Hasan |  SI#z | 2"}},
      {kOmar, {"Name | Omar | one#two | 3"}},
      {kZaid, {"Name | Zaid | plain | 1"}},
      {kKhalid, {"Name | Khalid |  | 1"}},
      {kNour, {"Name | Nour | list | 1"}},
      {kJohn, {"Foreign name | John | en@ | 1"}},
      {kSami, {"Name | Sami | @+ar | 1", "Foreign name | Sami | @+ar | 1"}},
      {kSheikh, {"Name | Sheikh |  | 2", "Person title | Sheikh^ |  | 2"}},
      {kJeem, {"Initial | A. |  | 1"}},
      {kBeh, {"Abbreviation | a. |  | 1"}},
      {kTeh, {"Abbreviation | A |  | 1"}},
  };
  // The tag stays in the source as written, even the leading space of " SI#z", and only the class
  // is derived from it: GAZ gives 5, SQ 4, two other words around the # 3, SI 2 and a plain source
  // 1. A gloss marked @+ or as a title yields two readings from one analysis, the plain name
  // first.
  for (const Case& c : cases) {
    SCOPED_TRACE(S8(U(c.token)));
    const std::vector<DictResult> results = FirstAnalysis(c.token);
    std::vector<std::string> got;
    for (const DictResult& r : results) {
      got.push_back(S8(r.pos) + " | " + S8(r.gloss) + " | " + S8(r.source) + " | " +
                    std::to_string(r.sourceClass));
      // The written form is still empty at this stage; it is filled in by
      // ComputeDictResultsForToken, as the next test checks.
      EXPECT_TRUE(r.written.empty());
      EXPECT_FALSE(r.roundTrip);
      EXPECT_FALSE(r.article);
      EXPECT_TRUE(r.lowStemCategory);
    }
    EXPECT_EQ(got, c.readings);
  }
  // Only the reading itself is tested for the hoistable forms, never a copy.
  const std::vector<DictResult> ali = FirstAnalysis(kAli);
  // An assertion, because the lines below index the first element.
  ASSERT_EQ(ali.size(), 1u);
  EXPECT_EQ(ali[0].vocalized, U(kAliVocalized));
  EXPECT_TRUE(ali[0].hoistable);
}

TEST_F(DictReadings, FixedReadingsAndTheRetryWithoutTheArticle) {
  const std::u16string allah = u"\u0627\u064E\u0644\u0644\u0651\u0670\u0647";
  // All three spellings of the name must end in this one vocalized form, whichever marks the token
  // carried, with class 0 and the source "Generated", which tells fixed readings from those of the
  // lexicon.
  const std::string god = S8(U(allah)) + " | Name | Allah (the Deity) | Generated | 0\n";
  const std::string family = "\u0622\u0644 | Name | Al (family/clan of) | Generated | 0\n";
  const std::u16string al = u"\u0627\u064E\u0644"; // alef, fatha, lam
  // An article form is built from the reading of the bare word. For kShams the first letter is a
  // sun letter, so shadda goes right after it: alef, fatha, lam, sheen, shadda, fatha and the
  // rest. For kBadr the lam takes sukun and the word follows unchanged. The form of kThalj is a
  // single unit, so the article is put before it with neither mark. The gloss stays that of the
  // bare word.
  struct Case {
    const char* what;
    std::u16string token;
    std::string readings;
  } cases[] = {
      {"God's name written bare", u"\u0627\u0644\u0644\u0647", god},
      {"with its marks", allah, god},
      {"with fatha for the superscript alef", u"\u0627\u064E\u0644\u0644\u0651\u064E\u0647", god},
      {"with letters after it", u"\u0627\u0644\u0644\u0647\u0645", ""},
      {"the family word", u"\u0622\u0644", family},
      {"a sun letter takes shadda", kAlPrefix + kShams,
       S8(U(al + u"\u0634\u0651\u064E\u0645\u0652\u0633")) + " | Name | Shams |  | 1\n"},
      {"a moon letter, sukun on the lam", kAlPrefix + kBadr,
       S8(U(al + u"\u0652" + kBadrVocalized)) + " | Name | Badr |  | 1\n"},
      {"a form of one unit gets the bare article", kAlPrefix + kThalj,
       S8(U(al + u"\u062B")) + " | Name | Thalj |  | 1\n"},
      {"four units are not retried", kAlPrefix + kBad, ""},
      {"@+ with the article: the foreign reading only", kAlPrefix + kSami,
       S8(U(al + u"\u0633\u0651" + kSami.substr(1))) + " | Foreign name | Sami | @+ar | 1\n"},
      {"a foreign name whose prefix carries the article is dropped", kAlPrefix + kPierre, ""},
      {"the same name without the article", kPierre,
       S8(U(kPierre)) + " | Foreign name | Pierre | fr@ | 1\n"},
      {"@+ without the article: the name first", kSami,
       S8(U(kSami)) + " | Name | Sami | @+ar | 1\n" + S8(U(kSami)) +
           " | Foreign name | Sami | @+ar | 1\n"},
      {"titles rank before their plain reading", kSheikh,
       S8(U(kSheikh)) + " | Person title | Sheikh^ |  | 2\n" + S8(U(kSheikh)) +
           " | Name | Sheikh |  | 2\n"},
      {"an unknown word", u"\u0642\u0642\u0642\u0642\u0642", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<DictResult> results = Token(c.token);
    EXPECT_EQ(Describe(results), c.readings);
    // The first reading made of each analysis keeps the token as written.
    if (!results.empty() && results.front().source != U(u"Generated")) {
      // The reading that keeps the token need not be the first after ranking. For kSheikh the name
      // is made first but the title is ranked before it, so the whole list is searched.
      EXPECT_TRUE(std::any_of(results.begin(), results.end(),
                              [&](const DictResult& r) { return r.written == U(c.token); }));
    }
  }
}

TEST_F(DictReadings, PersonTypesReadThePersonDictionaries) {
  // The general dictionaries of the default root gloss Muhammad without
  // tags; the person ones with "|GAZ#x".
  const struct {
    // 0x10000 and 0x1FFFF both have 1 in their upper half and read the person dictionaries.
    // 0x30000 has that bit set too, yet reads the general ones, so the upper half must equal 1 and
    // testing the bit alone would be wrong.
    unsigned type;
    std::string reading;
  } cases[] = {{0x10000, "Name | Muhammad | GAZ#x | 5"},
               {0x1FFFF, "Name | Muhammad | GAZ#x | 5"},
               {0x20000, "Name | Muhammad |  | 1"},
               {0x30000, "Name | Muhammad |  | 1"},
               {0, "Name | Muhammad |  | 1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    std::vector<DictResult> results;
    models_->ComputeDictResultsForToken(U(kMuhammad), results, c.type);
    // Exactly one reading, which also shows that the two sets of dictionaries are not merged.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(S8(results[0].pos) + " | " + S8(results[0].gloss) + " | " + S8(results[0].source) +
                  " | " + std::to_string(results[0].sourceClass),
              c.reading);
  }
}

TEST_F(DictReadings, NamesAreCutIntoRuns) {
  struct Case {
    const char* what;
    std::u16string name;
    // The runs, with "+" before an Arabic one that has readings.
    std::vector<std::string> runs;
  } cases[] = {
      {"two words", kMuhammad + u" " + kAli, {"+" + S8(U(kMuhammad)), " ", "+" + S8(U(kAli))}},
      {"tatweel inside a word", u"\u0645\u062D\u0640\u0645\u062F", {"+" + S8(U(kMuhammad))}},
      {"a zero-width joiner inside a word",
       u"\u0645\u062D\u200D\u0645\u062F",
       {"+" + S8(U(kMuhammad))}},
      {"Latin and digits around",
       u"Ali " + kMuhammad + u" 12",
       {"Ali ", "+" + S8(U(kMuhammad)), " 12"}},
      {"an unknown Arabic word", u"\u0642\u0642\u0642", {S8(U(u"\u0642\u0642\u0642"))}},
      {"an empty name", u"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::unique_ptr<TokenAndDictResult>> tokens;
    models_->ComputeDictResultsForName(U(c.name), tokens, kPerson);
    std::vector<std::string> runs;
    for (const auto& t : tokens) {
      EXPECT_EQ(t->span, 0u);
      if (!t->isArabic) {
        EXPECT_TRUE(t->results.empty());
      }
      // An Arabic run without readings gets no plus, so the unknown word looks like a Latin run
      // here.
      runs.push_back((t->results.empty() ? "" : "+") + S8(t->token));
    }
    EXPECT_EQ(runs, c.runs);
  }
}

// The faker's names entered as proper nouns, each word with its own gloss.
class FakerNameReadings : public armodelstest::ArModelsTest {
 protected:
  // Content() reads words_, so the list is filled here, before gtest constructs the first fixture
  // of the suite.
  static void SetUpTestSuite() {
    words_ = new std::vector<std::u16string>();
    for (const std::u16string& name : qdtest::FakerNames({"ar_AA", "ar_SA", "ar_PS"})) {
      std::u16string word;
      // The added space ends the last word, which would otherwise never be pushed. The check for
      // an empty word keeps double spaces from adding empty entries.
      for (char16_t u : name + u" ") {
        if (u != u' ') {
          word += u;
        } else if (!word.empty()) {
          words_->push_back(word);
          word.clear();
        }
      }
    }
  }
  static void TearDownTestSuite() {
    delete words_;
    words_ = nullptr;
  }
  // Enters each distinct word once. words_ itself keeps its repeats, so a word that is common in
  // the names is also drawn more often by the test.
  qdtest::ArabicModelsContent Content() const override {
    qdtest::ArabicModelsContent content;
    qdtest::ArabicLexicon lexicon;
    qdtest::AddArabicNameAffixes(lexicon);
    std::vector<std::u16string> seen;
    for (size_t i = 0; i < words_->size(); ++i) {
      const std::u16string& w = (*words_)[i];
      if (std::find(seen.begin(), seen.end(), w) != seen.end()) continue;
      seen.push_back(w);
      // The digit is the last one of the word's index in words_, repeats counted: index 13 gives
      // "name3|faker".
      qdtest::AddArabicProperNoun(lexicon, w, w,
                                  u"name" + std::u16string(1, u'0' + i % 10) + u"|faker");
    }
    content.personLexicon = lexicon;
    return content;
  }

  static std::vector<std::u16string>* words_;
};

std::vector<std::u16string>* FakerNameReadings::words_ = nullptr;

TEST_F(FakerNameReadings, RunsCoverTheNameWithoutItsControls) {
  // The random picks below take a remainder by this size, so the test must stop here if the list
  // is empty.
  ASSERT_GT(words_->size(), 50u);
  std::vector<std::u16string> hunspell;
  for (const std::string& w : qdtest::ReadHunspellWords("ar", "hunspell-ar")) {
    const qd_ustring u = QD_VORLIX::Utf8ToUtf16(w.data(), w.size());
    hunspell.emplace_back(u.begin(), u.end());
  }
  ASSERT_GT(hunspell.size(), 1000u);
  // Zero-width space, non-joiner and joiner, the two direction marks, and tatweel.
  const std::u16string controls = u"\u200B\u200C\u200D\u200E\u200F\u0640";
  const std::u16string others[] = {u"John", u" ", u"-", u"2024", u"\u00E9", u", "};
  // A fixed seed with plain remainders gives the same names on each run, so a failure can be
  // repeated.
  std::mt19937 random(80);
  size_t withReadings = 0;
  for (int n = 0; n < 300; ++n) {
    std::u16string name;
    const int parts = 1 + static_cast<int>(random() % 5);
    for (int p = 0; p < parts; ++p) {
      std::u16string piece;
      // Half of the pieces are faker words, a quarter hunspell words and a quarter other text.
      switch (random() % 4) {
      case 0:
      case 1: piece = (*words_)[random() % words_->size()]; break;
      case 2: piece = hunspell[random() % hunspell.size()]; break;
      default: piece = others[random() % 6]; break;
      }
      // Without the space two Arabic pieces run together into one token, which makes long tokens
      // that may have no reading.
      if (p > 0 && random() % 2) piece = u" " + piece;
      for (char16_t u : piece) {
        // A control may come before any unit, so words are also broken up from the inside.
        if (random() % 12 == 0) name += controls[random() % controls.size()];
        name += u;
      }
    }
    SCOPED_TRACE(S8(U(name)));
    std::vector<std::unique_ptr<TokenAndDictResult>> tokens;
    models_->ComputeDictResultsForName(U(name), tokens, kPerson);
    qd_ustring joined;
    for (size_t i = 0; i < tokens.size(); ++i) {
      const TokenAndDictResult& t = *tokens[i];
      joined += t.token;
      ASSERT_FALSE(t.token.empty());
      if (i > 0) {
        // Neighbouring runs must differ in kind; two of the same kind in a row would mean a run
        // was cut too early.
        EXPECT_NE(t.isArabic, tokens[i - 1]->isArabic);
      }
      for (unsigned short u : t.token) {
        // Each unit must be of the same kind as its run, so a run never mixes Arabic with other
        // text.
        const bool arabic = (u >= 0x0600 && u <= 0x06FF) || u == 0x200C;
        EXPECT_EQ(arabic, t.isArabic);
      }
      if (!t.isArabic) {
        EXPECT_TRUE(t.results.empty());
      }
      withReadings += t.results.empty() ? 0 : 1;
      for (const DictResult& r : t.results) {
        int letters = 0;
        // Counts the letters from hamza to yeh and everything above the superscript alef. The
        // vowel marks, shadda, sukun and the superscript alef itself are left out: kAliVocalized
        // has six units but counts 3.
        for (unsigned short u : r.vocalized) letters += (u >= 0x0621 && u <= 0x064A) || u > 0x0670;
        EXPECT_EQ(r.nonVowelLetters, letters);
      }
    }
    // The controls go (some hunspell words hold one too); ZWNJ is one of
    // them, so none is left inside the runs.
    qd_ustring expected;
    for (char16_t u : name) {
      if (controls.find(u) == std::u16string::npos) expected.push_back(u);
    }
    // Joined in order, the runs must give back the name without its controls, so nothing is lost,
    // repeated or moved.
    EXPECT_EQ(joined, expected);
  }
  // Guards against a run that passes because hardly any token had readings to check.
  EXPECT_GT(withReadings, 200u);
}

TEST_F(DictReadings, AnyArabicBlockTextIsCutAndReadSafely) {
  // Mostly the Arabic block (letters, marks, digits, signs), with spaces,
  // Latin letters, the controls and lone surrogates now and then; every
  // name still gives runs that cover it and readings that count their
  // letters.
  const char16_t extras[] = {u' ',      u'a',      u'\u200B',        u'\u200C',
                             u'\u200D', u'\u0640', char16_t(0xD800), char16_t(0xDC00),
                             u'\u00A0', u'\uFEFF'};
  std::mt19937 random(122);
  for (int n = 0; n < 2000; ++n) {
    // Lengths run from 0 to 15, so empty names are covered too.
    std::u16string name(random() % 16, u'\0');
    for (char16_t& u : name) {
      // Five units in six come from the 256 code points of the Arabic block, unassigned ones
      // included; the others come from the extras.
      u = random() % 6 ? static_cast<char16_t>(0x0600 + random() % 0x100)
                       : extras[random() % (sizeof extras / sizeof extras[0])];
    }
    SCOPED_TRACE(n);
    std::vector<std::unique_ptr<TokenAndDictResult>> tokens;
    // Odd names use the person dictionaries and even ones the general ones, so both take the same
    // kind of input.
    models_->ComputeDictResultsForName(U(name), tokens, n % 2 ? kPerson : 0);
    qd_ustring joined;
    for (const auto& t : tokens) {
      joined += t->token;
      for (const DictResult& r : t->results) {
        int letters = 0;
        for (unsigned short u : r.vocalized) letters += (u >= 0x0621 && u <= 0x064A) || u > 0x0670;
        // Asserted rather than expected, so the first bad name ends the test and the trace gives
        // its number.
        ASSERT_EQ(r.nonVowelLetters, letters);
      }
    }
    qd_ustring expected;
    // Only these six units are dropped. The no-break space, U+FEFF and lone surrogates are not
    // among them and must survive in the runs.
    for (char16_t u : name) {
      if (u != 0x200B && u != 0x200C && u != 0x200D && u != 0x200E && u != 0x200F && u != 0x0640)
        expected.push_back(u);
    }
    ASSERT_EQ(joined, expected);
  }
}

} // namespace
