// Result iterators over notices of every storage and element kind, with
// the result class each hands out and the accessors it refuses.
#include "framework/result_kinds.h"
#include "qd_blackboard.h"
#include "qd_payload_vectors.h"
#include "qd_vxp_result.h"
#include "qd_vxp_result_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Iterator = std::unique_ptr<QD_VXP_ResultIterator>;

// Converts unit by unit, so expected texts can be written as u"" literals and compared with
// strings of unsigned short units.
qd_ustring US(std::u16string_view s) { return qd_ustring(s.begin(), s.end()); }

// Every accessor that the result refuses, by name.
std::set<std::string> Refused(const QD_VXP_Result& r) {
  std::set<std::string> refused;
  // Targets for the output arguments. Their values are not looked at: what counts is whether a
  // call throws.
  unsigned u, v, w, buf[8];
  const QD_VXP_Result_StringVector* sv;
  const QD_VXP_Result_UTF16StringVector* usv;
  // Catches just the exception for a refused accessor; another type of exception leaves the
  // function and fails the test.
  auto attempt = [&](auto&& call) {
    try {
      call();
    } catch (const QD_VXP_InvalidResultRequest& e) {
      // The exception text is the name of the accessor, so the set can be compared with kAll
      // directly.
      refused.insert(e.what());
    }
  };
  // An accessor that is not refused really runs and reads the element, so the result must already
  // have valid data when it comes here.
  attempt([&] { r.AsUTF16String(); });
  attempt([&] { r.AsCountedUTF16String(u); });
  attempt([&] { r.AsIntegerUTF16StringVectorPair(u, usv); });
  attempt([&] { r.AsIntegerStringVectorPair(u, sv); });
  attempt([&] { r.AsString(); });
  attempt([&] { r.AsUnsignedInteger(); });
  attempt([&] { r.AsSignedInteger(); });
  attempt([&] { r.AsIntegerPair(u, v); });
  attempt([&] { r.AsIntegerTriple(u, v, w); });
  attempt([&] { r.AsUnsignedIntegerVector(buf, 1); });
  attempt([&] { r.AsDouble(); });
  return refused;
}

// Holds one name for each attempt in Refused, spelled as the exception reports it. An accessor
// added to one of the two has to be added to the other, or the sets no longer match.
const std::set<std::string> kAll = {"AsUTF16String",
                                    "AsCountedUTF16String",
                                    "AsIntegerUTF16StringVectorPair",
                                    "AsIntegerStringVectorPair",
                                    "AsString",
                                    "AsUnsignedInteger",
                                    "AsSignedInteger",
                                    "AsIntegerPair",
                                    "AsIntegerTriple",
                                    "AsUnsignedIntegerVector",
                                    "AsDouble"};

// Lets a test list the few accessors that answer and derives the refused ones as the rest of kAll.
std::set<std::string> AllBut(std::set<std::string> answered) {
  std::set<std::string> out;
  for (const auto& a : kAll)
    if (!answered.count(a)) out.insert(a);
  return out;
}

