// Exhaustive references for the decoder and the garbage-model scorer,
// computed from a model's definition alone (not from the loaded model):
// every name with every state path through its clouds, and every free
// sequence of clouds along the arcs the garbage model follows. Only for
// small models and short tokens.
#ifndef KYT_TESTS_HMM_HMM_EXHAUSTIVE_SEARCH_H
#define KYT_TESTS_HMM_HMM_EXHAUSTIVE_SEARCH_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hmm_model_writer.h"

namespace kyttest {

// One name of the tree with the probability of each of its state paths
// that emit the token (paths of probability 0 left out).
struct NamePaths {
  std::u16string letters; // name-tree key: "0", cloud letters, "1"
  std::u16string text;    // the clouds' symbols
  double prior = 1.0;     // product of the factors at every prefix of the key
  std::vector<double> paths;
  double best() const; // 0 without paths
};

// Every name of the definition, for a token of observation symbol values:
// start with factor 1, each cloud entered multiplies its prefix's factor,
// every non-exit state reached by a transition emits the next unit, the
// exit leads into the next cloud, and after the last cloud the end
// letter's factor. Names appear in definition order.
std::vector<NamePaths> AllNamePaths(const qdtest::HmmModelDef& def, const std::u16string& token);

struct ExpectedCandidate {
  std::u16string text;
  double score = 0;
  bool garbage = false;
};

// The best free cloud sequence: each cloud emits a run of units in its
// states 1, 2, ... and exits, or is skipped from entry to exit (never two
// skips in a row); the text collapses clouds repeated in a row; the score
// is the path's probability with its own path prior replaced by
// smallestPrior. An empty token gives {"", 0, false}.
ExpectedCandidate ExhaustiveGarbage(const qdtest::HmmModelDef& def, const std::u16string& token,
                                    double smallestPrior);

struct ExpectedOptions {
  size_t n = 1;
  bool use_garbage = false;
  bool keep_garbage = false;
};

// What an unpruned decode of one token gives: the n best names (by their
// best path), then (with the garbage model, garbage threshold 0) scores
// divided by their sum plus the garbage score and the garbage candidate
// added when kept, there is room and no candidate has its text; sorted,
// first of each text, at most n. `garbage` gives the garbage candidate for
// the smallest prior of the names kept.
std::vector<ExpectedCandidate> ExpectedDecode(
    const qdtest::HmmModelDef& def, const std::u16string& token, const ExpectedOptions& options,
    const std::function<ExpectedCandidate(double smallestPrior)>& garbage);

std::u16string Utf8ToU16(const std::string& text);

} // namespace kyttest

#endif
