#include "qd_nm_xml_list_parser.h"
#include "qd_xwchar.h"

void qd_ustrtostr(std::string& out, const qd_ustring& in) {
  // Three bytes per unit cover every unit; a pair takes four for two units.
  std::string buffer(3 * in.size() + 4, '\0');
  const size_t written =
      qd_xutf16toutf8_lengths(&buffer[0], buffer.size(), in.data(), in.size(), nullptr);
  buffer.resize(written);
  out.swap(buffer);
}
