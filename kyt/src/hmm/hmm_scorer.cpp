// The garbage-model scorer: a Viterbi pass over (cloud, state, time) cells
// of every cloud, linked by the path table instead of the name tree.
//
// A cloud either emits a run of consecutive units in its states 1, 2, ...
// (entering at the entry state, leaving from any emitting state to the
// exit) or is skipped from entry to exit without emitting; self-loops and
// other arcs of a topology take no part. Within one time step the order is
// fixed: exits from the emitting states of the step before, entries from
// those exits, skips through clouds just entered, entries again (now also
// after a skip), emissions of the step's unit, and the end cloud. So at
// most one skipped cloud stands between two emitting clouds. Each cell
// keeps the best path into it, the product of the path probabilities along
// that path (its prior) and a link to the cell before, from which the text
// is read back.
//
// The second entries and the skips improve on cells that earlier steps of
// the same time step have already linked to. Writing them over those cells
// would make the text follow a path other than the one scored, so each
// cloud and step has a late entry and a late exit cell of its own (the
// early one or a better path); the scores are the same either way.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "hmm/hmm_scorer.h"
#include "qd_kyt_exceptions.h"

namespace qd {
namespace kyt {
namespace hmm {

namespace {

const int64_t kNoLink = -1;
// A token long enough to need more cells than this is not a name.
const uint64_t kMaxCells = uint64_t{1} << 23;

struct Cell {
  double score = 0.0;
  double prior = 0.0;
  size_t cloud = 0;
  int64_t link = kNoLink;
};

} // namespace

Scorer::Scorer(const HMM* model) : hmm_(model) {
  const size_t clouds = hmm_->numModelClouds();
  if (clouds == 0) return;
  stateCount_ = hmm_->getCloudByIndex(HMMCloudSingleton::NUM_SPECIAL_CLOUDS).numStates;
  for (size_t c = 0; c < clouds; ++c) {
    if (hmm_->getCloudByIndex(c + HMMCloudSingleton::NUM_SPECIAL_CLOUDS).numStates != stateCount_) {
      uniform_ = false;
    }
  }
}

qd::kyt::internal::HMMDecodeResult Scorer::garbageScore(const qd_ustring& token,
                                                        double smallestPrior) const {
  if (!uniform_) {
    throw HMMException("The garbage model needs clouds that all have the same number of states");
  }
  qd::kyt::internal::HMMDecodeResult result;
  const size_t T = token.size();
  const size_t S = stateCount_;
  if (T == 0 || S == 0) return result;

  const size_t first = HMMCloudSingleton::NUM_SPECIAL_CLOUDS;
  const size_t C = hmm_->numModelClouds() + first;
  const size_t start = HMMCloudSingleton::START_CLOUD_INDEX;
  const size_t end = HMMCloudSingleton::END_CLOUD_INDEX;
  const size_t exit = S - 1;
  if (static_cast<uint64_t>(C) * (S + 2) * (T + 1) > kMaxCells) {
    throw HMMException(
        ("Token too long for the garbage model: " + std::to_string(T) + " units").c_str());
  }
  std::vector<HMMCloud> clouds(C);
  for (size_t c = 0; c < C; ++c) clouds[c] = hmm_->getCloudByIndex(c);

  // Per cloud and step: the states, then the late entry and the late exit.
  const size_t lateEntry = S;
  const size_t lateExit = S + 1;
  const size_t slots = S + 2;
  std::vector<Cell> cells(C * slots * (T + 1));
  auto at = [&](size_t c, size_t s, size_t t) -> int64_t {
    return static_cast<int64_t>((t * C + c) * slots + s);
  };
  auto cell = [&](size_t c, size_t s, size_t t) -> Cell& { return cells[at(c, s, t)]; };
  for (size_t t = 0; t <= T; ++t) {
    for (size_t s = 0; s < slots; ++s) cell(start, s, t) = {1.0, 1.0, 0, kNoLink};
  }

  // Entries (slot `into`) of every model cloud from the exits (slot `from`)
  // of every model cloud.
  auto crossClouds = [&](size_t t, size_t fromSlot, size_t into) {
    for (size_t l = first; l < C; ++l) {
      double best = 0.0;
      size_t from = 0;
      for (size_t m = first; m < C; ++m) {
        const double v = hmm_->getPath(clouds[m], clouds[l]) * cell(m, fromSlot, t).score;
        if (v > best) {
          best = v;
          from = m;
        }
      }
      Cell& entry = cell(l, into, t);
      if (best > entry.score) {
        entry = {best, hmm_->getPath(clouds[from], clouds[l]) * cell(from, fromSlot, t).prior, l,
                 at(from, fromSlot, t)};
      }
    }
  };

  const double epsilon = std::numeric_limits<double>::epsilon();
  size_t o = 0;
  for (size_t t = 0; t <= T; ++t) {
    if (t < T) o = hmm_->getObservation(token[t]);

    if (t > 0) { // exits from the emitting states of the step before
      for (size_t c = first; c < C; ++c) {
        double best = 0.0;
        size_t from = 0;
        for (size_t s = 1; s + 1 < S; ++s) {
          const double v = hmm_->getTransProb(clouds[c], s, exit) * cell(c, s, t - 1).score;
          if (v > best) {
            best = v;
            from = s;
          }
        }
        Cell& out = cell(c, exit, t);
        if (best > out.score) {
          out = {best, cell(c, from, t - 1).prior, c, at(c, from, t - 1)};
        }
      }
    }

    if (t == 0) {
      const Cell& begin = cell(start, exit, 0);
      for (size_t c = first; c < C; ++c) {
        const double p = hmm_->getPath(clouds[start], clouds[c]);
        cell(c, 0, 0) = {p * begin.score, p * begin.prior, c, kNoLink};
      }
    } else {
      crossClouds(t, exit, 0);
    }

    // Skips from entry to exit; a pass only improves on what is there.
    for (size_t c = first; c < C; ++c) cell(c, lateExit, t) = cell(c, exit, t);
    for (bool changed = true; changed;) {
      changed = false;
      for (size_t c = first; c < C; ++c) {
        const Cell& entry = cell(c, 0, t);
        if (entry.score == 0.0) continue;
        const double v = hmm_->getTransProb(clouds[c], 0, exit) * entry.score;
        Cell& out = cell(c, lateExit, t);
        const double old = out.score;
        if (v > epsilon && v - old > epsilon * std::min(v, old)) {
          out = {v, entry.prior, c, at(c, 0, t)};
          changed = true;
        }
      }
    }

    for (size_t c = first; c < C; ++c) cell(c, lateEntry, t) = cell(c, 0, t);
    crossClouds(t, lateExit, lateEntry);

    if (t < T && S > 2) { // emissions of unit t
      for (size_t c = first; c < C; ++c) {
        for (size_t s = 1; s + 1 < S; ++s) {
          int64_t before = kNoLink;
          if (s == 1)
            before = at(c, lateEntry, t);
          else if (t > 0)
            before = at(c, s - 1, t - 1);
          if (before == kNoLink) continue;
          const Cell& previous = cells[before];
          const double v = hmm_->getTransProb(clouds[c], s - 1, s) * previous.score *
                           hmm_->getObsProb(clouds[c], s, o);
          Cell& here = cell(c, s, t);
          if (v > here.score) here = {v, previous.prior, c, before};
        }
      }
    }

    double best = 0.0; // the end cloud
    size_t from = 0;
    for (size_t m = first; m < C; ++m) {
      const double v = hmm_->getPath(clouds[m], clouds[end]) * cell(m, lateExit, t).score;
      if (v > best) {
        best = v;
        from = m;
      }
    }
    if (best > 0.0) {
      cell(end, 0, t) = {best,
                         hmm_->getPath(clouds[from], clouds[end]) * cell(from, lateExit, t).prior,
                         end, at(from, lateExit, t)};
    } else {
      cell(end, 0, t) = {0.0, 0.0, end, kNoLink};
    }
  }

  const Cell& final = cell(end, 0, T);
  result.score = final.prior > 0.0 ? final.score / final.prior * smallestPrior : 0.0;
  const Alphabet& alphabet = hmm_->getAlphabet();
  size_t written = end;
  for (int64_t i = at(end, 0, T); i != kNoLink; i = cells[i].link) {
    const size_t c = cells[i].cloud;
    if (c != written && c >= first) {
      result.text.insert(0, alphabet.getCloudSymbol(c - first));
      written = c;
    }
  }
  result.garbage = true;
  return result;
}

} // namespace hmm
} // namespace kyt
} // namespace qd
