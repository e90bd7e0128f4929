// Result builders: the kind each standard type gets, the exact payload
// bytes of each kind (read by the test's own decoder), resuming, and the
// answers to operations a kind does not have.
#include "framework/block_size.h"
#include "framework/builder_kinds.h"
#include "framework/payload_decoder.h"
#include "qd_blackboard.h"
#include "qd_vxp_result_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace qd::vxpcore::internal;
using payload::Bytes;

// The range constructor converts unit by unit, so a u"" literal can be handed to builder calls
// that take unsigned short units. Nothing is recoded: a character outside the 16-bit range stays
// two units.
qd_ustring US(std::u16string_view s) { return qd_ustring(s.begin(), s.end()); }
const unsigned char* UC(const char* s) { return reinterpret_cast<const unsigned char*>(s); }

// Names the dynamic type of a builder by trying one cast after another. The first cast that
// succeeds wins, so a class derived from a listed one would have to be tried before its base. A
// null pointer gives "none", and a class missing from the list gives "unknown", which matches no
// key of kKinds and so fails the comparison.
std::string KindOf(QD_VXP_ResultBuilder_Imp* imp) {
  if (imp == nullptr) return "none";
// The class name is turned into the returned string, so the keys of kKinds and of the table of
// operations must be spelled exactly like the classes.
#define QD_KIND(cls) \
  if (dynamic_cast<cls*>(imp)) return #cls;
  QD_KIND(Plain_Int_Result)
  QD_KIND(Raw_Char8_Text_Result)
  QD_KIND(Raw_Char16_Text_Result)
  QD_KIND(SingleInt_Vector_Result)
  QD_KIND(DoubleInt_Vector_Result)
  QD_KIND(TripleInt_Vector_Result)
  QD_KIND(SextupleInt_Vector_Result)
  QD_KIND(Char16_Vector_Result)
  QD_KIND(Char8_Vector_Results)
  QD_KIND(SingleDouble_Vector_Result)
  QD_KIND(Char16_Sparse_Vector_Result)
  QD_KIND(Char8_Sparse_Vector_Result)
#undef QD_KIND
  return "unknown";
}

// The builder kind of every standard type.
const std::map<std::string, std::vector<unsigned>> kKinds = {
    {"Plain_Int_Result", {4, 29}},
    {"Raw_Char8_Text_Result", {5, 24, 25, 26}},
    {"Raw_Char16_Text_Result", {15, 17, 23}},
    {"SingleInt_Vector_Result", {2, 14, 16, 21, 28, 30, 39, 41, 43, 997}},
    {"DoubleInt_Vector_Result", {3, 7, 998}},
    {"TripleInt_Vector_Result", {6, 12, 22, 27}},
    {"SextupleInt_Vector_Result", {13}},
    {"Char16_Vector_Result", {0, 8, 9, 19, 20, 31, 32, 38, 44, 45, 46}},
    {"Char8_Vector_Results", {1, 999}},
    {"SingleDouble_Vector_Result", {40, 42}},
    {"Char16_Sparse_Vector_Result", {10, 11, 18, 33, 34, 35, 36, 47}},
    {"Char8_Sparse_Vector_Result", {37}},
};

// Turns kKinds around into type to kind and compares it with what Create returns, for listed and
// unlisted numbers alike.
TEST(ResultBuilder, KindOfEveryType) {
  QD_Blackboard b;
  std::map<unsigned, std::string> expected;
  for (const auto& [kind, types] : kKinds)
    for (unsigned t : types) expected[t] = kind;
  // The map keeps one kind for each type, so a type listed under two kinds would overwrite the
  // first entry and bring the count below 51.
  EXPECT_EQ(expected.size(), 51u);
  // The range runs past 999 so that it takes in the three high types 997 to 999 as well as the
  // gaps, such as 48 to 996, where Create has to return null.
  for (unsigned t = 0; t < 1200; ++t) {
    // Create hands over a raw pointer that the caller owns. The blackboard is declared outside the
    // loop and so outlives each builder made on it.
    std::unique_ptr<QD_VXP_ResultBuilder_Imp> imp(QD_VXP_ResultBuilder_Imp::Create(b, t));
    auto it = expected.find(t);
    EXPECT_EQ(KindOf(imp.get()), it == expected.end() ? "none" : it->second) << t;
  }
}

