/*
 * Decodes the vowel marks of a word by a Viterbi search. vocalize has buildGraph turn the word
 * into clouds, makeCloudToStateOffsets give each cloud its table columns, and forwardDecodeDP fill
 * one row per Latin character; the marks are then read off the path that ends in the last row.
 * Clouds, predecessors and offsets share one numbering, so all three have to come from the same
 * word. LatticeProbabilities keeps the model's answers for the length of one decoding.
 */
#include "arabic_names/voc_hmm.h"

#include <map>
#include <utility>

#include "arabic_names/harakat.h"

namespace qd {
namespace kyt {
namespace internal {

const qd_ustring hmm::HMM_START_STRING(1, '^');
const qd_ustring hmm::HMM_END_STRING(1, '$');

hmm::hmm(const HmmData* model, std::vector<unsigned short> letters)
    : alphabet(std::move(letters)), data(model) {}

hmm::~hmm() = default;

double hmm::getTrans(const HMMState& from, const HMMState& to) const {
  return data ? data->getTrans(from, to) : 0.0;
}

double hmm::getEmit(const HMMState& state, unsigned short c) const {
  return data ? data->getEmit(state, c) : 0.0;
}

bool VocHmm::isHarakat(unsigned short c) const { return harakat::IsMark(c); }

long VocHmm::harakatToIndex(const qd_ustring& marks) const { return harakat::IndexOf(marks); }

qd_ustring VocHmm::indexToHarakat(size_t index) const { return harakat::TextOf(index); }

void VocHmm::splitHarakat(const qd_ustring& word, qd_ustring& letters,
                          std::vector<size_t>& indices) const {
  harakat::Split split = harakat::SplitWord(word);
  letters = std::move(split.letters);
  indices = std::move(split.indices);
}

std::vector<qd_ustring> VocHmm::getHarakat() {
  std::vector<qd_ustring> texts;
  for (size_t i = 1; i < harakat::kCount; ++i) texts.push_back(harakat::TextOf(i));
  return texts;
}

// An edge cloud has just an entry and an exit state; the others have three emitting states between
// the two. The clouds "^", one letter and "$" give offsets 0, 2, 7, 9: the letter owns states 2 to
// 6, and the final 9 is the table width.
void VocHmm::makeCloudToStateOffsets(const std::vector<qd_ustring>& clouds,
                                     std::vector<size_t>& offsets) {
  offsets.assign(1, 0);
  for (const qd_ustring& cloud : clouds) {
    const bool edge = cloud == HMM_START_STRING || cloud == HMM_END_STRING;
    offsets.push_back(offsets.back() + (edge ? 2 : 5));
  }
}

// One unmarked letter gives 17 clouds: start, letter, fourteen marks and end. Each mark cloud has
// the letter as its sole predecessor, so a path takes at most one of them; the end cloud lists the
// marks and the letter itself, so a path may also take none. Predecessors have lower numbers than
// their cloud, which forwardDecodeDP relies on.
std::vector<qd_ustring> VocHmm::buildGraph(const qd_ustring& word,
                                           std::vector<std::vector<size_t>>& predecessors) {
  predecessors.clear();
  std::vector<qd_ustring> clouds;
  const harakat::Split split = harakat::SplitWord(word);
  if (split.letters.empty()) return clouds;
  // Anchors are the start and the letters; a cloud after an anchor may be
  // reached from every cloud back to the anchor before it.
  std::vector<bool> anchor;
  auto add = [&](qd_ustring text, std::vector<size_t> from, bool isAnchor) {
    clouds.push_back(std::move(text));
    predecessors.push_back(std::move(from));
    anchor.push_back(isAnchor);
  };
  // Has to run before the new cloud is added, as it starts from the last one present. The walk
  // includes the anchor and stops there, so no letter can be jumped over.
  auto backToAnchor = [&] {
    std::vector<size_t> from;
    for (size_t c = clouds.size(); c-- > 0;) {
      from.push_back(c);
      if (anchor[c]) break;
    }
    return from;
  };
  add(HMM_START_STRING, {}, true);
  const std::vector<qd_ustring> all = getHarakat();
  for (size_t k = 0; k < split.letters.size(); ++k) {
    add(qd_ustring(1, split.letters[k]), backToAnchor(), true);
    const size_t letter = clouds.size() - 1;
    const size_t index = k < split.indices.size() ? split.indices[k] : 0;
    if (index == harakat::kUnknown) {
      // A run the table does not know keeps its own marks; no table key
      // matches them, so the path can only pass it by.
      add(split.runs[k], {letter}, false);
    } else if (index != 0) {
      // The written marks are the only ones offered, yet the next letter or the end can also be
      // reached straight from this letter, so the path decides whether they stay.
      add(indexToHarakat(index), {letter}, false);
    } else {
      for (const qd_ustring& marks : all) add(marks, {letter}, false);
    }
  }
  add(HMM_END_STRING, backToAnchor(), false);
  return clouds;
}

namespace {

// The probabilities one decoding needs, each looked up once: clouds that
// share a text (the mark clouds repeat after every letter) share them.
class LatticeProbabilities {
 public:
  // Two unmarked letters make 32 clouds but at most 18 different texts, and inner transitions are
  // fetched once per text. A new text's id is the size of inner_ before its entry is pushed, which
  // makes it that entry's index. The arguments are kept by reference and have to outlive the
  // object.
  LatticeProbabilities(const hmm& model, const std::vector<qd_ustring>& clouds,
                       const std::vector<unsigned short>& observations)
      : model_(model), clouds_(clouds), observations_(observations) {
    std::map<qd_ustring, size_t> ids;
    for (const qd_ustring& cloud : clouds) {
      const auto inserted = ids.emplace(cloud, inner_.size());
      textId_.push_back(inserted.first->second);
      if (inserted.second) inner_.push_back(MakeInner(cloud));
    }
  }