// One notice of each storage and element kind, posted with the builders.
struct Posted : ::testing::Test {
  // The fixture is built anew for each test, so notices posted by one test do not reach another.
  // As a member it also outlives the iterators, which are local to the test bodies.
  QD_Blackboard b;
  void SetUp() override {
    QD_VXP_ResultBuilder language(b, 4);
    language.AddUnsignedInteger(41);
    language.PostNotice();
    QD_VXP_ResultBuilder encoding(b, 5);
    encoding.AddString(std::string("UTF-8"));
    encoding.PostNotice();
    QD_VXP_ResultBuilder raw(b, 15);
    raw.AddChar16String(US(u"text"));
    raw.PostNotice();
    QD_VXP_ResultBuilder tokens(b, 0);
    for (auto s : {u"zero", u"one", u"two", u"three", u"four"}) tokens.AddChar16String(US(s));
    tokens.PostNotice();
    QD_VXP_ResultBuilder pos(b, 1);
    for (auto s : {"N", "V"}) pos.AddString(std::string(s));
    pos.PostNotice();
    QD_VXP_ResultBuilder sentences(b, 2);
    for (unsigned i : {3u, 7u, 9u, 12u}) sentences.AddUnsignedInteger(i);
    sentences.PostNotice();
    QD_VXP_ResultBuilder offsets(b, 7);
    offsets.AddIntegerPair(0, 4);
    offsets.PostNotice();
    QD_VXP_ResultBuilder scripts(b, 12);
    scripts.AddIntegerTriple(1, 2, 3);
    scripts.AddIntegerTriple(4, 5, 6);
    scripts.PostNotice();
    QD_VXP_ResultBuilder regions(b, 13);
    regions.AddIntegerSextuple(1, 2, 3, 4, 5, 6);
    regions.PostNotice();
    QD_VXP_ResultBuilder confidence(b, 40);
    confidence.AddDouble(0.75);
    confidence.PostNotice();
    QD_VXP_ResultBuilder compounds(b, 10);
    compounds.StartToken(1);
    compounds.AddChar16String(US(u"ab"));
    compounds.AddChar16String(US(u"c"));
    // Token 4 is started and given no strings, so the vector has three entries, for tokens 1, 4
    // and 6, with an empty one in the middle.
    compounds.StartToken(4);
    compounds.StartToken(6);
    compounds.AddChar16String(US(u"d"));
    compounds.PostNotice();
    QD_VXP_ResultBuilder alt_pos(b, 37);
    alt_pos.StartToken(2);
    alt_pos.AddString(std::string("NOUN"));
    alt_pos.StartToken(3);
    alt_pos.AddString(std::string("VERB"));
    alt_pos.AddString(std::string("ADJ"));
    alt_pos.PostNotice();
    QD_VXP_ResultBuilder data(b, 24);
    data.AddString(std::string("bytes"));
    data.PostNotice();
  }
};

// Checks the accessors exactly: one that answers without being listed fails the test just as a
// missing one does. Pairs and triples can also be read as an integer vector, while a sextuple can
// be read in that way alone.
TEST_F(Posted, ResultClassOfEveryKind) {
  const struct {
    unsigned type;
    unsigned size;
    std::set<std::string> answered;
  } cases[] = {
      {4, 1, {"AsUnsignedInteger"}},
      {5, 1, {"AsString"}},
      {15, 1, {"AsCountedUTF16String"}},
      {0, 5, {"AsUTF16String"}},
      {1, 2, {"AsString"}},
      {2, 4, {"AsUnsignedInteger"}},
      {7, 1, {"AsIntegerPair", "AsUnsignedIntegerVector"}},
      {12, 2, {"AsIntegerTriple", "AsUnsignedIntegerVector"}},
      {13, 1, {"AsUnsignedIntegerVector"}},
      {40, 1, {"AsDouble"}},
      {10, 3, {"AsIntegerUTF16StringVectorPair"}},
      {37, 2, {"AsIntegerStringVectorPair"}},
  };
  for (const auto& c : cases) {
    Iterator it(QD_VXP_CreateResultIterator(&b, c.type));
    EXPECT_EQ(it->Type(), c.type);
    // A notice holding a single integer or text counts as one result; a text is not counted by its
    // characters.
    EXPECT_EQ(it->Size(), c.size) << c.type;
    // The result is a plain pointer that is not deleted here, and the iterator stays alive while
    // it is read.
    const QD_VXP_Result* r = it->Next();
    ASSERT_NE(r, nullptr) << c.type;
    EXPECT_EQ(Refused(*r), AllBut(c.answered)) << c.type;
  }
}