// Which operations each kind has; every other one answers -10009.
TEST(ResultBuilder, OperationsAKindLacksAnswerNotApplicable) {
  // StartToken comes first so that a sparse builder takes the strings after it.
  enum Op {
    kStart,
    kC16,
    kC16n,
    kC16s,
    kC8,
    kC8n,
    kC8s,
    kUint,
    kSint,
    kPair,
    kTriple,
    kSext,
    kDouble,
    // The number of operations, used as the loop bound. A new operation goes before it and needs
    // its own case in the switch.
    kOps
  };
  // Lists what each kind accepts. kSint stands in no list, so AddSignedInteger is expected to be
  // refused by every kind, the integer ones included.
  const std::map<std::string, std::vector<Op>> has = {
      {"Plain_Int_Result", {kUint}},
      {"Raw_Char8_Text_Result", {kC8, kC8n, kC8s}},
      {"Raw_Char16_Text_Result", {kC16, kC16n, kC16s}},
      {"SingleInt_Vector_Result", {kUint}},
      {"DoubleInt_Vector_Result", {kPair}},
      {"TripleInt_Vector_Result", {kTriple}},
      {"SextupleInt_Vector_Result", {kSext}},
      {"Char16_Vector_Result", {kC16, kC16n, kC16s}},
      {"Char8_Vector_Results", {kC8, kC8n, kC8s}},
      {"SingleDouble_Vector_Result", {kDouble}},
      {"Char16_Sparse_Vector_Result", {kStart, kC16, kC16n, kC16s}},
      {"Char8_Sparse_Vector_Result", {kStart, kC8, kC8n, kC8s}},
  };
  const unsigned short text[] = {'a', 0};
  const qd_ustring utext = US(u"a");
  for (const auto& [kind, types] : kKinds) {
    QD_Blackboard b;
    // One type stands for its kind here; that the other types share the same class is checked by
    // KindOfEveryType.
    QD_VXP_ResultBuilder builder(b, types[0]);
    // One builder goes through all the operations, so what it accepted earlier is still in it when
    // later calls are refused.
    for (int op = 0; op < kOps; ++op) {
      int r = 0;
      switch (op) {
      case kStart: r = builder.StartToken(0); break;
      case kC16: r = builder.AddChar16String(text); break;
      case kC16n: r = builder.AddChar16String(text, 1); break;
      case kC16s: r = builder.AddChar16String(utext); break;
      case kC8: r = builder.AddString(UC("a")); break;
      case kC8n: r = builder.AddString(UC("a"), 1); break;
      case kC8s: r = builder.AddString(std::string("a")); break;
      case kUint: r = builder.AddUnsignedInteger(1); break;
      case kSint: r = builder.AddSignedInteger(1); break;
      case kPair: r = builder.AddIntegerPair(1, 2); break;
      case kTriple: r = builder.AddIntegerTriple(1, 2, 3); break;
      case kSext: r = builder.AddIntegerSextuple(1, 2, 3, 4, 5, 6); break;
      case kDouble: r = builder.AddDouble(1.5); break;
      }
      const auto& ops = has.at(kind);
      // at() throws if a kind of kKinds has no entry in the table, so a new kind cannot be left
      // out unnoticed.
      const bool applies = std::find(ops.begin(), ops.end(), op) != ops.end();
      EXPECT_EQ(r, applies ? 1 : -10009) << kind << " op " << op;
    }
    // Matches SingleInt, DoubleInt, TripleInt and SextupleInt, but neither Plain_Int_Result, which
    // lacks "_Vector", nor the vector of doubles. The loop above has added one item to each
    // integer vector, so index 0 exists there; the other kinds have to answer null.
    const bool integers = kind.find("Int_Vector") != std::string::npos;
    EXPECT_EQ(builder.GetIntegerItemPtr(0) != nullptr, integers) << kind;
  }
}

