/*
 * Checks QD_ErrorString through its text: a listed result code becomes a name, another becomes a
 * generic text with its number, and Set ignores empty or null input and keeps at most 1023
 * characters.
 */
#include "qd_error_string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Converting to std::string makes the checks compare characters rather than pointers.
std::string text(const QD_ErrorString& e) { return reinterpret_cast<const char*>(e.Get()); }

TEST(ErrorString, NamesResultCodes) {
  const struct {
    int code;
    const char* name;
  } cases[] = {
      {1, "(no error)"},
      {2, "NO_MORE_DATA"},
      {3, "WANT_MORE_DATA"},
      {-1, "UNSPECIFIED"},
      {-51, "INVALID_ARGUMENT"},
      {-52, "INVALID_FILE_FORMAT"},
      {-100, "SYSTEM_ERROR"},
      {-159, "FILE_IO_FAILED"},
      {-10000, "INTERNAL_ERROR_SPACE_START"},
      {0, "QD result code 0"},
      {-9999, "QD result code -9999"},
      {42, "QD result code 42"},
  };
  for (const auto& c : cases) {
    QD_ErrorString e;
    e.SetFromResultCode(c.code);
    EXPECT_EQ(text(e), c.name) << c.code;
  }
}

TEST(ErrorString, SetKeepsTextOnEmptyAndCutsLongText) {
  QD_ErrorString e;
  EXPECT_EQ(text(e), "");
  e.Set("abc");
  e.Set("");
  e.Set(static_cast<const char*>(nullptr));
  EXPECT_EQ(text(e), "abc");

  std::string long_text(2000, 'x');
  e.Set(long_text.c_str());
  EXPECT_EQ(text(e), std::string(1023, 'x'));

  // Taken before Clear, so the 1023 characters left in it show that the copy shares no text with
  // the original.
  QD_ErrorString copy = e; // copied by value
  e.Clear();
  EXPECT_EQ(text(e), "");
  EXPECT_EQ(text(copy).size(), 1023u);
}

} // namespace
