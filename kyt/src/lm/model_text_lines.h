// Line reading shared by the n-gram model and classifier files: lines of
// at most 1,023 bytes before their line feed (a longer line arrives in
// pieces), the line feed removed.
#ifndef KYT_LM_MODEL_TEXT_LINES_H
#define KYT_LM_MODEL_TEXT_LINES_H

#include <cstdio>
#include <memory>
#include <string>

#include "qd_nm_xml_list_parser.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

struct ModelFileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
typedef std::unique_ptr<std::FILE, ModelFileCloser> ModelFile;

// False at the end of the file (a last line without a line feed is read).
inline bool readModelLine(std::FILE* file, std::string& line) {
  const size_t kLineBytes = 1023;
  line.clear();
  int c = EOF;
  while (line.size() < kLineBytes && (c = std::getc(file)) != EOF && c != '\n') {
    line.push_back(static_cast<char>(c));
  }
  return c != EOF || !line.empty();
}

inline std::string modelUtf8(const qd_ustring& text) {
  std::string out;
  qd_ustrtostr(out, text);
  return out;
}

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
