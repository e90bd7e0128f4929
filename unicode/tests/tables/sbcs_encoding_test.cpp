// The single-byte converters over tables that the test installs itself, and
// the identity converters of ISO Latin-1.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "encoding_not_loaded.h"
#include "char_source.h"
#include "sbcs_encoding.h"
#include "support/stub_encodings.h"

namespace {

// Bytes below 0x80 are ASCII, 0x80 is the euro sign, 0x81 to 0xFF are
// undefined.
using SmallTables = unicode_test::EuroTables;

// Bytes handed out in windows of two.
class PairSource : public CharSource {
 public:
  explicit PairSource(std::string text) : text_(std::move(text)) {}
  bool FillBuffer() override {
    if (pos_ >= text_.size()) return false;
    std::size_t n = std::min<std::size_t>(2, text_.size() - pos_);
    SetWindow(text_.data() + pos_, text_.data() + pos_ + n);
    pos_ += n;
    return true;
  }

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

struct Access : SBCSEncoding {
  using SBCSEncoding::CreateCharSourceFromUnicode;
  using SBCSEncoding::CreateCharSourceToUnicode;
  using SBCSEncoding::CreateConverterFromUTF16;
  using SBCSEncoding::CreateConverterFromUTF32;
  using SBCSEncoding::CreateConverterToUTF16;
  using SBCSEncoding::CreateConverterToUTF32;
};

struct Deleter {
  template <class T>
  void operator()(T* p) const {
    delete p;
  }
};
template <class T>
using Owned = std::unique_ptr<T, Deleter>;

struct Result {
  int code;
  std::vector<unsigned int> out;
  long consumed;
};

template <class In, class Out>
Result run(Transcoder<In, Out>& t, const std::vector<In>& input, std::size_t room,
           long limit = -1) {
  std::vector<Out> out(room);
  const In* in = input.data();
  Out* o = out.data();
  int code = t.Convert(in, input.data() + input.size(), o, out.data() + room, limit);
  return {code, std::vector<unsigned int>(out.data(), o), in - input.data()};
}

const char* kNames[] = {"Small", nullptr};

} // namespace

TEST(SBCSEncoding, TableConvertersReportWhatHasNoMapping) {
  static SmallTables tables;
  SBCSEncoding small(TextEncodingID::Unknown(), reinterpret_cast<const unsigned char*>("?"), kNames,
                     nullptr, 0, true, nullptr, nullptr);
  small.InstallTables(tables.toUnicode, &tables.fromUnicode);
  ASSERT_TRUE(small.IsLoaded());
  LinearAllocator heap(nullptr, 0, __FILE__, __LINE__);
  const SBCSEncoding& e = small;

  Owned<Transcoder<char, unsigned int>> to32((e.*(&Access::CreateConverterToUTF32))(heap));
  Owned<Transcoder<char, unsigned short>> to16((e.*(&Access::CreateConverterToUTF16))(heap));
  Owned<Transcoder<unsigned int, char>> from32((e.*(&Access::CreateConverterFromUTF32))(heap));
  Owned<Transcoder<unsigned short, char>> from16((e.*(&Access::CreateConverterFromUTF16))(heap));

  std::vector<char> bytes = {'a', '\x80', '\x81', 'b'};
  struct DecodeCase {
    std::size_t room;
    int code;
    std::vector<unsigned int> out;
    long consumed;
  } decodes[] = {
      {10, 4, {'a', 0x20AC}, 3}, // stops behind the undefined byte
      {1, 2, {'a'}, 1},
      {0, 2, {}, 0},
  };
  for (const DecodeCase& c : decodes) {
    for (Result r : {run(*to32, bytes, c.room), run(*to16, bytes, c.room)}) {
      EXPECT_EQ(r.code, c.code) << c.room;
      EXPECT_EQ(r.out, c.out) << c.room;
      EXPECT_EQ(r.consumed, c.consumed) << c.room;
    }
  }

  struct EncodeCase {
    std::vector<unsigned int> in;
    std::size_t room;
    long limit;
    int code;
    std::vector<unsigned int> out;
    long consumed;
  } encodes[] = {
      {{'a', 0x20AC, 'b'}, 10, -1, 1, {'a', 0x80, 'b'}, 3},
      {{'a', 0xE9, 'b'}, 10, -1, 5, {'a'}, 2},    // no byte: behind the character
      {{'a', 0x1F600}, 10, -1, 5, {'a'}, 2},      // beyond the plane: no lookup
      {{'a', 'b', 'c'}, 10, 2, 7, {'a', 'b'}, 3}, // the limit: 'c' is consumed
      {{'a'}, 10, 0, 7, {}, 1},
      {{'a', 'b'}, 1, -1, 2, {'a'}, 1},
  };
  for (const EncodeCase& c : encodes) {
    Result r = run(*from32, c.in, c.room, c.limit);
    EXPECT_EQ(r.code, c.code);
    std::vector<unsigned int> out;
    for (unsigned int b : r.out) out.push_back(b & 0xFF);
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(r.consumed, c.consumed);
    if (c.in.back() <= 0xFFFF) {
      std::vector<unsigned short> in16(c.in.begin(), c.in.end());
      Result r16 = run(*from16, in16, c.room, c.limit);
      EXPECT_EQ(r16.code, c.code);
      EXPECT_EQ(r16.consumed, c.consumed);
    }
  }
  unsigned int* none = nullptr;
  EXPECT_EQ(to32->Finish(none, none, -1), 0);
}

// ISO Latin-1 converts by identity, but only once its tables are installed;
// CP28591, the same set under another number, uses its tables.
TEST(SBCSEncoding, Latin1IsIdentityOnceLoaded) {
  static SmallTables tables;
  const SBCSEncoding& latin1 = static_cast<const SBCSEncoding&>(CharEncoding::ISOLatin1());
  const SBCSEncoding& cp28591 = static_cast<const SBCSEncoding&>(CharEncoding::CP28591());
  LinearAllocator heap(nullptr, 0, __FILE__, __LINE__);
  EXPECT_THROW((latin1.*(&Access::CreateConverterToUTF32))(heap), EncodingNotLoaded);

  const_cast<SBCSEncoding&>(latin1).InstallTables(tables.toUnicode, &tables.fromUnicode);
  const_cast<SBCSEncoding&>(cp28591).InstallTables(tables.toUnicode, &tables.fromUnicode);
  Owned<Transcoder<char, unsigned int>> decode((latin1.*(&Access::CreateConverterToUTF32))(heap));
  Owned<Transcoder<unsigned int, char>> encode((latin1.*(&Access::CreateConverterFromUTF32))(heap));
  Owned<Transcoder<unsigned short, char>> encode16(
      (latin1.*(&Access::CreateConverterFromUTF16))(heap));
  Owned<Transcoder<char, unsigned int>> tableDecode(
      (cp28591.*(&Access::CreateConverterToUTF32))(heap));

  std::vector<char> bytes = {'\xE9', '\x80', '\xFF'};
  EXPECT_EQ(run(*decode, bytes, 10).out, (std::vector<unsigned int>{0xE9, 0x80, 0xFF}));
  EXPECT_EQ(run(*tableDecode, bytes, 10).code, 4); // the test's table leaves 0xE9 undefined

  Result r = run(*encode, std::vector<unsigned int>{0xFF, 0x100}, 10);
  EXPECT_EQ(r.code, 5);
  EXPECT_EQ(r.consumed, 2);
  ASSERT_EQ(r.out.size(), 1u);
  EXPECT_EQ(r.out[0] & 0xFF, 0xFFu);
  // The identity encoder does not look at the limit.
  Result unlimited = run(*encode16, std::vector<unsigned short>{'a', 'b'}, 10, 0);
  EXPECT_EQ(unlimited.code, 1);
  EXPECT_EQ(unlimited.out.size(), 2u);
}

// The sources that the block encoding builds around its converters: bytes
// decoded to code points (undefined bytes become U+FFFD by default) and
// encoded again (the euro sign back to 0x80, U+FFFD to the substitute).
TEST(SBCSEncoding, SourcesDecodeAndEncodeThroughTheTables) {
  static SmallTables tables;
  SBCSEncoding small(TextEncodingID::Unknown(), reinterpret_cast<const unsigned char*>("?"), kNames,
                     nullptr, 0, true, nullptr, nullptr);
  small.InstallTables(tables.toUnicode, &tables.fromUnicode);
  const SBCSEncoding& e = small;
  char arena[8192];
  LinearAllocator allocator(arena, sizeof arena, __FILE__, __LINE__);
  PairSource bytes(
      "ab\x80\x81"
      "c");
  Owned<ToUnicodeSource> decoded((e.*(&Access::CreateCharSourceToUnicode))(bytes, allocator));
  Owned<CharSource> encoded((e.*(&Access::CreateCharSourceFromUnicode))(*decoded, allocator));
  EXPECT_EQ(decoded->ActualInputEncoding(), &small);
  std::string out;
  const char* b;
  const char* end;
  while (encoded->GetBuffer(b, end)) {
    out.append(b, end);
    encoded->DoneWith(end);
  }
  EXPECT_EQ(out, "ab\x80?c");
}
