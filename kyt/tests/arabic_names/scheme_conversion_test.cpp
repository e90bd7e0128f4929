// Conversions between Arabic script and the Latin schemes without analysis
// of meaning: which engine each pair of domains reaches, the vocalised rule
// scheme's words and joiners, Buckwalter read back against
// Encode::Arabic::Buckwalter (libencode-arabic-perl), SATTS read back with
// its dictionary repairs, round trips through the forward engines, the
// thinning of long spelling lists, BGN without accents and extended IC.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include "ar_models_fixture.h"
#include "arabic/reverse_transliteration.h"
#include "arabic_names/kludge_satts.h"
#include "arabic_names/scheme_conversion.h"
#include "hunspell_words.h"
#include "qd_kyt_arabic_rev_transliterate.h"
#include "qd_kyt_arabic_schemes.h"
#include "qd_kyt_exceptions.h"
#include "qd_latin_diacritics.h"
#include "reference_program.h"

namespace {

using armodelstest::U;
using qd::kyt::internal::ARSingleton;
using qd::kyt::internal::KludgeSATTS;

constexpr unsigned kPerson = 0x10000;

QD_Text_Domain D(int script, int scheme, int language = 0) {
  return QD_Text_Domain(static_cast<QD_ISO15924_Code_enum>(script),
                        static_cast<QD_LanguageID_enum>(language),
                        static_cast<QD_Xlit_Scheme_enum>(scheme));
}

std::string Utf8(const qd_ustring& text) {
  std::string out;
  icu::UnicodeString(reinterpret_cast<const char16_t*>(text.data()),
                     static_cast<int32_t>(text.size()))
      .toUTF8String(out);
  return out;
}

qd_ustring FromUtf8(const std::string& text) {
  const icu::UnicodeString s = icu::UnicodeString::fromUTF8(text);
  return qd_ustring(reinterpret_cast<const unsigned short*>(s.getBuffer()),
                    static_cast<size_t>(s.length()));
}

qd_ustring Ascii(const std::string& text) { return qd_ustring(text.begin(), text.end()); }

// The Arabic words of hunspell-ar.
std::vector<qd_ustring> HunspellWords() {
  std::vector<qd_ustring> words;
  for (const std::string& w : qdtest::ReadHunspellWords("ar", "hunspell-ar")) {
    if (!w.empty() && static_cast<unsigned char>(w[0]) >= 0x80) words.push_back(FromUtf8(w));
  }
  return words;
}

// A sample of n of them, the same on every run.
std::vector<qd_ustring> Sample(std::vector<qd_ustring> words, size_t n) {
  std::mt19937 random(81);
  std::shuffle(words.begin(), words.end(), random);
  if (words.size() > n) words.resize(n);
  return words;
}

// An Arabic-to-Latin scheme engine in the name style, on an object of the
// test's own.
qd_ustring Forward(ARTRANS_SCHEME scheme, const qd_ustring& text) {
  QD_ArabicTransliterate engine;
  engine.SetOptions(scheme, 0x04000000);
  const long n = static_cast<long>(text.size());
  const long length = engine.TransliterateUnits(scheme, text.data(), n, nullptr, 0);
  if (length <= 0) return qd_ustring();
  std::vector<uint16_t> out(static_cast<size_t>(length) + 2, 0);
  engine.TransliterateUnits(scheme, text.data(), n, out.data(), length + 1);
  return qd_ustring(out.data());
}

// The rule engine of the vocalised scheme on one word.
qd_ustring RuleWord(const std::string& word) {
  const qd::kyt::internal::ReverseArabicTransliteration engine;
  const qd_ustring w = Ascii(word);
  std::vector<uint16_t> out(4 * w.size() + 8, 0);
  engine.Transliterate(w.c_str(), static_cast<int>(w.size()), out.data(),
                       static_cast<int>(out.size() - 1), 2, nullptr, 0xEA9);
  return qd_ustring(out.data());
}

// The BGN converter on its own, with room to spare.
qd_ustring Bgn(const std::string& latin) {
  const qd_ustring text = Ascii(latin);
  std::vector<uint16_t> out(8 * text.size() + 8, 0);
  bool english = false;
  BGNToMSA(text.c_str(), out.data(), static_cast<int>(out.size()), &english);
  return qd_ustring(out.data());
}

// Words of the fixture lexicon: SATTS spellings and what they come back as.
const std::u16string kMustafa = u"\u0645\u0635\u0637\u0641\u0649"; // reading ends in alef maksura
const std::u16string kHadiKey = u"\u0647\u0627\u062F\u0649";       // read as hadi with yeh
const std::u16string kFatimaKey = u"\u0641\u0627\u0637\u0645\u0647";

// Conversions over a models root of the test's content.
class ConversionTest : public armodelstest::ArModelsTest {
 protected:
  std::vector<qd_ustring> Convert(const QD_Text_Domain& source, const QD_Text_Domain& target,
                                  const qd_ustring& text, std::vector<qd_ustring> results = {}) {
    models_->Transliterate(source, target, text.c_str(), kPerson, results);
    return results;
  }
};

class SchemeConversion : public ConversionTest {
 protected:
  qdtest::ArabicModelsContent Content() const override {
    qdtest::ArabicModelsContent content;
    qdtest::ArabicLexicon& lexicon = content.personLexicon;
    qdtest::AddArabicProperNoun(
        lexicon, kMustafa, u"\u0645\u064F\u0635\u0652\u0637\u064E\u0641\u064E\u0649", u"Mustafa");
    qdtest::AddArabicProperNoun(lexicon, kHadiKey, u"\u0647\u064E\u0627\u062F\u0650\u064A",
                                u"Hadi");
    qdtest::AddArabicProperNoun(lexicon, kFatimaKey,
                                u"\u0641\u064E\u0627\u0637\u0650\u0645\u064E\u0629", u"Fatima");
    return content;
  }
};

TEST_F(SchemeConversion, EachPairOfDomainsReachesItsEngine) {
  const qd_ustring before = Ascii("earlier");
  const qd_ustring arabic = U(u"\u0645\u062D\u0645\u062F");
  const struct {
    QD_Text_Domain source, target;
    qd_ustring text;
    // Expected: empty for "unchanged", else the string appended.
    std::vector<qd_ustring> expected;
  } cases[] = {
      {D(215, 2), D(160, 1999), Ascii("muHammad"), {before, RuleWord("muHammad")}},
      {D(215, 1), D(160, 1999), Ascii("Muhammad"), {before, Bgn("Muhammad")}},
      {D(215, 5), D(160, 1999), Ascii("mHmd"), {before, arabic}},
      {D(215, 4), D(160, 1999), Ascii("MHMD"), {before, arabic}},
      // The languages are not read.
      {D(215, 5, 37), D(160, 1999, 56), Ascii("mHmd"), {before, arabic}},
      // Empty Latin text gives an empty string.
      {D(215, 5), D(160, 1999), qd_ustring(), {before, qd_ustring()}},
      {D(215, 4), D(160, 1999), qd_ustring(), {before, qd_ustring()}},
      {D(215, 2), D(160, 1999), qd_ustring(), {before, qd_ustring()}},
      {D(215, 1), D(160, 1999), qd_ustring(), {before, qd_ustring()}},
      // Arabic to Latin: the engine's text appended.
      {D(160, 1999), D(215, 5), arabic, {before, Ascii("mHmd")}},
      {D(160, 1999), D(215, 4), arabic, {before, Ascii("MHMD")}},
      {D(160, 1999), D(215, 1), arabic, {before, Forward(ARTRANS_SCHEME_BGN, arabic)}},
      // ... and nothing when the engine writes nothing.
      {D(160, 1999), D(215, 5), qd_ustring(), {before}},
      {D(160, 1999), D(215, 101), qd_ustring(), {before}},
      // Latin schemes that nothing reads back, and the other pairs.
      {D(215, 3), D(160, 1999), Ascii("mHmd"), {before}},
      {D(215, 0), D(160, 1999), Ascii("mHmd"), {before}},
      {D(215, 1997), D(160, 1999), Ascii("mHmd"), {before}},
      {D(160, 1999, 2), D(160, 1999, 2), arabic, {before}},
      {D(215, 5), D(215, 5), Ascii("mHmd"), {before}},
      {D(286, 1999), D(215, 5), arabic, {before}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.text) + " from " + std::to_string(c.source.getScript()) + "/" +
                 std::to_string(c.source.getXlitScheme()) + " to " +
                 std::to_string(c.target.getScript()) + "/" +
                 std::to_string(c.target.getXlitScheme()));
    EXPECT_EQ(Convert(c.source, c.target, c.text, {before}), c.expected);
  }
}

