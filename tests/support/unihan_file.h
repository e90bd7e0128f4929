// Reads the Unihan database files of Debian's unicode-data (Unihan_*.txt,
// shipped compressed as .txt.bz2, or one Unihan.zip) for tests that compare
// with them. Each data line is "U+XXXX<TAB>field<TAB>value".
//
// A missing file, or a missing decompressor, throws std::runtime_error
// naming the Debian package to install.
#ifndef QD_TEST_SUPPORT_UNIHAN_FILE_H
#define QD_TEST_SUPPORT_UNIHAN_FILE_H

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qdtest {

struct UnihanRecord {
  std::uint32_t codePoint = 0;
  std::string field; // kMandarin, kPrimaryNumeric, ...
  std::string value;
};

// Calls `record` for every data line of `dir`/`file` (a name such as
// "Unihan_Readings.txt"), in file order.
void ForEachUnihanRecord(std::string_view file,
                         const std::function<void(const UnihanRecord&)>& record,
                         std::string_view dir);

} // namespace qdtest

#endif