TEST_F(Posted, Values) {
  Iterator language(QD_VXP_CreateResultIterator(&b, 4));
  EXPECT_EQ(language->Next()->AsUnsignedInteger(), 41u);
  // The end is reported by null. It does not block access by index: At(0) below still finds the
  // value after Next has run out.
  EXPECT_EQ(language->Next(), nullptr);
  try {
    language->At(0)->AsString();
    // Reached only if AsString returns instead of throwing.
    ADD_FAILURE();
  } catch (const QD_VXP_InvalidResultRequest& e) {
    EXPECT_STREQ(e.what(), "AsString");
  }

  Iterator encoding(QD_VXP_CreateResultIterator(&b, 5));
  EXPECT_STREQ(encoding->Next()->AsString(), "UTF-8");

  Iterator raw(QD_VXP_CreateResultIterator(&b, 15));
  unsigned length = 0;
  // The length comes back through the argument, so the text is rebuilt from pointer and count
  // without relying on a terminator.
  const unsigned short* text = raw->Next()->AsCountedUTF16String(length);
  EXPECT_EQ(qd_ustring(text, length), US(u"text"));

  Iterator pos(QD_VXP_CreateResultIterator(&b, 1));
  EXPECT_STREQ(pos->Next()->AsString(), "N");
  EXPECT_STREQ(pos->Next()->AsString(), "V");
  EXPECT_EQ(pos->Next(), nullptr);

  Iterator scripts(QD_VXP_CreateResultIterator(&b, 12));
  // The 99 is a marker: asking for 2 of the 3 integers must leave the last place untouched.
  unsigned out[3] = {0, 0, 99};
  scripts->At(1)->AsUnsignedIntegerVector(out, 2);
  EXPECT_EQ(out[0], 4u);
  EXPECT_EQ(out[1], 5u);
  EXPECT_EQ(out[2], 99u); // only two copied
  unsigned x, y, z;
  scripts->At(0)->AsIntegerTriple(x, y, z);
  EXPECT_EQ(x + y + z, 6u);

  Iterator regions(QD_VXP_CreateResultIterator(&b, 13));
  unsigned six[6];
  regions->Next()->AsUnsignedIntegerVector(six, 6);
  EXPECT_EQ(six[5], 6u);

  Iterator offsets(QD_VXP_CreateResultIterator(&b, 7));
  unsigned from, to;
  offsets->Next()->AsIntegerPair(from, to);
  EXPECT_EQ(to, 4u);

  Iterator confidence(QD_VXP_CreateResultIterator(&b, 40));
  EXPECT_EQ(confidence->Next()->AsDouble(), 0.75);
}

TEST_F(Posted, AtThenNext) {
  Iterator tokens(QD_VXP_CreateResultIterator(&b, 0));
  // At also moves the position here, to just behind the element it returned: after index 2, Next
  // gives index 3.
  EXPECT_EQ(US(u"two"), tokens->At(2)->AsUTF16String());
  EXPECT_EQ(US(u"three"), tokens->Next()->AsUTF16String());
  EXPECT_EQ(tokens->At(5), nullptr);
  EXPECT_EQ(US(u"four"), tokens->Next()->AsUTF16String()); // position unchanged by a miss
  EXPECT_EQ(tokens->Next(), nullptr);
  // Reset takes an exhausted iterator back to the first element.
  tokens->Reset();
  EXPECT_EQ(US(u"zero"), tokens->Next()->AsUTF16String());

  // On a sparse iterator At leaves the position alone.
  Iterator compounds(QD_VXP_CreateResultIterator(&b, 10));
  unsigned index = 0;
  const QD_VXP_Result_UTF16StringVector* strings = nullptr;
  // The token index is both returned and stored in the first argument; the strings arrive through
  // the second. Entry 2 belongs to token 6.
  EXPECT_EQ(compounds->At(2)->AsIntegerUTF16StringVectorPair(index, strings), 6u);
  // Still the first entry, token 1, although At(2) came before. On the string vector above the
  // same order of calls would have gone on behind index 2.
  EXPECT_EQ(compounds->Next()->AsIntegerUTF16StringVectorPair(index, strings), 1u);
  EXPECT_EQ(index, 1u);
  ASSERT_EQ(strings->Size(), 2u);
  EXPECT_EQ(US(u"ab"), strings->Get(0));
  EXPECT_EQ(US(u"c"), strings->Get(1));
  EXPECT_EQ(compounds->Next()->AsIntegerUTF16StringVectorPair(index, strings), 4u);
  EXPECT_EQ(strings->Size(), 0u); // an entry without strings
  // The entry for token 6 is handed out again, now in its turn, and after it the three entries are
  // used up.
  EXPECT_NE(compounds->Next(), nullptr);
  EXPECT_EQ(compounds->Next(), nullptr);
  EXPECT_EQ(compounds->At(3), nullptr);

  Iterator alt(QD_VXP_CreateResultIterator(&b, 37));
  const QD_VXP_Result_StringVector* eight = nullptr;
  alt->At(1)->AsIntegerStringVectorPair(index, eight);
  // At takes the position of the entry, not the token: entry 1 belongs to token 3.
  EXPECT_EQ(index, 3u);
  ASSERT_EQ(eight->Size(), 2u);
  EXPECT_STREQ(eight->Get(0), "VERB");
  EXPECT_STREQ(eight->Get(1), "ADJ");
}

