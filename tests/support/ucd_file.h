// Reads the data files of the Unicode Character Database (Debian's
// unicode-data, under /usr/share/unicode) for tests that compare with them:
// comments and blank lines are dropped, each line is split at ';' into
// fields with white space trimmed, and the first field can be read as a
// code point range.
//
//   qdtest::ForEachUcdRecord("Scripts.txt", [&](const qdtest::UcdRecord& r) {
//     for (uint32_t cp = r.first; cp <= r.last; ++cp) script[cp] = r.fields[1];
//   });
//
// A missing or malformed file throws std::runtime_error, which a test
// reports as a failure; the message of a missing one names the package.
#ifndef QD_TEST_SUPPORT_UCD_FILE_H
#define QD_TEST_SUPPORT_UCD_FILE_H

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The test suites get the folder as a compile definition; elsewhere it is
// where Debian installs the files.
#ifndef QD_UNICODE_DATA_DIR
#define QD_UNICODE_DATA_DIR "/usr/share/unicode"
#endif

namespace qdtest {

inline constexpr char kUcdPackage[] = "unicode-data";

struct UcdRecord {
  // The code points of the first field, first == last for a single one; 0
  // when the file is read with UcdRanges::kRaw.
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  std::vector<std::string> fields; // fields[0] as written
  std::size_t line = 0;            // 1-based; the "Last>" line of a joined range
};

enum class UcdRanges {
  // The first field is a code point or "XXXX..YYYY"; the "<..., First>" and
  // "<..., Last>" lines of UnicodeData.txt are joined into one record that
  // holds the fields of the Last line.
  kExpand,
  // The fields as they are (for files whose first field is a sequence).
  kRaw,
};

// Calls `record` for every data line of `dir`/`file`, in file order.
void ForEachUcdRecord(std::string_view file, const std::function<void(const UcdRecord&)>& record,
                      UcdRanges ranges = UcdRanges::kExpand,
                      std::string_view dir = QD_UNICODE_DATA_DIR);

// The fields of one line, comment removed (empty for a comment or blank line).
std::vector<std::string> SplitUcdLine(std::string_view line);

} // namespace qdtest

#endif
