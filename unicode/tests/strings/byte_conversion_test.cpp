// The strings' converting forms over a byte encoding. The encoding here is
// the test's own: Latin-1 in which the byte 0x81 is malformed, substituting
// '?' for characters it cannot hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converting_stage.h"
#include "encoding_converter_sink.h"
#include "encoding_impl.h"
#include "pipeline/encoding_factories.h"
#include "qd_strings.h"
#include "support/stub_encodings.h"

namespace {

// The null entry closes the list. The refusal test expects the first name in the exception's text,
// so renaming it means changing that test too.
const char* kNames[] = {"TestLatin", nullptr};

using TestLatin = unicode_test::StubLatinEncoding;

// Built on the first call and then shared, so the tests here that use it see one object at one
// address for the whole run.
const TestLatin& latin() {
  static TestLatin encoding(kNames);
  return encoding;
}

// Widens each unit to unsigned int, so 16-bit and 32-bit strings can be checked against one
// expected vector. Meant for unsigned units: a signed char 0xE9 would widen to 0xFFFFFFE9.
template <class S>
std::vector<unsigned int> units_of(const S& s) {
  return std::vector<unsigned int>(s.data(), s.data() + s.size());
}

} // namespace

TEST(StringConversion, BytesToUtf16AndUtf32) {
  struct Case {
    std::string bytes;
    // One list serves both UTF-16 and UTF-32 because no expected value exceeds 0xFFFF. Each
    // malformed byte gives its own U+FFFD, so two in a row give two.
    std::vector<unsigned int> expected;
  } cases[] = {{"ab\xE9", {'a', 'b', 0xE9}},
               {"a\x81"
                "b",
                {'a', 0xFFFD, 'b'}},
               {"\x81\x81", {0xFFFD, 0xFFFD}}};
  for (const Case& c : cases) {
    const char* b = c.bytes.data();
    const char* e = b + c.bytes.size();
    EXPECT_EQ(units_of(qd_wstring(b, e, latin())), c.expected) << c.bytes;
    EXPECT_EQ(units_of(qd_wstring(b, c.bytes.size(), latin())), c.expected) << c.bytes;
    // The terminated forms can share these cases because none of the inputs contains a zero byte.
    EXPECT_EQ(units_of(qd_wstring(c.bytes.c_str(), latin())), c.expected) << c.bytes;
    EXPECT_EQ(units_of(qd_wstring(qd_string(b, c.bytes.size()), latin())), c.expected) << c.bytes;
    EXPECT_EQ(units_of(qd_utf32_string(c.bytes.c_str(), latin())), c.expected) << c.bytes;
    EXPECT_EQ(units_of(qd_utf32_string(b, e, latin())), c.expected) << c.bytes;
  }
  EXPECT_EQ(qd_wstring(static_cast<const char*>(nullptr), latin()).size(), 0u);
  qd_wstring reassigned(std::string("xyz").c_str(), latin());
  // Assigning replaces the old text instead of adding to it, so only 'q' remains.
  reassigned.assign("q", latin());
  EXPECT_EQ(units_of(reassigned), std::vector<unsigned int>{'q'});
}

TEST(StringConversion, Utf16ToBytesSubstitutes) {
  struct Case {
    std::vector<unsigned short> text;
    std::string expected;
  } cases[] = {
      {{'a', 0xE9}, "a\xE9"},
      {{'a', 0xD83D, 0xDE00, 'b'}, "a?b"}, // one code point, one substitution
      {{0xD800, 'b'}, "?b"}, // a broken pair decodes to U+FFFD, which Latin-1 cannot hold
      {{0x4E00, 0x81}, "??"},
  };
  for (const Case& c : cases) {
    qd_string s(c.text.data(), c.text.size(), latin());
    EXPECT_EQ(std::string(s.data(), s.size()), c.expected);
    // Going through a qd_wstring first must give the same bytes, which shows that the broken pair
    // is kept as it is until the conversion to bytes.
    qd_string viaW(qd_wstring(c.text.data(), c.text.size()), latin());
    EXPECT_EQ(std::string(viaW.data(), viaW.size()), c.expected);
  }
  const unsigned short terminated[] = {'o', 'k', 0};
  EXPECT_STREQ(qd_string(terminated, latin()).c_str(), "ok");
  EXPECT_EQ(qd_string(static_cast<const unsigned short*>(nullptr), latin()).size(), 0u);
}

TEST(StringConversion, UnwritableEncodingIsRefused) {
  TestLatin readOnly(kNames, false);
  const unsigned short text[] = {'a', 0};
  // Caught by hand instead of with EXPECT_THROW because the exception's message and encoding are
  // checked too.
  try {
    qd_string s(text, readOnly);
    ADD_FAILURE() << "converted into an unwritable encoding";
  } catch (const InvalidOutputEncoding& e) {
    EXPECT_STREQ(e.what(), "Invalid output encoding: TestLatin");
    // The exception points at the very object passed in, not a copy, so the encoding must outlive
    // the handler; that is why it is declared outside the try.
    EXPECT_EQ(e.GetEncoding(), &readOnly);
  }
  EXPECT_EQ(units_of(qd_wstring("a", readOnly)),
            std::vector<unsigned int>{'a'}); // reading still works
}

TEST(StringConversion, ByteEncodingsTakePartInNoDetectionByDefault) {
  alignas(8) char arena[64];
  LinearAllocator allocator(arena, sizeof arena, __FILE__, __LINE__);
  EXPECT_EQ(pipeline::EncodingFactories::Detector(latin(), allocator), nullptr);
  EXPECT_TRUE(latin().IsBasedOnASCII());
  EXPECT_EQ(latin().CountCandidateEncodings(), 0ul);
  const unsigned char* bytes = nullptr;
  // Asserted, not just expected: bytes starts null and is read on the next line.
  ASSERT_EQ(latin().SubstituteChars(bytes, 3), 1ul);
  EXPECT_EQ(bytes[0], '?');
}