// No kind is listed for type 500, so the handle has no builder behind it. Calls that add answer
// with the same code as an operation the kind lacks, and the remaining ones give null, zero or
// nothing.
TEST(ResultBuilder, EmptyHandleDoesNothing) {
  QD_Blackboard b;
  QD_VXP_ResultBuilder unknown(b, 500);
  EXPECT_TRUE(unknown.IsEmpty());
  const unsigned short text[] = {'a', 0};
  EXPECT_EQ(unknown.AddChar16String(text), -10009);
  EXPECT_EQ(unknown.AddChar16String(text, 1), -10009);
  EXPECT_EQ(unknown.AddChar16String(US(u"a")), -10009);
  EXPECT_EQ(unknown.AddString(UC("a")), -10009);
  EXPECT_EQ(unknown.AddString(UC("a"), 1), -10009);
  EXPECT_EQ(unknown.AddString(std::string("a")), -10009);
  EXPECT_EQ(unknown.AddUnsignedInteger(1), -10009);
  EXPECT_EQ(unknown.AddSignedInteger(1), -10009);
  EXPECT_EQ(unknown.AddIntegerPair(1, 2), -10009);
  EXPECT_EQ(unknown.AddIntegerTriple(1, 2, 3), -10009);
  EXPECT_EQ(unknown.AddIntegerSextuple(1, 2, 3, 4, 5, 6), -10009);
  EXPECT_EQ(unknown.AddDouble(1), -10009);
  EXPECT_EQ(unknown.StartToken(1), -10009);
  EXPECT_EQ(unknown.GetIntegerItemPtr(0), nullptr);
  EXPECT_EQ(unknown.MakeNotice(), nullptr);
  EXPECT_EQ(unknown.Size(), 0u);
  // Posting through such a handle must leave the blackboard as it was: no notice of type 500 and
  // none of another type.
  unknown.PostNotice();
  EXPECT_EQ(b.FindNotice(500), nullptr);
  EXPECT_EQ(b.Notices().UsedCount(), 0u);
}

// The first block has a 16-byte header, 128 slots of 8 bytes and 512 character units. With 2-byte
// units that is 16 + 1024 + 1024 = 2064, with 1-byte units 16 + 1024 + 512 = 1552.
TEST(ResultBuilder, FirstStringVectorBlocks) {
  const struct {
    unsigned type;
    uint64_t size;
  } cases[] = {{0, 2064}, {1, 1552}, {999, 1552}, {46, 2064}};
  for (const auto& c : cases) {
    QD_Blackboard b;
    QD_VXP_ResultBuilder builder(b, c.type);
    // Nothing was added, yet a full block is posted: it is allocated when the builder is made.
    // Posting also leaves the handle empty, as the next check shows.
    builder.PostNotice();
    EXPECT_TRUE(builder.IsEmpty());
    const QD_Notice* n = b.FindNotice(c.type);
    ASSERT_NE(n, nullptr);
    // The notice reports the size of the whole block, not of the part in use, which is why a
    // vector with no strings still has thousands of bytes.
    EXPECT_EQ(n->GetSize(), c.size) << c.type;
    const payload::Dense d = payload::DecodeDense(*n, c.type == 0 || c.type == 46 ? 2 : 1);
    EXPECT_EQ(d.count, 0u);
    EXPECT_EQ(d.element_size, 8u);
    EXPECT_TRUE(d.elements_at_16);
    EXPECT_EQ(n->GetMetadata(), QD_VXP_GetStandardNoticeMetadata(c.type));
  }
}