TEST_F(SchemeConversion, AnUnknownLatinTargetSchemeThrowsAndChangesNothing) {
  for (int scheme : {6, 7, 100, 103, 1999, -1}) {
    std::vector<qd_ustring> results = {Ascii("kept")};
    try {
      models_->Transliterate(D(160, 1999), D(215, scheme), U(u"\u0645").c_str(), 0, results);
      ADD_FAILURE() << scheme << ": no exception";
    } catch (const qd::kyt::TranslatorComputationException& e) {
      EXPECT_EQ(std::string(e.message), "QD_ArabicTransliterate::ValidateScheme failed");
    }
    EXPECT_EQ(results, std::vector<qd_ustring>{Ascii("kept")}) << scheme;
  }
}

TEST_F(SchemeConversion, VocalisedWordsKeepTheirJoinersAndTheDivineNameIsSpeltRight) {
  const struct {
    std::string latin;
    qd_ustring arabic;
  } cases[] = {
      // A hyphen between letters reaches the engine inside the word.
      {"abu-bakr", RuleWord("abu-bakr")},
      {"al-Hasan zayd", RuleWord("al-Hasan") + Ascii(" ") + RuleWord("zayd")},
      // A joiner that opens a word is copied; the letters after it are the
      // word.
      {"-bakr", Ascii("-") + RuleWord("bakr")},
      {"zayd +bakr", RuleWord("zayd") + Ascii(" +") + RuleWord("bakr")},
      // Other units cut words and are copied.
      {"zayd,bakr.", RuleWord("zayd") + Ascii(",") + RuleWord("bakr") + Ascii(".")},
      {"zayd1", RuleWord("zayd") + Ascii("1")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Convert(D(215, 2), D(160, 1999), Ascii(c.latin)), std::vector<qd_ustring>{c.arabic})
        << c.latin;
  }
  // The divine name as the rules spell it, with its fatha and alef, comes
  // out with the superscript alef; elsewhere in the text too.
  const qd_ustring rules = U(u"\u0644\u0644\u0651\u064E\u0627\u0647");
  const qd_ustring spelt = U(u"\u0644\u0644\u0651\u0670\u0647");
  for (const std::string word : {"al-laah", "zayd al-laah", "al-laah-zayd"}) {
    const qd_ustring raw = RuleWord(word);
    if (raw.find(rules) == qd_ustring::npos) continue;
    qd_ustring expected = raw;
    qd::kyt::internal::ReplaceAll(expected, rules, spelt);
    EXPECT_EQ(Convert(D(215, 2), D(160, 1999), Ascii(word)), std::vector<qd_ustring>{expected})
        << word;
    EXPECT_EQ(expected.find(rules), qd_ustring::npos);
  }
  EXPECT_NE(RuleWord("al-laah").find(rules), qd_ustring::npos)
      << "the rule engine no longer writes the divine name as the repair expects";
}

