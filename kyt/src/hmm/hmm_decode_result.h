// One candidate of the transliteration decoder.
#ifndef KYT_HMM_HMM_DECODE_RESULT_H
#define KYT_HMM_HMM_DECODE_RESULT_H

#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

struct HMMDecodeResult {
  qd_ustring text;
  double score = 0.0;
  bool garbage = false; // comes from, or includes, the garbage model
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