TEST(ResultBuilder, StringVectorGrowth) {
  // Strings of 1 unit: 128 fill the slots; the 129th doubles them.
  QD_Blackboard b;
  QD_VXP_ResultBuilder tokens(b, 0);
  std::vector<Bytes> expected;
  // Each string takes 2 units with its terminator, so 129 of them use 258 of the 512 units. The
  // slots run out first and the character area has no reason to grow.
  for (unsigned i = 0; i < 129; ++i) {
    const unsigned short unit[] = {static_cast<unsigned short>('A' + i % 26), 0};
    ASSERT_EQ(tokens.AddChar16String(unit), 1);
    expected.push_back(Bytes(reinterpret_cast<const char*>(unit), 2));
  }
  EXPECT_EQ(tokens.Size(), 129u);
  tokens.PostNotice();
  const QD_Notice* n = b.FindNotice(0);
  // 16 + 2048 + 1024 = 3088 bytes: the slots went from 128 to 256 while the character area kept
  // its 512 units.
  EXPECT_EQ(n->GetSize(), 16u + 256 * 8 + 512 * 2);
  const payload::Dense d = payload::DecodeDense(*n, 2);
  EXPECT_EQ(d.count, 129u);
  // Growth moves the strings to a larger block, so this also checks that the pointers in the slots
  // lead to the right text afterwards.
  EXPECT_EQ(d.strings, expected);

  // A long string with slots free grows only the character area.
  const struct {
    std::vector<unsigned> lengths;
    uint64_t size; // 16 + 8 slots + units
  } cases[] = {
      {{600}, 16 + 1024 + 1024},           // max(2 * 512, 601) = 1024 units
      {{511}, 16 + 1024 + 512},            // 512 needed: fits
      {{512}, 16 + 1024 + 1024},           // 513 needed
      {{100, 1500}, 16 + 1024 + 1602},     // max(1024, 1602)
      {{400, 400, 400}, 16 + 1024 + 2048}, // 1024, then 2048
  };
  // The need is the units in use plus the new string and its terminator. For {100, 1500} that is
  // 101 + 1501 = 1602, more than twice 512, so exactly 1602 is taken. For {400, 400, 400} the
  // second string needs 802 and doubles the area to 1024; the third needs 1203 and doubles it to
  // 2048.
  for (const auto& c : cases) {
    QD_Blackboard bb;
    QD_VXP_ResultBuilder pos(bb, 1);
    std::vector<Bytes> strings;
    for (unsigned length : c.lengths) {
      // Each string repeats a letter of its own, so strings that were swapped or overwritten
      // during growth would show.
      std::string s(length, static_cast<char>('a' + strings.size()));
      ASSERT_EQ(pos.AddString(UC(s.c_str())), 1);
      strings.push_back(s);
    }
    pos.PostNotice();
    const QD_Notice* pn = bb.FindNotice(1);
    EXPECT_EQ(pn->GetSize(), c.size) << c.lengths.size();
    EXPECT_EQ(payload::DecodeDense(*pn, 1).strings, strings);
  }
}

TEST(ResultBuilder, CountedAndNullTexts) {
  QD_Blackboard b;
  QD_VXP_ResultBuilder pos(b, 1);
  EXPECT_EQ(pos.AddString(UC("ab\0cd"), 5), 1); // copies 5 bytes, the reader sees "ab"
  EXPECT_EQ(pos.AddString(UC("xyz"), 2), 1);
  // Null is refused with -51 unless the count says there is nothing to read. A refused call adds
  // no item, so five calls leave a size of 3.
  EXPECT_EQ(pos.AddString(nullptr), -51);
  EXPECT_EQ(pos.AddString(nullptr, 3), -51);
  EXPECT_EQ(pos.AddString(nullptr, 0), 1); // an empty string
  EXPECT_EQ(pos.Size(), 3u);
  pos.PostNotice();
  const QD_Notice* n = b.FindNotice(1);
  const payload::Dense d = payload::DecodeDense(*n, 1);
  EXPECT_EQ(d.strings, (std::vector<Bytes>{"ab", "xy", ""}));
  const auto* first =
      payload::Read<const unsigned char*>(static_cast<unsigned char*>(n->GetData()) + 16);
  const auto* second =
      payload::Read<const unsigned char*>(static_cast<unsigned char*>(n->GetData()) + 24);
  // The slots start at offset 16 and are 8 bytes wide, so these are the first two. The strings lie
  // back to back: 5 copied bytes and one terminator put the second string 6 bytes after the first.
  EXPECT_EQ(second - first, 6);
  EXPECT_EQ(std::memcmp(first, "ab\0cd\0", 6), 0);

  for (unsigned type : {15u, 0u, 10u}) {
    QD_Blackboard bb;
    QD_VXP_ResultBuilder u(bb, type);
    // The sparse type 10 needs a started token before it looks at strings. The other two types
    // refuse the call, which does no harm here, so its result is not checked.
    u.StartToken(0);
    EXPECT_EQ(u.AddChar16String(static_cast<const unsigned short*>(nullptr)), -51) << type;
    EXPECT_EQ(u.AddChar16String(nullptr, 2), -51) << type;
    // For the sparse type the size is the token that was started; the refused strings add nothing
    // to any of the three.
    EXPECT_EQ(u.Size(), type == 10 ? 1u : 0u) << type;
  }
}

