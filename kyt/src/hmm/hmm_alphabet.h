// The alphabet of a transliteration model: the symbols of its clouds (the
// target-script units) and its observation symbols (source-script
// characters, then the symbols of the observation classes), each mapped to
// an index.
#ifndef KYT_HMM_HMM_ALPHABET_H
#define KYT_HMM_HMM_ALPHABET_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace hmm {

class Alphabet {
 public:
  virtual ~Alphabet();
  // Position of the first cloud symbol equal to the symbol; throws
  // HMMException "No cloud found for symbol ..." when there is none.
  virtual size_t getCloudIndex(const qd_ustring& symbol) const = 0;
  // Position of the unit among the observation symbols; throws
  // HMMException "No observation found for utf16" when it is not one.
  virtual size_t getObservationIndex(unsigned short unit) const = 0;
  virtual bool isInObservationAlphabet(unsigned short unit) const = 0;
  // Indices count from 0: a cloud's global index minus 2. Unchecked.
  virtual qd_ustring getCloudSymbol(size_t index) const = 0;
  virtual unsigned short getObservationSymbol(size_t index) const = 0;
  virtual size_t numCloudSymbols() const = 0;
  virtual size_t numObsSymbols() const = 0;
};

class DirectAlphabet : public Alphabet {
 public:
  // The observation symbols are the plain characters followed by the class
  // symbols; a value given twice maps to its last position.
  DirectAlphabet(const std::vector<qd_ustring>& cloudSymbols,
                 const std::vector<unsigned short>& observations,
                 const std::vector<unsigned short>& classSymbols);

  size_t getCloudIndex(const qd_ustring& symbol) const override;
  size_t getObservationIndex(unsigned short unit) const override;
  bool isInObservationAlphabet(unsigned short unit) const override;
  qd_ustring getCloudSymbol(size_t index) const override;
  unsigned short getObservationSymbol(size_t index) const override;
  size_t numCloudSymbols() const override { return cloudSymbols_.size(); }
  size_t numObsSymbols() const override { return observationSymbols_.size(); }

 private:
  std::vector<qd_ustring> cloudSymbols_;
  std::vector<unsigned short> observationSymbols_;
  // Entry u - minObservation_ is the position of unit u, or -1.
  std::vector<int64_t> observationIndex_;
  unsigned short minObservation_ = 0;
  unsigned short maxObservation_ = 0;
};

} // namespace hmm
} // namespace kyt
} // namespace qd

#endif
