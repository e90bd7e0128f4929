// The canonical form of Latin names: the worked examples, and every code
// point of the de-diacritisation ranges checked against the first letter of
// its NFD form as Python's unicodedata gives it.
#include "names/model/latin_name.h"

#include "reference_program.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>

namespace {

using QDNM::LatinName;

qd_ustring U(std::u16string_view text) { return qd_ustring(text.begin(), text.end()); }

TEST(LatinNameCanonical, Examples) {
  struct Case {
    std::u16string_view text;
    std::string canonical;
  };
  const Case cases[] = {
      {u"  Jos\u00E9  MAR\u00CDA ", " jose maria"},
      {u"\u00C5ngstr\u00F6m", "angstrom"},
      {u"A\u030Angstro\u0308m", "angstrom"}, // decomposed marks are dropped too
      {u"\u0301\u0308\u0327", ""},
      {u"", ""},
      {u"Omar\tKhayyam", "omar khayyam"},
      {u"a\r\n\tb", "a b"},
      {u"   ", ""},
      {u" x", " x"},
      {u"O\u2018Neil", "o`neil"},
      {u"O\u02BCNeil", "o`neil"},
      {u"\u0416", "\x16"},
      {u"\u1E9E\u0110", "?d"}, // capital sharp s is beyond the table's letters
      // Units whose low byte is 0 would end the zero-terminated form early.
      {u"a\u0400b", "a?b"},
      {u"\u3000\u4E00z", "??z"},
      {std::u16string_view(u"a\0b", 3), "a?b"},
  };
  for (const Case& c : cases) {
    LatinName name(U(c.text));
    EXPECT_EQ(std::string(name.Canonical(), name.CanonicalLength()), c.canonical)
        << "text of " << c.text.size() << " units";
    EXPECT_EQ(std::strlen(name.Canonical()), name.CanonicalLength());
    EXPECT_EQ(name.GetImplType(), 2);
    EXPECT_EQ(LatinName::GuessCanonicalSpaceRequirements(U(c.text)), c.text.size() + 1);
  }
}

// The letters without a decomposition to which the table gives a letter,
// with that letter (lower-cased, as the canonical form writes it).
const std::map<unsigned, char> kUndecomposedLetters = {
    {0x00C6, 'a'}, {0x00E6, 'a'}, {0x01FC, 'a'}, {0x01FD, 'a'}, {0x00D0, 'd'}, {0x00D8, 'o'},
    {0x00F8, 'o'}, {0x01FE, 'o'}, {0x01FF, 'o'}, {0x00DF, 's'}, {0x0110, 'd'}, {0x0111, 'd'},
    {0x0126, 'h'}, {0x0127, 'h'}, {0x0131, 'i'}, {0x0132, 'w'}, {0x0133, 'i'}, {0x0138, 'k'},
    {0x013F, 'l'}, {0x0140, 'l'}, {0x0141, 'l'}, {0x0142, 'l'}, {0x0149, 'n'}, {0x014A, 'n'},
    {0x014B, 'n'}, {0x0152, 'o'}, {0x0153, 'o'}, {0x0166, 't'}, {0x0167, 't'}, {0x1E9A, 'a'},
    {0x1E9B, 'f'},
};

TEST(LatinNameCanonical, EveryTableEntryAgreesWithUnicodeDecomposition) {
  // For each code point: its number and the first unit of its NFD form.
  const std::string program =
      "import unicodedata\n"
      "for lo, hi in ((0xC0, 0xFD), (0x100, 0x1FF), (0x1E00, 0x1EFF)):\n"
      "  for cp in range(lo, hi + 1):\n"
      "    print(cp, ord(unicodedata.normalize('NFD', chr(cp))[0]))\n";
  std::string output;
  ASSERT_TRUE(qdtest::RunReference({"python3", "-c", program}, "python3", "", &output));
  std::istringstream lines(output);
  unsigned cp = 0;
  unsigned base = 0;
  int checked = 0;
  int letters = 0;
  while (lines >> cp >> base) {
    ++checked;
    const std::string canonical =
        LatinName::DeriveCanonical(qd_ustring(1, static_cast<unsigned short>(cp)));
    ASSERT_EQ(canonical.size(), 1u) << std::hex << cp;
    const char byte = canonical[0];
    if (byte == '?') continue;
    ++letters;
    const auto undecomposed = kUndecomposedLetters.find(cp);
    if (undecomposed != kUndecomposedLetters.end()) {
      EXPECT_EQ(byte, undecomposed->second) << "U+" << std::hex << cp;
      continue;
    }
    ASSERT_LT(base, 0x80u) << "U+" << std::hex << cp << " has no ASCII base but gives " << byte;
    const char lower = static_cast<char>(base >= 'A' && base <= 'Z' ? base + 32 : base);
    EXPECT_EQ(byte, lower) << "U+" << std::hex << cp;
  }
  EXPECT_EQ(checked, 62 + 256 + 256);
  EXPECT_GT(letters, 400);
}

} // namespace
