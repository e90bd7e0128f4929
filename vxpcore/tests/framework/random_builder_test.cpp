// Random sequences of builder operations and payload sizes, each payload
// read back both by the test's decoder and through the result iterators;
// the sanitizer build runs the same sequences. A processor posts a notice
// of every standard type in one run.
#include "framework/payload_decoder.h"
#include "framework/test_processors.h"
#include "qd_blackboard.h"
#include "qd_vxp_result.h"
#include "qd_vxp_result_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using payload::Bytes;

// No type may appear twice: the last test expects the count of used notices on the blackboard to
// equal the length of this table.
const unsigned kAllTypes[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,   10,  11, 12,
                              13, 14, 15, 16, 17, 18, 19, 20, 21, 22,  23,  24, 25,
                              26, 27, 28, 29, 30, 31, 32, 33, 34, 35,  36,  37, 38,
                              39, 40, 41, 42, 43, 44, 45, 46, 47, 997, 998, 999};

// Widens each character to `unit` bytes with zeros after it, so "ab" with unit 2 gives 61 00 62
// 00, the little-endian UTF-16 bytes found in memory. With unit 1 the text comes back unchanged.
Bytes Encode(const std::string& ascii, unsigned unit) {
  Bytes out;
  for (char c : ascii) out.append(1, c).append(unit - 1, '\0');
  return out;
}

// The length can be 0, so empty strings are covered too. Letters stay within a to z, which keeps a
// zero unit out of the text; one would end a terminated string early on reading.
std::string RandomText(std::mt19937& rng, unsigned max_length) {
  std::uniform_int_distribution<unsigned> length(0, max_length);
  std::uniform_int_distribution<int> letter('a', 'z');
  std::string s(length(rng), ' ');
  for (char& c : s) c = static_cast<char>(letter(rng));
  return s;
}