TEST_F(Posted, AbsentTypesAndKindsWithoutResultClass) {
  // Types 3 and 999 have a builder kind but were not posted, and 500 has none. In both cases the
  // caller gets a usable iterator that reports the type asked for and has no elements, so callers
  // need no null check on the iterator itself.
  for (unsigned type : {3u, 500u, 999u}) {
    Iterator it(QD_VXP_CreateResultIterator(&b, type));
    EXPECT_EQ(it->Size(), 0u);
    EXPECT_EQ(it->Type(), type);
    EXPECT_EQ(it->Next(), nullptr);
    EXPECT_EQ(it->At(0), nullptr);
  }
  // Raw bytes have no result class: nothing is handed out.
  Iterator data(QD_VXP_CreateResultIterator(&b, 24));
  // Type 24 was posted, so null here comes from the missing result class and not from a missing
  // notice.
  EXPECT_EQ(data->Next(), nullptr);
  EXPECT_EQ(data->At(0), nullptr);
  // Nor has a vector of an element kind outside 2 to 8.
  static const QD_Notice_Metadata odd = {"Odd", QD_NOTICE_VECTOR, 9, "Odd"};
  QD_IntegerVector v(b, 1);
  v.Add(1);
  // Read before the notice is built, so that it does not depend on the order in which the
  // constructor's arguments are evaluated.
  const uint64_t size = v.GetBufferSize();
  // The notice is created with the blackboard's placement form and is not deleted here. The
  // metadata is static, so the pointer to it stays valid as long as the notice can be read.
  b.PostNotice(new (&b) QD_Notice(600, &odd, v.GetBuffer(), size, 0));
  Iterator odd_it(QD_VXP_CreateResultIterator(&b, 600));
  // The size comes from the vector and still says 1 while nothing is handed out, so a loop that
  // runs up to Size has to check each result for null.
  EXPECT_EQ(odd_it->Size(), 1u);
  EXPECT_EQ(odd_it->Next(), nullptr);
  EXPECT_EQ(odd_it->At(0), nullptr);
}

TEST(ResultKinds, SignedIntegerResultExistsButNoKindSelectsIt) {
  // Tries each listed storage with element kinds 0 to 9, which goes beyond the range 2 to 8 at
  // both ends. Combinations that have no result class are skipped.
  for (uint64_t storage : {1u, 2u, 4u, 5u, 6u, 7u, 8u})
    for (uint64_t kind = 0; kind < 10; ++kind) {
      auto r = qd::vxpcore::internal::CreateGenericResult(storage, kind);
      if (r == nullptr) continue;
      // An element whose first 8 bytes point at an empty string.
      alignas(8) char element[64] = {};
      static const char16_t empty[1] = {0};
      const void* p = empty;
      // Refused calls every accessor, and those that follow a string pointer would otherwise find
      // null in the zeroed element. With the pointer copied in, they read an empty string.
      std::memcpy(element, &p, sizeof p);
      r->SetData(element);
      EXPECT_NE(Refused(*r).count("AsSignedInteger"), 0u) << storage << " " << kind;
    }
}

} // namespace