TEST(ResultBuilder, TextsAndSingleIntegers) {
  QD_Blackboard b;
  QD_VXP_ResultBuilder raw(b, 15);
  const qd_ustring first = US(u"first");
  const qd_ustring text = US(u"h\u00E9llo");
  EXPECT_EQ(raw.AddChar16String(first), 1);
  // A raw text builder holds one text, so the second call replaces the first: the size is 5 units,
  // not 10.
  EXPECT_EQ(raw.AddChar16String(text.data(), static_cast<unsigned>(text.size())), 1);
  EXPECT_EQ(raw.Size(), 5u);
  raw.PostNotice();
  const QD_Notice* n = b.FindNotice(15);
  EXPECT_EQ(n->GetSize(), 10u);
  EXPECT_EQ(std::memcmp(n->GetData(), text.data(), 10), 0);
  // The terminator is written after the text but not counted: 5 units make the 10 bytes reported,
  // and unit 5 is the zero behind them.
  EXPECT_EQ(static_cast<unsigned short*>(n->GetData())[5], 0);

  const struct {
    unsigned type;
    std::string bytes;
  } eight[] = {{5, "UTF-8"}, {24, std::string("r\0w", 3)}, {25, "/tmp/x"}, {26, "text/plain"}};
  // "r\0w" checks that the length comes from the string object and not from the first zero byte.
  // Reading one byte past the reported size checks the terminator that the size leaves out.
  for (const auto& c : eight) {
    QD_VXP_ResultBuilder r(b, c.type);
    ASSERT_EQ(r.AddString(c.bytes), 1);
    EXPECT_EQ(r.Size(), c.bytes.size());
    r.PostNotice();
    const QD_Notice* en = b.FindNotice(c.type);
    EXPECT_EQ(en->GetSize(), c.bytes.size());
    EXPECT_EQ(std::string(static_cast<char*>(en->GetData()), c.bytes.size() + 1), c.bytes + '\0');
  }

  QD_VXP_ResultBuilder nothing(b, 17);
  // A raw text builder given no text still makes a notice, with null data and size 0, so readers
  // of such a notice have to allow for null data.
  QD_Notice* empty = nothing.MakeNotice();
  EXPECT_EQ(empty->GetData(), nullptr);
  EXPECT_EQ(empty->GetSize(), 0u);

  QD_VXP_ResultBuilder language(b, 4);
  EXPECT_EQ(language.Size(), 0u);
  language.AddUnsignedInteger(2);
  language.AddUnsignedInteger(41);
  EXPECT_EQ(language.Size(), 1u);
  language.PostNotice();
  // The integer is kept in the data pointer itself, so there is no block to read and the size is
  // 0. The later value 41 has replaced 2, and the size of the builder stays 1.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(b.FindNotice(4)->GetData()), 41u);
  EXPECT_EQ(b.FindNotice(4)->GetSize(), 0u);
}

