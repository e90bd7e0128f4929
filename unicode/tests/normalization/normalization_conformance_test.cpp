// Unicode's NormalizationTest.txt, on the lines whose code points are all of
// Unicode 4.0. Each column is read as one text, the lines joined by U+000A:
// a line feed is a starter that nothing composes with, so the lines stay
// apart, and the long text crosses the transforms' buffer edges at many
// places. The invariants are those of the file's header:
//   NFC:  c2 == NFC(c1) == NFC(c2) == NFC(c3), c4 == NFC(c4) == NFC(c5)
//   NFD:  c3 == NFD(c1) == NFD(c2) == NFD(c3), c5 == NFD(c4) == NFD(c5)
//   NFKC: c4 == NFKC(c1..c5)
//   NFKD: c5 == NFKD(c1..c5)
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "normalization/normalization_data.h"
#include "normalization/normalization_fixtures.h"
#include "normalization_transform.h"

using normalization_fixtures::NormalizationTestLines;
using normalization_fixtures::TestLine;
using normalization_fixtures::Text;
namespace normalization_data = qd::unicode::internal::normalization_data;

namespace {

using Form = NormalizationTransform::Form;
const Form kForms[] = {NormalizationTransform::NFC, NormalizationTransform::NFD,
                       NormalizationTransform::NFKC, NormalizationTransform::NFKD};
const char* const kFormNames[] = {"NFD", "NFC", "NFKD", "NFKC"};

// The expected column of each form, per source column.
int expected_column(Form form, int column) {
  switch (form) {
  case NormalizationTransform::NFC: return column < 3 ? 1 : 3;
  case NormalizationTransform::NFD: return column < 3 ? 2 : 4;
  case NormalizationTransform::NFKC: return 3;
  default: return 4;
  }
}

// Normalizes a whole column; returns the lines of the result.
using ColumnNormalizer = std::vector<Text> (*)(const std::vector<TestLine>&, int, Form);

Text joined(const std::vector<TestLine>& lines, int column) {
  Text text;
  for (const TestLine& l : lines) {
    text.insert(text.end(), l.c[column].begin(), l.c[column].end());
    text.push_back(0x0A);
  }
  return text;
}

std::vector<Text> split(const Text& text) {
  std::vector<Text> lines(1);
  for (unsigned c : text) {
    if (c == 0x0A)
      lines.emplace_back();
    else
      lines.back().push_back(c);
  }
  lines.pop_back();
  return lines;
}

std::vector<unsigned short> utf16(const Text& text) {
  std::vector<unsigned short> out;
  for (unsigned c : text) {
    if (c >= 0x10000) {
      out.push_back(static_cast<unsigned short>(0xD7C0 + (c >> 10)));
      out.push_back(static_cast<unsigned short>(0xDC00 | (c & 0x3FF)));
    } else {
      out.push_back(static_cast<unsigned short>(c));
    }
  }
  return out;
}

Text from_utf16(const std::vector<unsigned short>& units) {
  Text out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    unsigned u = units[i];
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] < 0xE000)
      out.push_back(0x10000 + ((u - 0xD800) << 10) + (units[++i] - 0xDC00));
    else
      out.push_back(u);
  }
  return out;
}

std::vector<Text> over_32bit_source(const std::vector<TestLine>& lines, int column, Form form) {
  const Text text = joined(lines, column);
  StringChar32Source source(text.data(), text.data() + text.size());
  NormalizationTransform transform(source, form, nullptr);
  return split(normalization_fixtures::Drain(transform).text);
}

// Through the transform's own UTF-16 to UTF-32 converter.
std::vector<Text> over_16bit_source(const std::vector<TestLine>& lines, int column, Form form) {
  const std::vector<unsigned short> text = utf16(joined(lines, column));
  StringChar16Source source(text.data(), text.data() + text.size());
  NormalizationTransform transform(source, form, nullptr);
  return split(normalization_fixtures::Drain(transform).text);
}

std::vector<Text> transform16(const std::vector<TestLine>& lines, int column, Form form) {
  const std::vector<unsigned short> text = utf16(joined(lines, column));
  StringChar16Source source(text.data(), text.data() + text.size());
  NormalizationTransform16 transform(source, static_cast<NormalizationTransform16::Form>(form),
                                     nullptr);
  return split(from_utf16(normalization_fixtures::Drain(transform).text));
}

// The numbers (in the file) of the lines that fail any invariant.
std::set<std::size_t> failing_lines(ColumnNormalizer normalizer, std::string* first_failure) {
  const std::vector<TestLine>& lines = NormalizationTestLines().kept;
  std::set<std::size_t> failing;
  for (Form form : kForms) {
    for (int column = 0; column < 5; ++column) {
      const std::vector<Text> result = normalizer(lines, column, form);
      if (result.size() != lines.size()) {
        *first_failure = "the lines did not stay apart";
        failing.insert(0);
        return failing;
      }
      const int expected = expected_column(form, column);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (result[i] == lines[i].c[expected]) continue;
        if (failing.empty() && first_failure->empty()) {
          std::ostringstream s;
          s << "line " << lines[i].line << ": " << kFormNames[form] << " of c" << column + 1 << " ("
            << normalization_fixtures::Hex(lines[i].c[column]) << ") is "
            << normalization_fixtures::Hex(result[i]) << ", expected "
            << normalization_fixtures::Hex(lines[i].c[expected]);
          *first_failure = s.str();
        }
        failing.insert(lines[i].line);
      }
    }
  }
  return failing;
}

} // namespace

TEST(NormalizationConformance, LinesOfUnicode40) {
  EXPECT_EQ(NormalizationTestLines().lines, 19074u);
  EXPECT_EQ(NormalizationTestLines().kept.size(), 17016u);
}

TEST(NormalizationConformance, AllFormsOverA32BitSource) {
  std::string failure;
  EXPECT_EQ(failing_lines(over_32bit_source, &failure).size(), 0u) << failure;
}

TEST(NormalizationConformance, AllFormsOverA16BitSource) {
  std::string failure;
  EXPECT_EQ(failing_lines(over_16bit_source, &failure).size(), 0u) << failure;
}

// The 16-bit transform sees a supplementary code point as two surrogates,
// which have class 0 and no decomposition: it fails exactly the lines
// holding one that decomposes or has a nonzero class.
TEST(NormalizationConformance, Transform16FailsOnlyOnSupplementaryMarks) {
  std::set<std::size_t> expected;
  for (const TestLine& l : NormalizationTestLines().kept)
    for (unsigned c : l.c[0])
      if (c >= 0x10000 &&
          (normalization_data::CombiningClass(c) != 0 ||
           normalization_data::DecompositionIndex(c) != normalization_data::kNoDecomposition))
        expected.insert(l.line);
  EXPECT_EQ(expected.size(), 1577u);
  std::string failure;
  EXPECT_EQ(failing_lines(transform16, &failure), expected);
}
