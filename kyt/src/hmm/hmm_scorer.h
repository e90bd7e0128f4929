// The garbage model: the most probable free sequence of clouds for a token,
// with the model's cloud-to-cloud path table in place of the name tree. It
// gives the decoder a candidate outside the name dictionary and the score
// that normalises the dictionary candidates.
#ifndef KYT_HMM_HMM_SCORER_H
#define KYT_HMM_HMM_SCORER_H

#include <cstddef>
#include <vector>

#include "hmm/hmm_decode_result.h"
#include "hmm/hmm_model.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace hmm {

class Scorer {
 public:
  explicit Scorer(const HMM* model);

  // The best free path for the token: its clouds' symbols (a cloud repeated
  // in a row gives one symbol), and its probability with the path's own
  // cloud-to-cloud prior replaced by `smallestPrior`. An empty token gives
  // {empty, 0, false}. Throws HMMException when the model's clouds differ
  // in state count, or for a unit that is not an observation symbol.
  qd::kyt::internal::HMMDecodeResult garbageScore(const qd_ustring& token,
                                                  double smallestPrior) const;

  // False when the model's clouds differ in state count: such a model
  // cannot be used with the garbage model.
  bool supportsModel() const { return uniform_; }

 private:
  const HMM* hmm_;
  bool uniform_ = true;
  size_t stateCount_ = 0; // of the first model cloud; 0 without clouds
};

} // namespace hmm
} // namespace kyt
} // namespace qd

#endif