// After the 16-byte header come 12 bytes for each token. Then each token has a part made of 4
// bytes, 4 more for each string, the character area and padding.
TEST(ResultBuilder, SparseLayouts) {
  const struct {
    unsigned type;
    unsigned unit;
    std::vector<std::pair<unsigned, std::vector<std::string>>> tokens; // 8-bit source strings
    // For token 1 of the fifth case, "ab", "" and "c" take 3 + 1 + 2 = 6 units with their
    // terminators, so 12 bytes. Its part is 4 + 3 * 4 + 12 + 4 = 32 bytes.
    uint64_t size;
    // Padding is 4 minus the area size modulo 4, so it runs from 1 to 4 and is not zero even when
    // the area is already aligned: an area of 3 bytes gets 1, areas of 0, 4 and 12 get 4.
    std::vector<std::pair<uint32_t, uint32_t>> area_and_padding;
  } cases[] = {
      // StartToken(3), "x", StartToken(5): the second entry is empty, 4 bytes of padding.
      {37, 1, {{3, {"x"}}, {5, {}}}, 16 + 24 + (4 + 4 + 2 + 2) + (4 + 4), {{2, 2}, {0, 4}}},
      {37, 1, {{0, {"abc"}}}, 16 + 12 + 4 + 4 + 4 + 4, {{4, 4}}},
      {37, 1, {{0, {"ab"}}}, 16 + 12 + 4 + 4 + 3 + 1, {{3, 1}}},
      {10, 2, {{0, {"a"}}}, 16 + 12 + 4 + 4 + 4 + 4, {{4, 4}}},
      {10,
       2,
       {{1, {"ab", "", "c"}}, {2, {"d"}}},
       16 + 24 + (4 + 12 + 12 + 4) + (4 + 4 + 4 + 4),
       {{12, 4}, {4, 4}}},
      {11, 2, {}, 16, {}},
  };
  for (const auto& c : cases) {
    QD_Blackboard b;
    QD_VXP_ResultBuilder builder(b, c.type);
    EXPECT_EQ(
        builder.AddString(UC("early")) == -10009 || builder.AddChar16String(US(u"e")) == -10009,
        true);
    for (const auto& [index, strings] : c.tokens) {
      ASSERT_EQ(builder.StartToken(index), 1);
      for (const std::string& s : strings) {
        if (c.unit == 1) {
          ASSERT_EQ(builder.AddString(s), 1);
        } else {
          ASSERT_EQ(builder.AddChar16String(qd_ustring(s.begin(), s.end())), 1);
        }
      }
    }
    // The size counts started tokens, not strings; a token that was given no strings still has its
    // entry.
    EXPECT_EQ(builder.Size(), c.tokens.size());
    builder.PostNotice();
    const QD_Notice* n = b.FindNotice(c.type);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->GetSize(), c.size) << c.type;
    const auto entries = payload::DecodeSparse(*n, c.unit);
    ASSERT_EQ(entries.size(), c.tokens.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].token_index, c.tokens[i].first);
      std::vector<Bytes> expected;
      for (const std::string& s : c.tokens[i].second) {
        Bytes e;
        // Widens the 8-bit source to the payload's byte order by putting unit - 1 zero bytes after
        // each character: 'a' becomes 61 00 for 2-byte units and stays 61 for 1-byte units. This
        // holds for ASCII text on a little-endian machine.
        for (char ch : s) e.append(1, ch).append(c.unit - 1, '\0');
        expected.push_back(e);
      }
      EXPECT_EQ(entries[i].strings, expected);
      EXPECT_EQ(entries[i].area_bytes, c.area_and_padding[i].first);
      EXPECT_EQ(entries[i].padding, c.area_and_padding[i].second);
    }
  }
}

// Here the caller ends each token in turn instead of naming its index. A token without strings
// gets no entry in the payload, unlike one begun with StartToken, so {x}, {}, {y}, {z, w} gives
// entries for 0, 2 and 3.
TEST(ResultBuilder, DenseSparseBuilder) {
  const struct {
    std::vector<std::vector<std::u16string>> tokens;
    std::vector<uint32_t> indices;
  } cases[] = {
      {{{}, {u"a", u"bc"}, {}}, {1}},
      {{{u"x"}, {}, {u"y"}, {u"z", u"w"}}, {0, 2, 3}},
      {{{}, {}}, {}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    QD_Blackboard b;
    qd::vxp::Dense_Sparse_Char16_Vector_Result_Builder builder(b, 33, 4);
    for (const auto& strings : c.tokens) {
      for (const auto& s : strings) builder.AddString(US(s));
      builder.EndToken();
    }
    // The size counts all ended tokens, even those that the payload leaves out.
    EXPECT_EQ(builder.Size(), c.tokens.size());
    QD_Notice* n = builder.MakeNotice();
    ASSERT_NE(n, nullptr);
    // MakeNotice does not post, so the notice is posted by hand. The same pointer is read
    // afterwards, which relies on the blackboard keeping this notice object.
    ASSERT_EQ(b.PostNotice(n), 1);
    const auto entries = payload::DecodeSparse(*n, 2);
    ASSERT_EQ(entries.size(), c.indices.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].token_index, c.indices[i]);
      std::vector<Bytes> expected;
      for (const auto& s : c.tokens[c.indices[i]]) expected.push_back(payload::U16(s));
      EXPECT_EQ(entries[i].strings, expected);
    }
  }
}

