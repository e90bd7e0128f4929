// The N-best transliteration decoder: the most probable names of a model's
// name tree for a text in the source script, best first, optionally with a
// candidate of the free garbage model.
//
// The search advances one observation at a time over hypotheses (a path in
// the name tree and a state of its last cloud), keeps at most `queueLimit`
// of them per step and drops any below `threshold` times the best one-step
// estimate, then completes the survivors to whole names. One decoder may
// serve several threads as long as nobody assigns its settings meanwhile.
#ifndef KYT_HMM_HMM_TREE_DECODER_H
#define KYT_HMM_HMM_TREE_DECODER_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hmm/dict_dec_data.h"
#include "hmm/hmm_decode_result.h"
#include "hmm/hmm_model.h"
#include "hmm/hmm_scorer.h"
#include "qd_ustring.h"
#include "rook7.h"

namespace qd {
namespace kyt {
namespace hmm {

// Orders results by score, the higher first.
struct CompStruct {
  bool operator()(const qd::kyt::internal::HMMDecodeResult& a,
                  const qd::kyt::internal::HMMDecodeResult& b) const {
    return a.score > b.score;
  }
};

// Every pairing of a candidate of `first` with one of `second`, in that
// order, texts joined by the separator and scores multiplied; at most n of
// them. When either list is empty, a copy of the other.
std::vector<qd::kyt::internal::HMMDecodeResult> combineResults(
    const std::vector<qd::kyt::internal::HMMDecodeResult>& first,
    const std::vector<qd::kyt::internal::HMMDecodeResult>& second, size_t n,
    unsigned short separator);

class HMMTreeDecoder {
 public:
  // The model must have its name lists loaded and outlive the decoder.
  // Throws HMMException when the garbage model is asked for and the
  // model's clouds differ in state count.
  HMMTreeDecoder(const HMM* model, bool useGarbageModel, bool keepGarbageResult);

  // Most hypotheses kept per observation; 0 or 100000 and more mean 100000.
  size_t queueLimit;
  // Hypotheses below threshold times the best one-step estimate are dropped.
  double threshold;

  // The at most n best names for the text, cut into tokens at units outside
  // the observation alphabet; the tokens' lists are merged. n = 0 gives an
  // empty list. Throws HMMException when an observation class fails, or
  // when the model's name tree or tables are unusable.
  std::vector<qd::kyt::internal::HMMDecodeResult> decodeN(const qd_ustring& text, size_t n,
                                                          double garbageThreshold) const;

 private:
  friend class HMMTreeDecoderPeer; // tests of the result-list steps
  struct Step;

  std::vector<qd::kyt::internal::HMMDecodeResult> decodeToken(const qd_ustring& token, size_t n,
                                                              double garbageThreshold) const;
  void searchDict(size_t observation, const DictDecData& hypothesis, double limit,
                  Step& step) const;
  void extend(size_t observation, qd_ustring& text, const rook7_iterator& iterator, double score,
              const HMMCloud& cloud, const HMMState* state, double limit, Step& step) const;
  void offer(qd_ustring& text, const rook7_iterator& iterator, double score, const HMMCloud& cloud,
             const HMMState* state, Step& step) const;
  void getBest(qd_ustring& text, const rook7_iterator& iterator, double score,
               std::vector<qd::kyt::internal::HMMDecodeResult>& candidates, size_t n,
               double& bound) const;
  double getPredict(const qd_ustring& text, size_t observation) const;
  uint16_t getNextLetters(const rook7_iterator& iterator, const unsigned short*& letters) const;
  double getNextPath(unsigned short letter, rook7_iterator& iterator) const;
  qd_ustring displayText(const qd_ustring& letters) const;

  void getGMresult(const qd_ustring& token, double smallestPrior, double scoreSum,
                   std::vector<qd::kyt::internal::HMMDecodeResult>& candidates, size_t n,
                   double garbageThreshold) const;
  void removeDuplicates(std::vector<qd::kyt::internal::HMMDecodeResult>& candidates) const;

  const HMM* hmm_;
  Scorer scorer_;
  bool useGarbageModel_;
  bool keepGarbageResult_;
};

} // namespace hmm
} // namespace kyt
} // namespace qd

#endif
