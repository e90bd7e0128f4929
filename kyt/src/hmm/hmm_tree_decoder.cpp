// The tree decoder's search. Per observation, every hypothesis of the step
// before is extended through the states that emit nothing (a cloud's exit,
// the next clouds that the name tree allows, their entries and skips) to
// the emitting states that emit the observation; those are offered to the
// step, which keeps one hypothesis per name-tree path and state (the hash
// set) and at most its capacity of them (the min-heap). After the last
// observation each survivor leaves its cloud and is completed to whole
// names by a depth-first descent that only follows branches above the
// n-th best name found so far.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "hmm/hmm_pqueue.h"
#include "hmm/hmm_tree_decoder.h"
#include "hmm/qd_hash_set.h"
#include "qd_kyt_exceptions.h"

namespace qd {
namespace kyt {
namespace hmm {

using qd::kyt::internal::HMMDecodeResult;

namespace {

const size_t kLargestQueue = 100000;
// Longer name-tree paths only come from a damaged tree; refusing them
// bounds the recursion.
const size_t kMaxNameLetters = 1024;
const unsigned short kStartLetter = '0';
const unsigned short kEndLetter = '1';

void checkPathLength(const qd_ustring& letters) {
  if (letters.size() >= kMaxNameLetters) {
    throw HMMException("Name tree path too long: the name tree is damaged");
  }
}

} // namespace

// The working storage of one token: the hypotheses of the current step
// (set and queue hold the same ones), those of the step before, and the
// storage they come from, recycled so that a step never holds more than
// the queue's capacity.
struct HMMTreeDecoder::Step {
  typedef util::QD_HashSet<HashDecData, DecHash, DecEqual, util::BaseAlloc> Set;

  explicit Step(size_t capacity) : queue(capacity) {}

  DictDecData* acquire() {
    if (spare.empty()) {
      storage.push_back(std::make_unique<DictDecData>());
      return storage.back().get();
    }
    DictDecData* h = spare.back();
    spare.pop_back();
    return h;
  }
  void release(DictDecData* h) { spare.push_back(h); }

