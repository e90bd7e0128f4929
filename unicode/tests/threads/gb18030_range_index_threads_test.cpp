// GB18030's decoders share the one index of its four-byte ranges, which
// the encoding builds at the first decoder. Each case runs in a process of
// its own, so sixteen threads' first decoders build it at once here.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pipeline/encoding_factories.h"
#include "support/table_library_support.h"
#include "tables/mixed_block_range_index.h"
#include "thread_stress.h"

namespace {

using F = pipeline::EncodingFactories;
using qd::unicode::internal::MixedBlockRangeIndexOf;

constexpr int kThreads = 16;

// Table characters, and range codes at the ends of the BMP's and the
// supplementary planes' ranges (written by Python's gb18030 codec).
const char kText[] =
    "A\xB1\xE0\xC4\xE3\xBA\xC3" // A, U+7F16, U+4F60, U+597D
    "\x81\x30\x81\x30"          // U+0080, the first range code
    "\x84\x31\xA4\x39"          // U+FFFF
    "\x90\x30\x81\x30"          // U+10000
    "\xE3\x32\x9A\x35"          // U+10FFFF
    "z";
const std::vector<unsigned int> kCodePoints = {0x41,   0x7F16,  0x4F60,   0x597D, 0x80,
                                               0xFFFF, 0x10000, 0x10FFFF, 0x7A};

struct Decoded {
  int convert = -1;
  int finish = -1;
  std::vector<unsigned int> text;
};

Decoded decode(Transcoder<char, unsigned int>& decoder) {
  const std::string bytes(kText, sizeof kText - 1);
  unsigned int out[64];
  unsigned int* o = out;
  const char* in = bytes.data();
  Decoded d;
  d.convert = decoder.Convert(in, bytes.data() + bytes.size(), o, out + 64, -1);
  d.finish = decoder.Finish(o, out + 64, -1);
  d.text.assign(out, o);
  return d;
}

} // namespace

TEST(GB18030RangeIndex, DecodersShareOneIndex) {
  table_test::LoadDirectory tables(QD_CODE_PAGE_TABLES_DIR);
  table_test::LibraryAllocator heap;
  std::unique_ptr<Transcoder<char, unsigned int>> first(F::ToUTF32(CharEncoding::GB18030(), heap));
  std::unique_ptr<Transcoder<char, unsigned int>> second(F::ToUTF32(CharEncoding::GB18030(), heap));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const void* index = MixedBlockRangeIndexOf(*first);
  ASSERT_NE(index, nullptr);
  EXPECT_EQ(MixedBlockRangeIndexOf(*second), index);
  // A decoder made after the first ones are gone reads it too.
  first.reset();
  second.reset();
  std::unique_ptr<Transcoder<char, unsigned int>> later(F::ToUTF32(CharEncoding::GB18030(), heap));
  EXPECT_EQ(MixedBlockRangeIndexOf(*later), index);
  EXPECT_EQ(decode(*later).text, kCodePoints);
  std::unique_ptr<Transcoder<char, unsigned int>> utf8(F::ToUTF32(CharEncoding::UTF8(), heap));
  EXPECT_EQ(MixedBlockRangeIndexOf(*utf8), nullptr);
}

TEST(GB18030RangeIndex, SixteenThreadsFirstDecodesAgree) {
  table_test::LoadDirectory tables(QD_CODE_PAGE_TABLES_DIR);
  // The tables are loaded beforehand: what the threads race on is the index.
  CharEncoding::GB18030().Load();
  std::vector<Decoded> results(kThreads);
  std::vector<const void*> indexes(kThreads, nullptr);
  stress::run_together(kThreads, [&](int t) {
    table_test::LibraryAllocator heap;
    std::unique_ptr<Transcoder<char, unsigned int>> decoder(
        F::ToUTF32(CharEncoding::GB18030(), heap));
    if (decoder == nullptr) return;
    indexes[static_cast<std::size_t>(t)] = MixedBlockRangeIndexOf(*decoder);
    results[static_cast<std::size_t>(t)] = decode(*decoder);
  });
  table_test::LibraryAllocator heap;
  std::unique_ptr<Transcoder<char, unsigned int>> serial(F::ToUTF32(CharEncoding::GB18030(), heap));
  const Decoded expected = decode(*serial);
  EXPECT_EQ(expected.text, kCodePoints);
  for (int t = 0; t < kThreads; ++t) {
    const auto i = static_cast<std::size_t>(t);
    EXPECT_NE(indexes[i], nullptr) << t;
    EXPECT_EQ(indexes[i], MixedBlockRangeIndexOf(*serial)) << t;
    EXPECT_EQ(results[i].convert, expected.convert) << t;
    EXPECT_EQ(results[i].finish, expected.finish) << t;
    EXPECT_EQ(results[i].text, expected.text) << t;
  }
}
