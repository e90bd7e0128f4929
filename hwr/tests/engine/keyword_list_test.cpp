// The keyword list: terms filtered by class and options, stop words,
// compound and derived-verb entries, and the entries laid out in the
// caller's buffer. Terms are made by hand where a rule is about terms, and
// analysed by the engine (generated main dictionary) where it is about
// texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/engine_options.h"
#include "engine/keyword_list.h"
#include "engine/stopword_list.h"
#include "temp_dir.h"
#include "verification_fixture.h"

namespace qd::hwr::engine {
namespace {

using testtext::K;
using verification::Dictionaries;

// The options the analyzer's coordinator gives the engine when no
// configuration file is named (spacing off: no pair statistics here).
void KeywordDefaults(EngineOptions* o) {
  // TermClassFilter keeps a plain number such as 123 at 2 and drops it at 1, so a lower value
  // would lose numeric terms.
  o->AddAlphanumsWithHangul = 2;
  // At 2 a one-syllable noun depends on what stands before it in its word; at 1 that condition is
  // gone, as the one-syllable test below shows.
  o->ExtractOneSylNouns = 2;
  // The level is cumulative: 'V' passes from 1, 'W' and 'a' from 2, 'd' from 3 and 'i' from 4, so
  // 4 lets these five classes through.
  o->ExtractAllStems = 4;
  o->ExtractLongNouns = 1;
  o->ExpandNounGuessing = 0;
  o->ExpandNounGuessingMore = 0;
  o->RemoveCnounItself = 1;
  o->AddCnounComponents = 1;
  o->AddCnounComponentsMore = 0;
  o->CnounDelimiter = '/';
  o->UseStopwordDic = 1;
  o->ExcludeSomeNouns = 0;
  o->ExcludeMostNouns = 0;
  o->RemoveDupStems = 1;
  // With this on, a noun and a 'K' term with the same text in one word count as duplicates; with 0
  // both stay.
  o->RemoveDupStemsForDiffPOS = 1;
  o->AddWordItself = 0;
  o->RemoveKSC5601Symbols = 1;
  // 다 is two bytes in EUC-KR, so the count of three also copies the terminating zero.
  std::memcpy(o->VerbEnding, K("다").c_str(), 3);
  // A zero first byte turns the endings for the classes a, d, i and W off.
  o->AIDending[0] = 0;
  o->Query = 0;
  // Form 6 puts two position bytes in front of an entry's text; form 1 leaves them out. The layout
  // test depends on this difference.
  o->MorphOutputStyleForm = 6;
  o->NumeralConversion = 0;
  o->AutoSpacing = 0;
  o->HangulCodeInput = 1;
  o->HangulCodeOutput = 1;
}

// The engine with the keyword defaults and a stop-word list.
struct Keywords {
  // The member options is a reference into engine, and members are initialised in the order of
  // their declaration, so engine has to stay above it.
  Dictionaries engine;
  qdtest::TempDir dir;
  EngineOptions& options = engine.options;
  Keywords() {
    KeywordDefaults(&options);
    // The character before a word decides its fate: the nouns marked '*' and '1' come out with
    // class S, the one marked '0' is dropped, and so is the one marked '_'.
    // StopWordsKeptAsSOrDropped goes through the four marks.
    dir.write("stop.dic", K("*그리고\n1또한\n0하지만\n_및\n"));
    SetEngineString(&options.StopDicName, (dir.path() + "/stop.dic").c_str());
    // The file name has to be set before this call. The check is an EXPECT because the ASSERT
    // macros return from the function and cannot stand in a constructor.
    EXPECT_EQ(LoadStopwords(&options), 0);
  }
};

// Hand-made terms over texts the test owns.
struct Terms {
  // Add stores the EUC-KR text here and leaves the term's text pointer null; Run fills it in. The
  // two vectors grow together, so index i means the same term in both.
  std::vector<std::string> texts;
  std::vector<IndexTerm> terms;
  void Add(int word, char cls, const char* utf8, int stemKind = 0) {
    texts.push_back(K(utf8));
    terms.push_back({word, cls, nullptr, 0, static_cast<std::uint8_t>(stemKind)});
  }
  // A run works on fresh, zero-terminated copies of the texts, so one Terms can run again with
  // changed options. The text pointers in terms are good only until Run returns, but a class the
  // engine changes stays in terms, and the stop-word test reads it there.
  KeywordEntries Run(const EngineOptions& options) {
    std::vector<std::vector<char>> owned;
    for (std::size_t i = 0; i < terms.size(); ++i) {
      owned.emplace_back(texts[i].begin(), texts[i].end());
      owned.back().push_back(0);
      // When owned grows, its inner vectors are moved and keep their heap blocks, so the pointers
      // stored in earlier rounds stay valid.
      terms[i].text = owned.back().data();
    }
    KeywordEntries out;
    KeywordEntriesFromTerms(terms.data(), static_cast<int>(terms.size()), &out, &options);
    return out;
  }
};

// One entry in a form that can be compared as a whole. Offset and length count bytes of EUC-KR,
// two to a Hangul syllable.
struct Shown {
  int source;
  char cls;
  int offset;
  int length;
  std::string text; // EUC-KR
  bool operator==(const Shown& o) const {
    return source == o.source && cls == o.cls && offset == o.offset && length == o.length &&
           text == o.text;
  }
};

std::vector<Shown> Show(const KeywordEntries& out) {
  std::vector<Shown> s;
  for (int i = 0; i < out.count; ++i) {
    const KeywordEntry& e = out.entries[i];
    s.push_back({e.source, e.entryClass, e.offset, e.length, e.text});
  }
  return s;
}

// One character per entry, in list order, so a single comparison such as "SSNN" checks count,
// order and classes together.
std::string Classes(const KeywordEntries& out) {
  std::string s;
  for (int i = 0; i < out.count; ++i) s += out.entries[i].entryClass;
  return s;
}

// BuildKeywordEntries takes a writable, zero-terminated text, hence the copy into a vector with a
// zero pushed at the end. The sentence record starts zeroed.
KeywordEntries Analyse(Keywords& k, const std::string& utf8) {
  std::string text = K(utf8);
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back(0);
  SentenceRecord sentence{};
  KeywordEntries out;
  BuildKeywordEntries(buffer.data(), &out, &sentence, &k.options);
  return out;
}

TEST(KeywordList, CompoundNounGivesOneJoinedEntry) {
  Keywords k;
  const KeywordEntries out = Analyse(k, "학교공부");
  ASSERT_EQ(out.count, 1) << Classes(out);
  // Length 9 is 4 bytes for 학교, 1 for the delimiter and 4 for 공부.
  EXPECT_EQ(Show(out)[0], (Shown{0, 'P', 0, 9, K("학교/공부")}));
}

TEST(KeywordList, WhichClassesAreDecomposed) {
  Keywords k;
  for (const char cls : std::string("CK23LN")) {
    for (const int level : {1, 3}) {
      k.options.AddCnounComponents = static_cast<std::uint8_t>(level);
      // The classes '2' and '3' pass the filter only with the guessing options on. Without these
      // lines their terms would be gone before any splitting; 'L' passes through ExtractLongNouns
      // from the defaults.
      k.options.ExpandNounGuessing = 1;
      k.options.ExpandNounGuessingMore = 1;
      Terms t;
      t.Add(0, cls, "학교공부");
      const KeywordEntries out = t.Run(k.options);
      ASSERT_EQ(out.count, 1) << cls;
      // A term of class N is split at level 3 but stays whole at level 1; the other five classes
      // are split at both. A split entry has class P instead of the term's own.
      const bool split = cls != 'N' || level == 3;
      EXPECT_EQ(std::string(out.entries[0].text), K(split ? "학교/공부" : "학교공부"))
          << cls << " " << level;
      EXPECT_EQ(out.entries[0].entryClass, split ? 'P' : cls) << cls << " " << level;
    }
  }
}

TEST(KeywordList, StopWordsKeptAsSOrDropped) {
  Keywords k;
  Terms t;
  t.Add(0, 'N', "그리고");
  t.Add(0, 'N', "또한");
  t.Add(1, 'N', "하지만");
  t.Add(1, 'N', "및및");
  t.Add(1, 'N', "학교");
  const KeywordEntries out = t.Run(k.options);
  EXPECT_EQ(Classes(out), "SSNN");
  // The dropped stop word is marked in the caller's own term. TermClassFilter refuses class X, so
  // such a term gives no entry.
  EXPECT_EQ(t.terms[2].termClass, 'X');
  EXPECT_EQ(t.terms[0].termClass, 'S');
  // The list holds whole words: "및및" is none.
  EXPECT_EQ(std::string(out.entries[2].text), K("및및"));
  // Marked '_': no entry.
  Terms mit;
  mit.Add(0, 'N', "및");
  mit.Add(0, 'N', "학교");
  EXPECT_EQ(Classes(mit.Run(k.options)), "N");
}

TEST(KeywordList, VerbEndingAndDerivedVerb) {
  Keywords k;
  Terms t;
  t.Add(0, 'V', "먹");
  // The stem kind 21 is what makes this noun give a second entry, the verb in 하다; the plain nouns
  // elsewhere leave it at 0.
  t.Add(1, 'N', "공부", 21);
  const auto out = Show(t.Run(k.options));
  ASSERT_EQ(out.size(), 3u);
  // The length covers the stem without the added ending: 먹다 has 4 bytes but length 2, and 공부하다
  // below has 8 bytes but length 6.
  EXPECT_EQ(out[0], (Shown{0, 'V', 0, 2, K("먹다")}));
  EXPECT_EQ(out[1], (Shown{1, 'N', 0, 4, K("공부")}));
  EXPECT_EQ(out[2], (Shown{1, 'V', 0, 6, K("공부하다")}));
}

TEST(KeywordList, SameStemOfOneWordOnce) {
  Keywords k;
  Terms t;
  t.Add(0, 'N', "학교");
  t.Add(0, 'K', "학교");
  t.Add(1, 'N', "학교"); // another word: listed again
  // The K term repeats the text of the N term in word 0 and is dropped; the N term of word 1 stays
  // because duplicates are looked for within one word.
  EXPECT_EQ(Classes(t.Run(k.options)), "NN");
  k.options.RemoveDupStemsForDiffPOS = 0;
  EXPECT_EQ(Classes(t.Run(k.options)), "NKN");
}

TEST(KeywordList, OneSyllableNounsOnlyFirstOrAfterAVerb) {
  Keywords k;
  Terms t;
  // In word 0, 집 comes first and stays, while 문 follows a noun and goes. In word 1, 책 follows the
  // noun 학교 and goes, but 길 follows the verb 가 and stays.
  t.Add(0, '1', "집");
  t.Add(0, '1', "문");
  t.Add(1, 'N', "학교");
  t.Add(1, '1', "책");
  t.Add(1, 'V', "가");
  t.Add(1, '1', "길");
  const auto out = Show(t.Run(k.options));
  std::vector<std::string> texts;
  for (const Shown& s : out) texts.push_back(s.text);
  EXPECT_EQ(texts, (std::vector<std::string>{K("집"), K("학교"), K("가다"), K("길")}));
  // At 1 the position no longer matters, so the six terms give six entries.
  k.options.ExtractOneSylNouns = 1;
  EXPECT_EQ(t.Run(k.options).count, 6);
}

TEST(KeywordList, DaehakgyoAlsoGivesDaehak) {
  Keywords k;
  // Without a delimiter the parts of a compound come out as entries of their own instead of one
  // joined text.
  k.options.CnounDelimiter = 0;
  Terms t;
  t.Add(0, 'K', "음악대학교");
  const auto out = Show(t.Run(k.options));
  ASSERT_GE(out.size(), 2u);
  // The extra entry has class p and starts where the 대학교 entry starts, but is 4 bytes long instead
  // of 6. The number of entries before these two is left open.
  EXPECT_EQ(out.back(), (Shown{0, 'p', out[out.size() - 2].offset, 4, K("대학")}));
  EXPECT_EQ(out[out.size() - 2].text, K("대학교"));
}

TEST(KeywordList, QueryThreeTakesTheWordsAsTheyStand) {
  Keywords k;
  k.options.Query = 3;
  std::string text = K("학교공부 !abc");
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back(0);
  SentenceRecord sentence{};
  KeywordEntries out;
  BuildQueryWordEntries(buffer.data(), &out, &sentence, &k.options);
  // The word "!abc" gives no entry, so only the compound is left; its parts are joined just as in
  // the analysed case.
  ASSERT_EQ(out.count, 1) << Classes(out);
  EXPECT_EQ(Show(out)[0], (Shown{0, 'P', 0, 9, K("학교/공부")}));
  text = K("학교공부 abc");
  buffer.assign(text.begin(), text.end());
  buffer.push_back(0);
  // The same out and sentence are used again. The expected count is 2, not 3, so the call has to
  // start the list afresh rather than append to it.
  BuildQueryWordEntries(buffer.data(), &out, &sentence, &k.options);
  ASSERT_EQ(out.count, 2) << Classes(out);
  EXPECT_EQ(out.entries[1].entryClass, '*');
  EXPECT_STREQ(out.entries[1].text, "abc");
}

TEST(KeywordList, TermClassFilter) {
  struct Case {
    char cls;
    const char* text;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*set)(EngineOptions*);
    bool kept;
  };
  const auto none = [](EngineOptions*) {};
  // The options start from zero in each row, so a row shows the effect of the one value it sets.
  // The text matters as well as the class: at level 0 the number 12-34-5678 is kept while
  // 1,234.5678 is not, and in class '`' the Hanja pass but the symbol ※ does not.
  const Case cases[] = {
      {'#', "123", [](EngineOptions* o) { o->AddAlphanumsWithHangul = 1; }, false},
      {'#', "123", [](EngineOptions* o) { o->AddAlphanumsWithHangul = 2; }, true},
      {'#', "12-34-5678", [](EngineOptions* o) { o->AddAlphanumsWithHangul = 0; }, true},
      {'#', "1,234.5678", [](EngineOptions* o) { o->AddAlphanumsWithHangul = 0; }, false},
      {'%', "3년", [](EngineOptions* o) { o->AddAlphanumsWithHangul = 0; }, false},
      {'%', "3년", [](EngineOptions* o) { o->AddAlphanumsWithHangul = 1; }, true},
      {'@', "a가", [](EngineOptions* o) { o->AddAlphanumsWithHangul = 1; }, true},
      {'*', "가나다", none, true},
      {'A', "abc", none, true},
      {'C', "학교", none, true},
      {'K', "학교", none, true},
      {'N', "학교", none, true},
      {'1', "집", [](EngineOptions* o) { o->ExtractOneSylNouns = 1; }, true},
      {'1', "!", [](EngineOptions* o) { o->ExtractOneSylNouns = 1; }, false},
      {'1', "집", none, false},
      {'2', "학교", [](EngineOptions* o) { o->ExpandNounGuessing = 1; }, true},
      {'2', "학교", [](EngineOptions* o) { o->ExpandNounGuessingMore = 1; }, true},
      {'2', "학교", none, false},
      {'3', "학교", [](EngineOptions* o) { o->ExpandNounGuessing = 1; }, false},
      {'3', "학교", [](EngineOptions* o) { o->ExpandNounGuessingMore = 1; }, true},
      {'I', "학교", [](EngineOptions* o) { o->AddWordItself = 2; }, true},
      {'I', "학교", none, false},
      {'L', "학교", [](EngineOptions* o) { o->ExtractLongNouns = 1; }, true},
      {'L', "학교", none, false},
      {'V', "먹", [](EngineOptions* o) { o->ExtractAllStems = 1; }, true},
      {'V', "먹", none, false},
      {'W', "그", [](EngineOptions* o) { o->ExtractAllStems = 1; }, false},
      {'W', "그", [](EngineOptions* o) { o->ExtractAllStems = 2; }, true},
      {'a', "매우", [](EngineOptions* o) { o->ExtractAllStems = 2; }, true},
      {'d', "새", [](EngineOptions* o) { o->ExtractAllStems = 2; }, false},
      {'d', "새", [](EngineOptions* o) { o->ExtractAllStems = 3; }, true},
      {'i', "아", [](EngineOptions* o) { o->ExtractAllStems = 3; }, false},
      {'i', "아", [](EngineOptions* o) { o->ExtractAllStems = 4; }, true},
      {'`', "學校", [](EngineOptions* o) { o->RemoveKSC5601Symbols = 1; }, true},
      {'`', "學校", [](EngineOptions* o) { o->RemoveKSC5601Symbols = 2; }, true},
      {'`', "※", [](EngineOptions* o) { o->RemoveKSC5601Symbols = 2; }, false},
      {'`', "※", none, false},
      {'.', "!", none, false},
      {'X', "학교", none, false},
  };
  for (const Case& c : cases) {
    EngineOptions options{};
    c.set(&options);
    std::string text = K(c.text);
    std::vector<char> owned(text.begin(), text.end());
    owned.push_back(0);
    IndexTerm term{0, c.cls, owned.data(), 0, 0};
    // The filter returns the term's class when it is kept and 0 when it is refused.
    EXPECT_EQ(TermClassFilter(&term, 0, options), c.kept ? c.cls : 0) << c.cls << " " << c.text;
  }
}

TEST(KeywordList, ClassEndings) {
  EngineOptions options{};
  std::memcpy(options.VerbEnding, K("다").c_str(), 3);
  // One byte per class, in the order a, d, i, W. The verb ending is separate, and a noun gets
  // nothing.
  std::memcpy(options.AIDending, "1234", 4);
  struct Case {
    char cls;
    std::string expected;
  };
  const Case cases[] = {{'V', K("가다")},     {'a', K("가") + "1"}, {'d', K("가") + "2"},
                        {'i', K("가") + "3"}, {'W', K("가") + "4"}, {'N', K("가")}};
  for (const Case& c : cases) {
    char text[16] = {};
    std::strcpy(text, K("가").c_str());
    AppendClassEnding(text, sizeof text, c.cls, options);
    EXPECT_EQ(std::string(text), c.expected) << c.cls;
  }
  // With the first byte zero, class a adds nothing and the text stays "x".
  options.AIDending[0] = 0;
  char text[16] = "x";
  AppendClassEnding(text, sizeof text, 'a', options);
  EXPECT_STREQ(text, "x");
}

TEST(KeywordList, EntriesLaidOutWithinTheBuffer) {
  Keywords k;
  std::string text = K("학교에 먹었다");
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back(0);
  SentenceRecord sentence{};
  char bytes[kKeywordBufferBytes] = {};
  char* pointers[MaxKeywordPointers] = {};
  // In the buffer an entry is a source byte, a class byte, two position bytes, the text and a
  // zero. The returned pointers skip the first two bytes, so source and class are read at -2 and
  // -1.
  const int n =
      ExtractKeywords(buffer.data(), pointers, bytes, sizeof bytes, &sentence, &k.options);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(pointers[0], bytes + 2);
  EXPECT_EQ(pointers[0][-2], 0);
  EXPECT_EQ(pointers[0][-1], 'N');
  // The position bytes are counted up from the character '0': offset 0 gives "0" and length 4
  // gives "4".
  EXPECT_EQ(std::string(pointers[0]), "0" + std::string(1, '0' + 4) + K("학교"));
  EXPECT_EQ(pointers[1][-2], 1);
  EXPECT_EQ(pointers[1][-1], 'V');
  EXPECT_EQ(std::string(pointers[1] + 2), K("먹다"));

  // Too little room for the second entry: the list ends after the first.
  std::vector<char> again(text.begin(), text.end());
  again.push_back(0);
  // Two leading bytes, two position bytes, four of text and the zero make 9. The entry for 먹다
  // needs 9 as well, and the call below leaves it only 5.
  const int firstBytes = 2 + 2 + 4 + 1;
  EXPECT_EQ(ExtractKeywords(again.data(), pointers, bytes, firstBytes + 5, &sentence, &k.options),
            1);
  // Without position bytes the text follows the class byte at once.
  k.options.MorphOutputStyleForm = 1;
  std::vector<char> plain(text.begin(), text.end());
  plain.push_back(0);
  ASSERT_EQ(ExtractKeywords(plain.data(), pointers, bytes, sizeof bytes, &sentence, &k.options), 2);
  EXPECT_EQ(std::string(pointers[0]), K("학교"));
  // The first entry now takes 2 + 5 bytes, the 5 being 학교 with its zero; the second pointer again
  // skips two bytes.
  EXPECT_EQ(pointers[1], bytes + 2 + 5 + 2);
}

} // namespace
} // namespace qd::hwr::engine