// Encode::Arabic::Buckwalter's decoding, one line per text.
testing::AssertionResult ReferenceDecoding(const std::vector<std::string>& texts,
                                           std::vector<qd_ustring>* decoded) {
  std::string input;
  for (const std::string& t : texts) input += t + "\n";
  std::string output;
  testing::AssertionResult ran =
      qdtest::RunReference({"perl", "-MEncode::Arabic::Buckwalter", "-ne",
                            "BEGIN { binmode STDOUT, ':encoding(UTF-8)' } chomp; "
                            "print Encode::Arabic::Buckwalter::decode('buckwalter', $_), \"\\n\";"},
                           "libencode-arabic-perl", input, &output);
  if (!ran) return ran;
  decoded->clear();
  for (const std::string& line : qdtest::OutputLines(output)) decoded->push_back(FromUtf8(line));
  if (decoded->size() != texts.size()) return testing::AssertionFailure() << "line count";
  return testing::AssertionSuccess();
}

TEST(ArabicSchemesReference, BuckwalterReadBackEqualsEncodeArabicDecoding) {
  // Every character of the table, and random strings of them with spaces.
  const std::string alphabet = "'|>&<}AbptvjHxd*rzs$SDTZEg_fqklmnhwYyFNKaui~o`{PJVG";
  std::vector<std::string> texts = {alphabet, " "};
  std::mt19937 random(81);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size());
  for (int i = 0; i < 2000; ++i) {
    std::string text;
    for (int n = 1 + i % 12; n > 0; --n) {
      const size_t k = pick(random);
      text += k == alphabet.size() ? ' ' : alphabet[k];
    }
    texts.push_back(text);
  }
  std::vector<qd_ustring> expected;
  ASSERT_TRUE(ReferenceDecoding(texts, &expected));
  size_t differences = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    const qd_ustring ours = qd::kyt::internal::ReverseBuckwalter(Ascii(texts[i]));
    if (ours != expected[i] && ++differences <= 10)
      ADD_FAILURE() << texts[i] << ": " << Utf8(ours) << " vs " << Utf8(expected[i]);
  }
  EXPECT_EQ(differences, 0u);

  // Where the read-back departs from the module: the module also reads "R"
  // as jeh, the digits as Arabic-Indic digits and the comma, semicolon and
  // question mark as Arabic punctuation; here they stay as they are, as do
  // the units outside the ASCII table.
  const std::vector<std::string> deviations = {"R", "09", ",;?"};
  ASSERT_TRUE(ReferenceDecoding(deviations, &expected));
  EXPECT_EQ(expected[0], U(u"\u0698"));
  EXPECT_EQ(expected[1], U(u"\u0660\u0669"));
  EXPECT_EQ(expected[2], U(u"\u060C\u061B\u061F"));
  for (const std::string& d : deviations)
    EXPECT_EQ(qd::kyt::internal::ReverseBuckwalter(Ascii(d)), Ascii(d));
  const qd_ustring beyond = U(u"\u00E9\u0698\u4E2D");
  EXPECT_EQ(qd::kyt::internal::ReverseBuckwalter(beyond), beyond);
}

