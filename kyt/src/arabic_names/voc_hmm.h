// The vocalisation model: restores the vowel marks of a foreign name written
// in Arabic script so that they agree with a known Latin spelling. The
// word's letters become a lattice of clouds (start "^", each letter, the
// marks that may follow it, end "$"); a hidden Markov model aligns the Latin
// characters with the lattice and the marks on the most probable path make
// the result.
#ifndef KYT_ARABIC_NAMES_VOC_HMM_H
#define KYT_ARABIC_NAMES_VOC_HMM_H

#include <cstddef>
#include <vector>

#include "arabic_names/hmm_data.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

// The model over its tables, which it does not own.
class hmm {
 public:
  static constexpr int HMM_START_INDEX = -1;
  static constexpr int HMM_END_INDEX = -2;
  static const qd_ustring HMM_START_STRING; // "^"
  static const qd_ustring HMM_END_STRING;   // "$"

  hmm(const HmmData* data, std::vector<unsigned short> alphabet);
  virtual ~hmm();

  double getTrans(const HMMState& from, const HMMState& to) const;
  double getEmit(const HMMState& state, unsigned short c) const;

 protected:
  // Kept for the model's callers; decoding does not consult it.
  std::vector<unsigned short> alphabet;
  const HmmData* data;
};

class VocHmm : public hmm {
 public:
  struct DecodeItem {
    double prob = 0.0;
    std::vector<size_t> path; // clouds entered, in order
  };

  using hmm::hmm;

  bool isHarakat(unsigned short c) const;
  long harakatToIndex(const qd_ustring& marks) const;
  qd_ustring indexToHarakat(size_t index) const;
  // The letters of word and the harakat index after each (see harakat.h).
  void splitHarakat(const qd_ustring& word, qd_ustring& letters,
                    std::vector<size_t>& indices) const;
  // The texts of indices 1 to 14.
  std::vector<qd_ustring> getHarakat();
  // The first state number of each cloud, then the number of states.
  void makeCloudToStateOffsets(const std::vector<qd_ustring>& clouds, std::vector<size_t>& offsets);
  // The cloud texts of word's lattice, with each cloud's predecessors.
  std::vector<qd_ustring> buildGraph(const qd_ustring& word,
                                     std::vector<std::vector<size_t>>& predecessors);
  // Viterbi over the lattice: fills table (rows = observations, columns =
  // states).
  void forwardDecodeDP(std::vector<std::vector<DecodeItem>>& table,
                       const std::vector<std::vector<size_t>>& predecessors,
                       const std::vector<unsigned short>& observations,
                       const std::vector<qd_ustring>& clouds, const std::vector<size_t>& offsets);
  // The word with the marks of the best path for latin; score receives the
  // path's probability. An empty latin or a word without letters returns
  // the word and leaves score alone.
  qd_ustring vocalize(const qd_ustring& word, const qd_ustring& latin, double& score);
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