TEST(ResultBuilder, IntegerVectorsItemPointersAndResume) {
  QD_Blackboard b;
  QD_VXP_ResultBuilder pairs(b, 7);
  // Gives the pairs (0, 1), (10, 11) and (20, 21), so the first number of an item tells its index.
  for (unsigned i = 0; i < 3; ++i) pairs.AddIntegerPair(10 * i, 10 * i + 1);
  const struct {
    int64_t index;
    int expected_first; // -1: null
  } cases[] = {{-1, 20}, {-3, 0}, {0, 0}, {2, 20}, {-4, -1}, {3, -1}, {INT64_MIN, -1}};
  // A negative index counts from the end: with 3 items, -1 is item 2 and -3 is item 0, while -4
  // and 3 lie outside and give null. INT64_MIN checks that the arithmetic on the index copes with
  // the most negative value.
  for (const auto& c : cases) {
    uint32_t* p = pairs.GetIntegerItemPtr(c.index);
    if (c.expected_first < 0) {
      EXPECT_EQ(p, nullptr) << c.index;
    } else {
      ASSERT_NE(p, nullptr) << c.index;
      EXPECT_EQ(*p, static_cast<uint32_t>(c.expected_first)) << c.index;
    }
  }
  *pairs.GetIntegerItemPtr(-1) = 99; // processors change elements in place
  pairs.PostNotice();
  auto elements = payload::DecodeFixed(*b.FindNotice(7), 16);
  ASSERT_EQ(elements.size(), 3u);
  // The change made through the pointer reached the posted payload, and the second number of that
  // pair, 21, was left alone.
  EXPECT_EQ(payload::Read<uint32_t>(UC(elements[2].data())), 99u);
  EXPECT_EQ(payload::Read<uint32_t>(UC(elements[2].data() + 4)), 21u);

  // Sentence boundaries resumed: appended after the posted ones.
  QD_VXP_ResultBuilder sentences(b, 2);
  for (unsigned i = 0; i < 130; ++i) sentences.AddUnsignedInteger(i);
  sentences.PostNotice();
  // With true as the third argument the builder takes up the posted notice of its type, so it
  // starts with 130 items instead of none.
  QD_VXP_ResultBuilder more(b, 2, true);
  ASSERT_FALSE(more.IsEmpty());
  EXPECT_EQ(more.Size(), 130u);
  for (unsigned i = 130; i < 300; ++i) more.AddUnsignedInteger(i);
  more.PostNotice();
  // Types 7 and 2 are posted by now. Posting the resumed vector replaces the notice of type 2 and
  // does not add a third.
  EXPECT_EQ(b.Notices().UsedCount(), 2u);
  elements = payload::DecodeFixed(*b.FindNotice(2), 16);
  ASSERT_EQ(elements.size(), 300u);
  for (unsigned i = 0; i < 300; ++i) EXPECT_EQ(payload::Read<uint32_t>(UC(elements[i].data())), i);

  // Posted strings cannot be resumed; an unposted type resumes as new.
  QD_VXP_ResultBuilder tokens(b, 0);
  tokens.AddChar16String(US(u"t"));
  tokens.PostNotice();
  QD_VXP_ResultBuilder resumed_tokens(b, 0, true);
  EXPECT_TRUE(resumed_tokens.IsEmpty());
  QD_VXP_ResultBuilder resumed_new(b, 12, true);
  EXPECT_FALSE(resumed_new.IsEmpty());
  EXPECT_EQ(resumed_new.AddIntegerTriple(1, 2, 3), 1);
  // Replace points the same handle at another type. The new kind accepts AddDouble, which the
  // triple kind refuses, and since type 40 is not yet posted, resuming starts a new vector.
  resumed_new.Replace(b, 40, true);
  EXPECT_EQ(resumed_new.AddDouble(0.25), 1);
  resumed_new.PostNotice();
  // Now type 40 is posted with 0.25, so this builder appends: 0.5 becomes element 1.
  QD_VXP_ResultBuilder doubles(b, 40, true);
  EXPECT_EQ(doubles.AddDouble(0.5), 1);
  doubles.PostNotice();
  elements = payload::DecodeFixed(*b.FindNotice(40), 64);
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(payload::Read<double>(UC(elements[1].data())), 0.5);

  QD_VXP_ResultBuilder regions(b, 13);
  regions.AddIntegerSextuple(1, 2, 3, 4, 5, 6);
  regions.PostNotice();
  elements = payload::DecodeFixed(*b.FindNotice(13), 16);
  ASSERT_EQ(elements.size(), 1u);
  // Six 4-byte integers make 24 bytes, and the last one starts at offset 5 * 4 = 20.
  EXPECT_EQ(elements[0].size(), 24u);
  EXPECT_EQ(payload::Read<uint32_t>(UC(elements[0].data() + 20)), 6u);
}