TEST(SchemeRoundTrip, BuckwalterGivesBackTheLettersButTheDigits) {
  std::vector<qd_ustring> words;
  ASSERT_NO_THROW(words = HunspellWords());
  ASSERT_GT(words.size(), 100000u);
  // Digits come back ASCII: the forward engine writes both digit sets so.
  words.push_back(U(u"\u0628\u0661\u0669\u06F5"));
  size_t differences = 0;
  for (const qd_ustring& word : words) {
    qd_ustring expected = word;
    for (unsigned short& u : expected) {
      if (u >= 0x0660 && u <= 0x0669) u = static_cast<unsigned short>('0' + (u - 0x0660));
      if (u >= 0x06F0 && u <= 0x06F9) u = static_cast<unsigned short>('0' + (u - 0x06F0));
    }
    const qd_ustring back =
        qd::kyt::internal::ReverseBuckwalter(Forward(ARTRANS_SCHEME_BUCKWALTER, word));
    if (back != expected && ++differences <= 10)
      ADD_FAILURE() << Utf8(word) << " came back as " << Utf8(back);
  }
  EXPECT_EQ(differences, 0u);
}

TEST_F(SchemeConversion, SattsLettersComeBackWithTheirRepairs) {
  const struct {
    std::u16string latin;
    std::u16string arabic;
  } cases[] = {
      // The three forms of the ain mark, and "0" that no letter takes.
      {u"\"LI", u"\u0639\u0644\u064A"}, // a known word keeps its yeh
      {u"\u201CLI0", u"\u0639\u0644\u064A0"},
      {u"\u201DMR", u"\u0639\u0645\u0631"},
      // Waw and yeh before hamza take it on their seat.
      {u"SWEL", u"\u0633\u0624\u0644"},
      {u"BIER", u"\u0628\u0626\u0631"},
      // A final yeh of an unknown word is alef maksura; of a known one, the
      // last letter of its reading.
      {u"NJI", u"\u0646\u062C\u0649"},
      {u"MXUFI", kMustafa},
      {u"?ADI", u"\u0647\u0627\u062F\u064A"},
      // A final heh is teh marbuta where the reading ends so.
      {u"FAUM?", u"\u0641\u0627\u0637\u0645\u0629"},
      {u"NBI?", u"\u0646\u0628\u064A\u0647"},
      // Alef and hamza: the first spelling the dictionaries know, the hamza
      // on the alef tried first (the fixed reading of the divine name
      // knows it there); unknown, the letters stay.
      {u"AELL?", u"\u0623\u0644\u0644\u0647"},
      {u"BAED", u"\u0628\u0627\u0621\u062F"},
      // Words are repaired one by one; other units are copied.
      {u"NJI MXUFI-12", u"\u0646\u062C\u0649 " + kMustafa + u"-\u0661\u0662"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Convert(D(215, 4), D(160, 1999), U(c.latin)), std::vector<qd_ustring>{U(c.arabic)})
        << Utf8(U(c.latin));
  }
}