// Fills the builder of `type` at random, posts it and checks what is read back.
void RoundTrip(QD_Blackboard& b, unsigned type, std::mt19937& rng) {
  const QD_Notice_Metadata* m = QD_VXP_GetStandardNoticeMetadata(type);
  ASSERT_NE(m, nullptr);
  QD_VXP_ResultBuilder builder(b, type);
  // About one call in four may go up to 700 elements to make large payloads, the others stop at
  // 40. Zero is possible in both ranges, so empty vectors are posted and read back as well.
  std::uniform_int_distribution<unsigned> count(0, rng() % 4 == 0 ? 700 : 40);
  const unsigned n = count(rng);
  // Two bytes per character for storage kinds 4 and 7 and for vectors of element kind 4, one byte
  // otherwise. This choice drives both the add call and the decoding, so the two must agree.
  const unsigned unit =
      (m->storage_kind == 6 && m->element_kind == 4) || m->storage_kind == 4 || m->storage_kind == 7
          ? 2
          : 1;
  std::vector<std::string> strings;
  std::vector<std::pair<unsigned, std::vector<std::string>>> tokens;
  std::vector<std::vector<uint32_t>> ints;
  std::vector<double> doubles;
  auto add_text = [&](const std::string& s) {
    if (unit == 2) return builder.AddChar16String(qd_ustring(s.begin(), s.end()));
    return builder.AddString(s);
  };
  switch (m->storage_kind) {
  // Here n is the posted value itself, not a number of elements.
  case 1: ASSERT_EQ(builder.AddUnsignedInteger(n), 1); break;
  case 2:
  case 4:
  case 5:
    // With n = 5 this adds three texts, and `strings` is assigned anew each time, so only the
    // third is expected back.
    for (unsigned i = 0; i < 1 + n % 3; ++i) { // each text replaces the one before
      strings = {RandomText(rng, 3000)};
      ASSERT_EQ(add_text(strings[0]), 1);
    }
    break;
  case 6:
    for (unsigned i = 0; i < n; ++i) {
      switch (m->element_kind) {
      case 4:
      case 5:
        strings.push_back(RandomText(rng, rng() % 8 == 0 ? 900 : 12));
        ASSERT_EQ(add_text(strings.back()), 1);
        break;
      case 8:
        // Dividing by 7 mostly gives fractions that fill the mantissa, so the exact comparison
        // later would show a loss of precision.
        doubles.push_back(rng() / 7.0);
        ASSERT_EQ(builder.AddDouble(doubles.back()), 1);
        break;
      default: {
        // Number of 32-bit integers in one element: kind 2 has one, 3 has two, 6 has three, and
        // what remains has six.
        const unsigned width = m->element_kind == 2   ? 1
                               : m->element_kind == 3 ? 2
                               : m->element_kind == 6 ? 3
                                                      : 6;
        std::vector<uint32_t> v(width);
        for (auto& x : v) x = static_cast<uint32_t>(rng());
        ints.push_back(v);
        int r = width == 1   ? builder.AddUnsignedInteger(v[0])
                : width == 2 ? builder.AddIntegerPair(v[0], v[1])
                : width == 3 ? builder.AddIntegerTriple(v[0], v[1], v[2])
                             : builder.AddIntegerSextuple(v[0], v[1], v[2], v[3], v[4], v[5]);
        ASSERT_EQ(r, 1);
      }
      }
    }
    break;
  default: // 7, 8
    for (unsigned i = 0; i < n; ++i) {
      // Doubling i and adding 0 or 1 keeps the indices strictly rising with random gaps: i = 3
      // gives 6 or 7, i = 4 gives 8 or 9. No token is started twice.
      tokens.push_back({i * 2 + static_cast<unsigned>(rng() % 2), {}});
      ASSERT_EQ(builder.StartToken(tokens.back().first), 1);
      // A token gets zero to three strings, so empty lists occur. The short random lengths also
      // vary the padding that the decoder checks after each list.
      for (unsigned j = rng() % 4; j > 0; --j) {
        tokens.back().second.push_back(RandomText(rng, 9));
        ASSERT_EQ(add_text(tokens.back().second.back()), 1);
      }
    }
  }
  builder.PostNotice();
  // The blackboard may still hold a notice of this type from an earlier round; the checks below
  // then require the content just posted.
  const QD_Notice* notice = b.FindNotice(type);
  ASSERT_NE(notice, nullptr);
  std::unique_ptr<QD_VXP_ResultIterator> it(QD_VXP_CreateResultIterator(&b, type));
  switch (m->storage_kind) {
  case 1: EXPECT_EQ(it->Next()->AsUnsignedInteger(), n); break;
  case 2:
  case 5:
    EXPECT_EQ(notice->GetSize(), strings[0].size());
    // The size leaves out the terminating zero, yet building the string from a bare pointer relies
    // on that zero being there.
    EXPECT_EQ(std::string(static_cast<char*>(notice->GetData())), strings[0]);
    break;
  case 4: {
    unsigned length;
    // The length counts 16-bit units, hence twice as many bytes in the comparison.
    const unsigned short* text = it->Next()->AsCountedUTF16String(length);
    EXPECT_EQ(Bytes(reinterpret_cast<const char*>(text), 2 * length), Encode(strings[0], 2));
    break;
  }
  case 6:
    ASSERT_EQ(it->Size(), n);
    if (m->element_kind == 4 || m->element_kind == 5) {
      const payload::Dense d = payload::DecodeDense(*notice, unit);
      ASSERT_EQ(d.strings.size(), n);
      for (unsigned i = 0; i < n; ++i) {
        EXPECT_EQ(d.strings[i], Encode(strings[i], unit));
        const QD_VXP_Result* r = it->Next();
        if (unit == 2) {
          EXPECT_EQ(qd_ustring(r->AsUTF16String()),
                    qd_ustring(strings[i].begin(), strings[i].end()));
        } else {
          EXPECT_EQ(std::string(r->AsString()), strings[i]);
        }
      }
    } else if (m->element_kind == 8) {
      for (unsigned i = 0; i < n; ++i) EXPECT_EQ(it->Next()->AsDouble(), doubles[i]);
    } else {
      const auto elements = payload::DecodeFixed(*notice, 16);
      ASSERT_EQ(elements.size(), n);
      for (unsigned i = 0; i < n; ++i) {
        // Six is the widest element, so one buffer serves every width; only the first
        // ints[i].size() values are filled and compared.
        unsigned got[6];
        const QD_VXP_Result* r = it->Next();
        if (ints[i].size() == 1) {
          got[0] = r->AsUnsignedInteger();
        } else {
          r->AsUnsignedIntegerVector(got, static_cast<unsigned>(ints[i].size()));
        }
        EXPECT_EQ(std::vector<uint32_t>(got, got + ints[i].size()), ints[i]);
        // The raw element must be the same integers packed without gaps, for example 12 bytes for
        // a triple.
        EXPECT_EQ(elements[i],
                  Bytes(reinterpret_cast<const char*>(ints[i].data()), 4 * ints[i].size()));
      }
    }
    // After n results the iterator must report its end with null; for an empty vector this is the
    // very first call.
    EXPECT_EQ(it->Next(), nullptr);
    break;
  default: {
    // The decoder checks the layout of the whole block first, then the iterator must give the same
    // token indices and strings.
    const auto entries = payload::DecodeSparse(*notice, unit);
    ASSERT_EQ(entries.size(), tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
      EXPECT_EQ(entries[i].token_index, tokens[i].first);
      ASSERT_EQ(entries[i].strings.size(), tokens[i].second.size());
      for (size_t j = 0; j < tokens[i].second.size(); ++j)
        EXPECT_EQ(entries[i].strings[j], Encode(tokens[i].second[j], unit));
      unsigned index;
      if (unit == 2) {
        const QD_VXP_Result_UTF16StringVector* list;
        it->Next()->AsIntegerUTF16StringVectorPair(index, list);
        ASSERT_EQ(list->Size(), tokens[i].second.size());
        for (unsigned j = 0; j < list->Size(); ++j)
          EXPECT_EQ(qd_ustring(list->Get(j)),
                    qd_ustring(tokens[i].second[j].begin(), tokens[i].second[j].end()));
      } else {
        const QD_VXP_Result_StringVector* list;
        it->Next()->AsIntegerStringVectorPair(index, list);
        ASSERT_EQ(list->Size(), tokens[i].second.size());
        for (unsigned j = 0; j < list->Size(); ++j)
          EXPECT_EQ(std::string(list->Get(j)), tokens[i].second[j]);
      }
      EXPECT_EQ(index, tokens[i].first);
    }
    EXPECT_EQ(it->Next(), nullptr);
  }
  }
}

