/*
 * Maps UTF-16 units to observation positions through a table indexed by the unit, and cloud
 * symbols to positions by a linear scan. The constructor fills the table once and the queries only
 * read it. An unknown symbol or unit ends in an HMMException, so isInObservationAlphabet is the
 * way to ask without one.
 */
#include "hmm/hmm_alphabet.h"

#include <algorithm>
#include <string>

#include "qd_kyt_exceptions.h"
#include "qd_nm_xml_list_parser.h"

namespace qd {
namespace kyt {
namespace hmm {

Alphabet::~Alphabet() = default;

DirectAlphabet::DirectAlphabet(const std::vector<qd_ustring>& cloudSymbols,
                               const std::vector<unsigned short>& observations,
                               const std::vector<unsigned short>& classSymbols)
    : cloudSymbols_(cloudSymbols), observationSymbols_(observations) {
  observationSymbols_.insert(observationSymbols_.end(), classSymbols.begin(), classSymbols.end());
  if (observationSymbols_.empty()) return; // nothing is in the alphabet
  const auto range = std::minmax_element(observationSymbols_.begin(), observationSymbols_.end());
  minObservation_ = *range.first;
  maxObservation_ = *range.second;
  // The table spans just the range in use: symbols 0x0061 and 0x0063 give three entries, 0, -1 and
  // 1, the gap staying -1.
  observationIndex_.assign(size_t{maxObservation_} - minObservation_ + 1, -1);
  for (size_t p = 0; p < observationSymbols_.size(); ++p) {
    observationIndex_[observationSymbols_[p] - minObservation_] = static_cast<int64_t>(p);
  }
}

size_t DirectAlphabet::getCloudIndex(const qd_ustring& symbol) const {
  for (size_t i = 0; i < cloudSymbols_.size(); ++i) {
    if (cloudSymbols_[i] == symbol) return i;
  }
  std::string utf8;
  qd_ustrtostr(utf8, symbol);
  throw HMMException(("No cloud found for symbol " + utf8).c_str());
}

bool DirectAlphabet::isInObservationAlphabet(unsigned short unit) const {
  // The empty test is needed: without symbols both bounds stay 0, so unit 0 would pass the range
  // test and read past an empty table.
  if (observationIndex_.empty() || unit < minObservation_ || unit > maxObservation_) return false;
  return observationIndex_[unit - minObservation_] != -1;
}

size_t DirectAlphabet::getObservationIndex(unsigned short unit) const {
  if (!isInObservationAlphabet(unit)) throw HMMException("No observation found for utf16");
  return static_cast<size_t>(observationIndex_[unit - minObservation_]);
}

qd_ustring DirectAlphabet::getCloudSymbol(size_t index) const { return cloudSymbols_[index]; }

unsigned short DirectAlphabet::getObservationSymbol(size_t index) const {
  return observationSymbols_[index];
}

} // namespace hmm
} // namespace kyt
} // namespace qd