// A word of k alef-hamza pairs between letters.
qd_ustring Pairs(int k) {
  qd_ustring w;
  for (int i = 0; i < k; ++i) {
    w.push_back(static_cast<unsigned short>(0x0628 + i % 10));
    w.push_back(0x0627);
    w.push_back(0x0621);
  }
  w.push_back(0x0645);
  return w;
}

TEST_F(SchemeConversion, TheAlefHamzaSearchStopsAtItsBound) {
  // No spelling of these words is known: every one the bound allows is
  // tried, all 2^k of them up to six pairs, 64 beyond, none past twenty
  // pairs, where the search never reaches a whole spelling.
  KludgeSATTS repair(kPerson, models_);
  for (int k : {1, 2, 5, 6, 7, 8, 20, 25}) {
    const qd_ustring word = Pairs(k);
    EXPECT_EQ(repair.KludgeWord(KludgeSATTS::Word(word)).str(), word) << k;
    const size_t all = k < 10 ? size_t{1} << k : KludgeSATTS::kMaxLookups;
    EXPECT_EQ(repair.lookups(), k > 20 ? 0u : std::min(all, KludgeSATTS::kMaxLookups)) << k;
  }
}

// What the SATTS read-back of a word that no dictionary knows gives: the
// forward engine drops the vowel marks and writes wasla as alef, the seated
// alefs at a word's start as alef and elsewhere as alef and hamza, teh
// marbuta as heh and alef maksura as yeh; reading back seats a hamza after
// waw or yeh and makes a final yeh alef maksura.
qd_ustring SattsNormalised(const qd_ustring& word) {
  qd_ustring out;
  for (size_t i = 0; i < word.size(); ++i) {
    const unsigned short u = word[i];
    if ((u >= 0x064B && u <= 0x0652) || u == 0x0670) continue;
    if (u == 0x0671) {
      out.push_back(0x0627);
    } else if (u == 0x0622 || u == 0x0623 || u == 0x0625) {
      out.push_back(0x0627);
      if (i != 0) out.push_back(0x0621);
    } else if (u == 0x0629) {
      out.push_back(0x0647);
    } else if (u == 0x0649) {
      out.push_back(0x064A);
    } else {
      out.push_back(u);
    }
  }
  qd::kyt::internal::ReplaceAll(out, qd_ustring{0x0648, 0x0621}, qd_ustring{0x0624});
  qd::kyt::internal::ReplaceAll(out, qd_ustring{0x064A, 0x0621}, qd_ustring{0x0626});
  if (!out.empty() && out.back() == 0x064A) out.back() = 0x0649;
  return out;
}