  // Within cloud j, from state number a to b.
  double Within(size_t j, int a, int b) const {
    const Inner& inner = inner_[textId_[j]];
    if (a == hmm::HMM_START_INDEX) return b == hmm::HMM_END_INDEX ? inner.skip : inner.enter[b];
    return b == hmm::HMM_END_INDEX ? inner.leave[a] : inner.step[a][b];
  }
  // From the exit of cloud p to the entry of cloud j.
  double Between(size_t p, size_t j) {
    const std::pair<size_t, size_t> key(textId_[p], textId_[j]);
    const auto found = between_.find(key);
    if (found != between_.end()) return found->second;
    const double value = model_.getTrans(HMMState{clouds_[p], hmm::HMM_END_INDEX},
                                         HMMState{clouds_[j], hmm::HMM_START_INDEX});
    between_.emplace(key, value);
    return value;
  }
  // Emitting state n of cloud j emitting observation t.
  double Emit(size_t j, int n, size_t t) {
    Inner& inner = inner_[textId_[j]];
    std::vector<double>& row = inner.emit[n];
    // An empty row means not fetched yet; the first request fills it for the whole spelling.
    // Columns go by position in the spelling, not by character.
    if (row.empty()) {
      row.resize(observations_.size());
      for (size_t i = 0; i < observations_.size(); ++i) {
        row[i] = model_.getEmit(HMMState{clouds_[j], n}, observations_[i]);
      }
    }
    return row[t];
  }

 private:
  struct Inner {
    double skip = 0.0;      // entry to exit
    double enter[3] = {};   // entry to emitting n
    double step[3][3] = {}; // emitting m to emitting n
    double leave[3] = {};   // emitting n to exit
    std::vector<double> emit[3];
  };
  Inner MakeInner(const qd_ustring& text) const {
    Inner inner;
    auto trans = [&](int a, int b) {
      return model_.getTrans(HMMState{text, a}, HMMState{text, b});
    };
    inner.skip = trans(hmm::HMM_START_INDEX, hmm::HMM_END_INDEX);
    for (int n = 0; n < 3; ++n) {
      inner.enter[n] = trans(hmm::HMM_START_INDEX, n);
      inner.leave[n] = trans(n, hmm::HMM_END_INDEX);
      for (int m = 0; m < 3; ++m) inner.step[m][n] = trans(m, n);
    }
    return inner;
  }

