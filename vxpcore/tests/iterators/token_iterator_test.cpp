// The token iterator over small hand-made documents, one row per case.
#include "model_context.h"
#include "qd_vxp_token_iterator.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

namespace {

using namespace itertest;

// A document of n tokens "t0" ... separated by single spaces.
Document Tokens(unsigned n) {
  // Makes a document whose raw text, token texts and offsets agree with one another, which the
  // rows below then extend by notice number.
  Document d;
  std::vector<qd_ustring>& tokens = d.texts[0];
  for (unsigned i = 0; i < n; ++i) {
    if (i != 0) d.raw += U(u" ");
    qd_ustring token = U(u"t");
    // One digit per token, so n must not exceed 10: index 10 would give the character after '9'.
    token.push_back(static_cast<unsigned short>('0' + i));
    // Taken before the token is appended, so the raw length so far is the start and the end is
    // exclusive. Token 1 starts after "t0" and a space and gets 3 to 5.
    d.offsets.emplace_back(d.raw.size(), d.raw.size() + token.size());
    d.raw += token;
    tokens.push_back(token);
  }
  d.has_offsets = true;
  return d;
}

std::string S(const unsigned short* text) { return Show(text); }

// The components of every alternative compound of the current token.
std::vector<std::string> Alternatives(QD_VXP_TokenIterator& t) {
  // Advances the iterator's own loop over alternatives. The component accessors follow that loop,
  // so they must be read between one NextAlternativeCompound() and the next.
  std::vector<std::string> out;
  while (t.NextAlternativeCompound()) {
    std::string joined;
    for (unsigned i = 0; i < t.GetNumberOfCompoundComponents(); ++i) {
      // The bar goes before every component but the first, so an empty leading one still shows, as
      // in "[|ab]". No components and a single empty one both come out as "[]".
      joined += (i ? "|" : "") + S(t.GetCompoundComponent(i));
    }
    out.push_back("[" + joined + "]");
  }
  return out;
}

// One row of the table. The document is a function, so it is built inside the running test; check
// receives the iterator before its first Next() and has to advance it itself.
struct Case {
  const char* name;
  std::function<Document()> document;
  TokenWalk walk;
  std::function<void(QD_VXP_TokenIterator&)> check;
};

// One token with one entry of type 47, in which each string is a whole alternative with its
// components still joined. Splitting them is left to the iterator under test.
Document WithAlternativeCompounds(std::vector<const char16_t*> alternatives,
                                  const char* delimiter = nullptr) {
  Document d = Tokens(1);
  SparseEntry<qd_ustring> entry{0, {}};
  for (const char16_t* a : alternatives) entry.strings.push_back(U(a));
  d.sparse[47] = {entry};
  // With null the property stays unset, which is how the default delimiter gets tested.
  if (delimiter != nullptr) d.delimiter_property = delimiter;
  return d;
}

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing row in place
// of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"no tokens notice",
     [] { return Document(); },
     {},
     [](QD_VXP_TokenIterator& t) {
       EXPECT_EQ(t.Size(), 0u);
       EXPECT_FALSE(t.Next());
     }},
    {"sparse alternatives for tokens 2 and 5 only",
     [] {
       Document d = Tokens(6);
       // Sparse entries are keyed by token index. Tokens 0, 1, 3 and 4 have none and must count 0
       // without shifting the entries of the others.
       d.sparse[34] = {{2, {U(u"a"), U(u"b")}}, {5, {U(u"c")}}};
       return d;
     },
     {},
     [](QD_VXP_TokenIterator& t) {
       std::vector<unsigned> counts;
       while (t.Next()) counts.push_back(t.GetNumberOfAnalyses());
       EXPECT_EQ(counts, (std::vector<unsigned>{0, 0, 2, 0, 0, 1}));
     }},
    {"three alternative lemmas and no alternative parts of speech",
     [] {
       Document d = Tokens(1);
       d.texts[32] = {U(u"lemma")};
       d.texts8[1] = {"NN"};
       // Three alternatives for the lemma but none for the part of speech: the number of analyses
       // follows the list that is there.
       d.sparse[34] = {{0, {U(u"l1"), U(u"l2"), U(u"l3")}}};
       return d;
     },
     {},
     [](QD_VXP_TokenIterator& t) {
       ASSERT_TRUE(t.Next());
       EXPECT_EQ(t.GetNumberOfAnalyses(), 3u);
       std::vector<std::string> lemmas;
       while (t.NextAnalysis()) {
         // Inside the loop a missing alternative is null; it does not fall back to the token's own
         // "NN".
         EXPECT_EQ(t.GetPartOfSpeech(), nullptr);
         lemmas.push_back(S(t.GetLemmaForm()));
       }
       EXPECT_EQ(lemmas, (std::vector<std::string>{"l1", "l2", "l3"}));
       // Once NextAnalysis() has returned false, the accessors give the token's own values again.
       EXPECT_EQ(S(t.GetLemmaForm()), "lemma");
       EXPECT_STREQ(t.GetPartOfSpeech(), "NN");
     }},
    {"stopwords 1 and 3",
     [] {
       Document d = Tokens(5);
       // A list of token indexes, not one flag per token.
       d.uints[16] = {1, 3};
       return d;
     },
     {},
     [](QD_VXP_TokenIterator& t) {
       std::vector<bool> marks;
       while (t.Next()) marks.push_back(t.IsStopword());
       EXPECT_EQ(marks, (std::vector<bool>{false, true, false, true, false}));
     }},
    {"alternatives split at the tab by default",
     [] {
       return WithAlternativeCompounds({u"ab\tcd\tef", u"ab\t", u"\tab", u""});
     },
     {true, false},
     [](QD_VXP_TokenIterator& t) {
       ASSERT_TRUE(t.Next());
       EXPECT_EQ(t.GetNumberOfAlternativeCompounds(), 4u);
       // A delimiter at the end adds no empty component, so "ab" and a tab give "[ab]", while one
       // at the start does. The empty string still counts as an alternative, hence four.
       EXPECT_EQ(Alternatives(t), (std::vector<std::string>{"[ab|cd|ef]", "[ab]", "[|ab]", "[]"}));
       // A loop that has ended starts over.
       EXPECT_EQ(Alternatives(t).size(), 4u);
     }},
    {"the delimiter property 2c splits at commas",
     [] {
       return WithAlternativeCompounds({u"ab,cd\tef", u",,x"}, "2c");
     },
     {true, false},
     [](QD_VXP_TokenIterator& t) {
       ASSERT_TRUE(t.Next());
       // Hexadecimal 2c is the comma. The tab is then an ordinary character, which Show writes as
       // an escape, and ",,x" gives two empty components before x.
       EXPECT_EQ(Alternatives(t), (std::vector<std::string>{"[ab|cd\\u0009ef]", "[||x]"}));
     }},
    {"a delimiter property of no hexadecimal number gives delimiter 0",
     [] { return WithAlternativeCompounds({u"ab,cd\tef"}, "zz"); },
     {true, false},
     [](QD_VXP_TokenIterator& t) {
       ASSERT_TRUE(t.Next());
       // Neither the comma nor the tab equals delimiter 0, so the string stays whole as one
       // component.
       EXPECT_EQ(Alternatives(t), (std::vector<std::string>{"[ab,cd\\u0009ef]"}));
     }},
    {"without compound components asked for",
     [] {
       Document d = WithAlternativeCompounds({u"ab\tcd"});
       // The document does hold components, readings and an alternative, so the zeros checked
       // below come from the flags and not from missing data.
       d.sparse[10] = {{0, {U(u"ab"), U(u"cd")}}};
       d.sparse[11] = {{0, {U(u"r")}}};
       return d;
     },
     {false, false},
     [](QD_VXP_TokenIterator& t) {
       ASSERT_TRUE(t.Next());
       EXPECT_EQ(t.GetNumberOfCompoundComponents(), 0u);
       EXPECT_EQ(t.GetNumberOfAlternativeCompounds(), 0u);
       EXPECT_FALSE(t.NextAlternativeCompound());
       EXPECT_EQ(t.GetNumberOfReadings(), 0u);
       EXPECT_EQ(t.GetReading(0), nullptr);
     }},
    {"components and readings asked for",
     [] {
       Document d = WithAlternativeCompounds({u"ab\tcd"});
       d.sparse[10] = {{0, {U(u"ab"), U(u"cd")}}};
       d.sparse[11] = {{0, {U(u"r")}}};
       return d;
     },
     {true, true},
     [](QD_VXP_TokenIterator& t) {
       ASSERT_TRUE(t.Next());
       // Before any NextAlternativeCompound() the component accessors give the token's own
       // components; index 2, equal to the count, gives null.
       EXPECT_EQ(t.GetNumberOfCompoundComponents(), 2u);
       EXPECT_EQ(S(t.GetCompoundComponent(1)), "cd");
       EXPECT_EQ(t.GetCompoundComponent(2), nullptr);
       EXPECT_EQ(t.GetNumberOfReadings(), 1u);
       EXPECT_EQ(S(t.GetReading(0)), "r");
     }},
    {"source names by source, whatever the token",
     [] {
       Document d = Tokens(3);
       // One source id per token, while the names are indexed by that id: token 0 has source 2 and
       // so the name "two".
       d.uints[30] = {2, 0, 1};
       d.texts[31] = {U(u"zero"), U(u"one"), U(u"two")};
       return d;
     },
     {},
     [](QD_VXP_TokenIterator& t) {
       std::vector<std::string> seen;
       while (t.Next()) {
         // Joins the id, the name of source 0, the name of the token's own source and that of
         // source 3, which is past the list and shows as <null>.
         seen.push_back(std::to_string(t.GetSourceId()) + S(t.GetSourceName(0)) +
                        S(t.GetSourceName(t.GetSourceId())) + S(t.GetSourceName(3)));
       }
       EXPECT_EQ(seen,
                 (std::vector<std::string>{"2zerotwo<null>", "0zerozero<null>", "1zeroone<null>"}));
     }},
    {"nothing of a token before the first Next or after the last",
     [] {
       Document d = Tokens(2);
       // Every kind of data is filled in for both tokens, with nonzero source ids and both marked
       // as stopwords, so a null or zero below can only mean that no token is current.
       for (unsigned type : {9u, 38u, 32u, 20u, 8u}) d.texts[type] = {U(u"f"), U(u"g")};
       d.texts8[1] = {"NN", "VB"};
       d.uints[30] = {4, 5};
       d.uints[16] = {0, 1};
       for (unsigned type : {33u, 34u, 35u, 36u, 10u, 47u, 11u}) {
         d.sparse[type] = {{0, {U(u"x")}}, {1, {U(u"y")}}};
       }
       d.sparse8[37] = {{0, {"JJ"}}, {1, {"RB"}}};
       return d;
     },
     {true, true},
     [](QD_VXP_TokenIterator& t) {
       // Run in three states, with the trace telling which one failed.
       auto nothing = [&t](const char* when) {
         SCOPED_TRACE(when);
         EXPECT_EQ(t.GetToken(), nullptr);
         EXPECT_EQ(t.GetStemForm(), nullptr);
         EXPECT_EQ(t.GetNormalForm(), nullptr);
         EXPECT_EQ(t.GetManyToOneNormalForm(), nullptr);
         EXPECT_EQ(t.GetLemmaForm(), nullptr);
         EXPECT_EQ(t.GetRootForm(), nullptr);
         EXPECT_EQ(t.GetPartOfSpeech(), nullptr);
         EXPECT_EQ(t.GetStartOffset(), 0u);
         EXPECT_EQ(t.GetEndOffset(), 0u);
         EXPECT_EQ(t.GetSourceId(), 0u);
         EXPECT_FALSE(t.IsStopword());
         EXPECT_EQ(t.GetNumberOfAnalyses(), 0u);
         EXPECT_EQ(t.GetNumberOfAlternativeCompounds(), 0u);
         EXPECT_EQ(t.GetNumberOfCompoundComponents(), 0u);
         EXPECT_EQ(t.GetCompoundComponent(0), nullptr);
         EXPECT_EQ(t.GetNumberOfReadings(), 0u);
         EXPECT_EQ(t.GetReading(0), nullptr);
         EXPECT_FALSE(t.NextAnalysis());
         EXPECT_FALSE(t.NextAlternativeCompound());
       };
       // The largest unsigned value, which cannot be confused with the index of the first token.
       EXPECT_EQ(t.GetIndex(), 0xFFFFFFFFu);
       nothing("before the first Next");
       ASSERT_TRUE(t.Next());
       ASSERT_TRUE(t.Next());
       EXPECT_EQ(S(t.GetRootForm()), "g");
       EXPECT_TRUE(t.IsStopword());
       // Leaves an alternative analysis selected, so the Next() that fails has to drop that as
       // well as the token.
       EXPECT_TRUE(t.NextAnalysis());
       EXPECT_FALSE(t.Next());
       nothing("after the last");
       EXPECT_FALSE(t.Next());
       nothing("after the last, again");
     }},
};