// Odd rounds use the board with a fixed 8 MiB of memory, even rounds the unbounded one. Each board
// is erased only about once in ten of its rounds, so notices pile up and types repeat in between.
// The generator is seeded per pass, so a failing sequence can be repeated from the seed in the
// trace.
TEST(RandomBuilders, RoundTripsOnBothMemoryPolicies) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    std::mt19937 rng(seed);
    QD_Blackboard unbounded;
    QD_Blackboard fixed;
    ASSERT_EQ(fixed.UseFixedMemory(8u << 20), 1);
    for (int round = 0; round < 120; ++round) {
      const unsigned type = kAllTypes[rng() % std::size(kAllTypes)];
      QD_Blackboard& b = round % 2 ? fixed : unbounded;
      SCOPED_TRACE("seed " + std::to_string(seed) + " type " + std::to_string(type));
      RoundTrip(b, type, rng);
      if (rng() % 10 == 0) b.Erase();
    }
  }
}

// Five builders in turn, opened with true as the third argument, post to the same type. The notice
// must end up holding the elements of all five parts in order, including when a part adds nothing.
TEST(RandomBuilders, ResumedVectorsKeepEveryElement) {
  std::mt19937 rng(7);
  QD_Blackboard b;
  for (unsigned type : {2u, 7u, 12u, 13u, 40u}) {
    std::vector<uint64_t> expected;
    for (int part = 0; part < 5; ++part) {
      QD_VXP_ResultBuilder builder(b, type, true);
      for (unsigned i = rng() % 300; i > 0; --i) {
        const uint32_t v = static_cast<uint32_t>(rng());
        expected.push_back(v);
        switch (type) {
        case 2: builder.AddUnsignedInteger(v); break;
        // Only the first component carries the value; the zeros fill up the element, and the check
        // below reads just the first.
        case 7: builder.AddIntegerPair(v, 0); break;
        case 12: builder.AddIntegerTriple(v, 0, 0); break;
        case 13: builder.AddIntegerSextuple(v, 0, 0, 0, 0, 0); break;
        default: builder.AddDouble(v); break;
        }
      }
      builder.PostNotice();
    }
    std::unique_ptr<QD_VXP_ResultIterator> it(QD_VXP_CreateResultIterator(&b, type));
    ASSERT_EQ(it->Size(), expected.size()) << type;
    for (uint64_t v : expected) {
      const QD_VXP_Result* r = it->Next();
      if (type == 40) {
        // A double represents every 32-bit integer exactly, so equality is a fair test here.
        EXPECT_EQ(r->AsDouble(), static_cast<double>(v));
      } else if (type == 2) {
        EXPECT_EQ(r->AsUnsignedInteger(), v);
      } else {
        unsigned first;
        // Asks for one component of a wider element, so a single unsigned is room enough.
        r->AsUnsignedIntegerVector(&first, 1);
        EXPECT_EQ(first, v);
      }
    }
  }
}

TEST(RandomBuilders, ProcessorPostsEveryStandardType) {
  TestFactory factory("Everything");
  TestProcessor processor(&factory);
  unsigned seed = 11;
  // The seed is captured by reference, so the loop below changes the content of each run without
  // setting the processor up again.
  processor.work = [&](QD_Blackboard& b) {
    std::mt19937 rng(seed);
    for (unsigned type : kAllTypes) RoundTrip(b, type, rng);
  };
  QD_Blackboard b;
  b.AddEngine(&processor);
  for (seed = 11; seed < 14; ++seed) {
    // Without erasing, notices of the previous run would satisfy the count and the existence
    // checks even if this run posted none.
    b.Erase();
    EXPECT_EQ(b.Run(), 1);
    EXPECT_EQ(b.Notices().UsedCount(), std::size(kAllTypes));
    for (unsigned type : kAllTypes) EXPECT_TRUE(QD_Notice_Exists(&b, type)) << type;
  }
}

} // namespace