  Set set;
  Set old;
  util::PQueue<DictDecData> queue;
  std::vector<std::unique_ptr<DictDecData>> storage;
  std::vector<DictDecData*> spare;
  qd_ustring letters; // the path being extended
};

HMMTreeDecoder::HMMTreeDecoder(const HMM* model, bool useGarbageModel, bool keepGarbageResult)
    : queueLimit(kLargestQueue),
      threshold(0.0001),
      hmm_(model),
      scorer_(model),
      useGarbageModel_(useGarbageModel),
      keepGarbageResult_(keepGarbageResult) {
  if (useGarbageModel_ && !scorer_.supportsModel()) {
    throw HMMException("The garbage model needs clouds that all have the same number of states");
  }
}

std::vector<HMMDecodeResult> HMMTreeDecoder::decodeN(const qd_ustring& text, size_t n,
                                                     double garbageThreshold) const {
  if (n == 0) return {};
  const qd_ustring observed = hmm_->transformObsStr(text);
  const Alphabet& alphabet = hmm_->getAlphabet();
  std::vector<HMMDecodeResult> result;
  qd_ustring token;
  bool first = true;
  unsigned short separator = 0;
  // Each separator closes a token; the last token ends with the text.
  for (size_t i = 0; i <= observed.size(); ++i) {
    if (i < observed.size() && alphabet.isInObservationAlphabet(observed[i])) {
      token.push_back(observed[i]);
      continue;
    }
    std::vector<HMMDecodeResult> decoded = decodeToken(token, n, garbageThreshold);
    result = first ? std::move(decoded) : combineResults(result, decoded, n, separator);
    first = false;
    if (i < observed.size()) separator = observed[i];
    token.clear();
  }
  return result;
}

std::vector<HMMDecodeResult> HMMTreeDecoder::decodeToken(const qd_ustring& token, size_t n,
                                                         double garbageThreshold) const {
  std::vector<HMMDecodeResult> candidates;
  if (n == 0) return candidates;
  if (token.empty()) {
    getGMresult(token, 1.0, 0.0, candidates, n, garbageThreshold);
    return candidates;
  }
  const rook7_context* tree = hmm_->nameTreeContext();
  if (!tree) throw HMMException("The model's name lists are not loaded");

  Step step(queueLimit == 0 || queueLimit >= kLargestQueue ? kLargestQueue : queueLimit);
  DictDecData* start = step.acquire();
  start->text.assign(1, kStartLetter);
  start->score = 1.0;
  start->cloud = HMMCloudSingleton::GetTheSingleton()->getStartCloud();
  start->state = start->cloud.firstState;
  tree->begin(tree, &start->iterator);
  // Moves to "0" without its factor; a tree without it has no names.
  getNextPath(kStartLetter, start->iterator);
  if (start->iterator.position != 1) start->iterator.node = nullptr;
  step.set.insert(HashDecData{start});

  const Alphabet& alphabet = hmm_->getAlphabet();
  for (unsigned short unit : token) {
    const size_t o = alphabet.getObservationIndex(unit);
    step.queue.reset();
    step.old.clear();
    step.old.swap(step.set);

    double best = 0.0;
    for (const HashDecData& element : step.old) {
      const DictDecData& h = *element.data;
      const size_t exit = h.cloud.numStates - 1;
      for (size_t s : h.state->successors) {
        const double e = s == exit ? getPredict(h.text, o) : hmm_->getObsProb(h.cloud, s, o);
        best = std::max(best, hmm_->getTransProb(h.cloud, h.state->number, s) * h.score * e);
      }
    }
    const double limit = best * threshold;
    if (limit == 0.0) { // nothing can emit this unit
      step.old.clear();
      getGMresult(token, 1.0, 0.0, candidates, n, garbageThreshold);
      return candidates;
    }
    for (const HashDecData& element : step.old) {
      searchDict(o, *element.data, limit, step);
      step.release(element.data);
    }
    step.old.clear();
  }

  for (const HashDecData& element : step.set) {
    const DictDecData& h = *element.data;
    const double score =
        h.score * hmm_->getTransProb(h.cloud, h.state->number, h.cloud.numStates - 1);
    double bound = 0.0;
    step.letters = h.text;
    getBest(step.letters, h.iterator, score, candidates, n, bound);
  }
  step.set.clear();

  double smallestPrior = 1.0;
  double scoreSum = 0.0;
  for (HMMDecodeResult& c : candidates) {
    if (c.text.size() < 3 || !(c.score > 0.0)) {
      c = HMMDecodeResult();
      continue;
    }
    double prior = 1.0;
    for (size_t length = 1; length <= c.text.size(); ++length) {
      double factor = 0.0;
      if (!hmm_->getNameFactor(c.text.data(), length, factor)) factor = 0.0;
      prior *= factor;
    }
    smallestPrior = std::min(smallestPrior, prior);
    c.text = displayText(c.text);
    scoreSum += c.score;
    c.garbage = false;
  }
  getGMresult(token, smallestPrior, scoreSum, candidates, n, garbageThreshold);
  return candidates;
}

void HMMTreeDecoder::searchDict(size_t observation, const DictDecData& hypothesis, double limit,
                                Step& step) const {
  step.letters = hypothesis.text;
  extend(observation, step.letters, hypothesis.iterator, hypothesis.score, hypothesis.cloud,
         hypothesis.state, limit, step);
}

// Follows the arcs that emit nothing (to the exit, then into the next
// clouds of the name tree) until a state emits the observation.
void HMMTreeDecoder::extend(size_t observation, qd_ustring& text, const rook7_iterator& iterator,
                            double score, const HMMCloud& cloud, const HMMState* state,
                            double limit, Step& step) const {
  const size_t exit = cloud.numStates - 1;
  if (state->number == exit) {
    checkPathLength(text);
    const unsigned short* letters = nullptr;
    const uint16_t count = getNextLetters(iterator, letters);
    for (uint16_t i = 0; i < count; ++i) {
      const unsigned short x = letters[i];
      if (x == kEndLetter) continue;
      rook7_iterator next = iterator;
      const double s = getNextPath(x, next) * score;
      if (!(s > limit)) continue;
      const HMMCloud entered = hmm_->getCloudByIndex(static_cast<size_t>(x) - kStartLetter);
      text.push_back(x);
      extend(observation, text, next, s, entered, entered.firstState, limit, step);
      text.pop_back();
    }
    return;
  }
  for (size_t v : state->successors) {
    const double t = hmm_->getTransProb(cloud, state->number, v);
    const HMMState* to = &(*cloud.topology)[v];
    if (v == exit) {
      const double w = t * score;
      if (w > limit) extend(observation, text, iterator, w, cloud, to, limit, step);
    } else {
      const double w = t * score * hmm_->getObsProb(cloud, v, observation);
      if (w > limit) offer(text, iterator, w, cloud, to, step);
    }
  }
}

// One hypothesis per path and state, and at most the queue's capacity.
void HMMTreeDecoder::offer(qd_ustring& text, const rook7_iterator& iterator, double score,
                           const HMMCloud& cloud, const HMMState* state, Step& step) const {
  // Every hypothesis of the step is in the queue, so one scoring no more
  // than the full queue's minimum can neither enter nor beat its twin.
  if (step.queue.full() && !(score > step.queue.minimum()->score)) return;
  DictDecData* candidate = step.acquire();
  candidate->text.assign(text);
  candidate->iterator = iterator;
  candidate->score = score;
  candidate->cloud = cloud;
  candidate->state = state;
  candidate->heapIndex = 0;
  const HashDecData element{candidate};
  const Step::Set::iterator twin = step.set.find(element);
  if (twin != step.set.end()) {
    DictDecData* existing = twin->data;
    if (score > existing->score) {
      step.queue.replaceAt(existing->heapIndex, candidate);
      step.set.erase(twin);
      step.release(existing);
      step.set.insert(element);
    } else {
      step.release(candidate);
    }
    return;
  }
  if (step.queue.full()) {
    DictDecData* weakest = step.queue.minimum();
    step.queue.replaceMinimum(candidate);
    step.set.erase(HashDecData{weakest});
    step.release(weakest);
  } else {
    step.queue.push(candidate);
  }
  step.set.insert(element);
}

// Depth-first completion to whole names ("...1"). `bound` is the n-th best
// score once n names are held (0 before): a branch that cannot beat it is
// not followed, as scores only fall along a branch.
void HMMTreeDecoder::getBest(qd_ustring& text, const rook7_iterator& iterator, double score,
                             std::vector<HMMDecodeResult>& candidates, size_t n,
                             double& bound) const {
  std::sort(candidates.begin(), candidates.end(), CompStruct());
  if (text.back() == kEndLetter) {
    for (size_t i = candidates.size(); i-- > 0;) {
      if (candidates[i].text == text) {
        candidates[i].score = std::max(candidates[i].score, score);
        return;
      }
    }
    if (candidates.size() < n) {
      candidates.push_back({text, score, false});
    } else {
      for (size_t i = n; i-- > 0;) {
        if (candidates[i].score < score) {
          candidates[i] = {text, score, false};
          break;
        }
      }
    }
    bound = 0.0;
    if (candidates.size() >= n) {
      bound = candidates[0].score;
      for (const HMMDecodeResult& c : candidates) bound = std::min(bound, c.score);
    }
    return;
  }
  checkPathLength(text);
  const unsigned short* letters = nullptr;
  const uint16_t count = getNextLetters(iterator, letters);
  for (uint16_t i = 0; i < count; ++i) {
    const unsigned short x = letters[i];
    rook7_iterator next = iterator;
    const double p = getNextPath(x, next);
    const HMMCloud cloud = hmm_->getCloudByIndex(static_cast<size_t>(x) - kStartLetter);
    const double s = p * score * hmm_->getTransProb(cloud, 0, cloud.numStates - 1);
    if (!(s > bound)) continue;
    text.push_back(x);
    getBest(text, next, s, candidates, n, bound);
    text.pop_back();
  }
}

double HMMTreeDecoder::getPredict(const qd_ustring& text, size_t observation) const {
  return hmm_->getForwardEstimate(text, observation);
}

uint16_t HMMTreeDecoder::getNextLetters(const rook7_iterator& iterator,
                                        const unsigned short*& letters) const {
  letters = nullptr;
  if (!iterator.context || !iterator.node) return 0;
  uint16_t count = 0;
  letters = iterator.context->next_letters(&iterator, &count);
  return letters ? count : 0;
}

// Advances the cursor by one letter and reads the factor stored there: 0
// when the letter does not follow or the new position holds no factor.
double HMMTreeDecoder::getNextPath(unsigned short letter, rook7_iterator& iterator) const {
  const rook7_context* tree = iterator.context;
  if (!tree || !iterator.node) return 0.0;
  const uint32_t before = iterator.position;
  rook7_match match{};
  tree->search(tree, &letter, 1, nullptr, &iterator, &match, nullptr, 0);
  if (iterator.position != before + 1 || match.length != 1) return 0.0;
  const void* value = tree->match_pointer(tree, &match);
  if (!value) return 0.0;
  double factor;
  std::memcpy(&factor, value, sizeof factor);
  return factor;
}

// The cloud symbols of the letters between the leading "0" and the final "1".
qd_ustring HMMTreeDecoder::displayText(const qd_ustring& letters) const {
  const Alphabet& alphabet = hmm_->getAlphabet();
  qd_ustring text;
  for (size_t i = 1; i + 1 < letters.size(); ++i) {
    const size_t g = static_cast<size_t>(letters[i]) - kStartLetter;
    if (g < HMMCloudSingleton::NUM_SPECIAL_CLOUDS ||
        g - HMMCloudSingleton::NUM_SPECIAL_CLOUDS >= alphabet.numCloudSymbols()) {
      throw HMMException("Name tree letter is not a cloud: the name tree is damaged");
    }
    text += alphabet.getCloudSymbol(g - HMMCloudSingleton::NUM_SPECIAL_CLOUDS);
  }
  return text;
}

} // namespace hmm
} // namespace kyt
} // namespace qd
