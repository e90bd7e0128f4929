// One hypothesis of the tree decoder: a path in the name tree (its cloud
// letters), the name-tree cursor after it, the current cloud and state,
// and its probability; with the hash and equality under which a step keeps
// one hypothesis per path and state.
#ifndef KYT_HMM_DICT_DEC_DATA_H
#define KYT_HMM_DICT_DEC_DATA_H

#include <cstddef>
#include <cstdint>

#include "hmm/hmm_cloud.h"
#include "qd_ustring.h"
#include "rook7.h"

namespace qd {
namespace kyt {
namespace hmm {

struct DictDecData {
  qd_ustring text;           // "0", then '0' + global index per cloud
  rook7_iterator iterator{}; // name-tree cursor after text
  double score = 0.0;
  HMMCloud cloud; // the cloud of text's last letter
  const HMMState* state = nullptr;
  size_t heapIndex = 0; // position in the step's queue
};

// The hash set's element: the hypothesis it finds.
struct HashDecData {
  DictDecData* data = nullptr;
};

struct DecHash {
  size_t operator()(const HashDecData& element) const {
    uint64_t x = 0;
    for (unsigned short u : element.data->text) x = (x << 2) ^ u;
    return static_cast<size_t>(x | element.data->state->number);
  }
};

struct DecEqual {
  bool operator()(const HashDecData& a, const HashDecData& b) const {
    return a.data->state->number == b.data->state->number && a.data->text == b.data->text;
  }
};

} // namespace hmm
} // namespace kyt
} // namespace qd

#endif