  const hmm& model_;
  const std::vector<qd_ustring>& clouds_;
  const std::vector<unsigned short>& observations_;
  std::vector<size_t> textId_;
  std::vector<Inner> inner_;
  std::map<std::pair<size_t, size_t>, double> between_;
};

} // namespace

// A cell in row t holds the best way to be in its state once observations 0 to t are consumed.
// Entry and exit states consume nothing and read the same row, while emitting states read the row
// before. Clouds are therefore worked in ascending order, so that an exit is finished before a
// successor's entry reads it. The table must arrive with one row per observation and
// offsets.back() default cells in each.
void VocHmm::forwardDecodeDP(std::vector<std::vector<DecodeItem>>& table,
                             const std::vector<std::vector<size_t>>& predecessors,
                             const std::vector<unsigned short>& observations,
                             const std::vector<qd_ustring>& clouds,
                             const std::vector<size_t>& offsets) {
  const size_t cloudCount = clouds.size();
  LatticeProbabilities probabilities(*this, clouds, observations);
  auto exitOf = [&](size_t cloud) { return offsets[cloud + 1] - 1; };

  // Probability of entering each cloud before any observation: every
  // predecessor passed without emitting.
  std::vector<DecodeItem> prior(cloudCount);
  prior[0].prob = 1.0;
  prior[0].path = {0};
  for (size_t j = 1; j < cloudCount; ++j) {
    double best = 0.0;
    size_t chosen = 0;
    for (size_t p : predecessors[j]) {
      const double candidate = prior[p].prob * probabilities.Between(p, j) *
                               probabilities.Within(p, HMM_START_INDEX, HMM_END_INDEX);
      if (candidate > best) {
        best = candidate;
        chosen = p;
      }
    }
    prior[j].prob = best;
    prior[j].path = prior[chosen].path;
    prior[j].path.push_back(j);
  }

  for (size_t t = 0; t < observations.size(); ++t) {
    std::vector<DecodeItem>& row = table[t];
    for (size_t j = 0; j < cloudCount; ++j) {
      // Entry: from the exits of the predecessors in this row; passing the
      // cloud without emitting leads straight to its exit.
      const size_t first = offsets[j];
      const size_t exit = exitOf(j);
      double best = 0.0;
      size_t chosen = 0;
      // The start cloud has no predecessors, so its entry and exit are 0.0 in every row: once a
      // character is consumed, nothing can begin at the start again.
      for (size_t p : predecessors[j]) {
        const double candidate = probabilities.Between(p, j) * row[exitOf(p)].prob;
        if (candidate > best) {
          best = candidate;
          chosen = p;
        }
      }
      row[first].prob = best;
      row[first].path = row[exitOf(chosen)].path;
      row[first].path.push_back(j);
      // Passing silently is the first bid for the exit; the emitting states below may outbid it.
      // The path still names the cloud, so a mark that matches no Latin character can appear in
      // the result.
      row[exit].prob = probabilities.Within(j, HMM_START_INDEX, HMM_END_INDEX) * best;
      row[exit].path = row[first].path;

      // Emitting states (clouds of five states): one observation each, from
      // the previous row's entry or emitting states of the same cloud.
      for (size_t s = first + 1; s < exit; ++s) {
        const int n = static_cast<int>(s - first - 1);
        DecodeItem cell;
        if (t == 0) {
          cell.prob = prior[j].prob * probabilities.Within(j, HMM_START_INDEX, n) *
                      probabilities.Emit(j, n, 0);
          cell.path = prior[j].path;
        } else {
          const std::vector<DecodeItem>& previous = table[t - 1];
          // The entry cell of the previous row stands for entering the cloud with observations 0
          // to t - 1 consumed, which leaves t for this state to emit. A tie keeps the entry, since
          // an emitting source must be strictly better.
          double from = probabilities.Within(j, HMM_START_INDEX, n) * previous[first].prob;
          size_t source = first;
          for (int m = 0; m < 3; ++m) {
            const size_t emitting = first + 1 + static_cast<size_t>(m);
            const double candidate = probabilities.Within(j, m, n) * previous[emitting].prob;
            if (candidate > from) {
              from = candidate;
              source = emitting;
            }
          }
          cell.prob = probabilities.Emit(j, n, t) * from;
          cell.path = previous[source].path;
        }
        const double leaving = cell.prob * probabilities.Within(j, n, HMM_END_INDEX);
        if (leaving > row[exit].prob) {
          row[exit].prob = leaving;
          row[exit].path = cell.path;
        }
        row[s] = std::move(cell);
      }
    }
  }
}

qd_ustring VocHmm::vocalize(const qd_ustring& word, const qd_ustring& latin, double& score) {
  if (latin.empty()) return word;
  std::vector<std::vector<size_t>> predecessors;
  const std::vector<qd_ustring> clouds = buildGraph(word, predecessors);
  if (clouds.empty()) return word;
  std::vector<size_t> offsets;
  makeCloudToStateOffsets(clouds, offsets);
  const size_t stateCount = offsets.back();
  const std::vector<unsigned short> observations(latin.begin(), latin.end());
  std::vector<std::vector<DecodeItem>> table(observations.size(),
                                             std::vector<DecodeItem>(stateCount));
  forwardDecodeDP(table, predecessors, observations, clouds, offsets);

  score = 0.0;
  qd_ustring result;
  if (!word.empty()) {
    // The end cloud comes last and has two states, so stateCount - 2 is its entry, reached in the
    // last row with the whole spelling consumed.
    const DecodeItem& last = table[observations.size() - 1][stateCount - 2];
    score = last.prob;
    const size_t endCloud = clouds.size() - 1;
    for (size_t cloud : last.path) {
      if (cloud != 0 && cloud != endCloud) result += clouds[cloud];
    }
  }
  // If no path has a probability above 0.0, the end cloud falls back to cloud 0 and its path holds
  // just start and end; the text is then empty and the word is returned as it came.
  return result.empty() ? word : result;
}

} // namespace internal
} // namespace kyt
} // namespace qd
