// The iso-codes JSON reader that the registry tests rely on.
#include "registries/iso_codes_reference.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(IsoCodesReader, ReadsTheListWithEscapes) {
  const auto entries = iso_codes::ParseList(
      R"({"other": [1, {"x": [true, null]}], "list": [ {"a": "N\u2019Ko", "b": "\"\\/\n"},
          {"c": "\ud801\udc00"}, {} ]})",
      "list");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(iso_codes::Get(entries[0], "a"), "N\xE2\x80\x99Ko");
  EXPECT_EQ(iso_codes::Get(entries[0], "b"), "\"\\/\n");
  EXPECT_EQ(iso_codes::Get(entries[1], "c"), "\xF0\x90\x90\x80");
  EXPECT_EQ(iso_codes::Get(entries[1], "a"), "");
  EXPECT_TRUE(entries[2].empty());
}

TEST(IsoCodesReader, RejectsWhatItCannotRead) {
  for (const char* bad : {
           "",                               // nothing
           R"({"list": [)",                  // cut off
           R"({"list": [{"a": "x}]})",       // unterminated string
           R"({"list": [{"a": 1}]})",        // not a string member
           R"({"list": [{"a": "\ud801"}]})", // lone surrogate escape
           R"({"list": [{"a": "\q"}]})",     // unknown escape
           R"({"other": []})",               // no such list
           R"({"list": []} x)",              // trailing text
       }) {
    EXPECT_THROW(iso_codes::ParseList(bad, "list"), std::runtime_error) << bad;
  }
}

} // namespace
