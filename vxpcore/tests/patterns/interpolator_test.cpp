// Definitions and their expansion: name rules, nesting and its limit, the
// treatment of '$', strict and lenient undefined names, malformed
// references, refused values, scope precedence and the dump order.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "qd_interpolator.h"

namespace {

// Copies unit by unit without any conversion, so non-ASCII text passes through unchanged.
qd_ustring U(const std::u16string& s) { return qd_ustring(s.begin(), s.end()); }
std::u16string S(const qd_ustring& s) { return std::u16string(s.begin(), s.end()); }

// Expands through the non-throwing form; the error text, or "" on success.
std::string Expand(const QD_Interpolator::Scopes& scopes, const std::u16string& in,
                   std::u16string* out, bool strict) {
  // Hands back the output even when there is an error; callers compare it only when the returned
  // text is empty.
  qd_ustring expanded;
  qd_xstring error;
  QD_Interpolator::Evaluate(scopes, U(in), expanded, error, strict);
  if (out != nullptr) *out = S(expanded);
  return error.c_str();
}

TEST(Interpolator, NamesAreIdentifiers) {
  // Only ASCII counts: U+00E9 is a letter and U+0661 a digit in Unicode, yet both are refused. The
  // messages quote the name in UTF-8.
  const struct {
    std::u16string name;
    const char* error;
  } rows[] = {
      {u"_x", ""},
      {u"a1", ""},
      {u"A_b", ""},
      {u"1a", "invalid name: '1a': initial char must be alpha or '_'"},
      {u"a-b", "invalid name: 'a-b': non-initial char must be alphanum or '_'"},
      {u"\u00e9", "invalid name: '\xc3\xa9': initial char must be alpha or '_'"},
      {u"a\u0661", "invalid name: 'a\xd9\xa1': non-initial char must be alphanum or '_'"},
      {u"", "empty name"},
  };
  for (const auto& row : rows) {
    QD_Interpolator table;
    qd_xstring error;
    table.Set(U(row.name), U(u"v"), error);
    EXPECT_STREQ(error.c_str(), row.error) << std::string(row.name.begin(), row.name.end());
    qd_ustring value;
    if (*row.error == '\0') {
      EXPECT_TRUE(table.Get(U(row.name), value));
    } else {
      // The same bad name that the form with an error argument reports as text makes Get and the
      // two-argument Set throw.
      EXPECT_THROW(table.Get(U(row.name), value), InterpolatorSymbolException);
      EXPECT_THROW(table.Set(U(row.name), U(u"v")), InterpolatorSymbolException);
    }
  }
}

TEST(Interpolator, SetReplacesAndGetLeavesUndefinedAlone) {
  QD_Interpolator table;
  table.Set(U(u"DIGITS"), U(u"[0-9]+"));
  table.Set(U(u"DIGITS"), U(u"[0-9]"));
  // A value set beforehand shows that a failed Get does not write to its output.
  qd_ustring value = U(u"kept");
  EXPECT_FALSE(table.Get(U(u"OTHER"), value));
  EXPECT_EQ(S(value), u"kept");
  EXPECT_TRUE(table.Get(U(u"DIGITS"), value));
  EXPECT_EQ(S(value), u"[0-9]");
}

TEST(Interpolator, Expansion) {
  QD_Interpolator table;
  table.Set(U(u"D"), U(u"[0-9]"));
  table.Set(U(u"P"), U(u"${D}${D}"));
  table.Set(U(u"x"), U(u"X"));
  // Refers to itself, so its expansion can only end at the depth limit.
  table.Set(U(u"Self"), U(u"<${Self}>"));
  const QD_Interpolator::Scopes scopes{&table};
  // A '$' that opens no reference is dropped unless it is the last character: "a$b" gives "ab",
  // and "$$" loses the first and keeps the last. After a backslash the reference stays as written,
  // backslash included. Lenient mode forgives undefined names only; depth, malformed references
  // and bad names are errors in both modes.
  const struct {
    std::u16string in;
    bool strict;
    std::u16string out; // when no error
    const char* error;
  } rows[] = {
      {u"${D}-${D}", true, u"[0-9]-[0-9]", ""},
      {u"${P}", true, u"[0-9][0-9]", ""},
      {u"", true, u"", ""},
      {u"x\\${D}", true, u"x\\${D}", ""},
      {u"price$", true, u"price$", ""},
      {u"a$b", true, u"ab", ""},
      {u"$$", true, u"$", ""},
      {u"$${x}", true, u"X", ""},
      {u"${Q}", false, u"${Q}", ""},
      {u"a${Q}b${D}", false, u"a${Q}b[0-9]", ""},
      {u"${Q}", true, u"", "name 'Q' could not be substituted"},
      {u"${Self}", true, u"", "maximum recursion depth (20) exceeded"},
      {u"${Self}", false, u"", "maximum recursion depth (20) exceeded"},
      {u"${a{b}", false, u"", "illegal character inside name: ${a{b}"},
      {u"x${a$b}", false, u"", "illegal character inside name: x${a$b}"},
      {u"${abc", false, u"", "closing '}' not found: ${abc"},
      {u"ab${", false, u"", "closing '}' not found: ab${"},
      {u"${1a}", false, u"", "invalid name: '1a': initial char must be alpha or '_'"},
      {u"${}", false, u"", "empty name"},
  };
  for (const auto& row : rows) {
    std::u16string out;
    const std::string error = Expand(scopes, row.in, &out, row.strict);
    const std::string label(row.in.begin(), row.in.end());
    EXPECT_EQ(error, row.error) << label;
    // The output is compared only on success, so the empty out column of the error rows promises
    // nothing about it.
    if (*row.error == '\0') {
      EXPECT_EQ(out, row.out) << label;
    }
  }
}

TEST(Interpolator, WithoutScopesNamesAreNotChecked) {
  std::u16string out;
  // With a table in the list this input is an invalid name even in lenient mode. With no table to
  // ask, it is treated like any undefined name.
  EXPECT_EQ(Expand({}, u"${1a}", &out, false), "");
  EXPECT_EQ(out, u"${1a}");
  EXPECT_EQ(Expand({}, u"${1a}", &out, true), "name '1a' could not be substituted");
}

TEST(Interpolator, ThrowingFormCountsDepthAndThrowsTheFamily) {
  QD_Interpolator table;
  table.Set(U(u"A"), U(u"${B}"));
  table.Set(U(u"B"), U(u"b"));
  table.Set(U(u"L"), U(u"${L}"));
  const QD_Interpolator::Scopes scopes{&table};
  qd_ustring out;
  int depth = 0;
  QD_Interpolator::Evaluate(scopes, U(u"${A}"), out, depth, true);
  EXPECT_EQ(S(out), u"b");
  // The counter is restored on the way out, so one variable can serve several calls.
  EXPECT_EQ(depth, 0);
  // Three levels (the input, A, B) fit under a counter that starts at 17,
  // not under one that starts at 18.
  depth = 17;
  QD_Interpolator::Evaluate(scopes, U(u"${A}"), out, depth, true);
  EXPECT_EQ(depth, 17);
  depth = 18;
  EXPECT_THROW(QD_Interpolator::Evaluate(scopes, U(u"${A}"), out, depth, true),
               InterpolatorRecusionDepthException);
  // Set afresh after each throw, so that no check depends on what an exception leaves in the
  // counter.
  depth = 0;
  EXPECT_THROW(QD_Interpolator::Evaluate(scopes, U(u"${Z}"), out, depth, true),
               InterpolatorParseException);
  depth = 0;
  // The braces are well formed but '-' cannot start a name, so the symbol exception comes through
  // and not the parse exception.
  EXPECT_THROW(QD_Interpolator::Evaluate(scopes, U(u"${-}"), out, depth, true),
               InterpolatorSymbolException);
}

TEST(Interpolator, SubstitutedValuesMustNotCaptureOrReferBack) {
  // Values are judged when substituted, and escapes are read in pairs from the left. In \\(a) the
  // backslashes escape each other and the paren captures; in \\\(a\) the third one escapes the
  // paren. Likewise \\1 is a backslash and a digit, but \\\1 ends in a back reference.
  const struct {
    std::u16string value;
    const char* error;
  } rows[] = {
      {u"(?:a|b)", ""},
      {u"a(", ""},
      {u"\\\\1", ""}, // an escaped backslash, then a digit
      {u"\\(a\\)", ""},
      {u"a\\", ""},
      {u"(a|b)", "value for name 'V' cannot contain capturing parens"},
      {u"\\1", "value for name 'V' cannot contain backrefs"},
      {u"\\\\(a)", "value for name 'V' cannot contain capturing parens"},
      {u"\\\\\\1", "value for name 'V' cannot contain backrefs"},
      {u"\\\\\\(a\\)", ""},
  };
  for (const auto& row : rows) {
    QD_Interpolator table;
    qd_xstring set_error;
    table.Set(U(u"V"), U(row.value), set_error); // any value is stored
    EXPECT_TRUE(set_error.empty());
    const std::string label(row.value.begin(), row.value.end());
    std::u16string out;
    // The angle brackets around the reference show that an accepted value goes in unchanged
    // between its neighbours.
    EXPECT_EQ(Expand({&table}, u"<${V}>", &out, true), row.error) << label;
    if (*row.error == '\0') {
      EXPECT_EQ(out, u"<" + row.value + u">") << label;
    }
  }
}

TEST(Interpolator, FirstScopeThatDefinesANameWins) {
  QD_Interpolator inner, outer;
  inner.Set(U(u"A"), U(u"inner"));
  outer.Set(U(u"A"), U(u"outer"));
  // B is defined only in the outer table, but the A inside its value is looked up from the first
  // scope again, so B expands to "inner".
  outer.Set(U(u"B"), U(u"${A}"));
  std::u16string out;
  EXPECT_EQ(Expand({&inner, &outer}, u"${A} ${B}", &out, true), "");
  EXPECT_EQ(out, u"inner inner");
  EXPECT_EQ(Expand({&outer, &inner}, u"${A}", &out, true), "");
  EXPECT_EQ(out, u"outer");
}

TEST(Interpolator, DumpListsNamesInUnitOrder) {
  QD_Interpolator table;
  // Set in an order other than the expected one: by unit value 'A' (0x41) comes before '_' (0x5F)
  // and 'a' (0x61). The values are dumped unexpanded, so ${x} stays as it is.
  table.Set(U(u"a"), U(u"3"));
  table.Set(U(u"_a"), U(u"2"));
  table.Set(U(u"A"), U(u"\u00e9${x}"));
  char* text = nullptr;
  size_t size = 0;
  FILE* stream = open_memstream(&text, &size);
  ASSERT_NE(stream, nullptr);
  table.Dump(stream, "  ");
  // The buffer and its size are certain only after a flush or close, so this must come before they
  // are read. The buffer then belongs to the caller, who frees it.
  std::fclose(stream);
  EXPECT_EQ(std::string(text, size), "  'A': '\xc3\xa9${x}'\n  '_a': '2'\n  'a': '3'\n");
  std::free(text);
}

} // namespace
