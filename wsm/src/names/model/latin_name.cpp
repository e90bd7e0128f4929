// The canonical form in three passes over the units: replace or drop
// diacritics, turn tabs and line ends into spaces, then drop marks and
// superfluous spaces while lower-casing and narrowing to bytes.
#include "names/model/latin_name.h"

#include "qd_latin_diacritics.h"

namespace QDNM {

LatinName::LatinName(const qd_ustring& text) : m_canonical(DeriveCanonical(text)) {}

LatinName::~LatinName() = default;

std::string LatinName::DeriveCanonical(const qd_ustring& text) {
  qd_ustring work;
  work.reserve(text.size());
  for (unsigned short unit : text) {
    if (unit < 0x80) {
      work += unit;
    } else if (IsCombiningDiacritic(unit)) {
      continue;
    } else if (unsigned short plain = LatinDiacriticReplacement(unit)) {
      work += plain;
    } else {
      work += unit;
    }
  }
  for (unsigned short& unit : work) {
    if (unit == 0x09 || unit == 0x0A || unit == 0x0D) unit = 0x20;
  }
  std::string canonical;
  canonical.reserve(work.size());
  for (size_t i = 0; i < work.size(); ++i) {
    const unsigned short unit = work[i];
    if (IsCombiningDiacritic(unit)) continue;
    if (unit == 0x20 && (i + 1 == work.size() || work[i + 1] == 0x20)) continue;
    unsigned short lower =
        (unit >= 'A' && unit <= 'Z') ? static_cast<unsigned short>(unit + 32) : unit;
    const char byte = static_cast<char>(lower & 0xFF);
    canonical += byte != 0 ? byte : '?';
  }
  return canonical;
}

} // namespace QDNM