class SattsRoundTrip : public ConversionTest {
 protected:
  // Persons are read from a lexicon of affixes only: no word is known.
  qdtest::ArabicModelsContent Content() const override {
    qdtest::ArabicModelsContent content;
    content.personLexicon = qdtest::ArabicLexicon();
    qdtest::AddArabicNameAffixes(content.personLexicon);
    qdtest::AddArabicProperNoun(content.personLexicon, u"\u0642\u0642\u0642\u0642",
                                u"\u0642\u064E\u0642\u0642\u0642", u"none");
    return content;
  }
};

TEST_F(SattsRoundTrip, UnknownWordsComeBackButForTheListedNormalisations) {
  std::vector<qd_ustring> words;
  ASSERT_NO_THROW(words = Sample(HunspellWords(), 3000));
  ASSERT_EQ(words.size(), 3000u);
  for (const std::u16string& extra :
       {std::u16string(u"\u0671\u0644\u0644\u0647"),
        std::u16string(u"\u0633\u0624\u0627\u0644\u0629"),
        std::u16string(u"\u0645\u0633\u0627\u0626\u0644 \u0661\u0669"),
        std::u16string(u"\u0645\u0648\u0633\u0649")}) {
    words.push_back(U(extra));
  }
  size_t differences = 0;
  for (const qd_ustring& word : words) {
    qd_ustring expected;
    std::vector<qd_ustring> back =
        Convert(D(215, 4), D(160, 1999), Forward(ARTRANS_SCHEME_SATTS, word));
    for (size_t start = 0; start <= word.size();) {
      size_t end = word.find(' ', start);
      if (end == qd_ustring::npos) end = word.size();
      expected += SattsNormalised(word.substr(start, end - start));
      if (end < word.size()) expected.push_back(' ');
      start = end + 1;
    }
    if ((back.size() != 1 || back[0] != expected) && ++differences <= 10) {
      ADD_FAILURE() << Utf8(word) << " came back as " << (back.empty() ? "" : Utf8(back[0]))
                    << ", expected " << Utf8(expected);
    }
  }
  EXPECT_EQ(differences, 0u);
}

bool Contains(const std::vector<qd_ustring>& list, const qd_ustring& text) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

TEST(SpellingSpread, UpToTwoHundredComeAsTheyAreLongerListsAreThinned) {
  std::vector<qd_ustring> two_hundred;
  for (int i = 0; i < 200; ++i) two_hundred.push_back(Ascii("a" + std::to_string(i % 7) + " b"));
  EXPECT_EQ(qd::kyt::internal::SpreadVariants(two_hundred), two_hundred);

  // Lists of 201 and more, some with many shared words, some with none.
  const struct {
    size_t n;
    int firstWords, secondWords;
  } lists[] = {{201, 3, 5}, {201, 1, 1}, {201, 1000, 1000}, {450, 10, 2}, {5000, 40, 40}};
  for (const auto& l : lists) {
    std::vector<qd_ustring> variants;
    for (size_t i = 0; i < l.n; ++i) {
      variants.push_back(Ascii("w" + std::to_string(i / 3 % l.firstWords) + " v" +
                               std::to_string(i % l.secondWords)));
    }
    const std::vector<qd_ustring> spread = qd::kyt::internal::SpreadVariants(variants);
    EXPECT_GE(spread.size(), 200u) << l.n;
    EXPECT_LT(spread.size(), 200u + 200u) << l.n;
    ASSERT_FALSE(spread.empty());
    EXPECT_EQ(spread.front(), variants.front());
    for (const qd_ustring& s : spread) EXPECT_TRUE(Contains(variants, s)) << Utf8(s);
  }
  // Every variant shares a word with the one before: only the first is
  // taken at first, then the ones after it, in order.
  std::vector<qd_ustring> chained;
  for (int i = 0; i < 201; ++i) chained.push_back(Ascii("same v" + std::to_string(i)));
  const std::vector<qd_ustring> spread = qd::kyt::internal::SpreadVariants(chained);
  EXPECT_EQ(spread, std::vector<qd_ustring>(chained.begin(), chained.begin() + 200));
}