TEST(ResultBuilder, AddingAfterMakeNoticeIsRefused) {
  QD_Blackboard b;
  // One type each of string vector, integer vector, sparse vector and vector of doubles. Each has
  // one call below that it would accept before MakeNotice, so those refusals come from the
  // finished state and not from the kind.
  for (unsigned type : {0u, 2u, 10u, 40u}) {
    QD_VXP_ResultBuilder builder(b, type);
    ASSERT_NE(builder.MakeNotice(), nullptr);
    // A builder gives its notice once; asking again yields null instead of a second notice over
    // the same payload.
    EXPECT_EQ(builder.MakeNotice(), nullptr) << type;
    EXPECT_EQ(builder.AddChar16String(US(u"a")), -10009) << type;
    EXPECT_EQ(builder.AddUnsignedInteger(1), -10009) << type;
    EXPECT_EQ(builder.AddDouble(1), -10009) << type;
    EXPECT_EQ(builder.StartToken(1), -10009) << type;
  }
}

// The size is count * unit + extra and may be at most 0xFFFFFFFF. 0x7FFFFFFF * 2 is 0xFFFFFFFE, so
// an extra of 1 just fits and an extra of 2 is refused. (1 << 62) * 8 wraps to 0 in 64 bits and
// would pass as 16, so the product cannot simply be computed and then compared.
TEST(ResultBuilder, PayloadBlocksStayWithin32Bits) {
  const struct {
    uint64_t count, unit, extra;
    bool refused;
  } cases[] = {
      {128, 8, 16, false},          {0xFFFFFFFFull, 1, 0, false}, {0x100000000ull, 1, 0, true},
      {0x7FFFFFFFull, 2, 2, true},  {0x7FFFFFFFull, 2, 1, false}, {1ull << 62, 8, 16, true},
      {0, 8, 0x100000000ull, true},
  };
  for (const auto& c : cases) {
    if (c.refused) {
      EXPECT_THROW(PayloadBlockSize(c.count, c.unit, c.extra), QD_bad_alloc) << c.count;
    } else {
      EXPECT_EQ(PayloadBlockSize(c.count, c.unit, c.extra), c.count * c.unit + c.extra);
    }
  }
}

TEST(ResultBuilder, FixedMemoryExhaustionReachesTheProcessor) {
  QD_Blackboard b;
  ASSERT_EQ(b.UseFixedMemory(2048), 1);                   // 1920 bytes free
  // Running out of memory surfaces as an exception from the constructor, not as a result code or
  // an empty handle, so a caller that looks at return values alone will not notice it.
  EXPECT_THROW(QD_VXP_ResultBuilder(b, 0), QD_bad_alloc); // a first block of 2064
  QD_VXP_ResultBuilder pos(b, 1);                         // 1552 fit
  QD_Blackboard c;
  ASSERT_EQ(c.UseFixedMemory(1024), 1);
  QD_VXP_ResultBuilder raw(c, 24);
  EXPECT_EQ(raw.AddString(std::string(800, 'x')), 1);
  // Taking off the same 128 bytes leaves 896. The first text takes 801 with its terminator, so at
  // most 95 remain and the second needs 101. It is refused although it is shorter than the text it
  // would replace: the old block is not reused for it.
  EXPECT_THROW(raw.AddString(std::string(100, 'x')), QD_bad_alloc);
}

} // namespace