class TokenIteratorCase : public ::testing::TestWithParam<Case> {};

TEST_P(TokenIteratorCase, Holds) {
  const Case& c = GetParam();
  const Document d = c.document();
  ContextPtr context = NewContext();
  ASSERT_NE(context, nullptr);
  // The assertions come before the factory and the iterator exist, since an early return would
  // skip their Destroy() calls.
  ASSERT_TRUE(Process(*context, d));
  QD_VXP_TokenIteratorFactory* factory = QD_VXP_TokenIteratorFactory::Create();
  EXPECT_FALSE(factory->GetReturnCompoundComponents());
  EXPECT_FALSE(factory->GetReturnReadings());
  factory->SetReturnCompoundComponents(c.walk.compounds);
  factory->SetReturnReadings(c.walk.readings);
  EXPECT_EQ(factory->GetReturnCompoundComponents(), c.walk.compounds);
  EXPECT_EQ(factory->GetReturnReadings(), c.walk.readings);
  QD_VXP_TokenIterator* iterator = factory->CreateIterator(context.get());
  // The flags are taken at creation.
  factory->SetReturnCompoundComponents(!c.walk.compounds);
  factory->SetReturnReadings(!c.walk.readings);
  // The factory goes before the iterator is used, so an iterator that still leaned on it would
  // show here.
  factory->Destroy();
  c.check(*iterator);
  // Released by hand while the context is still alive; the context is freed only at the end of the
  // test.
  iterator->Destroy();
}

// GoogleTest takes no spaces or punctuation in these names, so "stopwords 1 and 3" becomes
// "stopwords1and3". Row names must stay distinct after that, as duplicates are refused.
INSTANTIATE_TEST_SUITE_P(Cases, TokenIteratorCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p != 0; ++p) {
                             // The cast is needed because isalnum is undefined for negative char
                             // values.
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           }
                           return name;
                         });

// A null context is an empty document.
TEST(TokenIterator, NullContextHasNoTokens) {
  QD_VXP_TokenIteratorFactory* factory = QD_VXP_TokenIteratorFactory::Create();
  QD_VXP_TokenIterator* iterator = factory->CreateIterator(nullptr);
  factory->Destroy();
  EXPECT_EQ(iterator->Size(), 0u);
  EXPECT_FALSE(iterator->Next());
  EXPECT_EQ(iterator->GetSourceName(0), nullptr);
  iterator->Destroy();
}

} // namespace