TEST_F(SchemeConversion, PopularSpellingsAreTheGeneratorsSpread) {
  size_t most = 0;
  for (const std::u16string& name :
       {std::u16string(u"\u0645\u062D\u0645\u062F"),
        std::u16string(
            u"\u0639\u0628\u062F \u0627\u0644\u0631\u062D\u0645\u0646 \u0645\u062D\u0645\u062F "
            u"\u0639\u0644\u064A \u062D\u0633\u0646")}) {
    std::vector<qd_ustring> variants;
    models_->GenerateVariants(U(name).c_str(), variants);
    ASSERT_FALSE(variants.empty());
    most = std::max(most, variants.size());
    const std::vector<qd_ustring> results =
        Convert(D(160, 1999), D(215, 1997), U(name), {Ascii("x")});
    if (variants.size() <= 200) {
      EXPECT_EQ(results, variants);
    } else {
      EXPECT_GE(results.size(), 200u);
      EXPECT_EQ(results.front(), variants.front());
      for (const qd_ustring& r : results) EXPECT_TRUE(Contains(variants, r));
    }
  }
  // The five-word name has more spellings than are handed out whole.
  EXPECT_GT(most, 200u);
}

TEST(UndiacritizedBGN, NoCombiningMarkAndTheTableApplied) {
  std::vector<qd_ustring> words;
  ASSERT_NO_THROW(words = Sample(HunspellWords(), 4000));
  ASSERT_EQ(words.size(), 4000u);
  ARSingleton* models = ARSingleton::GetTheSingleton();
  size_t accented = 0;
  for (const qd_ustring& word : words) {
    const qd_ustring bgn = Forward(ARTRANS_SCHEME_BGN, word);
    qd_ustring expected;
    for (unsigned short u : bgn) {
      if (u >= 0x0300 && u <= 0x036F) continue;
      const unsigned short plain = u < 0x80 ? 0 : QDNM::LatinDiacriticReplacement(u);
      expected.push_back(plain != 0 ? plain : u);
    }
    accented += expected != bgn;
    std::vector<qd_ustring> results;
    models->Transliterate(D(160, 1999), D(215, 101), word.c_str(), 0, results);
    ASSERT_EQ(results.size(), expected.empty() ? 0u : 1u) << Utf8(word);
    if (results.empty()) continue;
    EXPECT_EQ(results[0], expected) << Utf8(word);
    for (unsigned short u : results[0]) EXPECT_FALSE(u >= 0x0300 && u <= 0x036F) << Utf8(word);
  }
  // The sample does exercise the table.
  EXPECT_GT(accented, 1000u);
}

TEST(ExtendedIC, TheThirtyLettersAreSpeltOut) {
  ARSingleton* models = ARSingleton::GetTheSingleton();
  std::vector<unsigned short> units;
  for (const auto& entry : qd::kyt::internal::ExtendedICMap) {
    units.push_back(entry.unit);
    const qd_ustring word = qd_ustring{0x0628, entry.unit, 0x0628};
    const qd_ustring ic = Forward(ARTRANS_SCHEME_IC, word);
    qd_ustring expected;
    for (unsigned short u : ic) {
      if (u == entry.unit) {
        expected += Ascii(entry.replacement);
      } else {
        expected.push_back(u);
      }
    }
    std::vector<qd_ustring> results;
    models->Transliterate(D(160, 1999), D(215, 102), word.c_str(), 0, results);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], expected) << std::hex << entry.unit;
    EXPECT_EQ(results[0].find(entry.unit), qd_ustring::npos) << std::hex << entry.unit;
  }
  std::sort(units.begin(), units.end());
  EXPECT_EQ(std::unique(units.begin(), units.end()), units.end()) << "a unit listed twice";
}

} // namespace
